#pragma once
// The harm zones of one accident scenario for the societal risk.
//
// Fire and blast outcomes give rings of their harm radii around the source (octagons). The
// toxic cloud and the flash-fire cloud give one zone set per cloud record of the consequence
// step, and in the three wind cases one per wind direction, weighted by the joint probability
// of that direction and speed class (for a point source smoothed over the two neighbouring
// directions). The vapour-cloud explosion is placed through the flash-fire records: at the
// source in calm, at the drifted cloud centre per wind direction.
//
// A pipeline's zone sets are the same, built around the place of the harm and counted at every
// piece of its route; its clouds in a wind case are the bare profiles turned to the direction,
// neither widened by the half sector nor smoothed over the neighbouring directions: the places
// along the route already spread the cloud the way widening and smoothing stand in for around
// a single point.
//
// Each zone set goes to a sink, which in the run pre-fills a result row and counts it.

#include "risk/routezones.h"
#include "risk/sourceroute.h"
#include "risk/windclasses.h"
#include "risk/zonefatalities.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace quarnel::calc {
class RunControl;
}

namespace quarnel::risk {

//! π as the societal-risk step takes it (single precision).
inline constexpr float societalPi = 3.1415925f;

//! Lethality of harm level k = 1..6 of a fire or blast outcome (its radius field k).
inline constexpr float RadiusLevelFactor[7] = {0, 1, 0.1f, 0.01f, 0.001f, 0.0001f, 0.00001f};
//! Lethality inside toxic outline k = 1..6 (云团范围k).
inline constexpr float CloudLevelFactor[7] = {0, 1, 0.5f, 0.1f, 0.01f, 0.001f, 0.0001f};

//! A fire or blast outcome of a scenario: its frequency factor and harm radii 1..4 [m]
//! (nullopt where the field is Null).
struct OutcomeFields {
    bool on = false; //!< the scenario's switch of the outcome is True
    std::optional<float> weight;
    std::array<std::optional<float>, 4> radius;
};

//! What a scenario row (事故情景) gives the harm zones.
struct ScenarioOutcomes {
    float frequency = 0; //!< 失效概率 f [1/year]
    OutcomeFields wholeExplosion; //!< 整体爆炸: radii 1-3
    OutcomeFields fireball;       //!< BLEVE: radii 1-3
    OutcomeFields poolFire;       //!< 池火: radii 1-3
    OutcomeFields vapourCloud;    //!< 云爆/LEF: radii 1-4, placed by the flash-fire records
    bool toxic = false;           //!< 有毒扩散
};

//! One cloud record (扩散结果) of the scenario.
struct CloudRecord {
    std::string mode;                     //!< 灾害模式: "中毒" or "闪火"
    std::optional<int> weatherCase;       //!< 风向: 0..2 the speed classes, 3 calm
    std::optional<float> ignition;        //!< 点火概率
    std::optional<float> centre;          //!< 云团中心 [m downwind]
    std::array<std::string, 4> outlines;  //!< 云团范围1..4 (Null as empty)
};

//! Where the hazard source lies: a point, or a pipeline route cut into pieces.
struct SourcePlace {
    float x = 0;
    float y = 0;
    std::optional<RoutePieces> route; //!< nullopt for a point source
    bool isRoute() const { return route.has_value(); }
};

//! A zone set as it is handed over to a counter.
struct ZoneSet {
    //! A point source's zones as point-list texts, from index 0 without gaps; the rest empty.
    std::array<std::string, 4> zones;
    std::array<float, 4> values{};    //!< [1/year]
    int count = 0;
    //! A point source: added to every point; also the place of the harm for the protection
    //! factor. A pipeline: the place of the harm seen from the piece of the route (the drift of
    //! a cloud's explosion), added with the piece's middle.
    float dx = 0;
    float dy = 0;
    HarmKind kind = HarmKind::Fire;
    //! A pipeline's zone set: `outlines` around the place of the harm, counted at every piece.
    bool alongRoute = false;
    std::vector<ZoneOutline> outlines;

    void add(std::string zone, float value);
};

//! Receives every zone set with at least one zone.
class ZoneSetSink {
public:
    virtual ~ZoneSetSink() = default;
    virtual void handOver(const ZoneSet& set) = 0;
};

//! The wind of the run: the wind-class table and the map rotation θ0 = π + a·π/180.
struct SocietalWind {
    WindClassTable classes;
    float theta0 = societalPi;
    //! Direction angle of wind row j = 1..16 (downwind, counter-clockwise from east).
    float directionAngle(int j) const;
    //! Joint probability of direction j (1..16, wrapping) and speed class k.
    float probability(int j, int k) const;
    //! P(j, k)/2 + P(j − 1, k)/4 + P(j + 1, k)/4, directions wrapping round.
    float smoothed(int j, int k) const;
};

//! Builds every zone set of one scenario and hands it to `sink`. A progress dot per cloud
//! record; a stop ends the scenario's outcome work. A coordinate text that is not a
//! number throws PointListError.
void BuildScenarioHarmZones(const ScenarioOutcomes& scenario, std::span<const CloudRecord> clouds,
                            const SourcePlace& source, const SocietalWind& wind, ZoneSetSink& sink,
                            calc::RunControl& run);

} // namespace quarnel::risk
