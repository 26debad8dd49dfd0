#include "calc/storeddatacheck.h"

#include "basedata/populationareastore.h"
#include "basedata/substancebounds.h"
#include "basedata/weathersheet.h"
#include "calc/consequencerun.h"
#include "calc/releasecalculation.h"
#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcebounds.h"
#include "hazards/sourcelabel.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/sourceroute.h"
#include "models/modelreach.h"
#include "models/poolfireclass.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace quarnel::calc {

namespace {

namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;
namespace Area = db::schema::PopulationArea;
namespace Dispersion = db::schema::Dispersion;

//! A stored number as the steps read it (db::Value::toDouble): a number column as it is, a text
//! only when the steps' reader takes it in full, so that the number checked is the number
//! computed with. Nothing for a text that is no number or holds more than one ("1.5D-1", which
//! the steps would read as 1.5).
std::optional<double> storedNumber(const db::Value& value)
{
    return value.toNumber();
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

//! The refusal `message` naming the hazard sources of `refused` (their ids), in table order of 危险源.
std::string sourcesRefusal(db::Database& projectDb, const std::string& tableSuffix,
                           const std::unordered_set<std::int64_t>& refused,
                           const char* message = unreasonableSourcesMessage)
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
        names.push_back(hazards::sourceLabel(id.toInt64(), rows.field(1).isNull() ? std::string() : rows.field(1).toText()));
    }
    return names.empty() ? std::string() : listRefusal(message, names);
}

//! The 危险源类别 of every hazard source by id.
std::unordered_map<std::int64_t, std::string> sourceCategories(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    std::unordered_map<std::int64_t, std::string> categories;
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::category) + " FROM " + sources);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (!rows.field(0).isNull())
            categories[rows.field(0).toInt64()] = rows.field(1).isNull() ? std::string() : rows.field(1).toText();
    return categories;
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
    const std::unordered_map<std::int64_t, std::string> categories = sourceCategories(projectDb, tableSuffix);
    const std::string explosives = hazards::categoryLayout(hazards::Category::Explosives).storedText;
    std::unordered_set<std::int64_t> refused;
    db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " + scenarios);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.field(0).isNull())
            continue;
        const auto category = categories.find(rows.field(0).toInt64());
        if (category == categories.end())
            continue;
        const std::optional<float> frequency = storedFailureFrequency(rows.field(1));
        const std::string componentId = rows.field(2).isNull() ? std::string() : rows.field(2).toText();
        // only the magazine's exposure row holds its whole frequency elsewhere; on any other
        // source a row coded "9" is an ordinary row and its 1 would count as once a year
        const hazards::Bound& bound = category->second == explosives ? hazards::frequencyBoundOf(componentId)
                                                                     : hazards::frequencyBound;
        // compared as the steps read it: a single
        bool within = frequency && bound.contains(static_cast<double>(*frequency));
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

std::optional<int> storedWeatherCase(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    const std::optional<double> number = storedNumber(value);
    // the speed classes 0 to 2 and calm 3, whole numbers as the consequence step writes them
    if (!number || *number != std::trunc(*number) || !(*number >= 0 && *number <= 3))
        return std::nullopt;
    return static_cast<int>(*number);
}

namespace {

//! The current cloud records (扩散结果, yselect set) the risk steps compute with: each tied to
//! its scenario as the steps tie it, by the whole number its sgqjID reads as (toInt64), and
//! through the scenario to a hazard source that exists. Rows of no such scenario are never
//! read by the steps and are left out here.
struct CurrentCloud {
    std::int64_t scenario = 0;
    std::int64_t source = 0;
    db::Value mode, weatherCase, ignition, centre;
    std::array<db::Value, 4> outlines;
};

std::vector<CurrentCloud> currentClouds(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::unordered_map<std::int64_t, std::string> categories = sourceCategories(projectDb, tableSuffix);
    std::unordered_map<std::int64_t, std::int64_t> sourceOfScenario;
    {
        const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
        db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Scenario::scenarioId) + ", " +
                                             db::quoteIdentifier(Scenario::sourceId) + " FROM " + scenarios);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (!rows.field(1).isNull() && categories.count(rows.field(1).toInt64()))
                sourceOfScenario[rows.field(0).toInt64()] = rows.field(1).toInt64();
    }
    std::string columns = db::quoteIdentifier(Dispersion::scenarioId) + ", " +
                          db::quoteIdentifier(Dispersion::disasterMode) + ", " +
                          db::quoteIdentifier(Dispersion::weatherCase) + ", " +
                          db::quoteIdentifier(Dispersion::ignitionProbability) + ", " +
                          db::quoteIdentifier(Dispersion::cloudCentre);
    for (int j = 0; j < 4; ++j)
        columns += ", " + db::quoteIdentifier(Dispersion::cloudExtent[j]);
    // the steps' own choice of the current records
    db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " +
                                         db::quoteIdentifier(std::string(Dispersion::table) + tableSuffix) + " WHERE " +
                                         db::quoteIdentifier(Dispersion::selected) + "<>0 ORDER BY rowid");
    std::vector<CurrentCloud> clouds;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const auto owner = sourceOfScenario.find(rows.field(0).toInt64());
        if (owner == sourceOfScenario.end())
            continue;
        CurrentCloud cloud;
        cloud.scenario = owner->first;
        cloud.source = owner->second;
        cloud.mode = rows.field(1);
        cloud.weatherCase = rows.field(2);
        cloud.ignition = rows.field(3);
        cloud.centre = rows.field(4);
        for (std::size_t j = 0; j < 4; ++j)
            cloud.outlines[j] = rows.field(5 + static_cast<int>(j));
        clouds.push_back(std::move(cloud));
    }
    return clouds;
}

} // namespace

