// Panels of the two panes, the routines that close them, the command lock and
// the panel commands of the data menu and the list pop-ups.
#include "app/formtest.h"

#include "platform/picturebox.h"
#include "platform/twipsgeometry.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

namespace quarnel {

void Formtest::sizeLeftPaneAround(QWidget* listPanel)
{
    setTwipsWidth(Pictleft, twipsLeft(listPanel) + twipsWidth(listPanel) + twipsWidth(Pictright) + 20);
}

void Formtest::sizePropertyPaneAround(QWidget* recordPanel)
{
    setTwipsWidth(Pictshuxing, twipsWidth(recordPanel) + 2.5 * twipsLeft(recordPanel));
    setTwipsHeight(Pictshuxing, twipsHeight(recordPanel) + 2.5 * twipsTop(recordPanel));
}

void Formtest::CloseAllPanels()
{
    Lblnddhy->setVisible(true);
    Pictshuxing->setVisible(false);
    // the measuring line turns red, the markers and rubber-band lines go, the pointer is the arrow
    hideMapMarkers();
    // the CAD export is armed for the contour panel in front of the analyst: it goes with it
    cadExportArmed = false;
    for (QWidget* panel : {Framewxyname, Framerenname, FrameZB, Frcd, Frameqy, Frameqx, Framewxy, Framesg,
                           Frameren, Framefxren, Framemapsf, Frameshfx, Framehg, Frametc}) {
        panel->setVisible(false);
    }
}

void Formtest::CloseEditPanels()
{
    cadExportArmed = false; // the contour panel closes with the others
    for (QWidget* panel : {static_cast<QWidget*>(Pictshuxing), static_cast<QWidget*>(Frcd), static_cast<QWidget*>(FrameZB),
                           static_cast<QWidget*>(Frameqy), static_cast<QWidget*>(Frameqx), static_cast<QWidget*>(Framewxy),
                           static_cast<QWidget*>(Framesg), static_cast<QWidget*>(Frameren), static_cast<QWidget*>(Framefxren),
                           static_cast<QWidget*>(Framemapsf), static_cast<QWidget*>(Frameshfx), static_cast<QWidget*>(Framehg),
                           static_cast<QWidget*>(Frfindqy)}) {
        panel->setVisible(false);
    }
}

void Formtest::EnableMainCommands(bool enabled)
{
    // The file and help menus and the property pane stay usable: New, Open and
    // Save as refuse a run by themselves, and the record being edited stays editable.
    Pictleft->setEnabled(enabled);
    for (QMenu* menu : {mnu_data, mnu_yj, mnu_XZfx})
        menu->menuAction()->setEnabled(enabled);
    for (QAction* action : {mnu_tc, mnu_dataqxtj, mnu_datawxy, mnu_dataren})
        action->setEnabled(enabled);
}

void Formtest::mnu_datawxy_Click()
{
    clearMapMode();
    currentStateEditing = true;
    Pictleft->setVisible(true);
    sizeLeftPaneAround(Framewxyname);
    Form_Resize();
    CloseAllPanels();
    Framewxyname->setVisible(true);
    if (Listqy->currentRow() >= 0)
        Listqy_Click();
}

void Formtest::mnu_dataren_Click()
{
    clearMapMode();
    Pictleft->setVisible(true);
    currentStateEditing = true;
    sizeLeftPaneAround(Framerenname);
    Form_Resize();
    CloseAllPanels();
    Framerenname->setVisible(true);
    if (Listren->currentRow() >= 0)
        Listren_Click();
}

void Formtest::mnu_dataqxtj_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
    sizePropertyPaneAround(Frameqx);
    Pictshuxing->setVisible(true);
    Frameqx->setVisible(true);
}

void Formtest::mnu_wxyms_Click()
{
    clearMapMode();
    CloseEditPanels();
    Framesg->setVisible(false);
    Framewxy->setVisible(true);
    sizePropertyPaneAround(Framewxy);
    Pictshuxing->setVisible(true);
}

void Formtest::mnu_sgqj_Click()
{
    clearMapMode();
    Framewxy->setVisible(false);
    Framesg->setVisible(true);
    sizePropertyPaneAround(Framesg);
    Pictshuxing->setVisible(true);
}

void Formtest::mnu_renms_Click()
{
    clearMapMode();
    Frameren->setVisible(true);
    sizePropertyPaneAround(Frameren);
    Pictshuxing->setVisible(true);
}

} // namespace quarnel
