/*
 * Writes hazard-source rows with their generated scenarios, and reads, lists, deletes and
 * repositions them. saveHazardSource builds parallel column and value lists through recordValues.
 * Then, inside one Database::Transaction, it updates or inserts the row and reads it back through
 * scenarioSourceOf, so that generation works from the stored, converted values. It either rolls
 * everything back when a frequency exceeds its bound, or inserts the scenarios and commits. The
 * fields table maps each text box index to its column and is shared by recordValues and
 * textFields. deleteHazardSource also runs in one transaction and sets the selected flag of its
 * dispersion and consequence results to 0 instead of deleting them.
 */
#include "hazards/hazardsourcestore.h"

#include "hazards/hazardsourcebounds.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "hazards/substanceclassification.h"

#include <cmath>
#include <stdexcept>

namespace hazards {

namespace HazardSource = quarnel::db::schema::HazardSource;
namespace Scenario = quarnel::db::schema::Scenario;
namespace Consequence = quarnel::db::schema::Consequence;
namespace Dispersion = quarnel::db::schema::Dispersion;
namespace Substance = quarnel::db::schema::Substance;
namespace numtext = quarnel::numtext;
using quarnel::db::Database;
using quarnel::db::Params;
using quarnel::db::Recordset;
using quarnel::db::Value;
using quarnel::db::quoteIdentifier;
using quarnel::trimSpaceAndTab;
using std::string;

namespace {

// Index i is text box i; this order must match HazardSourceForm::texts and
// HazardSourceRecord::texts.
const std::array<const char*, textBoxCount> fields = {
    HazardSource::pipeDiameter, HazardSource::pressure,        HazardSource::bundArea,
    HazardSource::name,         HazardSource::inventory,       HazardSource::temperature,
    HazardSource::substanceNumber, HazardSource::pipeMaxFlow,  HazardSource::unitCount,
    HazardSource::leakDuration};

// The name is the only text column, and the substance number is the only column stored as a whole
// number.
constexpr std::size_t nameBox = 3;
constexpr std::size_t substanceBox = 6;

//! A text for a numeric column: Null when empty, the number it holds, else a failure.
Value numericValue(const string& text, const char* field, bool whole)
{
    // A text of only spaces or tabs stores Null, as an empty one does.
    if (trimSpaceAndTab(text).empty()) {
        return {};
    }
    const auto v = numtext::parseNumber(text);
    // A text that does not parse, or an infinite or NaN value, aborts the save with the column
    // named in the message.
    if (!v || !std::isfinite(*v)) {
        throw std::runtime_error(string("数据类型转换错误：") + field);
    }
    // An integral value within ±9e15, where a double still holds every whole number exactly, is
    // stored as an integer; "12" stores 12, while "12.5" stays a double.
    if (whole && *v == std::floor(*v) && std::fabs(*v) <= 9.0e15) {
        return Value(static_cast<long long>(*v));
    }
    return Value(*v);
}

//! The field values of a save, in the order of `columns`.
void recordValues(const HazardSourceRecord& record, bool trim, std::vector<string>& columns, Params& values)
{
    // The ten text columns come first, then category, phase, containment and the component cells.
    // UPDATE and INSERT both depend on columns and values growing in step.
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        columns.push_back(fields[i]);
        // The name is trimmed only when trim is set, which saveHazardSource does for updates; an
        // insert keeps it as typed.
        if (i == nameBox) {
            values.push_back(Value(trim ? trimSpaceAndTab(record.texts[i]) : record.texts[i]));
        } else {
            values.push_back(numericValue(record.texts[i], fields[i], i == substanceBox));
        }
    }
    columns.push_back(HazardSource::category);
    values.push_back(Value(storedCategoryText(record.categoryText)));
    columns.push_back(HazardSource::phase);
    values.push_back(Value(record.mediumState));
    columns.push_back(HazardSource::containment);
    // The containment text from containmentText is stored as a number, so "-2.5" stores -2.5.
    values.push_back(numericValue(record.containment, HazardSource::containment, false));
    const bool explosives = record.categoryText == categoryLayout(Category::Explosives).itemText;
    for (std::size_t k = 0; k < componentCount; ++k) {
        columns.push_back(HazardSource::cell[k]);
        // Packaged explosives store every component cell as false, whatever the boxes hold.
        values.push_back(Value::boolean(record.components[k] && !explosives));
    }
}

std::optional<double> storedNumber(const quarnel::db::Recordset& row, const char* field)
{
    const auto v = row.field(field).toNumber();
    // A stored value that is not finite reads as absent, like Null.
    if (v && !std::isfinite(*v)) {
        return std::nullopt;
    }
    return v;
}

} // namespace

const std::array<const char*, textBoxCount>& textFields()
{
    return fields;
}

std::string containmentText(int containmentIndex, const std::string& mitigationText)
{
    // Index 1 gives "1", and any other index below 2, including -1 for none, gives "0". Example:
    // index 2 with " -2.5 " gives "-2.5".
    if (containmentIndex < 2) {
        return containmentIndex == 1 ? "1" : "0";
    }
    const float rate = numtext::parseSingle(trimSpaceAndTab(mitigationText)).value_or(0);
    return "-" + numtext::singleText(std::fabs(rate));
}

