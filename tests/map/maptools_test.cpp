// The map's interaction modes driven by pointer and key events in twips: placing hazard
// sources and routes, drawing outlines, the modes that store no outline, pointer tracking
// and panning.
#include "map/maptoolsfixture.h"

#include "map/mappicture.h"
#include "map/maptooltable.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLineEdit>

using namespace quarnel;
using MapTools = quarnel::test::MapToolsFixture;

namespace {
// Shown when the selected row's id is -1 or 0, that is, a row with no stored record to write the
// point or outline into.
const QString notStoredHint = QStringLiteral("提示：请先存盘，再在图上标定。");
// Shown once a route has two vertices or an outline has three, which are the counts at which Enter
// can store.
const QString nextPointHint = QStringLiteral("提示：请用鼠标在图上确定下一个点，[回车]存盘 或 [ESC]取消。");
} // namespace

// ---------------------------------------------------------------- placing a point source

TEST_F(MapTools, PointSourceIsStoredInWorldMetresAndLowersTheStage)
{
    // Each case gives the map origin, the scenario stage before and after the press, and whether
    // the source already had a position.
    struct Case {
        const char* name;
        float originX, originY; // map origin: regional map, or a layout drawing
        db::Value stageBefore, stageAfter;
        bool placedBefore;
    };
    // The stage falls to 2 when a placed source is moved and to 1 when a source is placed for the
    // first time. It stays at 1 when it is already that low, and a Null stage becomes 0.
    const Case cases[] = {
        {"regional map, moved: societal risk done falls to consequences done", 0, 0, db::Value(4), db::Value(2), true},
        // the consequence step left the source out: its outcomes are computed, not only its risk
        {"placed for the first time: societal risk done falls to release done", 0, 0, db::Value(4), db::Value(1),
         false},
        {"layout drawing origin is added; release done stays", 1000, 2000, db::Value(1), db::Value(1), true},
        {"Null stage becomes release pending", 0, 0, db::Value(), db::Value(0), false},
    };
    showProject();
    // There is one scenario row, and its jindu is reset to each case's starting stage before the
    // press.
    addScenarioStage(db::Value(4));
    for (const Case& c : cases) {
        project.db().execute("UPDATE 事故情景 SET jindu=?", {c.stageBefore});
        test::HazardSourceFields tank;
        if (c.placedBefore) {
            tank.x1 = 10;
            tank.y1 = 20;
        }
        const int id = project.addHazardSource(tank);
        // The new source becomes the only row of the hazard list and is selected, which is the row
        // mnu_wxybd_Click places.
        fillList(window->Listwxy, window->hazardIds, {id}, 0);
        window->hazardIsPipeline = false;
        window->mapOriginX = c.originX;
        window->mapOriginY = c.originY;
        window->mnu_wxybd_Click();
        ASSERT_EQ(window->mapMode, QStringLiteral("wxy")) << c.name;
        EXPECT_EQ(hint(), QStringLiteral("提示：请用鼠标在图上确定当前危险源位置的中心点。")) << c.name;
        EXPECT_EQ(pointer(), Qt::CrossCursor) << c.name;

        // the marker follows the pointer before the press
        moveTo(1234.5f, 4000);
        // Moving the pointer before any press already shows the placement marker Shapebdwxy.
        EXPECT_TRUE(window->Shapebdwxy->isVisible()) << c.name;
        press(1234.5f, 4000);
        // unrounded single values: 123.45 m east, 50 m north of the picture's bottom edge
        const float x = 1234.5f / 10 + c.originX;
        const float y = (4500.0f - 4000.0f) / 10 + c.originY;
        EXPECT_FLOAT_EQ(project.db().scalar("SELECT x1 FROM 危险源 WHERE id=?", {id}).toDouble(), x) << c.name;
        EXPECT_FLOAT_EQ(project.db().scalar("SELECT y1 FROM 危险源 WHERE id=?", {id}).toDouble(), y) << c.name;
        EXPECT_EQ(firstStage(), c.stageAfter) << c.name;
        EXPECT_FALSE(window->Shapebdwxy->isVisible()) << c.name;
        ASSERT_TRUE(window->Shapewxy->isVisible()) << c.name;
        // The placed marker sits 50 twips to the left of and above the press point.
        EXPECT_FLOAT_EQ(window->Shapewxy->left(), 1234.5f - 50) << c.name;
        EXPECT_FLOAT_EQ(window->Shapewxy->top(), 4000 - 50) << c.name;
        EXPECT_EQ(window->mapMode, QStringLiteral("wxy")) << "placing a point never ends the mode: " << c.name;
    }
}

TEST_F(MapTools, PointSourceNotYetSavedStoresNothing)
{
    showProject();
    addScenarioStage(db::Value(4));
    // Id -1 marks a row in the list that has no stored record.
    fillList(window->Listwxy, window->hazardIds, {-1}, 0);
    window->hazardIsPipeline = false;
    window->mnu_wxybd_Click();
    clickAt(50, 50);
    EXPECT_FALSE(window->Shapewxy->isVisible());
    EXPECT_EQ(hint(), notStoredHint);
    EXPECT_EQ(firstStage(), db::Value(4));
    // Nothing is inserted, and the stage of 4 is left alone.
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 危险源").toInt(), 0);
}

// ---------------------------------------------------------------- drawing a route

