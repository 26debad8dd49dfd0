// The release step over synthetic projects of 50, 200 and 500 hazard sources: the whole
// run (gate, source loop, model calls, one transaction per source, the final stage
// update), reported as time per scenario row.
#include "calc/releasecalculation.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace quarnel;

namespace {

// Keeps one project per source count in a static map, so the repeated runs of one argument reuse
// the databases that are already built instead of generating a new project for each run.
bench::SyntheticProject& project(int sources)
{
    static std::map<int, std::unique_ptr<bench::SyntheticProject>> projects;
    auto& slot = projects[sources];
    if (!slot)
        slot = std::make_unique<bench::SyntheticProject>(sources);
    return *slot;
}

// Loads the model objects once per process, on the first call; programModelObjects throws if the
// program folder's model library cannot be bound.
ModelObjects& models()
{
    static ModelObjects objects = bench::programModelObjects();
    return objects;
}

void ReleaseRun(benchmark::State& state)
{
    bench::SyntheticProject& p = project(static_cast<int>(state.range(0)));
    const calc::ReleaseInput input{p.weatherPanel().meanTemperature, true};
    const calc::ReleaseModels release{*models().liquidLeakModel, *models().gasLeakModel};
    for (auto _ : state) {
        // The stage reset and the new run control happen with the clock paused, so only the
        // release step is timed; without the reset, each later iteration would start from the
        // stages the previous run left behind.
        state.PauseTiming();
        p.setAllStages(0);
        calc::SilentRunControl run;
        state.ResumeTiming();
        // A non-empty returned text means the step failed: the benchmark is marked with that text
        // and the loop stops.
        const std::string text = calc::calcLeakRelease(p.projectDb(), p.systemDb(), release, input, run);
        if (!text.empty()) {
            state.SkipWithError(text.c_str());
            break;
        }
    }
    const double rows = p.scenarioCount();
    state.counters["rows"] = rows;
    // kIsIterationInvariantRate multiplies rows by the iteration count and divides by elapsed
    // time; kInvert turns that into time per row, e.g. 1 000 rows at 2 s per iteration gives 2 ms
    // per row.
    state.counters["per_row"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(p.sourceCount()) + " sources, " + std::to_string(p.scenarioCount()) +
                   " scenario rows");
}
BENCHMARK(ReleaseRun)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
