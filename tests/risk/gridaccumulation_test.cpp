#include "risk/gridaccumulation.h"

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/polygonkernel.h"
#include "map/geometry/zoneoutlines.h"
#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quarnel::risk {
namespace {

// A grid of (columns × rows) nodes with the given step and origin.
RiskGrid makeGrid(int columns, int rows, int step, float originX, float originY)
{
    RiskGrid grid;
    grid.step = step;
    grid.originX = originX;
    grid.originY = originY;
    grid.lastColumn = columns - 1;
    grid.lastRow = rows - 1;
    grid.values.assign(static_cast<std::size_t>(columns) * rows, 0.0f);
    return grid;
}

void applyNow(RiskGrid& grid, std::unique_ptr<Footprint> footprint)
{
    if (footprint)
        footprint->apply(grid, 0, grid.lastColumn);
}

// The value at the node nearest (x, y).
float at(const RiskGrid& grid, float x, float y)
{
    const int i = static_cast<int>(std::lround((x - grid.originX) / grid.step));
    const int j = static_cast<int>(std::lround((y - grid.originY) / grid.step));
    return grid.at(i, j);
}

bool bitwiseEqual(const RiskGrid& a, const RiskGrid& b)
{
    return a.values.size() == b.values.size()
           && std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)) == 0;
}

int differingNodes(const RiskGrid& a, const RiskGrid& b)
{
    int count = 0;
    for (std::size_t n = 0; n < a.values.size(); ++n)
        if (std::memcmp(&a.values[n], &b.values[n], sizeof(float)) != 0)
            ++count;
    return count;
}

TEST(PointSourceBands, ValuesBetweenRadiiAreInterpolated)
{
    // step 10, radii 10 and 30 with values 4 and 2, centre on a node
    struct Case {
        const char* name;
        float dx, dy;
        float expected;
    };
    const Case cases[] = {
        {"worked example: inside the first radius", 0, 0, 4},
        {"worked example: at distance 20 halfway between", 20, 0, 3},
        {"worked example: exactly at the outer radius", 0, -30, 2},
        {"hand-worked: at the first radius", 10, 0, 4},
        {"hand-worked: diagonal 10·√2 ≈ 14.14", 10, 10, static_cast<float>(2 + 2 * (30 - std::sqrt(200.0)) / 20)},
        {"hand-worked: diagonal 20·√2 ≈ 28.28", 20, 20, static_cast<float>(2 + 2 * (30 - std::sqrt(800.0)) / 20)},
        {"worked example: beyond the outer radius", 30, 10, 0},
    };
    RiskGrid grid = makeGrid(21, 21, 10, -100, -100);
    BandTable bands;
    bands.add(10, 4);
    bands.add(30, 2);
    applyNow(grid, makeCircleFootprint(grid, bands, 0, 0));
    for (const Case& c : cases)
        EXPECT_NEAR(at(grid, c.dx, c.dy), c.expected, 1e-6) << c.name;
}

TEST(PointSourceBands, ANodeAt31MetresGetsNothingAndOneAt5GetsTheInnerValue)
{
    RiskGrid grid = makeGrid(11, 3, 1, 0, 0);
    BandTable bands;
    bands.add(10, 4);
    bands.add(30, 2);
    // centre 21 m left of column 0: nodes at distances 21 .. 31 along row 1
    RiskGrid wide = makeGrid(41, 1, 1, 0, 0);
    applyNow(wide, makeCircleFootprint(wide, bands, 5, 0));
    EXPECT_FLOAT_EQ(wide.at(10, 0), 4) << "hand-worked: distance 5";
    EXPECT_FLOAT_EQ(wide.at(25, 0), 3) << "hand-worked: distance 20";
    EXPECT_FLOAT_EQ(wide.at(35, 0), 2) << "hand-worked: distance 30";
    EXPECT_FLOAT_EQ(wide.at(36, 0), 0) << "hand-worked: distance 31";
}