TEST_F(MapTools, RouteIsStoredAsPointListWithItsFirstVertexInX1Y1)
{
    showProject();
    // Stage 3 falls to 1 once the route is stored, as it does for a source placed for the first
    // time.
    addScenarioStage(db::Value(3));
    test::HazardSourceFields pipe;
    pipe.category = "长压力管道";
    const int id = project.addHazardSource(pipe);
    fillList(window->Listwxy, window->hazardIds, {id}, 0);
    window->hazardIsPipeline = true;
    window->mnu_wxybd_Click();
    EXPECT_EQ(hint(), QStringLiteral("提示：请用鼠标在图上确定管道的起始点。"));

    // a vertex at the world point 12.3456, 7 is written 12.35,7
    moveTo(123.456f, Y(7));
    // 123.456 twips at 10 twips a metre is 12.3456 m, which is stored rounded to two places as
    // 12.35.
    press(123.456f, Y(7));
    EXPECT_EQ(hint(), QStringLiteral("提示：请用鼠标在图上确定下一个点。"));
    key(Qt::Key_Return);
    // A route needs at least two vertices before Enter stores it.
    EXPECT_EQ(window->routeVertexCount, 1) << "Enter after one vertex does nothing";
    EXPECT_EQ(hint(), QStringLiteral("提示：请用鼠标在图上确定下一个点。"));
    // the open segment follows the pointer with its length
    moveTo(123.456f + 300, Y(7) - 400);
    EXPECT_FLOAT_EQ(window->LineGD[0]->x2(), 123.456f + 300);
    // 300 twips east and 400 twips up is 30 m by 40 m, so the segment measures 50 m.
    EXPECT_EQ(readout(), QStringLiteral("当前线段实际长度=50.000m"));
    press(123.456f + 300, Y(7) - 400);
    EXPECT_EQ(hint(), nextPointHint);
    // clickAt takes world metres, so these vertices are stored exactly as given.
    clickAt(200, 100);
    // 250.004 rounds to 250, and 80.1 keeps its single decimal; trailing zeros are not written.
    clickAt(250.004f, 80.1f);
    EXPECT_EQ(window->routeVertexCount, 4);
    key(Qt::Key_Enter);

    // The second vertex is 12.3456 + 30 and 7 + 40, which rounds to 42.35,47, and every vertex is
    // followed by a bar.
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 危险源 WHERE id=?", {id}).toText(),
              "12.35,7|42.35,47|200,100|250,80.1|");
    // x1 and y1 hold the first vertex, rounded in the same way as in the list.
    EXPECT_FLOAT_EQ(project.db().scalar("SELECT x1 FROM 危险源 WHERE id=?", {id}).toDouble(), 12.35f);
    EXPECT_FLOAT_EQ(project.db().scalar("SELECT y1 FROM 危险源 WHERE id=?", {id}).toDouble(), 7.0f);
    EXPECT_EQ(firstStage(), db::Value(1)) << "a pipeline placed for the first time: its outcomes are computed";
    EXPECT_TRUE(window->mapMode.isEmpty());
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
    EXPECT_EQ(window->routeVertexCount, 0);
    EXPECT_EQ(hint(), QString());
    // three segments stay; the open line to the pointer is gone
    EXPECT_EQ(shownLines(window->LineGD), 3);
    // Four vertices give three segments, and LineGD[3], the line that followed the pointer, is
    // hidden.
    EXPECT_FALSE(window->LineGD[3]->isVisible());
}

TEST_F(MapTools, EscapeDropsTheRouteAndShowsTheStoredOneAgain)
{
    showProject();
    test::HazardSourceFields pipe;
    pipe.category = "长压力管道";
    pipe.route = "10,10|100,10|100,200|";
    // One pipeline has a stored route of three points and the other has none.
    const int stored = project.addHazardSource(pipe);
    pipe.route.clear();
    const int empty = project.addHazardSource(pipe);
    window->hazardIsPipeline = true;

    fillList(window->Listwxy, window->hazardIds, {stored, empty}, 0);
    window->mnu_wxybd_Click();
    // Five new vertices are pressed, and none of them is stored.
    for (float x : {300.0f, 350.0f, 400.0f, 450.0f, 500.0f})
        clickAt(x, 300);
    // Escape drops the unsaved vertices, stays in placing mode and redraws the stored route.
    key(Qt::Key_Escape);
    EXPECT_EQ(window->routeVertexCount, 0);
    EXPECT_EQ(window->mapMode, QStringLiteral("wxy"));
    // the stored route of three points: two segments
    ASSERT_EQ(shownLines(window->LineGD), 2);
    EXPECT_FLOAT_EQ(window->LineGD[0]->x1(), X(10));
    EXPECT_FLOAT_EQ(window->LineGD[0]->y2(), Y(10));
    EXPECT_FLOAT_EQ(window->LineGD[1]->x2(), X(100));
    EXPECT_FLOAT_EQ(window->LineGD[1]->y2(), Y(200));
    // The dropped drawing leaves the stored route untouched.
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 危险源 WHERE id=?", {stored}).toText(), "10,10|100,10|100,200|");

    // a pipeline without a stored route shows nothing
    fillList(window->Listwxy, window->hazardIds, {stored, empty}, 1);
    // With the routeless pipeline selected, Escape has nothing to redraw.
    clickAt(300, 300);
    clickAt(350, 300);
    key(Qt::Key_Escape);
    EXPECT_EQ(shownLines(window->LineGD), 0);
}

TEST_F(MapTools, RouteOfASourceNotYetSavedStoresNothing)
{
    showProject();
    fillList(window->Listwxy, window->hazardIds, {-1}, 0);
    window->hazardIsPipeline = true;
    window->mnu_wxybd_Click();
    clickAt(10, 10);
    clickAt(20, 20);
    // Enter with two vertices on an unsaved source shows the not-stored hint and clears the
    // vertices instead of writing them.
    key(Qt::Key_Return);
    EXPECT_EQ(shownLines(window->LineGD), 0);
    EXPECT_EQ(window->routeVertexCount, 0);
    EXPECT_EQ(hint(), notStoredHint);
    EXPECT_EQ(window->mapMode, QStringLiteral("wxy"));
    // the next press starts a new route at its first vertex
    clickAt(30, 30);
    // The count restarts at one, so the earlier vertices are not carried over.
    EXPECT_EQ(window->routeVertexCount, 1);
}

