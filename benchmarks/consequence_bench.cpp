// The consequence step over synthetic projects of 50, 200 and 500 hazard sources,
// after their release step: the whole run (gate, weather cases, source loop, model
// calls, result rows, one transaction per source, domino probabilities, stage
// update), reported as time per scenario row, with the share spent inside the model
// library's calculate calls (the rest is the database and the step's own work).
#include "calc/consequencerun.h"
#include "calc/releasecalculation.h"
#include "models/dispatch.h"
#include "support/syntheticproject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

using namespace quarnel;

namespace {

//! A model object that adds up the time its calculate calls take.
class TimedModel : public quarn2::Dispatch {
public:
    TimedModel(quarn2::Dispatch& inner, double& seconds, long& calls) : inner_(inner), seconds_(seconds), calls_(calls) {}
    std::string_view className() const override { return inner_.className(); }
    std::optional<quarn2::Value> get(std::string_view p) const override { return inner_.get(p); }
    bool set(std::string_view p, const quarn2::Value& v) override { return inner_.set(p, v); }
    int dispatchId(std::string_view m) const override { return inner_.dispatchId(m); }
    std::optional<quarn2::Value> callNote(std::string_view n) const override { return inner_.callNote(n); }
    bool invoke(std::string_view m) override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = inner_.invoke(m);
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++calls_;
        return ok;
    }

private:
    quarn2::Dispatch& inner_;
    double& seconds_;
    long& calls_;
};

ModelObjects& models()
{
    static ModelObjects objects = bench::programModelObjects();
    return objects;
}

//! A synthetic project whose release step has run, per size.
bench::SyntheticProject& project(int sources)
{
    static std::map<int, std::unique_ptr<bench::SyntheticProject>> projects;
    auto& slot = projects[sources];
    if (!slot) {
        slot = std::make_unique<bench::SyntheticProject>(sources);
        calc::SilentRunControl run;
        const calc::ReleaseInput input{slot->weatherPanel().meanTemperature, true};
        const std::string text = calc::calcLeakRelease(slot->projectDb(), slot->systemDb(),
                                                       {*models().liquidLeakModel, *models().gasLeakModel}, input, run);
        if (!text.empty())
            throw std::runtime_error("release step: " + text);
    }
    return *slot;
}

void ConsequenceRun(benchmark::State& state)
{
    bench::SyntheticProject& p = project(static_cast<int>(state.range(0)));
    double modelSeconds = 0;
    long modelCalls = 0;
    ModelObjects& m = models();
    TimedModel explosion(*m.explosionModel, modelSeconds, modelCalls);
    TimedModel vessel(*m.vesselBurstModel, modelSeconds, modelCalls);
    TimedModel pool(*m.poolFireModel, modelSeconds, modelCalls);
    TimedModel ball(*m.bleveModel, modelSeconds, modelCalls);
    TimedModel vapour(*m.vaporModel, modelSeconds, modelCalls);
    TimedModel flammable(*m.flammableCloudModel, modelSeconds, modelCalls);
    TimedModel toxic(*m.toxicCloudModel, modelSeconds, modelCalls);
    const calc::ConsequenceModels timed{&explosion, &vessel, &pool, &ball, &vapour, &flammable, &toxic};
    calc::ConsequenceRunInput input;
    input.projectFolder = p.projectFolder();
    input.weather = p.weatherPanel();
    input.weather.terrainIndex = 1;
    input.enterpriseRows = p.enterpriseCount() + 1;
    input.pictureWidth = 4000;
    input.pictureHeight = 4000;
    input.mapScale = 1;
    double totalSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.setAllStages(1);
        calc::SilentRunControl run;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const auto result = calc::CalcConsequences(p.projectDb(), p.systemDb(), timed, input, run);
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.status.empty()) {
            state.SkipWithError(result.status.c_str());
            break;
        }
    }
    const double rows = p.scenarioCount();
    state.counters["rows"] = rows;
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["model_share"] = totalSeconds > 0 ? modelSeconds / totalSeconds : 0;
    state.counters["model_calls_per_row"] =
        static_cast<double>(modelCalls) / (rows * static_cast<double>(state.iterations()));
    state.SetLabel(std::to_string(p.sourceCount()) + " sources, " + std::to_string(p.scenarioCount()) +
                   " scenario rows");
}
BENCHMARK(ConsequenceRun)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
