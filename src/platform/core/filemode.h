#pragma once
// Files the program writes go through a temporary file renamed into place
// (replacingfile.h). Such a file is created private (0600, as mkstemp makes it); before
// it takes its place it gets the mode that the user's umask gives any new file, so a
// workbook, a picture or a drawing in a project folder is as readable as the files the
// analyst makes there. A folder built under a temporary name (0700, as mkdtemp makes it)
// likewise gets the mode of any new folder before it takes its name. A copy of the analyst's
// project (Save as) is never more open to others than what it copies.

#include <sys/types.h>

namespace quarnel {

//! The permission bits of a plain new file: 0666 less the user's umask.
mode_t newFileMode();

//! Gives the open file `descriptor` newFileMode(); false when that fails. (There is no form
//! by path: a path may name a link, and a mode is never given through one.)
bool giveNewFileMode(int descriptor);

//! The permission bits of a plain new folder: 0777 less the user's umask. Every folder the
//! program makes for the analyst (a project folder of New or of Save as) gets it.
mode_t newFolderMode();

//! Gives the open folder `descriptor` newFolderMode(); false when that fails.
bool giveNewFolderMode(int descriptor);

//! `mode` with group and others given no more than `original` gives them, so that the copy
//! of a private file or folder stays private. The owner keeps what `mode` gives: the analyst
//! writes the copy, also of a file that was read-only.
mode_t noMoreOpenThan(mode_t mode, mode_t original);

//! Gives the open file `descriptor` newFileMode() no more open than `original`; false when
//! that fails.
bool giveCopyMode(int descriptor, mode_t original);

//! Gives the open folder `descriptor` newFolderMode() no more open than `original`; false
//! when that fails.
bool giveCopyFolderMode(int descriptor, mode_t original);

} // namespace quarnel
