#include "map/geometry/zoneoutlines.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/polygonkernel.h"

#include "support/hangguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

using namespace quarnel::geometry;

namespace {

struct Point {
    float x, y;
};

std::vector<Point> pointsOf(const std::string& text)
{
    const PointList list = ParsePointList(text);
    std::vector<Point> points;
    for (int i = 0; i < list.count(); ++i) {
        points.push_back({list.xs[i], list.ys[i]});
    }
    return points;
}

} // namespace

TEST(CircleToOctagonText, WorkedExamples)
{
    struct Case { const char* source; float r, x, y; const char* expected; };
    const Case cases[] = {
        {"worked example: r = 10 at the origin", 10, 0, 0,
         "-10,0|-7.07,7.07|0,10|7.07,7.07|10,0|7.07,-7.07|0,-10|-7.07,-7.07|"},
        {"worked example: r = 12.5 at (100, 200)", 12.5f, 100, 200,
         "87.5,200|91.16,208.84|100,212.5|108.84,208.84|112.5,200|108.84,191.16|100,187.5|91.16,191.16|"},
        {"worked example: r = 0", 0, 5, 5, ""},
        {"worked example: negative r", -3, 5, 5, ""},
        {"h rounds half up: 0.01 * 1.414 / 1.414", 1.4142f, 0, 0,
         "-1.4142,0|-1,1|0,1.4142|1,1|1.4142,0|1,-1|0,-1.4142|-1,-1|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CircleToOctagonText(c.r, c.x, c.y), c.expected) << c.source;
    }
}

TEST(CircleToOctagonText, SinglePrecisionSumsKeepSevenDigits)
{
    // x - r is a single-precision sum; x + h is formed in double precision from the single x
    const std::string text = CircleToOctagonText(10, 63965.58f, 0);
    EXPECT_EQ(text.substr(0, text.find('|')), "63955.58,0");
    EXPECT_NE(text.find("63972.648125"), std::string::npos) << text; // 63965.578125 + 7.07
}

TEST(BuildRouteCorridorText, WorkedExamples)
{
    struct Case { const char* source; float r; Point sourcePos, centre; const char* route; const char* expected; };
    const Case cases[] = {
        {"worked example: straight route", 10, {0, 0}, {0, 0}, "0,0|100,0|",
         "-10,0|-7.08,7.07|0,10|100,10|107.07,7.07|110,0|107.07,-7.08|100,-10|0,-10|-7.08,-7.08|"},
        {"worked example: displaced by (20, 0)", 10, {5, 5}, {25, 5}, "0,0|100,0|",
         "10,0|12.92,7.07|20,10|120,10|127.07,7.07|130,0|127.07,-7.08|120,-10|20,-10|12.92,-7.08|"},
        {"worked example: three collinear points", 10, {0, 0}, {0, 0}, "0,0|50,0|100,0|",
         "-10,0|-7.08,7.07|0,10|50,10|100,10|107.07,7.07|110,0|107.07,-7.08|100,-10|50,-10|0,-10|-7.08,-7.08|"},
        {"worked example: left turn by a right angle", 10, {0, 0}, {0, 0}, "0,0|100,0|100,100|",
         "-10,0|-7.08,7.07|0,10|90,10|90,100|92.92,107.07|100,109.99|107.07,107.07|110,99.99|"
         "109.99,-0.01|109.68,-2.51|108.66,-5.01|106.61,-7.51|100,-10|0,-10|-7.08,-7.08|"},
        {"worked example: items without comma and text after the last bar ignored", 10, {0, 0}, {0, 0},
         "1|0,0|abc|100,0|150,7",
         "-10,0|-7.08,7.07|0,10|100,10|107.07,7.07|110,0|107.07,-7.08|100,-10|0,-10|-7.08,-7.08|"},
        {"one point", 10, {0, 0}, {0, 0}, "5,5|", ""},
        {"empty route", 10, {0, 0}, {0, 0}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildRouteCorridorText(c.r, c.sourcePos.x, c.sourcePos.y, c.centre.x, c.centre.y, c.route),
                  c.expected)
            << c.source;
    }
}

TEST(BuildRouteCorridorText, TurnSharperThanRightAngle)
{
    // worked example: left turn by 135 degrees, route (0, 0), (100, 0), (0, 100)
    const std::string text = BuildRouteCorridorText(10, 0, 0, 0, 0, "0,0|100,0|0,100|");
    const std::vector<Point> points = pointsOf(text);
    ASSERT_GE(points.size(), 4u);
    // the inner crossing point on the left side
    EXPECT_NE(text.find("|75.85,10|"), std::string::npos) << text;
    // the outer side in reading order: edge start, two arc points, q
    EXPECT_NE(text.find("|107.07,7.07|108.38,5.45|109.52,3.05|100,-10|"), std::string::npos) << text;
}

TEST(BuildRouteCorridorText, DirectionsOfVerticalAndEmptySegments)
{
    // Derived by hand: due north theta = 1.570795, just short of a right angle, so cos theta
    // is about 1.3E-06 and the floor to hundredths takes a hair off: 109.99, -0.01, 9.99.
    struct Case { const char* source; const char* route; const char* expected; };
    const Case cases[] = {
        {"due north", "0,0|0,100|",
         "-0.01,-10|-7.08,-7.08|-10,0|-10,100|-7.08,107.07|0,109.99|7.07,107.07|10,99.99|9.99,-0.01|7.07,-7.08|"},
        {"due south: theta = -1.570795", "0,0|0,-100|",
         "-0.01,9.99|7.07,7.07|9.99,0|10,-100|7.07,-107.08|0,-110|-7.08,-107.08|-10,-100.01|-10,-0.01|-7.08,7.07|"},
        {"length 0: theta = -1.570795 as due south", "0,0|0,0|",
         "-0.01,9.99|7.07,7.07|9.99,0|9.99,0|7.07,-7.08|0,-10|-7.08,-7.08|-10,-0.01|-10,-0.01|-7.08,7.07|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildRouteCorridorText(10, 0, 0, 0, 0, c.route), c.expected) << c.source;
    }
}

TEST(BuildRouteCorridorText, ReversalIsBevelledNotSpiked)
{
    // Mended: a route that turns back on itself put the inner crossing point more than seven
    // million metres away. Every point now lies within the half-width of the route.
    const char* routes[] = {"0,0|100,0|0,0|", "0,0|100,0|0,1|", "0,0|100,0|0,-1|", "0,0|100,0|100,0|50,0|"};
    for (const char* route : routes) {
        const std::string text = BuildRouteCorridorText(10, 0, 0, 0, 0, route);
        for (const Point& p : pointsOf(text)) {
            EXPECT_LE(p.x, 110.01f) << route << ": " << text;
            EXPECT_GE(p.x, -10.01f) << route << ": " << text;
            EXPECT_LE(std::fabs(p.y), 11.0f) << route << ": " << text;
        }
    }
    // the full reversal: the inner (left) side ends the first edge at (100, 10) and goes on
    // with the start of the second edge, (100, -10) floored with theta = 3.14159
    const std::string reversal = BuildRouteCorridorText(10, 0, 0, 0, 0, "0,0|100,0|0,0|");
    EXPECT_NE(reversal.find("|0,10|100,10|99.99,-10|"), std::string::npos) << reversal;
}

TEST(BuildRouteCorridorText, BadCoordinateFails)
{
    EXPECT_THROW(BuildRouteCorridorText(10, 0, 0, 0, 0, "0,0|x,5|"), PointListError);
}

TEST(BuildRouteCorridors, OneOutlinePerHalfWidth)
{
    const float halfWidths[] = {10, 20};
    const auto outlines = BuildRouteCorridors(halfWidths, 5, 5, 25, 5, "0,0|100,0|100,100|");
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0], BuildRouteCorridorText(10, 5, 5, 25, 5, "0,0|100,0|100,100|"));
    EXPECT_EQ(outlines[1], BuildRouteCorridorText(20, 5, 5, 25, 5, "0,0|100,0|100,100|"));
    const auto none = BuildRouteCorridors(halfWidths, 0, 0, 0, 0, "1,1|");
    EXPECT_EQ(none, (std::vector<std::string>{"", ""}));
}

