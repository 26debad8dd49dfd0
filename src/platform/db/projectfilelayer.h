#pragma once
// The file layer of a project's database connections; internal to the database layer.
//
// The engine (3.15) has no flag to open without following links. This layer, registered
// under its own name and used only by the project connections, makes every open the engine
// does for them (the database, its journal, its write-ahead log and that log's shared-memory
// index) an open that does not follow a link in the last part of the name: the engine's
// `open` system call is replaced by one that adds O_NOFOLLOW while this layer opens a file,
// so that a link made after any look at the name is refused by the open itself. A journal,
// log or log index that already exists under another name too (a hard link) is refused at
// the same open, before a byte is written to it. Everything else is the engine's own file layer;
// other connections (the system database) open their files as before.

#include <functional>
#include <string>

namespace quarnel::db {

//! The layer's name for sqlite3_open_v2, registered at the first call (not as the default).
//! Throws DbError when the engine's file layer cannot be set up.
const char* projectFileLayer();

//! Runs the test hook (when set) for `file`, which the engine is about to open for a
//! project connection, after every look at its name.
void beforeProjectFileOpen(const std::string& file);

//! For tests only: `hook` runs with the name of each project file just before the engine
//! opens it, so that a test can put a link in its place at the worst moment. Empty by
//! default; an empty hook removes it.
void setBeforeProjectFileOpenHook(std::function<void(const std::string& file)> hook);

} // namespace quarnel::db
