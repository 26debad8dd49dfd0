#include "hazards/hazardsourcebounds.h"

#include "hazards/hazardsourcestore.h"
#include "hazards/scenarioedit.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <limits>

namespace hazards {

namespace HazardSource = quarnel::db::schema::HazardSource;
namespace numtext = quarnel::numtext;
using quarnel::db::Value;

namespace {

constexpr int pressureBox = 1;
constexpr int inventoryBox = 4;
constexpr int temperatureBox = 5;
constexpr int flowBox = 7;
constexpr int countBox = 8;

//! A breach of a box whose refusal says " 必须大于0！" for a value of 0 or less.
Breach positiveBoxBreach(float value)
{
    return value <= 0 ? Breach::NotPositive : Breach::OutOfRange;
}

//! A stored number as the panel would read it: a single, or nothing beyond the single range.
std::optional<float> singleOf(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

//! A stored box as a save reads it after the row was loaded into the panel: Null is an
//! empty box (the count becomes 1, any other box 0), a text must be a number as typed.
std::optional<float> storedBoxValue(const Value& value, int box)
{
    if (value.isNull()) {
        return box == countBox ? 1.0F : 0.0F;
    }
    if (value.isText()) {
        const std::string& text = value.toText();
        if (text.find_first_not_of(" \t") == std::string::npos) {
            return box == countBox ? 1.0F : 0.0F;
        }
        return numtext::parseSingle(text);
    }
    return singleOf(value.toDouble());
}

Category categoryOfForm(const std::string& itemText)
{
    // a text that equals no item is laid out, and so checked, as 压力钢瓶
    return categoryOfItem(itemText).value_or(Category::Cylinder);
}

} // namespace

std::string breachMessage(const std::string& caption, Breach breach)
{
    return caption + (breach == Breach::NotPositive ? " 必须大于0！" : " 超出允许范围！");
}

bool flowRequired(Category category, const std::array<bool, componentCount>& components)
{
    if (category == Category::Pipeline) {
        return true;
    }
    if (category != Category::ContinuousUnit) {
        return false;
    }
    for (std::size_t k = 0; k < components.size(); ++k) {
        if (components[k] && k != 4) {
            return true;
        }
    }
    return false;
}

Breach sourceBoxBreach(int box, std::optional<float> value, bool flowIsRequired)
{
    const bool bounded = box == pressureBox || box == inventoryBox || box == temperatureBox || box == flowBox ||
                         box == countBox;
    if (!bounded) {
        return Breach::None;
    }
    if (!value) {
        return Breach::OutOfRange;
    }
    const float v = *value;
    switch (box) {
    case pressureBox:
        return v >= 0 && v <= highestPressure ? Breach::None : Breach::OutOfRange;
    case temperatureBox:
        // compared in single precision, as typed: "-273.15" itself is absolute zero
        return v > absoluteZero && v <= highestTemperature ? Breach::None : Breach::OutOfRange;
    case inventoryBox:
        // the save has already turned a negative volume into 0.1 (not a package mass)
        return v >= 0 && v <= largestInventory ? Breach::None : positiveBoxBreach(v);
    case flowBox: {
        const bool low = flowIsRequired ? !(v > 0) : v < 0;
        return !low && v <= largestPipeFlow ? Breach::None : positiveBoxBreach(v);
    }
    case countBox: {
        // the same count for every category, packages included
        const double count = numtext::roundToEven(static_cast<double>(v));
        return count >= 1 && count <= largestUnitCount ? Breach::None : positiveBoxBreach(static_cast<float>(count));
    }
    default:
        return Breach::None;
    }
}

std::optional<std::string> sourceBoundsRefusal(const HazardSourceForm& form)
{
    const Category category = categoryOfForm(form.categoryText);
    const bool required = flowRequired(category, form.components);
    for (int i = 0; i < textBoxCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (!form.shown[u]) {
            continue; // a hidden box keeps its text unchecked
        }
        const Breach breach = sourceBoxBreach(i, numtext::parseSingle(form.texts[u]), required);
        if (breach != Breach::None) {
            return breachMessage(form.captions[u], breach);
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
        bool breaks = false;
        for (int i = 0; i < textBoxCount && !breaks; ++i) {
            const auto u = static_cast<std::size_t>(i);
            // the pipeline's volume is hidden, but the save derives it from the flow and the
            // release step reads it
            const bool read = layout.rowShown[u] || (category == Category::Pipeline && i == inventoryBox);
            if (!read) {
                continue;
            }
            breaks = sourceBoxBreach(i, storedBoxValue(rows.field(fields[u]), i), required) != Breach::None;
        }
        if (breaks) {
            names.push_back(rows.field(HazardSource::name).toText());
        }
    }
    return names;
}

std::optional<std::string> scenarioBoundsRefusal(const std::array<std::string, 7>& texts,
                                                 const std::string& amountLabel)
{
    const auto& boxes = scenarioTextBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string& text = texts[i];
        if (text.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const auto value = numtext::parseNumber(text);
        if (!value) {
            continue; // the write refuses a text that is no number
        }
        bool within = false;
        switch (boxes[i].index) {
        case 0: // a frequency per year, checked as it will be stored
            within = *value >= 0 && *value < 1;
            break;
        case 8:
            within = *value >= 0 && *value <= largestHoleSize;
            break;
        default:
            // later steps read the release values as singles
            within = *value >= 0 && numtext::parseSingle(text).has_value();
            break;
        }
        if (!within) {
            const std::string label = boxes[i].index == 10 ? amountLabel : boxes[i].label;
            return breachMessage(label, Breach::OutOfRange);
        }
    }
    return std::nullopt;
}

} // namespace hazards
