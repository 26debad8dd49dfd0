#pragma once
// Burst of a pressure vessel (physical explosion), by the TNT equivalent of
// the expansion energy of its content.

#include "models/lethality.h"
#include "models/value.h"

namespace quarn2 {

class rqClass {
public:
    float RQP = 0;  //!< [MPa] vessel pressure
    float RQv = 0;  //!< [m³] vessel volume
    int RQc = 0;    //!< medium: 0 compressed gas, 2 water steam, any other value saturated liquid
    VbBoolean swbj; //!< True: also compute the radii and damage zones; False after that pass
    float quR0 = 0, quR1 = 0, quR2 = 0, quR3 = 0, quR4 = 0; //!< [m] damage zones 0 (domino) to 4
    float swr = 0;  //!< [m] death radius
    float zsr = 0;  //!< [m] serious-injury radius
    float qsr = 0;  //!< [m] light-injury radius
    float ccr = 0;  //!< [m] property-damage radius
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] lethality levels 1 to 6

    //! Computes the results above. RQP or RQv not positive, or an expansion energy of exactly 0,
    //! ends the call with all results 0 and returns true: nothing bursts. An arithmetic failure
    //! (a negative expansion energy below atmospheric pressure, whose TNT mass has no cube root;
    //! an energy that is no finite number; a charge beyond the scan grid or the models' reach)
    //! ends it with all results 0 and returns false: a failed call.
    bool rqCalculate();

    //! Energy of a saturated liquid per m³ of vessel volume [kJ/m³] at pressure RQP [MPa].
    static double saturatedLiquidEnergy(float pressure);

private:
    LethalityLevelTable levels_;
    DamageZoneThresholds zones_;
};

} // namespace quarn2
