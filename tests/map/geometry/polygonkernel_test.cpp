#include "map/geometry/polygonkernel.h"
#include "map/geometry/pointlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quarnel::geometry;

namespace {

// The rectangle of the worked examples, corners in this order.
const std::vector<float> rectX{0, 0, 100, 100};
const std::vector<float> rectY{0, 50, 50, 0};
const char* rectText = "0,0|0,50|100,50|100,0|";

// Map settings: 1 / mapScale at least 0.2 (step by width) or below it (step 1); the picture
// is narrow enough that the polygon sets the scan range.
constexpr float coarseScale = 1.0f;   // 1 / 1 >= 0.2
constexpr float fineScale = 10.0f;    // 1 / 10 < 0.2
constexpr float pictureWidth = 50.0f; // 50 picture units

// A ∩ (an arch): a 30 x 30 square with a 10 x 20 notch cut up from the bottom middle.
const std::vector<float> archX{0, 0, 30, 30, 20, 20, 10, 10};
const std::vector<float> archY{0, 30, 30, 0, 0, 20, 20, 0};

// A ⊃: a 30 x 30 square with a 20 x 10 notch cut in from the left; area 900 - 200 = 700.
const char* openLeftText = "0,0|30,0|30,30|0,30|0,20|20,20|20,10|0,10|";

} // namespace

TEST(VerticalLineCrossings, WorkedExamples)
{
    struct Case {
        const char* source;
        std::vector<float> xs, ys;
        float x;
        int start;
        bool found;
        float y1, y2;
        int next;
    };
    const Case cases[] = {
        {"rectangle at x = 30: top edge, then closing edge", rectX, rectY, 30, 0, true, 50, 0, 0},
        {"rectangle at x = 150: none", rectX, rectY, 150, 0, false, 0, 0, 3},
        {"diamond through its bottom vertex: the edge starting there is passed by",
         {0, 1, 2, 1}, {1, 0, 1, 2}, 1, 0, true, 0, 2, 3},
        {"diamond, further call finds one crossing only", {0, 1, 2, 1}, {1, 0, 1, 2}, 1, 3, false, 0, 0, 3},
        {"repeated vertex: same crossings, the continuation index counts it", {0, 0, 0, 100, 100},
         {0, 50, 50, 50, 0}, 30, 0, true, 50, 0, 0},
    };
    for (const auto& c : cases) {
        int i = c.start;
        float y1 = -1, y2 = -1;
        const bool found = VerticalLineCrossings(c.x, i, static_cast<int>(c.xs.size()), c.xs, c.ys, y1, y2);
        EXPECT_EQ(found, c.found) << c.source;
        EXPECT_EQ(i, c.next) << c.source;
        if (c.found) {
            EXPECT_EQ(y1, c.y1) << c.source;
            EXPECT_EQ(y2, c.y2) << c.source;
        }
    }
}

TEST(VerticalLineCrossings, CollectsEveryPairOfAnArchInWalkOrder)
{
    // the line x = 5 cuts the arch's left leg only; x = 25 its right leg only
    int i = 0;
    float y1 = 0, y2 = 0;
    ASSERT_TRUE(VerticalLineCrossings(5, i, 8, archX, archY, y1, y2));
    EXPECT_EQ(std::min(y1, y2), 0);
    EXPECT_EQ(std::max(y1, y2), 30);
    // x = 15 runs through the notch: crossings at 30 (top) and 20 (notch roof)
    i = 0;
    ASSERT_TRUE(VerticalLineCrossings(15, i, 8, archX, archY, y1, y2));
    EXPECT_EQ(y1, 30);
    EXPECT_EQ(y2, 20);
}

TEST(PointInPolygonVertical, RectangleAndBoundary)
{
    struct Case { const char* source; float x, y; bool inside; };
    const Case cases[] = {
        {"worked example: inside", 30, 25, true},
        {"worked example: outside", 130, 25, false},
        {"worked example: on the left side", 0, 25, true},
        {"on the right side", 100, 25, true},
        {"on the top side", 50, 50, true},
        {"on a corner", 100, 50, true},
        {"just above the top", 50, 50.01f, false},
        {"left of the rectangle on the line of its top side", -1, 50, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointInPolygonVertical(c.x, c.y, 4, rectX, rectY), c.inside) << c.source;
    }
    // with the arrays exchanged it judges along the vertical line through the point
    EXPECT_TRUE(PointInPolygonVertical(25, 30, 4, rectY, rectX));
    EXPECT_FALSE(PointInPolygonVertical(60, 30, 4, rectY, rectX));
}

