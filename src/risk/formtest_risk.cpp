// The individual risk's part of the main window: the contour panel and its
// commands (the societal risk's part is in formtest_societalrisk.cpp).
#include "app/controlfactory.h"
#include "app/formtest.h"
#include "calc/formtest_runcontrol.h"
#include "calc/unplacedsources.h"
#include "map/mappicture.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/longrun.h"
#include "risk/individualrisk.h"

#include "platform/clickfilter.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QComboBox>

namespace quarnel {

// Builds five identical level rows, each 560 twips below the last from top 360, so row 4 sits at
// 2600. Each row has a checkbox, the mantissa bar HS2 and its label, the exponent bar HS1 and its
// label, and a colour swatch. Every handler captures its row index i, which is the level index
// written to the project. The societal risk panel is built last.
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
        // Only a left-button press on the swatch opens the colour choice.
        connect(colour, &PictureBox::mousePressed, this, [this, i](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                Piccolor_Click(i);
        });
        HS2[i]->setRange(1, 9);   // mantissa of the level
        HS1[i]->setRange(-10, -1); // exponent of the level
        // The bars' ranges are set before their valueChanged connections, so the clamping of their
        // starting values doesn't reach HS1_Change or HS2_Change.
        connect(Chkfx[i], &QCheckBox::clicked, this, command([this, i] { Chkfx_Click(i); }));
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
    connect(Cmddzcz, &QPushButton::clicked, this, command(&Formtest::Cmddzcz_Click));
    connect(Cmdqkline, &QPushButton::clicked, this, command(&Formtest::Cmdqkline_Click));
    connect(CMDFXDZ, &QPushButton::clicked, this, command(&Formtest::CMDFXDZ_Click));
    connect(Cmdoutdzx, &QPushButton::clicked, this, command(&Formtest::Cmdoutdzx_Click));
    connect(Cmdclosefx, &QPushButton::clicked, this, command(&Formtest::Cmdclosefx_Click));
    // A key stroke on the export button arms the CAD export for the next click.
    onKeyStroke(Cmdoutdzx, [this](int) { Cmdoutdzx_KeyUp(); });

    buildSocietalRiskPanel();
}

// Returns a status text without a project. The calculation gets the weather panel, the map size in
// metres and, when Combwxy has more than four items, item 4 as the route category. Messages and
// unplaced sources are collected during the run and shown only after the LongRun has ended. An
// exception becomes the step's failure text, and wind speeds are written back to the panel in
// either case.
QString Formtest::CalcIndividualRisk(int& mode)
{
    if (!projectDb)
        return QString::fromUtf8(risk::noSourcesText);
    risk::IndividualRiskInput input;
    input.weather = calc::readWeatherPanel(*this);
    input.mode = mode;
    std::tie(input.mapWidth, input.mapHeight) = mapSizeMetres();
    // Without a fifth item the route category stays at the input's default.
    if (Combwxy && Combwxy->count() > 4)
        input.routeCategory = Combwxy->itemText(4).toStdString();
    std::vector<std::string> messages;
    input.messages = &messages;
    calc::UnplacedSources unplaced;
    input.unplaced = &unplaced;
    std::string status;
    try {
        LongRun run(longRuns());
        calc::WindowRunControl control(*this, run);
        status = risk::CalcIndividualRisk(*projectDb, toxicCloudModel.get(), input, control);
    } catch (const std::exception& error) {
        status = calc::stepFailureText(error);
    }
    calc::writeBackWindSpeeds(*this, input.weather);
    for (const std::string& message : messages)
        dialogs().message(QString::fromStdString(message));
    reportUnplacedSources(unplaced, QString::fromStdString(status));
    return QString::fromStdString(status);
}


} // namespace quarnel