TEST_F(MapTools, RouteDrawnAcrossAZoomKeepsEachVertexWhereItWasPressed)
{
    showProject();
    test::HazardSourceFields pipe;
    pipe.category = "长压力管道";
    const int id = project.addHazardSource(pipe);
    fillList(window->Listwxy, window->hazardIds, {id}, 0);
    window->hazardIsPipeline = true;
    // the zoom panel stays open while the route is drawn
    window->mnu_masf_Click();
    // The zoom panel was opened first, so its OK can be used while the route is still in progress.
    window->mnu_wxybd_Click();
    clickAt(10, 10);
    clickAt(100, 10);

    window->Optsf[1]->setChecked(true);
    window->Textsfbl->setText(QStringLiteral("2"));
    // Factor 2 doubles the scale from 10 to 20 twips per metre and the picture height from 4500 to
    // 9000 twips.
    window->Cmdblok_Click();
    ASSERT_FLOAT_EQ(window->mapScale, 20);
    ASSERT_EQ(window->mapMode, QStringLiteral("wxy"));
    // at zoom 2: 20 twips per metre, picture 9000 twips high
    const auto x2 = [](float metres) { return metres * 20; };
    const auto y2 = [](float metres) { return 9000 - metres * 20; };
    // At the new scale, 100 m is 2000 twips across and 9000 - 2000 = 7000 twips down.
    moveTo(x2(100), y2(100));
    press(x2(100), y2(100));
    // the first segment is shown again where its vertices now are
    EXPECT_TRUE(window->LineGD[0]->isVisible());
    // Pressing the third vertex redraws the earlier segment from its vertices at the new scale.
    EXPECT_FLOAT_EQ(window->LineGD[0]->x1(), x2(10));
    EXPECT_FLOAT_EQ(window->LineGD[0]->y1(), y2(10));
    EXPECT_FLOAT_EQ(window->LineGD[0]->x2(), x2(100));
    key(Qt::Key_Return);

    EXPECT_EQ(project.db().scalar("SELECT xy FROM 危险源 WHERE id=?", {id}).toText(), "10,10|100,10|100,100|")
        << "vertices read back from the picture at Enter moved with the zoom";
    // x1 and y1 again come from the first vertex, unchanged by the zoom.
    EXPECT_FLOAT_EQ(project.db().scalar("SELECT x1 FROM 危险源 WHERE id=?", {id}).toDouble(), 10.0f);
    EXPECT_FLOAT_EQ(project.db().scalar("SELECT y1 FROM 危险源 WHERE id=?", {id}).toDouble(), 10.0f);
    // Three vertices give two segments, and the second goes from (100,10) north to (100,100).
    ASSERT_EQ(shownLines(window->LineGD), 2);
    EXPECT_FLOAT_EQ(window->LineGD[1]->x1(), x2(100));
    EXPECT_FLOAT_EQ(window->LineGD[1]->y1(), y2(10));
    EXPECT_FLOAT_EQ(window->LineGD[1]->y2(), y2(100));
}

// ---------------------------------------------------------------- drawing outlines

TEST_F(MapTools, PopulationAreaOutlineIsStoredInItsFixedOrderWithItsArea)
{
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> drawn; // world metres, drawing order
    };
    // Both cases draw the same 10 m square. The stored list starts at the later of the two western
    // vertices and heads towards the neighbour further north, so both drawings store the same
    // text.
    const Case cases[] = {
        {"hand-worked: square drawn anticlockwise from its bottom-left corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"hand-worked: the same square drawn clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
    };
    showProject();
    addScenarioStage(db::Value(4));
    for (const Case& c : cases) {
        // Each case starts again from stage 4.
        project.db().execute("UPDATE 事故情景 SET jindu=4");
        test::PopulationAreaFields fields;
        const int id = project.addPopulationArea(fields);
        fillList(window->Listren, window->populationAreaIds, {id}, 0);
        window->mnu_renbd_Click();
        ASSERT_EQ(window->mapMode, QStringLiteral("ren")) << c.name;
        EXPECT_EQ(hint(), QStringLiteral("提示：请用鼠标在图上确定起始点。")) << c.name;
        // The square is shifted by 100 m, so it spans 100 to 110 on both axes.
        for (const auto& [x, y] : c.drawn)
            clickAt(x + 100, y + 100);
        key(Qt::Key_Return);
        EXPECT_EQ(project.db().scalar("SELECT xy FROM 人口密度 WHERE id=?", {id}).toText(),
                  "100,110|110,110|110,100|100,100|")
            << c.name;
        // 10 m by 10 m gives 100 square metres in mianji.
        EXPECT_DOUBLE_EQ(project.db().scalar("SELECT mianji FROM 人口密度 WHERE id=?", {id}).toDouble(), 100.0)
            << c.name;
        // Storing a population area lowers the stage from 4 to 3.
        EXPECT_EQ(firstStage(), db::Value(3)) << c.name;
        EXPECT_TRUE(window->mapMode.isEmpty()) << c.name;
        EXPECT_EQ(window->boundaryVertexCount, 0) << c.name;
        // the lines show the stored outline, closed, and the open edge is gone
        EXPECT_EQ(shownLines(window->LineDK), 4) << c.name;
        // The redrawn outline starts at the stored first vertex (100,110), and its fourth edge
        // closes back to it.
        EXPECT_FLOAT_EQ(window->LineDK[0]->x1(), X(100)) << c.name;
        EXPECT_FLOAT_EQ(window->LineDK[0]->y1(), Y(110)) << c.name;
        EXPECT_FLOAT_EQ(window->LineDK[3]->x2(), X(100)) << c.name;
        EXPECT_FLOAT_EQ(window->LineDK[3]->y2(), Y(110)) << c.name;
    }
}

