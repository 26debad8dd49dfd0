#include "basedata/calcstage.h"
#include "basedata/enterprisestore.h"
#include "basedata/populationareastore.h"
#include "basedata/weatherstore.h"
#include "basedatafixture.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>

using namespace basedata;
using basedata::test::BaseDataProject;
using quarnel::db::Value;

TEST(CalcStage, FirstRowLoweredOnlyFromAbove)
{
    struct Case {
        const char* name;
        Value first;
        int ceiling;
        Value expected;
    };
    const Case cases[] = {
        {"4 lowered to 3", Value(4), 3, Value(3)},
        {"3 stays at ceiling 3", Value(3), 3, Value(3)},
        {"2 stays", Value(2), 3, Value(2)},
        {"Null stays", Value(), 3, Value()},
        {"2 lowered to 1", Value(2), 1, Value(1)},
        {"0 stays at ceiling 1", Value(0), 1, Value(0)},
    };
    for (const auto& c : cases) {
        BaseDataProject project;
        project.addScenario(1, c.first);
        project.addScenario(1, Value(4));
        lowerFirstScenarioStage(project.db, c.ceiling);
        EXPECT_EQ(project.firstStage(), c.expected) << c.name;
        EXPECT_EQ(project.db.scalar("SELECT jindu FROM 事故情景 ORDER BY rowid DESC LIMIT 1"), Value(4))
            << c.name << ": later rows keep their stage";
    }
    BaseDataProject empty;
    EXPECT_FALSE(lowerFirstScenarioStage(empty.db, 3)) << "no scenarios: nothing to do, no error";
}

TEST(CalcStage, AStoredStageIsAWholeNumberOfTheStagesOrNone)
{
    struct Case {
        const char* name;
        Value stored;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"Null", Value(), std::nullopt},
        {"0", Value(0), 0},
        {"a whole real", Value(3.0), 3},
        {"a whole number as text, with blanks", Value(" 3 "), 3},
        {"a fraction", Value(2.5), std::nullopt},
        {"an infinity", Value(std::numeric_limits<double>::infinity()), std::nullopt},
        {"minus infinity", Value(-std::numeric_limits<double>::infinity()), std::nullopt},
        {"a text with more than a number", Value("3x"), std::nullopt},
        {"a word", Value("abc"), std::nullopt},
        {"whole, beyond an int", Value(1e10), std::nullopt},
        {"the last stage", Value(4), 4},
        {"below the first stage", Value(-7), std::nullopt},
        {"beyond the last stage", Value(5), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storedStage(c.stored), c.expected) << c.name;
        EXPECT_EQ(stageReached(c.stored, 0), c.expected.has_value()) << c.name;
        // Null is a release still to do; anything else that is no stage is damaged, and the
        // release step computes such a row again
        EXPECT_EQ(stageDamaged(c.stored), !c.stored.isNull() && !c.expected) << c.name;
        EXPECT_EQ(releasePending(c.stored), !c.expected || *c.expected == 0) << c.name;
    }
}

TEST(EnterpriseDeletion, TakesItsAreasSourcesAndScenariosOnly)
{
    BaseDataProject project;
    const int plant = project.addEnterprise("化工厂", "0");
    const int longer = project.addEnterprise("化工厂:二分厂");
    const int wildcard = project.addEnterprise("厂_%");
    project.addArea("化工厂:办公楼", true);
    project.addArea("化工厂:二分厂:罐区", true);  // belongs to the longer name
    project.addArea("化工厂:路边", false);        // public, named alike
    project.addArea("化工厂二:宿舍", true);       // another prefix
    project.addArea("厂AB:宿舍", true);           // would match "厂_%" as a pattern
    project.addArea("居民区", false);
    const int s1 = project.addSource(plant, "储罐1");
    const int s2 = project.addSource(plant, "储罐2");
    const int other = project.addSource(wildcard, "储罐3");
    project.addScenario(s1, Value(4));
    project.addScenario(s2, Value(4));
    project.addScenario(other, Value(4));

    deleteEnterprise(project.db, plant);

    std::vector<std::string> names;
    for (const auto& area : listPopulationAreas(project.db)) {
        names.push_back(area.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"化工厂:二分厂:罐区", "化工厂:路边", "化工厂二:宿舍",
                                               "厂AB:宿舍", "居民区"}));
    EXPECT_EQ(project.count("危险源"), 1);
    EXPECT_EQ(project.db.scalar("SELECT count(*) FROM 事故情景 WHERE id=?", {other}).toInt(), 1);
    EXPECT_EQ(project.count("事故情景"), 1);
    EXPECT_FALSE(findEnterprise(project.db, plant).has_value());
    EXPECT_TRUE(findEnterprise(project.db, longer).has_value());
    EXPECT_EQ(project.firstStage(), Value(1)) << "the remaining first row is lowered to 1";

    deleteEnterprise(project.db, wildcard);
    EXPECT_EQ(project.count("人口密度"), 5) << "a name is matched literally, never as a pattern";
}

