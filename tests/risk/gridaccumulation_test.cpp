#include "risk/gridaccumulation.h"

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/polygonkernel.h"
#include "map/geometry/zoneoutlines.h"
#include "platform/core/numtext.h"
#include "support/stoppressedatquestion.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A route outcome is the same outcome placed at the middle of every piece of the route, each
// placement with the piece's share of the route's frequency.
RoutePieces piecesOf(const std::string& text, double pieceLength)
{
    const std::optional<SourceRoute> route = readSourceRoute(text);
    if (!route)
        return {};
    return cutRoute(*route, pieceLength);
}

// A 2 000 m straight route from (55, 100) to (2 055, 100), one band (30 m, P) on a 10 m grid:
// with 10 m pieces the middles fall on the nodes 60, 70, … 2 050, and a node at distance d
// from the route is reached from the pieces whose middles lie within 30 m of it.
TEST(RoutePieces, OneBandByHand)
{
    const double P = 1e-6;
    const double L = 2000;
    const RoutePieces tenMetres = piecesOf("55,100|2055,100|", 10);
    ASSERT_EQ(tenMetres.middles.size(), 200u);
    EXPECT_DOUBLE_EQ(tenMetres.share, 10 / L);
    EXPECT_EQ(tenMetres.middles.front().x, 60);
    EXPECT_EQ(tenMetres.middles.back().x, 2050);

    auto placed = [&](const RoutePieces& pieces) {
        RiskGrid grid = makeGrid(222, 25, 10, 0, 0);
        GridAccumulator accumulator(grid, 2, nullptr);
        BandTable band;
        band.add(30, static_cast<float>(P));
        accumulator.addOutcomeRisk(band, 55, 100, 55, 100, &pieces);
        accumulator.flush();
        return grid;
    };
    const RiskGrid grid = placed(tenMetres);
    struct Row { const char* name; float y; int k; };
    const Row rows[] = {
        {"hand-worked: on the route, middles 1 020 … 1 080", 100, 7},
        {"hand-worked: 10 m off, |dx| ≤ √800 = 28.3", 110, 5},
        {"hand-worked: 20 m off, |dx| ≤ √500 = 22.4", 120, 5},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(at(grid, 1050, row.y), P * row.k * 10 / L, P * 10 / L * 1e-5) << row.name;
    // nothing beyond R: a node farther than 30 m from the route (past its ends too) gets nothing
    for (int i = 0; i <= grid.lastColumn; ++i) {
        for (int j = 0; j <= grid.lastRow; ++j) {
            const double x = grid.nodeX(i);
            const double y = grid.nodeY(j);
            const double along = std::clamp(x, 55.0, 2055.0);
            if (std::hypot(x - along, y - 100) > 30) {
                EXPECT_EQ(grid.at(i, j), 0) << "node (" << x << ", " << y << ")";
            }
        }
    }

    // with 1 m pieces the sum is the chord 2·√(R² − d²) of the route within R of the node
    const RiskGrid fine = placed(piecesOf("55,100|2055,100|", 1));
    for (const float d : {0.0f, 10.0f, 20.0f}) {
        const double chord = P * 2 * std::sqrt(900.0 - d * d) / L;
        EXPECT_NEAR(at(fine, 1050, 100 + d), chord, 0.02 * chord) << "1 m pieces, " << d << " m off";
    }
}

// Beside a straight route the pieces within R′ = max(R, step) of a node lie on a stretch of at
// most 2R′, so a node gets at most P·(2R′ + ℓ)/L_route of a band P, and never more than P, the
// most one place on the route gives, beside any route, however short or bent.
TEST(RoutePieces, NoNodeGetsMoreThanTheRouteCanGive)
{
    std::mt19937 random(28);
    std::uniform_real_distribution<float> unit(0, 1);
    int reached = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const int step = 2 + trial % 9;
        const bool straight = trial % 2 == 0;
        const float scale = trial % 4 == 1 ? 0.5f : (trial % 4 == 3 ? 3.0f : 40.0f + unit(random) * 200);
        std::string text;
        float x = 0, y = 0;
        const float heading = unit(random) * 6.2831853f;
        const int points = 2 + trial % 5;
        for (int p = 0; p < points; ++p) {
            text += numtext::singleText(x) + "," + numtext::singleText(y) + "|";
            if (straight) {
                x = static_cast<float>((p + 1) * scale * std::cos(heading));
                y = static_cast<float>((p + 1) * scale * std::sin(heading));
            } else {
                x += scale * (unit(random) * 2 - 1);
                y += scale * (unit(random) * 2 - 1);
            }
        }
        const std::optional<SourceRoute> route = readSourceRoute(text);
        if (!route)
            continue;
        const double pieceLength = step * (0.2 + unit(random) * 2);
        const RoutePieces pieces = cutRoute(*route, pieceLength);
        BandTable bands;
        float radius = step * (0.3f + unit(random) * 4);
        const float first = 1e-5f * (0.5f + unit(random));
        float value = first;
        const int count = 1 + trial % 5;
        for (int b = 0; b < count; ++b) {
            bands.add(radius, value);
            radius += step * (0.5f + unit(random) * 20);
            value *= 0.05f + unit(random) * 0.9f;
        }
        const double reachOfFirst = std::max<double>(bands.radius[0], step);
        RiskGrid grid = makeGrid(160, 160, step, -80.0f * step, -80.0f * step);
        GridAccumulator accumulator(grid, 1, nullptr);
        accumulator.addOutcomeRisk(bands, 0, 0, 0, 0, &pieces);
        accumulator.flush();
        float largest = 0;
        for (float v : grid.values)
            largest = std::max(largest, v);
        const std::string what = "trial " + std::to_string(trial) + ": route " + text;
        EXPECT_LE(largest, first * (1 + 1e-6)) << what;
        if (straight && count == 1) {
            const double ell = route->length * pieces.share;
            EXPECT_LE(largest, first * std::min(1.0, (2 * reachOfFirst + ell) / route->length) * (1 + 1e-6)) << what;
        }
        reached += largest > 0;
    }
    EXPECT_GT(reached, 60) << "most trials reach some node";
}

