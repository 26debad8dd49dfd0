// Saving and deleting hazard sources with their scenarios: ids, stored texts, and a
// failure in the middle that changes nothing.
#include "hazards/hazardsourcestore.h"

#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hazards::GenerationValues;
using hazards::HazardSourcePlacement;
using hazards::HazardSourceRecord;
using quarnel::db::Value;

namespace {

// The name has blanks at both ends, so the tests can show that an insert keeps them while an
// update trims them. Pipe (box 0) and vessel (box 4) are checked.
HazardSourceRecord tankRecord()
{
    HazardSourceRecord r;
    // The diameter of 150 mm is the size that the update test counts its pipe rows by.
    r.texts = {"150", "0", "0", " 储罐 1 ", "100", "0.01", "1535", "0", "1", "10"};
    r.categoryText = "柱形罐";
    r.mediumState = "0液态";
    r.containment = "0";
    r.components[0] = true;
    r.components[4] = true;
    return r;
}

// Only mode 2 is set. The scenario rows store it as pool fire -1 and as the optional mode text
// "2".
GenerationValues poolFire()
{
    GenerationValues v;
    v.modes = {false, false, true, false, false};
    return v;
}

// The pipe small-hole scenario below takes 1.0E-05, the first value under "05".
hazards::FailureRateTable rates()
{
    hazards::FailureRateTable t;
    t["05"] = {1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07};
    t["41"] = {7.0E-05, 2.5E-05, 5.0E-06, 1.0E-07};
    t["42"] = {8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07};
    return t;
}

struct Store : ::testing::Test {
    quarnel::test::FixtureProject project;
    quarnel::db::Database& db = project.db();
    // Both helpers read a single value. The column name is quoted so that names such as "x1" and
    // the Chinese column names can be passed as they are.
    int count(const std::string& sql, const quarnel::db::Params& p = {}) { return db.scalar(sql, p).toInt(); }
    Value field(int id, const std::string& f)
    {
        return db.scalar("SELECT \"" + f + "\" FROM 危险源 WHERE id=?", {id});
    }
};

} // namespace

TEST_F(Store, InsertStoresTheTextsAsTypedAndGeneratesScenarios)
{
    const int qy = project.addEnterprise("甲厂");
    // No id means an insert, and the empty placement leaves the source without a position.
    auto saved = hazards::saveHazardSource(db, std::nullopt, qy, tankRecord(), {}, poolFire(), rates());
    EXPECT_EQ(saved.id, db.scalar("SELECT max(id) FROM 危险源").toInt());
    EXPECT_EQ(saved.name, " 储罐 1 ") << "an inserted name keeps its blanks";
    EXPECT_EQ(field(saved.id, "qyid").toInt(), qy);
    EXPECT_TRUE(field(saved.id, "x1").isNull()) << "an added source has no position until placed";
    EXPECT_TRUE(field(saved.id, "y1").isNull());
    EXPECT_EQ(field(saved.id, "xy").toText(), "");
    EXPECT_EQ(field(saved.id, "物质编号"), Value(1535));
    EXPECT_EQ(field(saved.id, "内部温度").toDouble(), 0.01);
    // A checked box is stored as -1 and an unchecked one as 0.
    EXPECT_EQ(field(saved.id, "cell0").toInt(), -1);
    EXPECT_EQ(field(saved.id, "cell1").toInt(), 0);

    const auto items = hazards::listScenarios(db, saved.id);
    // Eight scenarios are generated, running from the pipe small-hole leak to the whole-vessel
    // rupture.
    ASSERT_EQ(items.size(), 8U);
    EXPECT_EQ(items.front().failureMode, "管道小孔泄漏");
    EXPECT_EQ(items.back().failureMode, "容器整体破裂");
    auto row = db.query("SELECT * FROM 事故情景 WHERE 失效模式='管道小孔泄漏'");
    EXPECT_EQ(row.field("id").toInt(), saved.id);
    EXPECT_EQ(row.field("失效概率").toDouble(), 1.0E-05);
    EXPECT_EQ(row.field("泄漏尺寸mm").toInt(), 5);
    EXPECT_EQ(row.field("连续泄漏？").toInt(), -1);
    EXPECT_EQ(row.field("部件ID").toText(), "0");
    EXPECT_EQ(row.field("云爆/LEF").toInt(), 0);
    EXPECT_EQ(row.field("池火").toInt(), -1);
    EXPECT_EQ(row.field("可选灾害模式").toText(), "2");
    EXPECT_EQ(row.field("jindu"), Value(0));
}