TEST_F(MapTools, PopulationAreaDrawnAcrossAZoomKeepsEachVertexWhereItWasPressed)
{
    showProject();
    addScenarioStage(db::Value(4));
    test::PopulationAreaFields fields;
    const int id = project.addPopulationArea(fields);
    fillList(window->Listren, window->populationAreaIds, {id}, 0);
    window->mnu_masf_Click();
    window->mnu_renbd_Click();
    // These two vertices are pressed at 10 twips per metre, before the zoom.
    clickAt(10, 10);
    clickAt(100, 10);

    window->Optsf[1]->setChecked(true);
    window->Textsfbl->setText(QStringLiteral("2"));
    window->Cmdblok_Click();
    ASSERT_FLOAT_EQ(window->mapScale, 20);
    ASSERT_EQ(window->mapMode, QStringLiteral("ren"));
    const auto x2 = [](float metres) { return metres * 20; };
    const auto y2 = [](float metres) { return 9000 - metres * 20; };
    // These two vertices are pressed at 20 twips per metre.
    for (const auto& [x, y] : {std::pair{100.0f, 100.0f}, std::pair{10.0f, 100.0f}}) {
        moveTo(x2(x), y2(y));
        press(x2(x), y2(y));
    }
    // the edges pressed before the zoom are shown again at the new scale
    EXPECT_FLOAT_EQ(window->LineDK[0]->x2(), x2(100));
    // The first edge, pressed before the zoom, now ends at 2000 twips, which is 100 m at the new
    // scale.
    EXPECT_FLOAT_EQ(window->LineDK[0]->y2(), y2(10));
    EXPECT_FLOAT_EQ(window->LineDK[2]->x2(), x2(100));
    EXPECT_FLOAT_EQ(window->LineDK[2]->y2(), y2(100));
    key(Qt::Key_Return);

    // the later of the two western vertices starts, its northern neighbour follows
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 人口密度 WHERE id=?", {id}).toText(),
              "10,100|100,100|100,10|10,10|")
        << "vertices read back from the picture at Enter moved with the zoom";
    // A 90 m square is 8100 square metres, and the 1% margin allows for vertices read back from
    // the picture.
    EXPECT_NEAR(project.db().scalar("SELECT mianji FROM 人口密度 WHERE id=?", {id}).toDouble(), 8100.0, 81.0);
    EXPECT_EQ(firstStage(), db::Value(3));
    ASSERT_EQ(shownLines(window->LineDK), 4);
    // The shown outline begins at the stored first vertex (10,100), and its last edge starts from
    // (10,10).
    EXPECT_FLOAT_EQ(window->LineDK[0]->x1(), x2(10));
    EXPECT_FLOAT_EQ(window->LineDK[0]->y1(), y2(100));
    EXPECT_FLOAT_EQ(window->LineDK[3]->x1(), x2(10));
    EXPECT_FLOAT_EQ(window->LineDK[3]->y1(), y2(10));
}

TEST_F(MapTools, OutlineLinesFollowThePointer)
{
    showProject();
    const int id = project.addEnterprise("甲厂");
    // Row 0 carries id 0, the whole region, so the enterprise is row 1.
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    window->mnu_qybd_Click();
    clickAt(10, 10);
    // With one vertex only Escape is offered; the Enter hint appears with the third vertex.
    EXPECT_EQ(hint(), QStringLiteral("提示：请用鼠标在图上确定下一个点，[ESC]取消。"));
    // This point is 30 m east and 40 m north of (10,10), so the edge is 50 m long.
    moveTo(X(40), Y(50));
    EXPECT_FLOAT_EQ(window->LineDK[0]->x2(), X(40)) << "one vertex: the first edge follows";
    EXPECT_EQ(readout(), QStringLiteral("当前线段实际长度=50.000m"));
    EXPECT_TRUE(window->Linebd->isVisible());
    press(X(40), Y(50));
    clickAt(60, 10);
    // The vertices are (10,10), (40,50) and (60,10), and the pointer is at (30,0).
    moveTo(X(30), Y(0));
    // three vertices: the closing line starts and the open edge ends at the pointer
    EXPECT_FLOAT_EQ(window->LineDK[1]->x1(), X(30));
    // LineDK[1] is the closing line from the pointer to the first vertex, and LineDK[3] is the
    // open edge from the last vertex to the pointer.
    EXPECT_FLOAT_EQ(window->LineDK[1]->x2(), X(10));
    EXPECT_FLOAT_EQ(window->LineDK[3]->x2(), X(30));
    EXPECT_FLOAT_EQ(window->LineDK[3]->x1(), X(60));
    EXPECT_EQ(hint(), nextPointHint);
}

TEST_F(MapTools, EnterpriseBoundaryIsStoredWithoutChangingTheStage)
{
    showProject();
    addScenarioStage(db::Value(4));
    const int id = project.addEnterprise("甲厂");
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    window->mnu_qybd_Click();
    // Enterprise boundaries are drawn with lines three wide.
    EXPECT_EQ(window->LineDK[0]->borderWidth(), 3);
    // a triangle whose leftmost vertex has both neighbours level: walked forwards
    clickAt(10, 50);
    clickAt(60, 80);
    key(Qt::Key_Return);
    // An outline needs three vertices before Enter stores it.
    EXPECT_EQ(window->boundaryVertexCount, 2) << "Enter with two vertices does nothing";
    clickAt(90, 80);
    key(Qt::Key_Return);
    // Only (10,50) is westernmost, and both its neighbours lie at 80 m north, so the list keeps
    // the drawing order.
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 企业 WHERE id=?", {id}).toText(), "10,50|60,80|90,80|");
    // Unlike a population area, a boundary leaves the stage at 4.
    EXPECT_EQ(firstStage(), db::Value(4));
    EXPECT_TRUE(window->mapMode.isEmpty());
}

