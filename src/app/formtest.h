#pragma once
// The main window. It builds its frame, panels and menus, wires every control
// to its event procedure and owns the shared state (FormtestState). The event
// procedures keep the names of the window's controls (`Cmdeditqy_Click`); each
// subsystem defines its own in its folder (formtest_<subsystem>.cpp).

#include "app/formteststate.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

namespace basedata {
class Formwhp;
class SubstancePickTarget;
}

namespace quarnel {

class Dialogs;
class LongRunControl;
class PictureBox;
class MapOverlayLine;
class MapOverlayShape;
class MapOverlayLabel;
class MapPicture;
class MapToolTable;
class MapTransform;
class HelpWindow;
class FrmAbout;
class ProjectSession;
class ProjectStore;
struct ProjectFiles;
namespace risk {
class RiskReadoutCache;
}
namespace calc {
class UnplacedSources;
}

//! Runs one operation of start-up after the system database is open: a failure
//! (false or an exception) shows the database message and start-up goes on.
//! Returns whether the operation succeeded.
bool runReportingFailure(Dialogs& dialogs, const std::function<bool()>& step);

class Formtest : public QMainWindow, public FormtestState {
    Q_OBJECT
public:
    //! Builds the window with every control; `dialogs` shows all its messages.
    //! Nothing of the start-up sequence runs before Form_Load.
    Formtest(Dialogs& dialogs, QString programFolder, QWidget* parent = nullptr);
    ~Formtest() override;

    Dialogs& dialogs() const { return dialogs_; }
    const QString& programFolder() const { return programFolder_; }
    LongRunControl& longRuns() const { return *longRuns_; }
    //! A long run is in progress (the stop button is enabled).
    bool runActive() const;
    //! The analyst pressed the stop button during the current run.
    bool breakRequested() const;
    //! A record panel is in edit mode: its save button reads "存盘" (the panels are listed
    //! in recordPanels(); a panel with a save/discard pair joins that list).
    bool recordPanelInEditMode() const;
    //! Before closing, New, Open and Save as: when a record panel is in edit mode, asks
    //! "当前修改尚未存盘，是否放弃修改？"; on 是 the edits are discarded and true returned,
    //! on 否 false (nothing happens). True at once without an edit.
    bool mayDiscardRecordEdits();

    //! The project label "当前项目：" and the folder: the label keeps its place, the folder is
    //! elided in the middle to the width free up to the progress bars, the whole path is
    //! the label's tool tip.
    void showProjectCaption(const QString& folder);

    //! The window's title: the program's name and what it is for.
    static QString windowCaption();

    //! A menu item's, button's or list's command as the controls are wired to it: a
    //! failure the handler lets through is shown (runCommand) and the window stays usable,
    //! its control events switched back on as they were before the command.
    std::function<void()> command(void (Formtest::*handler)());
    std::function<void()> command(std::function<void()> handler);
    //! Runs one command so; false when it failed.
    bool runCommand(const std::function<void()>& handler);
    //! The guard of the analyst's choices in the window's lists and combo boxes
    //! (bindClickHandler): each choice runs as a command, through runCommand.
    std::function<void(const std::function<void()>&)> choiceGuard();

    // ===== start-up and frame =====
    //! The start-up sequence of the window. False when the program must end
    //! (the model library or the system database could not be opened).
    bool Form_Load();
    //! Places the panes from the window's outer size.
    void Form_Resize();
    //! The layout rules of Form_Resize for an outer size in twips.
    void layoutPanes(double windowWidth, double windowHeight);
    //! The window's unload: refuses during a run (cancel = 1), or when the analyst keeps an
    //! unsaved record edit, else closes the databases and the other windows.
    void Form_Unload(int& cancel);
    void Pictright_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Pictright_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void CMDBREAK_MouseDown();
    void mnu_exit_Click();
    void mnu_hlphlp_Click();
    void mnu_about_Click();
    //! The help window of F1 (created on first use).
    HelpWindow* helpWindow() const;
    void showHelp();
    FrmAbout* frmAbout() const;
    //! Start-up step: load the about box without showing it.
    void loadAboutBox();

