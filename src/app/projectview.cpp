#include "app/projectview.h"

#include "app/projectfolders.h"
#include "app/projectschema.h"
#include "basedata/weatherstore.h"
#include "map/pictureimport.h"
#include "map/storedpicturename.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QString>

#include <cmath>

namespace fs = std::filesystem;
namespace schema = quarnel::db::schema;
using quarnel::db::Recordset;
using quarnel::db::Value;

namespace quarnel {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw ProjectLoadError(what);
}

std::string columnName(const char* table, const std::string& field)
{
    return std::string(table) + "." + field;
}

const Value& required(const Recordset& rs, const char* table, const std::string& field)
{
    const Value& v = rs.field(field);
    if (v.isNull())
        fail(columnName(table, field) + " 中没有值");
    return v;
}

double requiredNumber(const Recordset& rs, const char* table, const std::string& field)
{
    const auto number = required(rs, table, field).toNumber();
    if (!number)
        fail(columnName(table, field) + " 中的值不是数字");
    return *number;
}

int wholeNumberIn(double value, int low, int high, const char* table, const std::string& field)
{
    const double whole = numtext::roundToEven(value);
    if (!(whole >= low && whole <= high))
        fail(columnName(table, field) + " 中的值不在" + std::to_string(low) + "到" + std::to_string(high) + "之间");
    return static_cast<int>(whole);
}

//! A stored whole number that the window holds in an int (an id, a switch); a number beyond
//! the int range refuses the load instead of being cut (two list items would share an id).
int storedInt(const Value& v, const char* table, const std::string& field)
{
    const auto whole = v.toIntIfFits();
    if (!whole)
        fail(columnName(table, field) + " 中的值不是32位整数");
    return *whole;
}

std::uint32_t colourOf(const Recordset& rs, const char* table, const std::string& field)
{
    const double colour = requiredNumber(rs, table, field);
    if (!(colour >= 0 && colour <= 0xFFFFFF))
        fail(columnName(table, field) + " 中的值不是颜色");
    return static_cast<std::uint32_t>(colour);
}

//! A stored number as the text the window shows: its general text, or a stored text as is.
std::string numberText(const Value& v)
{
    if (v.isText())
        return v.toText();
    if (v.isInteger())
        return std::to_string(v.toInt64());
    return numtext::doubleText(v.toDouble());
}

std::string percentText(const Value& v, const char* table, const char* field)
{
    const auto number = v.toNumber();
    if (!number)
        fail(columnName(table, field) + " 中的值不是数字");
    return numtext::format(*number * 100, "0.000");
}

Recordset firstRowOf(db::Database& projectDb, const char* table)
{
    auto rs = projectDb.table(table);
    if (rs.empty())
        fail("表 " + std::string(table) + " 中没有记录");
    return rs;
}

} // namespace

std::array<ContourLevelView, 5> readContourLevels(db::Database& projectDb)
{
    namespace t = schema::RiskContour;
    auto rs = firstRowOf(projectDb, t::table);
    std::array<ContourLevelView, 5> levels;
    for (int i = 0; i < 5; ++i) {
        ContourLevelView& level = levels[static_cast<std::size_t>(i)];
        level.selected = storedInt(rs.field(t::levelSelected[i]), t::table, t::levelSelected[i]);
        const double value = requiredNumber(rs, t::table, t::levelValue[i]);
        // "0e+": one mantissa digit, "e", the exponent's sign and digits (1E-6 -> "1e-6")
        const std::string v = numtext::format(value, "0e+");
        if (v.size() < 4 || v[0] < '1' || v[0] > '9' || v[1] != 'e' || v[2] != '-')
            fail(columnName(t::table, t::levelValue[i]) + " 中的值不是形如1E-6的风险值");
        level.mantissaLabel = v.substr(0, 1) + "*10";
        level.exponentLabel = "-" + v.substr(3);
        level.mantissa = v[0] - '0';
        level.exponent = -std::stoi(v.substr(3));
        if (level.exponent < -10)
            fail(columnName(t::table, t::levelValue[i]) + " 中的值小于1E-10");
        level.colour = colourOf(rs, t::table, t::levelColour[i]);
    }
    return levels;
}

CriteriaView readCriteria(db::Database& projectDb)
{
    namespace t = schema::SocietalCriterion;
    auto rs = firstRowOf(projectDb, t::table);
    CriteriaView c;
    c.risk1 = wholeNumberIn(requiredNumber(rs, t::table, t::risk1), 1, 100, t::table, t::risk1);
    c.risk2 = wholeNumberIn(requiredNumber(rs, t::table, t::risk2), 1, 100, t::table, t::risk2);
    c.people1 = wholeNumberIn(requiredNumber(rs, t::table, t::people1), 1, 4, t::table, t::people1);
    c.people2 = wholeNumberIn(requiredNumber(rs, t::table, t::people2), 3, 7, t::table, t::people2);
    c.frequency1Label = numtext::format(1E-5f * static_cast<float>(c.risk1), "0.00E+");
    c.frequency2Label = numtext::format(1E-3f * static_cast<float>(c.risk2), "0.00E+");
    c.people1Label = numtext::doubleText(std::pow(10.0, c.people1));
    c.people2Label = numtext::doubleText(std::pow(10.0, c.people2));
    return c;
}