ScenarioSource scenarioSourceOf(Database& db, int id, const GenerationValues& values)
{
    auto row = db.query(string("SELECT * FROM ") + HazardSource::table + " WHERE " + HazardSource::id + "=?", {id});
    if (row.empty()) {
        throw std::runtime_error("没有找到该危险源的记录");
    }
    ScenarioSource s;
    const string stored = row.field(HazardSource::category).toText();
    // A stored category that maps to no item falls back to Cylinder.
    s.category = categoryOfItem(itemOfStoredCategory(stored)).value_or(Category::Cylinder);
    s.pipeDiameter = storedNumber(row, HazardSource::pipeDiameter);
    s.pressure = storedNumber(row, HazardSource::pressure);
    // A Null or non-finite inventory, or one toSingle does not convert, gives 0.
    s.inventory = numtext::toSingle(storedNumber(row, HazardSource::inventory).value_or(0)).value_or(0.0F);
    for (std::size_t k = 0; k < componentCount; ++k) {
        s.components[k] = row.field(HazardSource::cell[k]).toBool();
    }
    s.modes = values.modes;
    s.unitRupture = values.unitRupture;
    s.evaporationFraction = values.evaporationFraction;
    s.unitCount = values.unitCount;
    s.containmentFactor = values.containmentFactor;
    return s;
}

void insertScenarios(Database& db, int sourceId, const std::vector<GeneratedScenario>& rows)
{
    const string sql = string("INSERT INTO ") + Scenario::table + " (" + Scenario::sourceId + "," +
                       Scenario::failureMode + "," + Scenario::frequency + "," + Scenario::holeSize + "," +
                       Scenario::continuous + "," + Scenario::componentId + "," +
                       quoteIdentifier(Scenario::vapourCloudExplosion) + "," + Scenario::bleve + "," +
                       Scenario::poolFire + "," + Scenario::toxicDispersion + "," + Scenario::wholeExplosion + "," +
                       Scenario::allowedModes + "," + Scenario::stage + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";
    for (const auto& r : rows) {
        db.execute(sql, {sourceId, r.failureMode, r.frequency, r.holeSize, Value::boolean(r.continuous),
                         r.componentId, Value::boolean(r.modes[0]), Value::boolean(r.modes[1]),
                         Value::boolean(r.modes[2]), Value::boolean(r.modes[3]), Value::boolean(r.modes[4]),
                         r.allowedModes, r.stage});
    }
}

SavedHazardSource saveHazardSource(Database& db, std::optional<int> id, int enterpriseId,
                                   const HazardSourceRecord& record, const HazardSourcePlacement& placement,
                                   const GenerationValues& values, const FailureRateTable& rates)
{
    std::vector<string> columns;
    Params params;
    // A present id means an update, so the name is trimmed.
    recordValues(record, id.has_value(), columns, params);

    // Every write below, including the scenario rows, belongs to this transaction and is kept only
    // by commit.
    Database::Transaction transaction(db);
    SavedHazardSource saved;
    if (id) {
        string sql = string("UPDATE ") + HazardSource::table + " SET ";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? "," : "") + columns[i] + "=?";
        }
        sql += string(" WHERE ") + HazardSource::id + "=?";
        // The id is appended last, to match the WHERE placeholder after all SET placeholders.
        params.push_back(*id);
        // When no row changed, the source does not exist, and throwing leaves the transaction
        // uncommitted.
        if (db.execute(sql, params) == 0) {
            throw std::runtime_error("没有找到该危险源的记录");
        }
        // The old scenarios are removed before the new ones are generated and inserted.
        db.execute(string("DELETE FROM ") + Scenario::table + " WHERE " + Scenario::sourceId + "=?", {*id});
        saved.id = *id;
    } else {
        columns.push_back(HazardSource::enterpriseId);
        params.push_back(enterpriseId);
        columns.push_back(HazardSource::x1);
        // A source without coordinates stores Null for both.
        params.push_back(placement.x1 ? Value(*placement.x1) : Value());
        columns.push_back(HazardSource::y1);
        params.push_back(placement.y1 ? Value(*placement.y1) : Value());
        columns.push_back(HazardSource::route);
        params.push_back(Value(placement.route));
        string names;
        string marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += (i ? "," : "") + columns[i];
            marks += i ? ",?" : "?";
        }
        db.execute(string("INSERT INTO ") + HazardSource::table + " (" + names + ") VALUES (" + marks + ")", params);
        saved.id = db.insertedId();
    }
    // The name is read back, so saved.name is the stored text, trimmed on update.
    saved.name = db.scalar(string("SELECT ") + HazardSource::name + " FROM " + HazardSource::table + " WHERE " +
                               HazardSource::id + "=?",
                           {saved.id})
                     .toText();
    // Generation reads the row just written in this transaction, not the record passed in.
    const ScenarioSource source = scenarioSourceOf(db, saved.id, values);
    saved.scenarios = generateScenarios(source, rates);
    if (!frequenciesWithinBound(saved.scenarios)) {
        // The rollback also undoes the source update or insert; the returned value has id 0, no
        // scenarios and only the limit.
        transaction.rollback();
        SavedHazardSource refused;
        refused.unitCountLimit = largestUnitCountWithinFrequencyBound(source, rates);
        return refused;
    }
    insertScenarios(db, saved.id, saved.scenarios);
    if (!saved.scenarios.empty()) {
        // the keys grow with each insert: the last is the largest
        db.insertedId();
    }
    transaction.commit();
    return saved;
}

