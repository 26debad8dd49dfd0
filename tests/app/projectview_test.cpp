// Reading a project's contents for the window: the fill rules of every stage.
#include "app/fixedlists.h"
#include "app/projectloadwrites.h"
#include "app/projectschema.h"
#include "app/projectsession.h"
#include "app/projectview.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"
#include "support/foldersnapshot.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include <fstream>

namespace fs = std::filesystem;
using namespace quarnel;
using quarnel::db::Value;
using quarnel::test::FixtureProject;
using quarnel::test::fileBytes;
using quarnel::test::snapshotOf;

namespace {

//! The map record read as a load reads it, then the writes a successful load makes.
MapView loadMapRecord(FixtureProject& project)
{
    MapView map = readMapRecord(project.db(), project.folder());
    commitLoadWrites(project.db(), project.folder(), map.repairs);
    return map;
}

} // namespace

TEST(ProjectView, TheTemplateFillsEveryStage)
{
    FixtureProject project;
    const auto view = readProjectView(project.db(), project.folder());

    // contour levels 1E-4 ... 1E-8 of the template
    for (int i = 0; i < 5; ++i) {
        const auto& level = view.contourLevels[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.selected, 1);
        EXPECT_EQ(level.mantissaLabel, "1*10");
        EXPECT_EQ(level.exponentLabel, "-" + std::to_string(i + 4));
        EXPECT_EQ(level.exponent, -(i + 4));
        EXPECT_EQ(level.mantissa, 1);
    }
    EXPECT_EQ(view.contourLevels[0].colour, 255u);

    EXPECT_EQ(view.criteria.risk1, 2);
    EXPECT_EQ(view.criteria.frequency1Label, "2.00E-5");
    EXPECT_EQ(view.criteria.frequency2Label, "2.00E-3");
    EXPECT_EQ(view.criteria.people1Label, "10000");
    EXPECT_EQ(view.criteria.people2Label, "10000000");

    ASSERT_EQ(view.weatherRows.size(), 17u);
    EXPECT_EQ(view.weatherRows[0].speed, "2");
    EXPECT_EQ(view.weatherRows[0].frequency, "5.000");
    EXPECT_EQ(view.weatherRows[0].stability, std::optional<std::string>("5.000"));
    EXPECT_EQ(view.weatherRows[3].stability, std::optional<std::string>("45.000"));
    EXPECT_FALSE(view.weatherRows[6].stability.has_value()) << "stability rows 1-6 only";
    EXPECT_EQ(view.weatherRows[16].frequency, "20.000");
    EXPECT_TRUE(view.calmSpeedShownAsOne);

    EXPECT_TRUE(view.map.hasRow);
    EXPECT_FALSE(view.map.hasPicture());
    EXPECT_EQ(view.map.pictureName, "");
    EXPECT_EQ(view.map.imageScale, 10.0f);
    EXPECT_EQ(view.map.terrain, 3);
    EXPECT_EQ(view.map.meanWindSpeed, "2");
    EXPECT_EQ(view.map.meanTemperature, "20");
    EXPECT_EQ(view.map.offsetAngle, "0");

    ASSERT_EQ(view.enterprises.size(), 1u);
    EXPECT_EQ(view.enterprises[0].text, "还未添加任何企业");
    EXPECT_EQ(view.enterprises[0].id, 0);
    EXPECT_TRUE(view.populationAreas.empty());
    ASSERT_EQ(view.layers.size(), 3u);
    EXPECT_EQ(view.layers[2].colour, 255u);
    EXPECT_EQ(view.layers[0].shown, 1);
}

