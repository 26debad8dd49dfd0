#pragma once
// Clouds the model tests share.

#include "models/cpoisonndclass.h"

namespace quarn2::test {

//! Propane (lower flammable limit 2.1 % by volume, 44 g/mol), `amount` kg (puff) or kg/s
//! (plume), in 3 m/s of class D over crop land.
inline CpoisonNDClass propane(bool plume, double amount)
{
    CpoisonNDClass cloud;
    cloud.continnue = VbBoolean::of(plume);
    cloud.cND = 2.1f * 10000 * 44 / 22.4f;
    cloud.averspeedA = 3;
    cloud.stableProbA = "4";
    cloud.groundCode = 2;
    cloud.Zzz = 0.2f;
    cloud.successMass = amount;
    return cloud;
}

} // namespace quarn2::test
