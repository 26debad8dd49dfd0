/*
 * Moves the regional weather between the database and the weather panel's sheet. saveWeather
 * writes checked WeatherValues into the first 17 weather rows and the first map row inside one
 * transaction. It resets all scenario stages before committing. loadWeather reads the same rows
 * into a StoredWeather, keeping Null as empty optionals, and showStoredWeather turns that into the
 * texts and terrain index the panel shows.
 */
#include "basedata/weatherstore.h"

#include "basedata/calcstage.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <stdexcept>

namespace basedata {

using quarnel::db::Database;
using quarnel::db::Value;
namespace Map = quarnel::db::schema::Map;
namespace Weather = quarnel::db::schema::Weather;
using std::string;

namespace {

// Sixteen directions plus the calm row.
constexpr int kRoseRows = WeatherSheet::kDirectionCount + 1;

std::optional<double> optionalNumber(const Value& value)
{
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toDouble();
}

std::optional<std::string> optionalText(const Value& value)
{
    if (value.isNull()) {
        return std::nullopt;
    }
    // A non-Null value goes through annualValueText, so text stays as stored and a number shows as
    // single-precision text.
    return annualValueText(value);
}

}  // namespace

std::string annualValueText(const Value& stored)
{
    if (stored.isText()) {
        return stored.toText();
    }
    return quarnel::numtext::storedSingleText(stored.toDouble());
}

std::optional<int> storedTerrainClass(const Value& stored)
{
    // Null, and any value toNumber cannot read, both give no class.
    const std::optional<double> number = stored.isNull() ? std::nullopt : stored.toNumber();
    if (!number) {
        return std::nullopt;
    }
    // Rounds half to even before the range test. So 2.5 becomes 2 and 3.5 becomes 4, while 4.6
    // becomes 5 and is refused. A NaN fails the test as well.
    const double whole = quarnel::numtext::roundToEven(*number);
    if (!(whole >= 0 && whole < WeatherSheet::kTerrainClassCount)) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

void saveWeather(Database& db, const WeatherValues& values)
{
    Database::Transaction transaction(db);
    // Rows are matched by rowid order: the first 16 are the directions and the 17th is the calm
    // row.
    auto rows = db.query(string("SELECT rowid FROM ") + Weather::table + " ORDER BY rowid LIMIT 17");
    int index = 0;
    // A table with fewer than 17 rows updates only those present; no rows are inserted.
    for (rows.moveFirst(); !rows.eof() && index < kRoseRows; rows.moveNext(), ++index) {
        const std::int64_t rowid = rows.field(0).toInt64();
        const bool calm = index == WeatherSheet::kDirectionCount;
        // The calm speed is skipped when its cell held a text that is no number, so the stored
        // value stays; otherwise an empty optional writes Null.
        if (!(calm && values.keepStoredCalmSpeed)) {
            const auto& speed = values.speed[static_cast<std::size_t>(index)];
            db.execute(string("UPDATE ") + Weather::table + " SET " + Weather::speed + "=? WHERE rowid=?",
                       {speed ? Value(*speed) : Value(), rowid});
        }
        db.execute(string("UPDATE ") + Weather::table + " SET " + Weather::frequency + "=? WHERE rowid=?",
                   {values.frequency[static_cast<std::size_t>(index)], rowid});
        // Only the first six rows carry the stability classes A to F.
        if (index < WeatherSheet::kStabilityClassCount) {
            db.execute(string("UPDATE ") + Weather::table + " SET " + Weather::stabilityFrequency + "=? WHERE rowid=?",
                       {values.stability[static_cast<std::size_t>(index)], rowid});
        }
    }
    // Targets the map row with the lowest rowid; the returned count is checked next.
    const int changed = db.execute(
        string("UPDATE ") + Map::table + " SET " + Map::terrain + "=?, " + Map::meanWindSpeed + "=?, " +
            Map::meanTemperature + "=?, " + Map::offsetAngle + "=? WHERE rowid=(SELECT min(rowid) FROM " + Map::table +
            ")",
        {values.terrainClass, values.meanWindSpeed, values.meanTemperature, values.mapAngle});
    // With no map row this throws before commit, so the stage reset and commit are not reached.
    if (changed == 0) {
        throw std::runtime_error("地图表中没有记录。");
    }
    resetAllScenarioStages(db);
    transaction.commit();
}

StoredWeather loadWeather(Database& db)
{
    StoredWeather stored;
    auto rows = db.query(string("SELECT ") + Weather::speed + ", " + Weather::frequency + ", " +
                         Weather::stabilityFrequency + " FROM " + Weather::table + " ORDER BY rowid LIMIT 17");
    int index = 0;
    // Rows the table lacks stay empty optionals in stored.rows.
    for (rows.moveFirst(); !rows.eof() && index < kRoseRows; rows.moveNext(), ++index) {
        stored.rows[static_cast<std::size_t>(index)] =
            StoredWeatherRow{optionalNumber(rows.field(0)), optionalNumber(rows.field(1)),
                             optionalNumber(rows.field(2))};
    }
    auto map = db.query(string("SELECT ") + Map::terrain + ", " + Map::meanWindSpeed + ", " + Map::meanTemperature +
                        ", " + Map::offsetAngle + " FROM " + Map::table + " ORDER BY rowid LIMIT 1");
    // With no map row the four map fields stay empty. showStoredWeather then shows no class, empty
    // boxes and angle 0.
    if (!map.empty()) {
        stored.terrainClass = storedTerrainClass(map.field(0));
        stored.meanWindSpeed = optionalText(map.field(1));
        stored.meanTemperature = optionalText(map.field(2));
        stored.mapAngle = optionalText(map.field(3));
    }
    return stored;
}

void showStoredWeather(const StoredWeather& stored, WeatherSheet& sheet)
{
    using quarnel::numtext::format;
    const auto percentText = [](const std::optional<double>& fraction) {
        // Fractions show as percent with three decimals, e.g. 0.0625 shows as "6.250"; callers
        // pass only present values.
        return format(*fraction * 100, "0.000");
    };
    for (int index = 0; index < kRoseRows; ++index) {
        const auto& row = stored.rows[static_cast<std::size_t>(index)];
        // A row missing from the table leaves its cells as the sheet already had them.
        if (!row) {
            continue;
        }
        if (index < WeatherSheet::kStabilityClassCount) {
            sheet.stabilityCell(index + 1, 1) = row->stability ? percentText(row->stability) : "";
        }
        // A stored 0 or Null speed or frequency shows as an empty cell. A Null stability also
        // shows empty, but a 0 stability shows "0.000".
        const bool noSpeed = !row->speed || *row->speed == 0;
        sheet.windCell(index + 1, 1) = noSpeed ? "" : quarnel::numtext::storedSingleText(*row->speed);
        const bool noFrequency = !row->frequency || *row->frequency == 0;
        sheet.windCell(index + 1, 2) = noFrequency ? "" : percentText(row->frequency);
    }
    // A Null shows as loading the project shows it, never as a value: a "20" for a Null
    // temperature, or the class chosen before the discard, would be computed with and saved
    // though the project holds none.
    sheet.terrainClass = stored.terrainClass.value_or(-1);
    sheet.meanWindSpeed = stored.meanWindSpeed.value_or("");
    sheet.meanTemperature = stored.meanTemperature.value_or("");
    // A Null angle shows as "0" rather than empty, matching how an empty angle box is saved.
    sheet.mapAngle = stored.mapAngle.value_or("0");
}

}  // namespace basedata