TEST(BuildRouteCorridorText, AreaOfAStraightCorridor)
{
    // 100 m long and 20 m wide, with ends of about half an octagon each
    const float area = ScanPolygonArea(BuildRouteCorridorText(10, 0, 0, 0, 0, "0,0|100,0|"), 50, 10);
    EXPECT_NEAR(area, 2000 + 283, 15);
}

TEST(ValueOfEnclosingPolygon, UShapedPipelineCorridor)
{
    // Mended: the vertical lines through a ⊏-shaped corridor cut it four times; pairing the
    // first two crossings of the walk gave the gap between the legs the band's value and
    // the legs none.
    const PointList corridor =
        ParsePointList(BuildRouteCorridorText(10, 0, 0, 0, 0, "100,0|0,0|0,100|100,100|"));
    PolygonSet set;
    set.add(corridor.xs, corridor.ys, 1e-5f);
    struct Case { const char* source; float x, y; float value; };
    const Case cases[] = {
        {"gap between the legs", 50, 50, 0},
        {"lower leg", 50, 0, 1e-5f},
        {"upper leg", 50, 100, 1e-5f},
        {"the back", 0, 50, 1e-5f},
        {"outside below", 50, -20, 0},
        {"just inside the lower leg's inner side (floored to 9.99)", 50, 9.9f, 1e-5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueOfEnclosingPolygon(c.x, c.y, set), c.value) << c.source;
    }
}

