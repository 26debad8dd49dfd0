#include "platform/popupmenu.h"

#include "platform/core/twips.h"
#include "platform/twipsgeometry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace quarnel {

void popUpListMenu(QWidget& window, QMenu& menu, const QWidget& list, double x, double y,
                   std::initializer_list<std::pair<QAction*, bool>> entries, QAction* defaultEntry)
{
    // Qt still hands a greyed list's mouse releases to the window's event filters; a greyed
    // list is a locked one (a record is being edited, a step runs), and its commands would
    // delete, add or copy under the edit.
    if (!list.isEnabled())
        return;
    for (const auto& [entry, enabled] : entries)
        entry->setEnabled(enabled);
    if (defaultEntry != nullptr)
        menu.setDefaultAction(defaultEntry);
    double left = x + 100;
    double top = y + 100;
    // the list, its frame and the frame's pane
    const QWidget* placed = &list;
    for (int level = 0; level < 3 && placed != nullptr; ++level, placed = placed->parentWidget()) {
        left += twipsLeft(placed);
        top += twipsTop(placed);
    }
    menu.popup(window.mapToGlobal(QPoint(twipsToWholePixels(left), twipsToWholePixels(top))));
}

} // namespace quarnel
