#pragma once
// The values a hazard source and its scenarios can physically hold. One table of bounds for
// every place that meets them: the hazard-source save refuses a value outside them in a box
// the category shows (and a count whose generated scenarios would leave them), the scenario
// editor refuses a frequency, hole size or release value that cannot be, and the calculation
// steps refuse to compute stored data that breaks them (a project written by another program
// or an older version). What the save accepts, the editor accepts: the generated rows copy
// the diameter into their hole size, so both share one bound. A value that passes here is
// computed; one that does not is named to the analyst, with the range it must lie in, never
// computed without a word.

#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcecheck.h"
#include "hazards/scenariogeneration.h"

#include <array>
#include <limits>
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
//! 泄漏尺寸mm of a scenario and 管道直径mm of a source [mm]: from 0 to this. The generated
//! rupture rows copy the diameter into the hole size, so both share the bound.
inline constexpr float largestHoleSize = 10000;
//! 防护堤面积 [m²]: from 0 (no bund) to this.
inline constexpr float largestBundArea = 1e8F;

//! The values a box or a column may hold: from `low` to `high`, each end included or not.
//! An infinite end is no end on that side.
struct Bound {
    double low = 0;
    bool lowIncluded = true;
    double high = 0;
    bool highIncluded = true;

    //! Whether `value` lies within; a NaN never does.
    bool contains(double value) const;
};

//! The bounds table: every bound a save, the scenario editor or a step's data check applies.
inline constexpr double unbounded = std::numeric_limits<double>::infinity();
inline constexpr Bound pressureBound{0, true, highestPressure, true};
inline constexpr Bound temperatureBound{absoluteZero, false, highestTemperature, true};
inline constexpr Bound inventoryBound{0, true, largestInventory, true};
//! 总容积或总质量 where the category needs an amount (a continuously fed unit).
inline constexpr Bound requiredInventoryBound{0, false, largestInventory, true};
//! 管道最大流量 where 0 means no data, and where the category needs a flow.
inline constexpr Bound flowBound{0, true, largestPipeFlow, true};
inline constexpr Bound requiredFlowBound{0, false, largestPipeFlow, true};
inline constexpr Bound unitCountBound{1, true, largestUnitCount, true};
inline constexpr Bound diameterBound{0, true, largestHoleSize, true};
//! 管道直径mm where a checked component other than the vessel itself leaks through it.
inline constexpr Bound requiredDiameterBound{0, false, largestHoleSize, true};
//! 防护堤面积: 0 (or an empty box) means no bund.
inline constexpr Bound bundAreaBound{0, true, largestBundArea, true};
//! 泄漏时间 [min]: 0 (or an empty box) means the release runs its full time. A time longer
//! than the release itself cuts nothing off, so only the range of a single bounds it above.
inline constexpr Bound leakTimeBound{0, true, unbounded, true};
inline constexpr Bound holeSizeBound{0, true, largestHoleSize, true};
//! 失效概率 [per year] of a scenario: less than once a year, except the exposure row of
//! packaged explosives (部件ID "9"), which holds once a year by design: its outcome carries
//! its own frequency.
inline constexpr Bound frequencyBound{0, true, 1, false};
inline constexpr Bound exposureFrequencyBound{0, true, 1, true};
//! The release values of a scenario (泄漏速率, 蒸气云质量, 液池面积, 蒸发率, 泄漏量): not
//! negative, and finite once read as a single.
inline constexpr Bound releaseValueBound{0, true, unbounded, true};

//! The range as a refusal states it: "0～1000", "大于-273.15且不超过2000", "不小于0且小于1",
//! "不小于0".
std::string boundText(const Bound& bound);

//! A range refusal: the caption (without a final "：") + " 超出允许范围（" + the range + "）！".
std::string rangeRefusal(const std::string& caption, const Bound& bound);

//! The component code of an exposure row of packaged explosives.
inline constexpr const char* exposureComponentId = "9";

//! The bound of the 失效概率 of a scenario whose 部件ID is `componentId`.
const Bound& frequencyBoundOf(const std::string& componentId);

