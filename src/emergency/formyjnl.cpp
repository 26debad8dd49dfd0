/*
 * The emergency-capability questionnaire window. Its upper part shows five capability captions,
 * each with its group labels and a disabled completion check box per group. Below it sits a frame
 * holding a two-column grid in which the leaves of one group are scored. Clicking a group label
 * loads that group's leaves from the project database into the grid. Clicking a grid row places
 * the combo box over that row's score cell, and choosing an item writes it into the cell and
 * changes the button caption from 关闭 to 存盘. That caption is the only record of unsaved changes:
 * while it reads 存盘, labels refuse to open another group and closing through the frame asks first.
 * Saving stores the group's scores and updates that group's check box.
 */
#include "emergency/formyjnl.h"
#include "platform/commandguard.h"

#include "app/controlfactory.h"
#include "app/formteststate.h"
#include "emergency/indicatortree.h"
#include "platform/core/twips.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/flexgrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace quarnel::emergency {



namespace {

// These two captions are compared by text to tell whether the grid holds unsaved scores.
const QString kCaptionClose = QStringLiteral("关闭");
const QString kCaptionSave = QStringLiteral("存盘");

constexpr double kClientSize = 9120;
// Labels start in the design colour, take the hover colour when the mouse moves over them, and
// return to the rest colour when the mouse moves over the window.
const QColor kDesignColour(0, 0, 0xC0);  // &H00C00000
const QColor kHoverColour(255, 0, 0);    // 255
const QColor kRestColour(0, 0, 255);     // &HFF0000

// The lefts are in twips: the caption, the column of group labels and the column of check boxes.
// The groups are the label captions in order; index i belongs to group code "C<capability><i+1>".
struct Capability {
    const char* caption;
    double captionLeft;
    double groupLeft;
    double checkLeft;
    std::vector<const char*> groups;
};
// The table holds 19 groups in all. The check boxes follow this order, matched by position against
// groupCompletion and loadGroups.
const Capability kCapabilities[5] = {
    {"危险识别控制能力", 240, 600, 1560, {"危险辨识", "风险评价", "风险控制", "监测预警"}},
    {"应急准备能力", 2280, 2400, 3360, {"应急预案", "培训教育", "应急演习", "机构与职责"}},
    {"应急处置能力", 4080, 4080, 5400, {"指挥与协调", "消防抢险", "医疗救护", "应急疏散和避难"}},
    {"事后恢复能力", 5880, 6000, 6960, {"善后处理", "保险", "事故调查"}},
    {"应急保障能力", 7560, 7680, 8640, {"资金保障", "技术保障", "通信保障", "物资保障"}},
};
// Tops of the four label rows; no capability has more than four groups.
constexpr double kRowTops[4] = {720, 1080, 1440, 1800};

//! Labels whose place differs from their column's.
double groupLabelLeft(int capability, int index)
{
    // capability counts from 1 and index from 0.
    if (capability == 2 && index == 3) {
        return 2280;
    }
    if (capability == 3 && index == 0) {
        return 3960;
    }
    if (capability == 3 && index == 3) {
        return 3840;
    }
    if (capability == 4 && index == 1) {
        return 6240;
    }
    return kCapabilities[capability - 1].groupLeft;
}

std::string toUtf8(const QString& text) { return text.toStdString(); }
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FormYJNL::FormYJNL(Dialogs& dialogs, FormtestState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), state_(state)
{
    setObjectName(QStringLiteral("FormYJNL"));
    setWindowTitle(QStringLiteral("应急能力调查"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    // The window has a fixed size so that the twip positions of the controls and of the painted
    // lines stay in place.
    const int side = twipsToWholePixels(kClientSize);
    setFixedSize(side, side);
    buildControls();
}

void FormYJNL::buildControls()
{
    QFont songti(QStringLiteral("宋体"));
    songti.setPointSizeF(10.5);
    LblC.resize(5);
    // groupIndex runs across all capabilities, so the check boxes are named ChckNL0 to ChckNL18 in
    // table order.
    int groupIndex = 0;
    for (int k = 1; k <= 5; ++k) {
        const Capability& capability = kCapabilities[k - 1];
        LblZB1.push_back(makeLabel(this, arrayName("LblZB1", k - 1), QString::fromUtf8(capability.caption),
                                            {capability.captionLeft, 240, 1700, 240}));
        const QByteArray arrayNameText = "LblC" + QByteArray::number(k);
        for (int index = 0; index < static_cast<int>(capability.groups.size()); ++index) {
            QLabel* label = makeLabel(this, arrayName(arrayNameText.constData(), index),
                                               QString::fromUtf8(capability.groups[static_cast<std::size_t>(index)]),
                                               {groupLabelLeft(k, index), kRowTops[index], 900, 255});
            label->setFont(songti);
            // This replaces the 900-twip width given above.
            label->adjustSize();  // each label sized to its caption
            setLabelColour(label, kDesignColour);
            label->setMouseTracking(true);
            label->setCursor(Qt::PointingHandCursor);
            // The filter routes mouse moves and releases on the labels to eventFilter.
            label->installEventFilter(this);
            LblC[static_cast<std::size_t>(k - 1)].push_back(label);

            QCheckBox* done = makeCheckBox(this, arrayName("ChckNL", groupIndex), {},
                                                    {capability.checkLeft, kRowTops[index], 250, 255});
            // The check boxes only show completion; the user cannot toggle them.
            done->setEnabled(false);
            ChckNL.push_back(done);
            ++groupIndex;
        }
    }

    FrameNL = makeFrame(this, "FrameNL", {}, {120, 2400, 8895, 6615});
    QPalette highlighted = FrameNL->palette();
    highlighted.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    FrameNL->setPalette(highlighted);
    GridYJ = makeControl<QTableWidget>(FrameNL, QStringLiteral("GridYJ"), {120, 360, 8655, 5655});
    GridYJ->setPalette(palette());
    setupFlexGrid(GridYJ, 2, 2, 1, 1);
    CMDsave = makeButton(FrameNL, QStringLiteral("CMDsave"), kCaptionClose, {3960, 6120, 1095, 375});
    CMDsave->setPalette(palette());
    Cmbyj = makeCombo(this, "Cmbyj", {3720, 2520, 1575, 330});
    Cmbyj->setEditable(true);
    // typed text reaches the grid only as a choice of an item: it never becomes one
    Cmbyj->setInsertPolicy(QComboBox::NoInsert);
    Cmbyj->setEditText(QStringLiteral("Combo1"));

    connect(GridYJ, &QTableWidget::cellClicked, this, [this](int, int) { quarnel::runCommand(dialogs_, [this] { GridYJ_Click(); }); });
    connect(Cmbyj, &QComboBox::activated, this, [this](int) { quarnel::runCommand(dialogs_, [this] { Cmbyj_Click(); }); });
    connect(CMDsave, &QPushButton::clicked, this, [this] { quarnel::runCommand(dialogs_, [this] { CMDsave_Click(); }); });
}

void FormYJNL::setLabelColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void FormYJNL::Form_Load()
{
    const double width = twipsWidth(GridYJ);
    // Example: a grid 7000 twips wide gives a first column of round(6000 − 300) = 5700 and a
    // second column of 1300 less the two frame widths.
    const double first = std::round(width * 6 / 7 - 300);
    // the second column ends at the grid's inner edge: the grid's own border would otherwise
    // push it out and show a scroll bar that moves the view by a few pixels
    const double second = width - first - pixelsToTwips(2 * GridYJ->frameWidth());
    setColumnWidthTwips(GridYJ, 0, first);
    setColumnWidthTwips(GridYJ, 1, second);
    GridYJ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCellText(GridYJ, 0, 0, QStringLiteral("指标描述"));
    setCellText(GridYJ, 0, 1, QStringLiteral("能力描述"));
    GridYJ->setRowHeight(0, twipsToWholePixels(400));

    // The combo is as wide as the score column, so it covers the cell it is moved over.
    setTwipsWidth(Cmbyj, second);
    Cmbyj->clear();
    for (const char* text : capabilityScoreTexts) {
        Cmbyj->addItem(QString::fromUtf8(text));
    }
    Cmbyj->setEditText(QStringLiteral("Combo1"));
    // The frame and the combo stay hidden until a group label is clicked.
    FrameNL->setVisible(false);
    Cmbyj->setVisible(false);

    if (!state_.projectDb) {
        return;
    }
    try {
        // Completion comes in check-box order; entries beyond either list are ignored. A read
        // failure leaves the boxes as they are and reports the error.
        const std::vector<bool> complete = groupCompletion(*state_.projectDb);
        for (std::size_t i = 0; i < complete.size() && i < ChckNL.size(); ++i) {
            ChckNL[i]->setChecked(complete[i]);
        }
    } catch (const std::exception& error) {
        dialogs_.inform(QStringLiteral("数据库读取失败！") + QString::fromStdString(quarnel::db::reasonText(error)));
    }
}

void FormYJNL::LblC_Click(int capability, int index)
{
    // Opening another group would overwrite the grid, so it is refused while scores are unsaved.
    if (CMDsave->text() == kCaptionSave) {
        dialogs_.inform(QStringLiteral("您对数据已做了修改，请先存盘！"));
        return;
    }
    // Out-of-range positions and a missing database are ignored.
    if (capability < 1 || capability > 5 || index < 0
        || index >= static_cast<int>(LblC[static_cast<std::size_t>(capability - 1)].size()) || !state_.projectDb) {
        return;
    }
    const QLabel* label = LblC[static_cast<std::size_t>(capability - 1)][static_cast<std::size_t>(index)];
    std::vector<IndicatorRow> leaves;
    try {
        // Example: the third label of the second capability loads group "C23".
        leaves = loadGroupLeaves(*state_.projectDb, "C" + std::to_string(capability) + std::to_string(index + 1));
    } catch (const std::exception& error) {
        dialogs_.inform(QStringLiteral("数据库读取失败！") + QString::fromStdString(quarnel::db::reasonText(error)));
        return;
    }
    Cmbyj->setVisible(false);
    FrameNL->setVisible(true);
    FrameNL->setTitle(label->text());

    // The grid is cut back to the header and one blank row. An empty group shows that blank row,
    // and each leaf after the first adds one row.
    GridYJ->setRowCount(2);
    setCellText(GridYJ, 1, 0, QString());
    setCellText(GridYJ, 1, 1, QString());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (row > 1) {
            GridYJ->setRowCount(row + 1);
        }
        setCellText(GridYJ, row, 0, fromUtf8(leaves[i].description));
        setCellText(GridYJ, row, 1, fromUtf8(capabilityScoreText(leaves[i].score)));
    }
    // the second leaf is current; a group of one leaf keeps its only row
    GridYJ->setCurrentCell(GridYJ->rowCount() > 2 ? 2 : 1, 1);
}

void FormYJNL::GridYJ_Click()
{
    // The header row or no current row falls back to row 1, and the score column is always made
    // current.
    int row = GridYJ->currentRow();
    if (row <= 0) {
        row = 1;
    }
    GridYJ->setCurrentCell(row, 1);
    // The combo is positioned in twips: the cell's viewport position plus the grid frame, added to
    // the offsets of the frame and the grid. It is centred vertically using row 1's height.
    const double cellLeft = pixelsToTwips(GridYJ->columnViewportPosition(1) + GridYJ->frameWidth());
    const double cellTop = pixelsToTwips(GridYJ->rowViewportPosition(row) + GridYJ->frameWidth());
    const double rowHeight = pixelsToTwips(GridYJ->rowHeight(1));
    moveTwips(Cmbyj, twipsLeft(FrameNL) + twipsLeft(GridYJ) + cellLeft,
                       twipsTop(FrameNL) + twipsTop(GridYJ) + cellTop
                           + (rowHeight - twipsHeight(Cmbyj)) / 2);
    const QString shown = cellText(GridYJ, row, 1);
    // An exact, case-sensitive match selects the item. Otherwise the previous item stays selected
    // while the edit field shows the cell's text.
    const int item = Cmbyj->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) {
        Cmbyj->setCurrentIndex(item);
    }
    Cmbyj->setEditText(shown);
    Cmbyj->setVisible(true);
    Cmbyj->raise();
    if (Cmbyj->isEnabled()) {
        Cmbyj->setFocus();
    }
}

void FormYJNL::Cmbyj_Click()
{
    const int row = GridYJ->currentRow();
    if (row < 1) {
        return;
    }
    // the chosen item, not what the edit field holds
    const int item = Cmbyj->currentIndex();
    if (item < 0) {
        return;
    }
    const QString chosen = Cmbyj->itemText(item);
    Cmbyj->setEditText(chosen);
    // Only a real change marks the grid as unsaved; choosing the value already shown does not.
    if (cellText(GridYJ, row, 1) != chosen) {
        setCellText(GridYJ, row, 1, chosen);
        CMDsave->setText(kCaptionSave);
    }
}

void FormYJNL::CMDsave_Click()
{
    if (CMDsave->text() != kCaptionSave) {
        unload();
        return;
    }
    if (!state_.projectDb) {
        return;
    }
    // The caption is reset before storing, and the failure path below sets it back.
    CMDsave->setText(kCaptionClose);
    bool complete = true;
    std::vector<int> scores;
    for (int row = 1; row < GridYJ->rowCount(); ++row) {
        const QString cell = cellText(GridYJ, row, 1);
        // The score is the first character's digit, so "3…" gives 3. An empty cell or one not
        // starting with a digit gives 0.
        const int digit = !cell.isEmpty() && cell.at(0).isDigit() ? cell.at(0).digitValue() : 0;
        // The group counts as complete only when every row has a nonzero score.
        complete = complete && digit != 0;
        scores.push_back(digit);
    }
    try {
        // The group is found by the frame title, which is the label's caption, so the captions
        // must match the stored descriptions.
        const auto group = codeOfDescription(*state_.projectDb, toUtf8(FrameNL->title()));
        if (!group) {
            throw std::runtime_error("没有名为“" + toUtf8(FrameNL->title()) + "”的指标");
        }
        saveGroupScores(*state_.projectDb, *group, scores);
        const std::vector<IndicatorRow> groups = loadGroups(*state_.projectDb);
        // The check box is chosen by the group's position in loadGroups, which must follow the
        // label order.
        for (std::size_t i = 0; i < groups.size() && i < ChckNL.size(); ++i) {
            if (groups[i].code == *group) {
                ChckNL[i]->setChecked(complete);
                break;
            }
        }
    } catch (const std::exception& error) {
        // nothing was stored: the scores stay in the grid to be saved again
        CMDsave->setText(kCaptionSave);
        dialogs_.inform(QStringLiteral("数据库写入失败！") + QString::fromStdString(quarnel::db::reasonText(error)));
    }
}

void FormYJNL::LblC_MouseMove(int capability, int index)
{
    // This is the same bounds check as the click handler.
    if (capability >= 1 && capability <= 5 && index >= 0
        && index < static_cast<int>(LblC[static_cast<std::size_t>(capability - 1)].size())) {
        setLabelColour(LblC[static_cast<std::size_t>(capability - 1)][static_cast<std::size_t>(index)], kHoverColour);
    }
}

// Resets every group label to the rest colour.
void FormYJNL::Form_MouseMove()
{
    for (const auto& column : LblC) {
        for (QLabel* label : column) {
            setLabelColour(label, kRestColour);
        }
    }
}

void FormYJNL::unload()
{
    // The flag is set before close so that closeEvent skips the unsaved-changes question.
    unloading_ = true;
    close();
}

void FormYJNL::closeEvent(QCloseEvent* event)
{
    // closed through the window frame with unsaved scores: ask first
    if (!unloading_ && CMDsave->text() == kCaptionSave
        && !dialogs_.askYesNo(QStringLiteral("当前修改尚未存盘，是否放弃修改？"))) {
        // Ignoring the event keeps the window open and unloaded_ false.
        event->ignore();
        return;
    }
    // unloaded_ lets openQuestionnaire skip this window while it waits to be deleted.
    unloaded_ = true;
    event->accept();
}

void FormYJNL::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

bool FormYJNL::eventFilter(QObject* watched, QEvent* event)
{
    // A release, not a press, counts as a click, and only with the left button.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t k = 0; k < LblC.size(); ++k) {
            for (std::size_t i = 0; i < LblC[k].size(); ++i) {
                if (LblC[k][i] != watched) {
                    continue;
                }
                if (event->type() == QEvent::MouseMove) {
                    LblC_MouseMove(static_cast<int>(k) + 1, static_cast<int>(i));
                } else if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    LblC_Click(static_cast<int>(k) + 1, static_cast<int>(i));
                }
            }
        }
    }
    // The event is passed on, so the labels still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

void FormYJNL::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Each twip coordinate is rounded to whole pixels on its own. The rectangle's size is the
    // difference of rounded ends, so its edges meet the separator lines.
    const auto px = [](double twips) { return twipsToWholePixels(twips); };
    // the box round the capabilities, the column separators and the heading separator
    painter.drawRect(px(120), px(120), px(9000) - px(120), px(2280) - px(120));
    // The separators fall between the capability columns.
    for (const double x : {2040.0, 3720.0, 5760.0, 7440.0}) {
        painter.drawLine(px(x), px(120), px(x), px(2280));
    }
    // This runs below the capability captions.
    painter.drawLine(px(120), px(480), px(9000), px(480));
}

}  // namespace quarnel::emergency