std::string checkCloudWeatherCases(db::Database& projectDb, const std::string& tableSuffix)
{
    std::unordered_set<std::int64_t> refused;
    // 0 to 3, not Null: the step writes the case of its loop over the four cases on every record
    for (const CurrentCloud& cloud : currentClouds(projectDb, tableSuffix))
        if (!storedWeatherCase(cloud.weatherCase))
            refused.insert(cloud.source);
    return sourcesRefusal(projectDb, tableSuffix, refused, unreasonableConsequencesMessage);
}

std::string orphanScenarioLabel(const std::string& failureMode, const db::Value& sourceId)
{
    const std::string mode = trimBlanks(failureMode);
    return "“" + mode + "”（危险源编号" + (sourceId.isNull() ? std::string("空") : sourceId.toText()) + "）";
}

std::string checkOrphanScenarios(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    const std::string sourceId = "s." + db::quoteIdentifier(Scenario::sourceId);
    db::Recordset rows = projectDb.query("SELECT s." + db::quoteIdentifier(Scenario::failureMode) + ", " + sourceId +
                                         " FROM " + scenarios + " s WHERE " + sourceId + " IS NULL OR NOT EXISTS "
                                         "(SELECT 1 FROM " + sources + " h WHERE h." + db::quoteIdentifier(Source::id) +
                                         "=" + sourceId + ") ORDER BY s.rowid");
    std::vector<std::string> names;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        names.push_back(orphanScenarioLabel(rows.field(0).isNull() ? std::string() : rows.field(0).toText(),
                                            rows.field(1)));
    return names.empty() ? std::string() : listRefusal(orphanScenariosMessage, names);
}

bool knownStoredCategory(const std::string& text)
{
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
    for (const auto& [id, category] : sourceCategories(projectDb, tableSuffix))
        if (!knownStoredCategory(category))
            refused.insert(id);
    return sourcesRefusal(projectDb, tableSuffix, refused, unknownCategoryMessage);
}

std::string checkSourceSubstances(db::Database& projectDb, db::Database& systemDb)
{
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::substanceNumber) + " FROM " +
                                         db::quoteIdentifier(Source::table));
    const std::string lookup = "SELECT count(*) FROM " + db::quoteIdentifier(db::schema::Substance::table) + " WHERE " +
                               db::quoteIdentifier(db::schema::Substance::number) + "=?";
    std::unordered_set<std::int64_t> refused;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.field(0).isNull())
            continue;
        // as the consequence step looks it up: the number, a catalogue row of it, above 0
        const db::Value& stored = rows.field(1);
        const std::optional<double> number = stored.isNull() ? std::nullopt : storedNumber(stored);
        const bool found = number && *number > 0 && std::isfinite(*number) &&
                           systemDb.scalar(lookup, {*number}).toInt64() > 0;
        if (!found)
            refused.insert(rows.field(0).toInt64());
    }
    return sourcesRefusal(projectDb, "", refused, unknownSubstanceMessage);
}

bool catalogueValueAbsent(const db::Value& value)
{
    if (value.isNull())
        return true;
    const std::string text = trimBlanks(value.toText());
    return text.empty() || text == "无意义" || text == "无资料";
}

std::string substanceSourceLabel(const std::string& substanceName, double substanceNumber, std::int64_t sourceId,
                                 const std::string& sourceName)
{
    const std::string name = trimBlanks(substanceName);
    return (name.empty() ? "序号" + numtext::format(substanceNumber, "0") : name) + "（" +
           hazards::sourceLabel(sourceId, sourceName) + "）";
}

