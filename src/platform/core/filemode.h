#pragma once
// Files the program writes go through a temporary file renamed into place
// (replacingfile.h). Such a file is created private (0600, as mkstemp makes it); before
// it takes its place it gets the mode that the user's umask gives any new file, so a
// workbook, a picture or a drawing in a project folder is as readable as the files the
// analyst makes there.

#include <sys/types.h>

namespace quarnel {

//! The permission bits of a plain new file: 0666 less the user's umask.
mode_t newFileMode();

//! Gives the open file `descriptor` newFileMode(); false when that fails. (There is no form
//! by path: a path may name a link, and a mode is never given through one.)
bool giveNewFileMode(int descriptor);

} // namespace quarnel
