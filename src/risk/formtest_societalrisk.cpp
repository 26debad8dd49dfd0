// The societal risk's part of the main window: the step's wrapper for the calculation
// chain, the F-N chart panel with its criteria, and the ranking workbook command.
#include "app/controlfactory.h"
#include "app/fixedlists.h"
#include "app/formtest.h"

#include "calc/formtest_runcontrol.h"
#include "calc/unplacedsources.h"
#include "map/mappicture.h"
#include "map/pictureexport.h"
#include "platform/db/database.h"
#include "platform/colourvalue.h"
#include "platform/dialogs.h"
#include "platform/core/workbooktemplates.h"
#include "platform/listselection.h"
#include "platform/longrun.h"
#include "platform/workbook/reportworkbookexport.h"
#include "risk/fncurve.h"
#include "risk/rankingworkbook.h"
#include "risk/societalrisk.h"
#include "risk/societalriskgates.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

//! The chart's frame from its grid lines, read when drawing.
risk::FnChartGeometry chartGeometry(const std::vector<MapOverlayLine*>& lineFE,
                                    const std::vector<MapOverlayLine*>& lineFR)
{
    risk::FnChartGeometry chart;
    chart.originX = lineFE[0]->x1();
    chart.originY = lineFR[0]->y1();
    chart.decadeWidth = lineFE[1]->x1() - lineFE[0]->x1();
    chart.decadeHeight = lineFR[0]->y1() - lineFR[1]->y1();
    return chart;
}

} // namespace

