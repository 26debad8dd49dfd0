#include "platform/core/exporttarget.h"

#include "platform/core/utf8text.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

//! The folder that holds `target` is `folder`: the same folder however it is reached (a link
//! to it, "..", another spelling), or the same path where one of them is gone.
bool inFolder(const fs::path& target, const fs::path& folder)
{
    if (folder.empty())
        return false;
    fs::path parent = target.parent_path();
    if (parent.empty())
        parent = ".";
    std::error_code error;
    if (fs::equivalent(parent, folder, error))
        return true;
    std::error_code first;
    std::error_code second;
    const fs::path left = fs::weakly_canonical(fs::absolute(parent, first), first);
    const fs::path right = fs::weakly_canonical(fs::absolute(folder, second), second);
    return !first && !second && left == right;
}

std::string advice(ExportTarget kind)
{
    return kind == ExportTarget::Chosen ? "请另选文件名！" : "请把它移走或改名后再试！";
}

//! A fixed name meets the program's own files only where the project lies in the program
//! folder: the program's file is not the one to move.
std::string programAdvice(ExportTarget kind)
{
    return kind == ExportTarget::Chosen ? "请另选文件名！" : "本项目在程序文件夹里，请把项目移到其他文件夹后再试！";
}

//! The held file of `name`, compared upper-case; nullptr when none has it.
const HeldFile* heldNamed(const std::vector<HeldFile>& files, const std::string& name)
{
    const std::string upper = upperAscii(name);
    const auto held =
        std::find_if(files.begin(), files.end(), [&](const HeldFile& file) { return upperAscii(file.name) == upper; });
    return held == files.end() ? nullptr : &*held;
}

} // namespace

std::optional<std::string> exportTargetRefusal(const fs::path& target, const ProjectFiles& project, ExportTarget kind)
{
    if (!project.readFailure.empty())
        return project.readFailure;
    const std::string name = target.filename().string();
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (name.empty() || name == "." || name == ".." || fs::is_directory(status))
        return "“" + (name.empty() || name == "." || name == ".." ? target.string() : name) +
               "”是一个文件夹，导出不能写成文件夹。" + advice(kind);
    if (inFolder(target, project.folder)) {
        if (const HeldFile* held = heldNamed(project.held, name))
            return "“" + name + "”是本项目的" + held->what + "，导出不能替换它。" + advice(kind);
    }
    if (inFolder(target, project.program.folder)) {
        if (const HeldFile* held = heldNamed(project.program.files, name))
            return "“" + name + "”是程序的" + held->what + "，导出不能替换它。" + programAdvice(kind);
    }
    if (!project.program.folder.empty()) {
        for (const HeldFile& folder : project.program.folders)
            if (inFolder(target, project.program.folder / folder.name))
                return "“" + name + "”在程序的" + folder.what + "文件夹里，导出不能写进这个文件夹。" +
                       programAdvice(kind);
    }
    if (const HeldFile* held = heldNamed(project.heldEverywhere, name))
        return "“" + name + "”是" + held->what + "的文件名，导出不能使用它，以免替换某个项目的数据库。" + advice(kind);
    if (kind == ExportTarget::FixedWorkbook && fs::exists(status) && !fs::is_regular_file(status))
        return "“" + name + "”不是可以替换的普通文件（它是链接或特殊文件），不能输出表。" + advice(kind);
    return std::nullopt;
}

} // namespace quarnel
