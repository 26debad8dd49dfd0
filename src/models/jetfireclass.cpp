#include "models/jetfireclass.h"

#include "models/dispatch.h"
#include "models/lethality.h"
#include "models/modelreach.h"

#include <array>
#include <cmath>

namespace quarn2 {

namespace {

constexpr double ambientPressure = 101325; // Pa [Pa]
constexpr double gasConstant = 8.314;      // R [J/(mol K)]
constexpr double airMolarMass = 0.029;     // [kg/mol]
constexpr double pi = 3.142;               // the model's own π, in every angle, area and view factor
constexpr double gravity = 9.8;
constexpr double dischargeCoefficient = 0.99;
constexpr double casualtyExposure = 68.2; // [s]
constexpr double propertyExposure = 1800; // [s]
constexpr double scanEnd = 2000;          // [m]
static_assert(scanEnd <= farthestReach);

struct JetFailure {};

double checked(double v)
{
    if (!std::isfinite(v))
        throw JetFailure{};
    return v;
}

double radians(double degrees) { return degrees * pi / 180.0; }

double CalcOrificeGasRate(double pa, double p0, double gamma, double mw, double t0, double d, bool choked)
{
    double y = 1;
    if (!choked) {
        // isentropic orifice flow: 2 / (γ - 1), with which Y reaches 1 at the critical ratio
        y = std::sqrt((2.0 / (gamma - 1.0)) * std::pow((gamma + 1.0) / 2.0, (gamma + 1.0) / (gamma - 1.0))
                      * std::pow(pa / p0, 2.0 / gamma) * (1.0 - std::pow(pa / p0, (gamma - 1.0) / gamma)));
    }
    return checked(dischargeCoefficient * (pi * (d / 2.0) * (d / 2.0)) * p0 * y
                   * std::sqrt((mw * gamma / (gasConstant * t0))
                               * std::pow(2.0 / (gamma + 1.0), (gamma + 1.0) / (gamma - 1.0))));
}

double CalcJetExitVelocity(double gamma, double pc, double pa, double m, double d, double tj, double mw, bool choked)
{
    double mach;
    if (choked) {
        mach = std::sqrt(((gamma + 1.0) * std::pow(pc / pa, (gamma - 1.0) / gamma) - 2.0) / (gamma - 1.0));
    } else {
        const double x = 3.6233e-5 * m / (d * d) * std::sqrt(tj / (gamma * mw));
        mach = std::sqrt((std::sqrt(1.0 + 2.0 * (gamma - 1.0) * x * x) - 1.0) / (gamma - 1.0));
    }
    return checked(mach * std::sqrt(gamma * gasConstant * tj / mw));
}

double CalcEffectiveSourceDiameter(double d, double ta, double mw, double pc, double tj)
{
    const double airDensity = airMolarMass * ambientPressure / (gasConstant * ta);
    const double jetDensity = static_cast<float>(mw * pc / (gasConstant * tj));
    return checked(d * std::sqrt(jetDensity / airDensity));
}

//! Solves 0.024 (g Ds / uj²)^(1/3) Y^(5/3) + 0.2 Y^(2/3) = (2.85 / W)^(2/3) for Y
//! and returns L_B0 = Y Ds: the first whole Y whose left side reaches the right,
//! then halving between Y - 1 and Y to a relative difference of 10⁻⁵.
double SolveStillAirFlameLength(double ds, double uj, double w)
{
    const double k = 0.024 * std::cbrt(gravity * ds / (uj * uj));
    const double right = std::pow(2.85 / w, 2.0 / 3.0);
    checked(k);
    checked(right);
    if (!(right > 0) || !(k >= 0))
        throw JetFailure{};
    const auto left = [k](double y) { return k * std::pow(y, 5.0 / 3.0) + 0.2 * std::pow(y, 2.0 / 3.0); };

    // The left side grows with Y, so the first whole Y is found by doubling and
    // halving: the same Y as counting 0, 1, 2, ... without its length.
    double lo = 0, hi = 1;
    if (left(0) >= right)
        return 0;
    while (left(hi) < right) {
        lo = hi;
        hi *= 2;
        if (!std::isfinite(hi) || hi > 1e15)
            throw JetFailure{};
    }
    while (hi - lo > 1) { // left(lo) < right <= left(hi)
        const double mid = std::floor((lo + hi) / 2);
        if (left(mid) >= right)
            hi = mid;
        else
            lo = mid;
    }
    double y = hi;
    if (left(y) != right) {
        double a = y - 1, b = y;
        for (int i = 0;; ++i) {
            y = (a + b) / 2;
            const double diff = left(y) - right;
            if (diff == 0 || std::fabs(diff) / right <= 0.00001)
                break;
            if (diff < 0)
                a = y;
            else
                b = y;
            if (i > 200)
                throw JetFailure{};
        }
    }
    return checked(y * ds);
}

double CalcFlameTiltAngle(double theta, double rw, double ds, double uj, double stillAirLength)
{
    const double ri = std::cbrt(gravity / (ds * ds * uj * uj)) * stillAirLength;
    const double axis = (theta - 90.0) * (1.0 - std::exp(-25.6 * rw));
    if (rw <= 0.05)
        return checked(axis + 8000.0 * rw / ri);
    return checked(axis + (134.0 + 1726.0 * std::sqrt(rw - 0.026)) / ri);
}

double CalcFlameLiftOff(double flameLength, double alpha, double rw)
{
    if (alpha == 0)
        return 0;
    const double k = 0.185 * std::exp(-20.0 * rw) + 0.015;
    return checked(flameLength * std::sin(radians(k * alpha)) / std::sin(radians(alpha)));
}

double CalcFrustumLength(double flameLength, double b, double alpha)
{
    const double s = std::sin(radians(alpha));
    return checked(std::sqrt(flameLength * flameLength - b * b * s * s) - b * std::cos(radians(alpha)));
}

double CalcFrustumBaseWidth(double ds, double uj, double rw, double tj, double ta, double mw)
{
    const double ri = std::cbrt(gravity / (ds * ds * uj * uj)) * ds;
    const double c = 1000.0 * std::exp(-100.0 * rw) + 0.8;
    return checked(ds * (13.5 * std::exp(-6.0 * rw) + 1.5)
                   * (1.0 - (1.0 - std::sqrt(airMolarMass * tj / (ta * mw)) / 15.0) * std::exp(-70.0 * std::pow(ri, c * rw))));
}

double CalcFrustumTipWidth(double flameLength, double rw)
{
    return checked(flameLength * (0.18 * std::exp(-1.5 * rw) + 0.31) * (1.0 - 0.47 * std::exp(-25.0 * rw)));
}

double CalcRadiatedPower(double uj, double m, double hc)
{
    return checked((0.21 * std::exp(-0.00323 * uj) + 0.11) * m * hc);
}

double CalcDistanceToFlameBase(double b, double h, double x, double theta)
{
    const double ground = std::sqrt(h * h + x * x);
    return checked(std::sqrt(b * b + h * h + x * x - 2.0 * b * ground * std::cos(theta + std::atan(h / x))));
}

//! The jet model's point source radiates over a half sphere: 1 / (2π d²).
double CalcPointSourceViewFactor(double x, double d1, double frustumLength, double b, double h, double theta, double alpha)
{
    if (x == 0)
        return 1;
    const double run = x - b * std::cos(theta);
    if (run == 0)
        throw JetFailure{}; // a division by zero
    const double half = frustumLength / 2.0;
    const double d = std::sqrt(d1 * d1 + half * half
                               - 2.0 * d1 * half * std::cos((theta - alpha) + std::atan((b * std::sin(theta) + h) / run)));
    return checked(1.0 / (2.0 * pi * d * d));
}

double roundTo2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

} // namespace

bool jetFlowIsChoked(float gamma, double pressureRatio)
{
    if (gamma > 1.1f && gamma < 1.4f)
        return pressureRatio > 1.9;
    const double g = gamma;
    return pressureRatio >= std::pow((g + 1.0) / 2.0, g / (g - 1.0));
}

bool JetFireClass::flame(JetFlame& jet) const
{
    try {
        const double t0 = static_cast<double>(workTemp) + 273.15;
        const double p0 = static_cast<float>(static_cast<double>(P) * 1000.0);
        const double d = static_cast<float>(static_cast<double>(holeD) / 1000.0);
        const double ta = static_cast<double>(airTemp) + 273.15;
        const double mw = Mw;
        const double w = mw / (15.816 * mw + 0.0395); // stoichiometric mass fraction
        const float gammaSingle = (Cp > 0 && Cv > 0) ? static_cast<float>(static_cast<double>(Cp) / Cv) : 1.4f;
        const double gamma = gammaSingle;
        if (gamma == 1.0)
            throw JetFailure{}; // the exponents divide by γ - 1
        const double tj = checked(t0 * std::pow(ambientPressure / p0, (gamma - 1.0) / gamma));
        const double pc = checked(p0 * std::pow(2.0 / (gamma + 1.0), gamma / (gamma - 1.0)));
        jet.gamma = gamma;
        jet.choked = jetFlowIsChoked(gammaSingle, p0 / ambientPressure);
        jet.massRate = CalcOrificeGasRate(ambientPressure, p0, gamma, mw, t0, d, jet.choked);
        jet.exitVelocity = CalcJetExitVelocity(gamma, pc, ambientPressure, jet.massRate, d, tj, mw, jet.choked);
        jet.windRatio = checked(averspeedA / jet.exitVelocity);
        jet.sourceDiameter = CalcEffectiveSourceDiameter(d, ta, mw, pc, tj);
        jet.stillAirLength = SolveStillAirFlameLength(jet.sourceDiameter, jet.exitVelocity, w);
        jet.flameLength = checked(jet.stillAirLength * (0.51 * std::exp(-0.4 * averspeedA) + 0.49)
                                  * (1.0 - 0.00607 * (theatJV - 90.0)));
        jet.tilt = CalcFlameTiltAngle(theatJV, jet.windRatio, jet.sourceDiameter, jet.exitVelocity, jet.stillAirLength);
        jet.liftOff = CalcFlameLiftOff(jet.flameLength, jet.tilt, jet.windRatio);
        jet.frustumLength = CalcFrustumLength(jet.flameLength, jet.liftOff, jet.tilt);
        jet.baseWidth = CalcFrustumBaseWidth(jet.sourceDiameter, jet.exitVelocity, jet.windRatio, tj, ta, mw);
        jet.tipWidth = CalcFrustumTipWidth(jet.flameLength, jet.windRatio);
        jet.scanStart = checked((jet.baseWidth + jet.tipWidth) / 4.0);
        const double hc = static_cast<float>(static_cast<double>(Qkj) * 1000.0);
        jet.radiatedPower = CalcRadiatedPower(jet.exitVelocity, jet.massRate, hc);
        return true;
    } catch (const JetFailure&) {
        return false;
    }
}

bool JetFireClass::flux(const JetFlame& jet, double x, float& q, double& d1) const
{
    try {
        const double theta = radians(theatJV);
        const double alpha = radians(jet.tilt);
        d1 = CalcDistanceToFlameBase(jet.liftOff, jetH, x, theta);
        const double view = CalcPointSourceViewFactor(x, d1, jet.frustumLength, jet.liftOff, jetH, theta, alpha);
        const double value = checked(jet.radiatedPower * view * (1.0 - 0.058 * std::log(d1)));
        if (!(std::fabs(value) <= 3.4e38))
            return false;
        q = static_cast<float>(value);
        return true;
    } catch (const JetFailure&) {
        return false;
    }
}

bool JetFireClass::JetFireCalculate()
{
    swr = zsr = qsr = ccr = 0;
    FxA = FxB = FxC = FxD = FxE = FxF = 0;
    // the six probits are built afresh in every call
    LethalityLevelTable probits;
    const auto casualty = burnProbitThresholds(casualtyExposure, propertyExposure, probits);
    if (!casualty)
        return false;
    if (!(P > 0) || !(Mw > 0) || !(holeD > 0) || !(Qkj > 0))
        return true;

    JetFlame jet;
    if (!flame(jet))
        return false;
    const double x0 = jet.scanStart;
    // a scan from far below the hole would step for ever towards 2000 m
    if (x0 < -scanEnd)
        return false;

    if (swbj.isTrue()) {
        const std::array<float, 4> thresholds{casualty->death, casualty->seriousInjury, casualty->lightInjury,
                                              casualty->propertyDamage};
        std::array<float*, 4> radius{&swr, &zsr, &qsr, &ccr};
        std::array<bool, 4> passed{};
        for (double x = x0; x < scanEnd; x += 1.0) {
            float q;
            double d1;
            if (!flux(jet, x, q, d1))
                return false;
            if (!(d1 > x0))
                continue;
            if (q > 0) {
                for (std::size_t i = 0; i < 4; ++i) {
                    if (q >= thresholds[i])
                        *radius[i] = static_cast<float>(x);
                    else if (*radius[i] != 0)
                        passed[i] = true;
                }
            }
            if (passed[0] && passed[1] && passed[2] && passed[3])
                break;
        }
        swbj = vbFalse;
        return true;
    }

    probits.buildFire(0.002f);
    const auto levelThresholds = burnProbitThresholds(casualtyExposure, propertyExposure, probits);
    if (!levelThresholds)
        return false;
    const auto& levelFlux = levelThresholds->levels;
    std::array<float, lethalityLevelCount> distance{};
    int currentLevel = -1;
    double x = x0;
    for (; x < scanEnd; x += 1.0) {
        float q;
        double d1;
        if (!flux(jet, x, q, d1))
            return false;
        if (!(d1 > x0))
            continue;
        if (q < levelFlux[5])
            break;
        if (const int k = firstLevelReached(levelFlux, q); k >= 0) {
            distance[static_cast<std::size_t>(k)] = static_cast<float>(roundTo2(x));
            currentLevel = k;
        }
    }
    if (!(x < scanEnd) && currentLevel >= 0)
        distance[static_cast<std::size_t>(currentLevel)] = 0;
    if (distance[0] == 0)
        distance[0] = static_cast<float>(x0);
    setLevelDistances(*this, distance);
    return true;
}

namespace {
const ModelClassRegistration<JetFireClass> registration{
    "JetFireClass",
    {
        {"Mw", 0x00, &JetFireClass::Mw},
        {"Cp", 0x01, &JetFireClass::Cp},
        {"Cv", 0x02, &JetFireClass::Cv},
        {"P", 0x03, &JetFireClass::P},
        {"workTemp", 0x04, &JetFireClass::workTemp},
        {"airTemp", 0x05, &JetFireClass::airTemp},
        {"holeD", 0x06, &JetFireClass::holeD},
        {"averspeedA", 0x07, &JetFireClass::averspeedA},
        {"theatJV", 0x08, &JetFireClass::theatJV},
        {"jetH", 0x09, &JetFireClass::jetH},
        {"Qkj", 0x0A, &JetFireClass::Qkj},
        {"swbj", 0x0B, &JetFireClass::swbj},
        {"swr", 0x0C, &JetFireClass::swr},
        {"zsr", 0x0D, &JetFireClass::zsr},
        {"qsr", 0x0E, &JetFireClass::qsr},
        {"ccr", 0x0F, &JetFireClass::ccr},
        {"FxA", 0x10, &JetFireClass::FxA},
        {"FxB", 0x11, &JetFireClass::FxB},
        {"FxC", 0x12, &JetFireClass::FxC},
        {"FxD", 0x13, &JetFireClass::FxD},
        {"FxE", 0x14, &JetFireClass::FxE},
        {"FxF", 0x15, &JetFireClass::FxF},
    },
    "JetFireCalculate", &JetFireClass::JetFireCalculate};
} // namespace

} // namespace quarn2
