// The base data's part of the main window: the enterprise and population
// lists, the enterprise, population-area, weather and search panels, and
// their event procedures.
#include "app/controlfactory.h"
#include "app/fixedlists.h"
#include "app/formtest.h"

#include "platform/clickfilter.h"
#include "platform/core/twips.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include "platform/core/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <cmath>

namespace quarnel {

namespace {

//! Routes the mouse and key events the base-data procedures answer to them.
class BaseDataEvents : public QObject {
public:
    // The filter is parented to the window, so it is destroyed with the window; it reads the
    // window's controls and calls its procedures through window_.
    explicit BaseDataEvents(Formtest& window) : QObject(&window), window_(window) {}

protected:
    // Returning true swallows the event. Every other path ends in the base filter, so list clicks
    // and label moves still reach their targets after being reported.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every key press is dropped, the arrows included, so the current choice of these two
        // drop-down boxes changes only by picking from the open list.
        if (event->type() == QEvent::KeyPress && (watched == window_.Cmbren || watched == window_.Combo4)) {
            return true;  // a type or terrain class is picked from the list only
        }
        if (event->type() == QEvent::KeyPress && (watched == window_.Txtfs || watched == window_.TxtDQ)) {
            // A line edit leaves these keys to its parent, the grid, which would move its
            // current cell away from under the editor: the editor moves itself instead.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Masking out KeypadModifier lets the arrows and page keys of the numeric keypad count
            // as plain. Any Shift, Ctrl or Alt makes the key not plain, and the line edit then
            // handles it itself.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
                          key->key() == Qt::Key_PageDown)) {
                if (watched == window_.Txtfs) {
                    window_.Txtfs_KeyDown(key->key());
                } else {
                    window_.TxtDQ_KeyDown(key->key());
                }
                // The key is consumed here, so neither the line edit nor the grid around it sees
                // it.
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Positions arrive in pixels and are converted to twips, the unit the MouseUp
            // procedures take.
            const double x = pixelsToTwips(mouse->position().x());
            const double y = pixelsToTwips(mouse->position().y());
            // The filter sits on each list's viewport, not on the list, because the viewport is
            // the widget that receives the mouse events over the items.
            if (watched == window_.Listqy->viewport()) {
                window_.Listqy_MouseUp(mouse->button(), mouse->modifiers(), x, y);
            } else if (watched == window_.Listren->viewport()) {
                window_.Listren_MouseUp(mouse->button(), mouse->modifiers(), x, y);
            }
        } else if (event->type() == QEvent::MouseMove) {
            // Only the 16 direction labels give an index of 0 or more; the other watched objects
            // give -1 and are passed on untouched.
            if (const int index = labelIndex(watched); index >= 0) {
                window_.Lblw_MouseMove(index);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Lblw is filled in the order of the direction table, so the position found here is the
    // direction index 0–15 that Lblw_MouseMove receives.
    int labelIndex(QObject* watched) const
    {
        for (std::size_t i = 0; i < window_.Lblw.size(); ++i) {
            if (window_.Lblw[i] == watched) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    Formtest& window_;
};

}  // namespace

// All positions and sizes are in twips. The event filter is installed near the end because it
// needs Listqy, Listren, Cmbren, Combo4, Txtfs, TxtDQ and every Lblw label to exist already.
void Formtest::buildBaseDataPanels()
{
    // left pane: the enterprise list with the hazard sources of the selected enterprise
    Framewxyname = makeFrame(Pictleft, "Framewxyname", QStringLiteral("现有企业信息"), {120, 20, 3600, 9000});
    Framewxyname->setVisible(false);
    Listqy = makeList(Framewxyname, "Listqy", {120, 300, 3440, 3300});
    Listwxy = makeList(Framewxyname, "Listwxy", {120, 3720, 3440, 3900});
    CMDbuju = makeButton(Framewxyname, QStringLiteral("CMDbuju"), QStringLiteral("打开企业内布局图"), {120, 7740, 2000, 400});
    CMDSHEET = makeButton(Framewxyname, QStringLiteral("CMDSHEET"), QStringLiteral("企业信息文件"), {2200, 7740, 1360, 400});
    Cmdclosewxy = makeButton(Framewxyname, QStringLiteral("Cmdclosewxy"), QStringLiteral("关闭"), {2200, 8280, 1360, 400});
    bindClickHandler(Listqy, [this] { Listqy_Click(); }, choiceGuard());
    connect(CMDbuju, &QPushButton::clicked, this, command(&Formtest::CMDbuju_Click));
    connect(CMDSHEET, &QPushButton::clicked, this, command(&Formtest::CMDSHEET_Click));
    connect(Cmdclosewxy, &QPushButton::clicked, this, command(&Formtest::Cmdclosewxy_Click));

    Framerenname = makeFrame(Pictleft, "Framerenname", QStringLiteral("人口区域名称"), {120, 20, 3600, 9000});
    Framerenname->setVisible(false);
    Listren = makeList(Framerenname, "Listren", {120, 300, 3440, 7800});
    Cmdcloseren = makeButton(Framerenname, QStringLiteral("Cmdcloseren"), QStringLiteral("关闭"), {2200, 8280, 1360, 400});
    bindClickHandler(Listren, [this] { Listren_Click(); }, choiceGuard());
    connect(Cmdcloseren, &QPushButton::clicked, this, command(&Formtest::Cmdcloseren_Click));

    // property pane: the enterprise record
    Frameqy = makeFrame(Pictshuxing, "Frameqy", QStringLiteral("企业重大危险源描述"), {40, 40, 6600, 3600});
    Frameqyms = makeFrame(Frameqy, "Frameqyms", {}, {120, 300, 6360, 2700});
    // Four slots are made but only slots 0 and 3 get labels; slots 1 and 2 stay null.
    // Cmdeditqy_Click looks up a caption by box index and tests the slot for null.
    Lblqy.assign(4, nullptr);
    Lblqy[0] = makeLabel(Frameqyms, arrayName("Lblqy", 0), QStringLiteral("企业名称："), {120, 240, 1400, 300});
    TextQY.push_back(makeTextBox(Frameqyms, arrayName("TextQY", 0), {1560, 200, 4600, 330}));
    // The tag names the table column of the box. boundTexts pairs each box's text with its tag,
    // and Listqy_Click fills the box tagged 企业名称 from the stored name.
    TextQY[0]->setProperty("tag", QStringLiteral("企业名称"));
    Lblqy[3] = makeLabel(Frameqyms, arrayName("Lblqy", 3), QStringLiteral("重大危险源辨识："), {120, 700, 2000, 300});
    // The six boxes fill two columns of three: i % 2 picks the column (x 120 or 3220) and i / 2
    // picks the row (y 1050, 1470, 1890). For example, i = 3 goes to x 3220, y 1470.
    for (int i = 0; i < 6; ++i) {
        Checkqy.push_back(makeCheckBox(Frameqyms, arrayName("Checkqy", i),
                                       QString::fromUtf8(fixedlists::enterpriseHazardTypes[i]),
                                       {120.0 + (i % 2) * 3100, 1050.0 + (i / 2) * 420, 3000, 300}));
    }
    Cmdeditqy = makeButton(Frameqy, QStringLiteral("Cmdeditqy"), QStringLiteral("修改"), {3840, 3090, 1200, 400});
    Cmdcloseqy = makeButton(Frameqy, QStringLiteral("Cmdcloseqy"), QStringLiteral("关闭"), {5160, 3090, 1200, 400});
    connect(Cmdeditqy, &QPushButton::clicked, this, command(&Formtest::Cmdeditqy_Click));
    connect(Cmdcloseqy, &QPushButton::clicked, this, command(&Formtest::Cmdcloseqy_Click));

    // property pane: the population-area record
    Frameren = makeFrame(Pictshuxing, "Frameren", {}, {40, 40, 6600, 4300});
    Frameren->setVisible(false);
    makeCaption(Frameren, QStringLiteral("人口区域描述"), {120, 160, 3000, 300});
    Framerenms = makeFrame(Frameren, "Framerenms", {}, {120, 460, 6360, 3240});
    Framerenms->setEnabled(false);
    struct AreaField {
        const char* caption;
        double top;
        double width;
        const char* hint;
    };
    // The field tops leave a gap at 900, where the area-type drop-down Cmbren is placed.
    const AreaField areaFields[] = {
        {"人口区域名称：", 180, 2600, nullptr},
        {"区域内总人数：", 540, 1200, "(人)"},
        {"全天人员存在率：", 1260, 1000, "即：人员每天处于该区域的小时数除以24。"},
        {"热辐射抵消系数：", 1740, 1000, "露天区域为1；建筑物的系数小于1。"},
        {"冲击波抵消系数：", 2220, 1000, "露天区域为1；建筑物的系数小于1；混凝土建筑小于砖结构建筑物。"},
    };
    // Each caption sits 20 twips lower than its box. A hint starts at 1900 + width and is 4400 −
    // width wide, so every hint ends at 6300; for a box 1000 wide, the hint is at 2900 and is 3400
    // wide.
    for (int i = 0; i < 5; ++i) {
        const AreaField& field = areaFields[i];
        Lblren.push_back(makeLabel(Framerenms, arrayName("Lblren", i), QString::fromUtf8(field.caption),
                                   {120, field.top + 20, 1700, 300}));
        Textren.push_back(makeTextBox(Framerenms, arrayName("Textren", i), {1860, field.top, field.width, 300}));
        if (field.hint) {
            QLabel* hint = makeCaption(Framerenms, QString::fromUtf8(field.hint),
                                       {1900 + field.width, field.top - 40, 4400 - field.width, 440});
            hint->setWordWrap(true);
            QFont small = hint->font();
            // The hint text is drawn at 85% of the label's point size, so a 9-point font becomes
            // 7.65 points.
            small.setPointSizeF(small.pointSizeF() * 0.85);
            hint->setFont(small);
        }
    }
    // These tags are given in the order of areaFields: name, head count, presence rate, then the
    // heat-radiation and blast factors.
    Textren[0]->setProperty("tag", QStringLiteral("名称"));
    Textren[1]->setProperty("tag", QStringLiteral("人口数"));
    Textren[2]->setProperty("tag", QStringLiteral("人员存在率"));
    Textren[3]->setProperty("tag", QStringLiteral("抗热辐射系数"));
    Textren[4]->setProperty("tag", QStringLiteral("抗冲击波系数"));
    Chkren = makeCheckBox(Framerenms, QStringLiteral("Chkren"), QStringLiteral("是否在厂内？"), {4600, 180, 1700, 300});
    makeCaption(Framerenms, QStringLiteral("区域类型："), {120, 920, 1700, 300});
    Cmbren = makeCombo(Framerenms, "Cmbren", {1860, 900, 2600, 300});
    makeCaption(Framerenms, QStringLiteral("区域上属："), {120, 2760, 1700, 300});
    Cmbrss = makeCombo(Framerenms, "Cmbrss", {1860, 2740, 2600, 300});
    Cmbrss->setToolTip(QStringLiteral("点击企业与危险源信息确定当前企业"));
    Cmdeditrenms = makeButton(Frameren, QStringLiteral("Cmdeditrenms"), QStringLiteral("修改"), {3840, 3800, 1200, 400});
    Cmdcloserenms = makeButton(Frameren, QStringLiteral("Cmdcloserenms"), QStringLiteral("关闭"), {5160, 3800, 1200, 400});
    bindClickHandler(Cmbrss, [this] { Cmbrss_Click(); }, choiceGuard());
    bindClickHandler(Cmbren, [this] { Cmbren_Click(); }, choiceGuard());
    connect(Cmdeditrenms, &QPushButton::clicked, this, command(&Formtest::Cmdeditrenms_Click));
    connect(Cmdcloserenms, &QPushButton::clicked, this, command(&Formtest::Cmdcloserenms_Click));

    // The captions inside the record frames stay readable while the frames are
    // disabled at rest; only the fields show their disabled state.
    for (QWidget* frame : {static_cast<QWidget*>(Frameqyms), static_cast<QWidget*>(Framerenms)}) {
        for (QLabel* caption : frame->findChildren<QLabel*>()) {
            QPalette palette = caption->palette();
            palette.setColor(QPalette::Disabled, QPalette::WindowText,
                             palette.color(QPalette::Active, QPalette::WindowText));
            caption->setPalette(palette);
        }
    }

    // property pane: the regional weather
    Frameqx = makeFrame(Pictshuxing, "Frameqx", {}, {40, 40, 11200, 6400});
    Frameqx->setVisible(false);
    makeCaption(Frameqx, QStringLiteral("气象条件描述"), {120, 120, 3000, 300});
    // the 16 direction labels around the wind rose, clockwise from east
    // an ellipse taller than wide keeps the long captions of N and S clear of their neighbours
    const double centreX = 2300, centreY = 3100, radiusX = 1800, radiusY = 2500;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 22.5 * M_PI / 180.0;
        // The label is first created at 0,0; its real width is only known from sizeHint once the
        // text is set, and it is placed by setTwipsGeometry below.
        QLabel* label = makeLabel(Frameqx, arrayName("Lblw", i), QString::fromUtf8(fixedlists::windDirections[i]),
                                  {0, 0, 1200, 280});
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        // The width is the label's preferred pixel width plus a 4-pixel margin, converted to
        // twips.
        const double width = pixelsToTwips(label->sizeHint().width() + 4);
        setTwipsGeometry(label, centreX + radiusX * std::cos(angle) - width / 2,
                         centreY + radiusY * std::sin(angle) - 140, width, 280);
        // Without mouse tracking, MouseMove only arrives while a button is held; hovering would
        // then never reach Lblw_MouseMove.
        label->setMouseTracking(true);
        Lblw.push_back(label);
        // The index i is captured by value, so each label reports its own direction.
        onClick(label, [this, i] { Lblw_Click(i); });
    }
    makeCaption(Frameqx, QStringLiteral("风向、风速和风频数据："), {4800, 120, 3100, 300});
    gdqx = makeControl<QTableWidget>(Frameqx, QStringLiteral("gdqx"), {4800, 420, 3100, 5700});
    makeCaption(Frameqx, QStringLiteral("大气稳定度数据："), {8100, 120, 2150, 300});
    GDdqwd = makeControl<QTableWidget>(Frameqx, QStringLiteral("GDdqwd"), {8100, 420, 2150, 2280});
    // The two in-place editors are children of their grids, so their geometry is in grid
    // coordinates. They start hidden and disabled.
    Txtfs = makeTextBox(gdqx, QStringLiteral("Txtfs"), {0, 0, 950, 300});
    Txtfs->setVisible(false);
    Txtfs->setEnabled(false);
    TxtDQ = makeTextBox(GDdqwd, QStringLiteral("TxtDQ"), {0, 0, 950, 300});
    TxtDQ->setVisible(false);
    TxtDQ->setEnabled(false);
    makeCaption(Frameqx, QStringLiteral("周边地貌："), {8100, 2800, 2000, 300});
    Combo4 = makeCombo(Frameqx, "Combo4", {8100, 3100, 3000, 300});
    Combo4->setPlaceholderText(QStringLiteral("周边地形"));
    makeCaption(Frameqx, QStringLiteral("全年平均风速(m/s)："), {8100, 3520, 2200, 300});
    Textpjfs = makeTextBox(Frameqx, QStringLiteral("Textpjfs"), {10300, 3520, 800, 300});
    makeCaption(Frameqx, QStringLiteral("全年平均气温(℃)："), {8100, 3940, 2200, 300});
    Textpjwd = makeTextBox(Frameqx, QStringLiteral("Textpjwd"), {10300, 3940, 800, 300});
    makeCaption(Frameqx, QStringLiteral("地图相对偏移角度(度)："), {8100, 4360, 2200, 300});
    Txtjiaodu = makeTextBox(Frameqx, QStringLiteral("Txtjiaodu"), {10300, 4360, 800, 300});
    makeCaption(Frameqx, QStringLiteral("注：偏西为负角度，偏东为正角度"), {8100, 4720, 3000, 300});
    // The weather fields are locked at rest, the same as the record frames.
    for (QWidget* editor : {static_cast<QWidget*>(Combo4), static_cast<QWidget*>(Textpjfs),
                            static_cast<QWidget*>(Textpjwd), static_cast<QWidget*>(Txtjiaodu)}) {
        editor->setEnabled(false);
    }
    Cmdeditqx = makeButton(Frameqx, QStringLiteral("Cmdeditqx"), QStringLiteral("修改"), {8100, 5700, 1200, 400});
    Cmdcancelqx = makeButton(Frameqx, QStringLiteral("Cmdcancelqx"), QStringLiteral("关闭"), {9420, 5700, 1200, 400});
    connect(Cmdeditqx, &QPushButton::clicked, this, command(&Formtest::Cmdeditqx_Click));
    connect(Cmdcancelqx, &QPushButton::clicked, this, command(&Formtest::Cmdcancelqx_Click));
    // The clicked row and column are discarded; the grid procedures take no arguments.
    connect(gdqx, &QTableWidget::cellClicked, this, [this](int, int) { gdqx_Click(); });
    connect(GDdqwd, &QTableWidget::cellClicked, this, [this](int, int) { GDdqwd_Click(); });
    // a key that changed the text has no row to move by
    connect(Txtfs, &QLineEdit::textEdited, this, [this](const QString&) { Txtfs_KeyDown(0); });
    connect(TxtDQ, &QLineEdit::textEdited, this, [this](const QString&) { TxtDQ_KeyDown(0); });

    // mouse releases over the lists, clicks and hovering over the direction labels,
    // the key presses the drop-down boxes discard and those that move the in-place editors
    auto* events = new BaseDataEvents(*this);
    for (QObject* watched : {static_cast<QObject*>(Listqy->viewport()), static_cast<QObject*>(Listren->viewport()),
                             static_cast<QObject*>(Cmbren), static_cast<QObject*>(Combo4),
                             static_cast<QObject*>(Txtfs), static_cast<QObject*>(TxtDQ)}) {
        watched->installEventFilter(events);
    }
    for (QLabel* label : Lblw) {
        label->installEventFilter(events);
    }

    // property pane: the keyword search
    Frfindqy = makeFrame(Pictshuxing, "Frfindqy", QStringLiteral("输入企业名称关键字查找企业"), {40, 40, 5400, 1500});
    Textfindqy = makeTextBox(Frfindqy, QStringLiteral("Textfindqy"), {120, 360, 5160, 330});
    QLabel* findHint = makeCaption(Frfindqy, QStringLiteral("手工输入关键字 或 用鼠标在地图上双击企业所在位置"),
                                   {120, 760, 2400, 640});
    findHint->setWordWrap(true);
    Cmdfdqy = makeButton(Frfindqy, QStringLiteral("Cmdfdqy"), QStringLiteral("查找企业"), {2640, 900, 1260, 400});
    Cmdfdqycancel = makeButton(Frfindqy, QStringLiteral("Cmdfdqycancel"), QStringLiteral("忽略"), {4020, 900, 1260, 400});
    connect(Cmdfdqy, &QPushButton::clicked, this, command(&Formtest::Cmdfdqy_Click));
    connect(Cmdfdqycancel, &QPushButton::clicked, this, command(&Formtest::Cmdfdqycancel_Click));
}

} // namespace quarnel