TEST(ProjectView, ListsInTableOrderWithHeaderAndMarks)
{
    FixtureProject project;
    const int a = project.addEnterprise("  甲化工厂  ", "01");
    const int b = project.addEnterprise("乙仓库", "");
    project.db().execute("INSERT INTO 企业 (企业名称, 危险源类型) VALUES ('丙厂', NULL)");
    quarnel::test::PopulationAreaFields area;
    area.name = " 居民区A ";
    const int r1 = project.addPopulationArea(area);
    area.name = "甲化工厂:办公楼";
    const int r2 = project.addPopulationArea(area);

    const auto items = readEnterpriseList(project.db());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "全部企业(共3家，★为重大危险源企业)");
    EXPECT_EQ(items[0].id, 0);
    EXPECT_EQ(items[1].text, "甲化工厂 ★") << "name trimmed, star for a hazard type";
    EXPECT_EQ(items[1].id, a);
    EXPECT_EQ(items[2].text, "乙仓库");
    EXPECT_EQ(items[2].id, b);
    EXPECT_EQ(items[3].text, "丙厂") << "a Null hazard type is empty";

    const auto areas = readPopulationAreaList(project.db());
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].text, " 居民区A ") << "as stored, not trimmed";
    EXPECT_EQ(areas[0].id, r1);
    EXPECT_EQ(areas[1].id, r2);
}

TEST(ProjectView, WorkedValuesOfTheStages)
{
    FixtureProject project;
    auto& db = project.db();
    db.execute("UPDATE 风险等值 SET \"3线值\" = '1E-7', \"2线值\" = '5E-10', \"1线选\" = NULL, \"4线选\" = 0");
    db.execute("UPDATE 社会风险标准 SET 人数1 = 2, 风险1 = 100");
    db.execute("UPDATE 气象条件 SET 风频 = 0.0625 WHERE rowid = (SELECT min(rowid) FROM 气象条件)");
    db.execute("UPDATE 气象条件 SET 风速 = NULL, 风频 = NULL, 稳定度频率 = NULL WHERE rowid = 2");
    db.execute("UPDATE 气象条件 SET 风速 = 3.5 WHERE 风向 = '静风'");
    db.execute("INSERT INTO 气象条件 (风向, 风速, 风频) VALUES ('extra', 'x', 'not a number')");
    db.execute("UPDATE 地图 SET 地图偏移角度 = NULL, 平均气温 = -3.5, 平均风速 = NULL, 地貌 = 1");

    const auto levels = readContourLevels(db);
    EXPECT_EQ(levels[2].mantissaLabel, "1*10");
    EXPECT_EQ(levels[2].exponentLabel, "-7");
    EXPECT_EQ(levels[2].exponent, -7);
    EXPECT_EQ(levels[2].mantissa, 1);
    EXPECT_EQ(levels[1].mantissaLabel, "5*10");
    EXPECT_EQ(levels[1].exponent, -10);
    EXPECT_EQ(levels[0].selected, 0) << "Null 线选 reads 0";
    EXPECT_EQ(levels[3].selected, 0);

    const auto criteria = readCriteria(db);
    EXPECT_EQ(criteria.people1Label, "100");
    EXPECT_EQ(criteria.frequency1Label, "1.00E-3");

    bool calmAsOne = false;
    const auto weather = readWeatherRows(db, calmAsOne);
    ASSERT_EQ(weather.size(), 17u) << "rows after the 17th are not read";
    EXPECT_EQ(weather[0].frequency, "6.250");
    EXPECT_EQ(weather[1].speed, "");
    EXPECT_EQ(weather[1].frequency, "");
    EXPECT_EQ(weather[1].stability, std::optional<std::string>("0")) << "a Null stability shows 0";
    EXPECT_EQ(weather[16].speed, "3.5") << "read as stored; the window shows 1";
    EXPECT_TRUE(calmAsOne);

    const auto map = readMapRecord(db, project.folder());
    EXPECT_EQ(map.offsetAngle, "0");
    EXPECT_EQ(map.meanTemperature, "-3.5");
    EXPECT_EQ(map.meanWindSpeed, "") << "a Null wind speed leaves the box empty";
    EXPECT_EQ(map.terrain, 1);
}

