#pragma once
// Events that Qt gives no signal for: the click of a label or picture box (a
// press and release of the left button inside it) and a key released over a control.

#include <functional>

class QWidget;

namespace quarnel {

//! Runs `handler` on each click of `control`; the filter lives and dies with the control.
void onClick(QWidget* control, std::function<void()> handler);

//! Runs `handler` with the key code on each key released over `control` while it has the focus.
void onKeyRelease(QWidget* control, std::function<void(int key)> handler);

} // namespace quarnel
