// Contour tracing of all five levels over a stored individual-risk grid of about
// 300 000 nodes: the grid is the one a region of 500 sources gets (4 km, step 8 m),
// with a hill of risk around every hazard source of the synthetic project.
#include "calc/runcontrol.h"
#include "platform/db/recordset.h"
#include "risk/contourtracing.h"
#include "support/riskhillgrid.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quarnel;

void BM_TraceFiveLevels(benchmark::State& state)
{
    bench::SyntheticProject project(static_cast<int>(state.range(0)));
    db::Database& db = project.projectDb();
    bench::storeRiskHillGrid(db, 8, 4000);
    const long nodes = db.scalar("SELECT COUNT(*) FROM 个人风险点 WHERE yselect<>0").toInt64();
    long points = 0;
    for (auto _ : state) {
        db.execute("UPDATE 风险等值 SET 追踪1='0', 追踪2='0', 追踪3='0', 追踪4='0', 追踪5='0'");
        calc::SilentRunControl run;
        risk::traceRiskContours(db, run, [](const std::string&) {});
        points = db.scalar("SELECT COUNT(*) FROM 风险线交点 WHERE yselect<>0").toInt64();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TraceFiveLevels)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
