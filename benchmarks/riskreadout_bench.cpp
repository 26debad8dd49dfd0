// The individual-risk read-out at the pointer over the stored grid of the 500-source
// synthetic region (4 km, step 8 m, about 260 000 nodes): the time per pointer position as a
// pointer move in mode "Grfx" spends it (the contour settings for the grid step, then the
// read-out from the grid held in memory), the first move that reads the grid, and the
// single query per move that the read-out replaced. Goal: at most 1 ms per pointer position.
#include "platform/db/recordset.h"
#include "risk/contourlevels.h"
#include "risk/riskreadout.h"
#include "support/riskhillgrid.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace quarnel;

//! The 500-source region with its stored grid, made once for all benchmarks of this program.
struct Region {
    bench::SyntheticProject project{500};
    long nodes = bench::storeRiskHillGrid(project.projectDb(), 8, 4000);
    std::vector<std::pair<float, float>> pointer;

    Region()
    {
        // pointer positions over the region and a little beyond, where a hand could put them
        std::mt19937 random(20261214);
        std::uniform_real_distribution<float> spot(-100.0f, 4100.0f);
        for (int i = 0; i < 4096; ++i)
            pointer.push_back({spot(random), spot(random)});
    }
};

Region& region()
{
    static Region shared;
    return shared;
}

void BM_RiskReadoutPointerMove(benchmark::State& state)
{
    Region& r = region();
    db::Database& db = r.project.projectDb();
    risk::RiskReadoutCache cache;
    // the grid is read at the first move of the mode (BM_RiskReadoutFirstMove), not at each
    benchmark::DoNotOptimize(cache.readout(db, 0, 0, 8));
    std::size_t i = 0;
    long answered = 0;
    for (auto _ : state) {
        const auto& [x, y] = r.pointer[i++ % r.pointer.size()];
        const int step = risk::readContourSettings(db).step;
        const std::string text = cache.readout(db, x, y, step);
        answered += text != risk::noRiskText;
        benchmark::DoNotOptimize(text);
    }
    state.counters["nodes"] = static_cast<double>(r.nodes);
    state.counters["answered"] = benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RiskReadoutPointerMove)->Unit(benchmark::kMicrosecond);

void BM_RiskReadoutFirstMove(benchmark::State& state)
{
    Region& r = region();
    db::Database& db = r.project.projectDb();
    for (auto _ : state) {
        risk::RiskReadoutCache cache;
        benchmark::DoNotOptimize(cache.readout(db, 2000, 2000, 8));
    }
    state.counters["nodes"] = static_cast<double>(r.nodes);
}
BENCHMARK(BM_RiskReadoutFirstMove)->Unit(benchmark::kMillisecond)->Iterations(3);

//! The query per pointer move that the held grid replaced, for comparison.
void BM_RiskReadoutQueryPerMove(benchmark::State& state)
{
    Region& r = region();
    db::Database& db = r.project.projectDb();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [x, y] = r.pointer[i++ % r.pointer.size()];
        db::Recordset node = db.query("SELECT x, y, risk FROM 个人风险点 WHERE yselect<>0 AND x>=? AND y>=? "
                                      "ORDER BY x, y LIMIT 1",
                                      {x, y});
        benchmark::DoNotOptimize(node.empty());
    }
}
BENCHMARK(BM_RiskReadoutQueryPerMove)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
