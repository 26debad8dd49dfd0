#pragma once
// The look of disabled controls. The toolkit's disabled text is a light grey that
// cannot be read on the light blue of the property pane (about 1.3:1). Here it is a
// dark grey, readable (at least 4.5:1) on the panes and on the grey ground of a
// disabled box, yet lighter than the black of enabled text; a disabled box keeps its
// grey ground, so that it does not look editable.

#include <QColor>

class QWidget;

namespace quarnel {

//! Text of a disabled control.
inline const QColor disabledTextColour(0x4d, 0x4d, 0x4d);

//! Gives `widget` and the controls inside it the readable disabled text and the grey
//! ground of a disabled box (the widget's window colour).
void useReadableDisabledText(QWidget& widget);

} // namespace quarnel