TEST(PointInPolygonVertical, NotchOfAnArchIsOutside)
{
    // Mended: pairing the crossings in walk order put the notch inside.
    struct Case { const char* source; float x, y; bool inside; };
    const Case cases[] = {
        {"in the notch", 15, 10, false},
        {"left leg", 5, 10, true},
        {"right leg", 25, 10, true},
        {"above the notch", 15, 25, true},
        {"on the notch's wall", 10, 10, true},
        {"on the notch's roof", 15, 20, true},
        {"through the roof's corner vertex", 10, 20, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointInPolygonVertical(c.x, c.y, 8, archX, archY), c.inside) << c.source;
    }
}

TEST(PointInPolygonVertical, LineThroughVertices)
{
    // diamond: the horizontal line through the left and right vertices, and through the top
    const std::vector<float> xs{0, 1, 2, 1};
    const std::vector<float> ys{1, 0, 1, 2};
    EXPECT_TRUE(PointInPolygonVertical(1, 1, 4, xs, ys));
    EXPECT_TRUE(PointInPolygonVertical(0, 1, 4, xs, ys));
    EXPECT_FALSE(PointInPolygonVertical(2.5f, 1, 4, xs, ys));
    EXPECT_FALSE(PointInPolygonVertical(-0.5f, 1, 4, xs, ys));
    EXPECT_TRUE(PointInPolygonVertical(1, 2, 4, xs, ys));
    EXPECT_FALSE(PointInPolygonVertical(1.5f, 2, 4, xs, ys));
    EXPECT_FALSE(PointInPolygonVertical(0.5f, 2, 4, xs, ys));
    // fewer than three vertices enclose nothing
    EXPECT_FALSE(PointInPolygonVertical(0, 1, 2, xs, ys));
}

TEST(PolygonChordAtX, Cases)
{
    struct Case { const char* source; std::vector<float> xs, ys; float x; float length; };
    const Case cases[] = {
        {"worked example: rectangle at x = 30", rectX, rectY, 30, 50},
        {"worked example: rectangle at x = -1", rectX, rectY, -1, 0},
        {"rectangle along its left side", rectX, rectY, 0, 50},
        {"rectangle along its right side", rectX, rectY, 100, 50},
        {"repeated vertex", {0, 0, 0, 100, 100}, {0, 50, 50, 50, 0}, 30, 50},
        {"diamond through its bottom and top vertices", {0, 1, 2, 1}, {1, 0, 1, 2}, 1, 2},
        {"diamond through its right vertex", {0, 1, 2, 1}, {1, 0, 1, 2}, 2, 0},
        {"arch through its notch: both stretches, not the span between them", archX, archY, 15, 10},
        {"arch through its leg", archX, archY, 5, 30},
        {"arch along the notch wall", archX, archY, 10, 30},
        {"two vertices only", {0, 10}, {0, 10}, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PolygonChordAtX(c.x, static_cast<int>(c.xs.size()), c.ys, c.xs), c.length) << c.source;
    }
}

