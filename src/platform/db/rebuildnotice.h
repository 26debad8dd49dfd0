#pragma once
// The note the build leaves beside a database it renewed when the old one held what the
// program wrote: what became of it, for the program to show once, at its next start.
//
// The end of a renewal (the old database kept beside under a dated name, the new one put in
// its place, the note, the build's copy of what it made) is several renames. Before the first
// of them the build writes what it is about to do (UnfinishedRebuild) beside the database and
// removes it after the last, so that a build killed on the way leaves a record of it: the
// next build puts things right by it (undone while the new database had not taken its place,
// finished once it had), and until then the program's start tells from it and from the files
// where the program's writes are.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quarnel::db {

//! ".voxMDBsy.mdb.rebuilt" beside voxMDBsy.mdb: a hidden name, which no project takes.
inline std::filesystem::path rebuildNoticeFile(const std::filesystem::path& database)
{
    return database.parent_path() / ("." + database.filename().string() + ".rebuilt");
}

//! ".voxMDBsy.mdb.rebuilding" beside voxMDBsy.mdb: the record of a renewal's end under way.
inline std::filesystem::path unfinishedRebuildFile(const std::filesystem::path& database)
{
    return database.parent_path() / ("." + database.filename().string() + ".rebuilding");
}

//! "voxMDBsy.mdb.partial": the new database while it is built, until it takes its place.
inline std::filesystem::path partialDatabaseFile(const std::filesystem::path& database)
{
    std::filesystem::path partial = database;
    partial += ".partial";
    return partial;
}

//! A renewal's end under way.
struct UnfinishedRebuild {
    //! The name the old database is kept under beside it; empty when it is not kept.
    std::string kept;
    //! The name of the new copy of the build, waiting beside the copy it replaces.
    std::string copy;
    //! The note the end adds for the program: true once the new database is in place.
    std::string note;
    bool operator==(const UnfinishedRebuild&) const = default;
};

//! The record as the build writes it: a line per name, an empty line, the note.
std::string unfinishedRebuildText(const UnfinishedRebuild& rebuild);
//! The record back from its text; nothing when the text is no such record or names a file
//! elsewhere than beside the database (a name with a folder).
std::optional<UnfinishedRebuild> parseUnfinishedRebuild(const std::string& text);

//! Where a renewal's end stood when it stopped, told from the files.
enum class RebuildEnd {
    //! The new database had not taken its place: the one in use is the old one.
    NotInPlace,
    //! The new database is in use (what the note says holds).
    InPlace,
    //! No database has the name: neither is in use.
    DatabaseMissing,
};
RebuildEnd rebuildEndOf(const std::filesystem::path& database);

//! The notes are a few lines per renewal; a file larger than this is no note of the build's.
inline constexpr std::uintmax_t noteFileAtMost = 1 << 20;

//! The bytes of a small file the build writes beside the database (the note, the record of an
//! end under way): only a plain file, never through a link and never waiting on a named pipe,
//! at most `atMost` bytes of it. Nothing when there is no such file.
std::optional<std::string> readBuildNote(const std::filesystem::path& file, std::uintmax_t atMost = noteFileAtMost);

} // namespace quarnel::db
