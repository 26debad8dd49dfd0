#include "hazards/hazardsourcebounds.h"

#include "hazards/hazardsourcestore.h"
#include "hazards/scenarioedit.h"
#include "hazards/sourcelabel.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace hazards {

namespace HazardSource = quarnel::db::schema::HazardSource;
namespace numtext = quarnel::numtext;
using quarnel::db::Value;
using quarnel::isSpaceAndTabOnly;

namespace {

constexpr int diameterBox = 0;
constexpr int pressureBox = 1;
constexpr int bundBox = 2;
constexpr int inventoryBox = 4;
constexpr int temperatureBox = 5;
constexpr int flowBox = 7;
constexpr int countBox = 8;
constexpr int leakTimeBox = 9;

//! A stored box as a save reads it after the row was loaded into the panel: Null is an
//! empty box (the count becomes 1, any other box 0), a text must be a number as typed.
std::optional<float> storedBoxValue(const Value& value, int box)
{
    if (value.isNull()) {
        return box == countBox ? 1.0F : 0.0F;
    }
    if (value.isText()) {
        const std::string& text = value.toText();
        if (isSpaceAndTabOnly(text)) {
            return box == countBox ? 1.0F : 0.0F;
        }
        return numtext::parseSingle(text);
    }
    return numtext::toSingle(value.toDouble());
}

Category categoryOfForm(const std::string& itemText)
{
    // a text that equals no item is laid out, and so checked, as 压力钢瓶
    return categoryOfItem(itemText).value_or(Category::Cylinder);
}

//! An end of a range as the refusal writes it: a whole number in full, a bound given as a
//! single by its shortest text (-273.15).
std::string endText(double end)
{
    if (end == std::trunc(end) && std::fabs(end) < 1e15) {
        return numtext::format(end, "0");
    }
    return numtext::storedSingleText(end);
}

//! The caption without the colon that ends a label.
std::string withoutFinalColon(const std::string& caption)
{
    static const std::string colon = "：";
    if (caption.size() >= colon.size() && caption.compare(caption.size() - colon.size(), colon.size(), colon) == 0) {
        return caption.substr(0, caption.size() - colon.size());
    }
    return caption;
}

} // namespace

bool Bound::contains(double value) const
{
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    return aboveLow && belowHigh;
}

std::string boundText(const Bound& bound)
{
    const std::string low = endText(bound.low);
    if (bound.high == unbounded) {
        return (bound.lowIncluded ? "不小于" : "大于") + low;
    }
    const std::string high = endText(bound.high);
    if (bound.lowIncluded && bound.highIncluded) {
        return low + "～" + high;
    }
    return (bound.lowIncluded ? "不小于" : "大于") + low + "且" + (bound.highIncluded ? "不超过" : "小于") + high;
}

std::string rangeRefusal(const std::string& caption, const Bound& bound)
{
    return withoutFinalColon(caption) + " 超出允许范围（" + boundText(bound) + "）！";
}

const Bound& frequencyBoundOf(const std::string& componentId)
{
    return componentId == exposureComponentId ? exposureFrequencyBound : frequencyBound;
}

bool frequencyWithinBound(double frequency, const std::string& componentId)
{
    const Bound& bound = frequencyBoundOf(componentId);
    return bound.contains(frequency) && bound.contains(static_cast<double>(static_cast<float>(frequency)));
}

bool releaseValueWithinBound(double value)
{
    return releaseValueBound.contains(value) && numtext::fitsSingle(value);
}

bool frequenciesWithinBound(const std::vector<GeneratedScenario>& rows)
{
    for (const GeneratedScenario& row : rows) {
        if (!frequencyWithinBound(row.frequency, row.componentId)) {
            return false;
        }
    }
    return true;
}

