#pragma once
// Toxic cloud: the lethality zones of a dispersing toxic cloud, from the toxic
// probit Y = A + B ln(C^n t) (C in ppm, t in minutes).

#include "models/gaussiancloudcore.h"
#include "models/value.h"

#include <array>
#include <optional>
#include <string>

namespace quarn2 {

//! The probit whose probability ProbitToProbability reaches `target`, searched
//! by halving from `lo` towards `hi` in Singles (the wind-frequency levels).
//! NaN when the search has not settled after its cap of rounds.
float searchProbitForProbability(float lo, float hi, float target);

class CpoisonR {
public:
    float Zzz = 0;          //!< [m] release height
    float Mw = 0;           //!< [g/mol] molar mass; not above 0: set to 40
    VbBoolean continnue;    //!< True: plume; False: puff
    float cND = 0;          //!< [mg/m³] exposure limit, for the probit constants when one is missing
    Value averspeedA;       //!< [m/s] wind speed (a number)
    Value stableProbA;      //!< stability class, made upper case before it is read
    int groundCode = 0;     //!< terrain class 1 to 5
    float cAA = 0;          //!< toxic probit constant A (made up when one constant is missing)
    float cBB = 0;          //!< toxic probit constant B
    float cNN = 0;          //!< toxic probit exponent n
    double successMass = 0; //!< [kg] (puff) or [kg/s] (plume) released amount
    float IDLHV = 0;        //!< [ppm] immediately dangerous concentration; above 0 selects the IDLH levels
    float WindF = 0;        //!< frequency of the wind case; above 0.01 and not 1 selects the wind-frequency levels
    float FxA = 0, FxB = 0, FxC = 0, FxD = 0, FxE = 0, FxF = 0; //!< [m] farthest reach of levels 1 to 6
    std::string FnAS, FnBS, FnCS, FnDS, FnES, FnFS;             //!< CloudProfileText of levels 1 to 6

    //! Computes the results above. A released amount of exactly 0 ends the call with every
    //! result 0 and empty and returns true: nothing disperses. So does a cloud that reaches no
    //! threshold: no zone is its result. The call returns false, a failed call, where the class
    //! cannot compute: it cannot form the thresholds of its levels (a constant missing and an
    //! exposure limit not above 0.00001 to make them up from; a threshold or reference
    //! concentration beyond a Single, or one so small that it rounds to 0 and would be reached
    //! everywhere; a wind speed that is no number, a puff without wind), or the cloud core fails
    //! (a plume without wind, a stability text that names no class, a concentration beyond a
    //! Single). The results then stay as the call left them: all 0 and empty, since they are
    //! written only after the whole march. A cloud the march cannot follow to its end (the
    //! models' reach, a cap of its loops) is cut there: every level keeps its reach and outline
    //! up to where the march stopped, the call returns true, and cloudCutAt says where.
    bool CpoisonCalculate();

    //! What the cloud core counted in the last call (not a property of the interface): how
    //! far its marches and searches went; all 0 when the call ended before the core ran.
    CloudCoreCounts marchCounts;
    //! [m] Where the last call's march was cut, the farthest downwind position it followed; 0
    //! when it followed its cloud to the end or did not march. Not a property of the
    //! interface: the program reads it as the call note "cloudCutAt".
    float cloudCutAt = 0;
    //! The levels of a cut cloud that may reach beyond the cut, one bit each (1 for FxA, 2 for
    //! FxB, … 32 for FxF): their reaches and outlines are known only up to there. A level that
    //! ended before the cut has its bit clear, as has every level of a cloud followed to its
    //! end. The call note "cloudOpenLevels".
    int cloudOpenLevels = 0;

    //! The thresholds [mg/m³] of the level set of the current inputs, after the
    //! probit constants are settled; a level not computed is 0. Also gives the
    //! reference concentration c of the plume march. nullopt: the thresholds cannot
    //! be formed, and the call fails.
    struct LevelSet {
        std::array<float, 6> thresholds{};
        int count = 0;
        //! Levels of the set that its own rule leaves without a threshold (the IDLH set's
        //! levels 3 and 4 when the IDLH concentration is at or above the 50 % one): their
        //! results stay 0 and empty. Every other level of the set needs a threshold above 0.
        std::array<bool, 6> leftOut{};
        float referenceConcentration = 0;
    };
    std::optional<LevelSet> prepareLevels();

private:
    std::array<float, 6> probits_{}; // the object's ToxicProbitTable
};

} // namespace quarn2