//! Whether a frequency lies within the bound of its row both as stored and as the steps
//! read it (a single: 0.99999999 is 1 there).
bool frequencyWithinBound(double frequency, const std::string& componentId);

//! Whether a release value lies within releaseValueBound and is a finite single.
bool releaseValueWithinBound(double value);

//! Whether every generated row's frequency lies within the bound of its row.
bool frequenciesWithinBound(const std::vector<GeneratedScenario>& rows);

//! The largest 罐（包）数量, at most largestUnitCount, for which every scenario generated for
//! `source` stays within its frequency bound; 0 when not even one unit does. The frequencies
//! grow with the count, so the search halves the range.
int largestUnitCountWithinFrequencyBound(ScenarioSource source, const FailureRateTable& rates);

//! The save's refusal of a count whose scenarios would reach their frequency bound: the range
//! refusal of the count box up to `limit` (the plain " 超出允许范围！" when `limit` is 0).
std::string unitCountRefusal(const std::string& caption, int limit);

//! How a value breaks its bound.
enum class Breach {
    None,
    OutOfRange, //!< outside the bound, or not a finite single
};

//! Whether the category needs a flow above 0: the pipeline always, a continuously fed
//! process unit when a component other than the unit itself may leak.
bool flowRequired(Category category, const std::array<bool, componentCount>& components);

//! Whether a checked component of `components` leaks through the pipe diameter: every box
//! but the vessel itself (box 4) takes its hole sizes from 管道直径mm.
bool diameterUsed(const std::array<bool, componentCount>& components);

//! The bound of hazard-source box `box` (the Textwxy index); nothing for the boxes without
//! one (name, substance). `flowIsRequired`: see flowRequired.
std::optional<Bound> sourceBoxBound(int box, bool flowIsRequired);

//! The breach of hazard-source box `box` holding `value`: the number is compared with the
//! bound as the refusal states it (100000001 lies beyond 0～100000000, although its single is
//! 1e8), and its single, which is what is stored and computed, must lie within too; nothing
//! stands for a value that is not a number, and a number beyond the single range breaches. The
//! count is compared once rounded. Boxes without a bound never breach.
Breach sourceBoxBreach(int box, std::optional<double> value, bool flowIsRequired);

//! The save's refusal: the first box, in index order, whose text breaks its bound, named
//! by its caption: every box the category shows, and 管道直径mm also where it is hidden
//! while a checked component leaks through it (diameterUsed). Runs on the texts as the
//! save stores them, after every other check of the save.
std::optional<std::string> sourceBoundsRefusal(const HazardSourceForm& form);

//! The stored hazard sources, in table order, of which a box the category shows (or
//! 管道直径mm where a checked component uses it, or the pipeline's 总容积或总质量, which its
//! save derives from the flow) holds a value outside its bound, read as a save would read the
//! panel after loading the row (Null as an empty box: a count of 1, any other box 0). Each is
//! named by its label, followed by the values out of bound: "：" and, joined by "，", the
//! column with the text stored, 液氨储罐：总容积或总质量为“1e+300”. A category that is no list
//! item is read as 压力钢瓶, the layout the panel gives it.
std::vector<std::string> sourcesOutOfBounds(quarnel::db::Database& projectDb);

//! The range refusal of scenario box `index` (a Txtleakgl index of scenarioTextBoxes()) other
//! than the frequency, whose bound depends on its row: the hole size's holeSizeBound, a release
//! value's releaseValueBound, named by the box's label, the amount box's as `amountLabel` shows it.
std::string scenarioValueRangeRefusal(int index, const std::string& amountLabel);

//! The scenario editor's refusal: the first box, in index order, whose text as it will be
//! stored breaks its bound: the frequency that of the row's 部件ID `componentId`
//! (frequencyBoundOf), the hole size holeSizeBound, the release values releaseValueBound.
//! `texts` are the boxes in the order of scenarioTextBoxes(); an empty box, and a text
//! that is no number (which the write refuses on its own), are not checked. The message is
//! the range refusal of the box's label, the amount box's as `amountLabel` shows it.
std::optional<std::string> scenarioBoundsRefusal(const std::array<std::string, 7>& texts,
                                                 const std::string& amountLabel, const std::string& componentId);

} // namespace hazards
