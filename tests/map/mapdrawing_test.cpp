/*
 * Checks the geometry that turns world outlines into picture segments, with no window or database
 * involved. Every case uses one transform, unit, with one twip per metre on a 100 × 100 picture,
 * so a world point (x, y) lies at X = x, Y = 100 − y and each expected value can be worked by
 * hand. Layer outlines drop a segment whose two ends both lie off the picture, while zone outlines
 * keep every segment and close only from three points on. circleEnclosesPicture and
 * outlineEnclosesPicture decide whether a harm zone covers the whole picture; the latter is fed
 * with segments from zoneOutlineSegments.
 */
#include "map/mapdrawing.h"

#include <gtest/gtest.h>

using namespace quarnel;

namespace {

// scale 1 twip per metre, origin 0, 0, picture 100 x 100: X = x, Y = 100 - y
const MapTransform unit(1, 0, 0, 100);

// Compares both ends of a segment in picture units, each within gtest's float tolerance.
void expectSegment(const PictureSegment& s, float x1, float y1, float x2, float y2)
{
    EXPECT_FLOAT_EQ(s.from.x, x1);
    EXPECT_FLOAT_EQ(s.from.y, y1);
    EXPECT_FLOAT_EQ(s.to.x, x2);
    EXPECT_FLOAT_EQ(s.to.y, y2);
}

} // namespace