std::vector<ScenarioListItem> listScenarios(Database& db, int sourceId)
{
    // Rows are ordered by component, then hole size; rowid keeps insertion order among equal
    // pairs.
    auto rows = db.query(string("SELECT ") + Scenario::scenarioId + "," + Scenario::failureMode + " FROM " +
                             Scenario::table + " WHERE " + Scenario::sourceId + "=? ORDER BY " + Scenario::componentId +
                             "," + Scenario::holeSize + ",rowid",
                         {sourceId});
    std::vector<ScenarioListItem> items;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        items.push_back({rows.field(0).toInt(), rows.field(1).toText()});
    }
    return items;
}

int deleteHazardSource(Database& db, int id)
{
    Database::Transaction transaction(db);
    // This subquery selects the source's scenario ids and takes the same id parameter.
    const string ofSource = string(" IN (SELECT ") + Scenario::scenarioId + " FROM " + Scenario::table + " WHERE " +
                            Scenario::sourceId + "=?)";
    // The count is taken before any deletion, so it is the number of scenarios the source had.
    const int scenarios = db.scalar(string("SELECT count(*) FROM ") + Scenario::table + " WHERE " +
                                        Scenario::sourceId + "=?",
                                    {id})
                              .toInt();
    db.execute(string("DELETE FROM ") + HazardSource::table + " WHERE " + HazardSource::id + "=?", {id});
    // results stay in their tables for reuse, out of display
    db.execute(string("UPDATE ") + Dispersion::table + " SET " + Dispersion::selected + "=0 WHERE " +
                   Dispersion::scenarioId + ofSource,
               {id});
    db.execute(string("UPDATE ") + Consequence::table + " SET " + Consequence::selected + "=0 WHERE " +
                   Consequence::scenarioId + ofSource,
               {id});
    db.execute(string("DELETE FROM ") + Scenario::table + " WHERE " + Scenario::sourceId + "=?", {id});
    // the remaining consequences stay valid; individual and societal risk are recomputed
    db.execute(string("UPDATE ") + Scenario::table + " SET " + Scenario::stage + "=2 WHERE rowid=(SELECT min(rowid) FROM " +
               Scenario::table + ") AND " + Scenario::stage + ">2");
    transaction.commit();
    return scenarios;
}

Recordset readHazardSource(Database& db, int id)
{
    return db.table(HazardSource::table, string(HazardSource::id) + "=?", {id});
}

std::optional<string> substanceNameOf(Database& systemDb, const string& storedNumber)
{
    // a stored number that is not a whole number finds no substance
    const auto number = substanceNumberOf(storedNumber);
    if (!number) {
        return std::nullopt;
    }
    auto rs = systemDb.query(string("SELECT ") + Substance::chineseName + " FROM " + Substance::table + " WHERE " +
                                 Substance::number + "=?",
                             {*number});
    // No matching substance gives nothing; otherwise the first row's Chinese name is returned.
    if (rs.empty()) {
        return std::nullopt;
    }
    return rs.field(0).toText();
}

string twoPointRouteText(double x1, double y1, double x2, double y2)
{
    // Each coordinate is narrowed to float before it is formatted.
    const auto t = [](double v) { return numtext::singleText(static_cast<float>(v)); };
    return t(x1) + "," + t(y1) + "|" + t(x2) + "," + t(y2) + "|";
}

void storeHazardRoute(Database& db, int id, const string& route)
{
    auto rs = readHazardSource(db, id);
    // A missing source is neither an error nor a change.
    if (rs.empty()) {
        return;
    }
    rs.moveFirst();
    // Only the route field is changed, through the recordset's edit and update.
    rs.edit();
    rs.setField(HazardSource::route, Value(route));
    rs.update();
}

HazardSourcePlacement placementOfCopy(Database& db, int id)
{
    HazardSourcePlacement placement;
    auto rs = db.query(string("SELECT * FROM ") + HazardSource::table + " WHERE " + HazardSource::id + "=?", {id});
    if (rs.empty()) {
        return placement;
    }
    const Value& x1 = rs[HazardSource::x1];
    const Value& y1 = rs[HazardSource::y1];
    // Both coordinates must be stored; otherwise the copy stays unplaced, but it still takes the
    // route.
    if (!x1.isNull() && !y1.isNull()) {
        placement.x1 = static_cast<float>(x1.toDouble());
        placement.y1 = static_cast<float>(y1.toDouble());
    }
    placement.route = rs[HazardSource::route].toText();
    return placement;
}

} // namespace hazards
