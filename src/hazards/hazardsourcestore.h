#pragma once
// Reading, saving and deleting hazard sources (table 危险源) with their accident
// scenarios (事故情景). A save writes the record, removes the source's old scenarios and
// writes the newly generated ones in one transaction; a deletion is one transaction too.

#include "hazards/hazardcategory.h"
#include "hazards/scenariogeneration.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
class Recordset;
class Value;
}

namespace hazards {

//! The values a save writes into 危险源, as the panel holds them.
struct HazardSourceRecord {
    //! Textwxy(0..9), in the order of textFields(); numeric fields are converted by the
    //! store (an empty text stores Null, a text that is not a number fails the save).
    std::array<std::string, textBoxCount> texts;
    std::string categoryText; //!< the list text of Combwxy; the store keeps what 危险源类别 holds
    std::string mediumState;  //!< Combstat as shown
    std::string containment;  //!< "0", "1" or "-" and the mitigation rate
    std::array<bool, componentCount> components{};
};

//! Where a newly inserted source lies: a source added afresh has no position until it is
//! placed on the map; a copy keeps the position of the source it copies.
struct HazardSourcePlacement {
    std::optional<float> x1, y1; //!< world metres
    std::string route;           //!< PointListText of a pipeline; empty for points
};

//! What the checks and the classification settled for the generation.
struct GenerationValues {
    ModeSwitches modes{};
    bool unitRupture = false;
    float evaporationFraction = 0;
    int unitCount = 1;
    float containmentFactor = 1;
};

struct SavedHazardSource {
    int id = 0;
    std::string name; //!< 危险源名称 as stored
    std::vector<GeneratedScenario> scenarios;
    //! Set when a generated scenario would reach its frequency bound (once a year, the
    //! exposure rows aside): nothing was written, and this is the largest unit count whose
    //! scenarios stay within (0 when not even one unit does).
    std::optional<int> unitCountLimit;
};

//! The 危险源 field bound to Textwxy(i).
const std::array<const char*, textBoxCount>& textFields();

//! The containment value of a save: the index for types 0 and 1, else "-" and the
//! absolute mitigation rate ("2.5" gives "-2.5", "0" gives "-0").
std::string containmentText(int containmentIndex, const std::string& mitigationText);

//! Updates source `id` (texts trimmed) or, without an id, inserts a new source of
//! enterprise `enterpriseId` (texts as typed) at `placement`; then replaces the source's
//! scenarios by those generated from the stored row. All or nothing: a failure throws
//! and leaves the database as it was; so does a key beyond 2³¹ − 1 (db::IdRangeError).
//! Scenarios that would reach their frequency bound are not written, nor is the source:
//! see SavedHazardSource::unitCountLimit.
SavedHazardSource saveHazardSource(quarnel::db::Database& db, std::optional<int> id, int enterpriseId,
                                   const HazardSourceRecord& record, const HazardSourcePlacement& placement,
                                   const GenerationValues& values, const FailureRateTable& rates);

//! The generation input of a stored source row.
ScenarioSource scenarioSourceOf(quarnel::db::Database& db, int id, const GenerationValues& values);

//! Writes the rows as scenarios of source `id`, each at stage 0.
void insertScenarios(quarnel::db::Database& db, int sourceId, const std::vector<GeneratedScenario>& rows);

//! Deletes source `id` and its scenarios, withdraws their consequence and dispersion
//! results from display, and lowers the first scenario row's stage from 3 or 4 to 2:
//! all in one transaction. Returns the number of scenarios deleted.
int deleteHazardSource(quarnel::db::Database& db, int id);

//! One scenario in the list of its source.
struct ScenarioListItem {
    int scenarioId = 0; //!< sgqjid
    std::string failureMode;
};

//! The scenarios of source `id`, by 部件ID as text, then hole size (then insert order).
std::vector<ScenarioListItem> listScenarios(quarnel::db::Database& db, int sourceId);

//! The 危险源 row of source `id`; empty when there is none.
quarnel::db::Recordset readHazardSource(quarnel::db::Database& db, int id);

//! The Chinese name (C_name) of the substance a stored 物质编号 names; nothing when the
//! stored text is no whole number or no substance has that number.
std::optional<std::string> substanceNameOf(quarnel::db::Database& systemDb, const std::string& storedNumber);

//! The route an older two-point pipeline gets: "x1,y1|x2,y2|", each coordinate as a Single.
std::string twoPointRouteText(double x1, double y1, double x2, double y2);

//! Stores `route` as the route (xy) of source `id`; a missing source changes nothing.
void storeHazardRoute(quarnel::db::Database& db, int id, const std::string& route);

//! Where a copy of source `id` lies: its position when both coordinates are stored, and
//! its route (empty when it has none). A missing source gives an unplaced copy.
HazardSourcePlacement placementOfCopy(quarnel::db::Database& db, int id);

} // namespace hazards
