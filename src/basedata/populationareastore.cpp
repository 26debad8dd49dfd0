/*
 * Maps the population-area panel's texts onto the project's area table and reads area types from
 * the system catalogue. Writes go through areaParams, which binds the texts by position in the
 * column order of kEditedColumns and kEditedAssignments and turns number boxes into numbers or
 * Null. Each write lowers the first scenario stage inside the same transaction as the data change.
 * Reads return trimmed texts, with Null as empty. The range checks are separate helpers; the
 * writes themselves refuse only number boxes that do not parse.
 */
#include "basedata/populationareastore.h"

#include "basedata/calcstage.h"
#include "platform/core/numtext.h"
#include "basedata/populationareaname.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "map/geometry/polygonkernel.h"

namespace basedata {

using quarnel::trimBlanks;

using quarnel::db::Database;
using quarnel::db::Params;
using quarnel::db::Value;
namespace Area = quarnel::db::schema::PopulationArea;
namespace TypeCatalogue = quarnel::db::schema::AreaType;
using std::string;

namespace {

//! A box's text for a number column: the number it reads as, Null when it is
//! blank; any other text is refused, as a numeric column of the original refuses it.
Value numberValue(const std::string& column, const std::string& text)
{
    // Blank text becomes Null rather than 0, so an empty head count is stored as missing.
    if (trimBlanks(text).empty()) {
        return {};
    }
    const std::optional<double> number = quarnel::numtext::parseNumber(text);
    if (!number) {
        throw ValueRefused("数据类型不匹配：字段 " + column + " 的值 \"" + text + "\" 不是数字。");
    }
    return *number;
}

//! The columns the panel edits, in the order of areaParams.
const string kEditedColumns = string(Area::name) + ", " + Area::people + ", " + Area::presence + ", " +
                              Area::heatProtection + ", " + Area::blastProtection + ", " + Area::type + ", " +
                              Area::onSite;
// Must name the same columns in the same order as kEditedColumns and areaParams, because the
// parameters bind by position.
const string kEditedAssignments = string(Area::name) + "=?, " + Area::people + "=?, " + Area::presence + "=?, " +
                                  Area::heatProtection + "=?, " + Area::blastProtection + "=?, " + Area::type +
                                  "=?, " + Area::onSite + "=?";

Params areaParams(const PopulationAreaTexts& texts)
{
    // Seven values, one for each placeholder; name and type pass through untrimmed here.
    return {texts.name,
            numberValue(Area::people, texts.headCount),
            numberValue(Area::presence, texts.presenceRate),
            numberValue(Area::heatProtection, texts.thermalFactor),
            numberValue(Area::blastProtection, texts.blastFactor),
            texts.type,
            Value::boolean(texts.onSite)};
}

std::string storedText(const Value& value)
{
    // Values are trimmed on read, so padding stored by insertPopulationArea, which does not trim,
    // is not shown back.
    return value.isNull() ? std::string() : trimBlanks(value.toText());
}

}  // namespace

std::optional<PopulationAreaRecord> findPopulationArea(Database& db, int id)
{
    auto rows = db.query(string("SELECT * FROM ") + Area::table + " WHERE " + Area::id + "=?", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    PopulationAreaRecord record;
    record.id = rows.field(Area::id).toInt();
    record.texts.name = storedText(rows.field(Area::name));
    record.texts.headCount = storedText(rows.field(Area::people));
    record.texts.presenceRate = storedText(rows.field(Area::presence));
    record.texts.thermalFactor = storedText(rows.field(Area::heatProtection));
    record.texts.blastFactor = storedText(rows.field(Area::blastProtection));
    record.texts.type = storedText(rows.field(Area::type));
    const Value& onSite = rows.field(Area::onSite);
    record.texts.onSite = onSite.isNull() || onSite.toBool();
    if (!rows.field(Area::outline).isNull()) {
        record.outline = rows.field(Area::outline).toText();
    }
    return record;
}

std::vector<IdAndName> listPopulationAreas(Database& db)
{
    std::vector<IdAndName> result;
    // Ordering by rowid gives insertion order; names are not trimmed here, unlike in
    // findPopulationArea.
    auto rows = db.query(string("SELECT ") + Area::id + ", " + Area::name + " FROM " + Area::table + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.push_back({rows.field(0).toInt(), rows.field(1).toText()});
    }
    return result;
}

int insertPopulationArea(Database& db, const PopulationAreaTexts& texts)
{
    // The parameters are built before the transaction opens, so a ValueRefused from a non-numeric
    // box is thrown before any statement runs.
    const Params params = areaParams(texts);
    Database::Transaction transaction(db);
    db.execute(string("INSERT INTO ") + Area::table + " (" + kEditedColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?)",
               params);
    // Read on the same connection right after the insert and before commit, so it is the new row's
    // id.
    const int id = db.insertedId();
    // Lowering the stage in the same transaction ties it to the insert: both are committed
    // together.
    lowerFirstScenarioStage(db, kStageIndividualRiskDone);
    transaction.commit();
    return id;
}

bool headCountWithinBound(double headCount)
{
    const auto within = [](double count) { return count >= 0 && count <= largestHeadCount; };
    // Both the typed double and its float rounding must be in range, and fitsSingle is checked
    // before the cast; 100000001 fails the first test even though its float rounding is 100000000.
    return within(headCount) && quarnel::numtext::fitsSingle(headCount) &&
           within(static_cast<double>(static_cast<float>(headCount)));
}

std::string headCountRangeRefusal(const std::string& caption)
{
    return caption + "必须在0和" + quarnel::numtext::format(largestHeadCount, "0") + "之间！";
}

std::optional<int> firstFactorOutsideZeroToOne(const PopulationAreaTexts& texts)
{
    const std::string* factors[] = {&texts.presenceRate, &texts.thermalFactor, &texts.blastFactor};
    for (int k = 0; k < 3; ++k) {
        const std::optional<double> number = quarnel::numtext::parseNumber(*factors[k]);
        // The negated comparison also refuses NaN, and text that parseNumber cannot read counts as
        // outside, so its index is returned.
        if (!number || !(*number >= 0 && *number <= 1)) {
            return k;
        }
    }
    return std::nullopt;
}

void updatePopulationArea(Database& db, int id, const PopulationAreaTexts& texts)
{
    PopulationAreaTexts trimmed = texts;
    // Only the five box texts are trimmed; the type is written as given.
    for (std::string* text : {&trimmed.name, &trimmed.headCount, &trimmed.presenceRate,
                              &trimmed.thermalFactor, &trimmed.blastFactor}) {
        *text = trimBlanks(*text);
    }
    Params params = areaParams(trimmed);
    // The id binds to the eighth placeholder, the one in the WHERE clause after the seven
    // assignments.
    params.emplace_back(id);
    Database::Transaction transaction(db);
    db.execute(string("UPDATE ") + Area::table + " SET " + kEditedAssignments + " WHERE " + Area::id + "=?", params);
    lowerFirstScenarioStage(db, kStageIndividualRiskDone);
    transaction.commit();
}

std::optional<float> storePopulationAreaOutline(Database& db, int id, const std::string& outline,
                                                float pictureWidth, float mapScale)
{
    // measured before anything is written: an unreadable text throws and changes nothing
    const float area = quarnel::geometry::ScanPolygonArea(outline, pictureWidth, mapScale);
    // The stored text is rounded to two decimals, while the returned float keeps its full value.
    const std::string areaText = quarnel::numtext::format(area, "0.00");
    Database::Transaction transaction(db);
    const bool exists =
        db.scalar(string("SELECT count(*) FROM ") + Area::table + " WHERE " + Area::id + "=?", {id}).toInt() > 0;
    // a row added here would hold no name, and a nameless area makes the project unloadable
    if (!exists)
        return std::nullopt;
    // A plain UPDATE, which adds no row; an id without a row is turned away by the existence check
    // above.
    db.execute(string("UPDATE ") + Area::table + " SET " + Area::outline + "=?, " + Area::area + "=? WHERE " +
                   Area::id + "=?",
               {outline, areaText, id});
    // Outline edits use the map-edit form of stage lowering, while insert, update and delete use
    // lowerFirstScenarioStage.
    lowerFirstScenarioStageForMapEdit(db, kStageIndividualRiskDone);
    transaction.commit();
    return area;
}

void deletePopulationArea(Database& db, int id)
{
    Database::Transaction transaction(db);
    // An id with no row deletes nothing, but the stage is still lowered.
    db.execute(string("DELETE FROM ") + Area::table + " WHERE " + Area::id + "=?", {id});
    lowerFirstScenarioStage(db, kStageIndividualRiskDone);
    transaction.commit();
}

std::vector<std::string> listAreaTypes(Database& systemDb, bool plantTypes)
{
    std::vector<std::string> result;
    auto rows = systemDb.query(string("SELECT ") + TypeCatalogue::name + " FROM " + TypeCatalogue::table + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const std::string name = rows.field(0).toText();
        // true keeps the names with the plant prefix and false keeps all others, so the two calls
        // split the catalogue without overlap.
        if (isPlantType(name) == plantTypes) {
            result.push_back(name);
        }
    }
    return result;
}

std::optional<AreaType> findAreaType(Database& systemDb, const std::string& name)
{
    // LIMIT 1 after ORDER BY rowid picks the earliest row when the catalogue repeats a name.
    auto rows = systemDb.query(string("SELECT ") + TypeCatalogue::name + ", " + TypeCatalogue::presence + ", " +
                                   TypeCatalogue::heatProtection + ", " + TypeCatalogue::blastProtection + " FROM " +
                                   TypeCatalogue::table + " WHERE " + TypeCatalogue::name + "=? ORDER BY rowid LIMIT 1",
                               {name});
    if (rows.empty()) {
        return std::nullopt;
    }
    // A Null column stays empty rather than 0, so a caller can tell an unset factor from a real
    // zero.
    const auto optionalNumber = [&rows](int column) -> std::optional<double> {
        const Value& value = rows.field(column);
        if (value.isNull()) {
            return std::nullopt;
        }
        return value.toDouble();
    };
    return AreaType{rows.field(0).toText(), optionalNumber(1), optionalNumber(2), optionalNumber(3)};
}

}  // namespace basedata