// Builds the F-N panel inside Pictshuxing: the chart picture with its grid of overlay lines, the
// two scope combos, and the criteria frame with its sketch, bars and save/ignore buttons.
// DrawFNChartFrame and the curve drawing both read the chart's scale from the grid lines, so
// moving those lines changes where everything is drawn.
void Formtest::buildSocietalRiskPanel()
{
    Frameshfx = makeFrame(Pictshuxing, "Frameshfx", QStringLiteral("社会风险输出"), {40, 40, 14400, 6735});
    Frameshfx->setVisible(false);

    // the chart: a picture with its grid of line controls, which drawing reads
    Pictshfxtu = makeControl<MapPicture>(Frameshfx, QStringLiteral("Pictshfxtu"), {120, 240, 10335, 5775});
    Pictshfxtu->setSizeTwips(10335, 5775);
    Pictshfxtu->setBackColor(Qt::white);
    Pictshfxtu->setForeColor(Qt::black);
    Pictshfxtu->cls();
    // Five vertical lines at x = 1080 + 2040·i (1080 to 9240) mark N decades 1 to 10000. The first
    // one is solid and serves as the F axis.
    for (int i = 0; i < 5; ++i) {
        MapOverlayLine* line = Pictshfxtu->addLine(arrayName("LineFE", i));
        const float x = 1080.0f + 2040.0f * static_cast<float>(i);
        line->setPoints(x, 100, x, 5040);
        line->setBorderStyle(i == 0 ? Qt::SolidLine : Qt::DotLine);
        line->setColor(Qt::gray);
        LineFE.push_back(line);
    }
    // Nine horizontal lines at y = 5040 − 600·i (5040 up to 240) mark F decades 1E-9 to 1E-1. The
    // first one is solid and serves as the N axis.
    for (int i = 0; i < 9; ++i) {
        MapOverlayLine* line = Pictshfxtu->addLine(arrayName("LineFR", i));
        const float y = 5040.0f - 600.0f * static_cast<float>(i);
        line->setPoints(1080, y, 9960, y);
        line->setBorderStyle(i == 0 ? Qt::SolidLine : Qt::DotLine);
        line->setColor(Qt::gray);
        LineFR.push_back(line);
    }
    Cmdshfxtu = makeButton(Frameshfx, QStringLiteral("Cmdshfxtu"), QStringLiteral("风险曲线绘制"), {120, 6150, 1800, 420});
    Cmdshfxtup = makeButton(Frameshfx, QStringLiteral("Cmdshfxtup"), QStringLiteral("导出风险曲线图"), {2040, 6150, 1800, 420});
    Cmdqkqx = makeButton(Frameshfx, QStringLiteral("Cmdqkqx"), QStringLiteral("清理风险曲线"), {3960, 6150, 1800, 420});
    Cmdcloseshfx = makeButton(Frameshfx, QStringLiteral("Cmdcloseshfx"), QStringLiteral("关闭"), {8655, 6150, 1800, 420});

    // the scopes of the curve
    Framecncw.push_back(makeFrame(Frameshfx, "Framecncw(0)", QStringLiteral("选择风险的范围"), {10600, 240, 3600, 1800}));
    makeCaption(Framecncw[0], QStringLiteral("单个企业或整个区域危险源？"), {120, 300, 3360, 280});
    Cmbqy = makeCombo(Framecncw[0], "Cmbqy", {120, 600, 3360, 330});
    Cmbqy->setToolTip(QStringLiteral("单个或部分是通过危险源名称左包含作为筛选条件"));
    makeCaption(Framecncw[0], QStringLiteral("厂内、厂外或整个区域的人员？"), {120, 1020, 3360, 280});
    Combcn = makeCombo(Framecncw[0], "Combcn", {120, 1320, 3360, 330});

    // the criteria: two scroll bars per line beside a fixed sketch of the two lines
    Framecncw.push_back(makeFrame(Frameshfx, "Framecncw(1)", QStringLiteral("社会风险容许标准"), {10600, 2160, 3600, 4410}));
    QGroupBox* criteria = Framecncw[1];
    auto* sketch = makeControl<MapPicture>(criteria, QStringLiteral("Picshfxbz"), {1200, 300, 2250, 2600});
    sketch->setSizeTwips(2250, 2600);
    sketch->setBackColor(criteria->palette().color(QPalette::Window));
    sketch->cls();
    // The sketch is a fixed picture: the criterion bars change only their labels, never these
    // lines.
    struct SketchLine { float x1, y1, x2, y2; QColor colour; int width; };
    const SketchLine sketchLines[] = {
        {100, 2300, 2200, 2300, Qt::black, 1},             // N axis
        {100, 100, 100, 2300, Qt::black, 1},               // F axis
        {100, 900, 1200, 2300, colourFromValue(0xC000), 2}, // 容许
        {100, 250, 2050, 2300, colourFromValue(0xC0), 2},   // 不容许
    };
    for (int i = 0; i < 4; ++i) {
        MapOverlayLine* line = sketch->addLine(arrayName("LineFN", i));
        const SketchLine& s = sketchLines[i];
        line->setPoints(s.x1, s.y1, s.x2, s.y2);
        line->setColor(s.colour);
        line->setBorderWidth(s.width);
        LineFN.push_back(line);
    }
    // VSFE[0] sets the tolerable frequency and VSFE[1] the intolerable one. LblfE[1] and LblfE[2]
    // show their values. LblfE[0] is a fixed bottom label.
    VSFE.push_back(makeControl<QScrollBar>(criteria, arrayName("VSFE", 0), {900, 1000, 255, 900}, Qt::Vertical));
    VSFE.push_back(makeControl<QScrollBar>(criteria, arrayName("VSFE", 1), {900, 300, 255, 650}, Qt::Vertical));
    LblfE.push_back(makeLabel(criteria, arrayName("LblfE", 0), QStringLiteral("1E-9"), {120, 2750, 760, 280}));
    LblfE.push_back(makeLabel(criteria, arrayName("LblfE", 1), {}, {120, 1300, 760, 280}));
    LblfE.push_back(makeLabel(criteria, arrayName("LblfE", 2), {}, {120, 500, 760, 280}));
    Lblrongxu.push_back(makeLabel(criteria, arrayName("Lblrongxu", 0), QStringLiteral("容许"), {2000, 1900, 700, 280}));
    Lblrongxu.push_back(makeLabel(criteria, arrayName("Lblrongxu", 1), QStringLiteral("不容许"), {2450, 1000, 900, 280}));
    LblfRen.push_back(makeLabel(criteria, arrayName("LblfRen", 0), QStringLiteral("1"), {1250, 2950, 300, 280}));
    HSfRen.push_back(makeControl<QScrollBar>(criteria, arrayName("HSfRen", 0), {1700, 2950, 800, 255}, Qt::Horizontal));
    LblfRen.push_back(makeLabel(criteria, arrayName("LblfRen", 1), {}, {1700, 3230, 900, 280}));
    HSfRen.push_back(makeControl<QScrollBar>(criteria, arrayName("HSfRen", 1), {2600, 2950, 800, 255}, Qt::Horizontal));
    LblfRen.push_back(makeLabel(criteria, arrayName("LblfRen", 2), {}, {2600, 3230, 950, 280}));
    // Each row holds a bar's minimum, maximum and starting value. Rows 0 and 1 are for VSFE (1 to
    // 100, starting at 2); rows 2 and 3 are for HSfRen (1 to 4 starting at 4, and 3 to 7 starting
    // at 7).
    const int ranges[4][3] = {{1, 100, 2}, {1, 100, 2}, {1, 4, 4}, {3, 7, 7}};
    for (int i = 0; i < 2; ++i) {
        VSFE[i]->setRange(ranges[i][0], ranges[i][1]);
        VSFE[i]->setValue(ranges[i][2]);
        // the bar's top stands for the larger frequency, as the sketch does
        VSFE[i]->setInvertedAppearance(true);
        // Inverting the controls too makes keys and the wheel move the bar the way it looks.
        VSFE[i]->setInvertedControls(true);
        HSfRen[i]->setRange(ranges[2 + i][0], ranges[2 + i][1]);
        HSfRen[i]->setValue(ranges[2 + i][2]);
        // With both steps at 1, each click or key moves a bar by exactly one position.
        for (QScrollBar* bar : {VSFE[i], HSfRen[i]}) {
            bar->setSingleStep(1);
            bar->setPageStep(1);
        }
        // These connections come after setValue, so the starting values don't run the change
        // handlers: save and ignore stay disabled and the value labels stay empty.
        connect(VSFE[i], &QScrollBar::valueChanged, this, [this, i] { VSFE_Change(i); });
        connect(HSfRen[i], &QScrollBar::valueChanged, this, [this, i] { HSfRen_Change(i); });
    }
    Cmdshfxbz = makeButton(criteria, QStringLiteral("Cmdshfxbz"), QStringLiteral("存盘"), {300, 3750, 1350, 420});
    Cmdshfxbzc = makeButton(criteria, QStringLiteral("Cmdshfxbzc"), QStringLiteral("忽略"), {1900, 3750, 1350, 420});
    Cmdshfxbz->setEnabled(false);
    Cmdshfxbzc->setEnabled(false);

    connect(Cmdshfxtu, &QPushButton::clicked, this, command(&Formtest::Cmdshfxtu_Click));
    connect(Cmdshfxtup, &QPushButton::clicked, this, command(&Formtest::Cmdshfxtup_Click));
    connect(Cmdqkqx, &QPushButton::clicked, this, command(&Formtest::Cmdqkqx_Click));
    connect(Cmdcloseshfx, &QPushButton::clicked, this, command(&Formtest::Cmdcloseshfx_Click));
    connect(Cmdshfxbz, &QPushButton::clicked, this, command(&Formtest::Cmdshfxbz_Click));
    connect(Cmdshfxbzc, &QPushButton::clicked, this, command(&Formtest::Cmdshfxbzc_Click));
}