TEST(PointSourceBands, ThinningAndSmallFirstRadius)
{
    RiskGrid grid = makeGrid(11, 11, 10, -50, -50);
    BandTable bands;
    for (float r : {5.0f, 8.0f, 12.0f, 30.0f})
        bands.add(r, r);
    applyNow(grid, makeCircleFootprint(grid, bands, 0, 0));
    ASSERT_EQ(bands.count(), 2) << "worked example: 5, 8, 12, 30 on a 10 m grid";
    EXPECT_FLOAT_EQ(bands.radius[0], 10);
    EXPECT_FLOAT_EQ(bands.value[0], 5) << "the first band keeps its value";
    EXPECT_FLOAT_EQ(bands.radius[1], 30);
    EXPECT_FLOAT_EQ(bands.value[1], 30) << "the fourth band's value";
    EXPECT_FLOAT_EQ(at(grid, 10, 0), 5) << "a first radius below the step reaches one step";

    RiskGrid empty = makeGrid(5, 5, 10, 0, 0);
    BandTable none;
    EXPECT_EQ(makeCircleFootprint(empty, none, 20, 20), nullptr) << "n = 0 adds nothing";
}

TEST(PointSourceBands, TwiceDoublesTheContribution)
{
    RiskGrid once = makeGrid(30, 30, 7, 3.5f, -11);
    RiskGrid twice = once;
    for (int n = 0; n < 2; ++n) {
        BandTable bands;
        bands.add(20, 1e-5f);
        bands.add(60, 1e-7f);
        applyNow(twice, makeCircleFootprint(twice, bands, 100.3f, 90.7f));
        if (n == 0)
            once = twice;
    }
    for (std::size_t k = 0; k < once.values.size(); ++k)
        EXPECT_FLOAT_EQ(twice.values[k], 2 * once.values[k]);
}

