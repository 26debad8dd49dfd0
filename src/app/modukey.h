#pragma once
// The program's entry: one copy per user, the main window over the screen,
// the about box loaded hidden.

#include <QString>

class QMargins;
class QRect;
class QScreen;

namespace quarnel {

class Dialogs;
class Formtest;
class SingleInstanceLock;

//! The message box of a second start; false when this copy must end.
bool refuseSecondCopy(SingleInstanceLock& lock, Dialogs& dialogs);

//! Says once, at the first start after it, what a rebuild of the system database did with
//! the old one (carried what the program had written, kept it beside under a dated name).
void announceSystemDatabaseRebuild(Dialogs& dialogs, const QString& programFolder);

//! Loads the main window (Form_Load); false when the program must end. A start that fails
//! still says what a rebuild of the system database left (where the old database is kept
//! while none is in place).
bool loadMainWindow(Formtest& window, Dialogs& dialogs, const QString& programFolder);

//! The client area of a window whose frame (title bar and borders) adds `frame` around
//! it, so that the whole frame fills `available`.
QRect clientAreaOverScreen(const QRect& available, const QMargins& frame);

//! Fits the window, its frame (title bar, borders) included, to the screen's available
//! area (the screen less the desktop's panels), with the frame as known now.
void placeOverScreen(Formtest& window, const QScreen& screen);

//! Places the window as `placeOverScreen` does and fits it again while the window
//! manager adds its frame, which it does only after the window is shown.
void keepOverScreen(Formtest& window, const QScreen& screen);

//! Does nothing: kept for the project and map loaders, which name the main window by it.
inline void IgnoreWindowHandle(long long) {}

//! The whole entry: single instance, load, place, show, about box, the note of a rebuilt
//! system database. Returns the program's exit code after the event loop ends.
int Main(const QString& programFolder);

} // namespace quarnel
