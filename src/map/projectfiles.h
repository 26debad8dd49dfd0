#pragma once
// The files of the open project that no export may replace, read from its records for the
// one export target check (platform/core/exporttarget.h).

#include "platform/core/exporttarget.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel {

//! The database files of a project whose database is `databaseName`: the database and the
//! files its engine keeps beside it (db::engineFileSuffixes).
std::vector<HeldFile> projectDatabaseFiles(const std::string& databaseName);

//! The database and its journal files, the regional map, every layout drawing and every
//! document the project's records name (readPicturesInUse), in `projectFolder`. Never throws:
//! records that cannot be read leave readFailure set, so that every export is refused rather
//! than risk replacing one of them. Without a database only the database files are held.
ProjectFiles readProjectFiles(db::Database* projectDb, const std::filesystem::path& projectFolder);

} // namespace quarnel