std::vector<WeatherRowView> readWeatherRows(db::Database& projectDb, bool& calmSpeedShownAsOne)
{
    namespace t = schema::Weather;
    auto rs = projectDb.query("SELECT 风向, 风速, 风频, 稳定度频率 FROM 气象条件 ORDER BY rowid");
    std::vector<WeatherRowView> rows;
    calmSpeedShownAsOne = false;
    auto rowView = [](int r, const Value& speed, const Value& frequency, const Value& stability) {
        WeatherRowView row;
        row.speed = speed.isNull() ? std::string() : numberText(speed);
        row.frequency = frequency.isNull() ? std::string() : percentText(frequency, t::table, t::frequency);
        if (r < 6)
            row.stability = stability.isNull() ? std::string("0")
                                               : percentText(stability, t::table, t::stabilityFrequency);
        return row;
    };
    int r = 0;
    for (; !rs.eof() && r < t::rowCount; ++r, rs.moveNext())
        rows.push_back(rowView(r, rs.field(1), rs.field(2), rs.field(3)));
    // the rows the load appends to a table that lacks them (completeWeatherRows): 0 everywhere
    for (; r < t::rowCount; ++r)
        rows.push_back(rowView(r, Value(0.0), Value(0.0), Value(0.0)));
    calmSpeedShownAsOne = true; // the 17th row is there; further rows are not read
    return rows;
}

namespace {

QImage loadPicture(const fs::path& file)
{
    QImage image;
    PictureImport::readPictureFile(QString::fromStdString(file.string()), image);
    return image;
}

} // namespace

MapView readMapRecord(db::Database& projectDb, const fs::path& projectFolder)
{
    namespace t = schema::Map;
    MapView map;
    auto rs = projectDb.table(t::table);
    if (rs.empty())
        return map;
    map.hasRow = true;

    const Value& stored = rs.field(t::picture);
    const StoredPictureName resolved =
        resolveStoredPictureName(stored.isNull() ? std::string() : stored.toText(), projectFolder);
    if (resolved.rewrite) {
        // a path an older version stored: its picture comes into the project folder, and
        // the bare name replaces the path, only when the migration accepts it; a refused
        // one writes nothing and the picture counts as missing
        PictureMigration migration =
            planPictureMigration(resolved, projectFolder, readPicturesInUse(projectDb), PictureOwner::map());
        if (migration.accepted) {
            map.repairs.pictureName = migration.fileName;
            map.repairs.copyFrom = migration.copyFrom;
            map.repairs.pictureBytes = std::move(migration.bytes);
            map.repairs.picture = migration.picture;
            map.picture = std::move(migration.picture);
        }
    } else if (!resolved.readFrom.empty()) {
        map.picture = loadPicture(resolved.readFrom);
    }
    if (!map.picture.isNull()) {
        map.pictureName = resolved.fileName;
        map.picturePath = projectFolder / fs::path(resolved.fileName);
    }

    if (!rs.field(t::scale).isNull())
        map.imageScale = static_cast<float>(rs.field(t::scale).toDouble());
    if (map.imageScale == 0) {
        map.repairs.scaleOfTen = true;
        map.imageScale = 10;
    }

    if (const Value& terrain = rs.field(t::terrain); !terrain.isNull()) {
        const auto number = terrain.toNumber();
        if (!number)
            fail(columnName(t::table, t::terrain) + " 中的值不是数字");
        map.terrain = wholeNumberIn(*number, 0, 4, t::table, t::terrain);
    }
    // as the weather panel's discard shows them
    if (const Value& wind = rs.field(t::meanWindSpeed); !wind.isNull())
        map.meanWindSpeed = basedata::annualValueText(wind);
    if (const Value& temperature = rs.field(t::meanTemperature); !temperature.isNull())
        map.meanTemperature = basedata::annualValueText(temperature);
    const Value& angle = rs.field(t::offsetAngle);
    map.offsetAngle = angle.isNull() ? std::string("0") : basedata::annualValueText(angle);
    return map;
}

std::vector<ListItemView> readEnterpriseList(db::Database& projectDb)
{
    namespace t = schema::Enterprise;
    auto rs = projectDb.table(t::table);
    std::vector<ListItemView> items;
    if (rs.empty()) {
        items.push_back({"还未添加任何企业", 0});
        return items;
    }
    items.push_back({"全部企业(共" + std::to_string(rs.recordCount()) + "家，★为重大危险源企业)", 0});
    for (; !rs.eof(); rs.moveNext()) {
        std::string text = trimBlanks(required(rs, t::table, t::name).toText());
        if (!rs.field(t::hazardTypes).toText().empty())
            text += " ★";
        items.push_back({std::move(text), storedInt(required(rs, t::table, t::id), t::table, t::id)});
    }
    return items;
}

std::vector<ListItemView> readPopulationAreaList(db::Database& projectDb)
{
    namespace t = schema::PopulationArea;
    auto rs = projectDb.table(t::table);
    std::vector<ListItemView> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back({required(rs, t::table, t::name).toText(),
                         storedInt(required(rs, t::table, t::id), t::table, t::id)});
    return items;
}

std::vector<LayerView> readLayers(db::Database& projectDb)
{
    namespace t = schema::Layer;
    auto rs = projectDb.table(t::table);
    if (rs.recordCount() > 3)
        fail("表 " + std::string(t::table) + " 中的记录多于3个图层");
    std::vector<LayerView> layers;
    for (; !rs.eof(); rs.moveNext())
        layers.push_back({storedInt(rs.field(t::shown), t::table, t::shown), colourOf(rs, t::table, t::colour)});
    return layers;
}

ProjectView readProjectView(db::Database& projectDb, const fs::path& projectFolder)
{
    ProjectView view;
    checkStoredIds(projectDb);
    view.contourLevels = readContourLevels(projectDb);
    view.criteria = readCriteria(projectDb);
    view.weatherRows = readWeatherRows(projectDb, view.calmSpeedShownAsOne);
    view.map = readMapRecord(projectDb, projectFolder);
    view.enterprises = readEnterpriseList(projectDb);
    view.populationAreas = readPopulationAreaList(projectDb);
    view.layers = readLayers(projectDb);
    return view;
}

} // namespace quarnel
