/*
 * Reads the project's stored rows the way the calculation steps read them, and turns values no
 * save could have written into a refusal text naming the sources, scenario rows, areas or weather
 * rule concerned. The row checks either gather offending source ids in a set for sourcesRefusal or
 * gather labels for listRefusal. In both cases an empty result means the data passed. The weather
 * refusals wrap an editor's own message between unusableWeatherPrefix and unusableWeatherSuffix.
 * The two gate functions run a fixed sequence of checks and return the first non-empty refusal, so
 * that sequence decides which problem the analyst sees first.
 */
#include "calc/storeddatacheck.h"

#include "basedata/populationareastore.h"
#include "basedata/weathersheet.h"
#include "hazards/hazardcategory.h"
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
#include <unordered_map>
#include <unordered_set>

namespace quarnel::calc {

namespace {

namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;
namespace Area = db::schema::PopulationArea;

//! A value of a population area: nothing to say when Null; otherwise a finite number within
//! [low, high] read as single precision.
bool areaValueReasonable(const db::Value& value, double low, double high)
{
    if (value.isNull())
        return true;
    const std::optional<double> number = storedNumber(value);
    if (!number || !numtext::fitsSingle(*number))
        return false;
    // The bound is tested after narrowing to float. 1.00000001 becomes 1.0f and passes [0, 1],
    // while 1.0000002 stays above 1 and is refused.
    const float single = static_cast<float>(*number);
    return single >= low && single <= high;
}

} // namespace

std::optional<float> storedFailureFrequency(const db::Value& value)
{
    // Null and a text of blanks only both read as 0 before any parsing. A cell left empty
    // therefore reaches the bound as 0.
    if (value.isNull())
        return 0.0f;
    if (value.isText() && trimBlanks(value.toText()).empty())
        return 0.0f;
    const std::optional<double> number = storedNumber(value);
    // A negative number gives nothing here, before any row's bound is consulted, so callers never
    // compare one.
    if (!number || !numtext::fitsSingle(*number) || *number < 0)
        return std::nullopt;
    return static_cast<float>(*number);
}

float cappedScenarioProbability(float probability)
{
    // 1 and 3.5 both give 0.0009, and 0.999 stays 0.999. A NaN fails the comparison and comes back
    // unchanged.
    return probability >= 1 ? 0.0009f : probability;
}

namespace {

//! A hole size or release value as the steps read it: Null or an empty text is nothing to say;
//! otherwise a finite number for which `within` holds.
bool storedValueWithin(const db::Value& value, bool (*within)(double))
{
    // Unlike storedFailureFrequency, this applies no single-precision reading: `within` is tested
    // on the double as parsed.
    if (value.isNull() || (value.isText() && trimBlanks(value.toText()).empty()))
        return true;
    const std::optional<double> number = storedNumber(value);
    return number && std::isfinite(*number) && within(*number);
}

bool holeSizeWithin(double value)
{
    return hazards::holeSizeBound.contains(value);
}

//! The scenario rows' check: the frequency within the bound of its row, and with
//! `releaseValues` the hole size and the release values within theirs.
std::string checkScenarioRows(db::Database& projectDb, const std::string& tableSuffix, bool releaseValues)
{
    // Columns 0 to 2 (source id, frequency, 部件ID) are always read. With releaseValues, column 3 is
    // the hole size and columns 4 to 8 follow the order of `released`, which the loop below
    // indexes as 4 + k.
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
    const std::unordered_map<std::int64_t, std::string> categories = sourceCategories(projectDb, tableSuffix);
    const std::string explosives = hazards::categoryLayout(hazards::Category::Explosives).storedText;
    std::unordered_set<std::int64_t> refused;
    db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " + scenarios);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Rows whose source id is Null or absent from sourceCategories are skipped. They need a
        // source's category for their bound, and checkOrphanScenarios names them.
        if (rows.field(0).isNull())
            continue;
        const auto category = categories.find(rows.field(0).toInt64());
        if (category == categories.end())
            continue;
        const std::optional<float> frequency = storedFailureFrequency(rows.field(1));
        // A Null 部件ID becomes an empty text before frequencyBoundOf sees it.
        const std::string componentId = rows.field(2).isNull() ? std::string() : rows.field(2).toText();
        // only the magazine's exposure row holds its whole frequency elsewhere; on any other
        // source a row coded "9" is an ordinary row and its 1 would count as once a year
        const hazards::Bound& bound = category->second == explosives ? hazards::frequencyBoundOf(componentId)
                                                                     : hazards::frequencyBound;
        // compared as the steps read it: a single
        bool within = frequency && bound.contains(static_cast<double>(*frequency));
        if (within && releaseValues) {
            within = storedValueWithin(rows.field(3), holeSizeWithin);
            // The loop stops at the first value out of bound. One bad value is enough to refuse
            // the row's whole source.
            for (int k = 0; within && k < 5; ++k)
                within = storedValueWithin(rows.field(4 + k), hazards::releaseValueWithinBound);
        }
        // The set keeps each source once, however many of its rows fail.
        if (!within)
            refused.insert(rows.field(0).toInt64());
    }
    return sourcesRefusal(projectDb, tableSuffix, refused, unreasonableSourcesMessage);
}

} // namespace