// current is passed as currentSituation. Without a project, the no-scenarios text is returned as
// the status. The pipeline category is item 4 of Combwxy when it has more than four items, and
// otherwise item 4 of the fixed hazard categories.
QString Formtest::CalcSocietalRisk(bool current)
{
    if (!projectDb)
        return QString::fromUtf8(risk::noScenariosText);
    risk::SocietalRiskInput input;
    input.weather = calc::readWeatherPanel(*this);
    input.projectFolder = std::filesystem::u8path(projectFolder.toStdString());
    input.currentSituation = current;
    std::tie(input.mapWidth, input.mapHeight) = mapSizeMetres();
    input.pipelineCategory = Combwxy->count() > 4 ? Combwxy->itemText(4).toStdString()
                                                   : std::string(fixedlists::hazardCategories[4]);
    calc::UnplacedSources unplaced;
    input.unplaced = &unplaced;
    risk::SocietalRiskResult result;
    // result starts with the input's weather, so writeBackWindSpeeds still has values to write
    // when the calculation throws.
    result.weather = input.weather;
    try {
        // the commands are locked like the other steps, so that no table changes under the run
        LongRun run(longRuns());
        calc::WindowRunControl control(*this, run);
        result = risk::CalcSocietalRisk(*projectDb, input, control);
    } catch (const std::exception& error) {
        result.status = calc::stepFailureText(error);
    }
    calc::writeBackWindSpeeds(*this, result.weather);
    // Messages are shown only after the LongRun has gone out of scope, that is, once the run is
    // over.
    for (const std::string& message : result.messages)
        dialogs().message(text(message));
    reportUnplacedSources(unplaced, text(result.status));
    return text(result.status);
}