// Both edges count as on the picture: 0 and 100 lie on it, −0.01 and 101 do not.
TEST(MapDrawing, PictureBoundsAreIncluded)
{
    struct Case { const char* name; float x, y; bool on; };
    const Case cases[] = {
        {"top left corner", 0, 0, true},
        {"exactly at the right edge", 100, 50, true},
        {"exactly at the bottom edge", 50, 100, true},
        {"one unit right of the picture", 101, 50, false},
        {"just above", 50, -0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(liesOnPicture({c.x, c.y}, 100, 100), c.on);
    }
}

// A closed layer outline adds a segment from the last vertex back to the first, so two vertices
// give the edge and its reverse; (1, 1) and (2, 2) lie at Y = 99 and 98.
TEST(MapDrawing, TwoPointsClosedDrawThereAndBack)
{
    const auto closed = layerOutlineSegments({1, 2}, {1, 2}, true, unit, 100, 100);
    ASSERT_EQ(closed.size(), 2u);
    expectSegment(closed[0], 1, 99, 2, 98);
    expectSegment(closed[1], 2, 98, 1, 99);
    const auto open = layerOutlineSegments({1, 2}, {1, 2}, false, unit, 100, 100);
    ASSERT_EQ(open.size(), 1u);
    expectSegment(open[0], 1, 99, 2, 98);
}

// One vertex (5, 6), at Y = 94, has no edge of its own; closing it yields one segment from the
// point to itself, while the open form and an empty outline yield none.
TEST(MapDrawing, SinglePointClosedIsASegmentOfLengthZero)
{
    const auto s = layerOutlineSegments({5}, {6}, true, unit, 100, 100);
    ASSERT_EQ(s.size(), 1u);
    expectSegment(s[0], 5, 94, 5, 94);
    EXPECT_TRUE(layerOutlineSegments({5}, {6}, false, unit, 100, 100).empty());
    EXPECT_TRUE(layerOutlineSegments({}, {}, true, unit, 100, 100).empty());
}

TEST(MapDrawing, SegmentCrossingThePictureWithBothEndsOutsideIsLeftOut)
{
    // first two vertices left and right of the picture, third inside
    const std::vector<float> xs{-50, 150, 50};
    const std::vector<float> ys{50, 50, 50};
    const auto layer = layerOutlineSegments(xs, ys, true, unit, 100, 100);
    // The first edge runs from x = −50 to x = 150, both ends off the picture, so the layer drops
    // it even though it crosses; the edge to (50, 50) and the closing edge each keep one end on
    // the picture.
    ASSERT_EQ(layer.size(), 2u);
    expectSegment(layer[0], 150, 50, 50, 50);
    expectSegment(layer[1], 50, 50, -50, 50);
    // the zone outline draws it and lets the picture clip
    const auto zone = zoneOutlineSegments(xs, ys, 0, 0, unit);
    // The zone outline keeps all three edges, the crossing one first.
    ASSERT_EQ(zone.size(), 3u);
    expectSegment(zone[0], -50, 50, 150, 50);
}

// Unlike a closed layer outline, two points give just the one edge; only three or more add the
// closing edge.
TEST(MapDrawing, ZoneOutlineClosesOnlyBeyondTwoPoints)
{
    EXPECT_TRUE(zoneOutlineSegments({1}, {1}, 0, 0, unit).empty());
    EXPECT_EQ(zoneOutlineSegments({1, 2}, {1, 2}, 0, 0, unit).size(), 1u);
    EXPECT_EQ(zoneOutlineSegments({1, 2, 3}, {1, 2, 1}, 0, 0, unit).size(), 3u);
}

TEST(MapDrawing, ZoneOutlineIsShiftedByTheOffset)
{
    // an outline relative to a source at (10, 20)
    const auto s = zoneOutlineSegments({0, 5}, {0, 0}, 10, 20, unit);
    // Each vertex is shifted by (10, 20) before the transform: (0, 0) becomes (10, 20), at Y = 100
    // − 20 = 80.
    ASSERT_EQ(s.size(), 1u);
    expectSegment(s[0], 10, 80, 15, 80);
}

// A zone holds the whole picture when nothing of its outline lies on it and the picture lies
// inside: worked by hand on the picture 100 x 100.
TEST(MapDrawing, ACircleHoldsThePictureWhenEveryCornerLiesWithinIt)
{
    struct Case {
        const char* name;
        float cx, cy;
        double radius;
        bool holds;
    };
    // A corner lies 50·√2 ≈ 70.711 from the centre, so 70.72 reaches all four and 70.71 none. From
    // (−1.0e6, 50) the far corners lie about 1.0e6 + 100 away: inside a radius of 2.0e6, outside
    // 1.0e6 + 50.
    const Case cases[] = {
        {"centred, reaching past the corners (70.72 > 50·√2)", 50, 50, 70.72, true},
        {"centred, just short of the corners (70.71 < 50·√2)", 50, 50, 70.71, false},
        {"centred, touching the sides only", 50, 50, 50, false},
        {"off the picture, far larger than it", -1.0e6f, 50, 2.0e6, true},
        {"off the picture, its edge crossing it", -1.0e6f, 50, 1.0e6 + 50, false},
        {"off the picture, wholly beside it", -1.0e6f, 50, 1.0e3, false},
        {"a radius of 0", 50, 50, 0, false},
        // each corner in turn the one left out: 120 about a corner holds the three others
        // (100, 100·√2 = 141.4 away at most from the far one), not the far one
        {"about (0, 0): (100, 100) lies outside", 0, 0, 120, false},
        {"about (100, 0): (0, 100) lies outside", 100, 0, 120, false},
        {"about (0, 100): (100, 0) lies outside", 0, 100, 120, false},
        {"about (100, 100): (0, 0) lies outside", 100, 100, 120, false},
        {"about (0, 0), reaching past (100, 100) (142 > 141.42)", 0, 0, 142, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(circleEnclosesPicture({c.cx, c.cy}, c.radius, 100, 100), c.holds);
    }
}

TEST(MapDrawing, AnOutlineHoldsThePictureWhenNoEdgeTouchesItAndItWindsAroundIt)
{
    // world y points north: Y = 100 - y
    struct Case {
        const char* name;
        std::vector<float> xs, ys;
        bool holds;
    };
    // Either winding direction holds the picture; an edge that touches it, as along x = 0, or
    // crosses it refuses it. The ring's hole covers the picture, so the picture lies outside the
    // zone. The clouds test very large coordinates: the thin one crosses the picture, the wide one
    // surrounds it.
    const Case cases[] = {
        {"a square around the picture", {-10, 110, 110, -10}, {-10, -10, 110, 110}, true},
        {"the same square, drawn the other way round", {-10, -10, 110, 110}, {-10, 110, 110, -10}, true},
        {"a square whose edge runs along the picture's edge", {0, 110, 110, 0}, {-10, -10, 110, 110}, false},
        {"a square crossing the picture", {50, 110, 110, 50}, {-10, -10, 110, 110}, false},
        {"a square inside the picture", {10, 90, 90, 10}, {10, 10, 90, 90}, false},
        {"a square beside the picture", {200, 300, 300, 200}, {0, 0, 100, 100}, false},
        {"a ring around the picture whose hole holds it", {-20, 120, 120, -20, -20, -10, -10, 110, 110, -10},
         {-20, -20, 120, 120, -20, -10, 110, 110, -10, -10}, false},
        {"a long thin cloud turned across the picture", {0, 1.0e7f, 1.0e7f, 0}, {40, 40, 60, 60}, false},
        {"a long wide cloud over the picture", {-1.0e7f, 1.0e7f, 1.0e7f, -1.0e7f}, {-2000, -2000, 2000, 2000}, true},
        {"two points make no outline", {-10, 110}, {-10, 110}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The segments come from zoneOutlineSegments, so two points give one segment and enclose
        // no area.
        EXPECT_EQ(outlineEnclosesPicture(zoneOutlineSegments(c.xs, c.ys, 0, 0, unit), 100, 100), c.holds);
    }
}
