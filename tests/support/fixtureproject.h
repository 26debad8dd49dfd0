#pragma once
// Small projects and system databases for tests, made in a temporary folder from the
// template and the system database that the build put into the program folder.
//
//   quarnel::test::FixtureProject project;                 // a new, empty project
//   int qy = project.addEnterprise("甲化工厂", "01");
//   quarnel::test::PopulationAreaFields area;   // defaults for every field
//   area.name = "居民区A"; area.outline = "0,0|100,0|100,100|";
//   project.addPopulationArea(area);
//   project.insert("危险源", {{"qyid", qy}, {"危险源名称", "储罐1"}});
//   project.addMapPicture();                                // MAP.BMP in the folder, 地图名 set
//
// Rows are written with bound values through the same database layer as the program.

#include "platform/db/database.h"
#include "support/buildfolders.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::test {

//! The database key of this build, read from the program folder's settings.
const std::string& databaseKey();

using FieldValues = std::vector<std::pair<std::string, db::Value>>;

struct PopulationAreaFields {
    std::string name = "居民区";
    double people = 100;
    double presence = 1;
    double heatProtection = 1;
    double blastProtection = 1;
    std::string type = "居民区";
    bool onSite = false;
    std::string outline; //!< PointListText, world m; empty = not drawn (Null)
    std::optional<double> area; //!< mianji, m²
};

struct HazardSourceFields {
    int enterpriseId = 0;
    std::string name = "储罐";
    std::string category = "储罐";
    std::string phase = "0液态";
    int substanceNumber = 1535;
    double temperature = 0.01; //!< °C; 0.01 = ambient
    double pressure = 0;       //!< MPa; 0 = atmospheric
    double inventory = 100;    //!< m³ per unit
    double unitCount = 1;
    double pipeDiameter = 100; //!< mm
    double leakDuration = 10;  //!< min
    std::optional<double> x1 = std::nullopt; //!< world m; Null = not placed
    std::optional<double> y1 = std::nullopt;
    std::string route = "";                  //!< PointListText of a pipeline
};

//! Writes one row into `table` of `db` and returns its rowid.
std::int64_t insertRow(db::Database& db, const std::string& table, const FieldValues& fields);

class FixtureProject {
public:
    //! A project folder named `name` inside a fresh temporary folder, holding a copy of the
    //! template as voxdball.mdb, opened.
    explicit FixtureProject(const std::string& name = "测试项目");

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path databasePath() const;
    //! The open project database (reopened on demand after close()).
    db::Database& db();
    //! Closes the fixture's own connection, e.g. before the program under test opens the file.
    void close() { db_.close(); }

    std::int64_t insert(const std::string& table, const FieldValues& fields) { return insertRow(db(), table, fields); }
    int addEnterprise(const std::string& name, const std::string& hazardTypes = "", const std::string& outline = "");
    int addPopulationArea(const PopulationAreaFields& fields);
    int addHazardSource(const HazardSourceFields& fields);
    //! Writes a picture file of the given size into the project folder and names it in
    //! 地图.地图名 (the template's one row). Returns the file's path.
    std::filesystem::path addMapPicture(const std::string& fileName = "MAP.BMP", int width = 400, int height = 300);
    //! Sets one field of the template's one 地图 row.
    void setMapField(const std::string& field, const db::Value& value);

private:
    TempFolder temp_;
    std::filesystem::path folder_;
    db::Database db_;
};

//! A copy of the system database in a temporary folder. Catalogue tables that the build
//! does not provide yet are created with the fields their readers name, empty.
class FixtureSystem {
public:
    //! Empty: the catalogue tables start without rows, so a test sees only its own rows.
    enum class Catalogue { AsBuilt, Empty };
    explicit FixtureSystem(Catalogue catalogue = Catalogue::Empty);
    const std::filesystem::path& path() const { return path_; }
    db::Database& db();
    void close() { db_.close(); }

    std::int64_t insert(const std::string& table, const FieldValues& fields) { return insertRow(db(), table, fields); }
    void addAreaType(const std::string& name, double presence, double heatProtection, double blastProtection);
    //! A substance with its number and Chinese name; further property columns by name.
    void addSubstance(int number, const std::string& chineseName, const FieldValues& properties = {});
    void addFailureRate(const std::string& id, double small, double medium, double large, double rupture);

private:
    TempFolder temp_;
    std::filesystem::path path_;
    db::Database db_;
};

} // namespace quarnel::test
