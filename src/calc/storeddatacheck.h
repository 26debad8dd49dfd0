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
//! sources' names joined by dataCheckNameSeparator.
inline constexpr const char* unreasonableSourcesMessage = "以下危险源的数据不合理，请修改后再计算：";
//! The same for population areas.
inline constexpr const char* unreasonableAreasMessage = "以下人口区域的数据不合理，请修改后再计算：";
inline constexpr const char* dataCheckNameSeparator = "、";
//! Refusal of a step that reads the weather panel when its wind rose holds no frequency.
inline constexpr const char* noWeatherDataMessage = "区域气象条件没有数据，请到[信息管理]->[区域气象信息]中输入！";
//! A hazard source without a name is listed by its id.
inline constexpr const char* unnamedSourcePrefix = "(无名称)危险源";
//! A population area without a name.
inline constexpr const char* unnamedAreaLabel = "(无名称)";

//! The message followed by the names joined by "、".
std::string listRefusal(const char* message, const std::vector<std::string>& names);

//! A stored 失效概率 [per year] as the steps compute with it: Null or an empty text is 0; a
//! number, or a text that is one number, read as single precision. Nothing when it is not a
//! number, negative, or not finite once read as single precision.
std::optional<float> storedFailureFrequency(const db::Value& value);

//! The consequence step's release probability: a value of 1 or more counts as 0.0009. The risk
//! steps do not cap their scenario frequency: the whole-exposure row of an explosives source
//! holds 1 there by design, its frequency being the outcome's own field.
float cappedScenarioProbability(float probability);

//! The refusal (unreasonableSourcesMessage and the names, in table order of 危险源) when a
//! scenario of a hazard source holds a 失效概率 that storedFailureFrequency refuses; "" when
//! every one is readable. `tableSuffix` selects the table set ("" or "新建"). Scenarios of no
//! existing hazard source are read by no step and not checked.
std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix = "");

//! Whether the weather panel's 16 direction frequencies and the calm frequency add up to more
//! than 0 (the panel's own reading of its cells).
bool weatherHasFrequencies(const WeatherPanelInput& weather);

//! The refusal (unreasonableAreasMessage and the names, in table order) when a population
//! area holds a head count or an area (mianji) that is negative or not a number, or a
//! presence rate or protection factor outside 0 to 1, or any of them not finite; "" otherwise.
//! Empty values are left to the step's own rules.
std::string checkPopulationAreas(db::Database& projectDb);

} // namespace quarnel::calc
