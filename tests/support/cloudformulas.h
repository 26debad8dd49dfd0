#pragma once
// The cloud models' formulas written out again for tests, so that a reach or a zone the
// library finds can be checked against the ground-level concentration worked out here rather
// than by calling the library: Briggs's widths with the roughness correction and the toxic
// puff's time factor, the reflected Gaussian plume and puff on the wind axis, the thresholds of
// the toxic probit levels, and the peak ground concentration of a plume or a puff.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace quarnel::test::cloud {

inline constexpr double pi = static_cast<double>(3.1415927f);

struct Coefficients {
    double ay, az, bz, pz, r1, r2, r3, r4, r5, r6, r7;
};
//! The stability table, classes A (1) to F (6).
inline constexpr Coefficients stabilityTable[6] = {
    {0.22, 0.20, 0, 0, 0.042, 1.1, 0.0364, 0.4364, 0.05, 0.273, 0.024},
    {0.16, 0.12, 0, 0, 0.115, 1.5, 0.045, 0.853, 0.0128, 0.156, 0.0136},
    {0.11, 0.08, 0.0002, -0.5, 0.15, 1.49, 0.0182, 0.87, 0.01046, 0.089, 0.0071},
    {0.08, 0.06, 0.0015, -0.5, 0.38, 2.53, 0.13, 0.55, 0.042, 0.35, 0.03},
    {0.06, 0.03, 0.0003, -1, 0.3, 2.4, 0.11, 0.86, 0.01682, 0.27, 0.022},
    {0.04, 0.016, 0.0003, -1, 0.57, 2.913, 0.0944, 0.753, 0.0228, 0.29, 0.023},
};
//! Roughness length [m] of the terrain codes 1 to 5.
inline constexpr double roughness[5] = {0.05, 0.2, 0.65, 2.5, 4.0};

struct Widths {
    double y, z;
};

//! σy and σz [m] at x [m] of class `stability` (1..6) over terrain `ground` (1..5), σy with the
//! time factor `timeFactor`; σz and its roughness factor rounded to Singles.
inline Widths widthsAt(int stability, int ground, double x, double timeFactor = 1)
{
    const Coefficients& k = stabilityTable[stability - 1];
    const double z0 = roughness[std::clamp(ground, 1, 5) - 1];
    double sy = k.ay * x / std::sqrt(1 + 0.0001 * x) * timeFactor;
    float sz = static_cast<float>(k.az * x * std::pow(1 + k.bz * x, k.pz));
    if (z0 > 0.1) {
        sy *= 1 + k.r1 * z0;
        const double lx = std::log(x);
        const double r7 = static_cast<double>(static_cast<float>(k.r7));
        const float f = static_cast<float>((k.r2 - k.r3 * lx) / (k.r4 + k.r5 * lx) * std::pow(z0, k.r6 - r7 * lx));
        sz = static_cast<float>(static_cast<double>(sz) * f);
    }
    return {sy, static_cast<double>(sz)};
}

//! Ground-level concentration [mg/m³] x m downwind of a plume of q mg/s released h m up in
//! u m/s, y m from the wind axis.
inline double plumeAxis(double q, double u, int stability, int ground, double h, double x, double y = 0)
{
    const Widths w = widthsAt(stability, ground, x);
    return q / (pi * u * w.y * w.z) * std::exp(-h * h / (2 * w.z * w.z)) * std::exp(-y * y / (2 * w.y * w.y));
}

//! The time factor of a toxic puff's lateral and downwind widths, 1 for a flammable one.
inline double timeFactor(double t, bool widening) { return widening ? std::pow(t / 600, 0.2) : 1; }

//! The same of a puff of q mg at time t [s], its downwind width σx = σy, reflected at the
//! ground (the factor 2).
inline double puffAxis(double q, double u, int stability, int ground, double h, double x, double t, bool widening,
                       double y = 0)
{
    const Widths w = widthsAt(stability, ground, x, timeFactor(t, widening));
    const double d = x - u * t;
    return 2 * q / (std::pow(2 * pi, 1.5) * w.y * w.y * w.z) * std::exp(-h * h / (2 * w.z * w.z)) *
           std::exp(-(d * d + y * y) / (2 * w.y * w.y));
}

//! The highest ground-level concentration [mg/m³] of a plume, from 1 m to 10 000 km downwind,
//! y m from the wind axis.
inline double plumePeak(double q, double u, int stability, int ground, double h, double y = 0)
{
    double peak = 0;
    for (double x = 1; x <= 1e7; x = std::max(x + 0.5, x * 1.001))
        peak = std::max(peak, plumeAxis(q, u, stability, ground, h, x, y));
    return peak;
}

