#pragma once
// The pop-up menu of a panel's list, as the original raises it from the list's mouse-up:
// the entries enabled for what the list holds, then the menu shown at the pointer.

#include <initializer_list>
#include <utility>

class QAction;
class QMenu;
class QWidget;

namespace quarnel {

//! Sets each entry's enabled state and `defaultEntry` (shown bold) when one is given, then
//! shows `menu` for `list` at the pointer (`x`, `y` [twips] within the list): the point is
//! moved by the list's place in its frame and the frame's place in its pane, and 100 twips
//! further right and down, on `window`. The menu is shown without waiting, so that the
//! handler returns as the original's pop-up call does. A list that is greyed, by itself or
//! through its panel or pane, shows no menu and its entries are left as they are: it answers
//! no mouse button, as a disabled control does.
void popUpListMenu(QWidget& window, QMenu& menu, const QWidget& list, double x, double y,
                   std::initializer_list<std::pair<QAction*, bool>> entries, QAction* defaultEntry = nullptr);

} // namespace quarnel
