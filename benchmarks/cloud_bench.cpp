// Cost of the Gaussian cloud core, the hot spot of the consequence calculation:
// every scenario runs it for each weather case and both cloud classes.
#include "models/cpoisonndclass.h"
#include "models/cpoisonr.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