namespace {

//! The outcomes a source's scenarios switch on, as the consequence step reads the switches.
struct SwitchedOutcomes {
    bool inventoryExplosion = false; //!< 整体爆炸 on a row coded "9": the whole explosion
    bool poolFire = false, bleve = false, vapourCloud = false, toxic = false;
};

std::unordered_map<std::int64_t, SwitchedOutcomes> switchedOutcomes(db::Database& projectDb)
{
    std::unordered_map<std::int64_t, SwitchedOutcomes> outcomes;
    db::Recordset rows = projectDb.query(
        "SELECT " + db::quoteIdentifier(Scenario::sourceId) + ", " + db::quoteIdentifier(Scenario::wholeExplosion) +
        ", " + db::quoteIdentifier(Scenario::componentId) + ", " + db::quoteIdentifier(Scenario::poolFire) + ", " +
        db::quoteIdentifier(Scenario::bleve) + ", " + db::quoteIdentifier(Scenario::vapourCloudExplosion) + ", " +
        db::quoteIdentifier(Scenario::toxicDispersion) + " FROM " + db::quoteIdentifier(Scenario::table));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.field(0).isNull())
            continue;
        SwitchedOutcomes& on = outcomes[rows.field(0).toInt64()];
        // the physical explosion of a row not coded "9" reads no substance value
        on.inventoryExplosion = on.inventoryExplosion ||
                                (rows.field(1).toBool() && !rows.field(2).isNull() && rows.field(2).toText() == "9");
        on.poolFire = on.poolFire || rows.field(3).toBool();
        on.bleve = on.bleve || rows.field(4).toBool();
        on.vapourCloud = on.vapourCloud || rows.field(5).toBool();
        on.toxic = on.toxic || rows.field(6).toBool();
    }
    return outcomes;
}

//! A number of a step's own reading (a field of SubstanceData or ReleaseSubstance, or a text it
//! parses) of catalogue column `column` as a model can take it: absent in the catalogue, or read,
//! `usable` and within what a real substance can have in that column (basedata::catalogueBoundOf).
template <class Usable>
bool catalogueValueUsable(const db::Recordset& row, const char* column, const std::optional<double>& read,
                          Usable usable)
{
    if (catalogueValueAbsent(row[column]))
        return true;
    const basedata::CatalogueBound* bound = basedata::catalogueBoundOf(column);
    return read && usable(*read) && (!bound || bound->admits(*read));
}

//! The catalogue values of one substance that a step cannot compute with, each named as the
//! substance window names its box, with the text stored: 液体沸点(℃)为“-3300”.
class RefusedValues {
public:
    explicit RefusedValues(const db::Recordset& row) : row_(row) {}

    //! Notes `column` unless catalogueValueUsable takes `read`.
    template <class Usable>
    void check(const char* column, const std::optional<double>& read, Usable&& usable)
    {
        if (!catalogueValueUsable(row_, column, read, usable))
            add(column);
    }
    //! As check, where a step reads a text that is no number as a default or as none (the
    //! boiling point): such a text is the step's own.
    template <class Usable>
    void checkNumber(const char* column, const std::optional<double>& read, Usable&& usable)
    {
        if (read)
            check(column, read, std::forward<Usable>(usable));
    }
    void add(const char* column) { columns_.push_back(column); }
    bool empty() const { return columns_.empty(); }
    std::size_t count() const { return columns_.size(); }
    //! The values joined, after the source's label.
    std::string text() const
    {
        std::string joined;
        for (const char* column : columns_) {
            const basedata::CatalogueBound* bound = basedata::catalogueBoundOf(column);
            const db::Value& stored = row_[column];
            const std::string text = stored.isNull() ? std::string() : stored.toText();
            const std::string name = bound ? bound->caption : column;
            joined += (joined.empty() ? "：" : "，") + (text.empty() ? name + "为空" : name + "为“" + text + "”");
        }
        return joined;
    }

private:
    const db::Recordset& row_;
    std::vector<const char*> columns_;
};

bool fitsSingle(double value)
{
    return numtext::fitsSingle(value);
}

//! A value a model divides by or takes as a mass or density: a single above 0.
bool positiveSingle(double value)
{
    return numtext::fitsSingle(value) && static_cast<float>(value) > 0;
}

