// The whole risk calculation on the synthetic regions of 50, 200 and 500 hazard sources: the
// release, consequence, individual-risk and societal-risk steps as the command "风险计算" runs
// them, then the tracing of the five contour levels, each step's time on its own, the yields to
// the event loop it makes (a window pays for each), and the total. The individual-risk
// accumulation runs on 2 threads; the other steps run on one, as they do in the program. After
// the runs a table shows how each step grows from the smallest region to the largest.
//
// ChainRunPipelines runs the same chain on a region of 40 natural-gas pipelines of 2-8 km
// beside villages and reports each step's time per route scenario: the pieces along the routes
// are the work there.
#include "calc/consequencerun.h"
#include "calc/releasecalculation.h"
#include "calc/runcontrol.h"
#include "platform/db/database.h"
#include "risk/contourtracing.h"
#include "risk/individualrisk.h"
#include "risk/societalrisk.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace quarnel;

constexpr int chainThreads = 2;

ModelObjects& models()
{
    static ModelObjects objects = bench::programModelObjects();
    return objects;
}

const char* const stepNames[] = {"release", "consequences", "individual risk", "societal risk", "contours"};
constexpr int stepCount = 5;

struct ChainFigures {
    int sources = 0;
    int scenarios = 0;
    double seconds[stepCount] = {};
    long yields[stepCount] = {};
    double total = 0;
    std::string mix; // sources of each kind
};
std::map<int, ChainFigures> figures; // by source count

//! Times `step`, adding its seconds to `seconds` and the yields it made to `yields`; a text
//! other than empty or "已计算" fails the run.
template <class Step>
void timed(double& seconds, long& yields, const calc::SilentRunControl& run, const char* name, Step&& step)
{
    const long yieldsBefore = run.yields();
    const auto started = std::chrono::steady_clock::now();
    const std::string status = step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    yields += run.yields() - yieldsBefore;
    if (!status.empty() && status != "已计算")
        throw std::runtime_error(std::string(name) + ": " + status);
}

//! The chain on one synthetic region; its figures go into `figures` under `key`.
void runChain(benchmark::State& state, const bench::SyntheticProjectOptions& options, int key)
{
    bench::SyntheticProject p(options);
    db::Database& db = p.projectDb();
    // the five contour levels of a usual assessment, all chosen
    db.execute("UPDATE 风险等值 SET \"1线选\"=1, \"2线选\"=1, \"3线选\"=1, \"4线选\"=1, \"5线选\"=1, "
               "\"1线值\"='1E-4', \"2线值\"='1E-5', \"3线值\"='1E-6', \"4线值\"='1E-7', \"5线值\"='1E-8'");
    ModelObjects& m = models();
    const calc::ConsequenceModels consequenceModels{m.explosionModel.get(),       m.vesselBurstModel.get(),
                                                    m.poolFireModel.get(),        m.bleveModel.get(),
                                                    m.vaporModel.get(),           m.flammableCloudModel.get(),
                                                    m.toxicCloudModel.get()};
    ChainFigures f;
    f.sources = p.sourceCount();
    f.scenarios = p.scenarioCount();
    for (int k = 0; k < bench::sourceKindCount; ++k) {
        const auto kind = static_cast<bench::SourceKind>(k);
        f.mix += std::string(f.mix.empty() ? "" : ", ") + bench::sourceKindName(kind) + " " +
                 std::to_string(p.sourceCount(kind));
    }
    int contourMessages = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            p.setAllStages(0);
            state.ResumeTiming();
            calc::SilentRunControl run;
            timed(f.seconds[0], f.yields[0], run, stepNames[0], [&] {
                const calc::ReleaseInput input{p.weatherPanel().meanTemperature, true};
                return calc::calcLeakRelease(db, p.systemDb(), {*m.liquidLeakModel, *m.gasLeakModel}, input, run);
            });
            timed(f.seconds[1], f.yields[1], run, stepNames[1], [&] {
                calc::ConsequenceRunInput input;
                input.projectFolder = p.projectFolder();
                input.weather = p.weatherPanel();
                input.weather.terrainIndex = 1;
                input.enterpriseRows = p.enterpriseCount() + 1;
                input.pictureWidth = 4000;
                input.pictureHeight = 4000;
                input.mapScale = 1;
                return calc::CalcConsequences(db, p.systemDb(), consequenceModels, input, run).status;
            });
            timed(f.seconds[2], f.yields[2], run, stepNames[2], [&] {
                risk::IndividualRiskInput input;
                input.weather = p.weatherPanel();
                input.mode = 1;
                input.threads = chainThreads;
                return risk::CalcIndividualRisk(db, m.toxicCloudModel.get(), input, run);
            });
            timed(f.seconds[3], f.yields[3], run, stepNames[3], [&] {
                risk::SocietalRiskInput input;
                input.weather = p.weatherPanel();
                input.projectFolder = p.projectFolder();
                return risk::CalcSocietalRisk(db, input, run).status;
            });
            timed(f.seconds[4], f.yields[4], run, stepNames[4], [&] {
                db.execute("UPDATE 风险等值 SET 追踪1='0', 追踪2='0', 追踪3='0', 追踪4='0', 追踪5='0'");
                risk::traceRiskContours(db, run, [&](const std::string&) { ++contourMessages; });
                return std::string();
            });
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    for (double& s : f.seconds) {
        s /= iterations;
        f.total += s;
    }
    figures[key] = f;
    for (int i = 0; i < stepCount; ++i) {
        state.counters[std::string(stepNames[i]) + "_s"] = f.seconds[i];
        state.counters[std::string(stepNames[i]) + "_yields"] = static_cast<double>(f.yields[i]) / iterations;
    }
    state.counters["total_s"] = f.total;
    state.counters["scenarios"] = f.scenarios;
    state.counters["risk_nodes"] = static_cast<double>(
        db.scalar("SELECT count(*) FROM 个人风险点 WHERE yselect<>0").toInt64());
    state.counters["contour_points"] = static_cast<double>(
        db.scalar("SELECT count(*) FROM 风险线交点 WHERE yselect<>0").toInt64());
    state.counters["stage4_rows"] =
        static_cast<double>(db.scalar("SELECT count(*) FROM 事故情景 WHERE jindu=4").toInt64());
    state.SetLabel(std::to_string(f.sources) + " sources, " + std::to_string(f.scenarios) + " scenario rows, " +
                   std::to_string(p.populationAreaCount()) + " population areas");
}

