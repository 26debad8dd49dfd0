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

    //! Computes the results above. A TNT mass that is not positive (Qkj or VaporMass 0 or
    //! negative) ends the call with all results 0 and returns true: nothing explodes. An
    //! arithmetic failure (an energy beyond the Single range, a charge whose harm reaches beyond
    //! the models' reach) ends it with all results 0 and returns false: a failed call.
    bool VaporCalculate();

private:
    LethalityLevelTable levels_;
    DamageZoneThresholds zones_;
};

} // namespace quarn2
