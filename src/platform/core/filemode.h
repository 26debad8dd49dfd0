#pragma once
// Files the program writes go through a temporary file renamed into place. Such a
// file is created private (0600, as mkstemp and QTemporaryFile make it) or copied
// with its source's mode; before it takes its place it gets the mode that the
// user's umask gives any new file, so a workbook, a picture or a drawing in a project
// folder is as readable as the files the analyst makes there.

#include <filesystem>
#include <sys/types.h>

namespace quarnel {

//! The permission bits of a plain new file: 0666 less the user's umask.
mode_t newFileMode();

//! Gives the open file `descriptor` newFileMode(); false when that fails.
bool giveNewFileMode(int descriptor);
//! Gives the file at `path` newFileMode(); false when that fails.
bool giveNewFileMode(const std::filesystem::path& path);

} // namespace quarnel
