#pragma once
// Project folders on disk: a folder named after the project holding voxdball.mdb and
// every file of the project directly inside it. New and Save as make the folder inside
// the program folder; Open takes a project database from anywhere.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace quarnel {

//! Why a typed project name cannot become a folder.
enum class ProjectNameProblem { None, Empty, NotASingleName };

//! A typed name becomes a folder only when it is a single name: not empty, no "/" or "\",
//! not "." or "..", no control characters. It is taken exactly as typed (not trimmed).
ProjectNameProblem checkProjectName(const std::string& typed);

//! A name beginning with "." is hidden, and the program folder's hidden names are the
//! program's own (the folders Save as and the example's renewal build in): no project
//! takes one, so that nothing the program removes or moves aside by its name is a project.
bool isReservedProjectName(const std::string& typed);

//! The folder a typed project name stands for: directly inside the program folder.
std::filesystem::path candidateProjectFolder(const std::filesystem::path& programFolder, const std::string& name);

//! Creates the project folder (not its parents) with the mode of a new folder (filemode.h),
//! as Save as gives its copy. Fails when it exists already.
bool createProjectFolder(const std::filesystem::path& folder, std::error_code& error);

//! How the copy of the template went.
enum class TemplateCopy {
    Copied,
    TemplateUnreadable, //!< the template is missing, no plain file (a named pipe ...) or unreadable
    CopyFailed,         //!< the new project's database could not be written
};

//! Copies the template voxdba.mdb of the program folder into `folder` as voxdball.mdb;
//! `error` says why when it is not Copied.
TemplateCopy copyProjectTemplate(const std::filesystem::path& programFolder, const std::filesystem::path& folder,
                                 std::error_code& error);

//! Copies every file that lies directly in `from` into `to` under its own name,
//! overwriting (through a ReplacingFile), each no more open to others than the file it
//! copies (filemode.h); subfolders, links and the waiting files a killed write left
//! (replacingfile.h) are left out. Stops at the first failure.
bool copyProjectFiles(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

//! Save as builds its copy in a hidden folder of the program folder, named
//! saveAsBuildPrefix and six letters or digits (mkdtemp), and renames it to the project's
//! name only when the copy is complete: a Save as killed halfway leaves no folder of that
//! name, only a build folder, which the next Save as, or the next open of a project in the
//! program folder, removes. The prefix is a marker no analyst types (as the writer's waiting
//! files'), so that no folder of the analyst's is ever taken for a build folder.
inline constexpr const char* saveAsBuildPrefix = ".quarnel~unfinished-save-as~";
bool isSaveAsBuildFolderName(const std::string& name);

//! A build folder that this process holds from its making until it is put in place or
//! removed: an advisory lock (flock) on the folder, which the kernel lets go when the
//! process ends, however it ends. So a build folder that no process holds is what a killed
//! Save as left, and one that is held is a Save as running now, perhaps in another copy of
//! the program: only the first kind is ever removed (removeLeftoverSaveAsBuildFolders).
class SaveAsBuildFolder {
public:
    //! Makes a new, empty build folder in `programFolder` and holds it; path() is empty, with
    //! `error` set, when it cannot be made.
    SaveAsBuildFolder(const std::filesystem::path& programFolder, std::error_code& error);
    //! Lets go of the folder; the folder itself stays (put in place, removed, or left over).
    ~SaveAsBuildFolder();
    SaveAsBuildFolder(const SaveAsBuildFolder&) = delete;
    SaveAsBuildFolder& operator=(const SaveAsBuildFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    //! Removes the folder with everything in it (links inside are removed, never followed),
    //! then lets go of it.
    void remove();

    //! Gives the complete folder the mode New gives a project folder (filemode.h), no more
    //! open to others than `originalMode` (the folder it copies), and renames it to `folder`,
    //! never over anything that took that name meanwhile (not even an empty folder); then
    //! lets go of it. False with `error` set when it cannot (std::errc::file_exists when the
    //! name was taken): the folder stays held.
    bool putInPlace(const std::filesystem::path& folder, mode_t originalMode, std::error_code& error);

private:
    void release();

    std::filesystem::path path_;
    int descriptor_ = -1;
};

//! Removes the build folders that killed Save as commands left in `programFolder`: the
//! folders (never a link or file) whose name is a build folder's and that no process holds
//! (SaveAsBuildFolder). Returns how many.
int removeLeftoverSaveAsBuildFolders(const std::filesystem::path& programFolder);

//! Whether `folder` is the program folder (the same folder, however its path is written),
//! where Save as builds.
bool isProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& programFolder);

//! Open accepts a project database named voxdball.mdb in any letter case, in any folder,
//! when the file exists.
bool isProjectDatabaseFile(const std::filesystem::path& file);

//! The project folder of a project database: the folder that holds it.
std::filesystem::path projectFolderOf(const std::filesystem::path& projectDatabase);

//! The project database in a project folder.
std::filesystem::path projectDatabaseIn(const std::filesystem::path& folder);

} // namespace quarnel
