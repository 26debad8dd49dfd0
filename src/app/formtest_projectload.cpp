// Loading a project into the main window: the stages that copy the project's settings
// and lists into the panels, the map record, and the finishing steps.
#include "app/formtest.h"

#include "app/formtestprojecthost.h"
#include "emergency/questionnairewindow.h"
#include "app/projectstore.h"
#include "platform/colourvalue.h"
#include "platform/dialogs.h"
#include "platform/flexgrid.h"
#include "platform/listselection.h"
#include "map/mappicture.h"
#include "platform/longrun.h"
#include "platform/picturebox.h"
#include "platform/twipsgeometry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

void setScrollValue(QScrollBar* bar, int minimum, int maximum, int value)
{
    // The range is set before the value, so the value is clamped into the new range. For example,
    // 5 with range 3..7 stays 5, while 1 becomes 3.
    bar->setRange(minimum, maximum);
    bar->setValue(value);
}

} // namespace

// Returns false when no store exists. Otherwise it drops the questionnaire state and loads
// projectDbPath through a host, returning the loader's result.
bool Formtest::LoadProject()
{
    if (!projectStore_)
        return false;
    // scores read from one project are never saved into another
    emergency::unloadQuestionnaire(*this);
    FormtestProjectHost host(*this);
    return loadProjectInto(projectStore_->session, fs::path(projectDbPath.toStdString()), host);
}

// ---------------------------------------------------------------- commands' view of the window

ProjectStore* FormtestProjectHost::store() const
{
    return window_.projectStore_.get();
}

Dialogs& FormtestProjectHost::dialogs() { return window_.dialogs(); }
bool FormtestProjectHost::runActive() const { return window_.runActive(); }

bool FormtestProjectHost::mayDiscardRecordEdits() { return window_.mayDiscardRecordEdits(); }

fs::path FormtestProjectHost::programFolder() const
{
    return fs::path(window_.programFolder().toStdString());
}

bool FormtestProjectHost::projectOpen() const
{
    // Both the flag and a non-null database are required.
    return window_.projectOpen && window_.projectDb != nullptr;
}

fs::path FormtestProjectHost::projectFolder() const
{
    return fs::path(window_.projectFolder.toStdString());
}

void FormtestProjectHost::closeProjectDatabase()
{
    // The window's pointer is dropped first. The session is closed only when a store exists.
    window_.projectDb = nullptr;
    if (store())
        store()->session.close();
}

void FormtestProjectHost::resetMapViewState()
{
    window_.regionalMapShown = true;
    window_.mapOriginX = 0;
    window_.mapOriginY = 0;
    window_.imageScale = 0;
}

bool FormtestProjectHost::loadProject(const fs::path& projectDatabase)
{
    // LoadProject reads the path from projectDbPath, so it is stored there first.
    window_.projectDbPath = text(projectDatabase.string());
    return window_.LoadProject();
}

void FormtestProjectHost::reloadPreviousProject()
{
    if (!store())
        return;
    // Reopens whatever database path the session still holds.
    loadProject(store()->session.databasePath());
}

void FormtestProjectHost::enableProjectFileCommands()
{
    window_.mnu_savepjxm->setEnabled(true);
    window_.mnu_mapinput->setEnabled(true);
}

// ---------------------------------------------------------------- loading

void FormtestProjectHost::beginLoad()
{
    // The fill stages change lists, grids and scroll bars while events are off, so their handlers
    // ignore those changes. finish turns events back on. The next completed two-point pick
    // calibrates the scale.
    window_.controlEventsEnabled = false;
    window_.pickCalibratesScale = true;
}

void FormtestProjectHost::showNoProject()
{
    Formtest& w = window_;
    w.projectDb = nullptr;
    w.projectOpen = false;
    w.projectFolder.clear();
    w.projectDbPath.clear();
    w.controlEventsEnabled = false;
    w.Listqy->clear();
    w.Listren->clear();
    // Kept at two zero ids, the same minimum that fillLists uses.
    w.enterpriseIds.assign(2, 0);
    w.populationAreaIds.assign(2, 0);
    w.EnableMainCommands(false);
    w.mnu_savepjxm->setEnabled(false);
    w.mnu_mapinput->setEnabled(false);
    w.CloseAllPanels();
    // nothing of a project stays on the map
    w.Pictditu->removePicture();
    w.Pic1->removePicture();
    w.Pic1->cls();
    w.hideScaleBar();
    w.mapImagePath.clear();
    w.imageScale = 0;
    w.Lblnddhy->clear();
    w.Lblnddhy->setVisible(false);
    w.Lblxmname->setText(QString::fromUtf8(noProjectCaption));
    w.Lblxmname->setToolTip({});
}