    // ===== panels and command locking =====
    void CloseAllPanels();
    void CloseEditPanels();
    void EnableMainCommands(bool enabled);
    void mnu_datawxy_Click();
    void mnu_dataren_Click();
    void mnu_dataqxtj_Click();
    void mnu_wxyms_Click();
    void mnu_sgqj_Click();
    void mnu_renms_Click();
    //! Left pane width around a list panel: panel left + width + strip width + 20.
    void sizeLeftPaneAround(QWidget* listPanel);
    //! Property pane around a record panel: width + 2.5 × left, height + 2.5 × top.
    void sizePropertyPaneAround(QWidget* recordPanel);

    // ===== start-up steps of other subsystems (startup_*.cpp) =====
    //! Creates the nine model objects, registering the library where needed. When the
    //! registry file of the program folder is refused, `registryProblem` says why.
    bool createModelObjects(std::string& registryProblem);
    //! Opens voxMDBsy.mdb into systemDb with the deployment password. When the deployment
    //! settings cannot be read, `settingsProblem` says why.
    bool openSystemDatabase(std::string& settingsProblem);
    //! Adds the column IDLH to the substance table where it lacks it.
    bool upgradeSubstanceTable();
    //! Lists the population-area types in Cmbren, upgrading old catalogue rows.
    bool listPopulationAreaTypes();
    //! Closes systemDb and, when a project is open, projectDb (errors ignored).
    void closeDatabases();

    // ===== project store (formtest_project.cpp, formtest_projectload.cpp) =====
    void mnu_new_Click();
    void mnu_openpjxm_Click();
    void mnu_savepjxm_Click();
    //! Makes projectDbPath the open project and fills the window from it. A project that
    //! cannot be loaded is reported ("数据库打开失败！") and the window goes back to the
    //! project it showed before, or to the no-project state. False when not loaded.
    bool LoadProject();
    //! The open project's session (database, folder); null before start-up opened the
    //! system database.
    ProjectSession* projectSession() const;
    //! The open project's folder and the files in it that no export may replace.
    ProjectFiles projectFiles() const;

