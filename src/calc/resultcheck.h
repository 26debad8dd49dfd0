#pragma once
// The checks of the consequence results the risk steps compute with: the outcome weights and
// harm radii of the scenarios, and the cloud records, each within what the consequence step
// writes.

#include <optional>
#include <string>

namespace quarnel::db {
class Database;
class Value;
}

namespace quarnel::calc {

//! Refusal of the risk steps: consequence results that no consequence run could have written.
//! Saving the weather panel (its "修改", then "存盘") sends the chain back to its first step,
//! which computes them anew and takes the records it wrote before out of use.
inline constexpr const char* unreasonableConsequencesMessage =
    "以下危险源的事故后果计算结果不合理，请重新计算事故后果（到[信息管理]->[区域气象信息]中按“修改”再按“存盘”，"
    "再[风险评估]->[风险计算]）：";

//! The disaster modes of a cloud record (扩散结果.灾害模式) that the risk steps compute with,
//! exactly as the consequence step writes them.
inline constexpr const char* flashFireMode = "闪火";
inline constexpr const char* toxicCloudMode = "中毒";

//! The weather case (风向) of a cloud record as the steps read it: 0, 1, 2 (the speed classes)
//! or 3 (calm), a whole number read as the steps read numbers (db::Value::toNumber); nothing
//! for Null and for anything else, which the steps count as no weather case.
std::optional<int> storedWeatherCase(const db::Value& value);

//! The refusal (unreasonableConsequencesMessage and the names) when a current cloud record
//! (扩散结果, yselect set) of a scenario of a hazard source holds a weather case (风向) that
//! storedWeatherCase does not read, Null included; "" otherwise. The weather case is a result
//! of the consequence step: computing the consequences again replaces the record. A record
//! belongs to the scenario whose sgqjid its sgqjID reads as a whole number (db::Value::toInt64),
//! as the risk steps file it; a record of no scenario is never read by them.
std::string checkCloudWeatherCases(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal (unreasonableConsequencesMessage and the names) when a consequence result the
//! risk steps compute with, of a scenario of an existing hazard source, could not have been
//! written by the consequence step: on a scenario row, an outcome weight (全概率) negative or
//! above the largest its outcome writes (largestExplosionWeight, largestPoolFireWeight,
//! largestBleveWeight, largestVapourCloudWeight) or weights adding up to more than 1 (beyond
//! the rounding of single precision), or a harm radius (风险半径) negative or beyond the
//! farthest its model writes: a pool fire's level 1 beyond quarn2::poolFireLevelOneReach of the
//! scenario's pool (液池面积m, as the consequence step reads it; poolFireScanEnd without one),
//! its levels 2 to 4 beyond poolFireScanEnd, any other beyond quarn2::farthestReach; on a
//! current cloud record (tied to its scenario as checkCloudWeatherCases ties it), a disaster
//! mode (灾害模式) other than flashFireMode and toxicCloudMode exactly, an ignition probability
//! (点火概率) negative or above largestFlashFireWeight or largestToxicCloudWeight, a cloud
//! centre (云团中心) negative or beyond farthestReach, a cloud profile (云团范围1 to 4) that does
//! not read as a point list or holds a coordinate beyond it, or a second record of the same
//! scenario, disaster mode and weather case (风向); or a scenario whose pool fire's and
//! fireball's weights and largest flash-fire and toxic-cloud 点火概率 add up to more than 1
//! (each outcome takes its share of what the earlier ones left). Every value is read as the
//! steps read it (db::Value::toDouble, a text only when it is one number in full), as a single,
//! and compared with its bound as a single. Null is refused wherever the consequence step always
//! writes (every weight and radius, the mode, the ignition probability, the centre and the
//! profiles but 云团范围3 and 4 of a flash fire).
std::string checkConsequenceResults(db::Database& projectDb, const std::string& tableSuffix = "");

} // namespace quarnel::calc
