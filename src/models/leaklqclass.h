#pragma once
// Liquid release through a hole: the liquid rate (Bernoulli), the part that
// flashes and stays airborne, the pool on the ground and the evaporation of a
// boiling pool, and whether the release counts as continuous.

#include "models/value.h"

namespace quarn2 {

class leaklqClass {
public:
    float LiuLiang = 0;        //!< maximum feed rate of a continuous release [kg/s]; lowered to the inventory
    float liquidDensity = 0;   //!< [kg/m³]
    float Cp = 0;              //!< liquid heat capacity (with Hv, for the flash fraction); 1.3 when 0
    float Hv = 0;              //!< heat of vaporisation [J/kg]; 1.3 / 0.0044 when Cp is 0
    float Mw = 0;              //!< molar mass [g/mol]; not used by the model
    float circleBreath = 0;    //!< area of a circular hole [m²]
    float triangleBreath = 0;  //!< area of a triangular hole [m²]
    float rectangleBreath = 0; //!< area of a rectangular (crack) hole [m²]
    float P = 0;               //!< absolute pressure in the containment [kPa]
    float H = 0;               //!< liquid height above the hole [m]
    float operationTemp = 0;   //!< liquid temperature [°C]
    float boilpoint = 0;       //!< normal boiling point [°C]
    float DamS = 0;            //!< in: dike area [m²] (0 = none); out: pool area [m²] (0 = no pool)
    float massguan = 0;        //!< inventory mass [kg]
    int dimiaN = 0;            //!< ground under the pool, 0 to 4
    float Tt = 0;              //!< ground temperature [°C]; 28 when 0
    VbBoolean continnue;       //!< in: fed continuously; out: the release lasts 600 s or more
    float outGas = 0;          //!< vapour rate into the cloud (airborne part and pool evaporation) [kg/s]
    float outAllmass = 0;      //!< liquid rate leaving the hole [kg/s]
    float restLq = 0;          //!< liquid rate left in the pool [kg/s]
    float SHANgas = 0;         //!< airborne (flashing) part of the release rate [kg/s]
    float outT = 0;            //!< release duration [s], at most 600

    //! Computes the results above. An arithmetic failure (a ground type outside
    //! 0 to 4 when a pool forms, a zero density, a boiling pool with a heat
    //! capacity but no heat of vaporisation, an overflow) ends the call with
    //! outAllmass 0 and the other results as far as they were reached, and
    //! returns false: a failed call. An inventory release through which nothing
    //! flows (no hole, or neither pressure nor head) ends where its duration
    //! would divide by the zero rate, with those same results, and returns true:
    //! no release is its computed result. An empty inventory flows for no time:
    //! its pool has no area, from which nothing evaporates (a computed call whose
    //! duration is 0).
    bool ContinousMassCalculate();
};

namespace liquidrelease {

//! Heat conductivity, thermal diffusivity and pool depth of a ground type.
struct Ground {
    double conductivity = 0; //!< lambda [W/(m K)]
    double diffusivity = 0;  //!< alpha [m²/s]
    double poolDepth = 0;    //!< h [m]
};

//! The ground of `dimiaN` 0 (concrete) to 4 (gravel); all zero for any other value.
Ground groundOf(int dimiaN);

inline constexpr double pi = 3.14159;
inline constexpr double evaporationFactor = 45.12;
inline constexpr float flashFactor = 0.0044f; //!< [1/K], when no heat capacities are known
inline constexpr float longestDuration = 600.0f; //!< [s]

} // namespace liquidrelease

} // namespace quarn2