//! The highest ground-level concentration [mg/m³] of a puff from 4 s to 1800 s after its
//! release, y m from the wind axis: at its centre x = u·t, where it is highest at each time.
inline double puffPeak(double q, double u, int stability, int ground, double h, bool widening, double y = 0)
{
    double peak = 0;
    for (double t = 4; t <= 1800; t = std::max(t + 0.05, t * 1.001))
        peak = std::max(peak, puffAxis(q, u, stability, ground, h, u * t, t, widening, y));
    return peak;
}

//! How far downwind [m] a puff reaches each of its levels, at the places a march can evaluate:
//! every even metre downwind, at the times of the march's first pass (4, 6, 8, 10 s, then every
//! 10 s), all of which a march evaluates, and at every 2 s from 4 s on, of which it evaluates
//! those after it first loses the puff. 0 for a level never reached.
struct PuffReaches {
    std::vector<double> onFirstPassTimes;
    std::vector<double> onEveryTwoSeconds;
};

//! The reaches of a puff of q mg of `thresholds` [mg/m³], y m from the wind axis, with no time
//! limit. At each time the highest place is found near the centre u·t (on a coarse search, then
//! on the even metres next to it; the concentration falls on both sides of it), and the
//! farthest even metre beyond it whose concentration, as a Single, still reaches a threshold.
//! The puff is followed until its highest concentration has fallen below a tenth of the
//! weakest threshold once it has come down to the ground (σz above the release height), or its
//! centre has passed 10 000 km.
inline PuffReaches puffReaches(double q, double u, int stability, int ground, double h, bool widening,
                               std::span<const float> thresholds, double y = 0)
{
    PuffReaches reach{std::vector<double>(thresholds.size(), 0.0), std::vector<double>(thresholds.size(), 0.0)};
    if (thresholds.empty() || !(u > 0))
        return reach;
    const float weakest = *std::min_element(thresholds.begin(), thresholds.end());
    const auto at = [&](double x, int t) { return puffAxis(q, u, stability, ground, h, x, t, widening, y); };
    const auto reaches = [&](double x, int t, float threshold) { return static_cast<float>(at(x, t)) >= threshold; };
    for (int t = 4; u * t <= 1e7; t += 2) {
        const bool firstPass = t <= 10 || t % 10 == 0;
        const double centre = u * t;
        const Widths w = widthsAt(stability, ground, std::max(centre, 1.0), timeFactor(t, widening));
        double best = std::max(centre, 2.0), bestValue = 0;
        for (int k = -15; k <= 15; ++k) {
            const double x = std::max(2.0, centre + k * w.y / 5);
            if (const double value = at(x, t); value > bestValue) {
                bestValue = value;
                best = x;
            }
        }
        // the highest place between the coarse neighbours, by golden sections, then the highest
        // of the even metres next to it
        double lo = std::max(2.0, best - w.y / 5), hi = std::max(2.0, best + w.y / 5);
        for (int i = 0; i < 100 && hi - lo > 0.5; ++i) {
            const double a = hi - 0.618 * (hi - lo), b = lo + 0.618 * (hi - lo);
            (at(a, t) < at(b, t) ? lo : hi) = at(a, t) < at(b, t) ? a : b;
        }
        const double peak = (lo + hi) / 2;
        bestValue = 0;
        for (double x = std::max(2.0, 2 * std::floor(peak / 2) - 4); x <= peak + 6; x += 2)
            if (const double value = at(x, t); value > bestValue) {
                bestValue = value;
                best = x;
            }
        for (std::size_t level = 0; level < thresholds.size(); ++level) {
            if (!reaches(best, t, thresholds[level]))
                continue;
            // the crossing beyond the highest place, by halving, then the even metres next to it
            double lo = best, hi = best + w.y;
            for (int i = 0; i < 200 && reaches(hi, t, thresholds[level]); ++i) {
                lo = hi;
                hi += w.y;
            }
            for (int i = 0; i < 80 && hi - lo > 0.5; ++i) {
                const double mid = (lo + hi) / 2;
                (reaches(mid, t, thresholds[level]) ? lo : hi) = mid;
            }
            double farthest = best;
            for (double x = std::max(best, 2 * std::floor(lo / 2) - 4); x <= hi + 4; x += 2)
                if (reaches(x, t, thresholds[level]))
                    farthest = x;
            reach.onEveryTwoSeconds[level] = std::max(reach.onEveryTwoSeconds[level], farthest);
            if (firstPass)
                reach.onFirstPassTimes[level] = std::max(reach.onFirstPassTimes[level], farthest);
        }
        if (t > 100 && w.z > h && bestValue < weakest / 10.0)
            break; // down at the ground and long past its levels
    }
    return reach;
}