// An outline is drawn with its layer as soon as Enter stores it, as the layers draw every stored
// outline: after the list panel's 关闭 it is on the map picture, and the picture 导出等值线图
// saves then holds it. The view stays where the analyst drew it.
TEST_F(MapTools, AStoredOutlineIsDrawnOnTheMapAndInTheExportedPicture)
{
    struct Case {
        const char* name;
        bool populationArea;
        QColor layerColour;
    };
    const Case cases[] = {
        {"a population area, 在图上标定区域", true, test::populationColour},
        {"an enterprise boundary, 在图上标定边界", false, test::enterpriseColour},
    };
    showProject();
    window->Pic1->setDrawWidth(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.populationArea) {
            const int id = project.addPopulationArea(test::PopulationAreaFields{});
            fillList(window->Listren, window->populationAreaIds, {id}, 0);
            window->mnu_dataren_Click();
            window->mnu_renbd_Click();
        } else {
            const int id = project.addEnterprise("甲厂");
            fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
            window->mnu_datawxy_Click();
            window->mnu_qybd_Click();
        }
        // The view is moved first, so the test can check that storing leaves it where it was.
        window->HS->setValue(40);
        window->VS->setValue(30);
        ASSERT_EQ(pixelsOf(c.layerColour), 0) << "nothing of the layer on the map yet";
        // a square of 150 m (100 pixels a side)
        for (const auto& [x, y] : {std::pair{200.0f, 100.0f}, std::pair{350.0f, 100.0f}, std::pair{350.0f, 250.0f},
                                   std::pair{200.0f, 250.0f}})
            clickAt(x, y);
        // The four vertices form a square with 150 m sides, which is 1500 twips or 100 pixels at
        // 10 twips a metre.
        key(Qt::Key_Return);
        EXPECT_EQ(window->HS->value(), 40) << "the view stays where the outline was drawn";
        EXPECT_EQ(window->VS->value(), 30);
        if (c.populationArea)
            window->Cmdcloseren_Click();
        else
            window->Cmdclosewxy_Click();
        ASSERT_EQ(shownLines(window->LineDK), 0) << "the lines of the drawing are gone with the panel";
        const int drawn = pixelsOf(c.layerColour);
        // The four edges are 100 pixels each, and the check allows a margin of 5 pixels per edge.
        EXPECT_GE(drawn, 4 * 95) << "the stored outline is drawn into the map picture";

        const auto file = project.folder() / (std::string(c.populationArea ? "area" : "boundary") + ".bmp");
        dialogs.answerSaveFile(test::qpath(file));
        window->Cmdoutdzx_Click();
        const QImage saved(test::qpath(file), "BMP");
        ASSERT_FALSE(saved.isNull());
        // Dividing by 15 turns the twips into a pixel of the saved picture, here the middle of the
        // southern edge.
        EXPECT_EQ(saved.pixelColor(X(275) / 15, Y(100) / 15), c.layerColour) << "the southern edge, in the picture";
        EXPECT_EQ(saved.pixelColor(X(200) / 15, Y(175) / 15), c.layerColour) << "the western edge, in the picture";

        // the layers are drawn afresh: the outline shows once, and a second one shows beside it
        window->RefreshMapView();
        // Drawing the layers afresh leaves the same number of layer pixels.
        EXPECT_EQ(pixelsOf(c.layerColour), drawn);
        // The outline is cleared so that the next case begins without it on the map.
        project.db().execute(c.populationArea ? "UPDATE 人口密度 SET xy=NULL" : "UPDATE 企业 SET xy=NULL");
        window->RefreshMapView();
    }
}

TEST_F(MapTools, EscapeDropsTheOutlineAndKeepsTheMode)
{
    showProject();
    const int id = project.addEnterprise("甲厂");
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    window->mnu_qybd_Click();
    // Five vertices are pressed along y = 2x.
    for (float x : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f})
        clickAt(x, x * 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(shownLines(window->LineDK), 0);
    EXPECT_EQ(window->boundaryVertexCount, 0);
    // Escape also clears the hint and keeps qy mode.
    EXPECT_EQ(hint(), QString());
    EXPECT_EQ(window->mapMode, QStringLiteral("qy"));
    // The next press begins a new outline at its first vertex.
    clickAt(70, 70);
    EXPECT_EQ(window->boundaryVertexCount, 1);
    EXPECT_FLOAT_EQ(window->LineDK[0]->x1(), X(70));
    // Nothing was written for the enterprise.
    EXPECT_TRUE(project.db().scalar("SELECT xy FROM 企业 WHERE id=?", {id}).isNull());
}

