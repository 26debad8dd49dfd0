/*
 * Builds throwaway project and system databases for tests from the program folder's copies, and
 * adds rows to them. Each fixture opens its database lazily through db(), using a key read once
 * from the deployment settings. The add methods pass an ordered field list to insert. insertRow
 * turns such a list into one parameterised INSERT and returns the new rowid. FixtureProject copies
 * the project template into its own folder under temp_. FixtureSystem copies the system database,
 * creates any catalogue tables it lacks, and can empty them.
 */
#include "support/fixtureproject.h"

#include "platform/core/settings.h"
#include "platform/db/schema.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <stdexcept>

namespace fs = std::filesystem;
using quarnel::db::Value;
namespace schema = quarnel::db::schema;

namespace quarnel::test {

// The key is read on the first call only, through a function-local static. If reading the settings
// fails, a runtime_error carries the problem, and because the initialiser threw, the next call
// tries again.
const std::string& databaseKey()
{
    static const std::string key = [] {
        std::string problem;
        auto settings = readDeploymentSettings(settingsFile(programFolder()), &problem);
        if (!settings)
            throw std::runtime_error("test fixture: " + problem);
        return settings->databasePassword;
    }();
    return key;
}

std::int64_t insertRow(db::Database& database, const std::string& table, const FieldValues& fields)
{
    // An empty column list is not valid SQL, so a row of all defaults is inserted instead.
    if (fields.empty()) {
        database.execute("INSERT INTO " + db::quoteIdentifier(table) + " DEFAULT VALUES");
        return database.lastInsertRowid();
    }
    std::string columns;
    std::string marks;
    db::Params params;
    // Fields keep their given order. {name, people} gives INSERT INTO table (name, people) VALUES
    // (?, ?), each identifier quoted, with the values bound as parameters.
    for (const auto& [name, value] : fields) {
        // Only the first column has no separator before it.
        columns += (columns.empty() ? "" : ", ") + db::quoteIdentifier(name);
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(value);
    }
    database.execute("INSERT INTO " + db::quoteIdentifier(table) + " (" + columns + ") VALUES (" + marks + ")", params);
    return database.lastInsertRowid();
}

namespace {

// An empty text is stored as Null rather than as an empty string.
Value textOrNull(const std::string& text)
{
    return text.empty() ? Value() : Value(text);
}

} // namespace

// create_directories accepts an existing folder. copy_file throws if the database file is already
// there, so two fixtures with the same name under one temp_ cannot coexist.
FixtureProject::FixtureProject(const std::string& name) : folder_(temp_ / fs::path(name))
{
    fs::create_directories(folder_);
    fs::copy_file(programFolder() / schema::projectTemplateFile, databasePath());
    // Opening at once makes a wrong key or a bad template fail in the constructor rather than at
    // the first insert.
    db();
}

fs::path FixtureProject::databasePath() const
{
    return folder_ / schema::projectDatabaseFile;
}

db::Database& FixtureProject::db()
{
    // The database is opened only while it is closed; later calls reuse the open handle.
    if (!db_.isOpen())
        db_ = db::Database::open(databasePath(), databaseKey());
    return db_;
}

int FixtureProject::addEnterprise(const std::string& name, const std::string& hazardTypes, const std::string& outline)
{
    namespace t = schema::Enterprise;
    // The new rowid is narrowed to int for the tests' ids.
    return static_cast<int>(insert(t::table, {{t::name, Value(name)},
                                              {t::hazardTypes, Value(hazardTypes)},
                                              {t::outline, textOrNull(outline)}}));
}

int FixtureProject::addPopulationArea(const PopulationAreaFields& f)
{
    namespace t = schema::PopulationArea;
    // An area left unset and an empty outline are both stored as Null. onSite goes in as a boolean
    // value.
    return static_cast<int>(insert(t::table, {{t::name, Value(f.name)},
                                              {t::people, Value(f.people)},
                                              {t::presence, Value(f.presence)},
                                              {t::heatProtection, Value(f.heatProtection)},
                                              {t::blastProtection, Value(f.blastProtection)},
                                              {t::type, Value(f.type)},
                                              {t::onSite, Value::boolean(f.onSite)},
                                              {t::outline, textOrNull(f.outline)},
                                              {t::area, f.area ? Value(*f.area) : Value()}}));
}

int FixtureProject::addHazardSource(const HazardSourceFields& f)
{
    namespace t = schema::HazardSource;
    // A position coordinate left unset is stored as Null, not as 0.
    return static_cast<int>(insert(t::table, {{t::enterpriseId, Value(f.enterpriseId)},
                                              {t::name, Value(f.name)},
                                              {t::category, Value(f.category)},
                                              {t::phase, Value(f.phase)},
                                              {t::substanceNumber, Value(f.substanceNumber)},
                                              {t::temperature, Value(f.temperature)},
                                              {t::pressure, Value(f.pressure)},
                                              {t::inventory, Value(f.inventory)},
                                              {t::unitCount, Value(f.unitCount)},
                                              {t::pipeDiameter, Value(f.pipeDiameter)},
                                              {t::leakDuration, Value(f.leakDuration)},
                                              {t::x1, f.x1 ? Value(*f.x1) : Value()},
                                              {t::y1, f.y1 ? Value(*f.y1) : Value()},
                                              {t::route, Value(f.route)}}));
}

fs::path FixtureProject::addMapPicture(const std::string& fileName, int width, int height)
{
    // A pale picture with a one-pixel grey vertical line at x = 0, 50, 100 and so on, so the map
    // has visible structure.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(230, 240, 220));
    for (int x = 0; x < width; x += 50)
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, QColor(120, 120, 120));
    const fs::path file = folder_ / fs::path(fileName);
    const QString qpath = QString::fromStdString(file.string());
    // The extension is upper-cased so that .jpg and .JPEG match alike. Any other extension, .png
    // included, is written as BMP.
    std::string format = file.extension().string();
    for (auto& c : format)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* qtFormat = (format == ".JPG" || format == ".JPEG") ? "JPG" : "BMP";
    if (!image.save(qpath, qtFormat))
        throw std::runtime_error("test fixture: cannot write " + file.string());
    // Only the bare file name goes into the map, not the folder.
    setMapField(schema::Map::picture, Value(fileName));
    return file;
}