void ChainRun(benchmark::State& state)
{
    runChain(state, bench::SyntheticProjectOptions{static_cast<int>(state.range(0))}, static_cast<int>(state.range(0)));
}
BENCHMARK(ChainRun)->Arg(50)->Arg(200)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

//! The pipelines' region, kept apart from the growth table of the usual mix.
std::map<int, ChainFigures> pipelineFigures;

void ChainRunPipelines(benchmark::State& state)
{
    bench::SyntheticProjectOptions options;
    options.sourceCount = static_cast<int>(state.range(0));
    options.pipelines = true;
    runChain(state, options, -options.sourceCount);
    const auto found = figures.find(-options.sourceCount);
    if (found == figures.end())
        return;
    const ChainFigures f = found->second;
    figures.erase(found);
    pipelineFigures[options.sourceCount] = f;
    for (int i = 0; i < stepCount; ++i)
        state.counters[std::string(stepNames[i]) + "_ms_per_scenario"] = 1000 * f.seconds[i] / f.scenarios;
}
BENCHMARK(ChainRunPipelines)->Arg(40)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void printGrowth()
{
    if (figures.empty())
        return;
    std::printf("\nWhole chain, seconds per step (individual risk on %d threads):\n", chainThreads);
    std::printf("%-16s", "sources");
    for (const auto& [n, f] : figures)
        std::printf("%12d", n);
    std::printf("%12s\n", "growth");
    const ChainFigures& first = figures.begin()->second;
    const ChainFigures& last = figures.rbegin()->second;
    auto row = [&](const char* name, auto value) {
        std::printf("%-16s", name);
        for (const auto& [n, f] : figures)
            std::printf("%12.2f", value(f));
        const double from = value(first);
        if (from > 0)
            std::printf("%11.1fx\n", value(last) / from);
        else
            std::printf("%12s\n", "-");
    };
    row("scenario rows", [](const ChainFigures& f) { return static_cast<double>(f.scenarios); });
    for (int i = 0; i < stepCount; ++i)
        row(stepNames[i], [i](const ChainFigures& f) { return f.seconds[i]; });
    row("total", [](const ChainFigures& f) { return f.total; });
    for (int i = 0; i < stepCount; ++i)
        row((std::string(stepNames[i]) + " yields").c_str(),
            [i](const ChainFigures& f) { return static_cast<double>(f.yields[i]); });
    for (const auto& [n, f] : figures)
        std::printf("%d sources: %s\n", n, f.mix.c_str());
    std::fflush(stdout);
}

void printPipelines()
{
    for (const auto& [n, f] : pipelineFigures) {
        std::printf("\n%d pipelines of 2-8 km, %d route scenarios: milliseconds per route scenario\n", n, f.scenarios);
        for (int i = 0; i < stepCount; ++i)
            std::printf("%-16s%12.2f  (%ld yields)\n", stepNames[i], 1000 * f.seconds[i] / f.scenarios, f.yields[i]);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGrowth();
    printPipelines();
    return 0;
}