    // ===== map (src/map/formtest_map.cpp) =====
    //! The regional map's width and height [m], which stand in for a corner of the assessed
    //! region that is not set; 0 and 0 while the map has no scale or no picture.
    std::pair<double, double> mapSizeMetres() const;
    void mnu_mapinput_Click();
    void mnu_mapbili_Click();
    void mnu_masf_Click();
    void mnu_wxybd_Click();
    void mnu_renbd_Click();
    void HS_Change();
    void VS_Change();
    void Textsfbl_Change();
    void CMDbuju_Click();
    void Cmdblok_Click();
    void Cmdblcancel_Click();
    //! Copies a chosen picture into the project folder and shows it at natural size;
    //! on the regional map also records it in 地图 and, with `clearRegionCorners`,
    //! empties 规划点 in the same transaction. False when cancelled or refused; a
    //! refused picture leaves the project folder, the tables and the view as they were.
    bool LoadMapImage(bool clearRegionCorners = false);
    //! Brings the regional map back from table 地图 while a layout drawing is shown.
    void showRegionalMap();
    //! Rebuilds the displayed picture at mapZoom × imageScale, resets the scroll bars,
    //! draws the scale bar and the layers. False (after its message) when the picture
    //! was too large to rebuild; the view then stays as it was.
    bool RefreshMapView();
    //! Draws the ticked layers from the project tables in the layer colours; the source layer
    //! shows the sources of the enterprise selected in Listqy, or of all for its row 0.
    void DrawMapObjects();
    //! What a redraw of the layers does with what was drawn over them (contours, harm zones).
    enum class DrawnOverLayers { Keep, Drop };
    //! Draws the scale bar and the layers anew from the project tables, as the last refresh
    //! drew them (the source layer for the same enterprises), so that the map shows what is
    //! stored now; what was drawn over them stays on top or goes. The view stays where it is.
    //! Nothing happens while the map shows no layers (no picture, a drawing not registered).
    void redrawMapLayers(DrawnOverLayers drawn);
    //! Draws a point list in the current colour, leaving out segments off the picture.
    void DrawPointListClipped(const std::string& pts, bool closed);
    //! Outlines pts with the lines LineDK from `firstLine` on; returns the next free element.
    int DrawSelectedBoundary(int firstLine, const std::string& pts);
    //! Draws a harm-zone outline shifted by (dx, dy) metres (no shift when either is Null).
    void DrawPointListOnMap(const std::string& pts, std::optional<float> dx, std::optional<float> dy);
    //! Draws a circle of `radius` metres around (x, y) when the radius is positive.
    void DrawZoneCircle(float radius, float x, float y);
    //! World metres to twips of Pic1 and back, with the current scale, origin and height.
    MapTransform mapTransform() const;
    //! The layer's check box is ticked (value 1).
    bool layerShown(int layer) const;
    QColor layerColour(int layer) const;
    //! Creates the map picture Pic1 inside Pickuang, its markers and the scale bar.
    void buildMapControls();
    void buildMapPanels();
    //! Draws the scale bar of the last refresh onto the picture.
    void paintScaleBar();
    //! Draws the ticked layers, the source layer for the enterprises of `sources`.
    void drawMapLayers(const SourceLayerScope& sources);
    //! Length of the scale bar the last refresh drew [picture units].
    float scaleBarLength = 0;
    //! Start-up: hides the scale bar (Lblbili, Line3(0), Line3(2), Line3(1)).
    void hideScaleBar();
    //! Start-up: hides the markers, loads LineDK(1..8) like LineDK(0), sizes the markers.
    void prepareMapMarkers();
    //! Hides Linejuli (red), Shapebdwxy, Linebd, every LineDK; arrow pointer on Pic1.
    void hideMapMarkers();
    //! Start-up: sizes the markers Shapebdwxy and Shapewxy to 100 × 100 picture units.
    void sizeMapMarkers();

    // ===== two-point pick, scale calibration, layout drawings (src/map/formtest_calibration.cpp) =====
    //! The controls of the length panel Frcd and the registration panel FrameZB.
    void buildCalibrationPanels();
    void Cmdgaibili_Click();
    void Cmdbugaibili_Click();
    void CmdZBok_Click();
    void CmdZBno_Click();
    //! A left press on the map in mode "bili": the first point, or the second point that
    //! measures, or ends a stage of a layout registration [picture units].
    void twoPointPickPress(float x, float y);
    //! A pointer move in mode "bili": the measuring line follows the pointer.
    void twoPointPickMove(float x, float y);
    //! Esc in mode "bili": the pick waits for its first point again.
    void twoPointPickEscape();
    //! Ends the map's interaction mode. A layout registration left unfinished is abandoned:
    //! the next completed pick measures.
    void clearMapMode();
    //! CMDbuju with any caption but the regional one: opens the selected enterprise's
    //! registered drawing, or starts its registration.
    void openOrRegisterLayoutDrawing();

    // ===== map interaction (src/map/formtest_maptools.cpp) =====
    //! The picture's events, in twips of Pic1; each hands the event to the tool of mapMode.
    void Pic1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void Pic1_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void Pic1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void Pic1_KeyUp(int key, Qt::KeyboardModifiers shift);
    void Pic1_DblClick();
    //! The tools of the interaction modes, keyed by mapMode.
    MapToolTable& mapTools() const;
    //! Fills the tool table and connects the picture's events (construction).
    void buildMapTools();
    //! Read-outs in Lblnddhy, written only while mapScale > 0: the pointer's world position,
    //! and the length of the segment from the last press to the pointer.
    void showPointerPosition(float x, float y);
    void showSegmentLength(float x, float y);
    //! A drag pan is in progress (the picture shows the pan pointer).
    bool mapPanInProgress() const;

    // ===== layer panel (src/app/layerpanel.cpp) =====
    void mnu_tc_Click();
    void CheckTC_Click(int index);
    void PicTC_Click(int index);
    void CmdTCok_Click();
    //! Connects the layer panel's controls to their procedures.
    void wireLayerPanel();

