#pragma once
// What the calculation steps check of the stored data they read, once their stage gate has
// let the run go on and before they write anything. A project file written by another
// program or an older version can hold values that no save of this program could write (a
// frequency that is a word, a negative head count, a wind rose without data); computing with
// them gives figures that look right and are not, so the step refuses and names what is wrong.
// The refusal ends the chain like any other status text.

#include "calc/weatherpanelinput.h"

#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
class Value;
}

namespace quarnel::calc {

//! Refusal of a step whose hazard sources hold values no save could write: followed by the
//! sources' names (hazards::sourceLabel) joined by dataCheckNameSeparator.
inline constexpr const char* unreasonableSourcesMessage = "以下危险源的数据不合理，请修改后再计算：";
//! The same for population areas.
inline constexpr const char* unreasonableAreasMessage = "以下人口区域的数据不合理，请修改后再计算：";
inline constexpr const char* dataCheckNameSeparator = "、";
//! Refusal of a step that reads the weather panel when its wind rose holds no frequency.
inline constexpr const char* noWeatherDataMessage = "区域气象条件没有数据，请到[信息管理]->[区域气象信息]中输入！";
//! Refusal of a step whose weather panel breaks a rule of the weather editor's save: the
//! prefix, the editor's own message, the suffix.
inline constexpr const char* unusableWeatherPrefix = "区域气象条件不能用于计算：";
inline constexpr const char* unusableWeatherSuffix = "请到[信息管理]->[区域气象信息]中修改后存盘！";
//! A population area without a name.
inline constexpr const char* unnamedAreaLabel = "(无名称)";

//! The message followed by the names joined by "、".
std::string listRefusal(const char* message, const std::vector<std::string>& names);

//! A stored 失效概率 [per year] as the steps compute with it: Null or an empty text is 0; a
//! number, or a text that is one number, read as single precision. Nothing when it is not a
//! number, negative, or not finite once read as single precision.
std::optional<float> storedFailureFrequency(const db::Value& value);

//! The consequence step's release probability: a value of 1 or more counts as 0.0009. Only the
//! exposure rows of packaged explosives reach it (their 失效概率 is 1 by design); every other
//! row of 1 or more is refused by checkScenarioFrequencies before the run. The risk steps
//! count the exposure rows in full: their frequency is the outcome's own field.
float cappedScenarioProbability(float probability);

//! The refusal (unreasonableSourcesMessage and the names, in table order of 危险源) when a
//! scenario of a hazard source holds a 失效概率 that storedFailureFrequency refuses or that
//! lies outside the bound of its row (less than once a year; at most once a year on the
//! exposure rows of packaged explosives, 部件ID "9"); "" when every one is within.
//! `tableSuffix` selects the table set ("" or "新建"). Scenarios of no existing hazard source
//! are read by no step and not checked.
std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix = "");

//! As checkScenarioFrequencies, and also when a scenario holds a hole size (泄漏尺寸mm) or a
//! release value (泄漏速率, 蒸气云质量, 液池面积, 蒸发率, 泄漏量) the scenario editor could not
//! have stored: not Null, not empty and not a number within its bound. The check of the
//! steps that compute with them, the release and the consequence step.
std::string checkScenarioValues(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal (unreasonableSourcesMessage and the names) when a current cloud record
//! (扩散结果, yselect set) of a scenario of a hazard source holds a weather case (风向) that
//! is neither Null nor one of 0, 1, 2 (the speed classes) and 3 (calm); "" otherwise.
std::string checkCloudWeatherCases(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal of a step whose weather panel could not have been saved by the weather editor:
//! noWeatherDataMessage when the wind rose holds no frequency at all; otherwise the wind-rose
//! rules of the editor's save (every one of the 16 directions with a speed and a frequency
//! above 0, the frequencies adding up to 50 to 100 %) and, when `stabilityRead`, its rules of
//! the stability classes (adding up to 80 to 100 %), their message between
//! unusableWeatherPrefix and unusableWeatherSuffix; "" when the panel passes.
std::string weatherRefusal(const WeatherPanelInput& weather, bool stabilityRead);

//! The refusal (unreasonableAreasMessage and the names, in table order) when a population
//! area holds a head count or an area (mianji) that is negative or not a number, or a
//! presence rate or protection factor outside 0 to 1, or any of them not finite; "" otherwise.
//! Empty values are left to the step's own rules.
std::string checkPopulationAreas(db::Database& projectDb);

} // namespace quarnel::calc
