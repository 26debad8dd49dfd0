// The hazard-source panel of the main window: its category layouts, the source list's
// loading, adding, copying, saving and deleting. The scenario panel beside it lives in
// formtest_scenarios.cpp. The handlers read the panel, call the plain code of this
// folder and show the result.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "basedata/panelsupport.h"
#include "hazards/hazardcategory.h"
#include "hazards/hazardpanelsupport.h"
#include "hazards/hazardsourcecheck.h"
#include "hazards/hazardsourcesave.h"
#include "hazards/hazardsourcestore.h"
#include "hazards/hazardsourceview.h"
#include "hazards/scenarioedit.h"
#include "hazards/scenariogeneration.h"
#include "hazards/substanceclassification.h"
#include "map/mappicture.h"
#include "platform/clickfilter.h"
#include "platform/core/twips.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/dialogs.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"
#include "platform/popupmenu.h"
#include "platform/twipsgeometry.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>

namespace quarnel {

using basedata::fromUtf8;
using basedata::kCaptionClose;
using basedata::kCaptionDiscard;
using basedata::kCaptionEdit;
using basedata::kCaptionSave;
using basedata::toUtf8;
using hazards::idAt;
using hazards::kSourceNotRead;
using hazards::readableAtRest;
namespace sc = db::schema;
using hazards::Category;

namespace {

const QString kNoSubstance = QStringLiteral("(无)");
const QString kNewSource = QStringLiteral("新添加的危险源");

//! Routes the mouse events of the hazard controls to their procedures.
class HazardEvents : public QObject {
public:
    explicit HazardEvents(Formtest& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress &&
            (watched == window_.Combwxy || watched == window_.Combstat || watched == window_.Cmbrqtype)) {
            return true; // picked from the list only
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (watched == window_.Listwxy->viewport()) {
                window_.Listwxy_MouseUp(mouse->button(), mouse->modifiers(), pixelsToTwips(mouse->position().x()),
                                        pixelsToTwips(mouse->position().y()));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Formtest& window_;
};

//! The text a combo box shows: its item, or the text it was given that is no item.
QString shownText(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
}

//! Shows `text` in a list-only combo box: its item when there is one, else the text alone.
void showText(QComboBox* box, const QString& text)
{
    const QSignalBlocker quiet(box);
    const int index = box->findText(text);
    box->setPlaceholderText(index >= 0 ? QString() : text);
    box->setCurrentIndex(index);
}

//! The array beside a list grows to the list's rows and takes -1 at the new last row.
void markNewRow(std::vector<int>& ids, int rows)
{
    if (static_cast<int>(ids.size()) < rows) {
        ids.resize(static_cast<std::size_t>(rows), 0);
    }
    ids[static_cast<std::size_t>(rows - 1)] = -1;
}

//! Empties the panel's fields when no source is left to show (discard and delete).
void clearSourceFields(Formtest& w)
{
    w.lblwzmc->setText(kNoSubstance);
    for (QLineEdit* box : w.Textwxy) {
        box->clear();
    }
    showText(w.Combwxy, {});
    showText(w.Combstat, {});
    for (QCheckBox* box : w.Chkbj) {
        box->setChecked(false);
    }
}

//! After a failed read of the selected source: the panel shows nothing of another source
//! (its fields, its scenarios, its kind and position are emptied) and cannot be edited or
//! copied until a read succeeds, so that no source's values are ever saved under another.
void showSourceUnread(Formtest& w)
{
    clearSourceFields(w);
    w.Cmbwd->setEditText({});
    w.CmbYL->setEditText({});
    w.TextXC->setText(QStringLiteral("0"));
    w.TextXC->setVisible(false);
    w.Lblxianshi[42]->setVisible(false);
    {
        const QSignalBlocker quiet(w.Listsgqj);
        w.Listsgqj->clear();
    }
    w.scenarioIds.clear();
    w.showScenarioUnread();
    w.hazardIsPipeline = false;
    w.hazardPlaced = false;
    w.hazardRouteText.clear();
    w.hazardReadFailed = true;
    w.Cmdeditwxyms->setEnabled(false);
}

} // namespace

// ================================================================ building

void Formtest::buildHazardPanels()
{
    bindClickHandler(Listwxy, [this] { Listwxy_Click(); }, choiceGuard());
    auto* events = new HazardEvents(*this);
    Listwxy->viewport()->installEventFilter(events);

    Framewxy = makeFrame(Pictshuxing, "Framewxy", QStringLiteral("危险源信息描述"), {40, 40, 5900, 8400});
    Framewxy->setVisible(false);
    Framewxyms = makeFrame(Framewxy, "Framewxyms", {}, {60, 240, 5780, 7500});
    Framewxyms->setFlat(true);
    Framewxyms->setEnabled(false);

    Lblxianshi.assign(43, nullptr);
    const auto label = [this](int index, const QString& caption, const TwipsRect& at, QWidget* parent) {
        Lblxianshi[static_cast<std::size_t>(index)] = makeLabel(parent, arrayName("Lblxianshi", index), caption, at);
    };
    constexpr double labelLeft = 80;
    constexpr double labelWidth = 3300;
    constexpr double boxLeft = 3420;
    constexpr double boxWidth = 2200;
    constexpr double rowHeight = 300;
    const auto rowTop = [](int slot) { return 120.0 + slot * 380.0; };

    // the rows in the order they appear: name, category, state, substance, then the values
    Textwxy.assign(hazards::textBoxCount, nullptr);
    Lblfushu.assign(hazards::textBoxCount, nullptr);
    const int slotOfBox[hazards::textBoxCount] = {8, 6, 10, 0, 4, 7, 3, 9, 5, 11};
    for (int i = 0; i < hazards::textBoxCount; ++i) {
        const double top = rowTop(slotOfBox[i]);
        Lblfushu[static_cast<std::size_t>(i)] =
            makeLabel(Framewxyms, arrayName("Lblfushu", i), fromUtf8(hazards::startCaptions()[static_cast<std::size_t>(i)]),
                      {labelLeft, top, labelWidth, rowHeight});
        QLineEdit* box = makeTextBox(Framewxyms, arrayName("Textwxy", i), {boxLeft, top, boxWidth, rowHeight});
        box->setProperty("tag", fromUtf8(hazards::textFields()[static_cast<std::size_t>(i)]));
        Textwxy[static_cast<std::size_t>(i)] = box;
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    Textwxy[2]->setPlaceholderText(QStringLiteral("无数据填0"));
    Textwxy[7]->setPlaceholderText(QStringLiteral("无数据填0"));
    Textwxy[6]->setVisible(false);
    lblwzmc = makeLabel(Framewxyms, QStringLiteral("lblwzmc"), kNoSubstance, {boxLeft, rowTop(3), 1500, rowHeight});
    Cmdfind = makeButton(Framewxyms, QStringLiteral("Cmdfind"), QStringLiteral("填选"), {boxLeft + 1560, rowTop(3) - 20, 640, 340});
    connect(Cmdfind, &QPushButton::clicked, this, command(&Formtest::Cmdfind_Click));

    label(16, QStringLiteral("危险源类别："), {labelLeft, rowTop(1), labelWidth, rowHeight}, Framewxyms);
    Combwxy = makeCombo(Framewxyms, "Combwxy", {boxLeft, rowTop(1), boxWidth, rowHeight});
    Combwxy->setProperty("tag", fromUtf8(sc::HazardSource::category));
    label(17, QStringLiteral("存储物质状态："), {labelLeft, rowTop(2), labelWidth, rowHeight}, Framewxyms);
    Combstat = makeCombo(Framewxyms, "Combstat", {boxLeft, rowTop(2), boxWidth, rowHeight});
    Combstat->setProperty("tag", fromUtf8(sc::HazardSource::phase));
    // the two ambient editors lie exactly over the boxes they fill
    Cmbwd = makeCombo(Framewxyms, "Cmbwd", {boxLeft, rowTop(slotOfBox[5]), boxWidth, rowHeight});
    CmbYL = makeCombo(Framewxyms, "CmbYL", {boxLeft, rowTop(slotOfBox[1]), boxWidth, rowHeight});
    for (QComboBox* box : {Cmbwd, CmbYL}) {
        box->setEditable(true);
        box->raise();
    }
    connect(Cmbwd->lineEdit(), &QLineEdit::textEdited, this, [this] { Cmbwd_KeyUp(0); });
    connect(CmbYL->lineEdit(), &QLineEdit::textEdited, this, [this] { CmbYL_KeyUp(0); });
    connect(Cmbwd->lineEdit(), &QLineEdit::returnPressed, this, [this] { Cmbwd_KeyUp(Qt::Key_Return); });
    connect(CmbYL->lineEdit(), &QLineEdit::returnPressed, this, [this] { CmbYL_KeyUp(Qt::Key_Return); });

    // the longest caption of the panel has a row of its own, its list the row below
    label(18, QStringLiteral("针对危险气体的安全防护设计类型："), {labelLeft, rowTop(12), 5540, rowHeight}, Framewxyms);
    Cmbrqtype = makeCombo(Framewxyms, "Cmbrqtype", {boxLeft - 900, rowTop(13), boxWidth + 900, rowHeight});
    Cmbrqtype->setProperty("tag", fromUtf8(sc::HazardSource::containment));
    label(42, QStringLiteral("最大消减速率(kg/s)："), {labelLeft, rowTop(14), labelWidth, rowHeight}, Framewxyms);
    TextXC = makeTextBox(Framewxyms, QStringLiteral("TextXC"), {boxLeft, rowTop(14), boxWidth, rowHeight});
    for (QComboBox* box : {Combwxy, Combstat, Cmbrqtype}) {
        box->installEventFilter(events);
    }

    Framebujian = makeFrame(Framewxyms, "Framebujian", QStringLiteral("可能泄漏的设备"), {80, rowTop(15), 5620, 1560});
    Chkbj.assign(hazards::componentCount, nullptr);
    for (int k = 0; k < hazards::componentCount; ++k) {
        const double left = 120 + (k % 3) * 1840;
        const double top = 300 + (k / 3) * 300;
        QCheckBox* box = makeCheckBox(Framebujian, arrayName("Chkbj", k),
                                      fromUtf8(hazards::componentCaptions()[static_cast<std::size_t>(k)]),
                                      {left, top, 1800, 280});
        box->setProperty("tag", QStringLiteral("cell") + QString::number(k));
        Chkbj[static_cast<std::size_t>(k)] = box;
        // the analyst's click only: checks made from code do not run the valve rule
        connect(box, &QCheckBox::clicked, this, command([this, k] { Chkbj_MouseUp(k); }));
    }

    for (QLabel* caption : Framewxyms->findChildren<QLabel*>()) {
        readableAtRest(caption);
    }
    for (QCheckBox* box : Chkbj) {
        readableAtRest(box);
    }
    readableAtRest(Framebujian);
    Cmdeditwxyms = makeButton(Framewxy, QStringLiteral("Cmdeditwxyms"), kCaptionEdit, {2900, 7850, 1300, 400});
    Cmdclosewxyms = makeButton(Framewxy, QStringLiteral("Cmdclosewxyms"), kCaptionClose, {4400, 7850, 1300, 400});
    bindClickHandler(Combwxy, [this] { Combwxy_Click(); }, choiceGuard());
    bindClickHandler(Cmbrqtype, [this] { Cmbrqtype_Click(); }, choiceGuard());
    bindClickHandler(Cmbwd, [this] { Cmbwd_Click(); }, choiceGuard());
    bindClickHandler(CmbYL, [this] { CmbYL_Click(); }, choiceGuard());
    connect(Cmdeditwxyms, &QPushButton::clicked, this, command(&Formtest::Cmdeditwxyms_Click));
    connect(Cmdclosewxyms, &QPushButton::clicked, this, command(&Formtest::Cmdclosewxyms_Click));

    buildScenarioPanel();
}

QString Formtest::hazardCategoryText() const
{
    return shownText(Combwxy);
}

bool Formtest::hazardPanelsEditing() const
{
    return (Cmdeditwxyms != nullptr && Cmdeditwxyms->text() == kCaptionSave) ||
           (Cmdeditsg != nullptr && Cmdeditsg->text() == kCaptionSave);
}

// ================================================================ category layout

void Formtest::Combwxy_Click()
{
    const std::string text = toUtf8(hazardCategoryText());
    // a text that is no item is laid out as a gas cylinder
    const Category k = hazards::categoryOfItem(text).value_or(Category::Cylinder);
    const hazards::CategoryLayout& layout = hazards::categoryLayout(k);
    const auto box = [this](int i) { return Textwxy[static_cast<std::size_t>(i)]; };
    const auto caption = [this](int i) { return Lblfushu[static_cast<std::size_t>(i)]; };

    if (!layout.containmentShown) {
        for (QWidget* w : {static_cast<QWidget*>(Lblxianshi[18]), static_cast<QWidget*>(Cmbrqtype),
                           static_cast<QWidget*>(Lblxianshi[42]), static_cast<QWidget*>(TextXC)}) {
            w->setVisible(false);
        }
        TextXC->setText(QStringLiteral("0"));
        selectItem(Cmbrqtype, 0);
    } else {
        Lblxianshi[18]->setVisible(true);
        Cmbrqtype->setVisible(true);
        Cmbrqtype_Click();
    }
    hazardIsPipeline = false;
    for (int i = 0; i < hazards::textBoxCount; ++i) {
        caption(i)->setVisible(true);
        box(i)->setVisible(true);
    }
    Framebujian->setVisible(true);
    Textwxy[6]->setVisible(false);
    Cmdfind->setEnabled(true);

    for (int i = 0; i < hazards::textBoxCount; ++i) {
        if (const char* c = layout.caption[static_cast<std::size_t>(i)]) {
            caption(i)->setText(fromUtf8(c));
        }
    }
    const auto substanceRuleA = [this] {
        if (Textwxy[6]->text() == QString::number(hazards::waterSteamNumber)) {
            Textwxy[6]->clear();
            lblwzmc->setText(kNoSubstance);
        }
    };
    if (k == Category::Explosives) {
        for (int i : {0, 1, 2}) {
            box(i)->clear();
        }
        for (QWidget* w : {static_cast<QWidget*>(Lblxianshi[18]), static_cast<QWidget*>(Cmbrqtype),
                           static_cast<QWidget*>(Cmbwd), static_cast<QWidget*>(CmbYL)}) {
            w->setVisible(false);
        }
        showText(Combstat, fromUtf8(hazards::solidMediumState));
        Combstat->setEnabled(false);
        Framebujian->setVisible(false);
        for (QCheckBox* c : Chkbj) {
            c->setChecked(false);
        }
        substanceRuleA();
    } else {
        Combstat->setEnabled(true);
        Cmbwd->setVisible(true);
        CmbYL->setVisible(true);
        const QString state = shownText(Combstat);
        if (state == fromUtf8(hazards::solidMediumState) || state.isEmpty()) {
            selectItem(Combstat, 0);
        }
        switch (layout.components) {
        case hazards::ComponentRule::PipeOnly:
            for (QCheckBox* c : Chkbj) {
                c->setChecked(false);
                c->setEnabled(false);
            }
            Chkbj[0]->setChecked(true);
            Framebujian->setVisible(false);
            substanceRuleA();
            break;
        case hazards::ComponentRule::TankBoxes:
            for (int i = 0; i < hazards::componentCount; ++i) {
                QCheckBox* c = Chkbj[static_cast<std::size_t>(i)];
                const bool free = hazards::componentAllowed(k, i);
                c->setEnabled(free);
                if (!free) {
                    c->setChecked(false);
                }
            }
            substanceRuleA();
            Chkbj[4]->setText(QString::fromStdString(hazards::componentCaption(k, 4)));
            break;
        case hazards::ComponentRule::UnitBoxes:
            substanceRuleA();
            for (QCheckBox* c : Chkbj) {
                c->setEnabled(true);
            }
            Chkbj[4]->setText(QString::fromStdString(hazards::componentCaption(k, 4)));
            Chkbj[4]->setChecked(false);
            Chkbj[4]->setEnabled(false);
            break;
        case hazards::ComponentRule::VesselOnly:
        case hazards::ComponentRule::NoneChecked:
            for (QCheckBox* c : Chkbj) {
                c->setChecked(false);
            }
            Framebujian->setVisible(false);
            Chkbj[4]->setChecked(true);
            if (layout.fixedSubstance != 0) {
                Cmdfind->setEnabled(false);
                lblwzmc->setText(fromUtf8(layout.fixedSubstanceName));
                Textwxy[6]->setText(QString::number(layout.fixedSubstance));
            } else {
                substanceRuleA();
            }
            break;
        }
    }
    for (int i = 0; i < hazards::textBoxCount; ++i) {
        if (!layout.rowShown[static_cast<std::size_t>(i)]) {
            caption(i)->setVisible(false);
            box(i)->setVisible(false);
        }
    }
    Textwxy[6]->setVisible(false);
}

void Formtest::Cmbrqtype_Click()
{
    // only automatic mitigation has a rate
    const bool rate = Cmbrqtype->currentIndex() == 2;
    TextXC->setVisible(rate);
    if (Lblxianshi.size() > 42 && Lblxianshi[42] != nullptr) {
        Lblxianshi[42]->setVisible(rate);
    }
}

void Formtest::Chkbj_MouseUp(int index)
{
    if (index == 4) {
        return;
    }
    const QString message = QStringLiteral("没有附属管道，不可以选择阀门！");
    if (index == 0) {
        if (!Chkbj[0]->isChecked() && Chkbj[1]->isChecked()) {
            Chkbj[1]->setChecked(false);
            dialogs().inform(message);
        }
        return;
    }
    if (Chkbj[1]->isChecked() && !Chkbj[0]->isChecked()) {
        Chkbj[0]->setChecked(true);
        dialogs().inform(message);
    }
}

void Formtest::Cmbwd_Click()
{
    if (Cmbwd->currentText() == QStringLiteral("常温")) {
        Textwxy[5]->setText(QStringLiteral("0.01"));
    }
    focusNextChild();
}

void Formtest::CmbYL_Click()
{
    if (CmbYL->currentText() == QStringLiteral("常压")) {
        Textwxy[1]->setText(QStringLiteral("0"));
    }
    focusNextChild();
}

void Formtest::Cmbwd_KeyUp(int key)
{
    const QString text = Cmbwd->currentText();
    Textwxy[5]->setText(text == QStringLiteral("常温") ? QStringLiteral("0.01") : text);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
    }
}

void Formtest::CmbYL_KeyUp(int key)
{
    const QString text = CmbYL->currentText();
    Textwxy[1]->setText(text == QStringLiteral("常压") ? QStringLiteral("0") : text);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
    }
}

void Formtest::Cmdfind_Click()
{
    const auto number = hazards::substanceNumberOf(toUtf8(Textwxy[6]->text()));
    showSubstancePicker(Textwxy[6]->text().isEmpty() ? -1 : number.value_or(-1));
}

void Formtest::showSubstancePicker(int preselectSubstanceNo)
{
    showSubstanceForm(preselectSubstanceNo);
}

// ================================================================ list and loading

void Formtest::Listwxy_Click()
{
    const float scale = mapScale;
    clearMapMode();
    Shapewxy->hide();
    for (MapOverlayLine* line : LineGD) {
        line->hide();
    }
    for (MapOverlayLine* line : LineDK) {
        line->hide();
    }
    Lbltishi->setVisible(false);
    Shapebdwxy->hide();
    Linebd->hide();
    Pic1->setCursor(Qt::ArrowCursor);

    const int row = Listwxy->currentRow();
    const int id = idAt(hazardIds, row);
    if (!controlEventsEnabled || Listwxy->count() == 0 || row < 0 || id < 0 || projectDb == nullptr) {
        return;
    }
    try {
        {
            const QSignalBlocker quiet(Listsgqj);
            Listsgqj->clear();
        }
        scenarioIds.clear();
        for (const auto& item : hazards::listScenarios(*projectDb, id)) {
            const QSignalBlocker quiet(Listsgqj);
            Listsgqj->addItem(fromUtf8(item.failureMode));
            scenarioIds.push_back(item.scenarioId);
        }
        const std::optional<hazards::HazardSourceView> source = hazards::readHazardSourceView(*projectDb, systemDb, id);
        if (Cmbqy != nullptr && Cmbqy->count() > 0) {
            const QSignalBlocker quiet(Cmbqy);
            Cmbqy->setCurrentIndex(0);
        }
        lblwzmc->setText(kNoSubstance);
        if (!source) {
            // the row is gone (another program deleted it): nothing of it to show or edit
            showSourceUnread(*this);
            return;
        }
        if (source->substanceName) {
            lblwzmc->setText(fromUtf8(*source->substanceName));
        }
        for (int k = 0; k < hazards::componentCount; ++k) {
            Chkbj[static_cast<std::size_t>(k)]->setChecked(source->components[static_cast<std::size_t>(k)]);
        }
        for (int i = 0; i < hazards::textBoxCount; ++i) {
            Textwxy[static_cast<std::size_t>(i)]->setText(fromUtf8(source->texts[static_cast<std::size_t>(i)]));
        }
        Cmbwd->setEditText(fromUtf8(source->temperatureText));
        CmbYL->setEditText(fromUtf8(source->pressureText));
        showText(Combwxy, fromUtf8(source->categoryItem));
        showText(Combstat, fromUtf8(source->mediumState));
        Combwxy_Click();
        // the category's layout puts a liquid into an empty box; a stored state the steps read as
        // neither liquid nor gas stays empty, for the analyst to choose before the save
        showText(Combstat, fromUtf8(source->mediumState));

        Lblxianshi[42]->setVisible(false);
        TextXC->setVisible(false);
        TextXC->setText(QStringLiteral("0"));
        selectItem(Cmbrqtype, source->containmentIndex);
        if (source->containmentIndex == 2) {
            TextXC->setText(fromUtf8(source->mitigationText));
            Lblxianshi[42]->setVisible(true);
            TextXC->setVisible(true);
        }
        hazardIsPipeline = source->pipeline;
        hazardReadFailed = false;
        Cmdeditwxyms->setEnabled(true);

        if (Listsgqj->count() > 0) {
            selectItem(Listsgqj, 0);
        } else {
            for (QLineEdit* box : Txtleakgl) {
                if (box != nullptr) {
                    box->clear();
                }
            }
        }

        hazardRouteText.clear();
        const float height = static_cast<float>(twipsHeight(Pic1));
        float a = 0;
        float b = 0;
        if (source->x2 && source->y2) {
            a = (static_cast<float>(*source->x2) - mapOriginX) * scale;
            b = height - (static_cast<float>(*source->y2) - mapOriginY) * scale;
        }
        if (!source->x1 || !source->y1) {
            return;
        }
        // the window keeps world metres; drawing subtracts the map origin
        hazardPosX = static_cast<float>(*source->x1);
        hazardPosY = static_cast<float>(*source->y1);
        hazardPlaced = true;
        const float x = (hazardPosX - mapOriginX) * scale;
        const float y = height - (hazardPosY - mapOriginY) * scale;
        const bool inside = x >= 0 && x <= static_cast<float>(twipsWidth(Pic1)) && y >= 0 && y <= height;
        if (!hazardIsPipeline) {
            if (inside) {
                Shapewxy->move(x - Shapewxy->width() / 2, y - Shapewxy->height() / 2);
                Shapewxy->show();
            }
        } else {
            std::string route;
            if (source->route) {
                route = *source->route;
            } else if (a > 0 && b > 0) {
                // an older two-point pipeline becomes a route once
                route = hazards::twoPointRouteText(*source->x1, *source->y1, *source->x2, *source->y2);
                hazards::storeHazardRoute(*projectDb, id, route);
            }
            hazardRouteText = fromUtf8(route);
            int n = 0;
            for (const hazards::RoutePoint& point : hazards::drawnRoutePoints(route)) {
                const float px = (static_cast<float>(point.x) - mapOriginX) * scale;
                const float py = height - (static_cast<float>(point.y) - mapOriginY) * scale;
                if (static_cast<int>(LineGD.size()) <= n) {
                    MapOverlayLine* line = Pic1->addLine(arrayName("LineGD", n));
                    line->setColor(LineGD[0]->color());
                    line->setBorderWidth(LineGD[0]->borderWidth());
                    LineGD.push_back(line);
                }
                LineGD[static_cast<std::size_t>(n)]->setPoints(px, py, px, py);
                LineGD[static_cast<std::size_t>(n)]->show();
                if (n > 0) {
                    LineGD[static_cast<std::size_t>(n - 1)]->setEnd(px, py);
                }
                ++n;
            }
            if (n >= 2) {
                LineGD[static_cast<std::size_t>(n - 1)]->hide();
            }
        }
        basedata::centreMapOn(*this, x, y);
    } catch (const std::exception& error) {
        showSourceUnread(*this);
        dialogs().inform(basedata::errorText(error));
    }
}

void Formtest::Listwxy_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    const bool rows = Listwxy->count() > 0;
    const bool enterprise = Listqy->currentRow() > 0;
    popUpListMenu(*this, *mnu_wxy, *Listwxy, x, y,
                  {{mnu_wxybd, rows},
                   {mnu_wxyms, rows},
                   {mnu_wxyDEL, rows},
                   {mnu_wxycopy, rows && enterprise && !hazardReadFailed},
                   {mnu_wxyADD, enterprise},
                   {mnu_sgqj, rows}},
                  mnu_wxybd);
}

// ================================================================ add, copy, discard

void Formtest::showNewSourceForEditing()
{
    sizePropertyPaneAround(Framewxy);
    Pictshuxing->setVisible(true);
    Framewxy->setVisible(true);
    Framewxyname->setEnabled(false);
    Framewxyms->setEnabled(true);
    Cmdeditwxyms->setText(kCaptionSave);
    Cmdeditwxyms->setEnabled(true);
    Cmdclosewxyms->setText(kCaptionDiscard);
    selectItem(Listwxy, Listwxy->count() - 1);
}

void Formtest::mnu_wxyADD_Click()
{
    CloseEditPanels();
    Framesg->setVisible(false);
    {
        const QSignalBlocker quiet(Listwxy);
        Listwxy->addItem(kNewSource);
    }
    lblwzmc->setText(kNoSubstance);
    markNewRow(hazardIds, Listwxy->count());
    for (QLineEdit* box : Textwxy) {
        box->clear();
    }
    for (QCheckBox* box : Chkbj) {
        box->setChecked(false);
    }
    Cmbwd->setEditText({});
    CmbYL->setEditText({});
    Textwxy[9]->setText(QStringLiteral("10"));
    // a new source has no position until it is placed on the map
    hazardPlaced = false;
    hazardRouteText.clear();
    showNewSourceForEditing();
    showText(Combwxy, Combwxy->itemText(0));
    EnableMainCommands(false);
    Combwxy_Click();
}

void Formtest::mnu_wxycopy_Click()
{
    const int row = Listwxy->currentRow();
    const int id = idAt(hazardIds, row);
    if (row < 0 || id < 0 || projectDb == nullptr) {
        return;
    }
    if (hazardReadFailed) {
        // the copy takes the panel's values, which are not the selected source's
        dialogs().inform(kSourceNotRead);
        return;
    }
    try {
        // the copy lies where the copied source lies, in world metres
        hazardPlaced = false;
        hazardRouteText.clear();
        const hazards::HazardSourcePlacement placement = hazards::placementOfCopy(*projectDb, id);
        hazardPlaced = placement.x1.has_value() && placement.y1.has_value();
        if (hazardPlaced) {
            hazardPosX = *placement.x1;
            hazardPosY = *placement.y1;
        }
        hazardRouteText = fromUtf8(placement.route);
    } catch (const std::exception& error) {
        dialogs().inform(basedata::errorText(error));
        return;
    }
    Framesg->setVisible(false);
    const QString name = Listwxy->item(row)->text() + QStringLiteral("(复制)");
    Textwxy[3]->setText(name);
    {
        const QSignalBlocker quiet(Listwxy);
        Listwxy->addItem(name);
    }
    markNewRow(hazardIds, Listwxy->count());
    showNewSourceForEditing();
    EnableMainCommands(false);
}

void Formtest::Cmdclosewxyms_Click()
{
    if (Cmdclosewxyms->text() != kCaptionDiscard) {
        Framewxy->setVisible(false);
        Pictshuxing->setVisible(false);
        return;
    }
    Framewxyname->setEnabled(true);
    Framewxyms->setEnabled(false);
    const int last = Listwxy->count() - 1;
    if (last >= 0 && idAt(hazardIds, last) == -1) {
        {
            const QSignalBlocker quiet(Listwxy);
            delete Listwxy->takeItem(last);
        }
        if (Listwxy->count() > 0) {
            selectItem(Listwxy, Listwxy->count() - 1);
        } else {
            clearSourceFields(*this);
            Framewxy->setVisible(false);
            Pictshuxing->setVisible(false);
        }
    } else {
        Listwxy_Click();
    }
    Cmdeditwxyms->setText(kCaptionEdit);
    Cmdclosewxyms->setText(kCaptionClose);
    EnableMainCommands(true);
}

// ================================================================ save

void Formtest::Cmdeditwxyms_Click()
{
    if (Cmdeditwxyms->text() == kCaptionEdit) {
        if (hazardReadFailed) {
            dialogs().inform(kSourceNotRead);
            return;
        }
        Framesg->setVisible(false);
        Framewxyname->setEnabled(false);
        Framewxyms->setEnabled(true);
        Cmdclosewxyms->setText(kCaptionDiscard);
        Cmdeditwxyms->setText(kCaptionSave);
        EnableMainCommands(false);
        return;
    }
    const int savedListIndex = Listwxy->currentRow();
    if (projectDb == nullptr || systemDb == nullptr || savedListIndex < 0) {
        return;
    }
    hazards::HazardSourceForm form;
    for (int i = 0; i < hazards::textBoxCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        form.texts[u] = toUtf8(Textwxy[u]->text());
        form.captions[u] = toUtf8(Lblfushu[u]->text());
        form.shown[u] = !Textwxy[u]->isHidden();
    }
    form.categoryText = toUtf8(hazardCategoryText());
    form.mediumState = toUtf8(shownText(Combstat));
    form.containmentIndex = Cmbrqtype->currentIndex();
    form.mitigationText = toUtf8(TextXC->text());
    form.mitigationShown = !TextXC->isHidden();
    for (int k = 0; k < hazards::componentCount; ++k) {
        form.components[static_cast<std::size_t>(k)] = Chkbj[static_cast<std::size_t>(k)]->isChecked();
    }
    hazards::HazardSourcePlacement placement;
    if (hazardPlaced) {
        placement.x1 = hazardPosX;
        placement.y1 = hazardPosY;
    }
    placement.route = toUtf8(hazardRouteText);
    const int stored = idAt(hazardIds, savedListIndex);
    const int enterprise = idAt(enterpriseIds, Listqy->currentRow());
    // the checks' fillings stay in the panel, also when a later check refuses
    const auto showFillings = [&] {
        for (int i = 0; i < hazards::textBoxCount; ++i) {
            const QString text = fromUtf8(form.texts[static_cast<std::size_t>(i)]);
            if (Textwxy[static_cast<std::size_t>(i)]->text() != text) {
                Textwxy[static_cast<std::size_t>(i)]->setText(text);
            }
        }
        TextXC->setText(fromUtf8(form.mitigationText));
    };
    try {
        const auto outcome = hazards::saveHazardSourceForm(
            *projectDb, *systemDb, form, toUtf8(Textpjwd->text()),
            stored >= 0 ? std::optional<int>(stored) : std::nullopt, enterprise < 0 ? 0 : enterprise, placement);
        showFillings();
        if (outcome.refusal) {
            dialogs().inform(fromUtf8(*outcome.refusal));
            return;
        }
        const auto& saved = outcome.saved;
        if (static_cast<int>(hazardIds.size()) <= savedListIndex) {
            hazardIds.resize(static_cast<std::size_t>(savedListIndex) + 1, 0);
        }
        hazardIds[static_cast<std::size_t>(savedListIndex)] = saved.id;
        Listwxy->item(savedListIndex)->setText(fromUtf8(saved.name));
    } catch (const std::exception& error) {
        // nothing of the save is kept: the panel stays in edit mode for a correction
        showFillings();
        dialogs().inform(fromUtf8(quarnel::db::saveFailureText(error)));
        return;
    }
    EnableMainCommands(true);
    Cmdeditwxyms->setText(kCaptionEdit);
    Cmdclosewxyms->setText(kCaptionClose);
    Framewxyname->setEnabled(true);
    Framewxyms->setEnabled(false);
    Listwxy_Click();
}

// ================================================================ delete

void Formtest::mnu_wxyDEL_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("确定要删除该危险源吗？"), {}, MessageIcon::None)) {
        return;
    }
    clearMapMode();
    CloseEditPanels();
    if (Listwxy->count() == 0 || projectDb == nullptr) {
        return;
    }
    const int p = Listwxy->currentRow();
    const int id = idAt(hazardIds, p);
    if (p < 0 || id < 0) {
        dialogs().inform(QStringLiteral("没有选择要删除的危险源！"));
        return;
    }
    try {
        hazards::deleteHazardSource(*projectDb, id);
    } catch (const std::exception& error) {
        dialogs().inform(basedata::errorText(error));
        return;
    }
    // the source's marker or route leaves the map at once, and with it the contours and zones
    // drawn from results that counted it
    redrawMapLayers(DrawnOverLayers::Drop);
    hazardIds.erase(hazardIds.begin() + p);
    {
        const QSignalBlocker quiet(Listwxy);
        delete Listwxy->takeItem(p);
    }
    if (Listwxy->count() > 0) {
        selectItem(Listwxy, std::min(p, Listwxy->count() - 1));
    } else {
        // no next source is shown in its place: the deleted one's marker or route goes here
        Shapewxy->hide();
        for (MapOverlayLine* line : LineGD) {
            line->hide();
        }
        clearSourceFields(*this);
    }
}

} // namespace quarnel