// The database pointer and folder are set before any fill. currentStateEditing is set before the
// lists are filled, and finish runs last.
void FormtestProjectHost::showProject(const ProjectView& view, ProjectSession& session)
{
    Formtest& w = window_;
    w.projectDb = session.database();
    w.projectFolder = text(session.folder().string());
    fillContourLevels(view);
    fillCriteria(view);
    fillWeather(view);
    fillMap(view.map);
    w.currentStateEditing = true;
    fillLists(view);
    fillLayers(view);
    finish();
}

void FormtestProjectHost::fillContourLevels(const ProjectView& view)
{
    Formtest& w = window_;
    // Indexes Chkfx, Lblqian, Lblhou, HS1, HS2 and Piccolor by level, so there must be no more
    // levels than those arrays hold.
    for (std::size_t i = 0; i < view.contourLevels.size(); ++i) {
        const ContourLevelView& level = view.contourLevels[i];
        // Only a value of exactly 1 ticks the box.
        w.Chkfx[i]->setChecked(level.selected == 1);
        w.Lblqian[i]->setText(text(level.mantissaLabel));
        w.Lblhou[i]->setText(text(level.exponentLabel));
        setScrollValue(w.HS1[i], -10, -1, level.exponent);
        setScrollValue(w.HS2[i], 1, 9, level.mantissa);
        w.Piccolor[i]->setBackColor(colourFromValue(level.colour));
    }
}

void FormtestProjectHost::fillCriteria(const ProjectView& view)
{
    Formtest& w = window_;
    const CriteriaView& c = view.criteria;
    setScrollValue(w.VSFE[0], 1, 100, c.risk1);
    setScrollValue(w.VSFE[1], 1, 100, c.risk2);
    w.LblfE[1]->setText(text(c.frequency1Label));
    w.LblfE[2]->setText(text(c.frequency2Label));
    w.LblfRen[1]->setText(text(c.people1Label));
    w.LblfRen[2]->setText(text(c.people2Label));
    // The two people bars take different ranges, 1..4 and 3..7.
    setScrollValue(w.HSfRen[0], 1, 4, c.people1);
    setScrollValue(w.HSfRen[1], 3, 7, c.people2);
}

void FormtestProjectHost::fillWeather(const ProjectView& view)
{
    Formtest& w = window_;
    for (std::size_t r = 0; r < view.weatherRows.size(); ++r) {
        const WeatherRowView& row = view.weatherRows[r];
        // View row r goes to grid row r + 1, because row 0 holds the headers. A row without a
        // stability value leaves that GDdqwd cell as it was.
        const int gridRow = static_cast<int>(r) + 1;
        setCellText(w.gdqx, gridRow, 1, text(row.speed));
        setCellText(w.gdqx, gridRow, 2, text(row.frequency));
        if (row.stability)
            setCellText(w.GDdqwd, gridRow, 1, text(*row.stability));
    }
    if (view.calmSpeedShownAsOne)
        setCellText(w.gdqx, 17, 1, QStringLiteral("1"));
}

void FormtestProjectHost::fillMap(const MapView& map)
{
    Formtest& w = window_;
    // the picture box starts empty, as large as the window
    w.Pictditu->removePicture();
    w.Pictditu->cls();
    // The emptied picture box is sized to the window's twips size.
    w.Pictditu->setSizeTwips(static_cast<float>(twipsWidth(&w)), static_cast<float>(twipsHeight(&w)));
    w.Combo4->setCurrentIndex(map.terrain);
    w.Textpjfs->setText(text(map.meanWindSpeed));
    w.Textpjwd->setText(text(map.meanTemperature));
    w.Txtjiaodu->setText(text(map.offsetAngle));
    // The terrain and text fields are already set at this point; only the picture and imageScale
    // are skipped.
    if (!map.hasRow)
        return; // no picture, no prompt; command state and scale stay as they are
    showMapPicture(map);
    w.imageScale = map.imageScale;
}