// A Null annual value is shown as none, not left to what the project opened before put in the
// box: an empty temperature and wind speed, no terrain class (the steps and the weather panel's
// save refuse each), an angle of 0. A project without a 地图 row shows the same.
TEST(ProjectView, NullAnnualWeatherShowsAsNone)
{
    for (const char* sql : {"UPDATE 地图 SET 地貌 = NULL, 平均风速 = NULL, 平均气温 = NULL, 地图偏移角度 = NULL",
                            "DELETE FROM 地图"}) {
        SCOPED_TRACE(sql);
        FixtureProject project;
        project.db().execute("UPDATE 地图 SET 地貌 = 0, 平均风速 = 3.2, 平均气温 = 12.5, 地图偏移角度 = 4");
        project.db().execute(sql);
        const auto map = readMapRecord(project.db(), project.folder());
        EXPECT_EQ(map.terrain, -1);
        EXPECT_EQ(map.meanWindSpeed, "");
        EXPECT_EQ(map.meanTemperature, "");
        EXPECT_EQ(map.offsetAngle, "0");
    }
}

TEST(ProjectView, AWindRoseThatLacksRowsIsShownWithTheRowsTheLoadAppends)
{
    for (const char* removal : {"DELETE FROM 气象条件 WHERE rowid > 10", "DELETE FROM 气象条件"}) {
        FixtureProject project;
        project.db().execute(removal);
        const auto kept = project.db().scalar("SELECT count(*) FROM 气象条件").toInt64();
        bool calmAsOne = false;
        const auto weather = readWeatherRows(project.db(), calmAsOne);
        ASSERT_EQ(weather.size(), 17u) << removal;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 气象条件").toInt64(), kept) << "reading writes nothing";
        for (std::size_t r = static_cast<std::size_t>(kept); r < 17; ++r) {
            EXPECT_EQ(weather[r].speed, "0") << removal << ", row " << r;
            EXPECT_EQ(weather[r].frequency, "0.000") << removal << ", row " << r;
            if (r < 6) {
                EXPECT_EQ(weather[r].stability, std::optional<std::string>("0.000")) << removal << ", row " << r;
            }
        }
        EXPECT_TRUE(calmAsOne) << "the 17th row is there once the load has appended it";

        EXPECT_EQ(completeWeatherRows(project.db()), 17 - kept) << removal;
        bool again = false;
        const auto stored = readWeatherRows(project.db(), again);
        for (std::size_t r = 0; r < 17; ++r) {
            EXPECT_EQ(stored[r].speed, weather[r].speed) << removal << ", row " << r << ": shown as stored";
            EXPECT_EQ(stored[r].frequency, weather[r].frequency) << removal << ", row " << r;
        }
        db::Recordset names = project.db().query("SELECT 风向 FROM 气象条件 ORDER BY rowid");
        for (int r = 0; r < 17; ++r, names.moveNext())
            EXPECT_EQ(names.field(0).toText(), r < 16 ? fixedlists::windDirections[static_cast<std::size_t>(r)]
                                                      : fixedlists::calm)
                << removal << ", row " << r << ": the template's names";
        EXPECT_EQ(completeWeatherRows(project.db()), 0) << "a whole wind rose is left alone";
    }
}

