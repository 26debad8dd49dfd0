#include "app/systemdatabase.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace quarnel;
using quarnel::db::Value;
using quarnel::test::FixtureSystem;

TEST(SystemDatabase, OpensTheBuiltFileAndRefusesAnotherKey)
{
    auto db = openSystemDatabase(quarnel::test::programFolder(), quarnel::test::databaseKey());
    EXPECT_TRUE(db.hasTable("项目"));
    EXPECT_THROW(openSystemDatabase(quarnel::test::programFolder(), "qrn7K2x9m"), db::DbError);
}

TEST(SystemDatabase, IdlhColumnIsAppendedOnceWithExistingRowsNull)
{
    FixtureSystem system;
    auto& db = system.db();
    db.executeScript("CREATE TABLE old_substances AS SELECT 序号, C_name FROM 危险化学品; DROP TABLE 危险化学品;"
                     "CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, C_name TEXT);");
    system.addSubstance(1535, "氨");
    EXPECT_TRUE(addIdlhColumn(db));
    EXPECT_TRUE(db.hasField("危险化学品", "IDLH"));
    EXPECT_TRUE(db.scalar("SELECT IDLH FROM 危险化学品 WHERE 序号 = 1535").isNull()) << "existing rows hold no value";
    system.addSubstance(4050, "水（蒸汽）");
    EXPECT_EQ(db.scalar("SELECT IDLH FROM 危险化学品 WHERE 序号 = 4050").toInt(), -1) << "later rows take True";
    EXPECT_FALSE(addIdlhColumn(db)) << "a table that has IDLH is not changed";
}

TEST(SystemDatabase, IdlhInAnotherLetterCaseIsNotRecognisedAndTheAppendFails)
{
    FixtureSystem system;
    auto& db = system.db();
    db.executeScript("DROP TABLE 危险化学品; CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, C_name TEXT, idlh REAL);");
    EXPECT_THROW(addIdlhColumn(db), db::DbError);
    EXPECT_FALSE(db.hasField("危险化学品", "IDLH"));
}

namespace {

// An old system database: no record of the conversion.
void forgetConversion(db::Database& db)
{
    db.execute("DELETE FROM 升级记录");
}

} // namespace

TEST(SystemDatabase, OldAreaTypesAreConvertedOnceAndListedInTableOrder)
{
    FixtureSystem system;
    auto& db = system.db();
    forgetConversion(db);
    struct Case { const char* name; std::optional<double> heat; double blast; std::optional<double> heatAfter; double blastAfter; };
    // values from the worked edge cases of the conversion (x10 + 0.00001, four decimals)
    const Case cases[] = {
        {"厂区办公楼", 0.05, 0.8, 0.5, 0.5},
        {"居民区", 0.0999, 0.8, 0.999, 0.5},
        {"学校", 0.1, 0.8, 0.1, 0.8},
        {"商场", 0.6, 0.7, 0.6, 0.7},
        {"道路", 0.0, 0.8, 0.0, 0.5},
        {"空地", std::nullopt, 0.8, std::nullopt, 0.8},
        {"仓库", 0.00004, 0.8, 0.0004, 0.5},
    };
    for (const auto& c : cases)
        system.insert("区域属性", {{"区域类型", Value(c.name)},
                                   {"人员存在率", Value(0.5)},
                                   {"抗热辐射系数", c.heat ? Value(*c.heat) : Value()},
                                   {"抗冲击波系数", Value(c.blast)}});
    const auto listing = listAreaTypes(db);
    EXPECT_FALSE(listing.upgradeError);
    EXPECT_EQ(listing.convertedRows, 4);
    ASSERT_EQ(listing.names.size(), std::size(cases));
    auto rs = db.table("区域属性");
    for (std::size_t i = 0; i < std::size(cases); ++i, rs.moveNext()) {
        const auto& c = cases[i];
        EXPECT_EQ(listing.names[i], c.name);
        if (c.heatAfter)
            EXPECT_NEAR(rs.field("抗热辐射系数").toDouble(), *c.heatAfter, 1e-6) << c.name;
        else
            EXPECT_TRUE(rs.field("抗热辐射系数").isNull()) << c.name;
        EXPECT_DOUBLE_EQ(rs.field("抗冲击波系数").toDouble(), c.blastAfter) << c.name;
    }
    // stored as the single-precision value of the four-decimal text
    EXPECT_EQ(db.scalar("SELECT 抗热辐射系数 FROM 区域属性 WHERE 区域类型 = '居民区'").toDouble(),
              static_cast<double>(0.999f));

    // later starts never convert again: 0.0004 stays 0.0004
    const auto again = listAreaTypes(db);
    EXPECT_EQ(again.convertedRows, 0);
    EXPECT_NEAR(db.scalar("SELECT 抗热辐射系数 FROM 区域属性 WHERE 区域类型 = '仓库'").toDouble(), 0.0004, 1e-9);
    EXPECT_EQ(db.scalar("SELECT 抗冲击波系数 FROM 区域属性 WHERE 区域类型 = '道路'").toDouble(), 0.5);
}

TEST(SystemDatabase, TheShippedDatabaseIsNotConverted)
{
    FixtureSystem system(FixtureSystem::Catalogue::AsBuilt);
    auto& db = system.db();
    system.addAreaType("测试类型", 0.5, 0.05, 0.8);
    const auto listing = listAreaTypes(db);
    EXPECT_EQ(listing.convertedRows, 0);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT 抗热辐射系数 FROM 区域属性 WHERE 区域类型 = '测试类型'").toDouble(), 0.05);
    EXPECT_FALSE(listing.names.empty());
    EXPECT_EQ(listing.names.back(), "测试类型");
}

TEST(SystemDatabase, AnOldDatabaseWithoutTheRecordTableGetsIt)
{
    FixtureSystem system;
    auto& db = system.db();
    db.executeScript("DROP TABLE 升级记录;");
    system.addAreaType("厂区", 1, 0.05, 1);
    EXPECT_EQ(listAreaTypes(db).convertedRows, 1);
    EXPECT_TRUE(db.hasTable("升级记录"));
    EXPECT_EQ(listAreaTypes(db).convertedRows, 0);
}

TEST(SystemDatabase, AReadOnlyFileIsListedAndTheFailedConversionReported)
{
    FixtureSystem system;
    forgetConversion(system.db());
    system.addAreaType("厂区车间", 1, 0.05, 1);
    system.close();
    // a database opened read-only refuses every write, as a read-only copy does
    auto readOnly = db::Database::open(system.path(), quarnel::test::databaseKey());
    readOnly.execute("PRAGMA query_only = 1");
    const auto listing = listAreaTypes(readOnly);
    ASSERT_EQ(listing.names.size(), 1u);
    EXPECT_EQ(listing.names[0], "厂区车间");
    EXPECT_TRUE(listing.upgradeError.has_value());
    EXPECT_EQ(listing.convertedRows, 0);
    readOnly.execute("PRAGMA query_only = 0");
    EXPECT_DOUBLE_EQ(readOnly.scalar("SELECT 抗热辐射系数 FROM 区域属性").toDouble(), 0.05) << "nothing half-written";
}