TEST_F(Store, UpdateTrimsReplacesScenariosAndKeepsThePosition)
{
    quarnel::test::HazardSourceFields f;
    f.x1 = 120.5;
    f.y1 = 80.25;
    const int id = project.addHazardSource(f);
    project.insert("事故情景", {{"id", id}, {"失效模式", "旧情景"}, {"jindu", 3}});
    HazardSourceRecord r = tankRecord();
    r.categoryText = "连续进料工艺装置";
    // Type 2 with a rate of 2.5 gives the text "-2.5", which is stored as the number -2.5.
    r.containment = hazards::containmentText(2, "2.5");
    r.components[4] = false;
    r.components[1] = true;
    auto saved = hazards::saveHazardSource(db, id, 0, r, {}, poolFire(), rates());
    EXPECT_EQ(saved.id, id);
    EXPECT_EQ(saved.name, "储罐 1");
    // The unit's list text is stored in its short form.
    EXPECT_EQ(field(id, "危险源类别").toText(), "连续进料");
    EXPECT_EQ(field(id, "孔初始离上方液位高度").toDouble(), -2.5);
    EXPECT_EQ(field(id, "x1").toDouble(), 120.5);
    // The update replaces the old scenarios rather than adding to them, and it keeps the stored
    // x1.
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景 WHERE 失效模式='旧情景'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景 WHERE id=?", {id}), 4) << "the pipe rows of 150 mm";
}

TEST_F(Store, ExplosivesStoreNoComponentAndCopiesKeepTheirPosition)
{
    HazardSourceRecord r = tankRecord();
    r.categoryText = "爆炸品箱包";
    // Packaged explosives store no component cell, even though the tank record checks boxes 0 and
    // 4, and the emptied diameter is stored as Null.
    r.texts[0] = r.texts[1] = r.texts[2] = "";
    r.mediumState = "2固态";
    GenerationValues v;
    v.modes[4] = true;
    // A copy's placement gives the new source its coordinates at insert time.
    HazardSourcePlacement copy{1234.5F, 678.25F, ""};
    auto saved = hazards::saveHazardSource(db, std::nullopt, 3, r, copy, v, rates());
    // All eleven cells, from cell0 to cell10, are checked.
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(field(saved.id, "cell" + std::to_string(k)).toInt(), 0) << k;
    }
    EXPECT_TRUE(field(saved.id, "管道直径mm").isNull()) << "an emptied box stores Null";
    EXPECT_EQ(field(saved.id, "x1").toDouble(), 1234.5);
    EXPECT_EQ(field(saved.id, "y1").toDouble(), 678.25);
    ASSERT_EQ(saved.scenarios.size(), 1U);
    EXPECT_EQ(saved.scenarios[0].failureMode, "物质整体暴露");
}

TEST(ContainmentText, TypesAndMitigationRates)
{
    // Types 0 and 1 store the type itself and ignore the rate. Type 2 stores the rate with a minus
    // sign, trimmed, with no second sign added to a rate that is already negative, and even "0"
    // becomes "-0".
    EXPECT_EQ(hazards::containmentText(0, "5"), "0");
    EXPECT_EQ(hazards::containmentText(1, "5"), "1");
    EXPECT_EQ(hazards::containmentText(2, "2.5"), "-2.5");
    EXPECT_EQ(hazards::containmentText(2, " -3 "), "-3");
    EXPECT_EQ(hazards::containmentText(2, "0"), "-0");
}