    // ===== base data (src/basedata/formtest_basedata.cpp) =====
    void buildBaseDataPanels();
    void Listqy_Click();
    void Listren_Click();
    void Cmbrss_Click();
    void Cmbren_Click();
    void gdqx_Click();
    void Lblw_Click(int index);
    void Cmdeditqy_Click();
    void Cmdeditqx_Click();
    void Cmdclosewxy_Click();
    void Cmdcloseren_Click();
    void CMDSHEET_Click();
    void Cmdfdqy_Click();
    void Cmdfdqycancel_Click();
    void mnu_qybd_Click();
    void mnu_QYms_Click();
    void mnu_qydel_Click();
    void mnu_qyADD_Click();
    void mnu_qyfind_Click();
    void mnu_renDEL_Click();
    void mnu_renADD_Click();
    void mnu_renfind_Click();
    void Listqy_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Listren_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Cmdcloseqy_Click();
    void Cmdeditrenms_Click();
    void Cmdcloserenms_Click();
    void Cmdcancelqx_Click();
    void GDdqwd_Click();
    //! A key in an in-place editor: the editor's text goes into the cell the editor stands
    //! over; ↑/↓ and PageUp/PageDown then move the editor to the next data cell of its
    //! column. `keyCode` 0 for a key that changed the text.
    void Txtfs_KeyDown(int keyCode);
    void TxtDQ_KeyDown(int keyCode);
    void Lblw_MouseMove(int index);

    // ===== substance form (src/basedata/formtest_substances.cpp) =====
    //! Opens the substance form modeless, showing `preselectSubstanceNo` first (0 or less:
    //! none); a form already open is only brought forward and keeps what it shows.
    void showSubstanceForm(int preselectSubstanceNo);
    //! The open substance form, null when it is closed.
    basedata::Formwhp* substanceForm() const;
    //! Where a pick in the substance form goes; by default the hazard-source panel's
    //! substance-number field `Textwxy(6)` and substance-name label `lblwzmc`.
    void setSubstancePickTarget(std::shared_ptr<basedata::SubstancePickTarget> target);

    // ===== hazard sources (src/hazards/formtest_hazardsources.cpp, the scenario panel in
    // src/hazards/formtest_scenarios.cpp) =====
    void buildHazardPanels();
    void buildScenarioPanel();
    //! Opens the panel in edit mode on the new last row of Listwxy (add and copy).
    void showNewSourceForEditing();
    void Listwxy_Click();
    void Listsgqj_Click();
    //! After a failed read: the scenario editor shows nothing of another scenario and cannot
    //! be edited until a read of the selected scenario succeeds.
    void showScenarioUnread();
    void Combwxy_Click();
    void Cmbrqtype_Click();
    void Cmbwd_Click();
    void CmbYL_Click();
    void Cmdeditwxyms_Click();
    void Cmdclosewxyms_Click();
    void Cmdfind_Click();
    void Chkbj_MouseUp(int index);
    void Cmbwd_KeyUp(int key);
    void CmbYL_KeyUp(int key);
    void Listwxy_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Cmdeditsg_Click();
    void Cmddelsg_Click();
    void mnu_wxyDEL_Click();
    void mnu_wxycopy_Click();
    void mnu_wxyADD_Click();
    //! Opens the substance picker on substance `preselectSubstanceNo` (-1 none); its choice
    //! writes the number into Textwxy(6) and the name into lblwzmc.
    void showSubstancePicker(int preselectSubstanceNo);
    //! The text Combwxy shows: its item, or a stored category that is no item.
    QString hazardCategoryText() const;
    //! Either hazard panel is in edit mode ("存盘").
    bool hazardPanelsEditing() const;

