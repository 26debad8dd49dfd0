#include "calc/storeddatacheck.h"

#include "basedata/weathersheet.h"
#include "hazards/hazardsourcebounds.h"
#include "hazards/sourcelabel.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace quarnel::calc {

namespace {

namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;
namespace Area = db::schema::PopulationArea;
namespace Dispersion = db::schema::Dispersion;

//! A stored number: a number column as it is, a text only when it is one number in full.
//! Nothing for a text that is no number.
std::optional<double> storedNumber(const db::Value& value)
{
    if (value.isText())
        return numtext::parseNumber(value.toText());
    return value.toDouble();
}

//! A value of a population area: nothing to say when Null; otherwise a finite number within
//! [low, high] read as single precision.
bool areaValueReasonable(const db::Value& value, double low, double high)
{
    if (value.isNull())
        return true;
    const std::optional<double> number = storedNumber(value);
    if (!number || !numtext::fitsSingle(*number))
        return false;
    const float single = static_cast<float>(*number);
    return single >= low && single <= high;
}

} // namespace

std::string listRefusal(const char* message, const std::vector<std::string>& names)
{
    std::string text = message;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += dataCheckNameSeparator;
        text += names[i];
    }
    return text;
}

std::optional<float> storedFailureFrequency(const db::Value& value)
{
    if (value.isNull())
        return 0.0f;
    if (value.isText() && trimBlanks(value.toText()).empty())
        return 0.0f;
    const std::optional<double> number = storedNumber(value);
    if (!number || !numtext::fitsSingle(*number) || *number < 0)
        return std::nullopt;
    return static_cast<float>(*number);
}

float cappedScenarioProbability(float probability)
{
    return probability >= 1 ? 0.0009f : probability;
}

namespace {

//! A hole size or release value as the steps read it: Null or an empty text is nothing to say;
//! otherwise a finite number for which `within` holds.
bool storedValueWithin(const db::Value& value, bool (*within)(double))
{
    if (value.isNull() || (value.isText() && trimBlanks(value.toText()).empty()))
        return true;
    const std::optional<double> number = storedNumber(value);
    return number && std::isfinite(*number) && within(*number);
}

bool holeSizeWithin(double value)
{
    return hazards::holeSizeBound.contains(value);
}

//! The refusal naming the hazard sources of `refused` (their ids), in table order of 危险源.
std::string sourcesRefusal(db::Database& projectDb, const std::string& tableSuffix,
                           const std::unordered_set<std::int64_t>& refused)
{
    if (refused.empty())
        return {};
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    std::vector<std::string> names;
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::name) + " FROM " + sources + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const db::Value& id = rows.field(0);
        if (id.isNull() || !refused.count(id.toInt64()))
            continue;
        names.push_back(hazards::sourceLabel(id.toInt64(), rows.field(1).toText()));
    }
    return names.empty() ? std::string() : listRefusal(unreasonableSourcesMessage, names);
}

//! The scenario rows' check: the frequency within the bound of its row, and with
//! `releaseValues` the hole size and the release values within theirs.
std::string checkScenarioRows(db::Database& projectDb, const std::string& tableSuffix, bool releaseValues)
{
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
    std::string columns = db::quoteIdentifier(Scenario::sourceId) + ", " + db::quoteIdentifier(Scenario::frequency) +
                          ", " + db::quoteIdentifier(Scenario::componentId);
    const char* const released[] = {Scenario::releaseRate, Scenario::cloudMass, Scenario::poolArea,
                                    Scenario::vapourRate, Scenario::releasedMass};
    if (releaseValues) {
        columns += ", " + db::quoteIdentifier(Scenario::holeSize);
        for (const char* column : released)
            columns += ", " + db::quoteIdentifier(column);
    }
    std::unordered_set<std::int64_t> refused;
    db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " + scenarios);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.field(0).isNull())
            continue;
        const std::optional<float> frequency = storedFailureFrequency(rows.field(1));
        const std::string componentId = rows.field(2).isNull() ? std::string() : rows.field(2).toText();
        // compared as the steps read it: a single
        bool within = frequency && hazards::frequencyBoundOf(componentId).contains(static_cast<double>(*frequency));
        if (within && releaseValues) {
            within = storedValueWithin(rows.field(3), holeSizeWithin);
            for (int k = 0; within && k < 5; ++k)
                within = storedValueWithin(rows.field(4 + k), hazards::releaseValueWithinBound);
        }
        if (!within)
            refused.insert(rows.field(0).toInt64());
    }
    return sourcesRefusal(projectDb, tableSuffix, refused);
}

} // namespace

