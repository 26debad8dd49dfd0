#include "models/lethality.h"

#include <cmath>
#include <limits>

namespace quarn2 {

namespace {

//! A double rounded to a Single, nullopt when it is not finite there.
std::optional<float> toFiniteSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

} // namespace

float ProbitToProbability(float probit)
{
    if (std::isnan(probit))
        return 0.0f;
    const float x = probit - 5.0f;
    if (x >= 5.0f)
        return 1.0f;
    if (x <= -5.0f)
        return 0.0f;
    // A probit is a decimal number held as a Single: 2.67 is held as 2.66999996,
    // and a plain cut would drop it to the hundredth below. The allowance is far
    // below a hundredth and above the Single's own rounding.
    const double hundredths = std::floor(std::fabs(static_cast<double>(x)) * 100.0 + 1e-4);
    const double z = std::copysign(hundredths / 100.0, static_cast<double>(x));
    return static_cast<float>(0.5 * std::erfc(-z / std::sqrt(2.0)));
}

float searchOnePercentProbit(float step)
{
    const float onePercent = static_cast<float>(0.01 * 0.9999996);
    float y = 2.651f;
    // bounded: y grows by a positive step up to 10.05
    while (ProbitToProbability(y) < onePercent && y < 10.05f)
        y = static_cast<float>(static_cast<double>(y) + static_cast<double>(step));
    return y;
}

std::array<float, lethalityLevelCount> lethalityLevelProbits(float searchStep)
{
    return {10.0f, 3.723f, searchOnePercentProbit(searchStep), 1.921f, 1.281f, 0.742f};
}

void LethalityLevelTable::buildBlast()
{
    const auto probits = lethalityLevelProbits(0.002f);
    entries_[0] = 250000.0f;
    for (int k = 1; k < lethalityLevelCount; ++k)
        entries_[k] = static_cast<float>(std::exp((static_cast<double>(probits[k]) + 8.2513) / 1.1183));
}

void LethalityLevelTable::buildFire(float searchStep) { entries_ = lethalityLevelProbits(searchStep); }

void DamageZoneThresholds::fillWhereNotPositive(const std::array<float, 5>& values)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!(entries[i] > 0.0f))
            entries[i] = values[i];
}

std::optional<BurnProbitThresholds> burnProbitThresholds(double casualtyTime, double propertyTime,
                                                         const LethalityLevelTable& probits)
{
    if (!(casualtyTime > 0.0) || !(propertyTime > 0.0) || !std::isfinite(casualtyTime) || !std::isfinite(propertyTime))
        return std::nullopt;
    const auto flux = [casualtyTime](double exponent) {
        return toFiniteSingle(std::pow(std::exp(exponent) / casualtyTime, 0.75));
    };
    BurnProbitThresholds thresholds;
    const auto death = flux(42.23 / 2.56);
    const auto serious = flux(48.14 / 3.0188);
    const auto light = flux(44.83 / 3.0186);
    const auto property = toFiniteSingle(6730.0 * std::pow(propertyTime, -0.8) + 25400.0);
    if (!death || !serious || !light || !property)
        return std::nullopt;
    thresholds.death = *death;
    thresholds.seriousInjury = *serious;
    thresholds.lightInjury = *light;
    thresholds.propertyDamage = *property;
    for (int k = 0; k < lethalityLevelCount; ++k) {
        const float probit = probits.entries()[k];
        if (probit == 0.0f)
            continue; // a level without a probit has no threshold and is skipped
        const auto q = flux((static_cast<double>(probit) + 37.23) / 2.56);
        if (!q)
            return std::nullopt;
        thresholds.levels[k] = *q;
    }
    return thresholds;
}

int firstLevelReached(const std::array<float, lethalityLevelCount>& levelFlux, double q)
{
    for (int k = 0; k < lethalityLevelCount; ++k) {
        const float threshold = levelFlux[static_cast<std::size_t>(k)];
        if (threshold != 0.0f && q >= threshold)
            return k;
    }
    return -1;
}

} // namespace quarn2