void FormtestProjectHost::fillLists(const ProjectView& view)
{
    Formtest& w = window_;
    w.Listqy->clear();
    // Sized max(2, count): five enterprises give five ids, none gives two zeros. List row k maps
    // to ids[k].
    w.enterpriseIds.assign(std::max<std::size_t>(2, view.enterprises.size()), 0);
    for (std::size_t k = 0; k < view.enterprises.size(); ++k) {
        w.Listqy->addItem(text(view.enterprises[k].text));
        w.enterpriseIds[k] = view.enterprises[k].id;
    }
    w.Listren->clear();
    w.populationAreaIds.assign(std::max<std::size_t>(2, view.populationAreas.size()), 0);
    for (std::size_t k = 0; k < view.populationAreas.size(); ++k) {
        w.Listren->addItem(text(view.populationAreas[k].text));
        w.populationAreaIds[k] = view.populationAreas[k].id;
    }
}

void FormtestProjectHost::fillLayers(const ProjectView& view)
{
    Formtest& w = window_;
    // Stops at the shorter of the view's layers and the panel's rows.
    for (std::size_t i = 0; i < view.layers.size() && i < w.CheckTC.size(); ++i) {
        w.CheckTC[i]->setChecked(view.layers[i].shown == 1);
        w.PicTC[i]->setBackColor(colourFromValue(view.layers[i].colour));
    }
    // the panel's button holds its state: nothing of this project waits to be applied
    w.CmdTCok->setText(QStringLiteral("关闭"));
}

void FormtestProjectHost::finish()
{
    Formtest& w = window_;
    // 1. the first wind direction is the selected one
    w.gdqx->setCurrentCell(1, std::max(1, w.gdqx->currentColumn()));
    w.gdqx_Click();
    // 2.
    w.mapZoom = 1;
    // 3. the first list items: Listqy's click only re-arms the control events
    if (w.Listqy->count() > 0)
        selectItem(w.Listqy, 0);
    w.controlEventsEnabled = true;
    if (w.Listren->count() > 0)
        selectItem(w.Listren, 0);
    // 4.
    w.DrawFNChartFrame();
    // 5.
    QCoreApplication::processEvents();
    // 6.
    w.Pic1->moveTwips(0, 0);
    // 7. to 10.
    w.controlEventsEnabled = true;
    w.showProjectCaption(w.projectFolder);
    w.Lblnddhy->clear();
    // The project counts as open only once every stage above has run.
    w.projectOpen = true;
    w.clearMapMode();
    // 11.
    w.Pictleft->setVisible(false);
    w.Form_Resize();
    w.CloseAllPanels();
    refreshMapView();
}

// The picture of the map record in the hidden picture box Pictditu, or the prompt to
// load one. Without a picture only the data menu stays reachable, with its map entry.
void FormtestProjectHost::showMapPicture(const MapView& map)
{
    Formtest& w = window_;
    bool shown = false;
    // When setPicture fails, the box is emptied and the prompt path below is taken.
    if (map.hasPicture()) {
        // a picture too large for the memory is treated like a missing one: the project
        // still opens and another map can be loaded
        shown = w.Pictditu->setPicture(map.picture);
        if (!shown)
            w.Pictditu->removePicture();
    }
    // The file name is kept only for a picture that was shown.
    w.mapImagePath = shown ? text(map.pictureName) : QString();
    if (shown) {
        w.EnableMainCommands(true);
        return;
    }
    const auto frameWidth = static_cast<float>(twipsWidth(w.Pickuang));
    const auto frameHeight = static_cast<float>(twipsHeight(w.Pickuang));
    w.Pictditu->setSizeTwips(frameWidth, frameHeight);
    // The prompt starts one sixth across and one third down: a 6000 × 3000 twip frame starts it at
    // 1000, 1000.
    w.Pictditu->setCurrentPosition(frameWidth / 6, frameHeight / 3);
    w.Pictditu->setFontSize(24);
    w.Pictditu->print(QString::fromUtf8(missingMapLine1));
    w.Pictditu->print(QString::fromUtf8(missingMapLine2));
    w.EnableMainCommands(false);
    // Only the data menu is re-enabled after everything else is turned off, so another map can be
    // loaded.
    w.mnu_data->menuAction()->setEnabled(true);
}

void FormtestProjectHost::refreshMapView()
{
    window_.RefreshMapView();
}

} // namespace quarnel
