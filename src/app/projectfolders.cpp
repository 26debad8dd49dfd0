#include "app/projectfolders.h"

#include "platform/core/filemode.h"
#include "platform/core/replacingfile.h"
#include "platform/core/utf8text.h"
#include "platform/db/schema.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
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
            copyFileReplacing(it->path(), to / it->path().filename(), SourceLink::Refuse,
                              CopyMode::NoMoreOpenThanSource);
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

namespace {

//! The same folder: the path names the folder the descriptor holds (not one made in its
//! place after it was removed or renamed).
bool namesHeldFolder(const fs::path& path, int descriptor)
{
    struct stat named {};
    struct stat held {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(descriptor, &held) == 0 && S_ISDIR(named.st_mode) &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

//! Opens the folder itself, never a link of its name.
int openFolder(const fs::path& folder)
{
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

//! Takes the lock of a build folder without waiting: true when taken; `unsupported` when
//! the file system keeps no such locks.
bool lockFolder(int descriptor, bool& unsupported)
{
    unsupported = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        unsupported = errno != EWOULDBLOCK;
        return false;
    }
    return false;
}

} // namespace

SaveAsBuildFolder::SaveAsBuildFolder(const fs::path& programFolder, std::error_code& error)
{
    error.clear();
    // a few tries: a folder removed by another copy's tidying between its making and its
    // lock is given up for a new one
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = (programFolder / (std::string(saveAsBuildPrefix) + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            error = std::error_code(errno, std::generic_category());
            return;
        }
        const int descriptor = openFolder(pattern);
        if (descriptor < 0)
            continue;
        bool unsupported = false;
        const bool locked = lockFolder(descriptor, unsupported);
        // without locks on this file system no copy's tidying can take the lock either, and
        // each leaves the folder alone
        if ((locked || unsupported) && namesHeldFolder(pattern, descriptor)) {
            path_ = pattern;
            descriptor_ = descriptor;
            return;
        }
        ::close(descriptor);
    }
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
}

SaveAsBuildFolder::~SaveAsBuildFolder()
{
    release();
}

void SaveAsBuildFolder::release()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

void SaveAsBuildFolder::remove()
{
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    release();
}

bool SaveAsBuildFolder::putInPlace(const fs::path& folder, mode_t originalMode, std::error_code& error)
{
    error.clear();
    if (descriptor_ < 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    // mkdtemp made it private; the copy gets the mode New gives a project folder, no more
    // open than the folder it copies
    if (!giveCopyFolderMode(descriptor_, originalMode)) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    // a plain rename would replace an empty folder that took the name meanwhile
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) == 0) {
        release();
        return true;
    }
    int failure = errno;
    if (failure == EINVAL || failure == ENOSYS) {
        // a file system without the flag: the name is looked at just before
        std::error_code statusError;
        if (fs::symlink_status(folder, statusError).type() != fs::file_type::not_found) {
            failure = EEXIST;
        } else if (std::rename(path_.c_str(), folder.c_str()) == 0) {
            release();
            return true;
        } else {
            failure = errno;
        }
    }
    error = std::error_code(failure, std::generic_category());
    return false;
}

int removeLeftoverSaveAsBuildFolders(const fs::path& programFolder)
{
    std::vector<fs::path> candidates;
    std::error_code error;
    for (fs::directory_iterator it(programFolder, error), end; !error && it != end; it.increment(error)) {
        if (isSaveAsBuildFolderName(it->path().filename().string()))
            candidates.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& candidate : candidates) {
        const int descriptor = openFolder(candidate); // a link or a file of the name stays
        if (descriptor < 0)
            continue;
        bool unsupported = false;
        // held: a Save as is building there now, in this or another copy of the program
        if (lockFolder(descriptor, unsupported) && namesHeldFolder(candidate, descriptor)) {
            std::error_code ignored;
            fs::remove_all(candidate, ignored);
            ++removed;
        }
        ::close(descriptor);
    }
    return removed;
}

bool isProgramFolder(const fs::path& folder, const fs::path& programFolder)
{
    std::error_code error;
    return fs::equivalent(folder, programFolder, error) && !error;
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
