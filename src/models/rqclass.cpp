#include "models/rqclass.h"

#include "models/dispatch.h"
#include "models/tntblastmodel.h"

#include <cmath>

namespace quarn2 {

namespace {
constexpr double tntEnergy = 4520; // [kJ/kg]
}

double rqClass::saturatedLiquidEnergy(float pressure)
{
    // 200 (not 2000) at or below 0.2 MPa is the model's own table value
    if (pressure <= 0.2f)
        return 200;
    if (pressure < 0.4f)
        return 23800;
    if (pressure < 0.6f)
        return 32500;
    if (pressure < 1.1f)
        return 45600;
    if (pressure < 1.8f)
        return 63500;
    if (pressure < 2.7f)
        return 95600;
    return 106000;
}

bool rqClass::rqCalculate()
{
    storeBlastResults(BlastResults{}, *this);
    if (!(RQP > 0) || !(RQv > 0))
        return true;
    const double p = RQP;
    const double v = RQv;
    double energy; // [kJ]
    switch (RQc) {
    case 0: energy = 2.5 * p * v * (1.0 - std::pow(0.1013 / p, 0.2857)) * 1000.0; break;
    case 2: energy = 7.4 * p * v * (1.0 - std::pow(0.1013 / p, 0.1189)) * 1000.0; break;
    default: energy = saturatedLiquidEnergy(RQP) * v; break;
    }
    const double tntMass = energy / tntEnergy;
    // at atmospheric pressure nothing expands: no charge, no blast
    if (tntMass == 0)
        return true;
    // below atmospheric pressure the expansion energy is negative and its cube
    // root undefined: an arithmetic failure, which the caller is told of
    if (!(tntMass > 0) || !std::isfinite(tntMass))
        return false;

    BlastResults results;
    const bool radiiPass = swbj.isTrue();
    if (!TntBlastModel(tntMass, radiiPass, BlastArithmetic::Double, levels_, zones_, results))
        return false; // a mass beyond the scan grid: an arithmetic failure
    if (radiiPass)
        swbj = vbFalse;
    storeBlastResults(results, *this);
    return true;
}

namespace {
const ModelClassRegistration<rqClass> registration{
    "rqClass",
    {
        {"RQP", 0x00, &rqClass::RQP},
        {"RQv", 0x01, &rqClass::RQv},
        {"RQc", 0x02, &rqClass::RQc},
        {"swbj", 0x03, &rqClass::swbj},
        {"quR0", 0x05, &rqClass::quR0},
        {"quR1", 0x06, &rqClass::quR1},
        {"quR2", 0x07, &rqClass::quR2},
        {"quR3", 0x08, &rqClass::quR3},
        {"quR4", 0x09, &rqClass::quR4},
        {"swr", 0x0A, &rqClass::swr},
        {"zsr", 0x0B, &rqClass::zsr},
        {"qsr", 0x0C, &rqClass::qsr},
        {"ccr", 0x0D, &rqClass::ccr},
        {"FxA", 0x0E, &rqClass::FxA},
        {"FxB", 0x0F, &rqClass::FxB},
        {"FxC", 0x10, &rqClass::FxC},
        {"FxD", 0x11, &rqClass::FxD},
        {"FxE", 0x12, &rqClass::FxE},
        {"FxF", 0x13, &rqClass::FxF},
    },
    "rqCalculate", &rqClass::rqCalculate};
} // namespace

} // namespace quarn2