//! Notes in `refused` every catalogue value the switched-on outcomes read that cannot be computed
//! with: each rule below, and the value within what a real substance can have
//! (catalogueValueUsable).
void checkOutcomeValues(RefusedValues& refused, const SubstanceData& substance, const SwitchedOutcomes& on,
                        bool liquid)
{
    namespace Sub = db::schema::Substance;
    if (on.vapourCloud || on.toxic)
        // the toxic model converts concentrations with it, the explosion limit is scaled by it
        refused.check(Sub::molarMass, substance.molarMass, [](double mw) { return fitsSingle(mw) && mw > 0; });
    if (on.inventoryExplosion || on.poolFire || on.bleve || on.vapourCloud)
        refused.check(Sub::heatOfCombustion, substance.heatOfCombustion, [&on](double hc) {
            // the pool fire takes it in J/kg as a single
            return fitsSingle(hc) && (!on.poolFire || fitsSingle(std::fabs(hc) * 1000));
        });
    if (on.poolFire)
        // the flame height is a power of it
        refused.check(Sub::burningRate, substance.burningRate, [](double rate) { return fitsSingle(rate) && rate >= 0; });
    if (on.bleve) {
        refused.check(Sub::vapourPressure, substance.vapourPressure, fitsSingle);
        // a boiling point that is no number leaves the fireball out, as an empty one
        refused.checkNumber(Sub::boilingPoint, substance.boilingPoint, fitsSingle);
        if (liquid) {
            // read as the run reads it for a liquid: kg/m³ as a single, the fireball's mass per
            // unit of inventory (one not above 0 would leave the fireball out)
            const std::string density = trimBlanks(substance.relativeLiquidDensity);
            refused.check(Sub::liquidDensity, numtext::parseNumber(density),
                          [](double relative) { return positiveSingle(relative * 1000); });
        }
    }
    if (on.vapourCloud)
        refused.check(Sub::lowerExplosionLimit, substance.lowerExplosionLimit, [&substance](double limit) {
            // scaled by a molar mass that is itself usable (one that is not is named for itself)
            const double mw = substance.molarMass.value_or(0);
            const bool scaled = mw > 0 && basedata::molarMassBound.admits(mw);
            return fitsSingle(limit) && (!scaled || fitsSingle(limit * 10000.0 * mw / 22.4));
        });
    if (on.toxic) {
        const std::size_t before = refused.count();
        refused.check(Sub::toxicA, substance.toxicA, fitsSingle);
        refused.check(Sub::toxicB, substance.toxicB, fitsSingle);
        refused.check(Sub::toxicN, substance.toxicN, fitsSingle);
        // coefficients given in part, each readable: all three are named, since any may be the
        // one to mend
        if (refused.count() == before &&
            !basedata::probitCoefficientsConsistent(substance.toxicA, substance.toxicB, substance.toxicN))
            for (const char* coefficient : {Sub::toxicA, Sub::toxicB, Sub::toxicN})
                refused.add(coefficient);
        refused.check(Sub::exposureLimit, substance.exposureLimit, fitsSingle);
    }
}

//! Notes in `refused` every catalogue value the release step reads for a source of `inventory`
//! [m³ or kg] that cannot be computed with, each as its reader takes it (readReleaseSubstance):
//! the molar mass, which the gas model takes under a root, a single above 0 (the step takes 0
//! for none); for a liquid the density above 0 in kg/m³, and the inventory's mass with it, as
//! singles (the model divides by the density), the boiling point (a text that is no number is
//! the step's 80 °C), the specific heat and the heat of vaporisation singles (0 is none to the
//! model, which flashes by its own factor without them; the step refuses by name a pool that
//! would boil without a heat of vaporisation); for a gas the density as for a liquid and the
//! specific heat a single. Each, too, within what a real substance can have
//! (catalogueValueUsable), which no negative specific heat or heat of vaporisation is.
void checkReleaseValues(RefusedValues& refused, const ReleaseSubstance& substance, bool liquid, double inventory)
{
    namespace Sub = db::schema::Substance;
    auto densityRule = [inventory](double scale) {
        return [inventory, scale](double relative) {
            const double density = relative * scale;
            return positiveSingle(density) &&
                   numtext::fitsSingle(inventory * static_cast<double>(static_cast<float>(density)));
        };
    };
    refused.check(Sub::molarMass, substance.molarMass, positiveSingle);
    if (liquid) {
        refused.check(Sub::liquidDensity, substance.relativeLiquidDensity, densityRule(liquidDensityScale));
        refused.checkNumber(Sub::boilingPoint, substance.boilingPoint, fitsSingle);
        refused.check(Sub::liquidSpecificHeat, substance.liquidSpecificHeat, fitsSingle);
        refused.check(Sub::heatOfVaporisation, substance.heatOfVaporisation, fitsSingle);
    } else {
        refused.check(Sub::gasDensity, substance.relativeGasDensity, densityRule(gasDensityScale));
        refused.check(Sub::gasSpecificHeat, substance.gasSpecificHeat, fitsSingle);
    }
}

} // namespace

