// The layer panel of the left pane, and the stage of start-up that places the
// work panels, fills the fixed lists, lays out the weather grids and selects
// the defaults.
#include "app/controlfactory.h"
#include "app/fixedlists.h"
#include "app/formtest.h"

#include "platform/flexgrid.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QAction>
#include <QTableWidget>

namespace quarnel {

// Builds the hidden layer-control frame with three rows. Each row pushes a checkbox onto CheckTC
// and a swatch onto PicTC in index order, so fillLayers can match project layer i to row i. Rows
// start at 720 twips and are 420 apart: row 2 sits at 720 + 840 = 1560 and ends at 1860, just
// above the close button at 1900.
void Formtest::buildAppPanels()
{
    Frametc = makeFrame(Pictleft, "Frametc", QStringLiteral("图层显示控制"), {120, 240, 3400, 2400});
    Frametc->setVisible(false);
    makeCaption(Frametc, QStringLiteral("是否显示"), {240, 300, 1400, 300});
    makeCaption(Frametc, QStringLiteral("显示颜色"), {1900, 300, 1200, 300});
    // The names, the colours and the loop bound of 3 must keep the same length.
    const char* layers[] = {"企业边界", "人员分区", "危险源"};
    const QColor swatches[] = {QColor(0, 0xc0, 0), QColor(0, 0xc0, 0), QColor(0xff, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        const double top = 720 + i * 420;
        CheckTC.push_back(makeCheckBox(Frametc, arrayName("CheckTC", i), QString::fromUtf8(layers[i]),
                                       {240, top, 1500, 300}));
        auto* swatch = makeControl<PictureBox>(Frametc, arrayName("PicTC", i), {2100, top, 255, 255});
        swatch->setBackColor(swatches[i]);
        swatch->setFrameShape(QFrame::Box);
        PicTC.push_back(swatch);
    }
    // fillLayers sets this button's caption back to the same text when a project loads.
    makeButton(Frametc, QStringLiteral("CmdTCok"), QStringLiteral("关闭"), {1100, 1900, 1100, 360});
}

// Positions the panels, fills the fixed lists and selects their defaults. Each selectItem marked
// as running a click handler comes after its list is filled, so the handler sees the items. It
// dereferences mnu_mapbili, so buildMenus must already have run. It always returns true.
bool Formtest::placePanelsAndFillFixedLists()
{
    Lblnddhy->setVisible(false);
    moveTwips(Frfindqy, 40, 40);
    Frfindqy->setVisible(false);
    moveTwips(Pictshuxing, 20, 20);
    moveTwips(FrameZB, 30, 30);
    FrameZB->setVisible(false);
    // Each of these panels goes to 40,40 twips.
    for (QWidget* panel : {Frcd, Frameqx, Framewxy, Framesg, Frameqy, Frameren, Framemapsf, Frameshfx})
        moveTwips(panel, 40, 40);
    for (QWidget* panel : {Framewxyname, Framerenname, Framefxren})
        setTwipsTop(panel, 20);
    moveTwips(Framehg, 20, 20);
    clearMapMode();
    Optsf[0]->setChecked(true);
    setTwipsWidth(Pictright, 90);

    for (const char* scope : fixedlists::populationScopes)
        Combcn->addItem(QString::fromUtf8(scope));
    selectItem(Combcn, 0);
    for (const char* type : fixedlists::containmentTypes)
        Cmbrqtype->addItem(QString::fromUtf8(type));
    selectItem(Cmbrqtype, 0); // runs Cmbrqtype_Click

    // No outline vertex counts until new presses add some: only the first boundaryVertexCount
    // elements of boundaryVertices are read.
    boundaryVertexCount = 0;
    prepareMapMarkers();

    for (const char* state : fixedlists::mediumStates)
        Combstat->addItem(QString::fromUtf8(state));
    selectItem(Combstat, 0);
    for (const char* category : fixedlists::hazardCategories)
        Combwxy->addItem(QString::fromUtf8(category));
    selectItem(Combwxy, 0); // runs Combwxy_Click
    for (const char* terrain : fixedlists::terrainClasses)
        Combo4->addItem(QString::fromUtf8(terrain));
    // Terrain starts at the index fixedlists names, not at item 0.
    selectItem(Combo4, fixedlists::defaultTerrainClass);

    // the weather grids: stability classes and the wind rose
    setupFlexGrid(GDdqwd, 7, 2);
    // GDdqwd has 7 rows: row 0 holds the headers and rows 1..6 hold the six stability classes,
    // hence r + 1.
    for (int r = 0; r < 6; ++r)
        setCellText(GDdqwd, r + 1, 0, QString::fromLatin1(fixedlists::stabilityClasses[r]));
    // gdqx has 18 rows: headers in row 0, the sixteen Lblw directions in rows 1..16 and calm in
    // row 17. Its columns are direction, speed and frequency.
    setupFlexGrid(gdqx, 18, 3);
    for (int c = 0; c < 3; ++c)
        setColumnWidthTwips(gdqx, c, 950);
    setColumnWidthTwips(GDdqwd, 0, 1050);
    setColumnWidthTwips(GDdqwd, 1, 950);
    setCellText(gdqx, 0, 0, QStringLiteral("风向"));
    setCellText(gdqx, 0, 1, QStringLiteral("风速(m/s)"));
    setCellText(gdqx, 0, 2, QStringLiteral("风频(%)"));
    setCellText(GDdqwd, 0, 0, QStringLiteral("大气稳定度"));
    setCellText(GDdqwd, 0, 1, QStringLiteral("频率(%)"));
    // Column 0 ends at 1050; the 950 set in the loop stays only for columns 1 and 2.
    setColumnWidthTwips(gdqx, 0, 1050);

    // The all-directions entry is item 0, so Lblw[i] becomes CMBF item i + 1, the same index as
    // its gdqx row.
    CMBF->addItem(QString::fromUtf8(fixedlists::allDirections));
    for (int i = 0; i < 16; ++i) {
        setCellText(gdqx, i + 1, 0, Lblw[i]->text());
        CMBF->addItem(Lblw[i]->text());
    }
    // fillWeather writes "1" into this row's speed cell when the project asks for it.
    setCellText(gdqx, 17, 0, QString::fromUtf8(fixedlists::calm));
    // the designed widths cut "SW(西南风)" short in the program's font
    fitColumnsToContents(gdqx);
    fitColumnsToContents(GDdqwd);
    // CMBF is left with no item selected.
    clearSelection(CMBF);

    // Cleared to none before Lblw_Click(0) runs.
    selectedWindDir = -1;
    Lblw_Click(0);
    sizeMapMarkers();
    Frameqyms->setEnabled(false);
    // The menu table creates this command disabled; it is enabled here with a new caption.
    mnu_mapbili->setText(QStringLiteral("确定实际距离"));
    mnu_mapbili->setEnabled(true);
    Cmbrss->addItem(QString::fromUtf8(fixedlists::publicArea));
    selectItem(Cmbrss, 0); // runs Cmbrss_Click, which lists the public area types
    return true;
}

} // namespace quarnel
