#include "map/geometry/routecloudoutline.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/polygonkernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace quarnel::geometry;

namespace {

struct Vertex {
    float x, y;
};

void expectVertices(const std::string& text, const std::vector<Vertex>& expected, float tolerance,
                    const char* source)
{
    const PointList points = ParsePointList(text);
    ASSERT_EQ(points.count(), static_cast<int>(expected.size())) << source << ": " << text;
    for (int i = 0; i < points.count(); ++i) {
        EXPECT_NEAR(points.xs[i], expected[i].x, tolerance) << source << " vertex " << i << ": " << text;
        EXPECT_NEAR(points.ys[i], expected[i].y, tolerance) << source << " vertex " << i << ": " << text;
    }
}

Outline outline(std::vector<float> xs, std::vector<float> ys) { return {std::move(xs), std::move(ys)}; }

} // namespace

TEST(BuildRouteCloudOutline, WorkedExamplesAsText)
{
    struct Case { const char* source; const char* profile; double r; const char* route; const char* expected; };
    const Case cases[] = {
        {"worked example: one segment", "0,0|10,2|20,0|", 0, "0,0|100,0|", "10,-2|0,0|10,2|110,2|120,0|110,-2|"},
        {"worked example: two-point profile widened", "0,0|20,0|", 0, "0,0|100,0|",
         "10,-1.5|5,-1|0,0|5,1|10,1.5|110,1.5|115,1|120,0|115,-1|110,-1.5|"},
        {"worked example: repeated profile point dropped", "0,0|10,2|10,2|20,0|", 0, "0,0|100,0|",
         "10,-2|0,0|10,2|110,2|120,0|110,-2|"},
        {"worked example: straight route of two segments", "0,0|10,2|20,0|", 0, "0,0|100,0|200,0|",
         "10,-2|0,0|10,2|110,2|110,2|210,2|220,0|210,-2|110,-2|"},
        {"route of one point", "0,0|10,2|20,0|", 0, "5,5|", ""},
        {"empty profile", "", 0, "0,0|100,0|", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildRouteCloudOutline(c.profile, c.r, c.route), c.expected) << c.source;
    }
}

TEST(BuildRouteCloudOutline, TurnedNorth)
{
    // worked example: the cloud points north and is swept along +x
    expectVertices(BuildRouteCloudOutline("0,0|10,2|20,0|", std::numbers::pi / 2, "0,0|100,0|"),
                   {{0, 0}, {-2, 10}, {0, 20}, {100, 20}, {102, 10}, {100, 0}}, 0.0101f, "turned north");
}

TEST(BuildRouteCloudOutline, LShapedRouteIsTheUnionOfBothSweeps)
{
    const std::string text = BuildRouteCloudOutline("0,0|10,2|20,0|", 0, "0,0|100,0|100,100|");
    expectVertices(text,
                   {{10, -2}, {0, 0}, {10, 2}, {100, 2}, {100, 100}, {110, 102}, {120, 100}, {120, 0},
                    {110, -2}, {110, -2}},
                   0.0101f, "worked example: L-shaped route");
    // the union's area: the first sweep (40 + 100 x 4) and the second (20 x 100 + 40) overlap in
    // the 20 x 2 corner stretch from x = 100 to 120
    const float area = ScanPolygonArea(text, 50, 10);
    EXPECT_NEAR(area, 440 + 2040 - 40, 30);
}

TEST(BuildRouteCloudOutline, WritesTheGeneralTextOnTheHundredthGrid)
{
    // worked example: -0.004 is written -0.01, 12.349 as 12.34, 100 as "100"
    const std::string text = BuildRouteCloudOutline("0,0|12.349,0.5|20,0|", 0, "-0.004,0|100,0|");
    EXPECT_NE(text.find("|12.34,0.5|"), std::string::npos) << text;
    EXPECT_NE(text.find("|-0.01,0|"), std::string::npos) << text;
    const std::string whole = BuildRouteCloudOutline("0,0|10,2|20,0|", 0, "0,0|100,0|");
    EXPECT_NE(whole.find("|110,2|"), std::string::npos) << whole;
}

TEST(BuildRouteCloudOutline, BadCoordinateFails)
{
    EXPECT_THROW(BuildRouteCloudOutline("0,0|10,x|20,0|", 0, "0,0|100,0|"), PointListError);
    EXPECT_THROW(BuildRouteCloudOutline("0,0|10,2|20,0|", 0, "0,0|y,0|"), PointListError);
}

