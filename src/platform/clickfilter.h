#pragma once
// Click events for controls that Qt gives none (labels, picture boxes): a
// press and release of the left button inside the control runs the handler.

#include <functional>

class QWidget;

namespace quarnel {

//! Runs `handler` on each click of `control`; the filter lives and dies with the control.
void onClick(QWidget* control, std::function<void()> handler);

} // namespace quarnel
