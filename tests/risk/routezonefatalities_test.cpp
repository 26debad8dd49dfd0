// The clouds of a pipeline swept segment by segment along its route.
#include "calc/runcontrol.h"
#include "platform/db/schema.h"
#include "risk/harmzones.h"
#include "risk/routezonefatalities.h"
#include "support/fixtureproject.h"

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

TEST(RouteZones, BandOfOneSegment)
{
    const std::vector<ZoneOutline> rows =
        PrepareRouteZoneOutlines(std::array<std::string, 1>{"0,0|40,3|"}, std::array<float, 1>{1e-5f});
    const std::vector<float> routeXs{0, 100, 100};
    const std::vector<float> routeYs{0, 0, 50};
    std::vector<ZoneOutline> bands;
    int position = 0;
    BuildPipelineSegmentBands(rows, 0, routeXs, routeYs, 150, position, bands);
    // worked example: from the point of smallest w to that of largest w, then back shifted by L
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(points(bands[0]), (Points{{20, -1.5f}, {10, -1}, {0, 0}, {10, 1}, {20, 1.5f}, {30, 1}, {40, 3},
                                        {140, 3}, {130, -1}, {120, -1.5f}}));
    EXPECT_EQ(position, 1);

    // the second segment points north (a = π/2): the band lies along x = 100, from y 0 to 50
    BuildPipelineSegmentBands(rows, 0, routeXs, routeYs, 150, position, bands);
    EXPECT_EQ(position, -1) << "the last segment ends the sweep";
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const auto& [x, y] : points(bands[0])) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_NEAR(minY, -1.5f, 1e-4) << "the cloud reaches 40 m east of each point, 3 m north at most";
    EXPECT_NEAR(maxY, 53, 1e-4);
    EXPECT_NEAR(minX, 100, 1e-4);
    EXPECT_NEAR(maxX, 140, 1e-4);
}

TEST(RouteZones, SegmentAngles)
{
    // west: Atn(dy/dx) + π; straight south or of zero length: −π/2
    const std::vector<ZoneOutline> rows =
        PrepareRouteZoneOutlines(std::array<std::string, 1>{"0,0|40,3|"}, std::array<float, 1>{1});
    std::vector<ZoneOutline> bands;
    struct Case {
        const char* name;
        float x2, y2;
        float expectMinX, expectMaxX, expectMinY, expectMaxY;
    };
    const Case cases[] = {
        // the cloud keeps pointing east (wind angle 0) and is swept 100 m west
        {"west", -100, 0, -100, 40, -1.5f, 3},
        {"south", 0, -100, 0, 40, -101.5f, 3},
        {"zero length, taken as south", 0, 0, 0, 40, -1.5f, 3},
    };
    for (const Case& c : cases) {
        int position = 0;
        // the route's length only scales the values
        BuildPipelineSegmentBands(rows, 0, std::vector<float>{0, c.x2}, std::vector<float>{0, c.y2}, 100, position,
                                  bands);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& [x, y] : points(bands[0])) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        EXPECT_NEAR(minX, c.expectMinX, 1e-3) << c.name;
        EXPECT_NEAR(maxX, c.expectMaxX, 1e-3) << c.name;
        EXPECT_NEAR(minY, c.expectMinY, 1e-3) << c.name;
        EXPECT_NEAR(maxY, c.expectMaxY, 1e-3) << c.name;
    }
}

// A row's value is the outcome's frequency anywhere on the route: the segments hand it over
// by their share of the route's length, so all segments together hand over the outcome's
// value once, plus the correction c × value(m + 1) / L_route that the next row's band adds.
TEST(RouteZones, TheSegmentsHandOverTheRowsValueOnce)
{
    // Wind angle π/2: the clouds drift north, across the route along the x axis; in a
    // segment's frame the downwind distance is w, the crosswind offset −u. Row 1 reaches
    // 40 m downwind (largest w 40); row 2 at 40 m downwind is 2 × 8 m wide: c = 16 m.
    const std::array<std::string, 2> profiles{"0,0|20,5|40,0|", "0,0|50,10|100,0|"};
    const std::array<float, 2> values{1e-4f, 1e-5f};
    const std::vector<ZoneOutline> rows = PrepareRouteZoneOutlines(profiles, values);
    ASSERT_EQ(rows.size(), 2u);
    const double c = 16; // hand-worked
    // a straight route of 2 000 m stored with uneven segments
    const std::vector<float> xs{0, 300, 1000, 1010, 2000};
    const std::vector<float> ys{0, 0, 0, 0, 0};
    const double routeLength = 2000;
    double handedOver[2] = {0, 0};
    std::vector<ZoneOutline> bands;
    int position = 0;
    int segments = 0;
    while (position != -1 && segments < 10) {
        BuildPipelineSegmentBands(rows, societalPi / 2, xs, ys, routeLength, position, bands);
        ASSERT_EQ(bands.size(), 2u);
        handedOver[0] += bands[0].value;
        handedOver[1] += bands[1].value;
        ++segments;
    }
    EXPECT_EQ(segments, 4);
    EXPECT_NEAR(handedOver[0], 1e-4 + c * 1e-5 / routeLength, 1e-4 * 1e-6)
        << "row 1: value(1) + c × value(2) / L_route, hand-worked";
    EXPECT_NEAR(handedOver[1], 1e-5, 1e-5 * 1e-6) << "the last row: its own value";

    // one segment's share: its length over the route's
    position = 1;
    BuildPipelineSegmentBands(rows, societalPi / 2, xs, ys, routeLength, position, bands);
    EXPECT_NEAR(bands[1].value, 1e-5 * 700 / 2000, 1e-5 * 1e-6) << "the 700 m segment, hand-worked";
    EXPECT_NEAR(bands[0].value, (1e-4 + c * 1e-5 / 2000) * 700 / 2000, 1e-4 * 1e-6) << "the 700 m segment, hand-worked";
}

TEST(RouteZones, BandTextCutToHundredths)
{
    ZoneOutline band;
    band.xs = {-0.001f, 12.349f, 0};
    band.ys = {1, 2.5f, -7.777f};
    EXPECT_EQ(BandText(band), "-0.01,1|12.34,2.5|0,-7.78|");
}

TEST(RouteZones, OneCountPerSegment)
{
    test::FixtureProject project;
    PopulationArea area;
    area.name = db::Value("沿线村庄");
    area.people = 20;
    area.presence = 1;
    area.xs = {0, 200, 200, 0};
    area.ys = {-50, -50, 50, 50};
    area.box = {0, 200, -50, 50};
    area.area = 20000;
    const std::vector<PopulationArea> areas{area};
    SocietalRiskRows rows(project.db(), db::schema::SocietalRisk::table);
    rows.prefill(db::Value(1), db::Value(2));
    calc::SilentRunControl run;
    ZoneFatalityCounter counter(areas, rows, run);
    float pll = 0;
    run.setStatusText("x");
    // a route of three points: two segments, two counts, one dot between them plus one per zone
    CountRouteZoneFatalities(std::array<std::string, 1>{"0,0|20,10|40,0|"}, std::array<float, 1>{1e-5f}, 0,
                             *readSourceRoute("0,0|100,0|100,40|"), HarmKind::Toxic, counter, pll, run);
    int written = 0;
    for (const auto& row : rows.rows())
        written += row.written ? 1 : 0;
    EXPECT_EQ(written, 2) << "each segment's band reaches the area once";
    EXPECT_EQ(run.statusText(), "x" + std::string(4 + 1 + 4, '.'));
    EXPECT_GT(pll, 0);
}

} // namespace
} // namespace quarnel::risk
