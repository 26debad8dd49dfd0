#include "models/leakgasclass.h"

#include "models/checkedmath.h"
#include "models/dispatch.h"

namespace quarn2 {

namespace {

const ModelClassRegistration<leakgasClass> registration{
    "leakgasClass",
    {
        {"LiuLiang", 0x00, &leakgasClass::LiuLiang},
        {"gasDensity", 0x01, &leakgasClass::gasDensity},
        {"Cp", 0x02, &leakgasClass::Cp},
        {"Cv", 0x03, &leakgasClass::Cv},
        {"Mw", 0x04, &leakgasClass::Mw},
        {"circleBreath", 0x05, &leakgasClass::circleBreath},
        {"triangleBreath", 0x06, &leakgasClass::triangleBreath},
        {"rectangleBreath", 0x07, &leakgasClass::rectangleBreath},
        {"P", 0x08, &leakgasClass::P},
        {"operationTemp", 0x09, &leakgasClass::operationTemp},
        {"massguan", 0x0A, &leakgasClass::massguan},
        {"continnue", 0x0B, &leakgasClass::continnue},
        {"outMass", 0x0C, &leakgasClass::outMass},
        {"outT", 0x0D, &leakgasClass::outT},
    },
    "ContinousMassCalculate",
    &leakgasClass::ContinousMassCalculate};

//! The hole: the first area greater than 0 with its discharge coefficient.
struct Hole {
    double area = 0;
    double dischargeCoefficient = 0;
};

Hole firstHole(const leakgasClass& m)
{
    if (m.circleBreath > 0)
        return {m.circleBreath, 1.0};
    if (m.triangleBreath > 0)
        return {m.triangleBreath, 0.95};
    if (m.rectangleBreath > 0)
        return {m.rectangleBreath, 0.9};
    return {};
}

} // namespace

namespace gasrelease {

float criticalPressureRatio(float k)
{
    const double base = checked::divide(2.0, static_cast<double>(k) + 1.0);
    return checked::single(checked::power(base, checked::divide(k, static_cast<double>(k) - 1.0)));
}

} // namespace gasrelease

bool leakgasClass::ContinousMassCalculate()
{
    using namespace gasrelease;
    const bool fedContinuously = continnue.isTrue();
    float k = 0;
    double p = 0;
    try {
        if (Cp == 0 || Cv == 0) {
            Cp = 1.3f;
            Cv = 1.0f;
        }
        k = checked::single(checked::divide(Cp, Cv));
        p = P > 0 ? checked::single(static_cast<double>(P) * 1000.0) : ambientPressure;
        if (p < ambientPressure)
            p = ambientPressure;
    } catch (const ArithmeticFailure&) {
        outMass = 0;
        outT = 0;
        continnue = vbFalse;
        return false;
    }

    try {
        outMass = 0;
        outT = 0;
        const double kd = k;
        const float criticalRatio = criticalPressureRatio(k);
        const float c = checked::single(
            checked::power(checked::divide(2.0, kd + 1.0), checked::divide(kd + 1.0, kd - 1.0)));
        const double temperature = static_cast<double>(operationTemp) + 273.15;
        const float f = checked::single(checked::squareRoot(
            checked::divide(checked::divide(static_cast<double>(Mw) / 1000.0 * kd, gasConstant), temperature) *
            static_cast<double>(c)));

        const Hole hole = firstHole(*this);
        const float chokedRate = checked::single(hole.dischargeCoefficient * hole.area * p * static_cast<double>(f));

        float rate = chokedRate;
        const float pressureRatio = checked::single(ambientPressure / p);
        if (pressureRatio > criticalRatio) {
            // Subsonic flow: the isentropic orifice equation relative to the choked
            // rate. Its first factor is 2 / (k - 1); with it the subsonic rate meets
            // the choked rate at the critical pressure ratio.
            const double r = pressureRatio;
            const double expansion =
                checked::divide(2.0, kd - 1.0) *
                checked::power((kd + 1.0) / 2.0, checked::divide(kd + 1.0, kd - 1.0)) *
                checked::power(r, checked::divide(2.0, kd)) *
                (1.0 - checked::power(r, checked::divide(kd - 1.0, kd)));
            const float y = checked::single(checked::squareRoot(checked::finite(expansion)));
            rate = checked::single(static_cast<double>(y) * static_cast<double>(chokedRate));
        }
        outMass = rate;

        if (fedContinuously) {
            if (LiuLiang > 0 && rate > LiuLiang)
                outMass = LiuLiang;
            outT = continuousDuration;
        } else {
            const float inventory = checked::single(static_cast<double>(massguan) * static_cast<double>(gasDensity));
            if (outMass == 0) {
                // Nothing flows (no hole, or no pressure above the ambient): the inventory's
                // duration cannot be divided out, and there is no release. The call ends with
                // the results a failure leaves, which here are the right ones.
                continnue = vbFalse;
                return true;
            }
            outT = checked::single(checked::divide(inventory, outMass));
            continnue = vbTrue;
            if (outT < instantaneousLimit) {
                continnue = vbFalse;
                outMass = inventory;
            }
        }
    } catch (const ArithmeticFailure&) {
        outMass = 0;
        outT = 0;
        continnue = vbFalse;
        // a zero rate here is no computed release: the caller must know
        return false;
    }
    return true;
}

} // namespace quarn2
