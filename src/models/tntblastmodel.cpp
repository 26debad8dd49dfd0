#include "models/tntblastmodel.h"

#include "models/modelreach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quarn2 {

namespace {

constexpr std::array<float, 5> blastDamageZones{70000.0f, 60000.0f, 14000.0f, 7000.0f, 3000.0f};
constexpr double deathOverpressure = 140000;
constexpr double seriousInjuryOverpressure = 44000;
constexpr double propertyDamageOverpressure = 30000;
constexpr double lightInjuryOverpressure = 17000;
constexpr double endOfRadiiScan = 3000;
//! The largest start step of the radii scan: 2^53, where consecutive whole numbers stop being exact doubles.
constexpr double maxScanStep = 9007199254740992.0;

//! The slots of the radii pass, holding step indices until they become metres.
struct RadiiIndices {
    std::array<float, 5> zone{};
    std::array<float, 4> criterion{}; //!< swr, zsr, ccr, qsr
};

constexpr std::array<double, 4> criterionOverpressures{deathOverpressure, seriousInjuryOverpressure,
                                                       propertyDamageOverpressure, lightInjuryOverpressure};

//! Index of the first damage zone whose threshold the overpressure reaches, -1 for none.
int zoneOf(double overpressure, const DamageZoneThresholds& zones)
{
    for (int i = 0; i < 5; ++i)
        if (overpressure >= zones.entries[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

//! The one harm criterion a step gives its index to (0 swr, 1 zsr, 2 ccr, 3 qsr), -1 for none.
int criterionOf(double overpressure)
{
    for (int i = 0; i < 4; ++i)
        if (overpressure >= criterionOverpressures[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

//! A large charge starts its radii scan beyond its death criterion (about
//! 8·10⁶ kg TNT and up): the criteria and zones reached before the start are
//! found by continuing the scan backwards on the same grid, n0 - 1, n0 - 2, ...
//! while n >= 1. Slots the forward scan filled stay as they are.
//! The overpressure grows as n falls, so for each empty slot the largest n that
//! would give it its index is found by halving instead of stepping: a huge
//! charge would otherwise step through up to 10¹¹ grid points.
void continueRadiiScanBackwards(float n0, BlastArithmetic arithmetic, const DamageZoneThresholds& zones,
                                RadiiIndices& radii)
{
    const double stepsAsDouble = std::floor(static_cast<double>(n0) - 1.0); // n0 - k >= 1 for k = 1 .. steps
    if (stepsAsDouble < 1)
        return;
    // the start step is at most maxScanStep (checked by the caller), so the steps are exact integers
    const std::uint64_t steps = static_cast<std::uint64_t>(stepsAsDouble);
    const auto indexAt = [n0](std::uint64_t k) {
        return static_cast<float>(static_cast<double>(n0) - static_cast<double>(k));
    };
    const auto overpressureAt = [&](std::uint64_t k) {
        return blastOverpressure(blastScaledDistance(indexAt(k)), arithmetic);
    };

    // the nearest backward step (smallest k) whose overpressure reaches `threshold`, 0 for none
    const auto nearestReaching = [&](double threshold) -> std::uint64_t {
        if (!(overpressureAt(steps) >= threshold))
            return 0;
        std::uint64_t lo = 1, hi = steps; // the answer lies in [lo, hi]
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            if (overpressureAt(mid) >= threshold)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };

    for (int i = 0; i < 5; ++i) {
        float& slot = radii.zone[static_cast<std::size_t>(i)];
        if (slot != 0)
            continue;
        const std::uint64_t k = nearestReaching(zones.entries[static_cast<std::size_t>(i)]);
        if (k > 0 && zoneOf(overpressureAt(k), zones) == i)
            slot = indexAt(k);
    }
    for (int i = 0; i < 4; ++i) {
        float& slot = radii.criterion[static_cast<std::size_t>(i)];
        if (slot != 0)
            continue;
        const std::uint64_t k = nearestReaching(criterionOverpressures[static_cast<std::size_t>(i)]);
        if (k > 0 && criterionOf(overpressureAt(k)) == i)
            slot = indexAt(k);
    }
}

float toMetres(float index, float s)
{
    return static_cast<float>(static_cast<double>(index) * 0.1 * static_cast<double>(s));
}

//! Whether every distance of the results lies within the models' reach.
bool withinReach(const BlastResults& results)
{
    const auto within = [](float metres) { return metres <= farthestReach; };
    return std::all_of(results.quR.begin(), results.quR.end(), within) &&
           std::all_of(results.fx.begin(), results.fx.end(), within) && within(results.swr) &&
           within(results.zsr) && within(results.qsr) && within(results.ccr);
}

} // namespace

float blastScaledDistance(float n) { return static_cast<float>(static_cast<double>(n) / 10.0); }

double blastOverpressure(float z, BlastArithmetic arithmetic)
{
    const double zd = z;
    const double bracket = zd > 1.0 ? 0.46 / zd + 2.55 / std::pow(zd, 2.0) + 6.5 / std::pow(zd, 3.0)
                                    : 10.7 / std::pow(zd, 3.0) - 1.0;
    if (arithmetic == BlastArithmetic::Double)
        return bracket * 100000.0;
    const float single = static_cast<float>(bracket);
    return static_cast<float>(static_cast<double>(single) * 100000.0);
}

bool TntBlastModel(double tntMass, bool radiiPass, BlastArithmetic arithmetic, LethalityLevelTable& levels,
                   DamageZoneThresholds& zones, BlastResults& results)
{
    const double cubeRoot = std::pow(tntMass, 1.0 / 3.0);
    // beyond this start step the grid's whole numbers are no longer exact: the scan cannot be held
    if (!(cubeRoot / 10.0 <= maxScanStep))
        return false;
    const float s = static_cast<float>(cubeRoot);
    BlastResults computed = results;

    if (radiiPass) {
        if (!(zones.entries[0] > 0.0f))
            zones.entries = blastDamageZones;
        RadiiIndices radii;
        float n = static_cast<float>(static_cast<double>(s) / 10.0);
        if (n < 1.0f)
            n = 1.0f;
        const float n0 = n;
        double overpressure;
        do {
            overpressure = blastOverpressure(blastScaledDistance(n), arithmetic);
            const int zone = zoneOf(overpressure, zones);
            if (zone >= 0)
                radii.zone[static_cast<std::size_t>(zone)] = n;
            const int criterion = criterionOf(overpressure);
            if (criterion >= 0)
                radii.criterion[static_cast<std::size_t>(criterion)] = n;
            n = n + 1.0f;
        } while (overpressure >= endOfRadiiScan);
        continueRadiiScanBackwards(n0, arithmetic, zones, radii);

        for (std::size_t i = 0; i < 5; ++i)
            computed.quR[i] = toMetres(radii.zone[i], s);
        computed.swr = toMetres(radii.criterion[0], s);
        computed.zsr = toMetres(radii.criterion[1], s);
        computed.ccr = toMetres(radii.criterion[2], s);
        computed.qsr = toMetres(radii.criterion[3], s);
    }

    if (levels.needsBuild(5))
        levels.buildBlast();
    std::array<float, 6> last{};
    const double lowest = levels.level(6);
    for (float n = 1.5f;; n = n + 1.0f) {
        const double overpressure = blastOverpressure(blastScaledDistance(n), arithmetic);
        if (overpressure < lowest || !(overpressure == overpressure))
            break;
        for (int k = 1; k <= 6; ++k) {
            if (overpressure >= levels.level(k)) {
                last[static_cast<std::size_t>(k - 1)] = n;
                break;
            }
        }
    }
    for (std::size_t k = 0; k < 6; ++k)
        computed.fx[k] = toMetres(last[k], s);
    if (!withinReach(computed))
        return false;
    results = computed;
    return true;
}

} // namespace quarn2
