// The societal-risk step over synthetic projects of 50, 200 and 500 hazard sources: the
// whole run (gates, harm zones of every outcome, fatality counting over the population
// areas, one transaction per source, the stage). The consequence results it reads are
// written here: every scenario gets a pool fire and a vapour-cloud explosion with harm
// radii, flash-fire clouds for the four weather cases, and every third scenario a toxic
// cloud, so the run does the work a computed project gives it.
#include "calc/runcontrol.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/societalrisk.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

using namespace quarnel;

namespace {

namespace Scenario = db::schema::Scenario;
namespace Dispersion = db::schema::Dispersion;

//! A cloud profile reaching `reach` metres downwind, half as wide at its widest.
std::string profile(double reach)
{
    std::string text;
    const double xs[] = {0, 0.25, 0.5, 0.75, 1};
    const double ys[] = {0, 0.12, 0.16, 0.12, 0};
    for (int i = 0; i < 5; ++i)
        text += std::to_string(xs[i] * reach) + "," + std::to_string(ys[i] * reach) + "|";
    return text;
}

void addConsequences(bench::SyntheticProject& p)
{
    db::Database& db = p.projectDb();
    db::Database::Transaction transaction(db);
    db::Recordset scenarios = db.query(std::string("SELECT ") + Scenario::scenarioId + " FROM " + Scenario::table +
                                       " ORDER BY rowid");
    for (scenarios.moveFirst(); !scenarios.eof(); scenarios.moveNext()) {
        const long long id = scenarios.field(0).toInt64();
        const double scale = 1 + static_cast<double>(id % 7); // 1..7
        db.execute("UPDATE 事故情景 SET 池火=-1, 池火全概率=0.3, 池火风险半径1=?, 池火风险半径2=?, 池火风险半径3=?, "
                   "\"云爆/LEF\"=-1, 云爆全概率=0.05, 云爆风险半径1=?, 云爆风险半径2=?, 云爆风险半径3=?, "
                   "云爆风险半径4=?, 有毒扩散=? WHERE sgqjid=?",
                   {static_cast<float>(10 * scale), static_cast<float>(25 * scale), static_cast<float>(45 * scale),
                    static_cast<float>(15 * scale), static_cast<float>(40 * scale), static_cast<float>(90 * scale),
                    static_cast<float>(160 * scale), db::Value::boolean(id % 3 == 0), id});
        for (int weatherCase = 0; weatherCase < 4; ++weatherCase) {
            const double reach = 40 * scale * (1 + 0.3 * weatherCase);
            db.execute(std::string("INSERT INTO ") + Dispersion::table +
                           " (sgqjID, 灾害模式, 风向, 点火概率, 云团中心, 云团范围2, yselect) VALUES (?, '闪火', ?, 0.2, ?, ?, -1)",
                       {id, weatherCase, static_cast<float>(reach / 2), profile(reach)});
            if (id % 3 == 0)
                db.execute(std::string("INSERT INTO ") + Dispersion::table +
                               " (sgqjID, 灾害模式, 风向, 点火概率, 云团中心, 云团范围1, 云团范围2, 云团范围3, 云团范围4, "
                               "yselect) VALUES (?, '中毒', ?, 1, 0, ?, ?, ?, ?, -1)",
                           {id, weatherCase, profile(reach), profile(2 * reach), profile(4 * reach),
                            profile(8 * reach)});
        }
    }
    transaction.commit();
}

bench::SyntheticProject& project(int sources)
{
    static std::map<int, std::unique_ptr<bench::SyntheticProject>> projects;
    auto& slot = projects[sources];
    if (!slot) {
        slot = std::make_unique<bench::SyntheticProject>(sources);
        addConsequences(*slot);
    }
    return *slot;
}

void SocietalRiskRun(benchmark::State& state)
{
    bench::SyntheticProject& p = project(static_cast<int>(state.range(0)));
    risk::SocietalRiskInput input;
    input.weather = p.weatherPanel();
    input.projectFolder = p.projectFolder();
    for (auto _ : state) {
        state.PauseTiming();
        p.setAllStages(3);
        calc::SilentRunControl run;
        state.ResumeTiming();
        const risk::SocietalRiskResult result = risk::CalcSocietalRisk(p.projectDb(), input, run);
        if (!result.status.empty()) {
            state.SkipWithError(result.status.c_str());
            break;
        }
    }
    const double rows =
        p.projectDb().scalar("SELECT count(*) FROM 厂内社会风险 WHERE yselect<>0").toDouble();
    state.counters["scenarios"] = p.scenarioCount();
    state.counters["result_rows"] = rows;
    state.counters["per_scenario"] = benchmark::Counter(
        p.scenarioCount(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(p.sourceCount()) + " sources, " + std::to_string(p.scenarioCount()) +
                   " scenarios, " + std::to_string(p.populationAreaCount()) + " population areas");
}
BENCHMARK(SocietalRiskRun)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
