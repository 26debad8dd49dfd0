#include "platform/core/exporttarget.h"

#include "platform/core/utf8text.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

//! The folder that holds `target` is the project folder: the same folder however it is
//! reached (a link to it, "..", another spelling), or the same path where one of them is gone.
bool inProjectFolder(const fs::path& target, const fs::path& folder)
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
    if (inProjectFolder(target, project.folder)) {
        const std::string upper = upperAscii(name);
        const auto held = std::find_if(project.held.begin(), project.held.end(),
                                       [&](const HeldFile& file) { return upperAscii(file.name) == upper; });
        if (held != project.held.end())
            return "“" + name + "”是本项目的" + held->what + "，导出不能替换它。" + advice(kind);
    }
    if (kind == ExportTarget::FixedWorkbook && fs::exists(status) && !fs::is_regular_file(status))
        return "“" + name + "”不是可以替换的普通文件（它是链接或特殊文件），不能输出表。" + advice(kind);
    return std::nullopt;
}

} // namespace quarnel