// The route's frequency is per year for the whole route: the corridor values are spread over
// its length L_route. The worked example of one band (30 m, P) on a 10 m grid: one corridor of
// half-width 20 m with 2·√(30² − 20²) × P / L_route ≈ 44.72 × P / L_route.
TEST(RouteCorridors, OneBandOf30MetresOnA10MetreGrid)
{
    const double P = 1e-6;
    BandTable bands;
    bands.add(30, static_cast<float>(P));
    const BandTable corridors = routeCorridorTable(10, bands, 200);
    ASSERT_EQ(corridors.count(), 1) << "worked example";
    EXPECT_FLOAT_EQ(corridors.radius[0], 20);
    EXPECT_FLOAT_EQ(corridors.value[0], static_cast<float>(2 * std::sqrt(500.0) * P / 200))
        << "worked example: 2·√(30² − 20²) × P / L_route";

    // A straight route along y = 0 from x = 0 to 200 (L_route 200 m): every node within 20 m of
    // it, at right angles between its end points, gets the corridor's value; farther, nothing.
    RiskGrid grid = makeGrid(41, 13, 10, -100, -60);
    GridAccumulator accumulator(grid, 1, nullptr);
    BandTable table;
    table.add(30, static_cast<float>(P));
    const SourceRoute route = *readSourceRoute("0,0|200,0|");
    ASSERT_DOUBLE_EQ(route.length, 200);
    accumulator.addOutcomeRisk(table, 0, 0, 0, 0, &route);
    accumulator.flush();
    const float expected = static_cast<float>(2 * std::sqrt(500.0) * P / 200);
    int within = 0;
    for (int i = 0; i <= grid.lastColumn; ++i) {
        for (int j = 0; j <= grid.lastRow; ++j) {
            const double x = grid.nodeX(i);
            const double y = grid.nodeY(j);
            const double distance = x < 0 ? std::hypot(x, y) : (x > 200 ? std::hypot(x - 200, y) : std::fabs(y));
            if (x >= 0 && x <= 200 && std::fabs(y) <= 20) {
                EXPECT_FLOAT_EQ(grid.at(i, j), expected) << "node (" << x << ", " << y << ")";
                ++within;
            } else if (distance > 20) {
                EXPECT_EQ(grid.at(i, j), 0) << "node (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(within, 21 * 5) << "the nodes 0 .. 200 on the rows −20 .. 20";
}

TEST(RouteCorridors, SampledChordsAndSmallBands)
{
    BandTable small;
    small.add(15, 1);
    small.add(20, 0.1f);
    EXPECT_EQ(routeCorridorTable(10, small, 1000).count(), 0) << "radii all at most twice the step add nothing";

    // step 2, one band of 40 m with value 1: chords of 50 m and less are sampled at the
    // half-widths √(40² − (t/2)²) that lie a clear 4 m inside the band; each value is the
    // chord's share of the route, a chord longer than the route counting the whole route.
    struct Row { const char* name; float halfWidth; double chord; };
    const Row rows[] = {
        {"hand-worked: the starting pair at twice the step", 4, 2 * std::sqrt(1600.0 - 16)},
        {"hand-worked: chord 50 m", static_cast<float>(std::sqrt(1600.0 - 625)), 50},
        // 25 m: 37.997 is not below 40 − 4; the shorter chords lie nearer still
    };
    for (const double routeLength : {1000.0, 60.0, 0.5}) {
        BandTable band;
        band.add(40, 1);
        const BandTable corridors = routeCorridorTable(2, band, routeLength);
        ASSERT_EQ(corridors.count(), 2) << "L_route " << routeLength;
        for (int k = 0; k < 2; ++k) {
            const Row& row = rows[k];
            EXPECT_FLOAT_EQ(corridors.radius[k], row.halfWidth) << row.name;
            EXPECT_NEAR(corridors.value[k], std::min(row.chord, routeLength) / routeLength, 1e-6)
                << row.name << ", L_route " << routeLength;
        }
    }
    BandTable band;
    band.add(40, 1);
    EXPECT_EQ(routeCorridorTable(2, band, 0).count(), 0) << "a route without length adds nothing";
}

// Whatever the route, however short, and whatever the bands: a node gets at most the value of
// the band table's first band, the most any point of the route can give.
TEST(RouteCorridors, NoNodeGetsMoreThanTheFirstBandsValue)
{
    std::mt19937 random(28);
    std::uniform_real_distribution<float> unit(0, 1);
    int reached = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const int step = 2 + trial % 9;
        // routes from half a metre (shorter than every chord) to a few hundred metres, some bent back
        const float scale = trial % 4 == 0 ? 0.5f : (trial % 4 == 1 ? 3.0f : 40.0f + unit(random) * 200);
        std::string text;
        float x = 0, y = 0;
        const int points = 2 + trial % 5;
        for (int p = 0; p < points; ++p) {
            text += numtext::singleText(x) + "," + numtext::singleText(y) + "|";
            x += scale * (unit(random) * 2 - 1);
            y += scale * (unit(random) * 2 - 1);
        }
        const std::optional<SourceRoute> route = readSourceRoute(text);
        if (!route)
            continue;
        BandTable bands;
        float radius = step * (1 + unit(random) * 4);
        float value = 1e-5f * (0.5f + unit(random));
        const int count = 1 + trial % 5;
        for (int b = 0; b < count; ++b) {
            bands.add(radius, value);
            radius += step * (0.5f + unit(random) * 20);
            value *= 0.05f + unit(random) * 0.9f;
        }
        const float first = bands.value[0];
        RiskGrid grid = makeGrid(160, 160, step, -80.0f * step, -80.0f * step);
        GridAccumulator accumulator(grid, 1, nullptr);
        accumulator.addOutcomeRisk(bands, 0, 0, 0, 0, &*route);
        accumulator.flush();
        float largest = 0;
        for (float v : grid.values)
            largest = std::max(largest, v);
        EXPECT_LE(largest, first) << "trial " << trial << ": route " << text << " of " << route->length << " m";
        reached += largest > 0;
    }
    EXPECT_GT(reached, 60) << "most trials reach some node";
}

TEST(PolygonValues, FirstEnclosingOutlineCountsAndEdgesAreInside)
{
    RiskGrid grid = makeGrid(21, 21, 10, 0, 0);
    const std::vector<std::string> outlines = {"50,50|100,50|100,100|50,100|", "0,0|150,0|150,150|0,150|"};
    const std::vector<float> values = {5, 2};
    applyNow(grid, makePolygonFootprint(grid, outlines, values));
    EXPECT_EQ(at(grid, 70, 70), 5) << "inside both: only the first";
    EXPECT_EQ(at(grid, 50, 80), 5) << "on the first outline's edge";
    EXPECT_EQ(at(grid, 120, 20), 2) << "inside the second only";
    EXPECT_EQ(at(grid, 150, 150), 2) << "on the second outline's corner";
    EXPECT_EQ(at(grid, 160, 100), 0) << "outside";

    RiskGrid far = makeGrid(5, 5, 10, 0, 0);
    const std::vector<std::string> away = {"1000,1000|1100,1000|1100,1100|"};
    EXPECT_EQ(makePolygonFootprint(far, away, values), nullptr) << "outlines beyond the grid scan nothing";
}

// A cloud profile reaching `reach` metres downwind with half-width `width` at mid-length.
std::string profile(float reach, float width)
{
    std::string text = "0,0|";
    for (int p = 1; p <= 8; ++p) {
        const float x = reach * p / 9;
        const float y = width * std::sin(3.1415926f * p / 9);
        text += numtext::singleText(x) + "," + numtext::singleText(y) + "|";
    }
    return text + numtext::singleText(reach) + ",0|";
}

TEST(CloudOutlines, LandOnTheSideTheAngleTurnsThemTo)
{
    geometry::CloudOutlineTables tables;
    const std::string profiles[1] = {profile(300, 40)};
    geometry::BuildCloudOutlines(profiles, tables, 0);
    const float values[1] = {1};
    struct Case { const char* name; double angle; float x, y; };
    const Case cases[] = {
        {"angle 0 points east", 0, 150, 0},
        {"π/2 points north", 3.1415926 / 2, 0, 150},
        {"π points west", 3.1415926, -150, 0},
        {"−π/4 points south-east", -3.1415926 / 4, 106, -106},
    };
    for (const Case& c : cases) {
        RiskGrid grid = makeGrid(81, 81, 10, -400, -400);
        applyNow(grid, makeCloudFootprint(grid, tables, 1, values, 0, 0, c.angle));
        EXPECT_EQ(at(grid, c.x, c.y), 1) << c.name;
        EXPECT_EQ(at(grid, -c.x, -c.y), 0) << c.name << ": nothing upwind";
    }
    RiskGrid far = makeGrid(10, 10, 10, 5000, 5000);
    EXPECT_EQ(makeCloudFootprint(far, tables, 1, values, 0, 0, 0), nullptr) << "a cloud beyond the grid scans nothing";
}

// Random outlines against grids whose nodes fall on outline vertices and edges: the fast path
// and the kernel at every node give the same bits at every node.
TEST(FastPath, EqualsTheKernelAtEveryNode)
{
    std::mt19937 random(20261214);
    std::uniform_real_distribution<float> unit(0, 1);
    int compared = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const int step = 2 + static_cast<int>(unit(random) * 20);
        // large world coordinates in some trials: the kernel's rounding grows with them
        const float base = trial % 3 == 0 ? 180000.0f : (trial % 3 == 1 ? 0.0f : -2500.5f);
        RiskGrid fast = makeGrid(90, 70, step, base - 40 * step, base - 30 * step);
        RiskGrid reference = fast;
        const float sx = base + std::round(unit(random) * 10) * step; // on a node
        const float sy = base + (trial % 2 ? std::round(unit(random) * 10) * step : unit(random) * 50);

        // cloud outlines, nested, widened, at angles that include the 16 wind directions
        std::vector<std::string> profiles;
        const int m = 1 + trial % 4;
        for (int k = 0; k < m; ++k)
            profiles.push_back(profile(step * (10 + 8 * k + unit(random) * 5), step * (2 + 2 * k + unit(random) * 3)));
        geometry::CloudOutlineTables tables;
        geometry::BuildCloudOutlines(profiles, tables, trial % 2 ? 3.1415926 / 16 : 0);
        std::vector<float> values;
        for (int k = 0; k < m; ++k)
            values.push_back(1e-6f / (k + 1));
        const double angle = trial < 32 ? 3.1415926 - trial * 3.1415926 / 8 : unit(random) * 7 - 3.5;
        auto cloud = makeCloudFootprint(fast, tables, m, values, sx, sy, angle);
        if (cloud) {
            cloud->apply(fast, 0, fast.lastColumn);
            cloud->applyNodeByNode(reference);
        }

        // zone outlines with corners on nodes and on hundredths, one turning back on itself
        std::vector<std::string> zones = {
            numtext::singleText(sx) + "," + numtext::singleText(sy) + "|" + numtext::singleText(sx + 10 * step) + ","
                + numtext::singleText(sy) + "|" + numtext::singleText(sx + 5 * step) + "," + numtext::singleText(sy + 7 * step) + "|",
            numtext::singleText(sx - 3 * step + 0.01f) + "," + numtext::singleText(sy - 4 * step) + "|"
                + numtext::singleText(sx + 12 * step) + "," + numtext::singleText(sy - 4 * step + 0.37f) + "|"
                + numtext::singleText(sx - 3 * step) + "," + numtext::singleText(sy + 9 * step) + "|"
                + numtext::singleText(sx + 12 * step) + "," + numtext::singleText(sy + 9 * step) + "|",
        };
        const float zoneValues[2] = {3e-7f, 1e-7f};
        auto zone = makePolygonFootprint(fast, zones, zoneValues);
        if (zone) {
            zone->apply(fast, 0, fast.lastColumn);
            zone->applyNodeByNode(reference);
        }
        EXPECT_EQ(differingNodes(fast, reference), 0) << "trial " << trial << " step " << step << " angle " << angle;
        for (float v : fast.values)
            compared += v > 0;
    }
    EXPECT_GT(compared, 10000) << "the trials cover enough nodes to mean something";
}

TEST(FastPath, RouteCorridorsEqualTheKernel)
{
    RiskGrid fast = makeGrid(120, 120, 5, -100, -100);
    RiskGrid reference = fast;
    const std::string route = "0,0|200,10|210,200|20,190|100,100|";
    std::vector<float> halfWidths = {10, 20, 35};
    const std::vector<std::string> corridors = geometry::BuildRouteCorridors(halfWidths, 0, 0, 0, 0, route);
    const float values[3] = {3, 2, 1};
    auto footprint = makePolygonFootprint(fast, corridors, values);
    ASSERT_NE(footprint, nullptr);
    footprint->apply(fast, 0, fast.lastColumn);
    footprint->applyNodeByNode(reference);
    EXPECT_EQ(differingNodes(fast, reference), 0);
}

// The same outcomes accumulated by 1 and by several threads, flushed in different batches:
// the grids are equal bit for bit.
TEST(Accumulator, ParallelSumEqualsSerialSumNodeForNode)
{
    auto run = [](int threads) {
        RiskGrid grid = makeGrid(200, 150, 10, -1000, -750);
        GridAccumulator accumulator(grid, threads, nullptr);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0, 1);
        geometry::CloudOutlineTables tables;
        const std::string profiles[2] = {profile(400, 60), profile(700, 90)};
        geometry::BuildCloudOutlines(profiles, tables, 3.1415926 / 16);
        for (int n = 0; n < 700; ++n) {
            const float x = -800 + unit(random) * 1600;
            const float y = -600 + unit(random) * 1200;
            BandTable bands;
            bands.add(15 + unit(random) * 30, 1e-5f * unit(random));
            bands.add(80 + unit(random) * 80, 1e-7f * unit(random));
            accumulator.addOutcomeRisk(bands, x, y, x, y, nullptr);
            const float values[2] = {1e-6f * unit(random), 1e-8f};
            accumulator.addCloudRisk(tables, 2, values, x, y, 3.1415926 - (n % 16) * 3.1415926 / 8);
            if (n % 97 == 0)
                accumulator.flush();
        }
        accumulator.flush();
        return grid;
    };
    const RiskGrid serial = run(1);
    for (int threads : {2, 3, 5}) {
        const RiskGrid parallel = run(threads);
        EXPECT_TRUE(bitwiseEqual(serial, parallel)) << threads << " threads: " << differingNodes(serial, parallel)
                                                    << " nodes differ";
    }
}

TEST(Accumulator, AStopEndsTheAccumulationAndDropsLaterFootprints)
{
    RiskGrid grid = makeGrid(100, 100, 10, 0, 0);
    calc::SilentRunControl control;
    GridAccumulator accumulator(grid, 2, &control);
    BandTable bands;
    bands.add(100, 1);
    accumulator.addOutcomeRisk(bands, 500, 500, 500, 500, nullptr);
    EXPECT_TRUE(accumulator.flush());
    const float before = grid.at(50, 50);
    EXPECT_EQ(before, 1);
    control.requestStop();
    BandTable again;
    again.add(100, 1);
    accumulator.addOutcomeRisk(again, 500, 500, 500, 500, nullptr);
    EXPECT_FALSE(accumulator.flush());
    EXPECT_TRUE(accumulator.stopped());
    EXPECT_EQ(grid.at(50, 50), before) << "the batch pending at the stop is not applied";
}

} // namespace
} // namespace quarnel::risk
