/*
 * Reads and writes the risk-contour settings row and derives from it the levels to trace and to
 * draw. readContourSettings loads the step and the five level slots. tracingLevels and
 * drawingLevels filter the selected slots and order them through sortedLevels, and levelTraced
 * matches a value against the slots' traced texts. The write functions each update a single
 * column. riskLevelText and riskLevelParts convert between a level and its mantissa and negative
 * exponent.
 */
#include "risk/contourlevels.h"

#include "basedata/calcstage.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace quarnel::risk {

namespace schema = db::schema;

ContourSettings readContourSettings(db::Database& db)
{
    db::Recordset row = db.table(schema::RiskContour::table);
    if (row.empty())
        throw db::DbError(db::DbError::Kind::Other, "风险等值 has no row");
    ContourSettings settings;
    // the step is the row's first column, whatever it is named
    const std::optional<double> step = row.field(0).toNumber();
    // The step is truncated toward zero, so 12.7 gives 12; a missing, non-finite or huge value
    // becomes 0.
    settings.step = step && std::isfinite(*step) && std::abs(*step) < 1e9 ? static_cast<int>(*step) : 0;
    for (int k = 0; k < 5; ++k) {
        ContourSlot& slot = settings.levelSlots[static_cast<std::size_t>(k)];
        const db::Value& selected = row.field(schema::RiskContour::levelSelected[k]);
        // A null flag leaves the slot's selection unset. Any other value counts as 1 only when it
        // is exactly 1, so 2 or −1 become 0.
        if (!selected.isNull())
            slot.selected = selected.toNumber().value_or(0) == 1 ? 1 : 0;
        slot.valueText = row.field(schema::RiskContour::levelValue[k]).toText();
        const std::optional<double> colour = row.field(schema::RiskContour::levelColour[k]).toNumber();
        slot.colour = colour && std::isfinite(*colour) && std::abs(*colour) < 1e12 ? static_cast<std::int64_t>(*colour) : 0;
        slot.tracedText = row.field(schema::RiskContour::traced[k]).toText();
    }
    settings.dominoComputed = row.field(schema::RiskContour::dominoComputed).toBool();
    return settings;
}

std::optional<std::string> contourPanelRefusal(db::Database& db)
{
    db::Recordset scenarios = db.table(schema::Scenario::table);
    if (scenarios.empty())
        return std::string("没有危险源信息！请添加危险源。");
    // Refuses as soon as any scenario has not reached the individual-risk stage.
    const bool belowStage3 = scenarios.findFirst([](const db::Recordset& row) {
        return !basedata::stageReached(row.field(schema::Scenario::stage), basedata::kStageIndividualRiskDone);
    });
    if (belowStage3)
        return std::string("没有经过个人风险计算，不能输出个人风险等值线！");
    return std::nullopt;
}

bool contourDominoComputed(db::Database& db)
{
    return db.table(schema::RiskContour::table).field(schema::RiskContour::dominoComputed).toBool();
}

namespace {

//! Writes one column of the settings row.
void writeContourField(db::Database& db, const char* field, const db::Value& value)
{
    // The UPDATE has no WHERE clause, so every row of the table receives the value.
    db.execute(std::string("UPDATE ") + schema::RiskContour::table + " SET " + db::quoteIdentifier(field) + "=?",
               {value});
}

} // namespace

void writeContourSelected(db::Database& db, int index, bool selected)
{
    writeContourField(db, schema::RiskContour::levelSelected[index], selected ? 1 : 0);
}

void writeContourLevel(db::Database& db, int index, const std::string& levelText)
{
    // Writing a level value and clearing the domino-computed flag commit together, so either both
    // take effect or neither does.
    db::Database::Transaction tx(db);
    writeContourField(db, schema::RiskContour::levelValue[index], levelText);
    writeContourField(db, schema::RiskContour::dominoComputed, 0);
    tx.commit();
}

void writeContourColour(db::Database& db, int index, std::int64_t colour)
{
    writeContourField(db, schema::RiskContour::levelColour[index], colour);
}

float slotLevelValue(const ContourSlot& slot)
{
    const std::optional<float> value = numtext::parseSingle(slot.valueText);
    return value ? *value : 0.0f;
}

namespace {

//! The exchange sort of the five entries, highest value first; unselected entries hold 0.
std::vector<ContourLevel> sortedLevels(std::array<ContourLevel, 5> entries)
{
    // Descending exchange sort of the five entries.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (entries[static_cast<std::size_t>(j)].value > entries[static_cast<std::size_t>(i)].value)
                std::swap(entries[static_cast<std::size_t>(i)], entries[static_cast<std::size_t>(j)]);
    std::vector<ContourLevel> levels;
    for (const ContourLevel& entry : entries) {
        // Unselected or unparsed entries hold 0 and sort after every positive value, so the first
        // 0 ends the list: {0, 1e-5, 0, 1e-6, 1e-4} yields {1e-4, 1e-5, 1e-6}.
        if (entry.value == 0)
            break;
        levels.push_back(entry);
    }
    return levels;
}

} // namespace

std::vector<ContourLevel> tracingLevels(const ContourSettings& settings)
{
    std::array<ContourLevel, 5> entries{};
    for (std::size_t k = 0; k < 5; ++k) {
        const ContourSlot& slot = settings.levelSlots[k];
        if (slot.selected && *slot.selected == 1)
            entries[k] = {slotLevelValue(slot), static_cast<float>(slot.colour)};
    }
    return sortedLevels(entries);
}

std::vector<ContourLevel> drawingLevels(const ContourSettings& settings)
{
    std::array<ContourLevel, 5> entries{};
    for (std::size_t k = 0; k < 5; ++k) {
        const ContourSlot& slot = settings.levelSlots[k];
        const float value = slotLevelValue(slot);
        // Unlike tracingLevels, drawing also requires the value to lie strictly between 0 and 1.
        if (slot.selected && *slot.selected == 1 && value > 0 && value < 1)
            entries[k] = {value, static_cast<float>(slot.colour)};
    }
    return sortedLevels(entries);
}

bool levelTraced(const ContourSettings& settings, float level)
{
    for (const ContourSlot& slot : settings.levelSlots) {
        const std::optional<float> traced = numtext::parseSingle(slot.tracedText);
        // The level must exactly equal the parsed traced text of some slot, in any position.
        if (traced && *traced == level)
            return true;
    }
    return false;
}

std::string riskLevelText(int mantissa, int exponent)
{
    return std::to_string(mantissa) + "E" + std::to_string(exponent);
}

std::optional<std::pair<int, int>> riskLevelParts(const std::string& text)
{
    const std::optional<double> value = numtext::parseNumber(text);
    if (!value || !(*value > 0) || !std::isfinite(*value))
        return std::nullopt;
    // "0e+" writes one mantissa digit and the exponent: 1E-5 → "1e-5"
    const std::string s = numtext::format(*value, "0e+");
    const std::size_t e = s.find('e');
    if (e == std::string::npos || e == 0)
        return std::nullopt;
    // The mantissa is the first character read as a digit, so "3e-5" gives 3 with exponent −5.
    const int mantissa = s[0] - '0';
    const int exponent = static_cast<int>(numtext::val(s.substr(e + 1)));
    // Only exponents −10..−1 pass, so 0.5 gives (5, −1) while 2, written "2e+0", is rejected.
    if (mantissa < 1 || mantissa > 9 || exponent < -10 || exponent > -1)
        return std::nullopt;
    return std::make_pair(mantissa, exponent);
}

} // namespace quarnel::risk