TEST(ProjectView, WhatFailsTheLoad)
{
    struct Case { const char* name; const char* sql; };
    const Case cases[] = {
        {"no contour row", "DELETE FROM 风险等值"},
        {"no criteria row", "DELETE FROM 社会风险标准"},
        {"Null level value", "UPDATE 风险等值 SET \"2线值\" = NULL"},
        {"level value not a number", "UPDATE 风险等值 SET \"2线值\" = 'abc'"},
        {"level above one", "UPDATE 风险等值 SET \"2线值\" = '1E+2'"},
        {"level below the bars", "UPDATE 风险等值 SET \"2线值\" = '1E-12'"},
        {"Null level colour", "UPDATE 风险等值 SET \"5线色\" = NULL"},
        {"Null criterion", "UPDATE 社会风险标准 SET 风险2 = NULL"},
        {"criterion outside its bar", "UPDATE 社会风险标准 SET 人数2 = 9"},
        {"Null enterprise name", "INSERT INTO 企业 (企业名称) VALUES (NULL)"},
        {"Null area name", "INSERT INTO 人口密度 (名称) VALUES (NULL)"},
        {"Null layer colour", "UPDATE 图层 SET 颜色 = NULL WHERE id = 1"},
        {"more layers than controls", "INSERT INTO 图层 (id, 是否显示, 颜色) VALUES (3, 1, 0)"},
        {"terrain outside the list", "UPDATE 地图 SET 地貌 = 7"},
        {"fuzz: an enterprise id beyond 32 bits (cut, it would be a second id 1)",
         "INSERT INTO 企业 (id, 企业名称) VALUES (1, '甲'); INSERT INTO 企业 (id, 企业名称) VALUES (4294967297, '乙')"},
        {"fuzz: an area id beyond 32 bits", "INSERT INTO 人口密度 (id, 名称) VALUES (4294967297, '居民区')"},
        {"an enterprise id of 0 (the whole region's)", "INSERT INTO 企业 (id, 企业名称) VALUES (0, '甲')"},
        {"an enterprise id of −1 (a row not saved yet)", "INSERT INTO 企业 (id, 企业名称) VALUES (-1, '甲')"},
        {"an area id of 0", "INSERT INTO 人口密度 (id, 名称) VALUES (0, '居民区')"},
        {"a hazard-source id of −1: 存盘 would insert a copy", "INSERT INTO 危险源 (id, 危险源名称) VALUES (-1, '甲')"},
        {"a scenario key of 0", "INSERT INTO 事故情景 (sgqjid, id) VALUES (0, 1)"},
        {"a hazard-source id beyond 32 bits (cut, it would be a second source 1)",
         "INSERT INTO 危险源 (id, 危险源名称) VALUES (1, '甲'); INSERT INTO 危险源 (id, 危险源名称) VALUES (4294967297, '乙')"},
        {"a hazard source's enterprise id of 1.5", "INSERT INTO 危险源 (qyid) VALUES (1.5)"},
        {"a scenario key beyond 32 bits", "INSERT INTO 事故情景 (sgqjid, id) VALUES (4294967297, 1)"},
        {"a scenario's hazard source below −2³¹", "INSERT INTO 事故情景 (id) VALUES (-2147483649)"},
        {"a consequence row's scenario beyond 32 bits", "INSERT INTO 事故后果 (ID) VALUES (4294967297)"},
        {"a cloud row's scenario that is a word", "INSERT INTO 扩散结果 (sgqjID) VALUES ('abc')"},
        {"a cloud row's enterprise of 2³¹", "INSERT INTO 扩散结果 (qyID) VALUES (2147483648)"},
        {"a societal-risk row's source beyond 32 bits", "INSERT INTO 厂内社会风险 (危险源) VALUES (4294967297)"},
        {"a societal-risk row's enterprise of 1e10", "INSERT INTO 厂内社会风险 (企业) VALUES (1e10)"},
        {"fuzz: a layer switch beyond 32 bits", "UPDATE 图层 SET 是否显示 = 4294967297 WHERE id = 0"},
        {"fuzz: a level switch of 1e300", "UPDATE 风险等值 SET \"3线选\" = 1e300"},
        {"a table that is missing", "DROP TABLE 图层"},
        {"a field that is missing", "CREATE TABLE t AS SELECT 风险1, 风险2, 人数1 FROM 社会风险标准; "
                                    "DROP TABLE 社会风险标准; ALTER TABLE t RENAME TO 社会风险标准"},
    };
    for (const auto& c : cases) {
        FixtureProject project;
        project.db().executeScript(c.sql);
        EXPECT_ANY_THROW(readProjectView(project.db(), project.folder())) << c.name;
    }
}

