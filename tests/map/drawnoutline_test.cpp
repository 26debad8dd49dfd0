// The vertex order of a stored outline, the rounding of stored coordinates, and the search
// for the enterprise at a spot: plain code, no window.
#include "map/drawnoutline.h"
#include "map/enterprisefinder.h"

#include <gtest/gtest.h>

using namespace quarnel;

namespace {

//! World points as picture points of a map at 1 twip per metre, 100 twips high.
std::vector<PicturePoint> picture(const std::vector<WorldPoint>& world)
{
    std::vector<PicturePoint> points;
    for (const WorldPoint& p : world)
        points.push_back({p.x, 100 - p.y});
    return points;
}

} // namespace

TEST(OutlineStoreOrder, StartsLeftmostAndGoesNorthFirst)
{
    struct Case {
        const char* name;
        std::vector<WorldPoint> drawn;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"hand-worked: square anticlockwise from bottom-left, later leftmost starts",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {3, 2, 1, 0}},
        {"hand-worked: square clockwise from bottom-left", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {1, 2, 3, 0}},
        {"hand-worked: triangle with level neighbours walks forwards", {{10, 50}, {60, 80}, {90, 80}}, {0, 1, 2}},
        {"hand-worked: triangle whose next vertex lies south walks backwards", {{10, 50}, {60, 20}, {60, 80}}, {0, 2, 1}},
        {"hand-worked: leftmost in the middle, next vertex south: backwards",
         {{50, 50}, {0, 20}, {40, 0}}, {1, 0, 2}},
        {"hand-worked: concave outline keeps its drawing neighbours",
         {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}},
         {7, 6, 5, 4, 3, 2, 1, 0}},
        {"one vertex", {{5, 5}}, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outlineStoreOrder(picture(c.drawn)), c.expected) << c.name;
        EXPECT_EQ(outlineStoreOrder(c.drawn), c.expected) << "in world metres: " << c.name;
    }
    EXPECT_TRUE(outlineStoreOrder(std::vector<PicturePoint>{}).empty());
    EXPECT_TRUE(outlineStoreOrder(std::vector<WorldPoint>{}).empty());
}

TEST(RoundedPointListText, TwoDecimalsWrittenShortest)
{
    // 10 twips per metre, origin (1000, 2000), picture 5000 twips high
    const MapTransform transform(10, 1000, 2000, 5000);
    std::vector<WorldPoint> world;
    const std::string text = roundedPointListText(
        {{123.456f, 5000 - 70}, {1000, 5000 - 1000}, {0.04f, 5000}}, transform, &world);
    EXPECT_EQ(text, "1012.35,2007|1100,2100|1000,2000|") << "hand-worked: 1012.3456 m rounds to 1012.35";
    ASSERT_EQ(world.size(), 3u);
    EXPECT_FLOAT_EQ(world[0].x, 1012.35f);
    EXPECT_FLOAT_EQ(roundedCoordinate(12.3456f), 12.35f);
    std::vector<WorldPoint> rounded;
    EXPECT_EQ(roundedPointListText(std::vector<WorldPoint>{{1012.3456f, 2007}, {100, 0.004f}}, &rounded),
              "1012.35,2007|100,0|")
        << "points already in metres are rounded the same way";
    ASSERT_EQ(rounded.size(), 2u);
    EXPECT_FLOAT_EQ(rounded[1].y, 0.0f);
    EXPECT_FLOAT_EQ(roundedCoordinate(-0.004f), 0.0f);
}

TEST(FindEnterpriseAt, InsideFirstElseNearest)
{
    // a U open to the north: a vertical line through its arms cuts the outline four times
    const std::string u = "0,0|0,100|20,100|20,20|80,20|80,100|100,100|100,0|";
    const std::string farSquare = "300,0|300,10|310,10|310,0|";
    const std::string twoPoints = "50,50|60,60|";
    struct Case {
        const char* name;
        float x, y;
        std::vector<EnterpriseBoundary> rows;
        EnterpriseAtSpot expected;
    };
    const Case cases[] = {
        {"inside the right arm of the U", 90, 60, {{farSquare}, {u}}, {1, true}},
        {"in the notch of the U: outside, nearest the U", 50, 60, {{farSquare}, {u}}, {1, false}},
        {"inside the bottom of the U, an earlier boundary 2 m away", 50, 10,
         {{"30,12|30,30|70,30|70,12|"}, {u}}, {1, true}},
        {"a boundary of two points is skipped, not nearest at -10", 55, 55, {{twoPoints}, {farSquare}}, {1, false}},
        {"empty and unreadable boundaries are skipped", 305, 5, {{""}, {"1,x|2,2|3,3|"}, {farSquare}}, {2, true}},
        {"equally near: the earlier row", 200, 5, {{"150,0|150,10|100,10|100,0|"}, {"250,0|250,10|260,10|260,0|"}},
         {0, false}},
        {"no boundary at all", 10, 10, {{""}, {twoPoints}}, {-1, false}},
    };
    for (const Case& c : cases) {
        const EnterpriseAtSpot found = findEnterpriseAt(c.x, c.y, c.rows);
        EXPECT_EQ(found.row, c.expected.row) << c.name;
        EXPECT_EQ(found.inside, c.expected.inside) << c.name;
    }
}
