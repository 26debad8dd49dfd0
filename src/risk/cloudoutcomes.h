#pragma once
// The flash-fire and toxic clouds of a scenario, one record per weather case, spread over the
// calm share, over a speed class as a whole (route sources) or over the 16 wind directions
// (point sources) with the wind-class table; the vapour-cloud explosion goes with the flash-fire
// records, at the source or at the drifted cloud centre.

#include "risk/gridaccumulation.h"
#include "risk/windclasses.h"

#include <array>
#include <string>
#include <vector>

namespace quarnel::calc {
class RunControl;
}

namespace quarnel::risk {

//! One row of 扩散结果 as the walk reads it.
struct CloudRecord {
    std::string disasterMode;  //!< "闪火" or "中毒"
    int weatherCase = 0;       //!< 0..2 speed class, 3 calm
    float ignitionWeight = 0;  //!< 点火概率
    float centreDistance = 0;  //!< 云团中心 [m]
    std::array<std::string, 4> outlines; //!< 云团范围1..4 (CloudProfileText; empty = absent)
};

//! The wind geometry of a run: θk = ρ − (k − 1)·π/8 with ρ = π + a·π/180 (a: the map's offset
//! angle in degrees), π taken as 3.1415926; θk is the angle of the downwind direction of wind row k.
struct WindGeometry {
    static constexpr double pi = 3.1415926;
    double rotation = pi;
    explicit WindGeometry(float offsetAngleDegrees) : rotation(pi + offsetAngleDegrees * pi / 180) {}
    double directionAngle(int k) const { return rotation - (k - 1) * pi / 8; }
};

//! What the walk takes from the scenario loop.
struct CloudScenario {
    const RoutePieces* route = nullptr; //!< the pieces of a route source's route, else null
    float sourceX = 0, sourceY = 0;
    float frequency = 0;                //!< P, the scenario frequency per year
    BandTable explosion;                //!< the vapour-cloud explosion levels (may be empty)
};

//! Walks the scenario's records of one disaster mode ("闪火" or "中毒") in table order: a dot and
//! a yield per record; returns false when a stop was requested.
bool walkCloudRecords(const std::vector<CloudRecord>& records, const std::string& mode, const CloudScenario& scenario,
                      const WindClassTable& wind, const WindGeometry& geometry, GridAccumulator& accumulator,
                      calc::RunControl& control);

} // namespace quarnel::risk