void Formtest::mnu_huafxqx_x_Click()
{
    ShowSocietalRiskPanel();
}

// Without a project, or when risk::societalRiskPanelRefusal gives a message, nothing opens. Cmbqy
// is rebuilt on every opening: item 0 is the whole region, followed by the enterprises in the
// order read. Cmdshfxtu_Click passes this index as the source scope, which is why the list must be
// refreshed whenever the panel opens.
void Formtest::ShowSocietalRiskPanel()
{
    if (!projectDb)
        return;
    if (const std::optional<std::string> refusal = risk::societalRiskPanelRefusal(*projectDb)) {
        dialogs().inform(text(*refusal));
        return;
    }
    Cmbqy->clear();
    Cmbqy->addItem(QStringLiteral("整个区域"));
    for (const std::string& name : risk::fnScopeEnterpriseNames(*projectDb))
        Cmbqy->addItem(text(name));
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
    // The frame takes the window's width less 60 twips, never less than 0.
    setTwipsWidth(Frameshfx, std::max(twipsWidth(this) - 60, 0.0));
    sizePropertyPaneAround(Frameshfx);
    Pictshuxing->setVisible(true);
    Frameshfx->setVisible(true);
    selectItem(Cmbqy, 0);
}

void Formtest::Cmdcloseshfx_Click()
{
    Frameshfx->setVisible(false);
    Pictshuxing->setVisible(false);
}

// Bar 0 updates the tolerable label LblfE[1], and bar 1 the intolerable label LblfE[2]. Any change
// enables save and ignore. The chart is redrawn only when the values are saved.
void Formtest::VSFE_Change(int index)
{
    if (!controlEventsEnabled)
        return;
    if (index == 0)
        LblfE[1]->setText(text(risk::tolerableFrequencyLabel(VSFE[0]->value())));
    else
        LblfE[2]->setText(text(risk::intolerableFrequencyLabel(VSFE[1]->value())));
    Cmdshfxbz->setEnabled(true);
    Cmdshfxbzc->setEnabled(true);
}

// risk::allowedPeopleBarPosition may move this bar to a position that fits the other bar. That
// setValue runs this handler again with the corrected value, which then matches, so the handler
// recurses only once. The label updated is LblfRen[index + 1], because LblfRen[0] is the fixed
// "1".
void Formtest::HSfRen_Change(int index)
{
    if (!controlEventsEnabled)
        return;
    const int allowed = risk::allowedPeopleBarPosition(index, HSfRen[0]->value(), HSfRen[1]->value());
    if (HSfRen[index]->value() != allowed)
        HSfRen[index]->setValue(allowed);
    LblfRen[index + 1]->setText(text(risk::deathsLabel(HSfRen[index]->value())));
    Cmdshfxbz->setEnabled(true);
    Cmdshfxbzc->setEnabled(true);
}

// Saves the four bar positions. If saving fails, a message is shown and the buttons stay enabled
// so the user can try again. Once saved, the chart frame is redrawn with the new criterion lines,
// which also clears any curve drawn before.
void Formtest::Cmdshfxbz_Click()
{
    if (!projectDb)
        return;
    risk::FnCriteria criteria;
    criteria.risk1 = VSFE[0]->value();
    criteria.risk2 = VSFE[1]->value();
    criteria.people1 = HSfRen[0]->value();
    criteria.people2 = HSfRen[1]->value();
    try {
        risk::saveFnCriteria(*projectDb, criteria);
    } catch (const std::exception& error) {
        dialogs().inform(QStringLiteral("社会风险标准存盘失败！") + QString::fromStdString(db::reasonText(error)));
        return;
    }
    Cmdshfxbz->setEnabled(false);
    Cmdshfxbzc->setEnabled(false);
    DrawFNChartFrame();
}