    // ===== calculation chain and consequences (src/calc/formtest_calc.cpp) =====
    void buildCalcPanels();
    void mnu_XZfxgr_Click();
    //! After a step that computed (status empty): the sources it met without a position on the
    //! map go into the chain's list, named once when the chain ends, or are named now when the
    //! step ran alone.
    void reportUnplacedSources(const calc::UnplacedSources& unplaced, const QString& status);
    void mnu_SGHG_x_Click();
    void mnu_hgbiao_x_Click();
    //! The consequence step of the chain (src/calc/formtest_consequences.cpp): returns its status text.
    QString CalcConsequences(int mode);
    void Cmdclosehg_Click();
    void Cmbqysel_Click();
    void Cmbwxy_Click();
    void Cmbsgqjname_Click();
    void Cmbzhms_Click();
    //! The release step of the chain over the open project (src/calc/formtest_release.cpp):
    //! runs as a long run with the window's progress display and stop button, refreshes
    //! the scenario panel and returns the step's status text.
    QString CalcLeakRelease(bool useSourceLeakTime);
    //! The consequence map panel Framehg (src/calc/formtest_consequencemap.cpp).
    void buildConsequenceMapPanel();
    void Cmdhuahg_Click();
    void Cmdhgout_Click();
    void Cmdqkmap_Click();

    // ===== individual and societal risk (src/risk/formtest_risk.cpp) =====
    void buildRiskPanels();
    void mnu_huafxdzx_x_Click();
    void mnu_dianfx_x_Click();
    void mnu_huafxqx_x_Click();
    void mnu_PLL_x_Click();
    //! The individual-risk step of the chain (mode 1 or 3 writes the grid step back): runs it as
    //! a long run over the window's status bar and writes the raised wind speeds back into gdqx.
    QString CalcIndividualRisk(int& mode);
    void ShowRiskContourPanel();
    void ShowSocietalRiskPanel();
    void Chkfx_Click(int index);
    void HS1_Change(int index);
    void HS2_Change(int index);
    void CMDFXDZ_Click();
    void Cmdoutdzx_Click();
    void Cmdoutdzx_KeyUp();
    void Cmdclosefx_Click();
    void VSFE_Change(int index);
    void HSfRen_Change(int index);
    void DrawFNChartFrame();
    void ExportRiskContoursToCad();
    // contours (src/risk/formtest_contours.cpp)
    void Cmddzcz_Click();
    void Cmdqkline_Click();
    void Piccolor_Click(int index);
    //! A press on the map in mode "cad": the CAD reference point, then the export.
    void CadReferencePointPress(float x, float y);
    //! A pointer move on the map in mode "Grfx": the individual risk at the pointer in Lblnddhy.
    void ShowRiskAtPointer(float x, float y);
    // societal risk (src/risk/formtest_societalrisk.cpp)
    void buildSocietalRiskPanel();
    //! The societal-risk step of the calculation chain: runs it with the commands locked
    //! and returns its status text (empty or "已计算" lets the chain go on).
    QString CalcSocietalRisk(bool current = true);
    void Cmdshfxtu_Click();
    void Cmdshfxtup_Click();
    void Cmdqkqx_Click();
    void Cmdcloseshfx_Click();
    void Cmdshfxbz_Click();
    void Cmdshfxbzc_Click();

    // ===== emergency capability (src/emergency/formtest_emergency.cpp) =====
    void mnu_yjdc_Click();
    void mnu_yjout_Click();

    // ===== controls (objectName = member name; arrays `Name(i)`) =====
    // top bar
    PictureBox* Pictbar = nullptr;
    QPushButton* CMDBREAK = nullptr;
    QProgressBar* Progress1 = nullptr;
    QProgressBar* Progress2 = nullptr;
    QLabel* Lbltishi = nullptr;
    QLabel* Lblxmname = nullptr;
    QLabel* Lblnddhy = nullptr;
    // panes
    PictureBox* Pictleft = nullptr;
    PictureBox* Pictright = nullptr;
    PictureBox* Pickuang = nullptr;
    PictureBox* Pictshuxing = nullptr;
    QScrollBar* HS = nullptr;
    QScrollBar* VS = nullptr;
    // map picture and what lies over it (map subsystem)
    MapPicture* Pic1 = nullptr;
    MapPicture* Pictditu = nullptr;
    MapOverlayLabel* Lblbili = nullptr;
    std::vector<MapOverlayLine*> Line3;
    std::vector<MapOverlayLine*> LineDK;
    std::vector<MapOverlayLine*> LineGD;
    MapOverlayLine* Linebd = nullptr;
    MapOverlayLine* Linejuli = nullptr;
    MapOverlayShape* Shapewxy = nullptr;
    MapOverlayShape* Shapebdwxy = nullptr;