std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix)
{
    // The frequency bound alone. This is the form checkRiskStepInputs runs.
    return checkScenarioRows(projectDb, tableSuffix, false);
}

std::string checkScenarioValues(db::Database& projectDb, const std::string& tableSuffix)
{
    // Frequency, hole size and the five release values.
    return checkScenarioRows(projectDb, tableSuffix, true);
}

std::string orphanScenarioLabel(const std::string& failureMode, const db::Value& sourceId)
{
    // The mode is trimmed and the id shown as its text. A Null mode with a Null id gives
    // “”（危险源编号空）.
    const std::string mode = trimBlanks(failureMode);
    return "“" + mode + "”（危险源编号" + (sourceId.isNull() ? std::string("空") : sourceId.toText()) + "）";
}

std::string checkOrphanScenarios(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    const std::string sourceId = "s." + db::quoteIdentifier(Scenario::sourceId);
    // A Null id is listed through IS NULL; an equality with Null never matches inside the subquery
    // either. ORDER BY rowid gives the table order of the list.
    db::Recordset rows = projectDb.query("SELECT s." + db::quoteIdentifier(Scenario::failureMode) + ", " + sourceId +
                                         " FROM " + scenarios + " s WHERE " + sourceId + " IS NULL OR NOT EXISTS "
                                         "(SELECT 1 FROM " + sources + " h WHERE h." + db::quoteIdentifier(Source::id) +
                                         "=" + sourceId + ") ORDER BY s.rowid");
    std::vector<std::string> names;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        names.push_back(orphanScenarioLabel(rows.field(0).isNull() ? std::string() : rows.field(0).toText(),
                                            rows.field(1)));
    // The empty string is returned when no orphan row exists.
    return names.empty() ? std::string() : listRefusal(orphanScenariosMessage, names);
}

bool knownStoredCategory(const std::string& text)
{
    // The match is exact on both the stored and the list text, with no trimming, so a category
    // with a trailing blank is unknown.
    for (int k = 0; k < hazards::categoryCount; ++k) {
        const hazards::CategoryLayout& layout = hazards::categoryLayout(k);
        if (text == layout.storedText || text == layout.itemText)
            return true;
    }
    return false;
}

std::string checkSourceCategories(db::Database& projectDb, const std::string& tableSuffix)
{
    std::unordered_set<std::int64_t> refused;
    // Each source is judged by its stored category text alone. An empty category text is refused
    // like any unlisted one.
    for (const auto& [id, category] : sourceCategories(projectDb, tableSuffix))
        if (!knownStoredCategory(category))
            refused.insert(id);
    return sourcesRefusal(projectDb, tableSuffix, refused, unknownCategoryMessage);
}

std::string checkSourceMedia(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::name) + ", " +
                                         db::quoteIdentifier(Source::category) + ", " +
                                         db::quoteIdentifier(Source::phase) + " FROM " + sources + " ORDER BY rowid");
    std::vector<std::string> names;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const auto text = [&rows](int field) { return rows.field(field).isNull() ? std::string() : rows.field(field).toText(); };
        const std::string category = text(2);
        const std::string medium = text(3);
        // Sources with a Null id or an unknown category are left to checkSourceCategories. Only a
        // known category with a medium it does not fit is named here.
        if (rows.field(0).isNull() || !knownStoredCategory(category) || hazards::mediumFitsCategory(category, medium))
            continue;
        // A Null or empty 介质状态 gives “…：存储物质状态为空”. Any other text is quoted exactly as stored.
        names.push_back(hazards::sourceLabel(rows.field(0).toInt64(), text(1)) + "：存储物质状态" +
                        (medium.empty() ? std::string("为空") : "为“" + medium + "”"));
    }
    return names.empty() ? std::string() : listRefusal(unknownMediumMessage, names);
}

std::string checkComputedSources(db::Database& projectDb, db::Database& systemDb, CatalogueReaders readers,
                                 const MapExtent* map)
{
    // Every entry of the braced list is computed, left to right, before the loop looks at any
    // result, and the first non-empty one is returned. These calls use the default table set. A
    // null `map` puts "" in the region's place.
    for (std::string refused : {checkOrphanScenarios(projectDb), checkSourceCategories(projectDb),
                                checkSourceMedia(projectDb), checkSourceSubstances(projectDb, systemDb),
                                checkSubstanceValues(projectDb, systemDb, readers),
                                map ? checkAssessedRegion(projectDb, map->width, map->height) : std::string()})
        if (!refused.empty())
            return refused;
    return {};
}

