#pragma once
// One interaction mode of the map picture Pic1 as a small object.
//
// The window turns every mouse and key event of the picture into twips of the picture
// (X to the right, Y downwards) and hands it to the tool of the current `mapMode`
// (MapToolTable). The window's handlers keep what every mode shares: `Pic1_MouseDown`
// records the press and starts a pan when the tool does not take the press;
// `Pic1_MouseMove` hides the pointer markers before the tool's move and pans afterwards
// while the pan pointer is set; `Pic1_MouseUp` ends a pan; `Pic1_DblClick` runs the
// enterprise search of the keyword panel after the tool's double-click.
//
// A tool keeps no drawing of its own in widgets: the line and shape controls it moves
// (`LineGD`, `LineDK`, `Linejuli`, `Linebd`, `Shapebdwxy`) are controls of the window,
// since the panel commands hide them too; the tool is the only code that moves them.

#include <Qt>

namespace quarnel {

//! The picture's pointer while a drag pan is in progress: the pointer itself is the pan's
//! state (a pointing hand whose hot spot is the fingertip).
inline constexpr Qt::CursorShape mapPanPointer = Qt::PointingHandCursor;

//! Enter (main keyboard or keypad) and Esc, the only keys the modes answer.
inline bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
inline bool isEscapeKey(int key) { return key == Qt::Key_Escape; }

class MapTool {
public:
    virtual ~MapTool() = default;

    //! A button pressed at (x, y) twips; `mouseDownX`/`mouseDownY` already hold the spot.
    //! True when the tool took the press; false lets it start a pan.
    virtual bool press(Qt::MouseButton button, float x, float y) = 0;
    //! The pointer moved to (x, y) twips; `Linebd` and `Shapebdwxy` were hidden just before.
    virtual void move(float x, float y) = 0;
    //! A button released; the window ends a pan itself.
    virtual void release(Qt::MouseButton /*button*/, float /*x*/, float /*y*/) {}
    //! A double-click; the spot is `mouseDownX`/`mouseDownY` of its first press.
    virtual void doubleClick() {}
    //! A key released over the picture (Qt key code).
    virtual void keyUp(int key) = 0;
    //! False: a drag in this mode never moves the picture.
    virtual bool dragPans() const { return true; }
};

} // namespace quarnel
