// The map markers as start-up leaves them and as the panel routines hide them.
#include "map/mappicture.h"
#include "support/formtestfixture.h"

using namespace quarnel;
using MapMarkers = quarnel::test::FormtestFixture;

TEST_F(MapMarkers, NineRubberBandLinesAllHiddenLikeTheFirst)
{
    ASSERT_EQ(window->LineDK.size(), 9u);
    MapOverlayLine* first = window->LineDK[0];
    for (int k = 0; k < 9; ++k) {
        auto* line = window->findChild<MapOverlayLine*>(QStringLiteral("LineDK(%1)").arg(k));
        ASSERT_EQ(line, window->LineDK[k]) << k;
        EXPECT_FALSE(line->isVisible()) << k;
        EXPECT_EQ(line->color(), first->color()) << k;
        EXPECT_EQ(line->borderWidth(), first->borderWidth()) << k;
        EXPECT_EQ(line->borderStyle(), first->borderStyle()) << k;
    }
    EXPECT_EQ(window->findChild<MapOverlayLine*>(QStringLiteral("LineDK(9)")), nullptr);
}

TEST_F(MapMarkers, MarkersAndScaleBarHiddenMarkersSized)
{
    for (MapOverlayItem* item : std::initializer_list<MapOverlayItem*>{
             window->Shapebdwxy, window->Linebd, window->Shapewxy, window->LineGD[0], window->Linejuli,
             window->Lblbili, window->Line3[0], window->Line3[1], window->Line3[2]})
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    for (MapOverlayShape* marker : {window->Shapebdwxy, window->Shapewxy}) {
        EXPECT_EQ(marker->width(), 100);
        EXPECT_EQ(marker->height(), 100);
    }
}

TEST_F(MapMarkers, CloseAllPanelsHidesEveryLoadedRubberBandLine)
{
    // map work loads further elements as an outline grows
    for (int k = 9; k < 12; ++k)
        window->LineDK.push_back(window->Pic1->addLine(QStringLiteral("LineDK(%1)").arg(k)));
    for (MapOverlayLine* line : window->LineDK)
        line->show();
    window->Linejuli->setColor(Qt::blue);
    window->Linejuli->show();
    window->Shapebdwxy->show();
    window->Linebd->show();
    window->Pic1->setCursor(Qt::CrossCursor);

    window->CloseAllPanels();
    for (MapOverlayLine* line : window->LineDK)
        EXPECT_FALSE(line->isVisible()) << line->objectName().toStdString();
    EXPECT_FALSE(window->Linejuli->isVisible());
    EXPECT_EQ(window->Linejuli->color(), QColor(Qt::red));
    EXPECT_FALSE(window->Shapebdwxy->isVisible());
    EXPECT_FALSE(window->Linebd->isVisible());
    EXPECT_EQ(window->Pic1->cursor().shape(), Qt::ArrowCursor);
}
