#include "calc/storeddatacheck.h"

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

//! A stored number: a number column as it is, a text only when it is one number in full.
//! Nothing for a text that is no number.
std::optional<double> storedNumber(const db::Value& value)
{
    if (value.isText())
        return numtext::parseNumber(value.toText());
    return value.toDouble();
}

//! Whether the double lies within the range of a float (rounding included), so that the
//! conversion is defined and finite.
bool fitsSingle(double value)
{
    constexpr double floatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    return std::fabs(value) < floatLimit;
}

//! A value of a population area: nothing to say when Null; otherwise a finite number within
//! [low, high] read as single precision.
bool areaValueReasonable(const db::Value& value, double low, double high)
{
    if (value.isNull())
        return true;
    const std::optional<double> number = storedNumber(value);
    if (!number || !std::isfinite(*number) || !fitsSingle(*number))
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
    if (!number || !std::isfinite(*number) || !fitsSingle(*number) || *number < 0)
        return std::nullopt;
    return static_cast<float>(*number);
}

float cappedScenarioProbability(float probability)
{
    return probability >= 1 ? 0.0009f : probability;
}

std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);

    std::unordered_set<std::int64_t> refused;
    {
        db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Scenario::sourceId) + ", " +
                                             db::quoteIdentifier(Scenario::frequency) + " FROM " + scenarios);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (!rows.field(0).isNull() && !storedFailureFrequency(rows.field(1)))
                refused.insert(rows.field(0).toInt64());
    }
    if (refused.empty())
        return {};

    std::vector<std::string> names;
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::name) + " FROM " + sources + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const db::Value& id = rows.field(0);
        if (id.isNull() || !refused.count(id.toInt64()))
            continue;
        std::string name = trimBlanks(rows.field(1).toText());
        names.push_back(name.empty() ? unnamedSourcePrefix + id.toText() : name);
    }
    return names.empty() ? std::string() : listRefusal(unreasonableSourcesMessage, names);
}

bool weatherHasFrequencies(const WeatherPanelInput& weather)
{
    double sum = 0;
    for (int row = 1; row <= 17; ++row)
        sum += WeatherPanelInput::cellNumber(weather.windRose, row, 2);
    // a negative or unreadable sum is no more data than 0
    return sum > 0;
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