    // left pane: list panels and the layer panel
    QGroupBox* Framewxyname = nullptr;
    QListWidget* Listqy = nullptr;
    QListWidget* Listwxy = nullptr;
    QPushButton* CMDbuju = nullptr;
    QPushButton* CMDSHEET = nullptr;
    QPushButton* Cmdclosewxy = nullptr;
    QGroupBox* Framerenname = nullptr;
    QListWidget* Listren = nullptr;
    QPushButton* Cmdcloseren = nullptr;
    QGroupBox* Frametc = nullptr;
    std::vector<QCheckBox*> CheckTC;
    std::vector<PictureBox*> PicTC;
    QPushButton* CmdTCok = nullptr;
    QGroupBox* Framehg = nullptr;
    QComboBox* CMBF = nullptr;
    std::vector<QCheckBox*> Chkhg;
    QComboBox* Cmbqysel = nullptr;
    QComboBox* Cmbwxy = nullptr;
    QComboBox* Cmbsgqjname = nullptr;
    QComboBox* Cmbzhms = nullptr;
    QPushButton* Cmdclosehg = nullptr;
    //! Legend circles of the harm zones; each carries its colour (blue-green-red) as
    //! the property "colourValue".
    std::vector<QLabel*> Shphg;
    QLabel* LblCMBF = nullptr;
    QPushButton* Cmdhuahg = nullptr;
    QPushButton* Cmdhgout = nullptr;
    QPushButton* Cmdqkmap = nullptr;
    QGroupBox* Framefxren = nullptr;
    std::vector<QCheckBox*> Chkfx;
    std::vector<QScrollBar*> HS1;
    std::vector<QScrollBar*> HS2;
    std::vector<QLabel*> Lblhou;
    std::vector<QLabel*> Lblqian;
    std::vector<PictureBox*> Piccolor;
    QComboBox* Cmbkuan = nullptr;
    QPushButton* CMDFXDZ = nullptr;
    QPushButton* Cmdoutdzx = nullptr;
    QPushButton* Cmdclosefx = nullptr;
    QPushButton* Cmddzcz = nullptr;
    QPushButton* Cmdqkline = nullptr;
    QLabel* LblDMN = nullptr;

