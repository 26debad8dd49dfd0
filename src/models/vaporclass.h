#pragma once
// Vapour cloud explosion, by its TNT equivalent (ground reflection 1.8, yield 0.08).

#include "models/lethality.h"
#include "models/value.h"

namespace quarn2 {

class VaporClass {
public:
    float VaporMass = 0; //!< [kg] mass of the vapour cloud
    float Qkj = 0;       //!< [kJ/kg] heat of combustion
    VbBoolean swbj;      //!< True: also compute the radii and damage zones; False after that pass
    float quR0 = 0, quR1 = 0, quR2 = 0, quR3 = 0, quR4 = 0; //!< [m] damage zones 0 (domino) to 4
    float swr = 0;       //!< [m] death radius
    float zsr = 0;       //!< [m] serious-injury radius
    float qsr = 0;       //!< [m] light-injury radius
    float ccr = 0;       //!< [m] property-damage radius
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] lethality levels 1 to 6

    void VaporCalculate();

private:
    LethalityLevelTable levels_;
    DamageZoneThresholds zones_;
};

} // namespace quarn2
