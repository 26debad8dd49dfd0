#pragma once
// Gas release through a hole: the choked or subsonic mass rate of an ideal gas,
// and whether the release is continuous or instantaneous.

#include "models/value.h"

namespace quarn2 {

class leakgasClass {
public:
    float LiuLiang = 0;        //!< maximum feed rate of a continuous release [kg/s] (0 = none)
    float gasDensity = 0;      //!< density of the gas in the inventory [kg/m³]
    float Cp = 0;              //!< heat capacity at constant pressure (only Cp/Cv is used); 1.3 when Cp or Cv is 0
    float Cv = 0;              //!< heat capacity at constant volume; 1.0 when Cp or Cv is 0
    float Mw = 0;              //!< molar mass [g/mol]
    float circleBreath = 0;    //!< area of a circular hole [m²]
    float triangleBreath = 0;  //!< area of a triangular hole [m²]
    float rectangleBreath = 0; //!< area of a rectangular (crack) hole [m²]
    float P = 0;               //!< absolute pressure in the containment [kPa]
    float operationTemp = 0;   //!< gas temperature [°C]
    float massguan = 0;        //!< inventory volume [m³]
    VbBoolean continnue;       //!< in: fed continuously; out: the release is continuous
    float outMass = 0;         //!< release rate [kg/s], or the whole inventory [kg] when instantaneous
    float outT = 0;            //!< release duration [s]

    //! Computes outMass, outT and continnue. An arithmetic failure (Cp = Cv, a
    //! temperature below absolute zero, an overflow) ends the call with outMass 0,
    //! outT 0 and continnue False and returns false: a failed call. An inventory
    //! through which nothing flows (no hole, or no pressure above the ambient)
    //! ends with those same results and returns true: no release is its computed
    //! result.
    bool ContinousMassCalculate();
};

namespace gasrelease {

inline constexpr double ambientPressure = 101325.0; //!< [Pa]
inline constexpr double gasConstant = 8.314;        //!< [J/(mol K)]
inline constexpr float continuousDuration = 600.0f; //!< [s]
inline constexpr float instantaneousLimit = 120.0f; //!< [s]: a shorter release is instantaneous

//! Critical pressure ratio (2 / (k + 1))^(k / (k - 1)), rounded to a Single.
float criticalPressureRatio(float k);

} // namespace gasrelease

} // namespace quarn2