TEST_F(MapTools, OutlineForARowNotStoredStoresNothingAndSaysSo)
{
    struct Case {
        const char* name;
        const char* mode;
    };
    showProject();
    addScenarioStage(db::Value(4));
    const int enterprise = project.addEnterprise("甲厂");
    test::PopulationAreaFields fields;
    const int area = project.addPopulationArea(fields);
    // Row 0 of the enterprise list has id 0, and unsaved rows have id -1, so none of these rows
    // has a record to store into.
    const Case cases[] = {
        {"row 0 of the enterprise list, the whole region", "qy"},
        {"an enterprise added to the list and not saved", "qy"},
        {"a population area added to the list and not saved", "ren"},
    };
    // k picks each case's list: enterprise row 0, enterprise row 2 with id -1, or area row 1 with
    // id -1.
    int k = 0;
    for (const Case& c : cases) {
        if (k == 0)
            fillList(window->Listqy, window->enterpriseIds, {0, enterprise}, 0);
        else if (k == 1)
            fillList(window->Listqy, window->enterpriseIds, {0, enterprise, -1}, 2);
        else
            fillList(window->Listren, window->populationAreaIds, {area, -1}, 1);
        ++k;
        if (QString::fromLatin1(c.mode) == QStringLiteral("qy"))
            window->mnu_qybd_Click();
        else
            window->mnu_renbd_Click();
        clickAt(10, 10);
        clickAt(10, 60);
        clickAt(60, 60);
        // Three vertices are enough for Enter to try to store.
        key(Qt::Key_Return);
        EXPECT_EQ(hint(), notStoredHint) << c.name;
        EXPECT_EQ(shownLines(window->LineDK), 0) << c.name;
        EXPECT_EQ(window->boundaryVertexCount, 0) << c.name;
        // Neither table gains a row or an xy value, and the stage stays at 4.
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 企业").toInt(), 1) << c.name;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 人口密度").toInt(), 1) << c.name;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 企业 WHERE xy IS NOT NULL").toInt(), 0) << c.name;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 人口密度 WHERE xy IS NOT NULL").toInt(), 0) << c.name;
        EXPECT_EQ(firstStage(), db::Value(4)) << c.name;
    }
}

TEST_F(MapTools, CommandsWithoutASelectedRowDoNothing)
{
    showProject();
    const int id = project.addEnterprise("甲厂");
    // With selection -1 in every list, the three commands start no mode and do not switch to the
    // cross pointer.
    fillList(window->Listqy, window->enterpriseIds, {0, id}, -1);
    fillList(window->Listren, window->populationAreaIds, {}, -1);
    fillList(window->Listwxy, window->hazardIds, {}, -1);
    window->mnu_qybd_Click();
    window->mnu_renbd_Click();
    window->mnu_wxybd_Click();
    EXPECT_TRUE(window->mapMode.isEmpty());
    EXPECT_NE(pointer(), Qt::CrossCursor);

    // a selection lost while the mode is on: presses and Enter place nothing
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    window->mnu_qybd_Click();
    // The selection is cleared after the mode starts, so presses add no vertices and Enter writes
    // nothing.
    window->Listqy->setCurrentRow(-1);
    clickAt(10, 10);
    clickAt(60, 10);
    clickAt(60, 60);
    EXPECT_EQ(window->boundaryVertexCount, 0);
    key(Qt::Key_Return);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 企业 WHERE xy IS NOT NULL").toInt(), 0);
}

// ---------------------------------------------------------------- modes that store no outline

TEST_F(MapTools, RiskReadoutModeNeverDrawsOrStoresAnOutline)
{
    showProject();
    const int id = project.addEnterprise("甲厂");
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    // Grfx is the risk read-out mode.
    window->mnu_dianfx_x_Click();
    ASSERT_EQ(window->mapMode, QStringLiteral("Grfx"));
    const float left = window->Pic1->leftTwips();
    // Presses in this mode add no outline vertices.
    for (float x : {10.0f, 60.0f, 60.0f}) {
        press(X(x), Y(x));
        release(X(x), Y(x));
    }
    EXPECT_EQ(window->boundaryVertexCount, 0);
    EXPECT_EQ(shownLines(window->LineDK), 0);
    key(Qt::Key_Return);
    EXPECT_TRUE(project.db().scalar("SELECT xy FROM 企业 WHERE id=?", {id}).isNull());
    // a right press starts no pan and a drag never moves the picture
    press(X(10), Y(10), Qt::RightButton);
    // In this mode a right press starts no pan, and the picture's left edge stays put during the
    // drag.
    EXPECT_NE(pointer(), mapPanPointer);
    moveTo(X(10) + 50, Y(10));
    EXPECT_FLOAT_EQ(window->Pic1->leftTwips(), left);
    // the pointer shows the risk read-out instead of its position
    EXPECT_EQ(readout(), QStringLiteral("没有风险!"));
}

TEST_F(MapTools, EnterInTheOtherModesNeverStoresAnOutlineLeftInProgress)
{
    showProject();
    const int id = project.addEnterprise("甲厂");
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    // For each of bili, cad and Grfx, an outline of three vertices is begun in qy mode and then
    // the mode is swapped.
    for (const char* mode : {"bili", "cad", "Grfx"}) {
        window->mnu_qybd_Click();
        clickAt(10, 10);
        clickAt(10, 60);
        clickAt(60, 60);
        ASSERT_EQ(window->boundaryVertexCount, 3) << mode;
        // another command sets another mode while the outline is unfinished
        window->mapMode = QString::fromLatin1(mode);
        // Enter in the swapped mode neither stores the outline nor changes the mode.
        key(Qt::Key_Return);
        EXPECT_TRUE(project.db().scalar("SELECT xy FROM 企业 WHERE id=?", {id}).isNull()) << mode;
        EXPECT_EQ(window->mapMode, QString::fromLatin1(mode)) << mode;
    }
}

