#pragma once
// What the consequence map draws, worked out without a window: the outcome list of a
// scenario (each cloud outcome with its weather case), the angles clouds are turned
// by, and the shapes of the chosen harm zones in world metres. Formtest reads the
// panel, calls these and draws the shapes onto the map picture.

#include "map/maptransform.h"
#include "platform/db/database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel {

//! π as the risk steps write it.
inline constexpr double consequenceMapPi = 3.1415926;

//! Angle [rad, counter-clockwise from world east] of the downwind axis of wind
//! direction 1 (from the east): π + A·π/180 for the map offset angle A [degrees];
//! the same turn the individual-risk and societal-risk steps give their clouds.
double cloudBaseAngle(float mapAngleDegrees);
//! Downwind angle of wind direction k (1 = from the east, clockwise in steps of 22.5°).
double cloudDirectionAngle(float mapAngleDegrees, int k);

enum class OutcomeKind { FireOrExplosion, FlashFire, Toxic };
//! The kind of an outcome from its mode text: "闪火…" flash fire, "中毒…" toxic cloud.
OutcomeKind outcomeKind(const std::string& modeText);

//! One listed outcome of a scenario (one current 事故后果 row). It keeps no row number:
//! a recalculation reuses the result rows for other outcomes, so the drawing finds its
//! row again by scenario and mode.
struct ConsequenceModeItem {
    std::string text;           //!< 灾害模式
    int weatherCase = -1;       //!< 扩散结果.风向 of a cloud outcome's own cloud row; -1 none
};

//! The mode text the consequence step writes for the cloud of kind `kind` ("闪火" or "中毒") in
//! a weather case of `stability` (its code, "1" to "6") and `windSpeed`.
std::string cloudOutcomeModeText(const std::string& kind, const std::string& stability, float windSpeed);

//! The current outcomes of scenario `scenarioId` (sgqjid) in table order. A cloud
//! outcome is paired with the cloud row of its weather case: the row whose mode text,
//! written from its speed and stability as the calculation writes it, equals the
//! outcome's text; failing that, the row whose speed equals the outcome's speed text
//! read as a single (or the calm case). Equal texts take the cases in case order.
std::vector<ConsequenceModeItem> consequenceModes(db::Database& projectDb, std::int64_t scenarioId);

//! The weather piece of a cloud mode text as the calculation writes it:
//! "静风," below 1.2 m/s, else the speed's general single text and "m/s,".
std::string weatherPieceText(float windSpeed);

//! The refusal of the drawing when the project has no scenario or its consequences are
//! not calculated (the stage of the first scenario row); empty when it may draw.
std::optional<std::string> consequenceMapDrawRefusal(db::Database& projectDb);

//! The refusal of opening the panel: the project has no scenario, or some scenario's
//! stage is Null, not a whole number or below 2 (consequences not calculated); empty when it
//! may open.
std::optional<std::string> consequenceMapOpenRefusal(db::Database& projectDb);

//! One item of the panel's cascade lists: the id kept as item data and the shown text.
struct ConsequenceMapListItem {
    std::int64_t id = 0;
    std::string text;
};

//! The enterprises in table order: id and name.
std::vector<ConsequenceMapListItem> consequenceMapEnterprises(db::Database& projectDb);
//! The hazard sources of enterprise `enterpriseId` by source id: id and "id->name".
std::vector<ConsequenceMapListItem> consequenceMapSources(db::Database& projectDb, std::int64_t enterpriseId);
//! The scenarios of hazard source `sourceId` in table order: sgqjid and 失效模式.
std::vector<ConsequenceMapListItem> consequenceMapScenarios(db::Database& projectDb, std::int64_t sourceId);

struct ConsequenceMapRequest {
    std::int64_t sourceId = 0;
    std::int64_t scenarioId = 0;           //!< sgqjid of the listed scenario
    std::string scenarioText;              //!< its 失效模式 as listed
    ConsequenceModeItem mode;
    int direction = 0;                     //!< item of CMBF: 0 all directions, 1..16 one direction
    std::array<bool, 4> zones{};           //!< zone i ticked (and enabled)
    float mapAngleDegrees = 0;             //!< Txtjiaodu
};

