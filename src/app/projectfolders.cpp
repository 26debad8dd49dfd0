#include "app/projectfolders.h"

#include "platform/core/filemode.h"
#include "platform/core/replacingfile.h"
#include "platform/core/utf8text.h"
#include "platform/db/schema.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace quarnel {

ProjectNameProblem checkProjectName(const std::string& typed)
{
    if (typed.empty())
        return ProjectNameProblem::Empty;
    if (typed == "." || typed == "..")
        return ProjectNameProblem::NotASingleName;
    for (unsigned char c : typed)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return ProjectNameProblem::NotASingleName;
    return ProjectNameProblem::None;
}

bool isReservedProjectName(const std::string& typed)
{
    return !typed.empty() && typed.front() == '.';
}

fs::path candidateProjectFolder(const fs::path& programFolder, const std::string& name)
{
    return programFolder / fs::path(name);
}

bool createProjectFolder(const fs::path& folder, std::error_code& error)
{
    error.clear();
    // mkdir fails on anything of that name (a folder, a file, a link), never reusing it
    if (::mkdir(folder.c_str(), newFolderMode()) != 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    return true;
}

TemplateCopy copyProjectTemplate(const fs::path& programFolder, const fs::path& folder, std::error_code& error)
{
    error.clear();
    try {
        // the program folder's template may be installed as a link
        copyFileReplacing(programFolder / db::schema::projectTemplateFile, projectDatabaseIn(folder),
                          SourceLink::Follow);
    } catch (const CopySourceError& failure) {
        error = std::error_code(failure.error(), std::generic_category());
        return TemplateCopy::TemplateUnreadable;
    } catch (const FileWriteError& failure) {
        error = std::error_code(failure.error(), std::generic_category());
        return TemplateCopy::CopyFailed;
    }
    return TemplateCopy::Copied;
}

bool copyProjectFiles(const fs::path& from, const fs::path& to, std::error_code& error)
{
    error.clear();
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // a link is copied as nothing: what it names lies outside the project, or is
        // copied under its own name anyway
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError))
            continue; // subfolders, links and anything else that is not a file stay behind
        if (isWaitingFileName(it->path().filename().string()))
            continue; // what a killed write left is no file of the project
        try {
            copyFileReplacing(it->path(), to / it->path().filename(), SourceLink::Refuse);
        } catch (const FileWriteError& failure) {
            error = std::error_code(failure.error(), std::generic_category());
            return false;
        }
    }
    return !error;
}

bool isSaveAsBuildFolderName(const std::string& name)
{
    return isTemporaryName(name, saveAsBuildPrefix);
}

fs::path makeSaveAsBuildFolder(const fs::path& programFolder, std::error_code& error)
{
    error.clear();
    std::string pattern = (programFolder / (std::string(saveAsBuildPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    return pattern;
}

void removeSaveAsBuildFolder(const fs::path& buildFolder)
{
    std::error_code ignored;
    fs::remove_all(buildFolder, ignored);
}

int removeLeftoverSaveAsBuildFolders(const fs::path& programFolder)
{
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator it(programFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (isSaveAsBuildFolderName(it->path().filename().string()) &&
            fs::is_directory(it->symlink_status(typeError)) && !typeError)
            leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers)
        removeSaveAsBuildFolder(leftover);
    return static_cast<int>(leftovers.size());
}

bool putSaveAsCopyInPlace(const fs::path& buildFolder, const fs::path& folder, std::error_code& error)
{
    error.clear();
    // mkdtemp made it private; the copy gets the mode New gives a project folder
    const int descriptor = ::open(buildFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0 || !giveNewFolderMode(descriptor)) {
        error = std::error_code(errno, std::generic_category());
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    ::close(descriptor);
    // a plain rename would replace an empty folder that took the name meanwhile
    if (::renameat2(AT_FDCWD, buildFolder.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int failure = errno;
    if (failure == EINVAL || failure == ENOSYS) {
        // a file system without the flag: the name is looked at just before
        std::error_code statusError;
        if (fs::symlink_status(folder, statusError).type() != fs::file_type::not_found)
            failure = EEXIST;
        else if (std::rename(buildFolder.c_str(), folder.c_str()) == 0)
            return true;
        else
            failure = errno;
    }
    error = std::error_code(failure, std::generic_category());
    return false;
}

bool isProjectDatabaseFile(const fs::path& file)
{
    if (upperAscii(file.filename().string()) != upperAscii(db::schema::projectDatabaseFile))
        return false;
    std::error_code error;
    return fs::is_regular_file(file, error);
}

fs::path projectFolderOf(const fs::path& projectDatabase)
{
    return projectDatabase.parent_path();
}

fs::path projectDatabaseIn(const fs::path& folder)
{
    return folder / db::schema::projectDatabaseFile;
}

} // namespace quarnel
