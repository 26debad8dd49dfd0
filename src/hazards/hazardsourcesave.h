#pragma once
// The whole save of the hazard-source panel as plain code: the ordered checks, the
// classification of the substance into disaster modes, the record write and the scenario
// generation. The panel calls it with what it shows; the build's example project calls it
// with the sources it describes, so that both store exactly what a save stores.

#include "hazards/hazardsourcecheck.h"
#include "hazards/hazardsourcestore.h"

#include <optional>
#include <string>

namespace quarnel::db {
class Database;
}

namespace hazards {

//! What the refusal of an annual mean temperature the weather panel's save would refuse (none, no
//! number, or one no region has: basedata::meanTemperatureTextMessage) adds: the panel's project
//! commands are locked while the source is edited.
inline constexpr const char* meanTemperatureAdvice =
    "请按“忽略”后到[信息管理]->[区域气象信息]中修改全年平均气温并存盘，再修改危险源。";

struct HazardSourceSaveOutcome {
    //! The message of the first check, of the weather panel's annual mean temperature, of the
    //! classification or the bounds of the shown boxes that refused, of a count whose scenarios
    //! would happen once a year or more, or of a key beyond 2³¹ − 1; nothing was written.
    std::optional<std::string> refusal;
    //! The stored source and its scenarios, when nothing refused.
    SavedHazardSource saved;
};

//! Checks `form` (whose texts the checks may fill, see checkHazardSource), classifies its
//! substance from the catalogue of `systemDb` and saves it: source `id` is updated, or
//! without an id a new source of enterprise `enterpriseId` is inserted at `placement`.
//! `meanTemperatureText` is the weather panel's annual mean temperature as shown. A database
//! failure throws and leaves the project as it was.
HazardSourceSaveOutcome saveHazardSourceForm(quarnel::db::Database& projectDb, quarnel::db::Database& systemDb,
                                             HazardSourceForm& form, const std::string& meanTemperatureText,
                                             std::optional<int> id, int enterpriseId,
                                             const HazardSourcePlacement& placement);

} // namespace hazards
