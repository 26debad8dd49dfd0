#pragma once
// Pool fire: a vertical cylinder of flame over a burning liquid pool.

#include "models/lethality.h"
#include "models/value.h"

namespace quarn2 {

//! The flame of one call.
struct PoolFlame {
    double diameter = 0;      //!< D [m], 3·sqrt(area / π) rounded to three decimals (10 when that is 0)
    double height = 0;        //!< L [m], Thomas flame height
    double emissivePower = 0; //!< E [W/m²]
};

//! The flame over a pool of `area` [m²] with burning rate `burningRate`
//! [kg/(m² s)] and heat of combustion `heat` [J/kg]. Not finite values mark an
//! arithmetic failure.
PoolFlame makePoolFlame(float area, float burningRate, float heat);
//! View factor of the flame cylinder seen from ground distance x [m] from the
//! pool centre, rounded to a Single.
float poolFireViewFactor(const PoolFlame& flame, double x);
//! Heat flux [W/m²] at distance x [m] from the pool centre.
double poolFireFlux(const PoolFlame& flame, double x);

class PoolFireClass {
public:
    VbBoolean swbj;          //!< True: also compute the radii and damage zones; False after that pass
    float DamS = 0;          //!< [m²] pool area
    float mf = 0;            //!< [kg/(m² s)] burning rate
    float HFj = 0;           //!< [J/kg] heat of combustion
    float liquidDensity = 0; //!< [kg/m³] not used by the model
    float quR0 = 0, quR1 = 0, quR2 = 0, quR3 = 0, quR4 = 0; //!< [m] damage zones 0 (domino) to 4
    float swr = 0;           //!< [m] death radius
    float zsr = 0;           //!< [m] serious-injury radius
    float qsr = 0;           //!< [m] light-injury radius
    float ccr = 0;           //!< [m] property-damage radius
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] lethality levels 1 to 6

    //! Computes the results above; no input is checked. An arithmetic failure (a negative pool
    //! area or burning rate, a pool beyond the models' reach, a flux that is no number) ends the
    //! call with the results reached so far and returns false: a failed call.
    bool PoolFireCalculate();

private:
    bool calculate();

    LethalityLevelTable levels_;
    DamageZoneThresholds zones_;
};

} // namespace quarn2