TEST(ProjectView, NullsThatLoadingAccepts)
{
    FixtureProject project;
    project.db().executeScript("UPDATE 图层 SET 是否显示 = NULL WHERE id = 0; DELETE FROM 地图;"
                               "INSERT INTO 危险源 (id, qyid) VALUES (2147483647, NULL);"
                               "INSERT INTO 扩散结果 (sgqjID, qyID) VALUES (-2147483648, '7');"
                               "INSERT INTO 事故后果 (ID) VALUES (3.0);");
    const auto view = readProjectView(project.db(), project.folder());
    EXPECT_EQ(view.layers[0].shown, 0);
    EXPECT_FALSE(view.map.hasRow) << "no map row: nothing of the map changes";
}

TEST(ProjectView, AScaleOfZeroOrNullIsWrittenBackAsTen)
{
    for (const char* stored : {"0", "NULL"}) {
        FixtureProject project;
        project.db().execute(std::string("UPDATE 地图 SET bili = ") + stored);
        const auto read = readMapRecord(project.db(), project.folder());
        EXPECT_EQ(read.imageScale, 10.0f) << stored;
        EXPECT_TRUE(read.repairs.scaleOfTen) << stored;
        EXPECT_NE(project.db().scalar("SELECT bili FROM 地图").toDouble(), 10.0) << stored << ": reading writes nothing";
        const auto map = loadMapRecord(project);
        EXPECT_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 10.0) << stored;
    }
    FixtureProject project;
    project.db().execute("UPDATE 地图 SET bili = 7.5");
    EXPECT_EQ(readMapRecord(project.db(), project.folder()).imageScale, 7.5f);
}

// ----- the map picture

TEST(ProjectViewPicture, ABareNameInTheProjectFolderIsShown)
{
    FixtureProject project;
    project.addMapPicture("MAP.BMP", 80, 60);
    project.setMapField("地图名", Value("  MAP.BMP "));
    const auto map = readMapRecord(project.db(), project.folder());
    ASSERT_TRUE(map.hasPicture());
    EXPECT_EQ(map.picture.width(), 80);
    EXPECT_EQ(map.pictureName, "MAP.BMP");
    EXPECT_EQ(map.picturePath, project.folder() / "MAP.BMP");
}

TEST(ProjectViewPicture, AnOldPathIsCopiedInOnlyToAFreeNameOrOverTheSameBytes)
{
    FixtureProject old("old");
    const auto source = old.addMapPicture("旧地图.jpg", 40, 30);
    FixtureProject project;
    std::ofstream(project.folder() / "旧地图.jpg") << "an older file of that name";
    project.setMapField("地图名", Value(source.string()));

    // another file holds the name: it stays, and so does the stored path
    const auto before = snapshotOf(project.folder());
    const auto refused = loadMapRecord(project);
    EXPECT_FALSE(refused.hasPicture()) << "the missing-picture prompt";
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), source.string());
    EXPECT_EQ(snapshotOf(project.folder()), before);

    // a free name: copied in, and the bare name replaces the path
    fs::remove(project.folder() / "旧地图.jpg");
    const auto read = readMapRecord(project.db(), project.folder());
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), source.string()) << "reading writes nothing";
    EXPECT_FALSE(fs::exists(project.folder() / "旧地图.jpg")) << "nor copies anything";
    const auto map = loadMapRecord(project);
    ASSERT_TRUE(read.hasPicture());
    ASSERT_TRUE(map.hasPicture());
    EXPECT_EQ(map.pictureName, "旧地图.jpg");
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "旧地图.jpg");
    EXPECT_EQ(fileBytes(project.folder() / "旧地图.jpg"), fileBytes(source));
    EXPECT_TRUE(fs::exists(source)) << "the old file stays";
    EXPECT_EQ(snapshotOf(project.folder()).size(), before.size()) << "no staged or set-aside file is left";
    // the next load finds it by its bare name
    EXPECT_TRUE(readMapRecord(project.db(), project.folder()).hasPicture());

    // the folder holds the same bytes already: nothing is copied, the name is rewritten
    project.setMapField("地图名", Value(source.string()));
    const auto same = snapshotOf(project.folder());
    EXPECT_TRUE(loadMapRecord(project).hasPicture());
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "旧地图.jpg");
    const auto after = snapshotOf(project.folder());
    EXPECT_EQ(after.size(), same.size());
    EXPECT_EQ(after.at("旧地图.jpg"), same.at("旧地图.jpg"));
}