TEST(ScanPolygonArea, Cases)
{
    struct Case { const char* source; const char* text; float scale; float area; };
    const Case cases[] = {
        {"worked example: rectangle, step 2", rectText, coarseScale, 5000},
        {"worked example: rectangle, step 1", rectText, fineScale, 5000},
        {"worked example: one point", "5,5|", coarseScale, 0},
        {"worked example: two points", "0,0|10,10|", coarseScale, 0},
        {"worked example: 1.5 m wide, no scan line inside", "10.2,0|10.2,5|11.7,5|11.7,0|", coarseScale, 0},
        {"empty text", "", coarseScale, 0},
        {"repeated vertex", "0,0|0,50|0,50|100,50|100,0|", coarseScale, 5000},
        {"mended: open-left shape of area 700, step 2", openLeftText, coarseScale, 700},
        {"mended: open-left shape of area 700, step 1", openLeftText, fineScale, 700},
        {"triangle, step 1: strip sum at the right ends", "0,0|10,10|10,0|", fineScale, 55},
        {"wide rectangle takes step 10", "0,0|0,10|1200,10|1200,0|", coarseScale, 12000},
        {"rectangle 600 wide takes step 5", "0,0|0,10|600,10|600,0|", coarseScale, 6000},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ScanPolygonArea(c.text, pictureWidth, c.scale), c.area) << c.source;
    }
}

TEST(ScanPolygonArea, PictureWidthWidensTheRange)
{
    // A 1.5 m wide polygon right of x = W / mapScale: lo stays at W / mapScale = 50, so the
    // scan lines fall at 52, 54, ...: the line at 52 lies inside.
    EXPECT_FLOAT_EQ(ScanPolygonArea("51,0|51,10|52.5,10|52.5,0|", pictureWidth, coarseScale), 20);
    // A 5 m wide polygon far right of it: the range 50 to 603 is wider than 500 m, so the
    // step is 5 and the one line inside (x = 600) stands for a strip of 5 m.
    EXPECT_FLOAT_EQ(ScanPolygonArea("598,0|598,10|603,10|603,0|", pictureWidth, coarseScale), 50);
}

TEST(ScanPolygonArea, ChordsGoToTheCallback)
{
    int lines = 0;
    float total = 0;
    auto hatch = [&](float, float low, float high) {
        ++lines;
        total += high - low;
    };
    EXPECT_FLOAT_EQ(ScanPolygonArea(rectText, pictureWidth, coarseScale, hatch), 5000);
    EXPECT_EQ(lines, 50); // x = 2, 4, ..., 100
    EXPECT_FLOAT_EQ(total, 2500);

    std::vector<float> lows;
    ScanPolygonArea(openLeftText, pictureWidth, fineScale, [&](float x, float low, float) {
        if (x == 5) {
            lows.push_back(low);
        }
    });
    EXPECT_EQ(lows, (std::vector<float>{0, 20})); // the two arms at x = 5
}

TEST(ScanPolygonArea, WithoutMapScaleTheRangeIsThePolygons)
{
    EXPECT_FLOAT_EQ(ScanPolygonArea(rectText, pictureWidth, 0), 5000);
}

TEST(ScanPolygonArea, BadCoordinateFails)
{
    EXPECT_THROW(ScanPolygonArea("0,0|0,x|100,50|", pictureWidth, coarseScale), PointListError);
}

TEST(SquareMostlyInPolygon, Cases)
{
    struct Case { const char* source; float x, y; const char* text; bool result; };
    const Case cases[] = {
        {"worked example: centre of the rectangle", 50, 25, rectText, true},
        {"worked example: a quarter inside", 50, 51, rectText, false},
        {"worked example: empty text", 50, 25, "", false},
        {"worked example: two points", 50, 25, "0,0|100,50|", false},
        {"worked example: boxes only touch", 102, 25, rectText, false},
        {"on the side, half inside", 100, 25, rectText, true},
        {"corner, a quarter inside", 100, 50, rectText, false},
        {"repeated vertex", 50, 25, "0,0|0,50|0,50|100,50|100,0|", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SquareMostlyInPolygon(c.x, c.y, 4, c.text), c.result) << c.source;
    }
}