TEST_F(MapTools, CadModeTakesAPressOfAnyButtonAndTracksLikeTheOutlineModes)
{
    showProject();
    window->mapMode = QStringLiteral("cad");
    moveTo(X(20), Y(30));
    EXPECT_TRUE(window->Linebd->isVisible());
    // The tracking stroke runs 200 twips to the right of the pointer.
    EXPECT_FLOAT_EQ(window->Linebd->x2(), X(20) + 200);
    // At 10 twips a metre, the pointer reads 20 m and 30 m.
    EXPECT_EQ(readout(), QStringLiteral("x=20.000m  y=30.000m"));
    // the answer box is cancelled: the mode ends and nothing is exported
    dialogs.answerInput(std::nullopt, QStringLiteral("CAD"));
    // The CAD input box is answered with a cancel, and the right press is taken as the pick
    // instead of starting a pan.
    press(X(20), Y(30), Qt::RightButton);
    // The queued answer was used up, which shows the box was displayed.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_NE(pointer(), mapPanPointer);
    EXPECT_TRUE(window->mapMode.isEmpty());
}

// The datum cross goes into the DXF drawing only: given the CAD point, the map draws nothing,
// and the marker stroke stays where the point was picked until the pointer moves on.
TEST_F(MapTools, TheCadPointLeavesTheMarkerStrokeOnTheMapAndDrawsNoCross)
{
    showProject();
    const QImage before = window->Pic1->image().copy();
    window->mapMode = QStringLiteral("cad");
    moveTo(X(20), Y(30));
    // The answer to the CAD box gives the datum, and its first number becomes cadDatumX.
    dialogs.answerInput(QStringLiteral("500,800"), QStringLiteral("CAD"));
    dialogs.expectMessage({}); // the export's own word on this project without contours
    press(X(20), Y(30));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(window->mapMode.isEmpty());
    EXPECT_FLOAT_EQ(window->cadDatumX, 500);
    // The pick leaves the map picture unchanged pixel for pixel.
    EXPECT_TRUE(window->Pic1->image() == before) << "the map picture is not drawn on";
    EXPECT_TRUE(window->Linebd->isVisible());
    // The stroke starts at the pick point.
    EXPECT_FLOAT_EQ(window->Linebd->x1(), X(20));
    EXPECT_FLOAT_EQ(window->Linebd->y1(), Y(30));
    moveTo(X(40), Y(30));
    EXPECT_FALSE(window->Linebd->isVisible()) << "the stroke goes when the pointer moves";
}

// ---------------------------------------------------------------- pointer tracking and panning

TEST_F(MapTools, PointerPositionIsReadInWorldMetres)
{
    struct Case {
        const char* name;
        float originX, originY;
        const char* expected;
    };
    const Case cases[] = {
        {"worked example: regional map", 0, 0, "x=123.400m  y=50.000m"},
        {"worked example: layout drawing of origin (1000, 2000)", 1000, 2000, "x=1123.400m  y=2050.000m"},
    };
    showProject();
    for (const Case& c : cases) {
        window->mapOriginX = c.originX;
        window->mapOriginY = c.originY;
        // 1234 twips is 123.4 m east, and 4500 - 4000 = 500 twips is 50 m north. With origin
        // (1000, 2000) these become 1123.4 and 2050, written to three places.
        moveTo(1234, 4000);
        EXPECT_EQ(readout(), QString::fromUtf8(c.expected)) << c.name;
    }
    // without a scale the label keeps its text
    window->mapScale = 0;
    // With mapScale at 0, the move leaves the readout showing the text from the last case.
    moveTo(10, 10);
    EXPECT_EQ(readout(), QString::fromUtf8(cases[1].expected));
}

TEST_F(MapTools, RightPressPansAndTheModeGoesOn)
{
    showProject();
    const int id = project.addEnterprise("甲厂");
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    window->mnu_qybd_Click();
    const float left = window->Pic1->leftTwips();
    const float top = window->Pic1->topTwips();
    // A right press in qy mode sets the pan pointer and records mouseDownX but adds no vertex.
    press(1000, 1000, Qt::RightButton);
    EXPECT_EQ(pointer(), mapPanPointer);
    EXPECT_EQ(window->boundaryVertexCount, 0) << "a right press places nothing";
    EXPECT_FLOAT_EQ(window->mouseDownX, 1000) << "but it is the latest press";
    // Moving 50 twips right and 30 twips up moves the picture by the same amounts: left + 50 and
    // top - 30.
    moveTo(1050, 970);
    EXPECT_FLOAT_EQ(window->Pic1->leftTwips(), left + 50);
    EXPECT_FLOAT_EQ(window->Pic1->topTwips(), top - 30);
    release(1050, 970, Qt::RightButton);
    // The release restores the arrow pointer, and the mode carries on.
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
    EXPECT_EQ(window->mapMode, QStringLiteral("qy"));
    // with no mode a left press pans as well
    window->mapMode.clear();
    // With no mode, the left button pans as well.
    press(10, 10);
    EXPECT_EQ(pointer(), mapPanPointer);
}

TEST_F(MapTools, PictureEventsReachTheModeTools)
{
    // the picture's own mouse and key events, in pixels, arrive as twips at the tools
    showProject();
    const int id = project.addEnterprise("甲厂");
    fillList(window->Listqy, window->enterpriseIds, {0, id}, 1);
    window->mnu_qybd_Click();
    MapPicture* pic = window->Pic1;
    // Three pixel points are sent to the picture itself as real move, press and release events.
    for (const QPointF p : {QPointF(20, 20), QPointF(20, 100), QPointF(100, 100)}) {
        QMouseEvent moveEvent(QEvent::MouseMove, p, pic->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &moveEvent);
        QMouseEvent pressEvent(QEvent::MouseButtonPress, p, pic->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &pressEvent);
        QMouseEvent releaseEvent(QEvent::MouseButtonRelease, p, pic->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                                 Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &releaseEvent);
    }
    EXPECT_EQ(window->boundaryVertexCount, 3);
    // Pixel 20 is 300 twips at 15 twips a pixel.
    EXPECT_FLOAT_EQ(window->LineDK[0]->x1(), 300);
    // a move with no button held drags the open edge and the closing line
    const QPointF p(60, 40);
    QMouseEvent hover(QEvent::MouseMove, p, pic->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &hover);
    // Hovering at pixel (60,40) puts the end of the open edge at 900 twips and the start of the
    // closing line at 600 twips down.
    EXPECT_FLOAT_EQ(window->LineDK[3]->x2(), 900);
    EXPECT_FLOAT_EQ(window->LineDK[1]->y1(), 600);
    EXPECT_TRUE(window->Linebd->isVisible());
    // Enter arrives as a key release on the picture.
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &enter);
    // pixels (20, 20), (20, 100), (100, 100) are the world points (30, 420), (30, 300), (150, 300);
    // the later of the two leftmost starts, towards its northern neighbour
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 企业 WHERE id=?", {id}).toText(), "30,300|30,420|150,300|");
}

