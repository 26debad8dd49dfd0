// The individual and societal risk's part of the main window: the contour
// panel, the F-N chart panel and their commands.
#include "app/controlfactory.h"
#include "app/formtest.h"
#include "calc/windowruncontrol.h"
#include "map/mappicture.h"
#include "platform/db/database.h"
#include "platform/longrun.h"
#include "risk/individualrisk.h"

#include "platform/clickfilter.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QComboBox>

namespace quarnel {

void Formtest::buildRiskPanels()
{
    Framefxren = makeFrame(Pictleft, "Framefxren", QStringLiteral("个人风险等值线选择"), {120, 20, 3600, 5500});
    Framefxren->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        const double top = 360 + i * 560;
        Chkfx.push_back(makeCheckBox(Framefxren, arrayName("Chkfx", i), {}, {120, top, 300, 300}));
        HS2.push_back(makeControl<QScrollBar>(Framefxren, arrayName("HS2", i), {450, top, 800, 255}, Qt::Horizontal));
        Lblqian.push_back(makeLabel(Framefxren, arrayName("Lblqian", i), QStringLiteral("1*10"), {1280, top, 600, 280}));
        HS1.push_back(makeControl<QScrollBar>(Framefxren, arrayName("HS1", i), {1900, top, 800, 255}, Qt::Horizontal));
        Lblhou.push_back(makeLabel(Framefxren, arrayName("Lblhou", i), QStringLiteral("-6"), {2720, top, 360, 280}));
        auto* colour = makeControl<PictureBox>(Framefxren, arrayName("Piccolor", i), {3120, top, 255, 255});
        colour->setFrameShape(QFrame::Box);
        Piccolor.push_back(colour);
        connect(colour, &PictureBox::mousePressed, this, [this, i](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                Piccolor_Click(i);
        });
        HS2[i]->setRange(1, 9);   // mantissa of the level
        HS1[i]->setRange(-10, -1); // exponent of the level
        connect(Chkfx[i], &QCheckBox::clicked, this, [this, i] { Chkfx_Click(i); });
        connect(HS1[i], &QScrollBar::valueChanged, this, [this, i] { HS1_Change(i); });
        connect(HS2[i], &QScrollBar::valueChanged, this, [this, i] { HS2_Change(i); });
    }
    makeCaption(Framefxren, QStringLiteral("线宽："), {120, 3200, 900, 300});
    Cmbkuan = makeCombo(Framefxren, "Cmbkuan", {1000, 3200, 900, 300});
    LblDMN = makeLabel(Framefxren, QStringLiteral("LblDMN"), {}, {120, 3560, 3360, 280});
    Cmddzcz = makeButton(Framefxren, QStringLiteral("Cmddzcz"), QStringLiteral("等值线追踪"), {120, 3900, 1600, 400});
    CMDFXDZ = makeButton(Framefxren, QStringLiteral("CMDFXDZ"), QStringLiteral("等值线绘制"), {1800, 3900, 1600, 400});
    Cmdoutdzx = makeButton(Framefxren, QStringLiteral("Cmdoutdzx"), QStringLiteral("导出等值线图"), {120, 4400, 1600, 400});
    Cmdqkline = makeButton(Framefxren, QStringLiteral("Cmdqkline"), QStringLiteral("清理地图"), {1800, 4400, 1600, 400});
    Cmdclosefx = makeButton(Framefxren, QStringLiteral("Cmdclosefx"), QStringLiteral("关闭"), {1800, 4900, 1600, 400});
    connect(Cmddzcz, &QPushButton::clicked, this, &Formtest::Cmddzcz_Click);
    connect(Cmdqkline, &QPushButton::clicked, this, &Formtest::Cmdqkline_Click);
    connect(CMDFXDZ, &QPushButton::clicked, this, &Formtest::CMDFXDZ_Click);
    connect(Cmdoutdzx, &QPushButton::clicked, this, &Formtest::Cmdoutdzx_Click);
    connect(Cmdclosefx, &QPushButton::clicked, this, &Formtest::Cmdclosefx_Click);
    onKeyRelease(Cmdoutdzx, [this](int) { Cmdoutdzx_KeyUp(); });

    Frameshfx = makeFrame(Pictshuxing, "Frameshfx", QStringLiteral("社会风险输出"), {40, 40, 11000, 7800});
    Frameshfx->setVisible(false);
    Pictshfxtu = makeControl<PictureBox>(Frameshfx, QStringLiteral("Pictshfxtu"), {120, 300, 10335, 5775});
    Pictshfxtu->setBackColor(Qt::white);
    LblfE.push_back(nullptr);
    LblfRen.push_back(nullptr);
    for (int i = 0; i < 2; ++i) {
        const double top = 6180 + i * 420;
        VSFE.push_back(makeControl<QScrollBar>(Frameshfx, arrayName("VSFE", i), {120.0 + i * 400, top, 255, 800}, Qt::Vertical));
        HSfRen.push_back(makeControl<QScrollBar>(Frameshfx, arrayName("HSfRen", i), {1100, top, 1600, 255}, Qt::Horizontal));
        LblfE.push_back(makeLabel(Frameshfx, arrayName("LblfE", i + 1), {}, {2800, top, 1600, 280}));
        LblfRen.push_back(makeLabel(Frameshfx, arrayName("LblfRen", i + 1), {}, {4500, top, 1600, 280}));
        connect(VSFE[i], &QScrollBar::valueChanged, this, [this, i] { VSFE_Change(i); });
        connect(HSfRen[i], &QScrollBar::valueChanged, this, [this, i] { HSfRen_Change(i); });
    }
    Combcn = makeCombo(Frameshfx, "Combcn", {6300, 6180, 2200, 300});
    Cmbqy = makeCombo(Frameshfx, "Cmbqy", {8600, 6180, 2200, 300});
}

QString Formtest::CalcIndividualRisk(int& mode)
{
    if (!projectDb)
        return QString::fromUtf8(risk::noSourcesText);
    risk::IndividualRiskInput input;
    input.weather = calc::readWeatherPanel(*this);
    input.mode = mode;
    if (Pic1 && mapScale > 0) {
        input.mapWidth = Pic1->widthTwips() / mapScale;
        input.mapHeight = Pic1->heightTwips() / mapScale;
    }
    if (Combwxy && Combwxy->count() > 4)
        input.routeCategory = Combwxy->itemText(4).toStdString();
    std::string status;
    {
        LongRun run(longRuns());
        calc::WindowRunControl control(*this, run);
        try {
            status = risk::CalcIndividualRisk(*projectDb, toxicCloudModel.get(), input, control);
        } catch (const db::DbError& error) {
            control.setStatusText("");
            control.setStatusVisible(false);
            control.setProgressVisible(calc::RunControl::Bar::Outer, false);
            control.setProgressVisible(calc::RunControl::Bar::Inner, false);
            status = std::string("个人风险计算失败！") + error.what();
        }
    }
    calc::writeBackWindSpeeds(*this, input.weather);
    return QString::fromStdString(status);
}

void Formtest::mnu_huafxqx_x_Click() {}
void Formtest::mnu_PLL_x_Click() {}
void Formtest::ShowSocietalRiskPanel() {}
void Formtest::VSFE_Change(int) {}
void Formtest::HSfRen_Change(int) {}
void Formtest::DrawFNChartFrame() {}

} // namespace quarnel
