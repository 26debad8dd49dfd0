// The individual-risk contours' part of the main window: the contour panel's
// level settings, tracing, drawing on the map, the picture and CAD exports, and
// the map's CAD reference point and risk read-out. The work itself is plain code
// in contourtracing, contourpaths and riskreadout.
#include "app/formtest.h"

#include "calc/formtest_runcontrol.h"
#include "map/mappicture.h"
#include "map/pictureexport.h"
#include "map/maptransform.h"
#include "platform/colourvalue.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/longrun.h"
#include "platform/picturebox.h"
#include "risk/contourcadexport.h"
#include "risk/contourlevels.h"
#include "risk/contourpaths.h"
#include "risk/contourtracing.h"
#include "risk/riskreadout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <filesystem>

namespace quarnel {

namespace {

// Wraps QString::fromStdString, which reads the bytes as UTF-8, so that the risk code's messages
// can go straight into dialogs and labels.
QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// A regional map must be on show before the panel opens. If it isn't, CMDbuju_Click runs while the
// button carries the regional-map caption, and the button is left with the layout caption
// afterwards. The panel is then shown in either case.
void Formtest::mnu_huafxdzx_x_Click()
{
    currentStateEditing = true;
    if (!regionalMapShown) {
        CMDbuju->setText(QStringLiteral("调出整个区域地图"));
        CMDbuju_Click();
        CMDbuju->setText(QStringLiteral("打开企业内布局图"));
    }
    ShowRiskContourPanel();
}

// Returns at once without an open project. risk::contourPanelRefusal gives a message when the
// panel must not open; that message is shown and nothing else changes. A database error is treated
// the same way. The layout steps run only once both checks pass, and Framefxren is made visible
// only after CloseAllPanels has run.
void Formtest::ShowRiskContourPanel()
{
    if (!projectDb)
        return;
    try {
        if (const std::optional<std::string> refusal = risk::contourPanelRefusal(*projectDb)) {
            dialogs().message(qtext(*refusal));
            return;
        }
        const bool domino = risk::contourDominoComputed(*projectDb);
        LblDMN->setText(domino ? QStringLiteral("提示：事故的多米诺影响已经计算。")
                               : QStringLiteral("提示：事故的多米诺影响没有计算。"));
        // The default line width follows the domino state: item 3 of Cmbkuan when the domino
        // effect has been computed, item 2 when it hasn't.
        Cmbkuan->setCurrentIndex(domino ? 3 : 2);
    } catch (const db::DbError& error) {
        dialogs().message(QStringLiteral("数据库读取失败！") + qtext(db::reasonText(error)));
        return;
    }
    clearMapMode();
    Pictleft->setVisible(true);
    sizeLeftPaneAround(Framefxren);
    Form_Resize();
    CloseAllPanels();
    Framefxren->move(1, 1); // 10 twips from the pane's corner
    Framefxren->setVisible(true);
}

// Stores the checkbox state of level row index in the project at once. Nothing is written while
// the panel is hidden. After a failed write the box keeps its clicked state, and only the message
// reports the failure.
void Formtest::Chkfx_Click(int index)
{
    if (Framefxren->isHidden() || !projectDb)
        return;
    try {
        risk::writeContourSelected(*projectDb, index, Chkfx[index]->isChecked());
    } catch (const db::DbError& error) {
        dialogs().message(QStringLiteral("数据库写入失败！") + qtext(db::reasonText(error)));
    }
}

namespace {

// Builds the level's text from both bars of the row, the mantissa from HS2 (1 to 9) and the
// exponent from HS1 (−10 to −1), and writes it for that row. Both parts are written whichever bar
// moved, so a stored level always matches what both bars show.
void writeLevel(Formtest& w, int index)
{
    risk::writeContourLevel(*w.projectDb, index, risk::riskLevelText(w.HS2[index]->value(), w.HS1[index]->value()));
}

} // namespace

// Ignored while the panel is hidden, while controlEventsEnabled is false or without a project. In
// any of these cases the exponent label is not updated either. A write failure shows a message,
// but the bar and label keep their new value.
void Formtest::HS1_Change(int index)
{
    if (Framefxren->isHidden() || !controlEventsEnabled || !projectDb)
        return;
    Lblhou[index]->setText(QString::number(HS1[index]->value()));
    try {
        writeLevel(*this, index);
    } catch (const std::exception& error) {
        dialogs().message(QStringLiteral("数据库写入失败！") + qtext(db::reasonText(error)));
    }
}

void Formtest::HS2_Change(int index)
{
    if (Framefxren->isHidden() || !controlEventsEnabled || !projectDb)
        return;
    // The mantissa label ends in "*10" because the exponent label sits beside it. For example, HS2
    // = 3 and HS1 = −6 read "3*10" and "-6".
    Lblqian[index]->setText(QString::number(HS2[index]->value()) + QStringLiteral("*10"));
    try {
        writeLevel(*this, index);
    } catch (const std::exception& error) {
        dialogs().message(QStringLiteral("数据库写入失败！") + qtext(db::reasonText(error)));
    }
}

// Opens the colour dialog at the swatch's current colour; cancelling it changes nothing. The
// swatch takes the new colour only after the database write succeeds, so a failed write leaves the
// old colour on show.
void Formtest::Piccolor_Click(int index)
{
    if (!projectDb)
        return;
    const std::optional<QColor> colour = dialogs().chooseColor(Piccolor[index]->backColor());
    if (!colour)
        return;
    try {
        risk::writeContourColour(*projectDb, index, colourValue(*colour));
        Piccolor[index]->setBackColor(*colour);
    } catch (const std::exception& error) {
        dialogs().message(QStringLiteral("数据库写入失败！") + qtext(db::reasonText(error)));
    }
}

void Formtest::Cmdclosefx_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
}

void Formtest::Cmdqkline_Click()
{
    RefreshMapView();
}

void Formtest::mnu_dianfx_x_Click()
{
    // In this mode the read-out works from pointer positions on the map, through ShowRiskAtPointer
    // and its cached grid.
    mapMode = QStringLiteral("Grfx");
    // the grid is read again at the first pointer move of the mode: another project or a
    // new calculation may have come since the last read-out
    if (riskReadout_)
        riskReadout_->clear();
}

// Refused while another long run is active. LeaveAsTheyAre keeps the window's commands as they are
// during the trace. risk::traceRiskContours sends its own messages back through the callback,
// which shows each one as a dialog. On an exception the status area is hidden before the error is
// reported.
void Formtest::Cmddzcz_Click()
{
    if (!projectDb || longRuns().runActive())
        return;
    LongRun run(longRuns(), LongRun::Commands::LeaveAsTheyAre);
    calc::WindowRunControl control(*this, run);
    Pic1->setDrawWidth(2);
    try {
        risk::traceRiskContours(*projectDb, control,
                                [this](const std::string& text) { dialogs().message(qtext(text)); });
    } catch (const std::exception& error) {
        control.setStatusVisible(false);
        dialogs().message(QStringLiteral("等值线追踪出错：") + qtext(db::reasonText(error)));
    }
}

// Works in two phases. First the stored settings and the levels to draw are read; a refusal or a
// read error ends the command before any drawing. Then the traced curves are read and each level's
// lines are drawn on Pic1. Stop requests are checked before and after each level and between
// curves. Any exception during drawing is reported only as the memory message.
void Formtest::CMDFXDZ_Click()
{
    if (!projectDb || longRuns().runActive())
        return;
    std::vector<risk::ContourLevel> levels;
    float step = 0;
    try {
        const risk::ContourSettings settings = risk::readContourSettings(*projectDb);
        // The step from the settings is kept for risk::contourLines, which needs it to pick each
        // level's curves out of the set.
        step = static_cast<float>(settings.step);
        risk::DrawnContourLevels drawn = risk::drawnContourLevels(settings);
        if (drawn.refusal) {
            dialogs().message(qtext(*drawn.refusal));
            return;
        }
        levels = std::move(drawn.levels);
    } catch (const db::DbError& error) {
        dialogs().message(QStringLiteral("数据库读取失败！") + qtext(db::reasonText(error)));
        return;
    }
    // Cmbkuan's text is taken as the width, but never below 1. Text that isn't a number gives 0
    // from toInt and so a width of 1.
    Pic1->setDrawWidth(std::max(1, Cmbkuan->currentText().toInt()));

    LongRun run(longRuns(), LongRun::Commands::LeaveAsTheyAre);
    calc::WindowRunControl control(*this, run);
    bool failed = false;
    try {
        const risk::ContourCurveSet set = risk::ContourCurveSet::read(*projectDb);
        // With no traced curves the run is ended before the message is shown, so the message box
        // doesn't appear under a running command.
        if (set.curves().empty()) {
            run.end();
            dialogs().message(qtext(risk::noTracedContoursMessage));
            return;
        }
        control.setStatusText("绘制个人风险等值线，请稍候");
        control.setStatusVisible(true);
        control.setBusyPointer(true);
        control.yieldNow();
        // the contours are placed on the regional map, whose origin is 0
        const float scale = mapScale;
        const float height = Pic1->heightTwips();
        for (const risk::ContourLevel& level : levels) {
            const std::string label = numtext::format(level.value, "0e+");
            // The stored colour is a double, so it is rounded to the nearest integer before
            // colourFromValue reads it.
            const QColor colour = colourFromValue(static_cast<std::int64_t>(std::llround(level.colour)));
            control.setStatusText("绘制" + label + "的个人风险等值线，请稍候");
            control.yieldNow();
            if (control.stopRequested())
                break;
            for (const risk::ContourLine& contour : risk::contourLines(set, level.value, step)) {
                // When appendDotAndYield returns true, the loop over this level's curves ends. The
                // stopRequested check that follows then decides whether any further levels are
                // drawn.
                if (control.appendDotAndYield(40, 30))
                    break;
                // World coordinates are scaled by mapScale, and y is flipped against the picture's
                // height. With scale 2 and a height of 6000 twips, world y = 1000 lands at 6000 −
                // 2000 = 4000.
                for (const risk::WorldSegment& line : risk::contourDrawingLines(contour))
                    Pic1->drawLine(line.x1 * scale, height - line.y1 * scale, line.x2 * scale, height - line.y2 * scale,
                                   colour);
            }
            if (control.stopRequested())
                break;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The stop state is read before the status area is reset. Failure and stop can both be
    // reported, with failure shown first, and both messages come after run.end().
    const bool stopped = control.stopRequested();
    control.setStatusText("");
    control.setStatusVisible(false);
    control.setBusyPointer(false);
    run.end();
    if (failed)
        dialogs().message(QStringLiteral("地图图片太大，您的系统内存不够，请加载实际尺寸小一点的地图图片文件！"));
    if (stopped)
        dialogs().message(QStringLiteral("刚才的操作被您中断！"));
}

// Any key stroke on the export button arms the CAD export, so its next click asks for a reference
// point instead of saving the picture.
void Formtest::Cmdoutdzx_KeyUp()
{
    cadExportArmed = true;
}

void Formtest::Cmdoutdzx_Click()
{
    // When armed, the click only enters the "cad" map mode and shows the hint. The export itself
    // runs from CadReferencePointPress once a map point is clicked.
    if (cadExportArmed) {
        mapMode = QStringLiteral("cad");
        Lbltishi->setText(QStringLiteral("提示：请用鼠标点击图上的某一点，然后输入该点在CAD图中的坐标。"));
        Lbltishi->setVisible(true);
        return;
    }
    // the name is taken exactly as typed: no extension is added
    exportPictureFile(dialogs(), Pic1->image(), projectFiles(), projectFolder, QStringLiteral("个人风险等值线"),
                      QStringLiteral("保存个人风险等值线图"));
}

// x and y are the clicked point in picture coordinates. The answer box is asked at most 1000
// times; a closed box counts as an empty answer. Cancelled leaves the mode and disarms the export.
// NotANumber shows its message and asks again, and any other outcome but Point also asks again. If
// all 1000 attempts pass without a point, the function returns and leaves the mode and the armed
// state as they were.
void Formtest::CadReferencePointPress(float x, float y)
{
    Lbltishi->setText(QStringLiteral("提示：请输入该点在CAD图上的坐标。"));
    std::optional<float> datumX;
    std::optional<float> datumY;
    // the answer box is asked again until an answer is accepted or left empty
    for (int attempt = 0; attempt < 1000 && !datumX; ++attempt) {
        const std::optional<QString> answer = dialogs().inputText(
            QStringLiteral("输入该点在CAD图上的坐标(x,y)，清空表示忽略。例如：63965.58,192963.29"),
            QStringLiteral("确定在CAD上的坐标"), QStringLiteral("63965.58,192963.29"));
        const risk::CadPointAnswer read =
            risk::readCadPointAnswer(answer ? answer->trimmed().toStdString() : std::string());
        if (read.outcome == risk::CadPointAnswer::Outcome::Cancelled) {
            clearMapMode();
            Lbltishi->setText({});
            Lbltishi->setVisible(false);
            cadExportArmed = false;
            return;
        }
        if (read.outcome == risk::CadPointAnswer::Outcome::NotANumber)
            dialogs().message(qtext(read.message));
        if (read.outcome != risk::CadPointAnswer::Outcome::Point)
            continue;
        datumX = read.x;
        datumY = read.y;
    }
    if (!datumX)
        return;
    cadDatumX = *datumX;
    cadDatumY = *datumY;
    const WorldPoint world = mapTransform().toWorld(x, y);
    // The offsets map world metres onto CAD coordinates. For example, a datum x of 63965.58 for a
    // point at world x = 1200 gives cadOffsetX = 62765.58.
    cadOffsetX = cadDatumX - world.x;
    cadOffsetY = cadDatumY - world.y;
    clearMapMode();
    Lbltishi->setText(QStringLiteral("CAD相对坐标确定完毕。"));
    ExportRiskContoursToCad();
    // Disarming comes after the export, so the next click on the export button saves a picture
    // again unless a key arms it once more.
    cadExportArmed = false;
}

// Passes the offsets and the datum that CadReferencePointPress set, together with the project and
// program folders. The hint label reports progress: the callback changes its text partway through.
// The label is hidden before the outcome message is shown.
void Formtest::ExportRiskContoursToCad()
{
    if (!projectDb)
        return;
    Lbltishi->setText(QStringLiteral("正在调用CAD控件，请稍候....."));
    Lbltishi->setVisible(true);
    const risk::ContourCadExport exported =
        risk::exportContourCad(*projectDb, std::filesystem::path(projectFolder.toStdString()),
                               std::filesystem::path(programFolder_.toStdString()),
                               {cadOffsetX, cadOffsetY, cadDatumX, cadDatumY}, [this] {
                                   Lbltishi->setText(QStringLiteral("正在导出CAD需要的个人风险数据，请稍候....."));
                               });
    Lbltishi->setText({});
    Lbltishi->setVisible(false);
    dialogs().message(qtext(exported.message));
}

// The step is read from the project on every pointer move. The read-out cache is created on first
// use and cleared by mnu_dianfx_x_Click, so a new mode re-reads the grid.
void Formtest::ShowRiskAtPointer(float x, float y)
{
    if (!projectDb)
        return;
    const WorldPoint world = mapTransform().toWorld(x, y);
    try {
        const int step = risk::readContourSettings(*projectDb).step;
        if (!riskReadout_)
            riskReadout_ = std::make_shared<risk::RiskReadoutCache>();
        Lblnddhy->setText(qtext(riskReadout_->readout(*projectDb, world.x, world.y, step)));
    } catch (const std::exception&) {
        // the read-out follows the pointer: no dialog, whatever the failure
        Lblnddhy->setText(QString::fromUtf8(risk::noRiskText));
    }
}

} // namespace quarnel
