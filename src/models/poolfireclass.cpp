#include "models/poolfireclass.h"

#include "models/dispatch.h"
#include "models/modelreach.h"

#include <cmath>

namespace quarn2 {

namespace {

constexpr double pi = 3.1415927;
constexpr double gravity = 9.8;       // [m/s²]
constexpr double airDensity = 1.295;  // [kg/m³]
constexpr double radiatedFraction = 0.15;
constexpr double casualtyExposure = 68.2;  // [s]
constexpr double propertyExposure = 1800;  // [s]
constexpr double scanEnd = poolFireScanEnd; // [m]
static_assert(scanEnd <= farthestReach);
constexpr std::array<float, 5> poolDamageZones{37500.0f, 12500.0f, 7500.0f, 5000.0f, 3000.0f};

bool finite(double v) { return std::isfinite(v); }

} // namespace

PoolFlame makePoolFlame(float area, float burningRate, float heat)
{
    PoolFlame flame;
    const double d = poolFlameDiameter(area);
    flame.diameter = d;
    const double m = burningRate;
    // Thomas flame height
    flame.height = 42.0 * d * std::pow((m / airDensity) / std::sqrt(gravity * d), 0.61);
    const double base = 0.25 * pi * d * d;
    flame.emissivePower = (base * static_cast<double>(heat) * m * radiatedFraction) / (base + pi * d * flame.height);
    return flame;
}

float poolFireViewFactor(const PoolFlame& flame, double x)
{
    const double d = flame.diameter;
    const double s = 2.0 * x / d;
    const double h = flame.height / d; // the flame height over the diameter, as the model has it
    const double a = (h * h + s * s + 1.0) / (2.0 * s);
    const double b = (1.0 + s * s) / (2.0 * s);
    const double atanA = std::atan(std::sqrt((a + 1.0) * (s - 1.0) / ((a - 1.0) * (s + 1.0))));
    const double atanB = std::atan(std::sqrt((b + 1.0) * (s - 1.0) / ((b - 1.0) * (s + 1.0))));
    const double fv = (1.0 / pi)
                      * (std::atan(h / std::sqrt(s * s - 1.0)) / s
                         + (h / s) * ((a / std::sqrt(a * a - 1.0)) * atanA - std::atan(std::sqrt((s - 1.0) / (s + 1.0)))));
    const double fh = (1.0 / pi)
                      * ((b - 1.0 / s) * atanB / std::sqrt(b * b - 1.0) - (a - 1.0 / s) * atanA / std::sqrt(a * a - 1.0));
    return static_cast<float>(std::sqrt(fv * fv + fh * fh));
}

double poolFireFlux(const PoolFlame& flame, double x)
{
    return flame.emissivePower * (1.0 - 0.058 * std::log(x)) * static_cast<double>(poolFireViewFactor(flame, x));
}

bool PoolFireClass::PoolFireCalculate()
{
    quR0 = quR1 = quR2 = quR3 = quR4 = 0;
    swr = zsr = qsr = ccr = 0;
    FxA = FxB = FxC = FxD = FxE = FxF = 0;
    // an arithmetic failure ends the call with the results reached, and the caller is told
    return calculate();
}

bool PoolFireClass::calculate()
{
    const PoolFlame flame = makePoolFlame(DamS, mf, HFj);
    // a negative area or burning rate has no root or power: an arithmetic failure
    if (!finite(flame.diameter) || !finite(flame.height) || !finite(flame.emissivePower))
        return false;
    const double halfDiameter = flame.diameter / 2.0;
    // the pool's own radius is a harm radius too: a pool beyond the models' reach is a failure
    if (!(halfDiameter <= farthestReach))
        return false;
    const double firstX = halfDiameter + 2.5;

    // a flux that is not a number (a view factor without a real root) is an arithmetic failure
    auto flux = [&flame](double x, double& q) {
        q = poolFireFlux(flame, x);
        return finite(q);
    };

    if (swbj.isTrue()) {
        const auto thresholds = burnProbitThresholds(casualtyExposure, propertyExposure, levels_);
        if (!thresholds)
            return false;
        zones_.fillWhereNotPositive(poolDamageZones);
        float* const zone[5] = {&quR0, &quR1, &quR2, &quR3, &quR4};
        for (double x = firstX; x < scanEnd; x += 1.0) {
            double q;
            if (!flux(x, q))
                return false;
            const float xs = static_cast<float>(x);
            for (std::size_t i = 0; i < 5; ++i) {
                if (q >= zones_.entries[i]) {
                    *zone[i] = xs;
                    break;
                }
            }
            if (static_cast<float>(q) >= thresholds->death)
                swr = xs;
            if (q >= thresholds->seriousInjury)
                zsr = xs;
            if (q >= thresholds->lightInjury)
                qsr = xs;
            if (q >= thresholds->propertyDamage)
                ccr = xs;
        }
        swbj = vbFalse;
        if (qsr > 0 && swr == 0)
            swr = static_cast<float>(halfDiameter);
        if (quR1 == 0)
            quR1 = static_cast<float>(halfDiameter);
    }

    if (levels_.needsBuild(4))
        levels_.buildFire(0.002f);
    const auto thresholds = burnProbitThresholds(casualtyExposure, propertyExposure, levels_);
    if (!thresholds)
        return false;
    const auto& levelFlux = thresholds->levels;
    std::array<float, lethalityLevelCount> distance{};
    int currentLevel = -1;
    double x = firstX;
    for (; x < scanEnd; x += 1.0) {
        double q;
        if (!flux(x, q))
            return false;
        if (q < levelFlux[5])
            break;
        if (const int k = firstLevelReached(levelFlux, q); k >= 0) {
            distance[static_cast<std::size_t>(k)] = static_cast<float>(x);
            currentLevel = k;
        }
    }
    // a level still current when the scan runs out at 2000 m has no end found: it reports 0
    if (!(x < scanEnd) && currentLevel >= 0)
        distance[static_cast<std::size_t>(currentLevel)] = 0;
    if (distance[0] < halfDiameter)
        distance[0] = static_cast<float>(halfDiameter);
    setLevelDistances(*this, distance);
    return true;
}

namespace {
const ModelClassRegistration<PoolFireClass> registration{
    "PoolFireClass",
    {
        {"swbj", 0x00, &PoolFireClass::swbj},
        {"DamS", 0x01, &PoolFireClass::DamS},
        {"mf", 0x02, &PoolFireClass::mf},
        {"HFj", 0x03, &PoolFireClass::HFj},
        {"liquidDensity", 0x04, &PoolFireClass::liquidDensity},
        {"quR0", 0x06, &PoolFireClass::quR0},
        {"quR1", 0x07, &PoolFireClass::quR1},
        {"quR2", 0x08, &PoolFireClass::quR2},
        {"quR3", 0x09, &PoolFireClass::quR3},
        {"quR4", 0x0A, &PoolFireClass::quR4},
        {"swr", 0x0B, &PoolFireClass::swr},
        {"zsr", 0x0C, &PoolFireClass::zsr},
        {"qsr", 0x0D, &PoolFireClass::qsr},
        {"ccr", 0x0E, &PoolFireClass::ccr},
        {"FxA", 0x0F, &PoolFireClass::FxA},
        {"FxB", 0x10, &PoolFireClass::FxB},
        {"FxC", 0x11, &PoolFireClass::FxC},
        {"FxD", 0x12, &PoolFireClass::FxD},
        {"FxE", 0x13, &PoolFireClass::FxE},
        {"FxF", 0x14, &PoolFireClass::FxF},
    },
    "PoolFireCalculate", &PoolFireClass::PoolFireCalculate};
} // namespace

} // namespace quarn2
