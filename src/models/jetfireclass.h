#pragma once
// Jet fire from a hole in a pressurised gas containment: Chamberlain's release,
// flame shape (a tilted frustum lifted off the hole) and radiated fraction, with
// a point source at the centre of the frustum for the flux on the ground.

#include "models/value.h"

namespace quarn2 {

//! Release and flame of one call; lengths in metres, angles in degrees.
struct JetFlame {
    double gamma = 1.4;        //!< ratio of heat capacities
    bool choked = false;       //!< sonic flow at the hole
    double massRate = 0;       //!< m [kg/s]
    double exitVelocity = 0;   //!< uj [m/s]
    double windRatio = 0;      //!< R_w = wind speed / uj
    double sourceDiameter = 0; //!< Ds [m]
    double stillAirLength = 0; //!< L_B0 [m]
    double flameLength = 0;    //!< L_B [m]
    double tilt = 0;           //!< α [degrees]
    double liftOff = 0;        //!< b [m]
    double frustumLength = 0;  //!< R_L [m]
    double baseWidth = 0;      //!< W1 [m]
    double tipWidth = 0;       //!< W2 [m]
    double scanStart = 0;      //!< x0 = (W1 + W2) / 4 [m]
    double radiatedPower = 0;  //!< Q [W]
};

//! Whether the flow through the hole is choked: for 1.1 < γ < 1.4 when
//! p0 / Pa > 1.9, otherwise when p0 / Pa reaches ((γ + 1) / 2)^(γ / (γ - 1)).
bool jetFlowIsChoked(float gamma, double pressureRatio);

class JetFireClass {
public:
    float Mw = 0;         //!< [kg/mol] molar mass
    float Cp = 0;         //!< heat capacity at constant pressure
    float Cv = 0;         //!< heat capacity at constant volume
    float P = 0;          //!< [kPa] stagnation pressure (absolute)
    float workTemp = 0;   //!< [°C] gas temperature
    float airTemp = 0;    //!< [°C] air temperature
    float holeD = 0;      //!< [mm] hole diameter
    float averspeedA = 0; //!< [m/s] wind speed
    float theatJV = 0;    //!< [degrees] jet axis above the horizontal (90 = vertical)
    float jetH = 0;       //!< [m] height of the release point
    float Qkj = 0;        //!< [kJ/kg] heat of combustion
    VbBoolean swbj;       //!< True: compute swr, zsr, qsr, ccr only; False after that pass
    float swr = 0;        //!< [m] death distance
    float zsr = 0;        //!< [m] serious-injury distance
    float qsr = 0;        //!< [m] light-injury distance
    float ccr = 0;        //!< [m] property-damage distance
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] lethality levels 1 to 6

    //! False reports an arithmetic failure as a failed call.
    bool JetFireCalculate();

    //! The release and flame for the current inputs; false on an arithmetic failure.
    bool flame(JetFlame& out) const;
    //! Flux [W/m²] at ground distance x [m] from the hole (a Single) and the
    //! distance d1 to the flame base; false on an arithmetic failure.
    bool flux(const JetFlame& jet, double x, float& q, double& d1) const;
};

} // namespace quarn2
