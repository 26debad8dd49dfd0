// Cost of the Gaussian cloud core, the hot spot of the consequence calculation:
// every scenario runs it for each weather case and both cloud classes.
#include "models/cpoisonndclass.h"
#include "models/cpoisonr.h"
#include "models/gaussiancloudcore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace quarn2;

namespace {

//! Chlorine: probit Y = -8.29 + 0.92 ln(C² t), C in ppm, t in minutes.
CpoisonR chlorine(bool plume, double amount, int stability)
{
    CpoisonR cloud;
    cloud.Zzz = 1.4f;
    cloud.Mw = 70.9f;
    cloud.continnue = VbBoolean::of(plume);
    cloud.cND = 3.0f;
    cloud.averspeedA = Value(3.0);
    cloud.stableProbA = Value(std::to_string(stability));
    cloud.groundCode = 2;
    cloud.cAA = -8.29f;
    cloud.cBB = 0.92f;
    cloud.cNN = 2.0f;
    cloud.successMass = amount;
    return cloud;
}

void ToxicPlume(benchmark::State& state)
{
    CpoisonR cloud = chlorine(true, 2.0, 4); // 2 kg/s
    for (auto _ : state) {
        cloud.CpoisonCalculate();
        float reach = cloud.FxB;
        benchmark::DoNotOptimize(reach);
    }
    state.SetLabel("chlorine 2 kg/s, D, 3 m/s: FxB " + std::to_string(cloud.FxB) + " m");
}
BENCHMARK(ToxicPlume)->Unit(benchmark::kMillisecond);

void ToxicPuff(benchmark::State& state)
{
    CpoisonR cloud = chlorine(false, 1000.0, 4); // 1 t at once
    for (auto _ : state) {
        cloud.CpoisonCalculate();
        float reach = cloud.FxB;
        benchmark::DoNotOptimize(reach);
    }
    state.SetLabel("chlorine 1000 kg, D, 3 m/s: FxB " + std::to_string(cloud.FxB) + " m");
}
BENCHMARK(ToxicPuff)->Unit(benchmark::kMillisecond);

void FlammablePuff(benchmark::State& state)
{
    CpoisonNDClass cloud;
    cloud.continnue = vbFalse;
    cloud.cND = 41250.0f; // propane, 2.1 % by volume
    cloud.averspeedA = 3.0f;
    cloud.stableProbA = "4";
    cloud.groundCode = 2;
    cloud.Zzz = 0.2f;
    cloud.successMass = 2000.0; // kg at once
    for (auto _ : state) {
        cloud.CpoisonCalculate();
        float reach = cloud.CenterB;
        benchmark::DoNotOptimize(reach);
    }
    state.SetLabel("propane 2000 kg, D, 3 m/s: CenterB " + std::to_string(cloud.CenterB) + " m");
}
BENCHMARK(FlammablePuff)->Unit(benchmark::kMillisecond);

// The heaviest ordinary cloud the frozen sweep holds: 100 t at once of a toxic substance
// known only by its exposure limit of 1 mg/m³, followed down to 0.1 % lethality.
CpoisonR heaviestOrdinaryPuff()
{
    CpoisonR cloud;
    cloud.Zzz = 1.4f;
    cloud.Mw = 64.0f;
    cloud.continnue = vbFalse;
    cloud.cND = 1.0f;
    cloud.averspeedA = Value(12.0);
    cloud.stableProbA = Value("4");
    cloud.groundCode = 4;
    cloud.successMass = 100000.0;
    return cloud;
}

std::string countsText(const CloudCoreCounts& c)
{
    return "plume " + std::to_string(c.plumePositions) + ", puff " + std::to_string(c.puffPositions) + " and " +
           std::to_string(c.puffStretches) + " stretches in " + std::to_string(c.puffTimeSteps) + " steps (at most " +
           std::to_string(c.puffStepPositions) + " in one), search " + std::to_string(c.traceSearchSteps);
}

void HeaviestOrdinaryPuff(benchmark::State& state)
{
    CpoisonR cloud = heaviestOrdinaryPuff();
    for (auto _ : state) {
        cloud.CpoisonCalculate();
        benchmark::DoNotOptimize(cloud.FxE);
    }
    state.SetLabel(countsText(cloud.marchCounts));
}
BENCHMARK(HeaviestOrdinaryPuff)->Unit(benchmark::kMillisecond);

// The heaviest puff that the march now follows past 1800 s, where it used to end: 30 t of
// chlorine in calm air of class E over open country, its 1 % level 4654 m downwind.
void PuffFollowedPast1800Seconds(benchmark::State& state)
{
    CpoisonR cloud = chlorine(false, 30000.0, 5);
    cloud.averspeedA = Value(1.0);
    cloud.groundCode = 1;
    cloud.cAA = -4.7657f; // the shipped catalogue's probit
    cloud.cBB = 0.5f;
    cloud.cNN = 2.75f;
    for (auto _ : state) {
        cloud.CpoisonCalculate();
        float reach = cloud.FxD;
        benchmark::DoNotOptimize(reach);
    }
    state.SetLabel("FxD " + std::to_string(cloud.FxD) + " m; " + countsText(cloud.marchCounts));
}
BENCHMARK(PuffFollowedPast1800Seconds)->Unit(benchmark::kMillisecond);

// The slowest single call of the cloud classes over the corners of what the catalogue and the
// hazard-source editor admit (an inventory up to 10⁸ kg, an exposure limit as small as a Single
// holds, the lowest lower flammable limit, calm air to 12 m/s, every class and terrain): each
// call ends within its caps, and the label names the slowest and how long it took.
void SlowestCallWithinTheBounds(benchmark::State& state)
{
    struct Slowest {
        double ms = 0;
        std::string call;
    } slowest;
    // one call of either class: timed, and named when it is the slowest so far
    const auto time = [&slowest](auto& cloud, const std::string& kind, bool plume, double mass, float limit,
                                 double wind, const char* stability, int ground) {
        cloud.continnue = VbBoolean::of(plume);
        cloud.cND = limit;
        cloud.groundCode = ground;
        cloud.successMass = plume ? mass / 600 : mass;
        const auto start = std::chrono::steady_clock::now();
        cloud.CpoisonCalculate();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > slowest.ms)
            slowest = {ms, kind + (plume ? " plume " : " puff ") + std::to_string(mass) + " kg, limit " +
                               std::to_string(limit) + " mg/m3, " + std::to_string(wind) + " m/s, class " +
                               stability + ", terrain " + std::to_string(ground) + ": " +
                               countsText(cloud.marchCounts)};
    };
    for (auto _ : state)
        for (const bool plume : {false, true})
            for (const double mass : {1e3, 3e4, 1e6, 1e8})
                for (const double wind : {1.0, 1.2, 12.0})
                    for (const char* stability : {"1", "4", "5", "6"})
                        for (const int ground : {1, 5}) {
                            for (const float limit : {1e-30f, 0.03f, 1.0f}) {
                                CpoisonR cloud;
                                cloud.Zzz = 1.4f;
                                cloud.Mw = 77.946f;
                                cloud.averspeedA = Value(wind);
                                cloud.stableProbA = Value(stability);
                                time(cloud, "toxic", plume, mass, limit, wind, stability, ground);
                            }
                            // the flammable cloud from the lowest lower flammable limit the
                            // catalogue admits (0.1 % by volume of 2 g/mol) to propane's
                            for (const float limit : {89.0f, 41250.0f}) {
                                CpoisonNDClass cloud;
                                cloud.Zzz = 0.2f;
                                cloud.averspeedA = static_cast<float>(wind);
                                cloud.stableProbA = stability;
                                time(cloud, "flammable", plume, mass, limit, wind, stability, ground);
                            }
                        }
    state.SetLabel("slowest " + std::to_string(slowest.ms) + " ms: " + slowest.call);
}
BENCHMARK(SlowestCallWithinTheBounds)->Iterations(1)->Unit(benchmark::kSecond);

