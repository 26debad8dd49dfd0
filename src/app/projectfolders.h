#pragma once
// Project folders on disk: a folder named after the project holding voxdball.mdb and
// every file of the project directly inside it. New and Save as make the folder inside
// the program folder; Open takes a project database from anywhere.

#include <filesystem>
#include <string>
#include <system_error>

namespace quarnel {

//! Why a typed project name cannot become a folder.
enum class ProjectNameProblem { None, Empty, NotASingleName };

//! A typed name becomes a folder only when it is a single name: not empty, no "/" or "\",
//! not "." or "..", no control characters. It is taken exactly as typed (not trimmed).
ProjectNameProblem checkProjectName(const std::string& typed);

//! The folder a typed project name stands for: directly inside the program folder.
std::filesystem::path candidateProjectFolder(const std::filesystem::path& programFolder, const std::string& name);

//! Creates the project folder (not its parents). Fails when it exists already.
bool createProjectFolder(const std::filesystem::path& folder, std::error_code& error);

//! Copies the template voxdba.mdb of the program folder into `folder` as voxdball.mdb.
bool copyProjectTemplate(const std::filesystem::path& programFolder, const std::filesystem::path& folder,
                         std::error_code& error);

//! Copies every file that lies directly in `from` into `to` under its own name,
//! overwriting (through a ReplacingFile); subfolders and links are left out. Stops at the
//! first failure.
bool copyProjectFiles(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

//! Open accepts a project database named voxdball.mdb in any letter case, in any folder,
//! when the file exists.
bool isProjectDatabaseFile(const std::filesystem::path& file);

//! The project folder of a project database: the folder that holds it.
std::filesystem::path projectFolderOf(const std::filesystem::path& projectDatabase);

//! The project database in a project folder.
std::filesystem::path projectDatabaseIn(const std::filesystem::path& folder);

} // namespace quarnel