// controlEventsEnabled is cleared while the bars are reset to the stored values. The change
// handlers therefore don't run, and the labels are set here instead. With no stored criteria, the
// bars keep their positions, but the buttons are still disabled.
void Formtest::Cmdshfxbzc_Click()
{
    if (!projectDb)
        return;
    controlEventsEnabled = false;
    if (const std::optional<risk::FnCriteria> stored = risk::readFnCriteria(*projectDb)) {
        VSFE[0]->setValue(stored->risk1);
        VSFE[1]->setValue(stored->risk2);
        LblfE[1]->setText(text(risk::tolerableFrequencyLabel(VSFE[0]->value())));
        LblfE[2]->setText(text(risk::intolerableFrequencyLabel(VSFE[1]->value())));
        LblfRen[1]->setText(text(risk::deathsLabel(stored->people1)));
        LblfRen[2]->setText(text(risk::deathsLabel(stored->people2)));
        HSfRen[0]->setValue(stored->people1);
        HSfRen[1]->setValue(stored->people2);
    }
    Cmdshfxbz->setEnabled(false);
    Cmdshfxbzc->setEnabled(false);
    controlEventsEnabled = true;
}

// Clears the picture, which removes any drawn curve, and then draws the frame from the grid lines'
// positions: the two criterion lines for the bars' current values, the F axis with its decade
// ticks and labels, and the N axis with its decade ticks and labels. The grid lines themselves are
// only read here.
void Formtest::DrawFNChartFrame()
{
    MapPicture* chart = Pictshfxtu;
    chart->cls();
    const risk::FnChartGeometry geometry = chartGeometry(LineFE, LineFR);
    chart->setDrawWidth(1);

    // the criterion lines of the bars' current positions
    risk::FnCriteria criteria;
    criteria.risk1 = VSFE[0]->value();
    criteria.risk2 = VSFE[1]->value();
    criteria.people1 = HSfRen[0]->value();
    criteria.people2 = HSfRen[1]->value();
    const risk::ChartLine tolerable = risk::criterionLine(geometry, criteria.tolerableFrequency(), criteria.people1);
    chart->drawLine(tolerable.x1, tolerable.y1, tolerable.x2, tolerable.y2, colourFromValue(65280));
    const risk::ChartLine intolerable = risk::criterionLine(geometry, criteria.intolerableFrequency(), criteria.people2);
    chart->drawLine(intolerable.x1, intolerable.y1, intolerable.x2, intolerable.y2, colourFromValue(255));

    // F decades with their labels, the N axis at the bottom
    for (std::size_t i = 0; i < LineFR.size(); ++i) {
        const MapOverlayLine* line = LineFR[i];
        // Row 0 is drawn full width as the N axis. The other rows get 100-twip ticks only. Labels
        // sit 500 twips left of and 100 above each line, from "1E-9" at i = 0 up to "1E-1" at i =
        // 8.
        if (i == 0)
            chart->drawLine(line->x1(), line->y1(), line->x2(), line->y1());
        else
            chart->drawLine(line->x1(), line->y1(), line->x1() + 100, line->y1());
        chart->setCurrentPosition(line->x1() - 500, line->y1() - 100);
        chart->print(QStringLiteral("1E-") + QString::number(9 - static_cast<int>(i)));
    }
    const MapOverlayLine* middleF = LineFR[4];
    chart->setCurrentPosition(middleF->x1() - 900, middleF->y1());
    // The caption is printed one character at a time at the same x. Each print keeps the y where
    // the previous one left off, so the characters run down beside the axis. "F" sits 50 twips
    // further right than the Chinese characters.
    for (const char* character : {"累", "计", "频", "率", "F"}) {
        const bool last = QString::fromUtf8(character) == QStringLiteral("F");
        chart->setCurrentPosition(middleF->x1() - (last ? 850 : 900), chart->currentY());
        chart->print(QString::fromUtf8(character));
    }
    // N decades with their labels, the F axis at the left
    for (std::size_t j = 0; j < LineFE.size(); ++j) {
        const MapOverlayLine* line = LineFE[j];
        float x = 0;
        if (j == 0) {
            chart->drawLine(line->x1(), line->y1(), line->x1(), line->y2());
            x = line->x1() - 150;
        } else {
            chart->drawLine(line->x1(), line->y2() - 100, line->x1(), line->y2());
            // Longer numbers are moved further left, by 80 twips per digit. For example, j = 3
            // prints " 1000" at 7200 − 320 = 6880. Every label sits 20 twips below the bottom of
            // the grid, at y = 5060.
            x = line->x1() - 80 * static_cast<float>(j + 1);
        }
        chart->setCurrentPosition(x, LineFE[0]->y2() + 20);
        // a number is printed after the blank of its sign
        chart->print(QStringLiteral(" ") + QString::number(static_cast<long long>(std::pow(10, j))));
    }
    const MapOverlayLine* middleN = LineFE[2];
    chart->setCurrentPosition(middleN->x1() - 500, middleN->y2() + 300);
    chart->print(QStringLiteral("可能造成死亡的人数 N"));
}

