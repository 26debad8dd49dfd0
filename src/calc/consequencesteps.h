#pragma once
// The outcome steps of the consequence calculation over plain structs: what a
// step reads of the scenario, its hazard source and the source's substance,
// the run values it shares with the other steps, and what it hands back to the
// run to store (the scenario's result group and the result rows). The steps
// run the model objects but never touch a database.

#include "calc/weathercases.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quarn2 {
class Dispatch;
}

namespace quarnel::calc {

class RunControl;

//! The model objects of the main window that the consequence step drives.
struct ConsequenceModels {
    quarn2::Dispatch* explosion = nullptr;      //!< ExplosionClass
    quarn2::Dispatch* vesselBurst = nullptr;    //!< rqClass
    quarn2::Dispatch* poolFire = nullptr;       //!< PoolFireClass
    quarn2::Dispatch* bleve = nullptr;          //!< BLEVEClass
    quarn2::Dispatch* vapour = nullptr;         //!< VaporClass
    quarn2::Dispatch* flammableCloud = nullptr; //!< CpoisonNDClass
    quarn2::Dispatch* toxicCloud = nullptr;     //!< CpoisonR
};

//! A model call the library refused: a property or method the object lacks, or a result that
//! is no number.
class ModelCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! A calculate method that reported a failed call: the model cannot compute the outcome from
//! these inputs (a division by zero, an overflow, thresholds it cannot form). what() is the
//! outcome's disaster mode, as its records would name it ("池火", "中毒扩散:静风,E类").
class OutcomeNotComputed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! A toxic cloud of a substance without a molar mass (none, or 0): the cloud converts its
//! concentrations with it, so the run refuses the source by name (missingMolarMassMessage)
//! instead of leaving its toxic outcome out. So is the burning cloud of a gas of class 2 without
//! one, whose release the release step refuses for it.
class MissingMolarMass : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! The catalogue row of the source's substance. A property that is empty or not a
//! number is missing (nullopt).
struct SubstanceData {
    std::string name; //!< C_name, blanks removed at both ends
    std::optional<double> molarMass, heatOfCombustion, burningRate, lowerExplosionLimit, vapourPressure,
        boilingPoint, toxicA, toxicB, toxicN, exposureLimit;
    std::string dangerousGoodsNumber; //!< W_no
    std::string fireHazardClass;      //!< 建规火险分级, blanks removed at both ends
    std::string relativeLiquidDensity; //!< ytmd as stored
};

//! The hazard source row; a number field that is empty is nullopt.
struct SourceData {
    std::int64_t id = 0;
    std::int64_t enterpriseId = 0;
    std::string name;     //!< as stored
    std::string category; //!< 危险源类别
    std::string phase;    //!< 介质状态
    std::optional<double> substanceNumber, temperature, pressure, inventory, unitCount;
    std::optional<double> x1, y1;
    std::string route; //!< xy
};

//! The scenario row with its release results.
struct ScenarioData {
    std::int64_t key = 0;    //!< sgqjid
    std::string failureMode; //!< 失效模式 as stored
    std::optional<double> frequency;
    std::string componentId;
    bool wholeExplosion = false, poolFire = false, bleve = false, vapourCloud = false, toxic = false;
    bool continuous = false;
    std::optional<double> releasedMass, cloudMass, vapourRate, poolArea;
};

//! Values of the current hazard source that the steps raise and the bookkeeping reads.
struct SourceState {
    bool routeSource = false;
    float liquidDensity = 0; //!< kg/m³; 0 for a medium that is not liquid or without data
    float dominoRadius = 0;
    float fireZoneMax = 0;
    std::string fireWorstScenario;
    float toxicZoneMax = 0;
    std::string toxicWorstScenario;
};

//! Values of the current scenario.
struct ScenarioState {
    float releaseProbability = 0;
    float noIgnitionRemainder = 1;
    float dominoFactor = 0;
    std::string log;
    float molarMass = 0; //!< read by the vapour-cloud step for every scenario, used by the toxic step
};

//! The result group of one disaster mode in the scenario row.
enum class OutcomeGroupKind { WholeExplosion = 0, PoolFire = 1, Bleve = 2, VapourCloud = 3 };

struct OutcomeGroup {
    OutcomeGroupKind kind = OutcomeGroupKind::WholeExplosion;
    double weight = 0;              //!< X全概率
    float domino = 0;               //!< X多米诺
    std::array<float, 6> radii{};   //!< X风险半径1..6, written only where > 0
};

//! A row of 事故后果 (the source, scenario and substance fields are the run's).
struct ConsequenceRow {
    std::string mode; //!< DisasterModeText
    float death = 0, seriousInjury = 0, lightInjury = 0, domino = 0;
    float cutAt = 0; //!< [m] where a cloud outcome's march was cut, 0 when it followed the cloud to its end
    //! The zones of a cut cloud that may reach beyond the cut: 1 death, 2 serious injury, 4
    //! light injury (cutZoneBits)
    int openZones = 0;
};

//! The bits of the zones in ConsequenceRow::openZones and 事故后果.截断伤害区.
inline constexpr int cutZoneBits[3] = {1, 2, 4};

//! A row of 扩散结果.
struct DispersionRow {
    std::string mode; //!< "闪火" or "中毒"
    int weatherCase = 0;
    std::string stability;
    float speed = 0;
    float releaseProbability = 0;
    double ignitionProbability = 0;
    float centre = 0;
    //! 云团范围1.. in order: two for a flash fire, six for a toxic cloud.
    std::vector<std::string> outlines;
};

using ResultRow = std::variant<ConsequenceRow, DispersionRow>;

//! What one step hands back, in the order it produced it.
struct OutcomeOutput {
    std::vector<OutcomeGroup> groups;
    std::vector<ResultRow> rows;
};

//! Everything a step reads besides its own rows.
struct OutcomeContext {
    const ConsequenceModels& models;
    const WeatherCases& weather;
    int terrainCode = 1; //!< list index of the terrain box + 1
    float meanTemperature = 0;
    RunControl& run;
    const SourceData& source;
    const SubstanceData& substance;
    const ScenarioData& scenario;
    SourceState& sourceState;
    ScenarioState& scenarioState;
};

//! The whole explosion or the physical explosion.
OutcomeOutput explosionOutcome(OutcomeContext& context);
//! The pool fire; `skippedForInput` tells the BLEVE step that it logged a skip.
OutcomeOutput poolFireOutcome(OutcomeContext& context, bool& skippedForInput);
OutcomeOutput bleveOutcome(OutcomeContext& context, bool poolFireSkippedForInput);
//! The molar mass (every scenario), then the vapour-cloud explosion and the flash fire.
OutcomeOutput vapourCloudOutcome(OutcomeContext& context);
OutcomeOutput toxicOutcome(OutcomeContext& context);

// ---- the outcomes' weights and the largest each writes
//
// A scenario's outcomes share its release: the fires and the flash fire each take their
// ignition probability of what the earlier ones left unignited (ScenarioState::
// noIgnitionRemainder, 1 at the start), the toxic cloud what they left in the end. So the
// weights of the pool fire (X全概率), the fireball (BLEVE全概率), a flash-fire record and a
// toxic-cloud record (点火概率) of one scenario add up to 1 at most; the explosions are the
// only outcome of their rows. The risk steps' gate holds stored results to these bounds.

//! The ignition probability of a fire or explosion.
inline constexpr double ignitionProbability = 0.09;
//! 池火全概率 and 云爆全概率 (routeAdjustedProbability): at most doubled, on a route source of
//! class "甲".
inline constexpr double largestPoolFireWeight = 2 * ignitionProbability;
inline constexpr double largestVapourCloudWeight = 2 * ignitionProbability;
//! BLEVE全概率: a route source's doubled probability, of what the pool fire left.
inline constexpr double largestBleveWeight = 2 * ignitionProbability;
//! 整体爆炸全概率: the physical explosion is certain, the whole explosion of an inventory
//! 1.5·10⁻⁶ × the cube root of its unit count.
inline constexpr double largestExplosionWeight = 1;
//! 点火概率 of a flash-fire record: the ignition probability of what the fires left.
inline constexpr double largestFlashFireWeight = ignitionProbability;
//! 点火概率 of a toxic-cloud record: what every fire left unignited, all of it without one.
inline constexpr double largestToxicCloudWeight = 1;

// ---- helpers shared by the steps

//! The ignition probability of a pool fire or vapour-cloud explosion: ignitionProbability, and
//! for a route source halved below -100 °C, then doubled for class "甲" or ×1.5 for any other
//! class.
double routeAdjustedProbability(const SourceData& source, const SourceState& state, const SubstanceData& substance);
//! Whether a source's scenarios are released a tenth as often as their 失效概率 says (the release
//! factor of the consequence and individual-risk steps): a gas, as every step reads the medium
//! (hazards::storedMedium), held below 0.3 MPa; a missing pressure is none.
bool lowPressureGas(const std::string& medium, const std::optional<double>& pressure);
//! Whether the release left a vapour to disperse: a vapour rate or a cloud mass above 0. The
//! release step stores the rate to 0.001 kg/s, so a small continuous release whose rate rounds
//! to 0 keeps its cloud (the clouds disperse the cloud's mass, not the rate): a tenth of a
//! kilogram of chlorine harms some 30 m downwind.
bool vapourReleased(const ScenarioData& scenario);
//! Whether the substance has what a toxic cloud is computed from: probit constants (a B or n
//! other than 0 beside them) or an exposure limit other than 0. Without either the toxic outcome
//! is left out with a line in the log, as the substance shows no toxicity.
bool toxicityGiven(const SubstanceData& substance);
//! A fire or blast radius cut down to whole hundredths of a metre.
float truncatedRadius(float radius);
//! The weather piece and letter of a cloud outcome: "闪火:2.5m/s,D类", "中毒扩散:静风,E类".
std::string cloudModeText(const std::string& prefix, const WeatherCase& weatherCase);
//! The progress step of the outcome steps: a "." on the status text, cut back to the
//! starting caption past 30 characters; no yield.
void outcomeProgressDot(RunControl& run);
//! Appends to a scenario's log that the cloud of the outcome `mode` ("中毒扩散:静风,E类") was cut
//! `cutAt` metres downwind, so its zones reach only to there; on a line of its own.
void logCloudCut(std::string& log, const std::string& mode, float cutAt);

//! Results of the fire and blast classes.
struct FireResults {
    float swr = 0, zsr = 0, qsr = 0, quR0 = 0, quR1 = 0;
    std::array<float, 6> levels{}; //!< FxA..FxF
};

//! Typed access to a model object; a refused call throws ModelCallError.
class ModelAccess {
public:
    explicit ModelAccess(quarn2::Dispatch* model);
    void set(const char* property, float value);
    void setDouble(const char* property, double value);
    void setInteger(const char* property, int value);
    void setBoolean(const char* property, bool value);
    void setText(const char* property, const std::string& value);
    float single(const char* property) const;
    std::string text(const char* property) const;
    //! Where [m] the last call of a cloud model cut its cloud (its call note "cloudCutAt"), the
    //! farthest downwind it followed the cloud; 0 when it followed the cloud to its end.
    float cloudCutAt() const;
    //! The levels of that cut cloud that may reach beyond the cut (its call note
    //! "cloudOpenLevels": one bit per level, the model's first level the lowest bit); 0 when the
    //! cloud was not cut.
    int cloudOpenLevels() const;
    //! Calls the calculate method for the outcome `outcome` (its disaster mode); a failed call
    //! throws OutcomeNotComputed naming it.
    void call(const char* method, const std::string& outcome);
    FireResults fireResults() const;

private:
    quarn2::Dispatch* model_;
};

} // namespace quarnel::calc