TEST(EnterpriseDeletion, AFailureInTheMiddleWritesNothing)
{
    BaseDataProject project;
    const int plant = project.addEnterprise("化工厂");
    project.addArea("化工厂:办公楼", true);
    const int source = project.addSource(plant, "储罐1");
    project.addScenario(source, Value(4));
    // The enterprise row is the last one deleted: refusing it must undo the rest.
    project.db.executeScript(
        "CREATE TRIGGER refuse BEFORE DELETE ON 企业 BEGIN SELECT RAISE(ABORT, 'row is locked'); END;");

    EXPECT_THROW(deleteEnterprise(project.db, plant), quarnel::db::DbError);
    EXPECT_EQ(project.count("企业"), 1);
    EXPECT_EQ(project.count("人口密度"), 1);
    EXPECT_EQ(project.count("危险源"), 1);
    EXPECT_EQ(project.count("事故情景"), 1);
    EXPECT_EQ(project.firstStage(), Value(4));
}

TEST(EnterpriseStore, InsertReturnsItsOwnRowidAndKeepsTextsAsGiven)
{
    BaseDataProject project;
    project.addEnterprise("甲");
    const int id = insertEnterprise(project.db, {{"企业名称", " O'Brien 化工 "}}, "02");
    EXPECT_EQ(id, project.db.scalar("SELECT max(id) FROM 企业").toInt());
    const auto stored = findEnterprise(project.db, id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, " O'Brien 化工 ");
    EXPECT_EQ(stored->hazardTypes, "02");
    updateEnterprise(project.db, id, {{"企业名称", "乙'厂"}}, "");
    EXPECT_EQ(findEnterprise(project.db, id)->name, "乙'厂");
    EXPECT_EQ(findEnterprise(project.db, id)->hazardTypes, "");
}

TEST(EnterpriseStore, DocumentsOnlyAsBareNamesInTheProjectFolder)
{
    BaseDataProject project;
    std::ofstream(project.folder() / "INFO.XLS") << "x";
    EXPECT_TRUE(projectFileExists(project.folder(), "INFO.XLS"));
    EXPECT_FALSE(projectFileExists(project.folder(), "MISSING.XLS"));
    EXPECT_FALSE(projectFileExists(project.folder(), ""));
    EXPECT_FALSE(projectFileExists(project.folder(), "../INFO.XLS"));
    EXPECT_FALSE(projectFileExists(project.folder(), (project.folder() / "INFO.XLS").string()));
    EXPECT_FALSE(projectFileExists(project.folder(), "C:\\data\\INFO.XLS"));
    EXPECT_FALSE(projectFileExists(project.folder(), ".."));
}

