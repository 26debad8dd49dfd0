#pragma once
// What the F-N chart panel and the ranking workbook read before they show anything:
// how far the calculation has come, and the enterprises the chart can be drawn for.

#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

//! The stage (jindu) of the first scenario row; nullopt when there is no scenario, −1 for
//! a Null stage or one that is not a whole number (basedata::storedStage).
std::optional<double> firstScenarioStage(db::Database& projectDb);

//! The refusal of opening the panel: the project has no scenario, or some scenario's stage
//! is Null, not a whole number or below 4 (societal risk not calculated); empty when it may open.
std::optional<std::string> societalRiskPanelRefusal(db::Database& projectDb);

//! The enterprise names in table order (a Null name as an empty text), the chart's scopes
//! after "整个区域".
std::vector<std::string> fnScopeEnterpriseNames(db::Database& projectDb);

} // namespace quarnel::risk