// The same after code of the process has left the upper halves of the AVX registers in use,
// as the window system's drawing does: the core clears them, so the time stays that above.
void HeaviestOrdinaryPuffAfterWideVectorCode(benchmark::State& state)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!__builtin_cpu_supports("avx")) {
        state.SkipWithError("no AVX on this processor");
        return;
    }
    CpoisonR cloud = heaviestOrdinaryPuff();
    for (auto _ : state) {
        asm volatile("vcmpeqps %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
        cloud.CpoisonCalculate();
        benchmark::DoNotOptimize(cloud.FxE);
    }
#else
    state.SkipWithError("x86-64 only");
#endif
}
BENCHMARK(HeaviestOrdinaryPuffAfterWideVectorCode)->Unit(benchmark::kMillisecond);

// Calls at the edge of the numbers, each ended by one cap of the core: every one must end well
// under a second of one core.
void CappedPlume(benchmark::State& state)
{
    CpoisonNDClass cloud;
    cloud.continnue = vbTrue;
    cloud.cND = 41250.0f;
    cloud.averspeedA = 1e-30f; // no wind: the cloud of 1 kg/s reaches beyond 200 km on its grid of 1 m
    cloud.stableProbA = "4";
    cloud.groundCode = 2;
    cloud.Zzz = 0.2f;
    cloud.successMass = 1.0;
    for (auto _ : state) {
        cloud.CpoisonCalculate();
        benchmark::DoNotOptimize(cloud.CenterB);
    }
    state.SetLabel(countsText(cloud.marchCounts));
}
BENCHMARK(CappedPlume)->Unit(benchmark::kMillisecond);

void CappedPuff(benchmark::State& state, double wind)
{
    const std::vector<float> thresholds{1e-30f};
    CloudCoreInput input;
    input.plume = false;
    input.successMass = 1000.0;
    input.windSpeed = wind;
    input.stability = "A";
    input.groundCode = 2;
    input.thresholds = thresholds;
    input.referenceConcentration = 1e-30f;
    CloudCoreCounts counts;
    input.counts = &counts;
    std::vector<CloudLevelResult> levels;
    for (auto _ : state) {
        const bool ok = runGaussianCloudCore(input, levels);
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(countsText(counts));
}
// 1000 m/s: one time step passes the cap of a step; standing still: all steps together pass
// the cap of a march (its positions and stretches)
BENCHMARK_CAPTURE(CappedPuff, OneStepAtItsCap, 1000.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CappedPuff, AllStepsAtTheirCap, 1e-3)->Unit(benchmark::kMillisecond);

void CappedReductionSearch(benchmark::State& state)
{
    const std::vector<CloudTracePoint> trace{{1.5f, 0.25f}};
    long steps = 0;
    for (auto _ : state) {
        std::string profile = reduceCloudTrace(trace, 2, 1.5f, 1.5f, 0.25f, 1e6f, &steps);
        benchmark::DoNotOptimize(profile);
    }
    state.SetLabel("search " + std::to_string(steps));
}
BENCHMARK(CappedReductionSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
