#pragma once
// The program's entry: one copy per user, the main window over the screen,
// the about box loaded hidden.

#include <QString>

class QScreen;

namespace quarnel {

class Dialogs;
class Formtest;
class SingleInstanceLock;

//! The message box of a second start; false when this copy must end.
bool refuseSecondCopy(SingleInstanceLock& lock, Dialogs& dialogs);

//! Places the window at the top left of `screen`, as wide as the screen and
//! as high as the screen less 100 twips (outer size).
void placeOverScreen(Formtest& window, const QScreen& screen);

//! Does nothing: kept for the project and map loaders, which name the main window by it.
inline void IgnoreWindowHandle(long long) {}

//! The whole entry: single instance, load, place, show, about box. Returns the
//! program's exit code after the event loop ends.
int Main(const QString& programFolder);

} // namespace quarnel
