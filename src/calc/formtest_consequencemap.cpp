// The consequence map panel Framehg: the cascade enterprise -> hazard source ->
// scenario -> disaster mode, the wind direction of cloud outcomes, the harm-zone
// legend, drawing the zones onto the map and saving the map as a picture.
//
// The lists keep the ids as item data (enterprise id, source id, scenario sgqjid; a
// cloud mode the weather case of its cloud) and are not editable. The drawing reads the
// outcome afresh by scenario, scenario name and mode, so a recalculation in between
// never draws another outcome's zones.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "basedata/weathersheet.h"
#include "calc/consequencemap.h"
#include "calc/storeddatacheck.h"
#include "calc/weatherpanelinput.h"
#include "map/mappicture.h"
#include "map/pictureexport.h"
#include "platform/colourvalue.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <optional>

namespace quarnel {

namespace {

//! Item data role of the mode list: the weather case of a cloud outcome.
constexpr int weatherCaseRole = Qt::UserRole + 1;

struct ZoneLegend {
    const char* label;
    std::int64_t colour; //!< blue-green-red
    bool ticked;
};
constexpr ZoneLegend zoneLegend[4] = {
    {"死亡区", 0x0000FF, true},
    {"重伤区", 0xFF0000, false},
    {"轻伤区", 0x00C000, false},
    {"多米诺影响区", 0xC0C000, false},
};

QPixmap legendCircle(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

std::string utf8(const QString& text) { return text.toStdString(); }

//! Opacity of the wash of a zone that covers the whole map: the map stays readable under it.
constexpr int coveringZoneAlpha = 64;

} // namespace

void Formtest::buildConsequenceMapPanel()
{
    Framehg = makeFrame(Pictleft, "Framehg", QStringLiteral("事故后果图选择输出"), {20, 20, 3600, 6700});
    Framehg->setVisible(false);
    struct Row { const char* caption; const char* name; QComboBox* Formtest::*combo; };
    const Row rows[] = {
        {"选择企业名称：", "Cmbqysel", &Formtest::Cmbqysel},
        {"选择当前危险源：", "Cmbwxy", &Formtest::Cmbwxy},
        {"选择当前事故情景：", "Cmbsgqjname", &Formtest::Cmbsgqjname},
        {"选择当前灾害模式：", "Cmbzhms", &Formtest::Cmbzhms},
    };
    double top = 300;
    for (const Row& row : rows) {
        makeCaption(Framehg, QString::fromUtf8(row.caption), {120, top, 3360, 280});
        this->*row.combo = makeCombo(Framehg, row.name, {120, top + 290, 3360, 300});
        top += 700;
    }
    LblCMBF = makeCaption(Framehg, QStringLiteral("风向："), {120, top + 10, 700, 280});
    CMBF = makeCombo(Framehg, "CMBF", {820, top, 2660, 300});
    CMBF->setVisible(false);
    LblCMBF->setVisible(false);
    top += 500;

    makeCaption(Framehg, QStringLiteral("后果范围"), {120, top, 1300, 280});
    makeCaption(Framehg, QStringLiteral("划线颜色"), {1500, top, 1000, 280});
    makeCaption(Framehg, QStringLiteral("是否绘制？"), {2500, top, 1000, 280});
    top += 330;
    for (int i = 0; i < 4; ++i) {
        const double rowTop = top + i * 330;
        makeCaption(Framehg, QString::fromUtf8(zoneLegend[i].label), {120, rowTop, 1350, 280});
        QLabel* circle = makeLabel(Framehg, arrayName("Shphg", i), QString(), {1780, rowTop, 300, 280});
        circle->setProperty("colourValue", QVariant::fromValue<qlonglong>(zoneLegend[i].colour));
        circle->setPixmap(legendCircle(colourFromValue(zoneLegend[i].colour)));
        Shphg.push_back(circle);
        QCheckBox* box = makeCheckBox(Framehg, arrayName("Chkhg", i), QString(), {2800, rowTop, 400, 280});
        box->setChecked(zoneLegend[i].ticked);
        Chkhg.push_back(box);
    }
    top += 4 * 330 + 150;
    Cmdhuahg = makeButton(Framehg, QStringLiteral("Cmdhuahg"), QStringLiteral("绘制后果图"), {120, top, 1650, 400});
    Cmdhgout = makeButton(Framehg, QStringLiteral("Cmdhgout"), QStringLiteral("导出后果图"), {1830, top, 1650, 400});
    Cmdqkmap = makeButton(Framehg, QStringLiteral("Cmdqkmap"), QStringLiteral("清理地图"), {120, top + 460, 1650, 400});
    Cmdclosehg = makeButton(Framehg, QStringLiteral("Cmdclosehg"), QStringLiteral("关闭"), {1830, top + 460, 1650, 400});
    Cmdhuahg->setEnabled(false);

    bindClickHandler(Cmbqysel, [this] { Cmbqysel_Click(); }, choiceGuard());
    bindClickHandler(Cmbwxy, [this] { Cmbwxy_Click(); }, choiceGuard());
    bindClickHandler(Cmbsgqjname, [this] { Cmbsgqjname_Click(); }, choiceGuard());
    bindClickHandler(Cmbzhms, [this] { Cmbzhms_Click(); }, choiceGuard());
    connect(Cmdclosehg, &QPushButton::clicked, this, command(&Formtest::Cmdclosehg_Click));
    connect(Cmdhuahg, &QPushButton::clicked, this, command(&Formtest::Cmdhuahg_Click));
    connect(Cmdhgout, &QPushButton::clicked, this, command(&Formtest::Cmdhgout_Click));
    connect(Cmdqkmap, &QPushButton::clicked, this, command(&Formtest::Cmdqkmap_Click));
}

void Formtest::mnu_SGHG_x_Click()
{
    if (!projectDb)
        return;
    if (const auto refusal = consequenceMapOpenRefusal(*projectDb)) {
        dialogs_.message(QString::fromStdString(*refusal));
        return;
    }
    clearMapMode();
    currentStateEditing = true;
    Pictleft->setVisible(true);
    sizeLeftPaneAround(Framehg);
    Form_Resize();
    CloseAllPanels();
    Framehg->setVisible(true);

    controlEventsEnabled = false;
    for (QComboBox* box : {Cmbqysel, Cmbwxy, Cmbsgqjname, Cmbzhms})
        box->clear();
    Cmdhuahg->setEnabled(false);
    for (const ConsequenceMapListItem& enterprise : consequenceMapEnterprises(*projectDb))
        Cmbqysel->addItem(QString::fromStdString(enterprise.text), QVariant::fromValue<qlonglong>(enterprise.id));
    if (Cmbqysel->count() == 0) {
        dialogs_.message(QStringLiteral("您还没有添加危险源！"));
        controlEventsEnabled = true;
        return;
    }
    const int listRow = Listqy->currentRow();
    const int index = listRow > 0 && listRow - 1 < Cmbqysel->count() ? listRow - 1 : 0;
    selectItem(Cmbqysel, index);
    controlEventsEnabled = true;
    Cmbqysel_Click();
}

void Formtest::Cmbqysel_Click()
{
    if (Listqy->count() <= 1 || !controlEventsEnabled || !projectDb)
        return;
    controlEventsEnabled = false;
    Cmdhuahg->setEnabled(false);
    if (Cmbqysel->currentIndex() < 0) {
        controlEventsEnabled = true;
        return;
    }
    for (QComboBox* box : {Cmbwxy, Cmbsgqjname, Cmbzhms})
        box->clear();
    const qlonglong enterpriseId = Cmbqysel->currentData().toLongLong();
    for (const ConsequenceMapListItem& source : consequenceMapSources(*projectDb, enterpriseId))
        Cmbwxy->addItem(QString::fromStdString(source.text), QVariant::fromValue<qlonglong>(source.id));
    if (Cmbwxy->count() == 0) {
        dialogs_.message(QStringLiteral("所选的企业没有添加危险源！"));
        controlEventsEnabled = true;
        return;
    }
    const int r = Listwxy->currentRow();
    selectItem(Cmbwxy, r >= 0 && r < Cmbwxy->count() ? r : 0);
    controlEventsEnabled = true;
    Cmbwxy_Click();
}

void Formtest::Cmbwxy_Click()
{
    if (!controlEventsEnabled || Cmbwxy->currentIndex() < 0 || !projectDb)
        return;
    controlEventsEnabled = false;
    Cmbsgqjname->clear();
    Cmbzhms->clear();
    Cmdhuahg->setEnabled(false);
    const qlonglong sourceId = Cmbwxy->currentData().toLongLong();
    const std::vector<ConsequenceMapListItem> scenarios = consequenceMapScenarios(*projectDb, sourceId);
    if (scenarios.empty()) {
        dialogs_.message(QStringLiteral("您选择的危险源没有事故情景！"));
        controlEventsEnabled = true;
        return;
    }
    for (const ConsequenceMapListItem& scenario : scenarios)
        Cmbsgqjname->addItem(QString::fromStdString(scenario.text), QVariant::fromValue<qlonglong>(scenario.id));
    selectItem(Cmbsgqjname, 0);
    controlEventsEnabled = true;
    Cmbsgqjname_Click();
}

void Formtest::Cmbsgqjname_Click()
{
    Cmdhuahg->setEnabled(false);
    if (!controlEventsEnabled || Cmbwxy->currentIndex() < 0 || !projectDb)
        return;
    controlEventsEnabled = false;
    Cmbzhms->clear();
    // a scenario that is no longer listed has no outcomes to show
    if (Cmbsgqjname->currentIndex() >= 0) {
        for (const ConsequenceModeItem& mode : consequenceModes(*projectDb, Cmbsgqjname->currentData().toLongLong())) {
            Cmbzhms->addItem(QString::fromStdString(mode.text));
            Cmbzhms->setItemData(Cmbzhms->count() - 1, mode.weatherCase, weatherCaseRole);
        }
    }
    if (Cmbzhms->count() > 0) {
        Cmdhuahg->setEnabled(true);
        selectItem(Cmbzhms, 0);
        controlEventsEnabled = true;
        Cmbzhms_Click();
    } else {
        controlEventsEnabled = true;
        dialogs_.message(QStringLiteral("当前事故情景没有灾害模式，或其后果小到可以忽略！"));
    }
}

void Formtest::Cmbzhms_Click()
{
    if (!controlEventsEnabled)
        return;
    CMBF->setVisible(false);
    LblCMBF->setVisible(false);
    for (int i = 1; i <= 3; ++i)
        Chkhg[std::size_t(i)]->setEnabled(true);
    const OutcomeKind kind = outcomeKind(utf8(Cmbzhms->currentText()));
    if (kind == OutcomeKind::FireOrExplosion)
        return;
    for (int i = kind == OutcomeKind::FlashFire ? 1 : 3; i <= 3; ++i)
        Chkhg[std::size_t(i)]->setEnabled(false);
    CMBF->setVisible(true);
    LblCMBF->setVisible(true);
    const bool wasEnabled = controlEventsEnabled;
    controlEventsEnabled = false;
    selectItem(CMBF, 0);
    controlEventsEnabled = wasEnabled;
}

void Formtest::Cmdclosehg_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
    Framehg->setVisible(false);
}

void Formtest::Cmdqkmap_Click()
{
    RefreshMapView();
    // the zones are gone, and with them what the hint said of them
    Lbltishi->setVisible(false);
    Lbltishi->setText(QString());
}

void Formtest::Cmdhuahg_Click()
{
    if (!projectDb)
        return;
    try {
        if (const auto refusal = consequenceMapDrawRefusal(*projectDb)) {
            dialogs_.message(QString::fromStdString(*refusal));
            return;
        }
    } catch (const std::exception& error) {
        dialogs_.message(QString::fromStdString(db::reasonText(error)));
        return;
    }
    if (Cmbwxy->currentIndex() < 0 || Cmbsgqjname->currentIndex() < 0 || Cmbzhms->currentIndex() < 0)
        return;

    ConsequenceMapRequest request;
    request.sourceId = Cmbwxy->currentData().toLongLong();
    request.scenarioId = Cmbsgqjname->currentData().toLongLong();
    request.scenarioText = utf8(Cmbsgqjname->currentText());
    request.mode.text = utf8(Cmbzhms->currentText());
    const QVariant weatherCase = Cmbzhms->currentData(weatherCaseRole);
    request.mode.weatherCase = weatherCase.isValid() ? weatherCase.toInt() : -1;
    request.direction = std::max(0, CMBF->currentIndex());
    for (int i = 0; i < 4; ++i)
        request.zones[std::size_t(i)] = Chkhg[std::size_t(i)]->isChecked() && Chkhg[std::size_t(i)]->isEnabled();
    // the clouds turn by the angle as the risk steps turn their winds: one the weather panel's
    // save refuses would be read by its leading digits, so nothing is drawn and the steps'
    // advice is given
    calc::WeatherPanelInput weather;
    weather.mapOffsetAngle = utf8(Txtjiaodu->text());
    if (const std::string refused = calc::mapAngleRefusal(weather); !refused.empty()) {
        dialogs_.message(QString::fromStdString(refused));
        return;
    }
    request.mapAngleDegrees = *basedata::mapAngleOf(weather.mapOffsetAngle);

    Pic1->setDrawWidth(3);
    Pic1->setFontSize(12);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QCoreApplication::processEvents();
    std::vector<std::string> coveringMap;
    std::vector<std::string> cut;
    double cutAt = 0;
    std::optional<QColor> wash;
    try {
        const MapTransform transform = mapTransform();
        for (const ZoneShape& shape : planConsequenceMap(*projectDb, request)) {
            const QColor colour =
                colourFromValue(Shphg[std::size_t(shape.zone)]->property("colourValue").toLongLong());
            const std::string label = zoneLegend[shape.zone].label;
            if (shape.cutAt > 0) {
                cut.push_back(label);
                cutAt = shape.cutAt;
            }
            Pic1->setForeColor(colour);
            if (zoneCoversPicture(shape, transform, Pic1->widthTwips(), Pic1->heightTwips())) {
                // its outline lies wholly off the picture: the most severe zone that covers the
                // whole map is laid over all of it, which the exported picture keeps too
                if (!wash)
                    wash = colour;
                coveringMap.push_back(label);
            } else if (shape.circle) {
                DrawZoneCircle(shape.radius, shape.x, shape.y);
            } else {
                DrawPointListOnMap(shape.outline, shape.dx, shape.dy);
            }
        }
    } catch (const DamagedCut& refusal) {
        // what no run writes is said, not drawn; computed anew as the refusal says, it draws
        dialogs_.message(QString::fromStdString(refusal.what()));
    } catch (const std::exception&) {
        // a damaged result row draws nothing more; the picture is set back below
    }
    if (wash) {
        wash->setAlpha(coveringZoneAlpha);
        Pic1->fillPicture(*wash);
    }
    // the hint tells what the picture cannot: a zone that covers the whole map, and one known
    // only up to where the cloud models stop
    const std::string hint = zoneDrawingHint(coveringMap, cut, cutAt);
    Lbltishi->setText(QString::fromStdString(hint));
    Lbltishi->setVisible(!hint.empty());
    Pic1->setFontSize(9);
    QApplication::restoreOverrideCursor();
}

void Formtest::Cmdhgout_Click()
{
    const std::string name = consequencePictureName(utf8(Cmbqysel->currentText()), utf8(Cmbwxy->currentText()));
    exportPictureFile(dialogs_, Pic1->image(), projectFiles(), projectFolder, QString::fromStdString(name));
}

} // namespace quarnel