std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix)
{
    return checkScenarioRows(projectDb, tableSuffix, false);
}

std::string checkScenarioValues(db::Database& projectDb, const std::string& tableSuffix)
{
    return checkScenarioRows(projectDb, tableSuffix, true);
}

std::string checkCloudWeatherCases(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string clouds = db::quoteIdentifier(std::string(Dispersion::table) + tableSuffix);
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
    const std::string weatherCase = "c." + db::quoteIdentifier(Dispersion::weatherCase);
    db::Recordset rows = projectDb.query("SELECT " + weatherCase + ", s." + db::quoteIdentifier(Scenario::sourceId) +
                                         " FROM " + clouds + " c JOIN " + scenarios + " s ON s." +
                                         db::quoteIdentifier(Scenario::scenarioId) + "=c." +
                                         db::quoteIdentifier(Dispersion::scenarioId) + " WHERE c." +
                                         db::quoteIdentifier(Dispersion::selected) + "<>0 AND " + weatherCase +
                                         " IS NOT NULL");
    std::unordered_set<std::int64_t> refused;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // the speed classes 0 to 2 and calm 3, as the consequence step writes them
        const std::optional<double> number = storedNumber(rows.field(0));
        const bool known = number && *number == std::trunc(*number) && *number >= 0 && *number <= 3;
        if (!known && !rows.field(1).isNull())
            refused.insert(rows.field(1).toInt64());
    }
    return sourcesRefusal(projectDb, tableSuffix, refused);
}

std::string weatherRefusal(const WeatherPanelInput& weather, bool stabilityRead)
{
    double sum = 0;
    for (int row = 1; row <= 17; ++row)
        sum += WeatherPanelInput::cellNumber(weather.windRose, row, 2);
    // a negative or unreadable sum is no more data than 0
    if (!(sum > 0))
        return noWeatherDataMessage;

    basedata::WeatherSheet sheet;
    for (int row = 0; row < basedata::WeatherSheet::kWindRows; ++row)
        for (int column = 0; column < basedata::WeatherSheet::kWindCols; ++column)
            sheet.windCell(row, column) = WeatherPanelInput::cell(weather.windRose, row, column);
    for (int row = 0; row < basedata::WeatherSheet::kStabilityRows; ++row)
        for (int column = 0; column < basedata::WeatherSheet::kStabilityCols; ++column)
            sheet.stabilityCell(row, column) = WeatherPanelInput::cell(weather.stability, row, column);
    std::string message = basedata::windRoseMessage(sheet);
    if (message.empty() && stabilityRead)
        message = basedata::stabilityMessage(sheet);
    return message.empty() ? std::string() : unusableWeatherPrefix + message + unusableWeatherSuffix;
}

std::string checkPopulationAreas(db::Database& projectDb)
{
    std::vector<std::string> names;
    db::Recordset rows = projectDb.query("SELECT * FROM " + db::quoteIdentifier(Area::table) + " ORDER BY rowid");
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const bool reasonable = areaValueReasonable(rows.field(Area::people), 0, unbounded) &&
                                areaValueReasonable(rows.field(Area::area), 0, unbounded) &&
                                areaValueReasonable(rows.field(Area::presence), 0, 1) &&
                                areaValueReasonable(rows.field(Area::heatProtection), 0, 1) &&
                                areaValueReasonable(rows.field(Area::blastProtection), 0, 1);
        if (reasonable)
            continue;
        const db::Value& name = rows.field(Area::name);
        names.push_back(name.isNull() ? std::string(unnamedAreaLabel) : name.toText());
    }
    return names.empty() ? std::string() : listRefusal(unreasonableAreasMessage, names);
}

} // namespace quarnel::calc