TEST(ProjectViewPicture, AnOldPictureIsReadOnceAndTheBytesCheckedAreTheBytesCopied)
{
    FixtureProject old("old");
    const auto source = old.addMapPicture("REGION.BMP", 40, 30);
    const std::string checked = fileBytes(source);
    FixtureProject project;
    project.setMapField("地图名", Value(source.string()));
    const MapView map = readMapRecord(project.db(), project.folder());
    ASSERT_TRUE(map.hasPicture());

    // the older version's file changes between the check and the copy
    QImage other(50, 50, QImage::Format_RGB32);
    other.fill(Qt::red);
    ASSERT_TRUE(other.save(QString::fromStdString(source.string()), "BMP"));
    const LoadWrites written = commitLoadWrites(project.db(), project.folder(), map.repairs);
    EXPECT_FALSE(written.pictureCopyFailure);
    EXPECT_EQ(fileBytes(project.folder() / "REGION.BMP"), checked) << "the picture shown is the picture kept";
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "REGION.BMP");
}

TEST(ProjectViewPicture, AnOldPathWhoseFileIsGoneGivesThePrompt)
{
    FixtureProject project;
    project.setMapField("地图名", Value("C:\\quarn\\maps\\REGION.BMP"));
    const auto map = loadMapRecord(project);
    EXPECT_FALSE(map.hasPicture());
    EXPECT_EQ(map.pictureName, "");
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "C:\\quarn\\maps\\REGION.BMP")
        << "nothing was brought in: the stored name stays";
}

TEST(ProjectViewPicture, AnOldPathToAnythingButAFreePictureNameChangesNothing)
{
    quarnel::test::TempFolder elsewhere;
    FixtureProject other("other");
    std::ofstream(elsewhere / "id_rsa") << "-----BEGIN OPENSSH PRIVATE KEY-----";
    std::ofstream(elsewhere / "SITE.BMP") << "a text file named like a picture";
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString((elsewhere / "voxdball.mdb").string()), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString((elsewhere / "PLAN.BMP").string()), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString((elsewhere / "NOTES.TXT").string()), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString((elsewhere / "REPORT.BMP").string()), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString((elsewhere / "SAME.BMP").string()), "BMP"));
    struct Case { const char* name; fs::path stored; };
    const Case cases[] = {
        {"another project's database", other.databasePath()},
        {"a text file", elsewhere / "id_rsa"},
        {"a text file with a picture's name", elsewhere / "SITE.BMP"},
        {"a picture named as the project database", elsewhere / "voxdball.mdb"},
        {"a picture named as an enterprise's drawing", elsewhere / "PLAN.BMP"},
        {"a picture with a free name that is no picture's", elsewhere / "NOTES.TXT"},
        {"a picture named as an enterprise's document", elsewhere / "REPORT.BMP"},
        {"a picture named as an enterprise's document of the same bytes", elsewhere / "SAME.BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureProject project;
        const int enterprise = project.addEnterprise("甲化工厂");
        // the one document's file is not in the folder: its name is taken all the same; the
        // other's holds the picture's bytes, and attaching another document would replace it
        project.db().execute("UPDATE 企业 SET 布局图='PLAN.BMP', 信息文件='REPORT.BMP' WHERE id=?", {enterprise});
        const int other = project.addEnterprise("乙化工厂");
        project.db().execute("UPDATE 企业 SET 信息文件='SAME.BMP' WHERE id=?", {other});
        fs::copy_file(elsewhere / "SAME.BMP", project.folder() / "SAME.BMP");
        project.setMapField("地图名", Value(c.stored.string()));
        const auto before = snapshotOf(project.folder());
        const auto map = loadMapRecord(project);
        EXPECT_FALSE(map.hasPicture());
        EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), c.stored.string());
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 企业").toInt(), 2);
        EXPECT_EQ(snapshotOf(project.folder()), before);
    }
}

