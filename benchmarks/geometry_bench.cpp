// Cost per call of the polygon kernel's hot routines.
//
// ValueOfEnclosingPolygon runs for every grid node inside every turned cloud or corridor
// outline of an individual-risk run (thousands of outlines, millions of calls); ScanPolygonArea
// runs when an outline is saved. Neither may allocate per call.

#include "map/geometry/cloudoutlines.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/polygonkernel.h"
#include "map/geometry/zoneoutlines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace quarnel::geometry;

namespace {

// Four toxic-cloud levels closed into outlines, as the individual-risk step builds them,
// the innermost (most harmful) level first.
PolygonSet cloudLevels()
{
    const std::vector<std::string> profiles{
        "0,0|10,4|30,8|60,9|100,6|140,0|",
        "0,0|20,8|60,15|120,18|200,12|280,0|",
        "0,0|30,12|90,24|180,28|300,20|420,0|",
        "0,0|40,18|120,35|260,42|420,30|600,0|",
    };
    CloudOutlineTables tables;
    BuildCloudOutlines(profiles, tables, std::numbers::pi / 16);
    PolygonSet set;
    for (int k = 1; k <= static_cast<int>(profiles.size()); ++k) {
        const int n = CloudOutlineVertexCount(tables, k);
        std::vector<float> xs(n), ys(n);
        for (int j = 0; j < n; ++j) {
            xs[j] = tables.x(k, j);
            ys[j] = tables.y(k, j);
        }
        set.add(xs, ys, static_cast<float>(1e-5 * k));
    }
    return set;
}

// Every node of a 10 m grid over the outlines' area, in the cloud's frame.
void BM_ValueOfEnclosingPolygon_CloudGrid(benchmark::State& state)
{
    const PolygonSet set = cloudLevels();
    std::vector<std::pair<float, float>> nodes;
    for (float x = -20; x <= 620; x += 10) {
        for (float y = -60; y <= 60; y += 10) {
            nodes.emplace_back(x, y);
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& [x, y] = nodes[i];
        benchmark::DoNotOptimize(ValueOfEnclosingPolygon(x, y, set));
        i = i + 1 == nodes.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueOfEnclosingPolygon_CloudGrid);

// A node near the source but outside the innermost outline: two outlines are walked.
void BM_ValueOfEnclosingPolygon_NearTheSource(benchmark::State& state)
{
    const PolygonSet set = cloudLevels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValueOfEnclosingPolygon(120, 8, set));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueOfEnclosingPolygon_NearTheSource);

// Pipeline corridors of four half-widths around a route with bends.
void BM_ValueOfEnclosingPolygon_Corridors(benchmark::State& state)
{
    const float halfWidths[] = {15, 40, 80, 150};
    const std::string route = "0,0|400,0|700,300|700,800|1200,900|";
    PolygonSet set;
    for (const std::string& text : BuildRouteCorridors(halfWidths, 0, 0, 0, 0, route)) {
        const PointList corridor = ParsePointList(text);
        set.add(corridor.xs, corridor.ys, 1e-6f);
    }
    std::vector<std::pair<float, float>> nodes;
    for (float x = -200; x <= 1400; x += 25) {
        for (float y = -200; y <= 1100; y += 25) {
            nodes.emplace_back(x, y);
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& [x, y] = nodes[i];
        benchmark::DoNotOptimize(ValueOfEnclosingPolygon(x, y, set));
        i = i + 1 == nodes.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueOfEnclosingPolygon_Corridors);

// A population-area outline of n vertices on a circle of 400 m radius.
std::string areaOutline(int n)
{
    std::string text;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n;
        const float r = (k % 2 == 0) ? 400.0f : 330.0f; // a star: vertical lines cut it up to 4 times
        appendSinglePoint(text, static_cast<float>(5000 + r * std::cos(a)), static_cast<float>(3000 + r * std::sin(a)));
    }
    return text;
}

void BM_ScanPolygonArea_Text(benchmark::State& state)
{
    const std::string text = areaOutline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // a regional map 12000 picture units wide at 1.5 units per metre: step 5 m
        benchmark::DoNotOptimize(ScanPolygonArea(text, 12000, 1.5f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanPolygonArea_Text)->Arg(8)->Arg(40)->Arg(200);

void BM_ScanPolygonArea_Points(benchmark::State& state)
{
    const PointList area = ParsePointList(areaOutline(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanPolygonArea(area.xs, area.ys, 12000, 1.5f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanPolygonArea_Points)->Arg(8)->Arg(40)->Arg(200);

} // namespace

BENCHMARK_MAIN();
