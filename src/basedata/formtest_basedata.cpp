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

#include <QTableWidget>
#include <cmath>

namespace quarnel {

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
    bindClickHandler(Listqy, [this] { Listqy_Click(); });
    connect(CMDbuju, &QPushButton::clicked, this, &Formtest::CMDbuju_Click);
    connect(CMDSHEET, &QPushButton::clicked, this, &Formtest::CMDSHEET_Click);
    connect(Cmdclosewxy, &QPushButton::clicked, this, &Formtest::Cmdclosewxy_Click);

    Framerenname = makeFrame(Pictleft, "Framerenname", QStringLiteral("人口区域名称"), {120, 20, 3600, 9000});
    Framerenname->setVisible(false);
    Listren = makeList(Framerenname, "Listren", {120, 300, 3440, 7800});
    Cmdcloseren = makeButton(Framerenname, QStringLiteral("Cmdcloseren"), QStringLiteral("关闭"), {2200, 8280, 1360, 400});
    bindClickHandler(Listren, [this] { Listren_Click(); });
    connect(Cmdcloseren, &QPushButton::clicked, this, &Formtest::Cmdcloseren_Click);

    // property pane: the enterprise record
    Frameqy = makeFrame(Pictshuxing, "Frameqy", QStringLiteral("企业重大危险源描述"), {40, 40, 6600, 3600});
    Frameqyms = makeFrame(Frameqy, "Frameqyms", {}, {120, 300, 6360, 2700});
    for (int i = 0; i < 6; ++i) {
        Checkqy.push_back(makeCheckBox(Frameqyms, arrayName("Checkqy", i),
                                       QString::fromUtf8(fixedlists::enterpriseHazardTypes[i]),
                                       {120.0 + (i % 2) * 3100, 240.0 + (i / 2) * 420, 3000, 300}));
    }
    Cmdeditqy = makeButton(Frameqy, QStringLiteral("Cmdeditqy"), QStringLiteral("修改"), {5160, 3090, 1200, 400});
    connect(Cmdeditqy, &QPushButton::clicked, this, &Formtest::Cmdeditqy_Click);

    // property pane: the population-area record
    Frameren = makeFrame(Pictshuxing, "Frameren", {}, {40, 40, 6600, 3960});
    Frameren->setVisible(false);
    const char* renCaptions[] = {"人口区域名称：", "区域内总人数：", "全天人员存在率：", "热辐射抵消系数：", "冲击波抵消系数："};
    for (int i = 0; i < 5; ++i) {
        const double top = 300 + i * 420 + (i >= 2 ? 420 : 0); // the type box sits between rows 1 and 2
        makeCaption(Frameren, QString::fromUtf8(renCaptions[i]), {120, top, 2000, 300});
        Textren.push_back(makeTextBox(Frameren, arrayName("Textren", i), {2160, top, 2400, 300}));
    }
    makeCaption(Frameren, QStringLiteral("区域类型："), {120, 1140, 2000, 300});
    Cmbren = makeCombo(Frameren, "Cmbren", {2160, 1140, 2400, 300});
    Chkren = makeCheckBox(Frameren, QStringLiteral("Chkren"), QStringLiteral("是否在厂内？"), {4700, 300, 1800, 300});
    makeCaption(Frameren, QStringLiteral("区域上属："), {120, 3000, 2000, 300});
    Cmbrss = makeCombo(Frameren, "Cmbrss", {2160, 3000, 2400, 300});
    Cmbrss->setToolTip(QStringLiteral("点击企业与危险源信息确定当前企业"));
    bindClickHandler(Cmbrss, [this] { Cmbrss_Click(); });
    bindClickHandler(Cmbren, [this] { Cmbren_Click(); });

