#include "models/leaklqclass.h"

#include "models/checkedmath.h"
#include "models/dispatch.h"

#include <algorithm>

namespace quarn2 {

namespace {

const ModelClassRegistration<leaklqClass> registration{
    "leaklqClass",
    {
        {"LiuLiang", 0x00, &leaklqClass::LiuLiang},
        {"liquidDensity", 0x01, &leaklqClass::liquidDensity},
        {"Cp", 0x02, &leaklqClass::Cp},
        {"Hv", 0x03, &leaklqClass::Hv},
        {"Mw", 0x04, &leaklqClass::Mw},
        {"circleBreath", 0x05, &leaklqClass::circleBreath},
        {"triangleBreath", 0x06, &leaklqClass::triangleBreath},
        {"rectangleBreath", 0x07, &leaklqClass::rectangleBreath},
        {"P", 0x08, &leaklqClass::P},
        {"H", 0x09, &leaklqClass::H},
        {"operationTemp", 0x0A, &leaklqClass::operationTemp},
        {"boilpoint", 0x0B, &leaklqClass::boilpoint},
        {"DamS", 0x0C, &leaklqClass::DamS},
        {"massguan", 0x0D, &leaklqClass::massguan},
        {"dimiaN", 0x0E, &leaklqClass::dimiaN},
        {"Tt", 0x0F, &leaklqClass::Tt},
        {"continnue", 0x10, &leaklqClass::continnue},
        {"outGas", 0x11, &leaklqClass::outGas},
        {"outAllmass", 0x12, &leaklqClass::outAllmass},
        {"restLq", 0x13, &leaklqClass::restLq},
        {"SHANgas", 0x14, &leaklqClass::SHANgas},
        {"outT", 0x15, &leaklqClass::outT},
    },
    "ContinousMassCalculate",
    &leaklqClass::ContinousMassCalculate};

constexpr double ambientPressure = 101325.0; // [Pa]
constexpr double twiceGravity = 19.6;        // 2g [m/s²]

struct Hole {
    double area = 0;
    double dischargeCoefficient = 0;
};

Hole firstHole(const leaklqClass& m)
{
    if (m.circleBreath > 0)
        return {m.circleBreath, 0.65};
    if (m.triangleBreath > 0)
        return {m.triangleBreath, 0.6};
    if (m.rectangleBreath > 0)
        return {m.rectangleBreath, 0.55};
    return {};
}

//! Area [m²] of a pool fed at `rate` [kg/s] for `duration` [s] at the ground's depth.
float poolArea(double rate, double duration, const liquidrelease::Ground& ground, double density)
{
    return checked::single(checked::divide(rate * duration, ground.poolDepth * density));
}

} // namespace

namespace liquidrelease {

Ground groundOf(int dimiaN)
{
    switch (dimiaN) {
    case 0: return {1.1, 1.29e-7, 0.005};  // concrete
    case 1: return {0.9, 4.3e-7, 0.01};    // soil with 8 % water
    case 2: return {0.3, 2.3e-7, 0.025};   // dry sandy soil
    case 3: return {0.6, 3.3e-7, 0.0018};  // wet ground
    case 4: return {2.5, 11e-7, 0.03};     // gravel
    default: return {};
    }
}

} // namespace liquidrelease

bool leaklqClass::ContinousMassCalculate()
{
    using namespace liquidrelease;
    const bool fedContinuously = continnue.isTrue();
    if (Cp == 0) {
        Cp = 1.3f;
        Hv = static_cast<float>(1.3 / static_cast<double>(flashFactor));
    }
    const Ground ground = groundOf(dimiaN);
    if (Tt == 0)
        Tt = 28.0f;
    double p = ambientPressure;
    try {
        if (P > 0)
            p = checked::single(static_cast<double>(P) * 1000.0);
        if (p < ambientPressure)
            p = ambientPressure;
    } catch (const ArithmeticFailure&) {
        outAllmass = 0;
        return false;
    }

    try {
        outAllmass = 0;
        restLq = 0;
        outGas = 0;
        outT = 0;
        if (massguan < LiuLiang)
            LiuLiang = massguan;

        // Bernoulli: pressure head and liquid head above the hole
        const Hole hole = firstHole(*this);
        const double rho = liquidDensity;
        const double velocity =
            checked::squareRoot(checked::divide(2.0 * (p - ambientPressure), rho) + twiceGravity * static_cast<double>(H));
        outAllmass = checked::single(hole.dischargeCoefficient * hole.area * rho * velocity);

        if (fedContinuously) {
            if (LiuLiang > 0 && outAllmass > LiuLiang)
                outAllmass = LiuLiang;
            outT = longestDuration;
        } else {
            // Nothing leaves the hole (no hole, or neither pressure nor liquid head drives the
            // liquid): the inventory's duration cannot be divided out, and there is no release.
            // The call ends with the results a failure leaves (a rate of 0, no vapour, no
            // duration), which here are the right ones: a computed call, not a failed one.
            if (outAllmass == 0)
                return true;
            outT = checked::single(checked::divide(massguan, outAllmass));
            if (outT > longestDuration)
                outT = longestDuration;
        }

        const double superheat = static_cast<double>(operationTemp) - static_cast<double>(boilpoint);
        const float flashed = (Cp != 0 && Hv != 0)
                                  ? checked::single(checked::divide(superheat * static_cast<double>(Cp), Hv))
                                  : checked::single(superheat * static_cast<double>(flashFactor));

        // the airborne part is the flashed fraction taken five times (as droplets)
        float airborne = 0;
        float intoPool = 0;
        if (flashed >= 0.2f) {
            airborne = outAllmass;
        } else if (flashed <= 0.0f) {
            intoPool = outAllmass;
        } else {
            const float share = checked::single(static_cast<double>(flashed) / 0.2);
            airborne = checked::single(static_cast<double>(share) * static_cast<double>(outAllmass));
            intoPool = checked::single(static_cast<double>(outAllmass) - static_cast<double>(airborne));
        }
        SHANgas = airborne;

        const float groundExcess = checked::single(static_cast<double>(Tt) - static_cast<double>(boilpoint));
        if (intoPool > 0 && groundExcess > 0) {
            // a boiling pool, evaporating by the heat the ground conducts into it
            float area = poolArea(intoPool, outT, ground, rho);
            if (DamS > 0)
                area = std::min(area, DamS);
            else
                DamS = area;
            // A pool of no area (an empty vessel: its release lasts no time) is no pool: nothing
            // evaporates from it. Both terms vanish with the area (the second goes with S / r, that
            // is with the root of S), so this is the formula's own value at S = 0, where it would
            // otherwise divide 0 by the radius 0.
            float evaporated = 0;
            if (area > 0) {
                const double radius = checked::squareRoot(static_cast<double>(area) / pi);
                const double conducted =
                    ground.conductivity * static_cast<double>(area) * static_cast<double>(groundExcess);
                const double evaporation =
                    checked::divide(conducted, static_cast<double>(Hv) * checked::squareRoot(pi * ground.diffusivity)) +
                    checked::divide(evaporationFactor * conducted, static_cast<double>(Hv) * radius);
                evaporated = checked::single(std::min(evaporation, static_cast<double>(intoPool)));
            }

            outGas = checked::single(static_cast<double>(airborne) + static_cast<double>(evaporated));
            restLq = checked::single(static_cast<double>(outAllmass) - static_cast<double>(outGas));
            if (restLq > 0) {
                const float remaining = poolArea(restLq, outT, ground, rho);
                if (remaining < DamS)
                    DamS = remaining;
            } else {
                outGas = outAllmass;
                DamS = 0;
            }
        } else {
            restLq = intoPool;
            if (airborne > 0)
                outGas = airborne;
            if (intoPool > 0) {
                const float area = poolArea(intoPool, outT, ground, rho);
                if (DamS <= 0 || area < DamS)
                    DamS = area;
            } else {
                restLq = 0;
                DamS = 0;
            }
        }
        continnue = VbBoolean::of(outT >= longestDuration);
    } catch (const ArithmeticFailure&) {
        // the results reached stay as they are, but the caller must know they are no release
        outAllmass = 0;
        return false;
    }
    return true;
}

} // namespace quarn2
