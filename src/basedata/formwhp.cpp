#include "basedata/formwhp.h"
#include "platform/commandguard.h"

#include "app/controlfactory.h"
#include "basedata/panelsupport.h"
#include "basedata/substancebounds.h"
#include "basedata/substancecatalogue.h"
#include "platform/clickfilter.h"
#include "platform/core/twips.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/dialogs.h"
#include "platform/disabledtext.h"
#include "platform/flexgrid.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace basedata {

using quarnel::arrayName;
using quarnel::db::DbError;
using quarnel::db::Value;
namespace Substance = quarnel::db::schema::Substance;

namespace {

constexpr int kGridColumns = 9;
constexpr int kPropertyBoxes = 17;
constexpr int kHiddenBox = 14; // carries W_no through an edit unchanged
constexpr int kExplosionLimitBox = 5;

const char* const kGridHeaders[kGridColumns] = {"序号", "中文名称", "英文名称", "分子式", "分子量",
                                                "CAS号", "RTECS号", "UN编号", "危险货物编号"};
const char* const kSearchColumns[] = {"中文名称", "英文名称", "分子式", "分子量",
                                      "CAS号", "RTECS号", "UN编号", "危险货物编号"};
const char* const kOperators[] = {"左边包含", "右边包含", "任意包含", "等于"};

//! A property box: the column its tag names, the caption beside it (a column the steps read
//! as a number has it with its bound, so that a refusal at the gates names the same box),
//! its place in the frame's four rows and columns (1-based; 0 for the hidden box).
struct PropertyBox {
    const char* column;
    const char* caption;
    int row;
    int column_;
};
const PropertyBox kBoxes[kPropertyBoxes] = {
    {Substance::liquidDensity, liquidDensityBound.caption, 1, 1},
    {Substance::gasDensity, gasDensityBound.caption, 2, 1},
    {Substance::heatOfVaporisation, heatOfVaporisationBound.caption, 3, 1},
    {Substance::molarMass, molarMassBound.caption, 1, 2},
    {Substance::boilingPoint, boilingPointBound.caption, 2, 2},
    {Substance::lowerExplosionLimit, lowerExplosionLimitBound.caption, 3, 2},
    {Substance::liquidSpecificHeat, liquidHeatCapacityBound.caption, 4, 1},
    {Substance::gasSpecificHeat, gasHeatCapacityBound.caption, 1, 3},
    {Substance::heatOfCombustion, heatOfCombustionBound.caption, 2, 3},
    {Substance::exposureLimit, exposureLimitBound.caption, 1, 4},
    {Substance::toxicA, toxicABound.caption, 2, 4},
    {Substance::toxicB, toxicBBound.caption, 3, 4},
    {Substance::toxicN, toxicNBound.caption, 4, 4},
    {Substance::burningRate, burningRateBound.caption, 3, 3},
    {Substance::dangerousGoodsNumber, nullptr, 0, 0},
    {Substance::vapourPressure, vapourPressureBound.caption, 4, 2},
    {Substance::idlh, "生命健康值IDLH(ppm)", 4, 3},
};

// the form's layout [twips]
constexpr double kMargin = 120;
constexpr double kWidth = 13320;
constexpr double kCellWidth = 3240;  // one of the property frame's four columns
constexpr double kCaptionWidth = 2160;
constexpr double kBoxWidth = 960;
constexpr double kRowPitch = 420;

QString text(const std::string& s) { return fromUtf8(s); }

}  // namespace