    // property pane: record panels
    QGroupBox* Framewxy = nullptr;
    QComboBox* Combwxy = nullptr;
    QComboBox* Cmbrqtype = nullptr;
    QComboBox* Combstat = nullptr;
    QComboBox* Cmbwd = nullptr;
    QComboBox* CmbYL = nullptr;
    QLineEdit* TextXC = nullptr;
    QPushButton* Cmdeditwxyms = nullptr;
    QPushButton* Cmdclosewxyms = nullptr;
    QGroupBox* Framewxyms = nullptr;          //!< the fields of Framewxy; enabled only while editing
    std::vector<QLineEdit*> Textwxy;          //!< bound to the 危险源 field named by each box's "tag"
    std::vector<QLabel*> Lblfushu;            //!< captions of Textwxy(0..9)
    std::vector<QLabel*> Lblxianshi;          //!< elements 16, 17, 18, 42 (panel) and 28 (scenarios)
    QGroupBox* Framebujian = nullptr;
    std::vector<QCheckBox*> Chkbj;            //!< components that may leak, "cell0".."cell10"
    QLabel* lblwzmc = nullptr;
    QPushButton* Cmdfind = nullptr;
    QGroupBox* Framesg = nullptr;
    QListWidget* Listsgqj = nullptr;
    QPushButton* Cmdeditsg = nullptr;
    QPushButton* Cmddelsg = nullptr;
    QLabel* Lblxielou = nullptr;
    QGroupBox* Framexielou = nullptr;
    QGroupBox* Framesgzh = nullptr;
    std::vector<QLineEdit*> Txtleakgl;        //!< elements 0 and 5..10 (the others null)
    std::vector<QCheckBox*> Chksg;            //!< HazardModes 0..4
    QGroupBox* Frameren = nullptr;
    std::vector<QLineEdit*> Textren;
    QComboBox* Cmbren = nullptr;
    QCheckBox* Chkren = nullptr;
    QComboBox* Cmbrss = nullptr;
    QGroupBox* Framerenms = nullptr;  //!< the fields of Frameren; enabled only while editing
    std::vector<QLabel*> Lblren;      //!< captions of Textren(0..4)
    QPushButton* Cmdeditrenms = nullptr;
    QPushButton* Cmdcloserenms = nullptr;
    QGroupBox* Frameqx = nullptr;
    std::vector<QLabel*> Lblw;
    QTableWidget* gdqx = nullptr;
    QTableWidget* GDdqwd = nullptr;
    QLineEdit* Txtfs = nullptr;
    QLineEdit* TxtDQ = nullptr;
    QComboBox* Combo4 = nullptr;
    QLineEdit* Textpjfs = nullptr;
    QLineEdit* Textpjwd = nullptr;
    QLineEdit* Txtjiaodu = nullptr;
    QPushButton* Cmdeditqx = nullptr;
    QPushButton* Cmdcancelqx = nullptr;
    QGroupBox* Frameqy = nullptr;
    QGroupBox* Frameqyms = nullptr;
    std::vector<QCheckBox*> Checkqy;
    QPushButton* Cmdeditqy = nullptr;
    QPushButton* Cmdcloseqy = nullptr;
    std::vector<QLineEdit*> TextQY;  //!< bound to the column named by each box's "tag" property
    std::vector<QLabel*> Lblqy;      //!< Lblqy(0) caption of TextQY(0), Lblqy(3) of the check boxes
    QGroupBox* Frfindqy = nullptr;
    QLineEdit* Textfindqy = nullptr;
    QPushButton* Cmdfdqy = nullptr;
    QPushButton* Cmdfdqycancel = nullptr;
    QGroupBox* Frcd = nullptr;
    QGroupBox* FrameZB = nullptr;
    QLineEdit* txtchangdu = nullptr;
    QLabel* yuanchangdu = nullptr;
    QPushButton* Cmdgaibili = nullptr;
    QPushButton* Cmdbugaibili = nullptr;
    std::vector<QLineEdit*> TxTx; //!< relative world x of the two points [m]
    std::vector<QLineEdit*> TxTy; //!< relative world y of the two points [m]
    QPushButton* CmdZBok = nullptr;
    QPushButton* CmdZBno = nullptr;
    QGroupBox* Framemapsf = nullptr;
    std::vector<QRadioButton*> Optsf;
    QLineEdit* Textsfbl = nullptr;
    QPushButton* Cmdblok = nullptr;
    QPushButton* Cmdblcancel = nullptr;
    QGroupBox* Frameshfx = nullptr;
    QComboBox* Combcn = nullptr;
    QComboBox* Cmbqy = nullptr;
    std::vector<QScrollBar*> VSFE;
    std::vector<QScrollBar*> HSfRen;
    std::vector<QLabel*> LblfE;   //!< 0 "1E-9", 1 and 2 the criterion frequencies
    std::vector<QLabel*> LblfRen; //!< 0 "1", 1 and 2 the criterion numbers of deaths
    std::vector<QLabel*> Lblrongxu;
    std::vector<QGroupBox*> Framecncw;
    MapPicture* Pictshfxtu = nullptr;
    std::vector<MapOverlayLine*> LineFE; //!< the chart's N decades (x of N = 1 .. 10000)
    std::vector<MapOverlayLine*> LineFR; //!< the chart's F decades (y of F = 1E-9 .. 1E-1)
    std::vector<MapOverlayLine*> LineFN; //!< the criteria sketch
    QPushButton* Cmdshfxtu = nullptr;
    QPushButton* Cmdshfxtup = nullptr;
    QPushButton* Cmdqkqx = nullptr;
    QPushButton* Cmdcloseshfx = nullptr;
    QPushButton* Cmdshfxbz = nullptr;
    QPushButton* Cmdshfxbzc = nullptr;

