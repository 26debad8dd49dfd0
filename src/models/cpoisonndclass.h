#pragma once
// Flammable cloud: the outlines where a dispersing cloud reaches a
// concentration threshold (outline A) and half of it (outline B).

#include "models/gaussiancloudcore.h"
#include "models/value.h"

#include <string>

namespace quarn2 {

class CpoisonNDClass {
public:
    VbBoolean continnue;    //!< True: continuous release (plume); False: puff
    float cND = 0;          //!< [mg/m³] threshold of outline A; outline B uses cND / 2
    float averspeedA = 0;   //!< [m/s] wind speed
    std::string stableProbA; //!< stability class "A" to "F" or "1" to "6" (read as written)
    int groundCode = 0;     //!< terrain class 1 to 5
    float Zzz = 0;          //!< [m] release height
    double successMass = 0; //!< [kg] (puff) or [kg/s] (plume) released amount
    Value ZNDXYA;           //!< CloudProfileText of outline A, an empty text when there is none
    Value ZNDXYB;           //!< the same for outline B
    float CenterA = 0;      //!< [m] half the farthest downwind reach of cND
    float CenterB = 0;      //!< [m] half the farthest downwind reach of cND / 2
    float CenterAy = 0;     //!< [m] half-width of outline A as the march left it; never reset by a call
    float CenterBy = 0;     //!< [m] the same for outline B

    //! Computes the results above. A threshold not above 0.00001 is none: the call ends with
    //! empty outlines and zero distances and returns true, as does a cloud that reaches no
    //! threshold. A failure of the cloud core (a plume without wind, a stability text that names
    //! no class, a concentration beyond a Single) ends it with those same results and returns
    //! false: a failed call. A cloud the march cannot follow to its end (the models' reach, a cap
    //! of its loops) keeps its outlines and centres up to where the march stopped and returns
    //! true, as the toxic cloud does; cloudCutAt says where.
    bool CpoisonCalculate();

    //! What the cloud core counted in the last call (not a property of the interface): how
    //! far its marches and searches went; all 0 when the call ended before the core ran.
    CloudCoreCounts marchCounts;
    //! [m] Where the last call's march was cut; 0 when it was not (see the toxic cloud). Not a
    //! property of the interface: the call note "cloudCutAt".
    float cloudCutAt = 0;
    //! The outlines of a cut cloud that may reach beyond the cut: 1 for A (ZNDXYA, CenterA), 2
    //! for B; 0 when the cloud was followed to its end (see the toxic cloud). The call note
    //! "cloudOpenLevels".
    int cloudOpenLevels = 0;
};

} // namespace quarn2
