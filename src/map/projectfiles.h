#pragma once
// The files of the open project and of the program folder that no export may replace, read
// for the one export target check (platform/core/exporttarget.h).

#include "platform/core/exporttarget.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel {

//! The program's own file in the program folder (the build names it so).
inline constexpr const char* programFileName = "Quarnel";
//! The folder of the help in the program folder.
inline constexpr const char* helpFolderName = "help";

//! A database `databaseName` and the files its engine keeps beside it (db::engineFileSuffixes):
//! the database is `what`, the others are `what`的日志文件.
std::vector<HeldFile> databaseFiles(const std::string& databaseName, const std::string& what);

//! The database files of a project whose database is `databaseName` ("项目数据库").
std::vector<HeldFile> projectDatabaseFiles(const std::string& databaseName);

//! What the program folder holds of its own: the system database and the project template
//! with their journal files, the settings file, the workbook templates, the program, the
//! model library and its component registry file, and the help folder.
ProgramFiles programFolderFiles(const std::filesystem::path& programFolder);

//! The database and its journal files, the regional map, every layout drawing and every
//! document the project's records name (readPicturesInUse), in `projectFolder`; the names of
//! any project's database files, in every folder; and programFolderFiles(`programFolder`).
//! Never throws: records that cannot be read leave readFailure set, so that every export is
//! refused rather than risk replacing one of them. Without a database only the database
//! files are held in the project folder.
ProjectFiles readProjectFiles(db::Database* projectDb, const std::filesystem::path& projectFolder,
                              const std::filesystem::path& programFolder);

} // namespace quarnel
