#pragma once
// The reaches a toxic puff's march finds, checked against the reaches worked out from the
// puff's own formulas (support/cloudformulas.h), apart from the model.

#include "support/cloudformulas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace quarnel::test::cloud {

//! The thresholds [mg/m³] of the toxic levels 1 to 5 of a puff in u m/s.
inline std::vector<float> puffThresholds(const ToxicProbit& s, double u)
{
    std::vector<float> thresholds;
    for (const double probit : levelProbits)
        thresholds.push_back(s.threshold(probit, exposureMinutes(false, u)));
    return thresholds;
}

//! Checks the reaches FxA to FxE of a toxic puff of `mass` kg released 1.4 m up, followed to
//! its end, against the reaches worked out on the march's grid: at least the reach on the times
//! of its first pass, which it evaluates, at most the reach on every 2 s, and within one
//! position and one coarse time step of travel (2 m + 10 s · u) of that. A level gets a reach
//! only with an outline: where it is reached 1 m off the axis. The march's grid aside, 2 m of
//! rounding both ways.
inline void expectReachesOfTheFormulas(const std::array<float, 5>& reach, const ToxicProbit& s, double mass, double u,
                                       int stability, int ground, const std::string& name)
{
    const std::vector<float> thresholds = puffThresholds(s, u);
    const double q = static_cast<double>(static_cast<float>(mass * 1e6));
    const PuffReaches axis = puffReaches(q, u, stability, ground, 1.4, true, thresholds);
    const PuffReaches aside = puffReaches(q, u, stability, ground, 1.4, true, thresholds, 1);
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string level = name + ", level " + std::to_string(k + 1) + ": " + std::to_string(reach[k]) +
                                  " m, worked out " + std::to_string(axis.onFirstPassTimes[k]) + " to " +
                                  std::to_string(axis.onEveryTwoSeconds[k]) + " m";
        if (aside.onEveryTwoSeconds[k] == 0) {
            EXPECT_EQ(reach[k], 0) << level;
            continue;
        }
        if (aside.onFirstPassTimes[k] == 0 && reach[k] == 0)
            continue; // an outline only between the times of the first pass
        EXPECT_GE(reach[k], axis.onFirstPassTimes[k] - 2) << level;
        EXPECT_LE(reach[k], axis.onEveryTwoSeconds[k] + 2) << level;
        if (aside.onFirstPassTimes[k] > 0) {
            EXPECT_GE(reach[k], axis.onEveryTwoSeconds[k] - (2 + 10 * u)) << level;
        }
    }
}

} // namespace quarnel::test::cloud