TEST(JoinOutlinesAtCrossings, BothCrossingsOnOneEdgeAreRefused)
{
    // Mended: a small square poking out through the long top side of a rectangle crosses that
    // one edge twice; the walk came back to the first crossing after the second for ever.
    const Outline rectangle = outline({0, 0, 100, 100}, {0, 10, 10, 0});
    const Outline square = outline({40, 40, 60, 60}, {5, 15, 15, 5});
    const PolygonCrossings x = FindPolygonIntersections(rectangle, square);
    ASSERT_NE(x.nextA1, -1);
    EXPECT_EQ(x.nextA1, x.nextA2);
    Outline joined;
    EXPECT_FALSE(JoinOutlinesAtCrossings(rectangle, square, joined));
}

TEST(JoinOutlinesAtCrossings, CornerOverlapGivesTheUnion)
{
    const Outline a = outline({0, 0, 10, 10}, {0, 10, 10, 0});
    const Outline b = outline({5, 5, 15, 15}, {5, 15, 15, 5});
    Outline joined;
    ASSERT_TRUE(JoinOutlinesAtCrossings(a, b, joined));
    const std::vector<float> xs{0, 0, 5, 5, 15, 15, 10, 10};
    const std::vector<float> ys{0, 10, 10, 15, 15, 5, 5, 0};
    EXPECT_EQ(joined.xs, xs);
    EXPECT_EQ(joined.ys, ys);
    // a missing crossing refuses the join
    const Outline apart = outline({100, 100, 110}, {0, 10, 0});
    EXPECT_FALSE(JoinOutlinesAtCrossings(a, apart, joined));
}

TEST(BuildRouteCloudOutline, SegmentCrossingTheOutlineTwiceOnOneEdgeIsLeftOut)
{
    // Found by search: the last segment's sweep crosses one long edge of the outline built so
    // far twice. The call ends, and the segment is left out.
    const std::string withLast = BuildRouteCloudOutline("0,0|10,2|20,0|", 0, "0,0|100,0|-20,6|40,3|");
    const std::string without = BuildRouteCloudOutline("0,0|10,2|20,0|", 0, "0,0|100,0|-20,6|");
    EXPECT_FALSE(withLast.empty());
    EXPECT_EQ(withLast, without);
}

TEST(FindPolygonIntersections, TouchingAndParallelEdges)
{
    // two squares side by side, sharing the side x = 10 from y = 0 to 10
    const Outline a = outline({0, 0, 10, 10}, {0, 10, 10, 0});
    const Outline b = outline({10, 10, 20, 20}, {0, 10, 10, 0});
    const PolygonCrossings x = FindPolygonIntersections(a, b);
    EXPECT_NE(x.nextA1, -1);
    EXPECT_NE(x.nextA2, -1);
    // crossing points lie on the shared side
    EXPECT_EQ(x.x1, 10);
    EXPECT_EQ(x.x2, 10);

    // edges that only touch at a shared vertex count as crossing there
    const Outline c = outline({0, 10, 10}, {0, 10, 0});
    const Outline d = outline({10, 20, 20}, {10, 20, 10});
    const PolygonCrossings t = FindPolygonIntersections(c, d);
    ASSERT_NE(t.nextA1, -1);
    EXPECT_EQ(t.x1, 10);
    EXPECT_EQ(t.y1, 10);

    // apart: nothing found
    const Outline e = outline({100, 100, 110}, {0, 10, 0});
    const PolygonCrossings none = FindPolygonIntersections(a, e);
    EXPECT_EQ(none.nextA1, -1);
    EXPECT_EQ(none.nextA2, -1);
}

TEST(FindPolygonIntersections, CrossingSquares)
{
    // square A (0..10) and square B (5..15) overlapping in a corner: crossings at (10, 5) and (5, 10)
    const Outline a = outline({0, 0, 10, 10}, {0, 10, 10, 0});
    const Outline b = outline({5, 5, 15, 15}, {5, 15, 15, 5});
    const PolygonCrossings x = FindPolygonIntersections(a, b);
    ASSERT_NE(x.nextA1, -1);
    ASSERT_NE(x.nextA2, -1);
    EXPECT_EQ(x.x1, 5);
    EXPECT_EQ(x.y1, 10);
    EXPECT_EQ(x.nextA1, 2);
    EXPECT_EQ(x.x2, 10);
    EXPECT_EQ(x.y2, 5);
    EXPECT_EQ(x.nextA2, 3);
}