int largestUnitCountWithinFrequencyBound(ScenarioSource source, const FailureRateTable& rates)
{
    // within at `low`, beyond at `high` (high = largestUnitCount + 1 stands for no count beyond)
    int low = 0;
    int high = largestUnitCount + 1;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        source.unitCount = middle;
        if (frequenciesWithinBound(generateScenarios(source, rates))) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

std::string unitCountRefusal(const std::string& caption, int limit)
{
    if (limit < 1) {
        return withoutFinalColon(caption) + " 超出允许范围！";
    }
    return rangeRefusal(caption, Bound{1, true, static_cast<double>(limit), true});
}

bool flowRequired(Category category, const std::array<bool, componentCount>& components)
{
    if (category == Category::Pipeline) {
        return true;
    }
    return category == Category::ContinuousUnit && diameterUsed(components);
}

bool diameterUsed(const std::array<bool, componentCount>& components)
{
    for (std::size_t k = 0; k < components.size(); ++k) {
        if (components[k] && k != 4) {
            return true;
        }
    }
    return false;
}

std::optional<Bound> sourceBoxBound(int box, bool flowIsRequired)
{
    switch (box) {
    case diameterBox:
        return diameterBound;
    case pressureBox:
        return pressureBound;
    case bundBox:
        return bundAreaBound;
    case inventoryBox:
        // the save has already turned a negative volume into 0.1 (not a package mass)
        return inventoryBound;
    case temperatureBox:
        // compared in single precision, as typed: "-273.15" itself is absolute zero
        return temperatureBound;
    case flowBox:
        return flowIsRequired ? requiredFlowBound : flowBound;
    case countBox:
        // the same count for every category, packages included
        return unitCountBound;
    case leakTimeBox:
        return leakTimeBound;
    default:
        return std::nullopt;
    }
}

Breach sourceBoxBreach(int box, std::optional<double> value, bool flowIsRequired)
{
    const std::optional<Bound> bound = sourceBoxBound(box, flowIsRequired);
    if (!bound) {
        return Breach::None;
    }
    const std::optional<float> single = value ? numtext::toSingle(*value) : std::nullopt;
    if (!single) {
        return Breach::OutOfRange;
    }
    double typed = *value;
    double stored = static_cast<double>(*single);
    if (box == countBox) {
        typed = numtext::roundToEven(typed);
        stored = numtext::roundToEven(stored);
    }
    return bound->contains(typed) && bound->contains(stored) ? Breach::None : Breach::OutOfRange;
}

std::optional<std::string> sourceBoundsRefusal(const HazardSourceForm& form)
{
    const Category category = categoryOfForm(form.categoryText);
    const bool required = flowRequired(category, form.components);
    const bool diameterRead = diameterUsed(form.components);
    for (int i = 0; i < textBoxCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (!form.shown[u] && !(i == diameterBox && diameterRead)) {
            continue; // a hidden box that nothing reads keeps its text unchecked
        }
        const Breach breach = sourceBoxBreach(i, numtext::parseNumber(form.texts[u]), required);
        if (breach != Breach::None) {
            return rangeRefusal(form.captions[u], *sourceBoxBound(i, required));
        }
    }
    return std::nullopt;
}

std::vector<std::string> sourcesOutOfBounds(quarnel::db::Database& projectDb)
{
    std::vector<std::string> names;
    const auto& fields = textFields();
    auto rows = projectDb.query(std::string("SELECT * FROM ") + quarnel::db::quoteIdentifier(HazardSource::table) +
                                " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const std::string stored = rows.field(HazardSource::category).toText();
        const Category category = categoryOfForm(itemOfStoredCategory(stored));
        const CategoryLayout& layout = categoryLayout(category);
        std::array<bool, componentCount> components{};
        for (std::size_t k = 0; k < componentCount; ++k) {
            components[k] = rows.field(HazardSource::cell[k]).toBool();
        }
        const bool required = flowRequired(category, components);
        const bool diameterRead = diameterUsed(components);
        std::string breaches;
        for (int i = 0; i < textBoxCount; ++i) {
            const auto u = static_cast<std::size_t>(i);
            // the pipeline's volume is hidden, but the save derives it from the flow and the
            // release step reads it; a hidden diameter gives the hole sizes of a checked pipe
            const bool read = layout.rowShown[u] || (category == Category::Pipeline && i == inventoryBox) ||
                              (i == diameterBox && diameterRead);
            if (!read) {
                continue;
            }
            const Value& stored = rows.field(fields[u]);
            if (sourceBoxBreach(i, storedBoxValue(stored, i), required) == Breach::None) {
                continue;
            }
            // named as stored: a box the category hides has no caption to go by
            const std::string text = stored.isNull() ? std::string() : stored.toText();
            breaches += (breaches.empty() ? "：" : "，") + std::string(fields[u]) +
                        (text.empty() ? std::string("为空") : "为“" + text + "”");
        }
        if (!breaches.empty()) {
            names.push_back(sourceLabel(rows.field(HazardSource::id).toInt64(), rows.field(HazardSource::name).toText()) +
                            breaches);
        }
    }
    return names;
}

std::string scenarioValueRangeRefusal(int index, const std::string& amountLabel)
{
    const Bound& bound = index == 8 ? holeSizeBound : releaseValueBound;
    if (index == 10) {
        return rangeRefusal(amountLabel, bound);
    }
    for (const ScenarioTextBox& box : scenarioTextBoxes()) {
        if (box.index == index) {
            return rangeRefusal(box.label, bound);
        }
    }
    return rangeRefusal("", bound);
}

std::optional<std::string> scenarioBoundsRefusal(const std::array<std::string, 7>& texts,
                                                 const std::string& amountLabel, const std::string& componentId)
{
    const auto& boxes = scenarioTextBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string& text = texts[i];
        if (isSpaceAndTabOnly(text)) {
            continue;
        }
        const auto value = numtext::parseNumber(text);
        if (!value) {
            continue; // the write refuses a text that is no number
        }
        switch (boxes[i].index) {
        case 0: // a frequency per year, checked as it will be stored and read
            if (!frequencyWithinBound(*value, componentId)) {
                return rangeRefusal(boxes[i].label, frequencyBoundOf(componentId));
            }
            break;
        case 8:
            if (!holeSizeBound.contains(*value)) {
                return scenarioValueRangeRefusal(boxes[i].index, amountLabel);
            }
            break;
        default:
            // later steps read the release values as singles
            if (!releaseValueWithinBound(*value)) {
                return scenarioValueRangeRefusal(boxes[i].index, amountLabel);
            }
            break;
        }
    }
    return std::nullopt;
}

} // namespace hazards
