#pragma once
// Fireball of the boiling-liquid expanding-vapour explosion of pressurised tanks.

#include "models/lethality.h"
#include "models/value.h"

namespace quarn2 {

//! The fireball of one call: its size, duration and surface emissive power.
struct Fireball {
    double radius = 0;        //!< R [m]
    float height = 0;         //!< H [m] of the centre, 1.5 R
    double duration = 0;      //!< t [s], at most 20
    double emissivePower = 0; //!< E [W/m²], 200 to 350 kW/m²
    float vapourPressure = 0; //!< p_w [Pa], partial water-vapour pressure
};

//! The fireball of burning mass `mass` [kg] and heat of combustion `hc` [kJ/kg].
Fireball makeFireball(float mass, float hc, float vapourPressure);
//! Heat flux [W/m²] at ground distance x [m] from the point below the centre.
double fireballFlux(const Fireball& ball, float x);
//! Burning fraction of the tank mass by tank count: 0.5 / 0.7 / 0.9; 0 for no tank.
double fireballBurningFraction(int tankCount);

class BLEVEClass {
public:
    VbBoolean swbj;         //!< True: also compute the radii and damage zones; False after that pass
    float FireBallMass = 0; //!< [kg] mass of the substance in the tanks
    float Hc = 0;           //!< [kJ/kg] heat of combustion
    float Pa = 0;           //!< [Pa] saturated water-vapour pressure at the ambient temperature
    int sphereNum = 0;      //!< number of spherical tanks
    int cylinderNum = 0;    //!< number of cylindrical tanks (used when sphereNum is not > 0)
    float quR0 = 0, quR1 = 0, quR2 = 0, quR3 = 0, quR4 = 0; //!< [m] damage zones 0 (domino) to 4
    float swr = 0;          //!< [m] death radius
    float zsr = 0;          //!< [m] serious-injury radius
    float qsr = 0;          //!< [m] light-injury radius
    float ccr = 0;          //!< [m] property-damage radius
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] lethality levels 1 to 6

    //! Computes the results above. Inputs that are not positive (FireBallMass, Hc, Pa) end the
    //! call with all results 0 and return true: nothing burns. An arithmetic failure (no tank
    //! counted, a fireball or scan beyond the models' reach, a flux that is no number) ends the
    //! call with the results reached so far and returns false: a failed call.
    bool FireBallCalculate();

private:
    void zeroResults();
    bool calculate();

    LethalityLevelTable levels_;
    DamageZoneThresholds zones_;
};

} // namespace quarn2