Formwhp::Formwhp(quarnel::Dialogs& dialogs, quarnel::db::Database& systemDb,
                 std::shared_ptr<SubstancePickTarget> target, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      dialogs_(dialogs), systemDb_(systemDb), target_(std::move(target))
{
    setObjectName(QStringLiteral("Formwhp"));
    setWindowTitle(QStringLiteral("物质名称选择"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // the properties are shown in disabled boxes until 修改
    quarnel::useReadableDisabledText(*this);
}

Formwhp::~Formwhp()
{
    Form_Unload();
}

void Formwhp::buildControls()
{
    using quarnel::makeButton;
    using quarnel::makeCaption;
    using quarnel::makeControl;
    using quarnel::makeFrame;
    using quarnel::makeLabel;
    using quarnel::makeTextBox;

    Framefind = makeFrame(this, "Framefind", QStringLiteral("查找条件"), {kMargin, 60, kWidth, 1340});
    makeCaption(Framefind, QStringLiteral("查找栏目："), {120, 300, 1100, 300});
    Combo1 = quarnel::makeCombo(Framefind, "Combo1", {1220, 270, 2200, 330});
    makeCaption(Framefind, QStringLiteral("比较符："), {3720, 300, 900, 300});
    List1 = quarnel::makeList(Framefind, "List1", {4620, 220, 1700, 1060});
    makeCaption(Framefind, QStringLiteral("关键字："), {6620, 300, 900, 300});
    Textkey = makeTextBox(Framefind, QStringLiteral("Textkey"), {7520, 270, 3900, 330});
    Cmdfind = makeButton(Framefind, QStringLiteral("Cmdfind"), QStringLiteral("查找"), {11700, 240, 1380, 400});

    Grid1 = makeControl<QTableWidget>(this, QStringLiteral("Grid1"), {kMargin, 1480, kWidth, 3900});
    quarnel::setupFlexGrid(Grid1, 2, kGridColumns, 1, 0);
    Lbltishi = makeLabel(this, QStringLiteral("Lbltishi"), {}, {kMargin, 5440, kWidth, 300});

    Framewh = makeFrame(this, "Framewh", QStringLiteral("当前物质理化参数"), {kMargin, 5800, kWidth, 2460});
    Textwz.assign(kPropertyBoxes, nullptr);
    Lblwz.assign(kPropertyBoxes - 1, nullptr);
    for (int box = 0; box < kPropertyBoxes; ++box) {
        const PropertyBox& spec = kBoxes[box];
        const double left = 120 + (spec.column_ - 1) * kCellWidth;
        const double top = 300 + (spec.row - 1) * kRowPitch;
        QLineEdit* field = makeTextBox(Framewh, arrayName("Textwz", box),
                                       {left + kCaptionWidth, top, kBoxWidth, 330});
        field->setProperty("tag", QString::fromUtf8(spec.column));
        field->setEnabled(false);
        Textwz[box] = field;
        if (box == kHiddenBox) {
            field->setVisible(false);
            continue;
        }
        const int labelIndex = box < kHiddenBox ? box : box - 1;
        QLabel* caption = makeLabel(Framewh, arrayName("Lblwz", labelIndex), QString::fromUtf8(spec.caption),
                                    {left, top + 30, kCaptionWidth - 60, 300});
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Lblwz[labelIndex] = caption;
    }
    Cmdedit = makeButton(Framewh, QStringLiteral("Cmdedit"), QStringLiteral("修改"), {10260, 1980, 1380, 400});
    cmdCancel = makeButton(Framewh, QStringLiteral("cmdCancel"), QStringLiteral("忽略"), {11760, 1980, 1380, 400});
    cmdCancel->setVisible(false);

    // the picker floats over the grid: a small blue box with a white caption
    Pictxuan = makeControl<QFrame>(this, QStringLiteral("Pictxuan"), {kMargin + 10000, 1780, 720, 330});
    Pictxuan->setAutoFillBackground(true);
    QPalette blue = Pictxuan->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    Pictxuan->setPalette(blue);
    Lblxuanqu = makeLabel(Pictxuan, QStringLiteral("Lblxuanqu"), QStringLiteral("选取"), {0, 0, 720, 330});
    Lblxuanqu->setAlignment(Qt::AlignCenter);
    QPalette white = Lblxuanqu->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Lblxuanqu->setPalette(white);
    Lblxuanqu->setCursor(Qt::PointingHandCursor);
    Pictxuan->raise();

    connect(Cmdfind, &QPushButton::clicked, this, [this] { quarnel::runCommand(dialogs_, [this] { Cmdfind_Click(); }); });
    connect(Cmdedit, &QPushButton::clicked, this, [this] { quarnel::runCommand(dialogs_, [this] { Cmdedit_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { quarnel::runCommand(dialogs_, [this] { cmdCancel_Click(); }); });
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!settingCell_) {
            Grid1_SelChange();
        }
    });
    quarnel::onClick(Lblxuanqu, [this] { Lblxuanqu_Click(); });
    Grid1->viewport()->installEventFilter(this);
}

bool Formwhp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Grid1_MouseUp(mouse->button(), quarnel::pixelsToTwips(mouse->position().x()),
                      quarnel::pixelsToTwips(mouse->position().y()));
    }
    return QWidget::eventFilter(watched, event);
}

void Formwhp::Form_Load()
{
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        for (const char* caption : kSearchColumns) {
            Combo1->addItem(QString::fromUtf8(caption));
        }
        Combo1->setCurrentIndex(0);
    }
    List1->clear();
    for (const char* op : kOperators) {
        List1->addItem(QString::fromUtf8(op));
    }
    List1->setCurrentRow(2);

    substanceRs_ = openSubstances(systemDb_);
    recordsetOpen_ = true;

    const double width = quarnel::twipsWidth(Grid1);
    const auto whole = [](double twips) { return std::round(twips); };
    {
        const QSignalBlocker quiet(Grid1);
        quarnel::setupFlexGrid(Grid1, 2, kGridColumns, 1, 0);
        quarnel::setColumnWidthTwips(Grid1, 0, whole(width / 18));
        quarnel::setColumnWidthTwips(Grid1, 1, whole(width / 5));
        quarnel::setColumnWidthTwips(Grid1, 2, whole(width / 5));
        for (int column = 3; column <= 7; ++column) {
            quarnel::setColumnWidthTwips(Grid1, column, whole(width / 10));
        }
        quarnel::setColumnWidthTwips(Grid1, 8, whole(width / 10 + 200));
        for (int column = 0; column < kGridColumns; ++column) {
            quarnel::setCellText(Grid1, 0, column, QString::fromUtf8(kGridHeaders[column]));
        }
    }

    substanceRs_.moveFirst();
    if (preselectSubstanceNo > 0) {
        findSubstanceNumber(substanceRs_, std::to_string(preselectSubstanceNo));
    }
    const int listed = listSubstances();
    const int total = substanceRs_.recordCount();
    if (listed == kMaxListedRows) {
        Lbltishi->setText(QStringLiteral("共计%1,只列出了50条记录！").arg(total));
    } else if (total > 0) {
        Lbltishi->setText(QStringLiteral("共计%1条记录。").arg(total));
    } else {
        Lbltishi->setText(QStringLiteral("没有符合条件的记录！"));
    }
    setCurrentCell(0, Grid1->currentColumn() < 0 ? 0 : Grid1->currentColumn());
    Grid1_SelChange();
    Form_Resize();
}