    // property pane: the regional weather
    Frameqx = makeFrame(Pictshuxing, "Frameqx", {}, {40, 40, 11200, 6400});
    Frameqx->setVisible(false);
    // the 16 direction labels around the wind rose, clockwise from east
    // an ellipse taller than wide keeps the long captions of N and S clear of their neighbours
    const double centreX = 2300, centreY = 3100, radiusX = 1800, radiusY = 2500;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 22.5 * M_PI / 180.0;
        QLabel* label = makeLabel(Frameqx, arrayName("Lblw", i), QString::fromUtf8(fixedlists::windDirections[i]),
                                  {0, 0, 1200, 280});
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        const double width = pixelsToTwips(label->sizeHint().width() + 4);
        setTwipsGeometry(label, centreX + radiusX * std::cos(angle) - width / 2,
                         centreY + radiusY * std::sin(angle) - 140, width, 280);
        Lblw.push_back(label);
        onClick(label, [this, i] { Lblw_Click(i); });
    }
    gdqx = makeControl<QTableWidget>(Frameqx, QStringLiteral("gdqx"), {4800, 240, 3100, 5500});
    GDdqwd = makeControl<QTableWidget>(Frameqx, QStringLiteral("GDdqwd"), {8100, 240, 2150, 2300});
    Txtfs = makeTextBox(gdqx, QStringLiteral("Txtfs"), {0, 0, 950, 300});
    Txtfs->setVisible(false);
    Txtfs->setEnabled(false);
    makeCaption(Frameqx, QStringLiteral("周边地貌："), {8100, 2700, 2000, 300});
    Combo4 = makeCombo(Frameqx, "Combo4", {8100, 3000, 3000, 300});
    makeCaption(Frameqx, QStringLiteral("全年平均风速(m/s)："), {8100, 3420, 2200, 300});
    Textpjfs = makeTextBox(Frameqx, QStringLiteral("Textpjfs"), {10300, 3420, 800, 300});
    makeCaption(Frameqx, QStringLiteral("全年平均气温(℃)："), {8100, 3840, 2200, 300});
    Textpjwd = makeTextBox(Frameqx, QStringLiteral("Textpjwd"), {10300, 3840, 800, 300});
    makeCaption(Frameqx, QStringLiteral("地图相对偏移角度(度)："), {8100, 4260, 2200, 300});
    Txtjiaodu = makeTextBox(Frameqx, QStringLiteral("Txtjiaodu"), {10300, 4260, 800, 300});
    Cmdeditqx = makeButton(Frameqx, QStringLiteral("Cmdeditqx"), QStringLiteral("修改"), {8100, 5700, 1200, 400});
    connect(Cmdeditqx, &QPushButton::clicked, this, &Formtest::Cmdeditqx_Click);
    connect(gdqx, &QTableWidget::cellClicked, this, [this](int, int) { gdqx_Click(); });

    // property pane: the keyword search
    Frfindqy = makeFrame(Pictshuxing, "Frfindqy", QStringLiteral("输入企业名称关键字查找企业"), {40, 40, 5400, 1500});
    Textfindqy = makeTextBox(Frfindqy, QStringLiteral("Textfindqy"), {120, 360, 5160, 330});
    Cmdfdqy = makeButton(Frfindqy, QStringLiteral("Cmdfdqy"), QStringLiteral("查找企业"), {2640, 900, 1260, 400});
    Cmdfdqycancel = makeButton(Frfindqy, QStringLiteral("Cmdfdqycancel"), QStringLiteral("忽略"), {4020, 900, 1260, 400});
    connect(Cmdfdqy, &QPushButton::clicked, this, &Formtest::Cmdfdqy_Click);
    connect(Cmdfdqycancel, &QPushButton::clicked, this, &Formtest::Cmdfdqycancel_Click);
}

void Formtest::Listqy_Click()
{
    // A click raised by code while the events are off is swallowed, and re-arms them.
    if (!controlEventsEnabled) {
        controlEventsEnabled = true;
        return;
    }
}

void Formtest::Lblw_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(Lblw.size()))
        return;
    auto highlight = [](QLabel* label, bool red) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, Qt::white);
        if (red)
            p.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(p);
    };
    if (selectedWindDir == -1) {
        highlight(Lblw[index], false);
        selectedWindDir = index;
        return;
    }
    if (index == selectedWindDir)
        return;
    if (selectedWindDir >= 0 && selectedWindDir < static_cast<int>(Lblw.size()))
        Lblw[selectedWindDir]->setPalette(QPalette()); // the window's colours again
    highlight(Lblw[index], true);
    gdqx->setCurrentCell(index + 1, gdqx->currentColumn() < 1 ? 1 : gdqx->currentColumn());
    gdqx_Click();
    selectedWindDir = index;
}

void Formtest::Listren_Click() {}
void Formtest::Cmbrss_Click() {}
void Formtest::Cmbren_Click() {}
void Formtest::gdqx_Click() {}
void Formtest::Cmdeditqy_Click() {}
void Formtest::Cmdeditqx_Click() {}
void Formtest::Cmdclosewxy_Click() {}
void Formtest::Cmdcloseren_Click() {}
void Formtest::CMDSHEET_Click() {}
void Formtest::Cmdfdqy_Click() {}
void Formtest::Cmdfdqycancel_Click() {}
void Formtest::mnu_qybd_Click() {}
void Formtest::mnu_QYms_Click() {}
void Formtest::mnu_qydel_Click() {}
void Formtest::mnu_qyADD_Click() {}
void Formtest::mnu_qyfind_Click() {}
void Formtest::mnu_renDEL_Click() {}
void Formtest::mnu_renADD_Click() {}
void Formtest::mnu_renfind_Click() {}

} // namespace quarnel