TEST(PopulationAreaStore, InsertUpdateDeleteLowerTheStage)
{
    BaseDataProject project;
    project.addScenario(1, Value(4));
    PopulationAreaTexts texts{" 居民区 ", "120", "0.78", "0.5", "0.5", "城镇居民区", false};
    const int id = insertPopulationArea(project.db, texts);
    EXPECT_EQ(id, project.db.scalar("SELECT max(id) FROM 人口密度").toInt());
    EXPECT_EQ(project.firstStage(), Value(3));
    auto stored = findPopulationArea(project.db, id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(project.db.scalar("SELECT 名称 FROM 人口密度 WHERE id=?", {id}).toText(), " 居民区 ")
        << "an insert stores the name as typed";
    EXPECT_FALSE(stored->outline.has_value());
    EXPECT_EQ(project.db.scalar("SELECT 厂内 FROM 人口密度 WHERE id=?", {id}), Value(0));

    texts.onSite = true;
    texts.headCount = " 80 ";
    updatePopulationArea(project.db, id, texts);
    EXPECT_EQ(project.db.scalar("SELECT 名称 FROM 人口密度 WHERE id=?", {id}).toText(), "居民区");
    EXPECT_EQ(project.db.scalar("SELECT 人口数 FROM 人口密度 WHERE id=?", {id}).toDouble(), 80.0);
    EXPECT_EQ(project.db.scalar("SELECT 厂内 FROM 人口密度 WHERE id=?", {id}), Value(-1));

    project.db.execute("UPDATE 事故情景 SET jindu=4");
    deletePopulationArea(project.db, id);
    EXPECT_EQ(project.count("人口密度"), 0);
    EXPECT_EQ(project.firstStage(), Value(3));
}

TEST(PopulationAreaStore, TextNoNumberIsRefusedAndNothingWritten)
{
    BaseDataProject project;
    project.addScenario(1, Value(4));
    PopulationAreaTexts texts{"居民区", "120", "0.78", "半", "0.5", "城镇居民区", false};
    EXPECT_THROW(insertPopulationArea(project.db, texts), ValueRefused);
    EXPECT_EQ(project.count("人口密度"), 0);
    EXPECT_EQ(project.firstStage(), Value(4));
}

TEST(PopulationAreaStore, NullOnSiteReadsAsOnSite)
{
    BaseDataProject project;
    const int id = project.addArea("化工厂:办公楼", true);
    project.db.execute("UPDATE 人口密度 SET 厂内=NULL");
    EXPECT_TRUE(findPopulationArea(project.db, id)->texts.onSite);
}

TEST(AreaTypes, ListsByKindAndFindsDefaults)
{
    BaseDataProject project;
    EXPECT_EQ(listAreaTypes(project.systemDb, true), (std::vector<std::string>{"厂区办公楼", "厂区生产区"}));
    EXPECT_EQ(listAreaTypes(project.systemDb, false), (std::vector<std::string>{"城镇居民区", "学校"}));
    const auto type = findAreaType(project.systemDb, "学校");
    ASSERT_TRUE(type);
    EXPECT_DOUBLE_EQ(type->presenceRate.value(), 0.24);
    EXPECT_FALSE(findAreaType(project.systemDb, "无此类型").has_value());
}

namespace {

WeatherValues someWeather()
{
    WeatherValues values;
    for (int i = 0; i < 16; ++i) {
        values.speed[static_cast<std::size_t>(i)] = 3.0;
        values.frequency[static_cast<std::size_t>(i)] = 0.05f;
    }
    values.speed[16] = std::nullopt;
    values.frequency[2] = 0.085f;
    values.frequency[16] = 0.165f;
    values.stability = {0.1f, 0.1f, 0.2f, 0.4f, 0.1f, 0.1f};
    values.terrainClass = 1;
    values.meanWindSpeed = 2.5f;
    values.meanTemperature = -3.5f;
    values.mapAngle = 12;
    return values;
}

}  // namespace

TEST(WeatherStore, SaveWritesRowsMapAndResetsEveryStage)
{
    BaseDataProject project;
    project.addScenario(1, Value(4));
    project.addScenario(2, Value(2));
    saveWeather(project.db, someWeather());

    EXPECT_EQ(project.db.scalar("SELECT count(*) FROM 事故情景 WHERE jindu=0").toInt(), 2);
    auto rows = project.db.query("SELECT 风速, 风频, 稳定度频率 FROM 气象条件 ORDER BY rowid");
    rows.moveTo(2);
    EXPECT_NEAR(rows.field(1).toDouble(), 0.085, 1e-7);
    EXPECT_NEAR(rows.field(2).toDouble(), 0.2, 1e-7);
    rows.moveTo(16);
    EXPECT_TRUE(rows.field(0).isNull()) << "an empty calm speed is stored as Null";
    EXPECT_NEAR(rows.field(1).toDouble(), 0.165, 1e-7);
    EXPECT_NEAR(rows.field(2).toDouble(), 0.0, 1e-12) << "rows 7 to 17 keep their stability";
    EXPECT_EQ(project.db.scalar("SELECT 地貌 FROM 地图").toInt(), 1);
    EXPECT_DOUBLE_EQ(project.db.scalar("SELECT 平均气温 FROM 地图").toDouble(), -3.5);

    WeatherSheet sheet;
    showStoredWeather(loadWeather(project.db), sheet);
    EXPECT_EQ(sheet.windCell(3, 2), "8.500");
    EXPECT_EQ(sheet.windCell(1, 1), "3");
    EXPECT_EQ(sheet.windCell(17, 1), "") << "a Null speed shows as an empty cell";
    EXPECT_EQ(sheet.stabilityCell(4, 1), "40.000");
    EXPECT_EQ(sheet.meanTemperature, "-3.5");
    EXPECT_EQ(sheet.mapAngle, "12");
    EXPECT_EQ(sheet.terrainClass, 1);
}

TEST(WeatherStore, DiscardShowsNullsAsLoadingShowsThem)
{
    BaseDataProject project;
    project.db.execute("UPDATE 地图 SET 地貌=NULL, 平均风速=NULL, 平均气温=NULL, 地图偏移角度=NULL");
    project.db.execute("UPDATE 气象条件 SET 风速=0, 风频=NULL WHERE rowid=1");
    WeatherSheet sheet;
    sheet.terrainClass = 4;
    sheet.windCell(1, 1) = "9";
    showStoredWeather(loadWeather(project.db), sheet);
    EXPECT_EQ(sheet.windCell(1, 1), "");
    EXPECT_EQ(sheet.windCell(1, 2), "");
    // the annual values as loading shows them: what the boxes held before the discard, or a
    // value the project does not hold, would be computed with and saved as the project's own
    EXPECT_EQ(sheet.meanWindSpeed, "");
    EXPECT_EQ(sheet.meanTemperature, "") << "a Null temperature is no 20 °C";
    EXPECT_EQ(sheet.mapAngle, "0");
    EXPECT_EQ(sheet.terrainClass, -1) << "a Null terrain class shows none, which the save refuses";
}

// Annual values a foreign tool stored as texts, and a terrain class outside the list: the discard
// shows the texts as stored, as loading shows them, where it showed 0, and no class.
TEST(WeatherStore, DiscardShowsStoredTextsAsLoadingShowsThem)
{
    BaseDataProject project;
    project.db.execute("UPDATE 地图 SET 地貌=7, 平均风速='abc', 平均气温='warm', 地图偏移角度='x'");
    WeatherSheet sheet;
    sheet.terrainClass = 4;
    showStoredWeather(loadWeather(project.db), sheet);
    EXPECT_EQ(sheet.meanWindSpeed, "abc");
    EXPECT_EQ(sheet.meanTemperature, "warm");
    EXPECT_EQ(sheet.mapAngle, "x");
    EXPECT_EQ(sheet.terrainClass, -1);
    for (const auto& [stored, shown] : {std::pair{"0", 0}, {"4", 4}, {"2.5", 2}, {"-1", -1}, {"5", -1}}) {
        project.db.execute(std::string("UPDATE 地图 SET 地貌=") + stored);
        showStoredWeather(loadWeather(project.db), sheet);
        EXPECT_EQ(sheet.terrainClass, shown) << stored;
    }
}

TEST(WeatherStore, AFailingSaveLeavesEverythingAsItWas)
{
    struct Case {
        const char* name;
        const char* breakIt;
    };
    const Case cases[] = {
        {"stage reset refused",
         "CREATE TRIGGER refuse BEFORE UPDATE ON 事故情景 BEGIN SELECT RAISE(ABORT, 'locked'); END;"},
        {"map row missing", "DELETE FROM 地图;"},
    };
    for (const auto& c : cases) {
        BaseDataProject project;
        project.addScenario(1, Value(4));
        project.db.executeScript(c.breakIt);
        const std::string before =
            project.db.scalar("SELECT group_concat(ifnull(风速,'N') || '/' || 风频, ';') FROM 气象条件").toText();
        EXPECT_ANY_THROW(saveWeather(project.db, someWeather())) << c.name;
        EXPECT_EQ(project.db.scalar("SELECT group_concat(ifnull(风速,'N') || '/' || 风频, ';') FROM 气象条件")
                      .toText(),
                  before)
            << c.name;
        EXPECT_EQ(project.firstStage(), Value(4)) << c.name;
    }
}

TEST(PopulationAreaOutline, StoresOutlineWithScannedAreaAndLowersTheStage)
{
    // The 100 m × 50 m rectangle of the polygon kernel's worked example: 5000 m² at either scan step.
    const std::string rectangle = "0,0|0,50|100,50|100,0|";
    struct Case {
        const char* name;
        Value firstStage;
        Value expectedStage;
    };
    const Case cases[] = {
        {"societal risk done falls to individual risk done", Value(4), Value(3)},
        {"a lower stage stays", Value(2), Value(2)},
        {"Null becomes release pending on a map edit", Value(), Value(0)},
    };
    for (const auto& c : cases) {
        BaseDataProject project;
        const int id = project.addArea("居民区", false);
        project.addScenario(1, c.firstStage);
        const std::optional<float> area = storePopulationAreaOutline(project.db, id, rectangle, 9600.0f, 15.0f);
        ASSERT_TRUE(area.has_value()) << c.name;
        EXPECT_FLOAT_EQ(*area, 5000.0f) << c.name;
        EXPECT_EQ(project.db.scalar("SELECT xy FROM 人口密度 WHERE id=?", {id}).toText(), rectangle) << c.name;
        EXPECT_DOUBLE_EQ(project.db.scalar("SELECT mianji FROM 人口密度 WHERE id=?", {id}).toDouble(), 5000.0)
            << c.name;
        EXPECT_EQ(project.firstStage(), c.expectedStage) << c.name;
    }
}

TEST(PopulationAreaOutline, AnAreaThatIsNotStoredGetsNoRow)
{
    // a row added for the outline alone would have no name and make the project unloadable
    BaseDataProject project;
    const int id = project.addArea("居民区", false, "0,0|0,10|10,10|");
    project.addScenario(1, Value(4));
    EXPECT_FALSE(storePopulationAreaOutline(project.db, id + 1, "0,0|0,50|100,50|100,0|", 9600.0f, 15.0f));
    EXPECT_EQ(project.db.scalar("SELECT count(*) FROM 人口密度").toInt(), 1);
    EXPECT_EQ(project.db.scalar("SELECT xy FROM 人口密度 WHERE id=?", {id}).toText(), "0,0|0,10|10,10|");
    EXPECT_EQ(project.firstStage(), Value(4));
}

TEST(PopulationAreaOutline, AnUnreadableOutlineChangesNothing)
{
    BaseDataProject project;
    const int id = project.addArea("居民区", false, "0,0|0,10|10,10|");
    project.addScenario(1, Value(4));
    EXPECT_ANY_THROW(storePopulationAreaOutline(project.db, id, "0,0|0,x|10,10|10,0|", 9600.0f, 15.0f));
    EXPECT_EQ(project.db.scalar("SELECT xy FROM 人口密度 WHERE id=?", {id}).toText(), "0,0|0,10|10,10|");
    EXPECT_EQ(project.firstStage(), Value(4));
}