TEST_F(MapTools, EveryModeButTheEmptyOneHasItsTool)
{
    MapToolTable& tools = window->mapTools();
    // The empty mode has no tool, and the lookup is case-sensitive.
    EXPECT_EQ(tools.find(QString()), nullptr);
    EXPECT_EQ(tools.find(QStringLiteral("grfx")), nullptr) << "modes compare exactly";
    // Each of the six named modes has a tool.
    for (const char* mode : {"wxy", "qy", "ren", "bili", "cad", "Grfx"})
        EXPECT_NE(tools.find(QString::fromLatin1(mode)), nullptr) << mode;
}

// ---------------------------------------------------------------- finding an enterprise by double-click

TEST_F(MapTools, DoubleClickNamesTheEnterpriseAtTheSpot)
{
    // 甲厂 is a U open to the north: a vertical line through its arms cuts it four times
    project.addEnterprise("乙厂", "", "300,0|300,10|310,10|310,0|");
    // This boundary has two points. In the notch case the segment lies 7.07 m from (50,60) while
    // the U's arms lie 30 m away, yet 甲厂 is named, so this boundary is not a candidate.
    project.addEnterprise("线", "", "50,50|60,60|");
    project.addEnterprise("甲厂", "", "0,0|0,100|20,100|20,20|80,20|80,100|100,100|100,0|");
    showProject();
    auto* box = control<QLineEdit>(QStringLiteral("Textfindqy"));
    struct Case {
        const char* name;
        float x, y; // world metres
        const char* expected;
        bool announced;
    };
    // A point inside an outline names that enterprise without a message; a point outside names the
    // nearest enterprise and announces it with a message.
    const Case cases[] = {
        {"inside the right arm of the U", 90, 60, "甲厂", false},
        {"in the notch of the U, nearest its arm", 50, 60, "甲厂", true},
        {"right of the small square", 330, 5, "乙厂", true},
    };
    window->mnu_renfind_Click();
    for (const Case& c : cases) {
        // For the announced cases, the expected message is queued before the double-click.
        if (c.announced)
            dialogs.expectMessage(QStringLiteral("最近的企业为："));
        press(X(c.x), Y(c.y));
        release(X(c.x), Y(c.y));
        window->Pic1_DblClick();
        release(X(c.x), Y(c.y));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_EQ(dialogs.pendingAnswers(), 0u) << c.name;
        if (c.announced) {
            ASSERT_FALSE(dialogs.messages().isEmpty());
            // The message ends with the name that was found.
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("最近的企业为：") + QString::fromUtf8(c.expected));
        }
    }
    // the panel closed by 忽略: the double-click changes nothing
    window->Cmdfdqycancel_Click();
    box->setText(QStringLiteral("留着"));
    press(X(90), Y(60));
    window->Pic1_DblClick();
    EXPECT_EQ(box->text(), QStringLiteral("留着"));
}

TEST_F(MapTools, PlacementRedrawsTheMapOnlyWhileTheHazardLayerIsShown)
{
    showProject();
    test::HazardSourceFields tank;
    const int id = project.addHazardSource(tank);
    fillList(window->Listwxy, window->hazardIds, {id}, 0);
    window->hazardIsPipeline = false;
    const QColor mark(1, 2, 3);
    // With the hazard layer hidden and then shown, a stray line on the picture shows whether the
    // placement redrew the map.
    for (bool shown : {false, true}) {
        window->CheckTC[2]->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        window->mnu_wxybd_Click();
        // something drawn on the picture stays until the map is drawn again
        window->Pic1->drawLine(0, 15, 3000, 15, mark);
        ASSERT_GT(pixelsOf(mark), 0);
        clickAt(100, 100);
        // When the layer is shown, the map is redrawn and the line is gone; when it is hidden, the
        // line stays.
        EXPECT_EQ(pixelsOf(mark) > 0, !shown) << (shown ? "layer shown" : "layer hidden");
        // The placed marker appears in both cases.
        EXPECT_TRUE(window->Shapewxy->isVisible());
    }
}

TEST_F(MapTools, DoubleClickOnANamelessEnterpriseLeavesTheBoxEmpty)
{
    project.addEnterprise("甲厂", "", "0,0|0,100|100,100|100,0|");
    // The first enterprise loses its name, and its square covers the press at (50,50).
    project.db().execute("UPDATE 企业 SET 企业名称=NULL");
    project.addEnterprise("乙厂", "", "300,0|300,10|310,10|310,0|");
    showProject();
    window->mnu_qyfind_Click();
    auto* box = control<QLineEdit>(QStringLiteral("Textfindqy"));
    box->setText(QStringLiteral("旧"));
    press(X(50), Y(50));
    window->Pic1_DblClick();
    // A Null name replaces the old text with an empty box, and no dialog appears.
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(dialogs.shown().empty());
}