std::string checkSubstanceValues(db::Database& projectDb, db::Database& systemDb, CatalogueReaders readers)
{
    const std::unordered_map<std::int64_t, SwitchedOutcomes> outcomes = switchedOutcomes(projectDb);
    const std::string pipeline = hazards::categoryLayout(hazards::Category::Pipeline).storedText;
    db::Recordset sources = projectDb.query(
        "SELECT " + db::quoteIdentifier(Source::id) + ", " + db::quoteIdentifier(Source::name) + ", " +
        db::quoteIdentifier(Source::category) + ", " + db::quoteIdentifier(Source::phase) + ", " +
        db::quoteIdentifier(Source::substanceNumber) + ", " + db::quoteIdentifier(Source::x1) + ", " +
        db::quoteIdentifier(Source::y1) + ", " + db::quoteIdentifier(Source::route) + ", " +
        db::quoteIdentifier(Source::inventory) + " FROM " + db::quoteIdentifier(Source::table) + " ORDER BY rowid");
    const std::string lookup = "SELECT * FROM " + db::quoteIdentifier(db::schema::Substance::table) + " WHERE " +
                               db::quoteIdentifier(db::schema::Substance::number) + "=? ORDER BY rowid LIMIT 1";
    std::vector<std::string> names;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        if (sources.field(0).isNull())
            continue;
        const std::int64_t id = sources.field(0).toInt64();
        const std::string phase = sources.field(3).isNull() ? std::string() : sources.field(3).toText();
        auto label = [&](const db::Recordset& found, double number) {
            return substanceSourceLabel(readCatalogueSubstance(found).name, number, id,
                                        sources.field(1).isNull() ? std::string() : sources.field(1).toText());
        };

        // as the release step prepares a source: every source of a substance of the catalogue (but
        // water and the inert gas, which it passes over) and of a liquid or gaseous medium, whether
        // placed or not, with or without scenarios
        if (readers == CatalogueReaders::ReleaseAndConsequenceSteps && !sources.field(4).isNull()) {
            const std::int64_t number = sources.field(4).toInt64();
            const bool liquid = phase.rfind("0", 0) == 0;
            const bool prepared = (liquid || phase.rfind("1", 0) == 0) && number != waterOrSteamSubstance &&
                                  number != inertCompressedGasSubstance;
            const db::Recordset found = prepared ? systemDb.query(lookup, {number}) : db::Recordset();
            if (prepared && !found.empty()) {
                const std::optional<double> inventory = storedNumber(sources.field(8));
                const double amount = inventory && std::isfinite(*inventory) ? *inventory : 0;
                RefusedValues refused(found);
                checkReleaseValues(refused, readReleaseSubstance(found), liquid, amount);
                if (!refused.empty()) {
                    names.push_back(label(found, static_cast<double>(number)) + refused.text());
                    continue;
                }
            }
        }

        const auto on = outcomes.find(id);
        if (on == outcomes.end())
            continue;
        // as the consequence step leaves a source out: without a position (or a pipeline without
        // a route), or without a substance of the catalogue (checkSourceSubstances names it)
        const std::string category = sources.field(2).isNull() ? std::string() : sources.field(2).toText();
        const bool routeless = category == pipeline && (sources.field(7).isNull() || sources.field(7).toText().empty());
        if (routeless || !consequenceStepNumber(sources.field(5)) || !consequenceStepNumber(sources.field(6)))
            continue;
        const std::optional<double> number = consequenceStepNumber(sources.field(4));
        if (!number || !(*number > 0))
            continue;
        const db::Recordset found = systemDb.query(lookup, {*number});
        if (found.empty())
            continue;
        RefusedValues refused(found);
        checkOutcomeValues(refused, readCatalogueSubstance(found), on->second, numtext::like(phase, "0*"));
        if (!refused.empty())
            names.push_back(label(found, *number) + refused.text());
    }
    return names.empty() ? std::string() : listRefusal(unusableSubstanceMessage, names);
}

std::string checkComputedSources(db::Database& projectDb, db::Database& systemDb, CatalogueReaders readers,
                                 const MapExtent* map)
{
    for (std::string refused : {checkOrphanScenarios(projectDb), checkSourceCategories(projectDb),
                                checkSourceSubstances(projectDb, systemDb),
                                checkSubstanceValues(projectDb, systemDb, readers),
                                map ? checkAssessedRegion(projectDb, map->width, map->height) : std::string()})
        if (!refused.empty())
            return refused;
    return {};
}

namespace {

//! The corners as stored: rows 1 and 2 of 规划点 in table order, as singles, 0 where a row is
//! missing, no map edge put in for a 0 yet; and how many rows the table holds.
struct StoredCorners {
    AssessedRegion corners;
    std::int64_t rows = 0;
};

StoredCorners readStoredCorners(db::Database& projectDb)
{
    namespace Corner = db::schema::RegionCorner;
    StoredCorners stored;
    stored.rows = projectDb.scalar("SELECT count(*) FROM " + db::quoteIdentifier(Corner::table)).toInt64();
    db::Recordset corners = projectDb.query("SELECT " + db::quoteIdentifier(Corner::x) + ", " +
                                            db::quoteIdentifier(Corner::y) + " FROM " +
                                            db::quoteIdentifier(Corner::table) + " ORDER BY rowid LIMIT 2");
    // single precision, as the steps read the corners
    auto single = [](const db::Value& v) { return static_cast<double>(static_cast<float>(v.toDouble())); };
    if (corners.recordCount() >= 1) {
        corners.moveTo(0);
        stored.corners.x1 = single(corners.field(0));
        stored.corners.y1 = single(corners.field(1));
    }
    if (corners.recordCount() >= 2) {
        corners.moveTo(1);
        stored.corners.x2 = single(corners.field(0));
        stored.corners.y2 = single(corners.field(1));
    }
    return stored;
}

//! A corner 2 value of 0 read as the map's edge [m], a single as both grids take it.
double mapEdge(double stored, double mapSize)
{
    return stored == 0 ? static_cast<double>(static_cast<float>(mapSize)) : stored;
}

} // namespace