int Formwhp::listSubstances()
{
    const QSignalBlocker quiet(Grid1);
    int n = 1;
    while (!substanceRs_.eof() && !substanceRs_.empty() && n <= kMaxListedRows) {
        if (n > Grid1->rowCount() - 1) {
            Grid1->setRowCount(n + 1);
        }
        const int columns = std::min(kGridColumns, substanceRs_.fieldCount());
        for (int column = 0; column < columns; ++column) {
            quarnel::setCellText(Grid1, n, column, text(substanceFieldText(substanceRs_.field(column))));
        }
        ++n;
        substanceRs_.moveNext();
    }
    return n - 1;
}

void Formwhp::setCurrentCell(int row, int column)
{
    settingCell_ = true;
    Grid1->setCurrentCell(row, column);
    settingCell_ = false;
}

void Formwhp::Cmdfind_Click()
{
    const QString key = Textkey->text().trimmed();
    Textkey->setText(key);
    if (key.isEmpty()) {
        dialogs_.inform(QStringLiteral("没有输入关键字，不能查找！"));
        return;
    }
    try {
        const std::string column = searchColumnOfItem(systemDb_, Combo1->currentIndex());
        substanceRs_ = searchSubstances(systemDb_, column, substanceMatchOfItem(List1->currentRow()), toUtf8(key));
        recordsetOpen_ = true;
    } catch (const std::exception& error) {
        dialogs_.inform(errorText(error));
        return;
    }

    {
        const QSignalBlocker quiet(Grid1);
        Grid1->setRowCount(2);
    }
    substanceRs_.moveFirst();
    const int listed = listSubstances();
    const int total = substanceRs_.recordCount();
    if (listed > 0) {
        Framewh->setVisible(true);
        Lbltishi->setText(listed == kMaxListedRows ? QStringLiteral("共计%1,只列出前50条记录！").arg(total)
                                                   : QStringLiteral("共计%1条记录。").arg(total));
    } else {
        const QSignalBlocker quiet(Grid1);
        for (int column = 0; column < kGridColumns; ++column) {
            quarnel::setCellText(Grid1, 1, column, QString());
        }
        Framewh->setVisible(false);
        Lbltishi->setText(QStringLiteral("没有符合条件的记录！"));
    }
    setCurrentCell(1, Grid1->currentColumn() < 0 ? 1 : Grid1->currentColumn());
    Grid1_SelChange();
}

