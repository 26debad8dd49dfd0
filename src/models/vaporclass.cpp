#include "models/vaporclass.h"

#include "models/dispatch.h"
#include "models/tntblastmodel.h"

#include <cfloat>
#include <cmath>

namespace quarn2 {

namespace {
constexpr double tntEnergy = 4520; // [kJ/kg]
}

bool VaporClass::VaporCalculate()
{
    storeBlastResults(BlastResults{}, *this);
    // 1.8: ground reflection; 0.08: explosive yield of the cloud
    const double energy = static_cast<double>(Qkj) * static_cast<double>(VaporMass) * 1.8 * 0.08;
    if (!(std::fabs(energy) <= static_cast<double>(FLT_MAX)))
        return false; // the Single energy overflows (or is no number): a failed call
    const float tntMass = static_cast<float>(static_cast<double>(static_cast<float>(energy)) / tntEnergy);
    if (!(tntMass > 0))
        return true; // no charge: no blast, all results 0

    BlastResults results;
    const bool radiiPass = swbj.isTrue();
    // A hydrocarbon cloud of about 9·10¹⁶ kg and more, its energy far within a Single, harms
    // beyond the models' reach: a failed call, not "nothing explodes". (The scan grid's own
    // limit, 7·10⁵⁰ kg TNT, lies beyond any energy a Single holds.)
    if (!TntBlastModel(tntMass, radiiPass, BlastArithmetic::Single, levels_, zones_, results))
        return false;
    if (radiiPass)
        swbj = vbFalse;
    storeBlastResults(results, *this);
    return true;
}

namespace {
const ModelClassRegistration<VaporClass> registration{
    "VaporClass",
    {
        {"VaporMass", 0x00, &VaporClass::VaporMass},
        {"Qkj", 0x01, &VaporClass::Qkj},
        {"swbj", 0x02, &VaporClass::swbj},
        {"quR0", 0x04, &VaporClass::quR0},
        {"quR1", 0x05, &VaporClass::quR1},
        {"quR2", 0x06, &VaporClass::quR2},
        {"quR3", 0x07, &VaporClass::quR3},
        {"quR4", 0x08, &VaporClass::quR4},
        {"swr", 0x09, &VaporClass::swr},
        {"zsr", 0x0A, &VaporClass::zsr},
        {"qsr", 0x0B, &VaporClass::qsr},
        {"ccr", 0x0C, &VaporClass::ccr},
        {"FxA", 0x0D, &VaporClass::FxA},
        {"FxB", 0x0E, &VaporClass::FxB},
        {"FxC", 0x0F, &VaporClass::FxC},
        {"FxD", 0x10, &VaporClass::FxD},
        {"FxE", 0x11, &VaporClass::FxE},
        {"FxF", 0x12, &VaporClass::FxF},
    },
    "VaporCalculate", &VaporClass::VaporCalculate};
} // namespace

} // namespace quarn2