//! The downwind positions [m] a plume march evaluates: x0, then D, D + Δx, D + 2Δx, …, by the
//! length L = (600 Q / (π c)) ^ 0.5 of a plume of q mg/s against its reference concentration c.
struct PlumeGrid {
    double first, switchAt, step;
};
inline PlumeGrid plumeGrid(double q, double c)
{
    double length = std::sqrt(600 * q / (pi * c));
    if (!(length > 100))
        return {1, 2, 1};
    length = std::floor(length / 10) * 10;
    if (length > 10000)
        return {100, 2000, 100};
    if (length > 1000)
        return {20, 200, 10};
    if (length > 100)
        return {2, 20, 2};
    return {1, 100, 2};
}

//! The highest ground-level concentration [mg/m³] of a plume at the positions its march
//! evaluates within 20 km (a plume released 1.4 m up peaks within a few hundred metres), y m
//! from the wind axis.
inline double plumePeakOnGrid(double q, double u, int stability, int ground, double h, double c, double y)
{
    const PlumeGrid grid = plumeGrid(q, c);
    double peak = plumeAxis(q, u, stability, ground, h, grid.first, y);
    for (double x = grid.switchAt; x <= 20000; x += grid.step)
        peak = std::max(peak, plumeAxis(q, u, stability, ground, h, x, y));
    return peak;
}

//! The highest ground-level concentration [mg/m³] of a puff at the places a march can evaluate:
//! every even metre downwind, every 2 s from 4 s to 1800 s, y m from the wind axis. At each
//! time the even metres next to the highest place found on a finer search count.
inline double puffPeakOnGrid(double q, double u, int stability, int ground, double h, bool widening, double y)
{
    double peak = 0;
    for (int t = 4; t <= 1800; t += 2) {
        const double centre = u * t;
        const double sy = widthsAt(stability, ground, std::max(centre, 1.0), timeFactor(t, widening)).y;
        double best = std::max(centre, 2.0), bestValue = 0;
        for (int k = -15; k <= 15; ++k) {
            const double x = std::max(2.0, centre + k * sy / 5);
            const double value = puffAxis(q, u, stability, ground, h, x, t, widening, y);
            if (value > bestValue) {
                bestValue = value;
                best = x;
            }
        }
        for (double x = std::max(2.0, 2 * std::floor((best - 4) / 2)); x <= best + 4; x += 2)
            peak = std::max(peak, puffAxis(q, u, stability, ground, h, x, t, widening, y));
        if (t > 100 && bestValue < peak * 1e-4)
            break; // long past its peak
    }
    return peak;
}

//! The toxic probit Y = A + B ln(Cⁿ t), C in ppm and t in minutes, of a substance of molar
//! mass `mw`; the constants made up from the exposure limit [mg/m³] where one is missing (held
//! for 30 minutes the limit gives probit 9.99).
struct ToxicProbit {
    double mw, a, b, n, limit;

    //! The threshold [mg/m³] of probit y for an exposure of t minutes, a Single.
    float threshold(double y, double t) const
    {
        double pa = a, pb = b, pn = n;
        if (pa == 0 || pb == 0 || pn == 0) {
            const double p = limit / mw * 22.4;
            pn = p > 30 ? 2 : 1;
            pb = 2.65;
            pa = static_cast<float>(9.99 - 2.65 * std::log(std::pow(p, pn) * 30));
        }
        return static_cast<float>(std::pow(std::exp((y - pa) / pb) / t, 1 / pn) * mw / 22.4);
    }
    //! The reference concentration [mg/m³] that chooses a plume's grid: probit 9.99 held for 30
    //! minutes, or the exposure limit itself where the constants are made up from it.
    float referenceConcentration() const
    {
        return a != 0 && b != 0 && n != 0 ? threshold(9.99, 30) : static_cast<float>(limit);
    }
};
//! The probits of the toxic levels 1 to 5: lethality 100 %, 50 %, 10 %, 1 % and 0.1 %.
inline constexpr double levelProbits[5] = {9.99, 5.0, 3.724, 2.651, 1.918};
//! The exposure [min] of the toxic levels: 5 for a plume, 2 / u for a puff.
inline double exposureMinutes(bool plume, double u) { return plume ? 5 : 2 / u; }

} // namespace quarnel::test::cloud
