#pragma once
// The blast routine shared by the explosion, vapour-cloud-explosion and
// vessel-burst classes: from a TNT-equivalent mass it scans scaled distance in
// steps of 0.1 and records the distances of fixed overpressures (harm
// criteria, damage zones) and of the six lethality levels.

#include "models/lethality.h"

#include <array>

namespace quarn2 {

//! How the overpressure is rounded: the explosion and vapour-cloud classes round
//! the bracket and then the product to Singles, the vessel burst keeps doubles.
enum class BlastArithmetic { Single, Double };

struct BlastResults {
    std::array<float, 5> quR{}; //!< [m] damage zones 0 (domino) to 4
    float swr = 0;              //!< [m] death radius
    float zsr = 0;              //!< [m] serious-injury radius
    float qsr = 0;              //!< [m] light-injury radius
    float ccr = 0;              //!< [m] property-damage radius
    std::array<float, 6> fx{};  //!< [m] distances of lethality levels 1 to 6
};

//! Overpressure [Pa] of a TNT blast at scaled distance z [m/kg^(1/3)].
double blastOverpressure(float z, BlastArithmetic arithmetic);

//! Scaled distance of step n: n / 10 as a Single.
float blastScaledDistance(float n);

//! Runs the blast scans for the TNT mass `tntMass` [kg] (greater than 0). The
//! radii pass runs when `radiiPass` is set; the level pass always. `levels` and
//! `zones` are the object's tables, built or filled here when needed.
//! Returns false, leaving `results` untouched, when the mass is so large that
//! its start step lies beyond 2^53 (about 7·10^50 kg TNT), where the scan grid
//! cannot tell its steps apart, or that a distance lies beyond the models' reach
//! (farthestReach): an arithmetic failure of the calling model.
[[nodiscard]] bool TntBlastModel(double tntMass, bool radiiPass, BlastArithmetic arithmetic, LethalityLevelTable& levels,
                   DamageZoneThresholds& zones, BlastResults& results);

//! Writes the results into a blast class's result properties; a default
//! BlastResults sets them all to 0, as every call first does.
template <class Model>
void storeBlastResults(const BlastResults& results, Model& model)
{
    model.quR0 = results.quR[0];
    model.quR1 = results.quR[1];
    model.quR2 = results.quR[2];
    model.quR3 = results.quR[3];
    model.quR4 = results.quR[4];
    model.swr = results.swr;
    model.zsr = results.zsr;
    model.qsr = results.qsr;
    model.ccr = results.ccr;
    model.FxA = results.fx[0];
    model.FxB = results.fx[1];
    model.FxC = results.fx[2];
    model.FxD = results.fx[3];
    model.FxE = results.fx[4];
    model.FxF = results.fx[5];
}

} // namespace quarn2
