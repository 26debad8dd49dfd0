#pragma once
// The values a hazard source and its scenarios can physically hold. One rule for the three
// places that meet them: the hazard-source save refuses a value outside them in a box the
// category shows, the scenario editor refuses a frequency or release value that cannot be,
// and the release step refuses to calculate a stored source that breaks them (a project
// written by another program or an older version). A value that passes here is computed;
// one that does not is named to the analyst, never computed without a word.

#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcecheck.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace hazards {

//! 罐（包）数量 after rounding: at least one unit, at most what a 16-bit count holds.
inline constexpr int largestUnitCount = 32767;
//! 内部温度 [°C]: above absolute zero, at most this.
inline constexpr float absoluteZero = -273.15F;
inline constexpr float highestTemperature = 2000;
//! 内部压力 [MPa]: from 0 (atmospheric) to this.
inline constexpr float highestPressure = 1000;
//! 总容积或总质量 [m³ or kg]: from 0 to this.
inline constexpr float largestInventory = 1e8F;
//! 管道最大流量 [kg/s]: from 0 (no data) to this.
inline constexpr float largestPipeFlow = 1e5F;
//! 泄漏尺寸mm of a scenario [mm]: from 0 to this.
inline constexpr float largestHoleSize = 10000;

//! How a value breaks its bound.
enum class Breach {
    None,
    NotPositive, //!< 0 or less in a box whose refusal says " 必须大于0！"
    OutOfRange,  //!< every other breach, and a value that is not a finite number
};

//! The refusal text of a box: its caption + " 必须大于0！" or " 超出允许范围！".
std::string breachMessage(const std::string& caption, Breach breach);

//! Whether the category needs a flow above 0: the pipeline always, a continuously fed
//! process unit when a component other than the unit itself may leak.
bool flowRequired(Category category, const std::array<bool, componentCount>& components);

//! The breach of hazard-source box `box` (the Textwxy index) holding `value`, read as a
//! single; nothing stands for a value that is not a finite single. `flowIsRequired`: see
//! flowRequired. Boxes without a bound (diameter, bund area, name, substance, leak time)
//! never breach.
Breach sourceBoxBreach(int box, std::optional<float> value, bool flowIsRequired);

//! The save's refusal: the first box the category shows, in index order, whose text
//! breaks its bound, named by its caption. Runs on the texts as the save stores them,
//! after every other check of the save.
std::optional<std::string> sourceBoundsRefusal(const HazardSourceForm& form);

//! The names of the stored hazard sources, in table order, of which a box the category
//! shows holds a value outside its bound, read as a save would read the panel after
//! loading the row (Null as an empty box: a count of 1, any other box 0).
std::vector<std::string> sourcesOutOfBounds(quarnel::db::Database& projectDb);

//! The scenario editor's refusal: the first box, in index order, whose text as it will be
//! stored breaks its bound: a frequency from 0 to below 1 per year, a hole size from 0 to
//! largestHoleSize, release values finite and not negative. `texts` are the boxes in the
//! order of scenarioTextBoxes(); an empty box, and a text that is no number (which the
//! write refuses on its own), are not checked. The message is the box's label, the amount
//! box's as `amountLabel` shows it, + " 超出允许范围！".
std::optional<std::string> scenarioBoundsRefusal(const std::array<std::string, 7>& texts,
                                                 const std::string& amountLabel);

} // namespace hazards
