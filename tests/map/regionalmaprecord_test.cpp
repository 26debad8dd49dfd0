// The regional map's record without a window: a new picture recorded with its file in one
// go, and the record read again to bring the map back.
#include "map/regionalmaprecord.h"

#include "map/pictureimport.h"
#include "platform/db/database.h"
#include "support/fixtureproject.h"
#include "support/tempfolder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

void writePicture(const fs::path& file, QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(q(file), "BMP"));
}

struct MapRecord : ::testing::Test {
    test::FixtureProject project;
    test::TempFolder elsewhere; // where the analyst picks the picture
    fs::path chosen = elsewhere.path() / "新地图.bmp";

    void SetUp() override
    {
        writePicture(chosen, Qt::green);
        setCorners();
    }
    //! The region's two corners, lower left and upper right [world m].
    void setCorners()
    {
        project.db().execute("DELETE FROM 规划点");
        project.insert("规划点", {{"x", 0.0}, {"y", 0.0}});
        project.insert("规划点", {{"x", 1000.0}, {"y", 800.0}});
    }
    db::Value mapField(const char* field) { return project.db().scalar(std::string("SELECT ") + field + " FROM 地图"); }
    int corners() { return project.db().scalar("SELECT count(*) FROM 规划点").toInt(); }
};

} // namespace

TEST_F(MapRecord, ANewPictureIsRecordedWithItsFile)
{
    struct Case {
        const char* from;
        db::Value storedScale;
        bool clearCorners;
        float scale;
        int cornersLeft;
    } cases[] = {
        {"a stored scale is kept", db::Value(25.0), false, 25, 2},
        {"a scale of 0 becomes 10", db::Value(0.0), true, 10, 0},
        {"no scale becomes 10", db::Value(), true, 10, 0},
    };
    for (const Case& c : cases) {
        setCorners();
        project.setMapField("bili", c.storedScale);
        PictureImport import(q(chosen), q(project.folder()), QStringLiteral("MAP.BMP"));
        ASSERT_TRUE(import.ok()) << c.from;
        EXPECT_EQ(recordRegionalMapPicture(project.db(), import, c.clearCorners), c.scale) << c.from;
        EXPECT_EQ(mapField("地图名").toText(), "MAP.BMP") << c.from;
        EXPECT_EQ(mapField("bili").toDouble(), c.scale) << c.from;
        EXPECT_EQ(corners(), c.cornersLeft) << c.from;
        EXPECT_EQ(QImage(q(project.folder() / "MAP.BMP")).pixelColor(0, 0), QColor(Qt::green)) << c.from;
    }
}

TEST_F(MapRecord, ARefusedRecordKeepsTheRowsTheCornersAndTheFolder)
{
    writePicture(project.folder() / "MAP.BMP", Qt::red); // the map the project has
    project.setMapField("地图名", db::Value("MAP.BMP"));
    project.setMapField("bili", db::Value(0.0));
    const auto unchanged = [&](const char* from) {
        EXPECT_EQ(mapField("地图名").toText(), "MAP.BMP") << from;
        EXPECT_EQ(mapField("bili").toDouble(), 0) << from;
        EXPECT_EQ(corners(), 2) << from;
        EXPECT_EQ(QImage(q(project.folder() / "MAP.BMP")).pixelColor(0, 0), QColor(Qt::red)) << from;
    };
    {
        // the file cannot be put in place: another took the name since the import began
        PictureImport import(q(chosen), q(project.folder()), QStringLiteral("NEW.BMP"), false);
        ASSERT_TRUE(import.ok());
        writePicture(project.folder() / "NEW.BMP", Qt::blue);
        EXPECT_THROW(recordRegionalMapPicture(project.db(), import, true), std::runtime_error);
        unchanged("copy refused");
        EXPECT_EQ(QImage(q(project.folder() / "NEW.BMP")).pixelColor(0, 0), QColor(Qt::blue));
    }
    {
        // the database refuses the row's write: the picture's file is not put in place
        project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON 地图 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        PictureImport import(q(chosen), q(project.folder()), QStringLiteral("MAP.BMP"));
        EXPECT_ANY_THROW(recordRegionalMapPicture(project.db(), import, true));
        unchanged("write refused");
        project.db().execute("DROP TRIGGER refuse");
    }
    {
        project.db().execute("DELETE FROM 地图");
        PictureImport import(q(chosen), q(project.folder()), QStringLiteral("OTHER.BMP"));
        EXPECT_THROW(recordRegionalMapPicture(project.db(), import, true), std::runtime_error) << "no row";
        EXPECT_EQ(corners(), 2);
        EXPECT_FALSE(fs::exists(project.folder() / "OTHER.BMP"));
    }
}

TEST_F(MapRecord, ReopenReadsTheFolderFileAndItsScale)
{
    const fs::path map = project.addMapPicture("MAP.BMP");
    struct Case {
        const char* from;
        db::Value name;
        db::Value storedScale;
        float shownScale;
        bool file;
        std::optional<float> scale;
        double storedAfter; // bili after the reopen; -1 for Null
    } cases[] = {
        {"the folder's file at its scale", db::Value("MAP.BMP"), db::Value(25.0), 7, true, 25, 25},
        {"blanks around the name", db::Value("  MAP.BMP "), db::Value(25.0), 7, true, 25, 25},
        {"a scale of 0 is written as 10", db::Value("MAP.BMP"), db::Value(0.0), 7, true, 10, 10},
        {"no scale: the shown one stays", db::Value("MAP.BMP"), db::Value(), 7, true, 7, -1},
        {"no scale and none shown: 10", db::Value("MAP.BMP"), db::Value(), 0, true, 10, 10},
        {"no name: nothing", db::Value(), db::Value(25.0), 7, false, std::nullopt, 25},
        {"a relative path is not followed", db::Value("../MAP.BMP"), db::Value(25.0), 7, false, 25, 25},
        {"an older version's path is not brought in here", db::Value(chosen.string()), db::Value(25.0), 7, false, 25, 25},
    };
    for (const Case& c : cases) {
        project.setMapField("地图名", c.name);
        project.setMapField("bili", c.storedScale);
        const RegionalMapReopen reopen = reopenRegionalMap(project.db(), project.folder(), c.shownScale);
        EXPECT_EQ(reopen.file.empty(), !c.file) << c.from;
        if (c.file) {
            EXPECT_EQ(reopen.file, map) << c.from;
        }
        EXPECT_EQ(reopen.scale, c.scale) << c.from;
        const db::Value after = mapField("bili");
        EXPECT_EQ(after.isNull() ? -1 : after.toDouble(), c.storedAfter) << c.from;
        EXPECT_EQ(mapField("地图名").toText(), c.name.toText()) << c.from << ": the name is not rewritten";
    }
}

TEST_F(MapRecord, ReopenWithoutARowGivesNothingAndAFailedWriteThrows)
{
    project.addMapPicture("MAP.BMP");
    project.setMapField("bili", db::Value(0.0));
    project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON 地图 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(reopenRegionalMap(project.db(), project.folder(), 7));
    EXPECT_EQ(mapField("bili").toDouble(), 0);

    project.db().execute("DELETE FROM 地图");
    const RegionalMapReopen reopen = reopenRegionalMap(project.db(), project.folder(), 7);
    EXPECT_TRUE(reopen.file.empty());
    EXPECT_FALSE(reopen.scale);
}