std::string checkRiskStepInputs(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix)
{
    // the order of checkComputedSources: the sources' own rows, then the region, then the
    // values whose bounds a category gives (a magazine's frequency) or the region's map holds
    for (std::string refused : {checkOrphanScenarios(projectDb, tableSuffix),
                                checkSourceCategories(projectDb, tableSuffix),
                                checkSourceMedia(projectDb, tableSuffix),
                                checkAssessedRegion(projectDb, map.width, map.height),
                                checkScenarioFrequencies(projectDb, tableSuffix),
                                checkCloudWeatherCases(projectDb, tableSuffix),
                                checkSourcePositions(projectDb, map, tableSuffix),
                                checkConsequenceResults(projectDb, tableSuffix)})
        if (!refused.empty())
            return refused;
    // Reached only when all eight checks returned "". Of those checks, only checkAssessedRegion
    // ignores tableSuffix.
    return {};
}

std::string weatherRefusal(const WeatherPanelInput& weather, bool stabilityRead)
{
    // cellNumber sums column 2 over rows 1 to 17 of the wind rose. Only a positive sum gets past
    // noWeatherDataMessage.
    double sum = 0;
    for (int row = 1; row <= 17; ++row)
        sum += WeatherPanelInput::cellNumber(weather.windRose, row, 2);
    // a negative or unreadable sum is no more data than 0
    if (!(sum > 0))
        return noWeatherDataMessage;

    // The panel's cells are copied cell for cell into a WeatherSheet, so the editor's own save
    // rules judge exactly what the panel holds.
    basedata::WeatherSheet sheet;
    for (int row = 0; row < basedata::WeatherSheet::kWindRows; ++row)
        for (int column = 0; column < basedata::WeatherSheet::kWindCols; ++column)
            sheet.windCell(row, column) = WeatherPanelInput::cell(weather.windRose, row, column);
    for (int row = 0; row < basedata::WeatherSheet::kStabilityRows; ++row)
        for (int column = 0; column < basedata::WeatherSheet::kStabilityCols; ++column)
            sheet.stabilityCell(row, column) = WeatherPanelInput::cell(weather.stability, row, column);
    // The rules are tried in order: wind rose, then stability when it is read, then mean wind
    // speed. Only the first message is reported, so a bad wind rose hides a bad speed until it is
    // mended.
    std::string message = basedata::windRoseMessage(sheet);
    if (message.empty() && stabilityRead)
        message = basedata::stabilityMessage(sheet);
    if (message.empty())
        message = basedata::meanWindSpeedTextMessage(weather.meanWindSpeed);
    return message.empty() ? std::string() : unusableWeatherPrefix + message + unusableWeatherSuffix;
}

std::string terrainRefusal(const WeatherPanelInput& weather)
{
    // Same wrapping as weatherRefusal. An empty message means the terrain box passed.
    const std::string message = basedata::terrainClassMessage(weather.terrainIndex);
    return message.empty() ? std::string() : unusableWeatherPrefix + message + unusableWeatherSuffix;
}

std::string mapAngleRefusal(const WeatherPanelInput& weather)
{
    // An empty message means the angle is one the save stores.
    const std::string message = basedata::mapAngleTextMessage(weather.mapOffsetAngle);
    return message.empty() ? std::string() : unusableWeatherPrefix + message + unusableWeatherSuffix;
}

std::string meanTemperatureRefusal(const std::string& meanTemperatureText)
{
    // the weather panel's save refuses what the steps would replace by a default of their own
    // (5 °C in the release, 0 °C in the consequences), so saving it mends the refusal
    const std::string message = basedata::meanTemperatureTextMessage(meanTemperatureText);
    return message.empty() ? std::string() : unusableWeatherPrefix + message + unusableWeatherSuffix;
}

std::string checkPopulationAreas(db::Database& projectDb)
{
    std::vector<std::string> names;
    // SELECT * is read through the Area field constants. ORDER BY rowid keeps the names in table
    // order.
    db::Recordset rows = projectDb.query("SELECT * FROM " + db::quoteIdentifier(Area::table) + " ORDER BY rowid");
    // Infinity as the area's upper bound leaves only negative or non-numeric areas to be refused.
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // a head count as the population editor saves it: no more people than any place holds
        const bool reasonable = areaValueReasonable(rows.field(Area::people), 0, basedata::largestHeadCount) &&
                                areaValueReasonable(rows.field(Area::area), 0, unbounded) &&
                                areaValueReasonable(rows.field(Area::presence), 0, 1) &&
                                areaValueReasonable(rows.field(Area::heatProtection), 0, 1) &&
                                areaValueReasonable(rows.field(Area::blastProtection), 0, 1);
        // Null fields pass areaValueReasonable, so an area whose five fields are all Null is not
        // listed.
        if (reasonable)
            continue;
        const db::Value& name = rows.field(Area::name);
        // An area with presence 1.5 and no name is listed as (无名称). Several unnamed areas each add
        // their own entry.
        names.push_back(name.isNull() ? std::string(unnamedAreaLabel) : name.toText());
    }
    return names.empty() ? std::string() : listRefusal(unreasonableAreasMessage, names);
}

} // namespace quarnel::calc
