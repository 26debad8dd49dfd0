// Drawing the project's objects per layer, the selected outline and harm zones.
#include "map/mapviewfixture.h"

#include "map/maptransform.h"

#include <QListWidget>

using namespace quarnel;
using MapLayers = quarnel::test::MapViewFixture;
using quarnel::test::enterpriseColour;
using quarnel::test::hazardColour;
using quarnel::test::HazardSourceFields;
using quarnel::test::PopulationAreaFields;
using quarnel::test::populationColour;

namespace {

// A hazard source of the category drawn as a point at (x1, y1); the tests below probe its circle
// 50 twips right of the centre.
HazardSourceFields pointSource(int enterprise, double x, double y)
{
    HazardSourceFields f;
    f.enterpriseId = enterprise;
    f.category = "柱形罐";
    f.x1 = x;
    f.y1 = y;
    return f;
}

// Reads the pixel under a point given in twips, at 15 twips per pixel, truncating toward zero.
QColor pixel(const MapPicture* pic, float X, float Y)
{
    return pic->image().pixelColor(int(X / 15), int(Y / 15));
}

} // namespace

TEST_F(MapLayers, EachTickedLayerInItsColour)
{
    // One object for each layer, each in its own colour: an enterprise boundary, a population area
    // and a point source of enterprise 1.
    project.addEnterprise("甲厂", "", "100,100|200,100|200,200|100,200|");
    PopulationAreaFields area;
    area.outline = "300,100|400,100|400,200|";
    project.addPopulationArea(area);
    project.addHazardSource(pointSource(1, 150, 150));
    showProject();
    EXPECT_GT(pixelsOf(enterpriseColour), 0);
    EXPECT_GT(pixelsOf(populationColour), 0);
    EXPECT_GT(pixelsOf(hazardColour), 0);
    // the boundary's lower edge at y = 100 m lies at Y = 4500 - 1000
    EXPECT_EQ(pixel(window->Pic1, 1500, 3500), enterpriseColour);
    // No message is shown while drawing valid data.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MapLayers, UntickedLayersAreNotDrawn)
{
    project.addEnterprise("甲厂", "", "100,100|200,100|200,200|100,200|");
    PopulationAreaFields area;
    area.outline = "300,100|400,100|400,200|";
    project.addPopulationArea(area);
    project.addHazardSource(pointSource(1, 150, 150));
    // The second argument is the tick state: both 0 here and 2 below leave the layer undrawn.
    setLayer(0, 0, colourValue(enterpriseColour));
    setLayer(1, 2, colourValue(populationColour)); // the grey state counts as not ticked
    showProject();
    EXPECT_EQ(pixelsOf(enterpriseColour), 0);
    EXPECT_EQ(pixelsOf(populationColour), 0);
    EXPECT_GT(pixelsOf(hazardColour), 0);
}

TEST_F(MapLayers, HazardSourcesOfTheSelectedEnterpriseOnly)
{
    const int a = project.addEnterprise("甲厂");
    const int b = project.addEnterprise("乙厂");
    project.addHazardSource(pointSource(a, 100, 100));
    project.addHazardSource(pointSource(b, 400, 300));
    showProject();
    const MapTransform t = window->mapTransform();
    const auto atA = t.toPicture(100, 100);
    const auto atB = t.toPicture(400, 300);
    // a circle of 50 units around each source: its rim passes 50 units right of the centre
    EXPECT_EQ(pixel(window->Pic1, atA.x + 50, atA.y), hazardColour);
    EXPECT_EQ(pixel(window->Pic1, atB.x + 50, atB.y), hazardColour);

    // Selecting 乙厂 hides a's source; row 0, the whole region, shows both sources again.
    window->Listqy->setCurrentRow(2); // 乙厂
    window->RefreshMapView();
    EXPECT_NE(pixel(window->Pic1, atA.x + 50, atA.y), hazardColour);
    EXPECT_EQ(pixel(window->Pic1, atB.x + 50, atB.y), hazardColour);

    window->Listqy->setCurrentRow(0); // the whole region
    window->RefreshMapView();
    EXPECT_EQ(pixel(window->Pic1, atA.x + 50, atA.y), hazardColour);
}

TEST_F(MapLayers, PointSourceAtTheEdgeIsDrawnOneBeyondIsNot)
{
    project.addHazardSource(pointSource(1, 600, 200)); // X = 6000, the picture's width
    showProject();
    EXPECT_GT(pixelsOf(hazardColour), 0);

    // The edge is inclusive, but at 600.1 m X = 6001, so the source is dropped whole rather than
    // clipped.
    project.db().execute("UPDATE 危险源 SET x1=600.1");
    window->RefreshMapView();
    EXPECT_EQ(pixelsOf(hazardColour), 0) << "not even partly";
}

TEST_F(MapLayers, PipelinesAndSourcesWithoutWhatTheyNeed)
{
    // Neither source is drawn: the pipeline has no route, and the other has its category set to
    // NULL after it is added.
    HazardSourceFields emptyRoute = pointSource(1, 150, 150); // position set, route empty
    emptyRoute.category = "长压力管道";
    project.addHazardSource(emptyRoute);
    HazardSourceFields noCategory = pointSource(1, 300, 300);
    const int id = project.addHazardSource(noCategory);
    project.db().execute("UPDATE 危险源 SET 危险源类别=NULL WHERE id=?", {id});
    showProject();
    EXPECT_EQ(pixelsOf(hazardColour), 0);

    // The route runs from (50, 50) to (550, 50); its middle, x = 300 at y = 50, lies at X = 3000,
    // Y = 4500 − 500 = 4000.
    project.db().execute("UPDATE 危险源 SET xy='50,50|550,50|' WHERE 危险源类别='长压力管道'");
    window->RefreshMapView();
    EXPECT_EQ(pixel(window->Pic1, 3000, 4000), hazardColour) << "the route is drawn, open";
}

TEST_F(MapLayers, BadCoordinateIsReportedAndDrawingStops)
{
    // The second vertex's x is "abc". The message must name that text, and the population layer,
    // drawn after the enterprise layer, is never reached.
    project.addEnterprise("甲厂", "", "100,100|abc,100|200,200|");
    PopulationAreaFields area;
    area.outline = "300,100|400,100|400,200|";
    project.addPopulationArea(area);
    dialogs.expectMessage(QStringLiteral("abc"));
    showProject();
    EXPECT_EQ(pixelsOf(populationColour), 0) << "later layers stay undrawn";
}

TEST_F(MapLayers, SelectedBoundaryIsOneLineControlHoldingTheOutline)
{
    showProject();
    // The window holds nine overlay line controls; a boundary of any length uses only the first.
    ASSERT_EQ(window->LineDK.size(), 9u);
    window->LineDK[0]->setColor(enterpriseColour);
    window->LineDK[0]->setBorderWidth(3);

    // a square: one control, its polyline closed back to the first corner
    EXPECT_EQ(window->DrawSelectedBoundary(0, "100,100|200,100|200,200|100,200|"), 1);
    const MapTransform t = window->mapTransform();
    const auto first = t.toPicture(100, 100);
    MapOverlayLine* line = window->LineDK[0];
    // Four corners plus the closing repeat of the first make five path points, and both the start
    // and the end lie at the first corner.
    EXPECT_EQ(line->pathPoints(), 5u);
    EXPECT_FLOAT_EQ(line->x1(), first.x);
    EXPECT_FLOAT_EQ(line->x2(), first.x);
    EXPECT_FLOAT_EQ(line->y2(), first.y);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(pixelsOf(enterpriseColour), 0) << "only an overlay control, nothing drawn into the picture";
    // the overlay shows the square in the layer's colour on screen
    const QImage shown = window->Pic1->grab().toImage();
    int onScreen = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            onScreen += shown.pixelColor(x, y) == enterpriseColour;
    EXPECT_GT(onScreen, 4 * 60) << "four sides of about 67 pixels";

    // a long outline adds no controls
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += std::to_string(100 + (i % 400)) + "," + std::to_string(100 + (i % 2) * 50) + "|";
    // 5000 items plus the closing point give 5001 path points, still in one control.
    EXPECT_EQ(window->DrawSelectedBoundary(0, many), 1);
    EXPECT_EQ(window->LineDK.size(), 9u);
    EXPECT_EQ(line->pathPoints(), 5001u);

    // an item without "," ends the walk
    EXPECT_EQ(window->DrawSelectedBoundary(0, "100,100|200,100|oops|300,300|"), 1);
    // The walk stops at "oops": two points plus the closing one.
    EXPECT_EQ(line->pathPoints(), 3u);
    EXPECT_EQ(window->DrawSelectedBoundary(0, "oops|"), 0) << "no point: nothing used";

    // the rubber bands of the map work still draw single segments through the same control
    line->setStart(10, 10);
    line->setEnd(20, 20);
    EXPECT_EQ(line->pathPoints(), 0u);

    // Refreshing the map hides every overlay control.
    window->RefreshMapView();
    for (MapOverlayLine* l : window->LineDK)
        EXPECT_FALSE(l->isVisible());
}

TEST_F(MapLayers, ZoneCirclesAndOutlines)
{
    showProject();
    window->Pic1->setForeColor(Qt::blue);
    // The scale bar already paints in the fore colour, so this count is the baseline.
    const int barPixels = pixelsOf(QColor(0, 0, 255)); // the scale bar
    window->DrawZoneCircle(0, 300, 200);
    window->DrawZoneCircle(-5, 300, 200);
    EXPECT_EQ(pixelsOf(QColor(0, 0, 255)), barPixels) << "R 0 or below draws nothing";
    window->DrawZoneCircle(10, 300, 200); // 100 units = 6.7 pixels
    const MapTransform t = window->mapTransform();
    // R is in metres: 10 m at 10 twips per metre is 100 twips, so the rim passes 100 twips right
    // of the centre.
    const auto c = t.toPicture(300, 200);
    EXPECT_EQ(pixel(window->Pic1, c.x + 100, c.y), QColor(0, 0, 255));

    // an outline relative to a source; with dx Null the offset is ignored altogether
    window->Pic1->setForeColor(Qt::darkMagenta);
    // With dx absent the segment is drawn unshifted: its midpoint (50, 100) is painted, and (50,
    // 150), 50 m further north, is not.
    window->DrawPointListOnMap("0,100|100,100|", std::nullopt, 50.0f);
    EXPECT_EQ(pixel(window->Pic1, t.toPicture(50, 100).x, t.toPicture(50, 100).y), QColor(Qt::darkMagenta));
    EXPECT_NE(pixel(window->Pic1, t.toPicture(50, 150).x, t.toPicture(50, 150).y), QColor(Qt::darkMagenta));
}