// The cuts are measured along the route from its first point: the middles do not depend on the
// points the route is stored with, and a route whose length is a whole number of pieces is cut
// into exactly that number.
TEST(RoutePieces, CutsDoNotDependOnTheStoredPoints)
{
    const RoutePieces two = piecesOf("0,0|300,0|300,400|", 50);
    const RoutePieces more = piecesOf("0,0|100,0|250,0|300,0|300,100|300,400|", 50);
    ASSERT_EQ(two.middles.size(), 14u) << "700 m in pieces of 50 m";
    ASSERT_EQ(more.middles.size(), two.middles.size());
    for (std::size_t k = 0; k < two.middles.size(); ++k) {
        EXPECT_EQ(two.middles[k].x, more.middles[k].x) << k;
        EXPECT_EQ(two.middles[k].y, more.middles[k].y) << k;
    }
    EXPECT_EQ(two.middles[5].x, 275) << "the sixth piece lies on the first segment";
    EXPECT_EQ(two.middles[6].x, 300) << "the seventh, 325 m along, turns the corner";
    EXPECT_EQ(two.middles[6].y, 25);
    const RoutePieces odd = piecesOf("0,0|100,0|", 30);
    ASSERT_EQ(odd.middles.size(), 4u) << "⌈100 / 30⌉ pieces of 25 m";
    EXPECT_EQ(odd.middles[0].x, 12.5f);
    EXPECT_DOUBLE_EQ(odd.share, 0.25);
    // more pieces than the most a route is cut into: as many longer ones, the route still counted
    const RoutePieces capped = piecesOf("0,0|2e8,0|", 10);
    ASSERT_EQ(capped.middles.size(), static_cast<std::size_t>(maxRoutePieces)) << "2·10⁷ pieces of 10 m asked for";
    EXPECT_DOUBLE_EQ(capped.share, 1 / maxRoutePieces);
    EXPECT_EQ(capped.middles.front().x, 10) << "pieces of 20 m";
    EXPECT_EQ(capped.middles.back().x, 2e8f - 10);
    EXPECT_TRUE(piecesOf("0,0|100,0|", 0).middles.empty()) << "no piece length";
}

// A stoppable cut asks after every so many pieces and ends at the first yes: no piece, and no
// question after it. Never stopped, it cuts what the plain cut cuts.
TEST(RoutePieces, AStopEndsTheCutAtTheQuestionThatSeesIt)
{
    const SourceRoute route = *readSourceRoute("0,0|100000,0|");
    const RoutePieces whole = cutRoute(route, 1);
    ASSERT_EQ(whole.middles.size(), 100000u);
    struct Case {
        const char* name;
        long yesAt; //!< the question answered yes; 0: none
        long asked;
    };
    const Case cases[] = {
        {"pressed at the third question", 3, 3},
        {"never pressed: once after every so many of the 10⁵ pieces", 0,
         static_cast<long>((whole.middles.size() - 1) / geometry::piecesPerStopQuestion)},
    };
    for (const Case& c : cases) {
        long asked = 0;
        const std::optional<RoutePieces> cut = cutRoute(route, 1, [&] { return ++asked == c.yesAt; });
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(cut.has_value(), c.yesAt == 0) << c.name;
        if (cut) {
            EXPECT_EQ(cut->share, whole.share) << c.name;
            EXPECT_TRUE(std::equal(cut->middles.begin(), cut->middles.end(), whole.middles.begin(), whole.middles.end(),
                                   [](const RoutePiece& a, const RoutePiece& b) { return a.x == b.x && a.y == b.y; }))
                << c.name;
        }
    }
}

// Each piece of a route asks for the stop before it is placed, far off the grid or over it; the
// piece that sees the press is the last: the call asks nothing after it and the accumulation ends.
TEST(RoutePieces, AStopEndsThePlacingAtThePieceThatSeesIt)
{
    const RoutePieces pieces = piecesOf("-50000,100|50000,100|", 1);
    ASSERT_EQ(pieces.middles.size(), 100000u);
    struct Case {
        const char* name;
        long question; //!< the press
        long asked;
        bool stopped;
    };
    const Case cases[] = {
        {"pressed at the 1 000th piece, far off the grid", 1000, 1000, true},
        {"pressed at the 50 010th piece, over the grid", 50010, 50010, true},
        {"never pressed: one question a piece", 1000000, 100000, false},
    };
    for (const Case& c : cases) {
        RiskGrid grid = makeGrid(21, 21, 10, 0, 0);
        test::StopPressedAtQuestion control(calc::RunControl::Bar::Outer, c.question);
        control.setProgressValue(calc::RunControl::Bar::Outer, 1);
        GridAccumulator accumulator(grid, 2, &control);
        BandTable bands;
        bands.add(30, 1e-5f);
        accumulator.addOutcomeRisk(bands, 0, 100, 0, 100, &pieces);
        EXPECT_EQ(control.asked(), c.asked) << c.name;
        EXPECT_EQ(accumulator.stopped(), c.stopped) << c.name;
    }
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
