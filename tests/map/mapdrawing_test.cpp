#include "map/mapdrawing.h"

#include <gtest/gtest.h>

using namespace quarnel;

namespace {

// scale 1 twip per metre, origin 0, 0, picture 100 x 100: X = x, Y = 100 - y
const MapTransform unit(1, 0, 0, 100);

void expectSegment(const PictureSegment& s, float x1, float y1, float x2, float y2)
{
    EXPECT_FLOAT_EQ(s.from.x, x1);
    EXPECT_FLOAT_EQ(s.from.y, y1);
    EXPECT_FLOAT_EQ(s.to.x, x2);
    EXPECT_FLOAT_EQ(s.to.y, y2);
}

} // namespace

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
    ASSERT_EQ(layer.size(), 2u);
    expectSegment(layer[0], 150, 50, 50, 50);
    expectSegment(layer[1], 50, 50, -50, 50);
    // the zone outline draws it and lets the picture clip
    const auto zone = zoneOutlineSegments(xs, ys, 0, 0, unit);
    ASSERT_EQ(zone.size(), 3u);
    expectSegment(zone[0], -50, 50, 150, 50);
}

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
    ASSERT_EQ(s.size(), 1u);
    expectSegment(s[0], 10, 80, 15, 80);
}
