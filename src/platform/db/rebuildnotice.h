#pragma once
// The note the build leaves beside a database it renewed when the old one held what the
// program wrote: what became of it, for the program to show once, at its next start.

#include <filesystem>

namespace quarnel::db {

//! ".voxMDBsy.mdb.rebuilt" beside voxMDBsy.mdb: a hidden name, which no project takes.
inline std::filesystem::path rebuildNoticeFile(const std::filesystem::path& database)
{
    return database.parent_path() / ("." + database.filename().string() + ".rebuilt");
}

} // namespace quarnel::db
