// The cloud zones of a pipeline, closed around their origin before they are placed along the route.
#include "risk/routezones.h"

#include <gtest/gtest.h>

#include <array>

namespace quarnel::risk {
namespace {

std::vector<std::pair<float, float>> points(const ZoneOutline& outline)
{
    std::vector<std::pair<float, float>> p;
    for (std::size_t i = 0; i < outline.xs.size(); ++i)
        p.emplace_back(outline.xs[i], outline.ys[i]);
    return p;
}

using Points = std::vector<std::pair<float, float>>;

TEST(RouteZones, TwoPointProfileWidenedAndClosed)
{
    // worked example, also beside a profile of more points
    const std::array<std::string, 4> profiles{"0,0|40,3|", "", "0,0|10,2|20,3|30,0|", "no points"};
    const std::array<float, 4> values{1e-5f, 9, 2e-6f, 9};
    const std::vector<ZoneOutline> rows = PrepareRouteZoneOutlines(profiles, values);
    ASSERT_EQ(rows.size(), 2u) << "profiles without \"|\" are left out and rows close up";
    EXPECT_EQ(points(rows[0]), (Points{{0, 0}, {10, 1}, {20, 1.5f}, {30, 1}, {40, 3}, {30, -1}, {20, -1.5f}, {10, -1}}));
    EXPECT_FLOAT_EQ(rows[0].value, 1e-5f);
    EXPECT_EQ(points(rows[1]), (Points{{0, 0}, {10, 2}, {20, 3}, {30, 0}, {20, -3}, {10, -2}}));
    EXPECT_FLOAT_EQ(rows[1].value, 2e-6f);

    EXPECT_TRUE(PrepareRouteZoneOutlines(std::array<std::string, 1>{"5,5|"}, std::array<float, 1>{1}).empty())
        << "no profile of two points: nothing to count";
}

// Turned counter-clockwise about the origin: the tip of a cloud pointing east points north
// after a quarter turn.
TEST(RouteZones, TurnedAboutTheOrigin)
{
    ZoneOutline outline;
    outline.xs = {0, 40, 20};
    outline.ys = {0, 3, -1.5f};
    TurnZoneOutline(outline, 3.1415926f / 2);
    const Points turned = points(outline);
    const Points expected{{0, 0}, {-3, 40}, {1.5f, 20}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(turned[i].first, expected[i].first, 1e-5) << i;
        EXPECT_NEAR(turned[i].second, expected[i].second, 1e-5) << i;
    }
}

} // namespace
} // namespace quarnel::risk
