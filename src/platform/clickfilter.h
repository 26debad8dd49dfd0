#pragma once
// Events that Qt gives no signal for: the click of a label or picture box (a
// press and release of the left button inside it) and a key pressed and released on a control.

#include <functional>

class QWidget;

namespace quarnel {

//! Runs `handler` on each click of `control`; the filter lives and dies with the control.
void onClick(QWidget* control, std::function<void()> handler);

//! Runs `handler` with the key code on each key released on `control` while it has the
//! focus, when the same key was pressed there too: a release alone (the key that closed
//! a dialog, its press taken by the dialog) does not count.
void onKeyStroke(QWidget* control, std::function<void(int key)> handler);

} // namespace quarnel