TEST(ProjectViewPicture, NamesThatAreNoPictureInTheFolderGiveThePrompt)
{
    struct Case { const char* name; std::string stored; };
    const Case cases[] = {
        {"missing file", "MAP.BMP"},
        {"no picture ending", "voxdball.mdb"},
        {"path to a file that is no picture", "/etc/passwd"},
        {"ends with a separator", "maps/"},
        {"unreadable picture", "BROKEN.BMP"},
    };
    for (const auto& c : cases) {
        FixtureProject project;
        std::ofstream(project.folder() / "BROKEN.BMP") << "not a picture at all";
        project.setMapField("地图名", Value(c.stored));
        const auto map = readMapRecord(project.db(), project.folder());
        EXPECT_FALSE(map.hasPicture()) << c.name;
        EXPECT_EQ(map.pictureName, "") << c.name;
        EXPECT_FALSE(fs::exists(project.folder() / "passwd")) << c.name;
    }
}

TEST(ProjectViewPicture, APictureIsKnownByItsContentWhateverItsEnding)
{
    // fuzz: a JPEG chosen as site.jfif is stored as SITE.JFIF and must reopen
    struct Case { const char* name; const char* format; };
    const Case cases[] = {{"SITE.JFIF", "JPG"}, {"MAP.PNG.BMP", "BMP"}, {"PLAN", "BMP"}, {"地图.JPEG", "JPG"}};
    for (const auto& c : cases) {
        FixtureProject project;
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(QString::fromStdString((project.folder() / c.name).string()), c.format));
        project.setMapField("地图名", Value(c.name));
        const auto map = loadMapRecord(project);
        ASSERT_TRUE(map.hasPicture()) << c.name;
        EXPECT_EQ(map.picture.width(), 30) << c.name;
        EXPECT_EQ(map.pictureName, c.name);
    }
    // a PNG is no map picture, whatever it is called
    FixtureProject project;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString((project.folder() / "MAP.BMP").string()), "PNG"));
    project.setMapField("地图名", Value("MAP.BMP"));
    EXPECT_FALSE(loadMapRecord(project).hasPicture());
}

TEST(ProjectViewPicture, APictureAboveQtsDefaultLimitReopens)
{
    // 6000 x 6000 pixels take 144 MB as an image: above Qt's default limit of 128 MB,
    // within what the import accepts
    FixtureProject project;
    {
        QImage image(6000, 6000, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString((project.folder() / "BIG.JPG").string()), "JPG"));
    }
    project.setMapField("地图名", Value("BIG.JPG"));
    QImageReader::setAllocationLimit(128); // a fresh start: Qt's default
    const auto map = loadMapRecord(project);
    ASSERT_TRUE(map.hasPicture());
    EXPECT_EQ(map.picture.size(), QSize(6000, 6000));
}

TEST(ProjectViewPicture, ARelativePathWithFoldersIsNeverFollowed)
{
    FixtureProject project;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    // pictures where "../x.bmp" would lead: beside the project folder and beside the working folder
    const fs::path besideProject = project.folder().parent_path() / "X.BMP";
    ASSERT_TRUE(image.save(QString::fromStdString(besideProject.string()), "BMP"));
    const fs::path besideWorking = fs::current_path().parent_path() / "X.BMP";
    const bool madeBesideWorking = !fs::exists(besideWorking) &&
                                   image.save(QString::fromStdString(besideWorking.string()), "BMP");
    for (const char* stored : {"../X.BMP", "..\\X.BMP", "maps/../../X.BMP"}) {
        project.setMapField("地图名", Value(stored));
        const auto map = loadMapRecord(project);
        EXPECT_FALSE(map.hasPicture()) << stored;
        EXPECT_FALSE(fs::exists(project.folder() / "X.BMP")) << stored << ": nothing is copied in";
        EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), stored) << stored << ": the name stays";
    }
    fs::remove(besideProject);
    if (madeBesideWorking)
        fs::remove(besideWorking);
}