TEST(ValueOfEnclosingPolygon, CorridorThatOverlapsItself)
{
    // A hairpin pipeline whose legs lie 20 m apart, with a zone of 50 m: the corridor outline
    // overlaps itself between and around the legs. The doubly covered area is inside (the
    // outline winds twice around it), so every node within 50 m of the pipe gets the value.
    const PointList hairpin = ParsePointList(BuildRouteCorridorText(50, 0, 0, 0, 0, "0,0|300,0|300,20|0,20|"));
    PolygonSet set;
    set.add(hairpin.xs, hairpin.ys, 1e-6f);
    struct Case { const char* source; float x, y; float value; };
    const Case cases[] = {
        {"on the lower leg", 150, 0, 1e-6f},
        {"between the legs", 150, 10, 1e-6f},
        {"on the upper leg", 150, 20, 1e-6f},
        {"40 m beyond the upper leg", 150, 60, 1e-6f},
        {"40 m beyond the lower leg", 150, -40, 1e-6f},
        {"around the bend", 330, 10, 1e-6f},
        {"behind the open ends", -30, 10, 1e-6f},
        {"more than 50 m from the pipe", 150, 71, 0},
        {"more than 50 m from the pipe, below", 150, -51, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueOfEnclosingPolygon(c.x, c.y, set), c.value) << c.source;
        EXPECT_EQ(PointInPolygonVertical(c.x, c.y, hairpin.count(), hairpin.xs, hairpin.ys), c.value != 0)
            << c.source;
    }
    // the chord through the middle spans the whole band from y = -50 to 70
    EXPECT_NEAR(PolygonChordAtX(150, hairpin.count(), hairpin.ys, hairpin.xs), 120, 0.02);
    // the area counts the overlap once: the 300 x 120 band and the two rounded ends
    const float area = ScanPolygonArea(BuildRouteCorridorText(50, 0, 0, 0, 0, "0,0|300,0|300,20|0,20|"), 50, 10);
    EXPECT_GT(area, 36000 + 2 * 4000);
    EXPECT_LT(area, 36000 + 2 * 6000);
}