TEST(SquareMostlyInPolygon, OutlinesALineCutsMoreThanTwice)
{
    // The vertical lines through the ⊃'s notch cut it four times; pairing the crossings in walk
    // order (0-30, 20-10) counted the notch as covered twice over.
    const char* archText = "0,0|0,30|30,30|30,0|20,0|20,20|10,20|10,0|";
    struct Case { const char* source; float x, y; const char* text; bool result; };
    const Case cases[] = {
        {"hand-worked: ∩, square in the notch", 15, 10, archText, false},
        {"hand-worked: ∩, square in the left leg", 5, 15, archText, true},
        {"hand-worked: ∩, square in the top bar", 15, 25, archText, true},
        {"hand-worked: ⊃, square in the notch", 5, 15, openLeftText, false},
        {"hand-worked: ⊃, square deeper in the notch", 10, 15, openLeftText, false},
        {"hand-worked: ⊃, square in the back", 25, 15, openLeftText, true},
        {"hand-worked: ⊃, square in the lower arm", 5, 5, openLeftText, true},
        {"hand-worked: ⊃, square in the upper arm", 5, 25, openLeftText, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SquareMostlyInPolygon(c.x, c.y, 10, c.text), c.result) << c.source;
    }
}

TEST(SquareMostlyInPolygon, SizesThatAreNoSquare)
{
    for (const float size : {0.0f, -4.0f, std::nanf(""), INFINITY}) {
        EXPECT_FALSE(SquareMostlyInPolygon(50, 25, size, rectText)) << size;
    }
}

TEST(PolygonChordAtX, ExtremeSlopeIsANumber)
{
    // fuzz: an edge rising 1e30 over 1e-44 m: its slope overflows in single precision and
    // times the line's distance 0 from its start gave NaN
    const std::vector<float> xs{0, 1e-44f, 1};
    const std::vector<float> ys{0, 1e30f, 0};
    const float chord = PolygonChordAtX(0, 3, ys, xs);
    EXPECT_TRUE(std::isfinite(chord)) << chord;
    EXPECT_EQ(chord, 0) << "hand-worked: the line touches the outline at the vertex (0, 0) only";
    const float inside = PolygonChordAtX(0.5f, 3, ys, xs);
    EXPECT_TRUE(std::isfinite(inside)) << inside;
    EXPECT_GT(inside, 0);
}

TEST(NearestPointOnOutline, Cases)
{
    struct Case {
        const char* source;
        std::vector<float> xs, ys;
        float x, y;
        float nx, ny, distance;
    };
    const std::vector<float> repeatedX{0, 0, 0, 100, 100};
    const std::vector<float> repeatedY{0, 0, 50, 50, 0};
    const Case cases[] = {
        {"worked example: above the top side", rectX, rectY, 50, 60, 50, 50, 10},
        {"worked example: beyond a corner", rectX, rectY, 110, 60, 100, 50, std::sqrt(200.0f)},
        {"inside: the earlier of two equally near sides wins", rectX, rectY, 50, 25, 50, 50, 25},
        {"mended: on a vertex", rectX, rectY, 100, 50, 100, 50, 0},
        {"mended: on the first vertex", rectX, rectY, 0, 0, 0, 0, 0},
        {"on a side", rectX, rectY, 30, 0, 30, 0, 0},
        {"mended: zero-length edge counts as its point", repeatedX, repeatedY, -3, -4, 0, 0, 5},
        {"mended: on the repeated vertex", repeatedX, repeatedY, 0, 0, 0, 0, 0},
        {"left of a slanted side", {0, 10, 10}, {0, 10, 0}, 0, 10, 5, 5, std::sqrt(50.0f)},
    };
    for (const auto& c : cases) {
        float nx = -999, ny = -999;
        const float d = NearestPointOnOutline(c.x, c.y, c.xs, c.ys, static_cast<int>(c.xs.size()) - 1, nx, ny);
        EXPECT_NEAR(d, c.distance, 1e-4) << c.source;
        EXPECT_NEAR(nx, c.nx, 1e-4) << c.source;
        EXPECT_NEAR(ny, c.ny, 1e-4) << c.source;
        EXPECT_FALSE(std::isnan(d)) << c.source;
    }
    float nx = 7, ny = 8;
    EXPECT_EQ(NearestPointOnOutline(0, 0, rectX, rectY, 1, nx, ny), -10);
    EXPECT_EQ(nx, 7);
    EXPECT_EQ(ny, 8);
}

