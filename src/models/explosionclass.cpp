#include "models/explosionclass.h"

#include "models/dispatch.h"
#include "models/tntblastmodel.h"

#include <cfloat>
#include <cmath>

namespace quarn2 {

namespace {
constexpr double tntEnergy = 4520; // [kJ/kg]
}

bool ExplosionClass::ExplosionCalculate()
{
    storeBlastResults(BlastResults{}, *this);
    if (!(explosionMass > 0) || !(Qkj > 0))
        return true;
    const double energy = static_cast<double>(Qkj) * static_cast<double>(explosionMass);
    if (!(energy <= static_cast<double>(FLT_MAX)))
        return false; // the Single energy overflows: a failed call
    const float tntMass = static_cast<float>(static_cast<double>(static_cast<float>(energy)) / tntEnergy);

    BlastResults results;
    const bool radiiPass = swbj.isTrue();
    if (!TntBlastModel(tntMass, radiiPass, BlastArithmetic::Single, levels_, zones_, results))
        return false; // a mass beyond the scan grid: an arithmetic failure
    if (radiiPass)
        swbj = vbFalse;
    storeBlastResults(results, *this);
    return true;
}

namespace {
const ModelClassRegistration<ExplosionClass> registration{
    "ExplosionClass",
    {
        {"explosionMass", 0x00, &ExplosionClass::explosionMass},
        {"Qkj", 0x01, &ExplosionClass::Qkj},
        {"swbj", 0x02, &ExplosionClass::swbj},
        {"quR0", 0x04, &ExplosionClass::quR0},
        {"quR1", 0x05, &ExplosionClass::quR1},
        {"quR2", 0x06, &ExplosionClass::quR2},
        {"quR3", 0x07, &ExplosionClass::quR3},
        {"quR4", 0x08, &ExplosionClass::quR4},
        {"swr", 0x09, &ExplosionClass::swr},
        {"zsr", 0x0A, &ExplosionClass::zsr},
        {"qsr", 0x0B, &ExplosionClass::qsr},
        {"ccr", 0x0C, &ExplosionClass::ccr},
        {"FxA", 0x0D, &ExplosionClass::FxA},
        {"FxB", 0x0E, &ExplosionClass::FxB},
        {"FxC", 0x0F, &ExplosionClass::FxC},
        {"FxD", 0x10, &ExplosionClass::FxD},
        {"FxE", 0x11, &ExplosionClass::FxE},
        {"FxF", 0x12, &ExplosionClass::FxF},
    },
    "ExplosionCalculate", &ExplosionClass::ExplosionCalculate};
} // namespace

} // namespace quarn2