    // ===== menus =====
    QMenu* mnu_file = nullptr;
    QAction* mnu_new = nullptr;
    QAction* mnu_openpjxm = nullptr;
    QAction* mnu_savepjxm = nullptr;
    QAction* mnu_exit = nullptr;
    QMenu* mnu_data = nullptr;
    QMenu* mnu_mapwork = nullptr;
    QAction* mnu_mapinput = nullptr;
    QAction* mnu_mapbili = nullptr;
    QAction* mnu_masf = nullptr;
    QAction* mnu_datawxy = nullptr;
    QAction* mnu_dataqxtj = nullptr;
    QAction* mnu_datadhy = nullptr;
    QAction* mnu_dataren = nullptr;
    QMenu* mnu_XZfx = nullptr;
    QAction* mnu_XZfxgr = nullptr;
    QMenu* mnu_XZfxout = nullptr;
    QAction* mnu_SGHG_x = nullptr;
    QAction* mnu_huafxdzx_x = nullptr;
    QAction* mnu_huafxqx_x = nullptr;
    QAction* mnu_hgbiao_x = nullptr;
    QAction* mnu_PLL_x = nullptr;
    QAction* mnu_dianfx_x = nullptr;
    QMenu* mnu_yj = nullptr;
    QAction* mnu_yjdc = nullptr;
    QAction* mnu_yjout = nullptr;
    QAction* mnu_tc = nullptr; // a command of the menu bar itself
    QMenu* mnu_hlp = nullptr;
    QAction* mnu_hlphlp = nullptr;
    QAction* mnu_about = nullptr;
    QMenu* mnu_wxy = nullptr;
    QAction* mnu_wxybd = nullptr;
    QAction* mnu_wxyms = nullptr;
    QAction* mnu_wxyDEL = nullptr;
    QAction* mnu_wxycopy = nullptr;
    QAction* mnu_wxyADD = nullptr;
    QAction* mnu_sgqj = nullptr;
    QMenu* mnu_qy = nullptr;
    QAction* mnu_qybd = nullptr;
    QAction* mnu_QYms = nullptr;
    QAction* mnu_qydel = nullptr;
    QAction* mnu_qyADD = nullptr;
    QAction* mnu_qyfind = nullptr;
    QMenu* mnu_ren = nullptr;
    QAction* mnu_renbd = nullptr;
    QAction* mnu_renms = nullptr;
    QAction* mnu_renDEL = nullptr;
    QAction* mnu_renADD = nullptr;
    QAction* mnu_renfind = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    void buildMenus();
    void buildAppPanels();
    void wireFrame();
    //! Part of start-up after the system database is open: a failing operation
    //! shows the database message and start-up goes on.
    void runGuarded(bool (Formtest::*step)());
    bool placePanelsAndFillFixedLists();

    Dialogs& dialogs_;
    QString programFolder_;
    std::unique_ptr<LongRunControl> longRuns_;
    QPointer<HelpWindow> helpWindow_;
    QPointer<FrmAbout> frmAbout_;
    QPointer<basedata::Formwhp> substanceForm_;
    std::shared_ptr<basedata::SubstancePickTarget> substancePickTarget_;
    //! The databases the window works on: the system database and the project session.
    std::shared_ptr<ProjectStore> projectStore_;
    std::unique_ptr<MapToolTable> mapTools_;
    //! The individual-risk grid as the pointer read-out holds it between pointer moves.
    std::shared_ptr<risk::RiskReadoutCache> riskReadout_;
    //! The sources without a position the steps of the running chain met; null outside a chain.
    calc::UnplacedSources* chainUnplaced_ = nullptr;
    friend class FormtestProjectHost;
};

} // namespace quarnel