void Formtest::Cmdqkqx_Click()
{
    DrawFNChartFrame();
}

// The curve needs a scenario at stage 4 or beyond; otherwise a message explains why it can't be
// drawn. It is drawn 2 wide over whatever the chart already shows and is not cleared first, so
// repeated clicks overlay curves until Cmdqkqx redraws the frame.
void Formtest::Cmdshfxtu_Click()
{
    if (!projectDb)
        return;
    const std::optional<double> stage = risk::firstScenarioStage(*projectDb);
    if (!stage) {
        dialogs().inform(QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
        return;
    }
    if (*stage < 4) {
        dialogs().inform(QStringLiteral("没有经过社会风险计算，不能绘制风险曲线！"));
        return;
    }
    const int sourceScope = std::max(Cmbqy->currentIndex(), 0);
    // The population combo's index is clamped to 0 to 2 before being cast to PopulationScope, and
    // a source index of −1 (no selection) is read as 0, the whole region.
    const int populationScope = std::clamp(Combcn->currentIndex(), 0, 2);
    const std::optional<std::vector<risk::FnRow>> rows =
        risk::readFnRows(*projectDb, sourceScope, static_cast<risk::PopulationScope>(populationScope));
    // No rows at all means the enterprise chosen in Cmbqy is no longer in the project. An empty
    // list means the scope has no societal risk.
    if (!rows) {
        dialogs().inform(QStringLiteral("所选企业已不存在，请重新打开社会风险输出面板！"));
        return;
    }
    if (rows->empty()) {
        dialogs().inform(QStringLiteral("没有社会风险。"));
        return;
    }
    const std::vector<risk::FnPoint> points = risk::accumulateFnCurve(*rows);
    if (points.empty())
        return;
    const risk::FnChartGeometry geometry = chartGeometry(LineFE, LineFR);
    Pictshfxtu->setDrawWidth(2);
    for (const risk::ChartLine& line : risk::fnCurveLines(geometry, points))
        Pictshfxtu->drawLine(line.x1, line.y1, line.x2, line.y2);
    Pictshfxtu->setDrawWidth(1);
}

void Formtest::Cmdshfxtup_Click()
{
    // The default picture name depends on the population scope. It is saved into the project
    // folder.
    const QString name = text(risk::defaultFnPictureName(Combcn->currentIndex()));
    exportPictureFile(dialogs(), Pictshfxtu->image(),
                      projectFiles(), projectFolder + QLatin1Char('/'), name);
}

// Needs a scenario at stage 4 or beyond. The workbook is built from the template in the program
// folder, and an existing copy is kept. When the template is missing, the spec's message, naming
// the template's full path, is shown instead. The ranking table is read only when the fill
// callback runs.
void Formtest::mnu_PLL_x_Click()
{
    if (!projectDb)
        return;
    const std::optional<double> stage = risk::firstScenarioStage(*projectDb);
    if (!stage) {
        dialogs().inform(QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
        return;
    }
    if (*stage < 4) {
        dialogs().inform(QStringLiteral("没有经过风险计算，不能输出风险排序表！"));
        return;
    }
    const QString templateName = QString::fromUtf8(rankingTemplateFile);
    const workbook::ReportWorkbookSpec spec{
        templateName, QString::fromUtf8(risk::rankingWorkbookFile), workbook::CopyPolicy::KeepExistingCopy,
        QDir(programFolder()).filePath(templateName) + QStringLiteral("不存在,不能输出表！ ")};
    // item 0 of the enterprise list is the whole region: the sums need two enterprises
    const bool enterpriseSheet = Listqy->count() > 2;
    workbook::exportReportWorkbook(dialogs(), workbook::toPath(programFolder()), projectFiles(), spec,
                                   [this, enterpriseSheet](workbook::Workbook& book) {
                                       risk::fillRankingWorkbook(book, risk::readRankingTable(*projectDb),
                                                                 enterpriseSheet);
                                   });
}

} // namespace quarnel
