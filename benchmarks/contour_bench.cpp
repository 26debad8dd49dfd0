// Contour tracing of all five levels over a stored individual-risk grid of about
// 300 000 nodes: the grid is the one a region of 500 sources gets (4 km, step 8 m),
// with a hill of risk around every hazard source of the synthetic project.
#include "calc/runcontrol.h"
#include "platform/db/recordset.h"
#include "risk/contourtracing.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace quarnel;

struct Source {
    float x;
    float y;
    float peak;
};

void storeGrid(db::Database& db, const std::vector<Source>& sources, float step, float size)
{
    db::Database::Transaction tx(db);
    db.execute("UPDATE 个人风险点 SET yselect=0");
    for (float x = -3 * step; x <= size + 50 - 3 * step; x += step)
        for (float y = -3 * step; y <= size + 50 - 3 * step; y += step) {
            float risk = 0;
            for (const Source& s : sources) {
                const float d2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
                if (d2 < 250000)
                    risk += s.peak * std::exp(-d2 / 20000.0f);
            }
            db.execute("INSERT INTO 个人风险点 (x, y, risk, yselect) VALUES (?, ?, ?, -1)", {x, y, risk});
        }
    db.execute("UPDATE 事故情景 SET jindu=3");
    db.execute("UPDATE 风险等值 SET 间隔=8, \"1线选\"=1, \"2线选\"=1, \"3线选\"=1, \"4线选\"=1, \"5线选\"=1, "
               "\"1线值\"='1E-4', \"2线值\"='1E-5', \"3线值\"='1E-6', \"4线值\"='1E-7', \"5线值\"='1E-8'");
    tx.commit();
}

void BM_TraceFiveLevels(benchmark::State& state)
{
    bench::SyntheticProject project(static_cast<int>(state.range(0)));
    db::Database& db = project.projectDb();
    std::vector<Source> sources;
    db::Recordset rows = db.query("SELECT x1, y1 FROM 危险源 WHERE x1 IS NOT NULL");
    int i = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++i)
        sources.push_back({static_cast<float>(rows.field(0).toDouble()), static_cast<float>(rows.field(1).toDouble()),
                           static_cast<float>(std::pow(10.0, -3 - (i % 4)))});
    storeGrid(db, sources, 8, 4000);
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
