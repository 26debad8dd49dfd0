#pragma once
// Blast of a released mass, by its TNT equivalent from the heat of combustion.

#include "models/lethality.h"
#include "models/value.h"

namespace quarn2 {

class ExplosionClass {
public:
    float explosionMass = 0; //!< [kg] exploding mass
    float Qkj = 0;           //!< [kJ/kg] heat of combustion (explosion heat)
    VbBoolean swbj;          //!< True: also compute the radii and damage zones; False after that pass
    float quR0 = 0, quR1 = 0, quR2 = 0, quR3 = 0, quR4 = 0; //!< [m] damage zones 0 (domino) to 4
    float swr = 0;           //!< [m] death radius
    float zsr = 0;           //!< [m] serious-injury radius
    float qsr = 0;           //!< [m] light-injury radius
    float ccr = 0;           //!< [m] property-damage radius
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] lethality levels 1 to 6

    //! False reports an arithmetic failure (an energy beyond the Single range) as a failed call.
    bool ExplosionCalculate();

private:
    LethalityLevelTable levels_;
    DamageZoneThresholds zones_;
};

} // namespace quarn2