std::string checkAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight)
{
    const StoredCorners stored = readStoredCorners(projectDb);
    // the steps read rows 1 and 2 and pass over a third: which two were meant, nothing tells
    if (stored.rows > 2)
        return regionOfManyCornersMessage;
    const AssessedRegion& corners = stored.corners;
    if (!std::isfinite(corners.x1) || !std::isfinite(corners.y1) || !std::isfinite(corners.x2) ||
        !std::isfinite(corners.y2))
        return regionCornerNotNumberMessage;
    // without a picture the map has no size
    const double width = std::isfinite(mapWidth) && mapWidth > 0 ? mapWidth : 0;
    const double height = std::isfinite(mapHeight) && mapHeight > 0 ? mapHeight : 0;
    const AssessedRegion region{corners.x1, corners.y1, mapEdge(corners.x2, width), mapEdge(corners.y2, height)};
    // a grid needs a region from its lower left to its upper right corner; a small region is one
    const bool wide = region.width() > 0;
    const bool high = region.height() > 0;
    if (wide && high)
        return {};
    // a corner 2 taken from the map's edge: a lone row, or a 0 in row 2 (no row at all the same)
    const bool xAtEdge = !wide && corners.x2 == 0;
    const bool yAtEdge = !high && corners.y2 == 0;
    if ((xAtEdge && width == 0) || (yAtEdge && height == 0))
        return regionWithoutMapMessage;
    if (xAtEdge || yAtEdge)
        return regionCornerBeyondMapMessage;
    return regionCornersSwappedMessage;
}

AssessedRegion readAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight)
{
    AssessedRegion region = readStoredCorners(projectDb).corners;
    region.x2 = mapEdge(region.x2, mapWidth);
    region.y2 = mapEdge(region.y2, mapHeight);
    return region;
}

namespace {

//! A stored result as the risk steps read it (a single of toDouble): within [0, high] as a
//! single, or nothing; Null is nothing, the consequence step filling every field checked here.
std::optional<float> resultWithin(const db::Value& value, double high)
{
    if (value.isNull())
        return std::nullopt;
    const std::optional<double> number = storedNumber(value);
    if (!number || !numtext::fitsSingle(*number))
        return std::nullopt;
    const float single = static_cast<float>(*number);
    if (!(single >= 0 && single <= high))
        return std::nullopt;
    return single;
}

//! A bound of what a step writes as it stands once written as a single: 0.18 is 0.18000000715.
double singleBound(double bound)
{
    return static_cast<double>(static_cast<float>(bound));
}

//! A cloud profile as the risk steps read it: a point list whose every coordinate lies within
//! the models' reach, or Null where `mayBeNull`.
bool profileReadable(const db::Value& value, bool mayBeNull)
{
    if (value.isNull())
        return mayBeNull;
    const double far = quarn2::farthestReach;
    try {
        const geometry::PointList points = geometry::ParsePointList(value.toText());
        for (int i = 0; i < points.count(); ++i) {
            const float x = points.xs[static_cast<std::size_t>(i)];
            const float y = points.ys[static_cast<std::size_t>(i)];
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > far || std::fabs(y) > far)
                return false;
        }
        return true;
    } catch (const geometry::PointListError&) {
        return false;
    }
}

//! The outcome weights of one scenario may add up to 1 and no more, beyond the rounding of the
//! four singles the risk steps read (half a unit in the last place each, well within this).
constexpr double weightSumTolerance = 4 * static_cast<double>(std::numeric_limits<float>::epsilon());

} // namespace

namespace {

//! A rectangle in world metres.
struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

double distanceToBox(double x, double y, const Box& box)
{
    const double dx = std::max({box.minX - x, 0.0, x - box.maxX});
    const double dy = std::max({box.minY - y, 0.0, y - box.maxY});
    return std::hypot(dx, dy);
}

} // namespace