TEST(ValueOfEnclosingPolygon, FirstEnclosingPolygonWins)
{
    PolygonSet set;
    set.add(rectX, rectY, 3.0f);                                                     // 0..100 x 0..50
    set.add(std::vector<float>{20, 20, 60, 60}, std::vector<float>{10, 40, 40, 10}, 7.0f); // inside it
    set.add(std::vector<float>{200, 200, 300}, std::vector<float>{0, 100, 0}, 9.0f);
    struct Case { const char* source; float x, y; float value; };
    const Case cases[] = {
        {"worked example: both enclose, the lower index wins", 30, 20, 3},
        {"worked example: outside every box", -50, -50, 0},
        {"worked example: on a box side, tested further", 0, 25, 3},
        {"third polygon", 210, 20, 9},
        {"in the third polygon's box, outside it", 290, 90, 0},
        {"on the third polygon's slanted side", 250, 50, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueOfEnclosingPolygon(c.x, c.y, set), c.value) << c.source;
    }
    set.clear();
    EXPECT_EQ(set.size(), 0);
    EXPECT_EQ(ValueOfEnclosingPolygon(30, 20, set), 0);
}

TEST(ValueOfEnclosingPolygon, ArchAndOpenShapes)
{
    PolygonSet set;
    set.add(archX, archY, 5.0f);
    EXPECT_EQ(ValueOfEnclosingPolygon(15, 10, set), 0); // the notch
    EXPECT_EQ(ValueOfEnclosingPolygon(15, 25, set), 5);
    EXPECT_EQ(ValueOfEnclosingPolygon(5, 10, set), 5);
    EXPECT_EQ(ValueOfEnclosingPolygon(25, 29, set), 5);
    EXPECT_EQ(ValueOfEnclosingPolygon(10, 5, set), 5);  // on the notch's wall
    EXPECT_EQ(ValueOfEnclosingPolygon(20, 20, set), 5); // on the roof's corner

    // ⊃ corridor: the vertical lines through its middle cut it four times
    const PointList open = ParsePointList(openLeftText);
    set.clear();
    set.add(open.xs, open.ys, 2.0f);
    EXPECT_EQ(ValueOfEnclosingPolygon(10, 15, set), 0); // the gap between the arms
    EXPECT_EQ(ValueOfEnclosingPolygon(10, 5, set), 2);  // lower arm
    EXPECT_EQ(ValueOfEnclosingPolygon(10, 25, set), 2); // upper arm
    EXPECT_EQ(ValueOfEnclosingPolygon(25, 15, set), 2); // the back
}

TEST(ValueOfEnclosingPolygon, OctagonThroughItsVertices)
{
    // grid nodes often lie on a vertex column: the whole chord counts, not just the vertex
    const PointList octagon = ParsePointList("-10,0|-7.07,7.07|0,10|7.07,7.07|10,0|7.07,-7.07|0,-10|-7.07,-7.07|");
    PolygonSet set;
    set.add(octagon.xs, octagon.ys, 1.0f);
    EXPECT_EQ(ValueOfEnclosingPolygon(-7.07f, 0, set), 1);
    EXPECT_EQ(ValueOfEnclosingPolygon(0, 0, set), 1);
    EXPECT_EQ(ValueOfEnclosingPolygon(0, 10, set), 1);
    EXPECT_EQ(ValueOfEnclosingPolygon(0, 10.01f, set), 0);
    EXPECT_EQ(ValueOfEnclosingPolygon(-10, 0, set), 1);
    EXPECT_EQ(ValueOfEnclosingPolygon(-10, 0.5f, set), 0);
}

TEST(ValueOfEnclosingPolygon, CallerBoxAndDegeneratePolygons)
{
    PolygonSet set;
    // a box prepared by the caller that leaves the point out rejects the polygon
    set.add(rectX, rectY, 4.0f, PolygonBox{0, 10, 0, 10});
    EXPECT_EQ(ValueOfEnclosingPolygon(50, 25, set), 0);
    EXPECT_EQ(ValueOfEnclosingPolygon(5, 5, set), 4);
    // a polygon of one vertex (a cloud outline without area) encloses nothing, not even its point
    set.clear();
    set.add(std::vector<float>{0}, std::vector<float>{0}, 6.0f);
    EXPECT_EQ(ValueOfEnclosingPolygon(0, 0, set), 0);
}