void FixtureProject::setMapField(const std::string& field, const Value& value)
{
    // Only the map row with the lowest rowid changes. With no map row, nothing is written.
    db().execute("UPDATE " + db::quoteIdentifier(schema::Map::table) + " SET " + db::quoteIdentifier(field)
                     + " = ? WHERE rowid = (SELECT min(rowid) FROM " + db::quoteIdentifier(schema::Map::table) + ")",
                 {value});
}

// The copy lands in temp_ under the system file's own name. copy_file throws if one is already
// there.
FixtureSystem::FixtureSystem(Catalogue catalogue) : path_(temp_ / schema::systemDatabaseFile)
{
    fs::copy_file(programFolder() / schema::systemDatabaseFile, path_);
    auto& database = db();
    // Created only where the build's system database lacks them; the columns are those
    // that the readers name, in the positions they read.
    database.executeScript(R"SQL(
CREATE TABLE IF NOT EXISTS 危险化学品 (
    序号 INTEGER PRIMARY KEY, C_name TEXT, E_name TEXT, 分子式 TEXT, Mw TEXT, CAS TEXT, RTECS TEXT,
    UN TEXT, W_no TEXT, ytmd TEXT, qtmd TEXT, Hv TEXT, Cp TEXT, Tb TEXT, "爆炸下限(V%)" TEXT,
    Pv TEXT, Cv TEXT, Hc TEXT, 燃烧速率 TEXT, 接触限值 TEXT, 毒性系数A TEXT, 毒性系数B TEXT,
    毒性系数N TEXT, IDLH REAL, 建规火险分级 TEXT);
CREATE TABLE IF NOT EXISTS 区域属性 (
    区域类型 TEXT, 人员存在率 REAL, 抗热辐射系数 REAL, 抗冲击波系数 REAL);
CREATE TABLE IF NOT EXISTS 部件故障率 (
    id TEXT, 泄漏频率 REAL, 中孔泄漏频率 REAL, 大孔泄漏频率 REAL, 破裂频率 REAL);
)SQL");
    // Empty clears all three catalogue tables, whether they were copied from the build or just
    // created.
    if (catalogue == Catalogue::Empty)
        database.executeScript("DELETE FROM 危险化学品; DELETE FROM 区域属性; DELETE FROM 部件故障率;");
}

db::Database& FixtureSystem::db()
{
    // Opens lazily, like FixtureProject::db.
    if (!db_.isOpen())
        db_ = db::Database::open(path_, databaseKey());
    return db_;
}

void FixtureSystem::addAreaType(const std::string& name, double presence, double heatProtection, double blastProtection)
{
    namespace t = schema::AreaType;
    insert(t::table, {{t::name, Value(name)},
                      {t::presence, Value(presence)},
                      {t::heatProtection, Value(heatProtection)},
                      {t::blastProtection, Value(blastProtection)}});
}

void FixtureSystem::addSubstance(int number, const std::string& chineseName, const FieldValues& properties)
{
    namespace t = schema::Substance;
    // The number and the Chinese name come first, and the caller's properties are appended after
    // them in their given order.
    FieldValues fields = {{t::number, Value(number)}, {t::chineseName, Value(chineseName)}};
    fields.insert(fields.end(), properties.begin(), properties.end());
    insert(t::table, fields);
}

void FixtureSystem::addFailureRate(const std::string& id, double small, double medium, double large, double rupture)
{
    namespace t = schema::FailureRate;
    // The four frequencies fill the small, medium and large hole columns and the rupture column,
    // in that order.
    insert(t::table, {{t::id, Value(id)},
                      {t::smallHole, Value(small)},
                      {t::mediumHole, Value(medium)},
                      {t::largeHole, Value(large)},
                      {t::rupture, Value(rupture)}});
}

} // namespace quarnel::test