TEST_F(Store, AFailureInTheMiddleOfASaveChangesNothing)
{
    const int id = project.addHazardSource({});
    project.insert("事故情景", {{"id", id}, {"失效模式", "旧情景"}, {"jindu", 1}});
    // The trigger aborts every scenario insert, so the save fails after the source row has already
    // been written.
    db.executeScript("CREATE TRIGGER full BEFORE INSERT ON 事故情景 BEGIN SELECT RAISE(ABORT, 'disk full'); END;");

    EXPECT_THROW(hazards::saveHazardSource(db, id, 0, tankRecord(), {}, poolFire(), rates()), std::exception);
    // The name is back to the fixture's value, which shows that the source update was undone with
    // the failed scenarios.
    EXPECT_EQ(field(id, "危险源名称").toText(), "储罐") << "the update is rolled back";
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景 WHERE 失效模式='旧情景'"), 1) << "old scenarios kept";

    EXPECT_THROW(hazards::saveHazardSource(db, std::nullopt, 0, tankRecord(), {}, poolFire(), rates()),
                 std::exception);
    // The one row left is the fixture's own source.
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1) << "the insert is rolled back";

    db.executeScript("DROP TRIGGER full;");
    HazardSourceRecord bad = tankRecord();
    // The text "12a" in the bund box fails as a number. The error names the column, and nothing is
    // inserted.
    bad.texts[2] = "12a";
    try {
        hazards::saveHazardSource(db, std::nullopt, 0, bad, {}, poolFire(), rates());
        ADD_FAILURE() << "a text that is not a number in a numeric field fails";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("防护堤面积"), std::string::npos) << e.what();
    }
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1);
}

TEST_F(Store, DeletionRemovesTheSourceAndWithdrawsItsResults)
{
    const int a = project.addHazardSource({});
    const int b = project.addHazardSource({});
    const auto first = project.insert("事故情景", {{"id", b}, {"失效模式", "其他"}, {"jindu", 4}});
    const auto s1 = project.insert("事故情景", {{"id", a}, {"失效模式", "甲"}, {"jindu", 4}});
    const auto s2 = project.insert("事故情景", {{"id", a}, {"失效模式", "乙"}, {"jindu", 4}});
    for (auto s : {first, s1, s2}) {
        project.insert("事故后果", {{"ID", s}, {"yselect", -1}});
        project.insert("扩散结果", {{"sgqjID", s}, {"yselect", -1}});
    }
    // The call returns 2 here, as many as a's scenarios. Its result rows stay, with their
    // selection cleared.
    EXPECT_EQ(hazards::deleteHazardSource(db, a), 2);
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 事故后果 WHERE yselect<>0"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 扩散结果 WHERE yselect<>0"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 事故后果"), 3) << "result rows stay for reuse";
    // The remaining scenario's stage drops from 4 to 2.
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 ORDER BY rowid LIMIT 1"), 2);
    db.execute("UPDATE 事故情景 SET jindu=1");
    hazards::deleteHazardSource(db, 999);
    // A deletion leaves a stage of 1 as it is.
    EXPECT_EQ(count("SELECT jindu FROM 事故情景"), 1) << "a stage of 1 stays";
}

TEST_F(Store, AFailingDeletionChangesNothing)
{
    const int a = project.addHazardSource({});
    const auto s = project.insert("事故情景", {{"id", a}, {"失效模式", "甲"}, {"jindu", 4}});
    project.insert("事故后果", {{"ID", s}, {"yselect", -1}});
    // Blocking the scenario delete must undo the whole deletion: the source, the result selection
    // and the stage all stay as they were.
    db.executeScript("CREATE TRIGGER locked BEFORE DELETE ON 事故情景 BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    EXPECT_THROW(hazards::deleteHazardSource(db, a), std::exception);
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 事故后果 WHERE yselect<>0"), 1);
    EXPECT_EQ(count("SELECT jindu FROM 事故情景"), 4);
}

// The reads and the one write behind the panel's showing and copying of a source.

TEST_F(Store, SubstanceNameOfAStoredNumber)
{
    quarnel::test::FixtureSystem system;
    // A name comes back only for a whole number that names a stored substance.
    system.addSubstance(1535, "丙烷");
    struct Case {
        const char* stored;
        std::optional<std::string> expected;
    } cases[] = {
        {"1535", "丙烷"},
        {"1536", std::nullopt},   // no such substance
        {"15.5", std::nullopt},   // not a whole number
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hazards::substanceNameOf(system.db(), c.stored), c.expected) << "stored \"" << c.stored << '"';
    }
}