std::string checkSourcePositions(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix)
{
    const std::string pipeline = hazards::categoryLayout(hazards::Category::Pipeline).storedText;
    const AssessedRegion region = readAssessedRegion(projectDb, map.width, map.height);
    // the map's extent, and the region the risk steps lay their grid over where it lies beyond it
    const bool mapHasExtent = std::isfinite(map.width) && map.width > 0 && std::isfinite(map.height) && map.height > 0;
    Box extent{0, 0, mapHasExtent ? map.width : 0, mapHasExtent ? map.height : 0};
    if (std::isfinite(region.x1) && std::isfinite(region.x2) && std::isfinite(region.y1) && std::isfinite(region.y2)) {
        extent.minX = std::min({extent.minX, region.x1, region.x2});
        extent.maxX = std::max({extent.maxX, region.x1, region.x2});
        extent.minY = std::min({extent.minY, region.y1, region.y2});
        extent.maxY = std::max({extent.maxY, region.y1, region.y2});
    }
    // farther off than any consequence model reaches, no harm of the source could be placed
    // where the steps count it: a position that can only be mistyped
    auto reachable = [&extent](double x, double y) { return distanceToBox(x, y, extent) <= quarn2::farthestReach; };

    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::x1) + ", " + db::quoteIdentifier(Source::y1) +
                                         ", " + db::quoteIdentifier(Source::category) + ", " +
                                         db::quoteIdentifier(Source::route) + " FROM " + sources);
    std::unordered_set<std::int64_t> refused;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // an unplaced source is named by the steps themselves
        if (rows.field(0).isNull() || rows.field(1).isNull() || rows.field(2).isNull())
            continue;
        // the steps compute with x1 and y1 as singles: each a finite one
        const std::optional<double> x = storedNumber(rows.field(1));
        const std::optional<double> y = storedNumber(rows.field(2));
        bool placed = x && y && numtext::fitsSingle(*x) && numtext::fitsSingle(*y);
        const std::string route = rows.field(4).isNull() ? std::string() : rows.field(4).toText();
        const bool routeSource = !rows.field(3).isNull() && rows.field(3).toText() == pipeline && !route.empty();
        if (placed && routeSource) {
            // a pipeline lies where its route runs, which may begin and end far off the region
            // it crosses; a route the steps cannot lay out they name themselves
            if (const geometry::RouteForRisk read = geometry::routeForRisk(route); read.route)
                for (std::size_t k = 0; placed && k < read.route->xs.size(); ++k)
                    placed = reachable(read.route->xs[k], read.route->ys[k]);
        } else if (placed) {
            placed = reachable(static_cast<float>(*x), static_cast<float>(*y));
        }
        if (!placed)
            refused.insert(rows.field(0).toInt64());
    }
    return sourcesRefusal(projectDb, tableSuffix, refused, farSourcesMessage);
}