void Formwhp::Grid1_SelChange()
{
    if (Grid1->currentRow() <= 0) {
        setCurrentCell(1, 1);
    } else {
        const int column = Grid1->currentColumn();
        Textkey->setText(quarnel::cellText(Grid1, Grid1->currentRow(), column));
        Combo1->setCurrentIndex(column - 1 < Combo1->count() ? column - 1 : -1);
    }
    const QString number = quarnel::cellText(Grid1, Grid1->currentRow(), 0);
    if (number.isEmpty()) {
        return;
    }
    findSubstanceNumber(substanceRs_, toUtf8(number));
    showProperties();
}

void Formwhp::showProperties()
{
    if (substanceRs_.bof() || substanceRs_.eof()) {
        return;
    }
    const int nameIndex = substanceRs_.fieldIndex(Substance::chineseName);
    const QString name = nameIndex >= 0 ? text(substanceFieldText(substanceRs_.field(nameIndex))) : QString();
    Framewh->setTitle(name + QStringLiteral("->理化参数"));
    for (QLineEdit* box : Textwz) {
        const int index = substanceRs_.fieldIndex(toUtf8(box->property("tag").toString()));
        box->setText(index >= 0 ? text(substanceFieldText(substanceRs_.field(index))) : QString());
    }
}

void Formwhp::Grid1_MouseUp(Qt::MouseButton, double x, double y)
{
    if (Grid1->currentRow() >= 1 && !quarnel::cellText(Grid1, Grid1->currentRow(), 0).isEmpty()) {
        quarnel::moveTwips(Pictxuan, quarnel::twipsLeft(Grid1) + x + 100, quarnel::twipsTop(Grid1) + y + 100);
        Pictxuan->raise();
    }
}

void Formwhp::Lblxuanqu_Click()
{
    // a pick never fails visibly: whatever goes wrong, the form closes
    try {
        const int row = Grid1->currentRow();
        if (target_) {
            target_->substancePicked(quarnel::cellText(Grid1, row, 0), quarnel::cellText(Grid1, row, 1));
        }
    } catch (...) {
    }
    close();
}

void Formwhp::setEditing(bool editing)
{
    for (QLineEdit* box : Textwz) {
        box->setEnabled(editing);
    }
    Cmdedit->setText(editing ? kCaptionSave : kCaptionEdit);
    cmdCancel->setVisible(editing);
    Framefind->setEnabled(!editing);
    Grid1->setEnabled(!editing);
}

QString Formwhp::captionOfBox(int box) const
{
    if (box == kHiddenBox || box < 0 || box >= kPropertyBoxes) {
        return {};
    }
    const QLabel* caption = Lblwz[static_cast<std::size_t>(box < kHiddenBox ? box : box - 1)];
    return caption ? caption->text() : QString();
}

void Formwhp::Cmdedit_Click()
{
    if (Cmdedit->text() != kCaptionSave) {
        setEditing(true);
        return;
    }

    // A limit that is no number is not dropped: stored as Null, it would leave the substance
    // without its explosive cloud and fire without a word. The save refuses it by name below.
    if (lowerExplosionLimitOfHundredOrMore(toUtf8(Textwz[kExplosionLimitBox]->text().trimmed()))) {
        dialogs_.inform(QStringLiteral("爆炸下限为V%，不能超过100！"));
        Textwz[kExplosionLimitBox]->setFocus();
        return;
    }

    std::vector<SubstanceProperty> entries;
    entries.reserve(Textwz.size());
    for (QLineEdit* box : Textwz) {
        entries.push_back({toUtf8(box->property("tag").toString()), toUtf8(box->text().trimmed())});
    }
    try {
        if (const auto refusal = saveSubstanceProperties(systemDb_, substanceRs_, entries)) {
            dialogs_.inform(captionOfBox(static_cast<int>(refusal->property)) + u' ' + text(refusal->reason));
            Textwz[refusal->property]->setFocus();
            return;
        }
    } catch (const std::exception& error) {
        dialogs_.inform(errorText(error));
        return;
    }
    setEditing(false);
}

void Formwhp::cmdCancel_Click()
{
    showProperties();
    setEditing(false);
}

void Formwhp::Form_Resize()
{
    const int width = quarnel::twipsToWholePixels(quarnel::twipsLeft(Framewh) + quarnel::twipsWidth(Framewh) + kMargin);
    const int height = quarnel::twipsToWholePixels(quarnel::twipsTop(Framewh) + quarnel::twipsHeight(Framewh) + kMargin);
    if (size() != QSize(width, height)) {
        resize(width, height);
    }
}

void Formwhp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Formwhp::Form_Unload()
{
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    substanceRs_ = quarnel::db::Recordset();
    recordsetOpen_ = false;
}

void Formwhp::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

}  // namespace basedata