TEST_F(Store, TheGenerationReadsTheInventoryUpToTheEdgeOfTheSingleRange)
{
    // the largest float plus half its last step rounds to infinity, which no generation takes
    const double edge = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    const int id = project.addHazardSource({.enterpriseId = project.addEnterprise("甲厂"), .name = "储罐"});
    const auto inventoryOf = [&](double stored) {
        db.execute("UPDATE 危险源 SET 总容积或总质量=? WHERE id=?", {stored, id});
        return hazards::scenarioSourceOf(db, id, poolFire()).inventory;
    };
    EXPECT_EQ(inventoryOf(std::nextafter(edge, 0.0)), std::numeric_limits<float>::max());
    // A stored value that overflows the float range gives an inventory of 0.
    EXPECT_EQ(inventoryOf(edge), 0.0F) << "beyond the single range: no inventory";
}

TEST_F(Store, TwoPointRouteIsStoredOnItsSourceOnly)
{
    const int qy = project.addEnterprise("甲厂");
    const int pipe = project.addHazardSource({.enterpriseId = qy, .name = "管道", .x1 = 100.5f, .y1 = 200.25f});
    const int other = project.addHazardSource({.enterpriseId = qy, .name = "储罐"});

    // Each coordinate is written as a float text, so 1/3 becomes 0.3333333, and every point ends
    // with "|".
    const std::string route = hazards::twoPointRouteText(100.5f, 200.25f, 300, 1.0f / 3.0f);
    EXPECT_EQ(route, "100.5,200.25|300,0.3333333|") << "each coordinate as a Single text";
    hazards::storeHazardRoute(db, pipe, route);
    EXPECT_EQ(field(pipe, "xy").toText(), route);
    EXPECT_EQ(field(other, "xy").toText(), "");
    // Storing a route for an id with no row changes nothing.
    hazards::storeHazardRoute(db, 9999, "1,1|2,2|"); // a missing source: nothing written
    EXPECT_EQ(count("SELECT count(*) FROM 危险源 WHERE xy='1,1|2,2|'"), 0);

    auto row = hazards::readHazardSource(db, pipe);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row["危险源名称"].toText(), "管道");
    // Reading an id with no row gives an empty row.
    EXPECT_TRUE(hazards::readHazardSource(db, 9999).empty());
}

TEST_F(Store, CopyLiesWhereItsSourceLies)
{
    const int qy = project.addEnterprise("甲厂");
    const int placed = project.addHazardSource({.enterpriseId = qy, .x1 = 10.5f, .y1 = 20.0f, .route = "1,2|3,4|"});
    const int unplaced = project.addHazardSource({.enterpriseId = qy, .x1 = 10.5f});

    const auto copy = hazards::placementOfCopy(db, placed);
    EXPECT_EQ(copy.x1, 10.5f);
    EXPECT_EQ(copy.y1, 20.0f);
    EXPECT_EQ(copy.route, "1,2|3,4|");

    const auto half = hazards::placementOfCopy(db, unplaced);
    // The copy takes a position only when both x1 and y1 are stored. Otherwise the copy also gets
    // no route.
    EXPECT_FALSE(half.x1.has_value()) << "one coordinate alone does not place the copy";
    EXPECT_FALSE(half.y1.has_value());
    EXPECT_EQ(half.route, "");

    // An id with no row gives no coordinates and an empty route.
    const auto missing = hazards::placementOfCopy(db, 9999);
    EXPECT_FALSE(missing.x1.has_value());
    EXPECT_EQ(missing.route, "");
}