TEST(ValueOfEnclosingPolygon, CorridorOfARouteThatTurnsBack)
{
    // out and back along the same line: both passes cover the same band
    const PointList corridor = ParsePointList(BuildRouteCorridorText(10, 0, 0, 0, 0, "0,0|100,0|0,0|"));
    PolygonSet set;
    set.add(corridor.xs, corridor.ys, 2.0f);
    EXPECT_EQ(ValueOfEnclosingPolygon(50, 5, set), 2);
    EXPECT_EQ(ValueOfEnclosingPolygon(50, -5, set), 2);
    EXPECT_EQ(ValueOfEnclosingPolygon(50, 11, set), 0);
}

TEST(BuildRouteCorridorText, HalfWidthsAndRoutesThatGiveNoOutline)
{
    // fuzz inputs: a negative half-width ran the arc loop away, and so did a route near 1e20
    // (a step no longer moves u) or a half-width of 1e-9 (hundreds of megabytes of text)
    struct Case {
        const char* source;
        float halfWidth;
        const char* route;
        bool empty;
    };
    const Case cases[] = {
        {"fuzz: negative half-width", -10, "0,0|100,0|100,100|", true},
        {"zero half-width", 0, "0,0|100,0|100,100|", true},
        {"half-width not a number", std::nanf(""), "0,0|100,0|100,100|", true},
        {"infinite half-width", INFINITY, "0,0|100,0|100,100|", true},
        {"fuzz: half-width 1e-9", 1e-9f, "0,0|100,0|100,100|", false},
        {"fuzz: route near 1e20", 10, "1e20,1e20|1.0000001e20,1e20|1.0000001e20,1.0000002e20|", false},
        {"fuzz: route at the top of the single range", 10, "3e38,0|-3e38,0|3e38,1|", true},
    };
    for (const Case& c : cases) {
        auto text = std::make_shared<std::string>();
        const float halfWidth = c.halfWidth;
        const std::string route = c.route;
        ASSERT_TRUE(quarnel::test::returnsWithin(std::chrono::seconds(20), [=] {
            *text = BuildRouteCorridorText(halfWidth, 0, 0, 0, 0, route);
        })) << c.source << ": the call does not return";
        EXPECT_EQ(text->empty(), c.empty) << c.source << ": " << text->substr(0, 200);
        EXPECT_LT(text->size(), 2000u) << c.source << ": a bounded number of points";
        EXPECT_EQ(text->find("NaN"), std::string::npos) << c.source;
        EXPECT_EQ(text->find("Infinity"), std::string::npos) << c.source;
        EXPECT_NO_THROW(ParsePointList(*text)) << c.source << ": the text reads back";
    }
}

TEST(BuildRouteCorridorText, NarrowCorridorsReadBack)
{
    // fuzz: half-widths of 0.05 m and less once wrote "NaN,NaN" on the outer side of a bend,
    // where the floored edge end lies a little beyond the arc (a root of a negative number)
    const float halfWidths[] = {0.05f, 0.03f, 0.02f, 0.01f, 0.005f, 0.001f};
    int outlines = 0;
    for (int bend = 5; bend < 360; bend += 5) {
        for (const float offset : {0.0f, 0.37f, 12.3456f, 1234.567f}) {
            const double a = bend * 3.14159 / 180;
            const std::string route = std::to_string(offset) + "," + std::to_string(offset) + "|" +
                                      std::to_string(offset + 100) + "," + std::to_string(offset) + "|" +
                                      std::to_string(offset + 100 + 50 * std::cos(a)) + "," +
                                      std::to_string(offset + 50 * std::sin(a)) + "|";
            for (const float r : halfWidths) {
                const std::string text = BuildRouteCorridorText(r, 0, 0, 0, 0, route);
                ASSERT_FALSE(text.empty()) << route << " r " << r;
                ASSERT_EQ(text.find("NaN"), std::string::npos) << route << " r " << r << ": " << text;
                ASSERT_NO_THROW(ParsePointList(text)) << route << " r " << r;
                ++outlines;
            }
        }
    }
    EXPECT_EQ(outlines, 71 * 4 * 6);
}
