#include "models/bleveclass.h"

#include "models/dispatch.h"
#include "models/modelreach.h"

#include <cmath>

namespace quarn2 {

namespace {

constexpr std::array<float, 5> fireballDamageZones{37000.0f, 35000.0f, 20000.0f, 12500.0f, 0.0f};
constexpr double scanLimitZone = 12500;

//! Next scan position; a position a Single can no longer advance is an overflow, and one
//! beyond the models' reach ends the scan as an arithmetic failure.
bool advance(float& x)
{
    const float next = x + 1.0f;
    if (!(next > x) || !(next <= farthestReach))
        return false;
    x = next;
    return true;
}

} // namespace

double fireballBurningFraction(int tankCount)
{
    if (tankCount <= 0)
        return 0;
    if (tankCount == 1)
        return 0.5;
    if (tankCount == 2)
        return 0.7;
    return 0.9;
}

Fireball makeFireball(float mass, float hc, float vapourPressure)
{
    Fireball ball;
    const double m = mass;
    ball.radius = 2.9 * std::pow(m, 1.0 / 3.0);
    ball.height = static_cast<float>(1.5 * ball.radius);
    ball.duration = m > 30000 ? 2.6 * std::pow(m, 1.0 / 6.0) : 0.45 * std::pow(m, 1.0 / 3.0);
    if (ball.duration > 20)
        ball.duration = 20;
    double e = 0.3 * m * static_cast<double>(hc) / (12.56 * ball.radius * ball.radius * ball.duration);
    if (e > 350)
        e = 350;
    if (e < 200)
        e = 200;
    ball.emissivePower = e * 1000;
    ball.vapourPressure = vapourPressure;
    return ball;
}

double fireballFlux(const Fireball& ball, float x)
{
    const double h = ball.height;
    const double xd = x;
    const double r = ball.radius;
    const double slant2 = h * h + xd * xd;
    const double view = r * r * xd / std::pow(slant2, 1.5);
    const float path = static_cast<float>(std::sqrt(slant2) - r); // from the fireball surface
    const float u = static_cast<float>(static_cast<double>(path) * static_cast<double>(ball.vapourPressure));
    const double tau = (u > 10000.0f && u < 100000.0f)
                           ? static_cast<double>(static_cast<float>(2.02 * std::pow(static_cast<double>(u), -0.09)))
                           : 0.73;
    return ball.emissivePower * tau * view;
}

void BLEVEClass::zeroResults()
{
    quR0 = quR1 = quR2 = quR3 = quR4 = 0;
    swr = zsr = qsr = ccr = 0;
    FxA = FxB = FxC = FxD = FxE = FxF = 0;
}

bool BLEVEClass::FireBallCalculate()
{
    zeroResults();
    // an arithmetic failure ends the call with the results reached, and the caller is told
    return calculate();
}

bool BLEVEClass::calculate()
{
    const float pw = static_cast<float>(0.7 * static_cast<double>(Pa));
    if (!(FireBallMass > 0) || !(Hc > 0) || !(Pa > 0))
        return true;
    const int tanks = sphereNum > 0 ? sphereNum : (cylinderNum > 0 ? cylinderNum : 0);
    const float mass = static_cast<float>(fireballBurningFraction(tanks) * static_cast<double>(FireBallMass));
    // no tank counted: no burning mass, and the emissive power would divide by zero
    if (!(mass > 0) || !std::isfinite(mass))
        return false;
    const Fireball ball = makeFireball(mass, Hc, pw);
    if (!std::isfinite(ball.radius) || !std::isfinite(ball.emissivePower) || ball.radius <= 0 ||
        ball.radius > farthestReach)
        return false;

    if (swbj.isTrue()) {
        const auto thresholds = burnProbitThresholds(ball.duration, ball.duration, levels_);
        if (!thresholds)
            return false;
        zones_.entries = fireballDamageZones;
        double limit = scanLimitZone;
        for (double t : {thresholds->death, thresholds->seriousInjury, thresholds->lightInjury,
                         thresholds->propertyDamage})
            limit = std::min(limit, t);
        quR1 = static_cast<float>(ball.radius);
        float x = static_cast<float>(ball.radius + 0.5);
        double previous = 1.0e6;
        while (previous >= limit) {
            const double q = fireballFlux(ball, x);
            previous = q;
            if (q >= zones_.entries[0])
                quR0 = x;
            if (q >= zones_.entries[1])
                quR2 = x;
            else if (q >= zones_.entries[2])
                quR3 = x;
            else if (q >= zones_.entries[3])
                quR4 = x;
            if (q >= thresholds->death)
                swr = x;
            if (q >= thresholds->seriousInjury)
                zsr = x;
            if (q >= thresholds->lightInjury)
                qsr = x;
            if (q >= thresholds->propertyDamage)
                ccr = x;
            if (!advance(x))
                return false;
        }
        if (swr == 0)
            swr = static_cast<float>(ball.radius);
        if (quR1 > quR0)
            quR0 = quR1;
        swbj = vbFalse;
    }

    if (levels_.needsBuild(4))
        levels_.buildFire(0.005f);
    const auto thresholds = burnProbitThresholds(ball.duration, ball.duration, levels_);
    if (!thresholds)
        return false;
    const auto& q = thresholds->levels;
    std::array<float, lethalityLevelCount> distance{};
    float x = static_cast<float>(ball.radius);
    double previous = 1.0e6;
    while (previous >= q[5]) {
        const double flux = fireballFlux(ball, x);
        previous = flux;
        if (const int k = firstLevelReached(q, flux); k >= 0)
            distance[static_cast<std::size_t>(k)] = x;
        if (!advance(x))
            return false;
    }
    if (distance[0] == 0)
        distance[0] = static_cast<float>(ball.radius);
    setLevelDistances(*this, distance);
    return true;
}

namespace {
const ModelClassRegistration<BLEVEClass> registration{
    "BLEVEClass",
    {
        {"swbj", 0x00, &BLEVEClass::swbj},
        {"FireBallMass", 0x01, &BLEVEClass::FireBallMass},
        {"Hc", 0x02, &BLEVEClass::Hc},
        {"Pa", 0x03, &BLEVEClass::Pa},
        {"sphereNum", 0x04, &BLEVEClass::sphereNum},
        {"cylinderNum", 0x05, &BLEVEClass::cylinderNum},
        {"quR0", 0x07, &BLEVEClass::quR0},
        {"quR1", 0x08, &BLEVEClass::quR1},
        {"quR2", 0x09, &BLEVEClass::quR2},
        {"quR3", 0x0A, &BLEVEClass::quR3},
        {"quR4", 0x0B, &BLEVEClass::quR4},
        {"swr", 0x0C, &BLEVEClass::swr},
        {"zsr", 0x0D, &BLEVEClass::zsr},
        {"qsr", 0x0E, &BLEVEClass::qsr},
        {"ccr", 0x0F, &BLEVEClass::ccr},
        {"FxA", 0x10, &BLEVEClass::FxA},
        {"FxB", 0x11, &BLEVEClass::FxB},
        {"FxC", 0x12, &BLEVEClass::FxC},
        {"FxD", 0x13, &BLEVEClass::FxD},
        {"FxE", 0x14, &BLEVEClass::FxE},
        {"FxF", 0x15, &BLEVEClass::FxF},
    },
    "FireBallCalculate", &BLEVEClass::FireBallCalculate};
} // namespace

} // namespace quarn2