//! One zone to draw: a circle of `radius` m around (x, y), or an outline (point-list
//! text, world metres) shifted by (dx, dy).
struct ZoneShape {
    int zone = 0;
    bool circle = false;
    float radius = 0, x = 0, y = 0;
    std::string outline;
    float dx = 0, dy = 0;
    //! How far the zone reaches from its source [m]: the radius, or the cloud's reach.
    float reach = 0;
    //! [m] Where the march of a cloud zone's cloud was cut, so that the zone is known only up
    //! to there and may reach farther; 0 when the cloud was followed to its end, or the zone
    //! ended before the cut.
    double cutAt = 0;
};

//! Whether the zone holds the whole picture of `width` × `height` picture units shown with
//! `transform`: nothing of its outline lies on the picture, which lies inside it. An outline
//! that cannot be read holds nothing.
bool zoneCoversPicture(const ZoneShape& shape, const MapTransform& transform, float width, float height);

//! Whether a zone reaching `distance` m from its source was cut at the models' reach: the
//! cloud models follow a cloud no farther (quarn2::farthestReach), so a zone that gets there
//! is known only up to there and may reach farther.
bool cutAtModelsReach(double distance);

//! What a cloud outcome's 事故后果 row (the current one of a recordset) tells of its cloud's cut.
struct StoredCut {
    //! [m] where the march was cut (截断距离); 0 when it followed the cloud to its end, as a row
    //! of an older version without the field or with Null in it tells
    double at = 0;
    //! The death, serious-injury and light-injury zones that may reach beyond the cut (截断伤害区)
    std::array<bool, 3> zones{};
    //! 截断伤害区 is missing or Null: the row was written by a version that did not tell the
    //! zones apart, and showed every zone of a cut cloud as cut (and a zone that gets to the
    //! models' reach as cut there)
    bool olderRow = false;
    //! The row holds what no consequence run writes: a 截断距离 that is no number, negative or
    //! beyond the models' reach, or nearer than a radius of its zones (a zone never reaches
    //! beyond its cut); a 截断伤害区 that is no whole number of the outcome's zone bits, or that
    //! marks a zone of a cloud that was not cut. Nothing else of it is then read.
    bool damaged = false;
};

//! The cut of an outcome of `kind` (a flash fire has only its death zone; other kinds are not
//! clouds and tell none) whose death, serious-injury and light-injury radii read `radii` [m].
StoredCut storedCut(const db::Recordset& row, OutcomeKind kind, const std::array<double, 3>& radii);

//! A cloud outcome's row whose cut is damaged (StoredCut::damaged): what() is the refusal that
//! names its hazard source and says how to compute it anew.
struct DamagedCut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

//! The hazard source (危险源.id) of every scenario (事故情景.sgqjid) by its id: the first row of
//! each id, as a search from the top finds it.
std::unordered_map<std::int64_t, std::int64_t> sourcesOfScenarios(db::Database& projectDb);

//! The refusal (calc::unreasonableConsequencesMessage and the names) of the hazard sources of
//! scenarios `scenarioIds` (事故后果.ID), or, for one that belongs to no source any more, the
//! name the row stores (`storedNames`, beside each).
std::string damagedCutRefusal(db::Database& projectDb, const std::vector<std::int64_t>& scenarioIds,
                              const std::vector<std::string>& storedNames);

//! The hint over the map after a drawing: the zones (by their legend labels) whose harm
//! covers the whole map, and those of a cloud whose march was cut `cutAt` m from its source.
//! Empty when there are neither.
std::string zoneDrawingHint(const std::vector<std::string>& coveringMap, const std::vector<std::string>& cut,
                            double cutAt);

//! The shapes of the requested zones, in zone order. The outcome is read afresh: the
//! scenario must still be the source's with the listed name, and the current 事故后果
//! row is the one of that scenario (ID), name (事故情景) and mode (灾害模式); a cloud
//! outcome's cloud row is that of its weather case, still paired with the mode's text.
//! Nothing when the source, the scenario, the outcome row or its cloud row no longer
//! matches; a zone whose radius or reach is not above 0, whose outline is empty or
//! unreadable, is left out. A cloud outcome whose row holds a damaged cut (StoredCut) throws
//! DamagedCut.
std::vector<ZoneShape> planConsequenceMap(db::Database& projectDb, const ConsequenceMapRequest& request);

//! The suggested file name of the picture export: enterprise, "：", the source name
//! (what follows the first ">" of the source item), "_后果图"; line breaks are taken
//! out of the names and path separators become "_".
std::string consequencePictureName(const std::string& enterpriseText, const std::string& sourceItemText);

} // namespace quarnel
