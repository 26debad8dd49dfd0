#pragma once
// The writes a project load owes the project, made only once the whole project has been read
// successfully: a load that is refused leaves the database and the project folder as they were.

#include "app/projectview.h"
#include "platform/db/database.h"

#include <filesystem>

namespace quarnel {

//! In one transaction: the schema upgrades (upgradeLoadedProject) and the repairs of the map
//! record; an older version's picture is copied into the project folder under a temporary
//! name first and renamed to its free name only as the last step before the commit (it is
//! removed again when the commit fails); a file that took the name meanwhile is never replaced. Throws on any failure, leaving the database
//! and the folder unchanged. Returns whether the old-project warning is due.
bool commitLoadWrites(db::Database& projectDb, const std::filesystem::path& projectFolder,
                      const MapRecordRepairs& repairs);

} // namespace quarnel