std::string checkConsequenceResults(db::Database& projectDb, const std::string& tableSuffix)
{
    const double far = quarn2::farthestReach;
    const std::unordered_map<std::int64_t, std::string> categories = sourceCategories(projectDb, tableSuffix);
    std::unordered_set<std::int64_t> refused;

    // the outcome weights and harm radii of every scenario row, each with the largest value its
    // outcome writes
    std::vector<std::string> weights;
    const double largestWeights[4] = {largestExplosionWeight, largestPoolFireWeight, largestBleveWeight,
                                      largestVapourCloudWeight};
    std::vector<std::string> radii;
    std::vector<std::pair<int, int>> radiusLevels; // the group and the radius's level, 1 to 5
    for (int group = 0; group < 4; ++group) {
        const std::string prefix = Scenario::outcomeGroups[group];
        weights.push_back(prefix + Scenario::outcomeWeightSuffix);
        // the vapour cloud explosion reads five radii, the others four
        for (int k = 1; k <= (group == 3 ? 5 : 4); ++k) {
            radii.push_back(prefix + Scenario::outcomeRadiusSuffix + std::to_string(k));
            radiusLevels.emplace_back(group, k);
        }
    }
    std::string columns = db::quoteIdentifier(Scenario::sourceId) + ", " + db::quoteIdentifier(Scenario::scenarioId) +
                          ", " + db::quoteIdentifier(Scenario::poolArea);
    for (const std::string& column : weights)
        columns += ", " + db::quoteIdentifier(column);
    for (const std::string& column : radii)
        columns += ", " + db::quoteIdentifier(column);
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
    // what the fires of each scenario took of its release (pool fire and fireball), by scenario
    std::unordered_map<std::int64_t, double> firesOf;
    {
        db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " + scenarios);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.field(0).isNull() || !categories.count(rows.field(0).toInt64()))
                continue;
            // Not Null: the step sets every weight and radius of every scenario to 0 before its
            // outcomes write theirs (resetConsequenceResult).
            bool within = true;
            double weightSum = 0;
            double fires = 0;
            int field = 3;
            for (std::size_t k = 0; k < weights.size(); ++k) {
                // 0 up to what the outcome writes at most: an ignition probability (0.09, 0.18 on
                // a route) or the explosion's 1
                const std::optional<float> weight = resultWithin(rows.field(field++), singleBound(largestWeights[k]));
                within = within && weight;
                weightSum += weight.value_or(0);
                if (k == 1 || k == 2)
                    fires += weight.value_or(0);
            }
            // 1 at most together: an explosion is the only outcome of its rows (their only
            // allowed mode), and the other three take 0.18 at most each
            within = within && weightSum <= 1 + weightSumTolerance;
            // the pool fire's radii as its model writes them: level 1 at most where its scan ends
            // or the pool's own half diameter, the others before the scan's end; every other radius
            // a distance a model reached, within farthestReach
            const std::optional<double> poolArea = consequenceStepNumber(rows.field(2));
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const auto [group, level] = radiusLevels[k];
                double high = far;
                if (group == 1)
                    high = level == 1 && poolArea && numtext::fitsSingle(*poolArea)
                               ? quarn2::poolFireLevelOneReach(static_cast<float>(*poolArea))
                               : quarn2::poolFireScanEnd;
                within = resultWithin(rows.field(field++), high) && within;
            }
            if (!within)
                refused.insert(rows.field(0).toInt64());
            firesOf[rows.field(1).toInt64()] = fires;
        }
    }

    // the current cloud records
    std::map<std::tuple<std::int64_t, std::string, int>, int> recordsOf;
    // the largest weight of each scenario's flash-fire and toxic-cloud records
    std::map<std::int64_t, std::pair<double, double>> cloudWeightsOf;
    std::unordered_map<std::int64_t, std::int64_t> sourceOf;
    for (const CurrentCloud& cloud : currentClouds(projectDb, tableSuffix)) {
        // exactly "闪火" (the vapour-cloud outcome) or "中毒" (the toxic outcome): the step writes no other
        const std::string mode = cloud.mode.isText() ? cloud.mode.toText() : std::string();
        const bool flashFire = mode == flashFireMode;
        const bool known = flashFire || mode == toxicCloudMode;
        // not Null, 0 up to what the outcome writes: 0.09 of what the fires left on a flash fire,
        // what they left on a toxic cloud, on every record
        const std::optional<float> ignition =
            known ? resultWithin(cloud.ignition, singleBound(flashFire ? largestFlashFireWeight : largestToxicCloudWeight))
                  : std::nullopt;
        bool within = known && ignition;
        // 0 to farthestReach, not Null: half a flash fire's reach or a toxic cloud's, on every record
        within = within && resultWithin(cloud.centre, far);
        // a model's outline within its reach ("" for none), written on every record but 云团范围3
        // and 4 of a flash fire, which the step leaves as they were (Null on a new record)
        for (std::size_t j = 0; within && j < 4; ++j)
            within = profileReadable(cloud.outlines[j], j >= 2 && flashFire);
        // one per scenario, mode and weather case: the step writes each case once, after clearing
        // yselect on every earlier record (an unknown weather case is checkCloudWeatherCases')
        const std::optional<int> weatherCase = storedWeatherCase(cloud.weatherCase);
        if (known && weatherCase && ++recordsOf[{cloud.scenario, mode, *weatherCase}] > 1)
            within = false;
        if (!within)
            refused.insert(cloud.source);
        if (ignition) {
            auto& [flash, toxic] = cloudWeightsOf[cloud.scenario];
            (flashFire ? flash : toxic) = std::max(flashFire ? flash : toxic, static_cast<double>(*ignition));
            sourceOf[cloud.scenario] = cloud.source;
        }
    }
    // a scenario's fires, flash fire and toxic cloud share its release: together 1 at most
    for (const auto& [scenario, cloudWeights] : cloudWeightsOf) {
        const auto fires = firesOf.find(scenario);
        const double shared = (fires == firesOf.end() ? 0 : fires->second) + cloudWeights.first + cloudWeights.second;
        if (shared > 1 + weightSumTolerance)
            refused.insert(sourceOf[scenario]);
    }
    return sourcesRefusal(projectDb, tableSuffix, refused, unreasonableConsequencesMessage);
}

std::string checkRiskStepInputs(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix)
{
    // the order of checkComputedSources: the sources' own rows, then the region, then the
    // values whose bounds a category gives (a magazine's frequency) or the region's map holds
    for (std::string refused : {checkOrphanScenarios(projectDb, tableSuffix),
                                checkSourceCategories(projectDb, tableSuffix),
                                checkAssessedRegion(projectDb, map.width, map.height),
                                checkScenarioFrequencies(projectDb, tableSuffix),
                                checkCloudWeatherCases(projectDb, tableSuffix),
                                checkSourcePositions(projectDb, map, tableSuffix),
                                checkConsequenceResults(projectDb, tableSuffix)})
        if (!refused.empty())
            return refused;
    return {};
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
    db::Recordset rows = projectDb.query("SELECT * FROM " + db::quoteIdentifier(Area::table) + " ORDER BY rowid");
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // a head count as the population editor saves it: no more people than any place holds
        const bool reasonable = areaValueReasonable(rows.field(Area::people), 0, basedata::largestHeadCount) &&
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
