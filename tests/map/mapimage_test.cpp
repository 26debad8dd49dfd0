// Loading a new map picture: "加载新的地图图片".
#include "map/mapviewfixture.h"

#include "app/projectview.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <filesystem>

using namespace quarnel;
using MapImage = quarnel::test::MapViewFixture;
using quarnel::test::qpath;
namespace fs = std::filesystem;

namespace {

// Writes a picture of one colour, so reading any pixel tells which file lies on disk. An ASSERT
// failure here ends only this helper, with the test still marked failed.
void writePicture(const fs::path& file, int width, int height, QColor colour, const char* format = "BMP")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(qpath(file), format));
}

// Reads the top-left pixel, which is enough for the single-colour pictures written above.
QColor colourOf(const fs::path& file) { return QImage(qpath(file)).pixelColor(0, 0); }

} // namespace

// Seeds two 规划点 rows before showProject, so each test can see whether loading a picture cleared
// them.
class MapImageLoaded : public MapImage {
protected:
    void SetUp() override
    {
        MapImage::SetUp();
        project.db().execute("INSERT INTO 规划点 (x, y) VALUES (0, 0), (500, 400)");
        showProject();
    }
    // Both helpers read straight from the database rather than from the window, so they show what
    // was stored.
    std::string mapName() { return project.db().scalar("SELECT 地图名 FROM 地图").toText(); }
    int corners() { return project.db().scalar("SELECT count(*) FROM 规划点").toInt(); }

    // A folder outside the project, so that a picture picked from it has to be copied in.
    test::TempFolder elsewhere;
};

TEST_F(MapImageLoaded, ChosenPictureIsCopiedRecordedAndShown)
{
    // The scale of 0 must be replaced by 10. The picked picture is 200 pixels wide, which at 15
    // twips per pixel gives the expected 3000 twips. The zoom of 2 must fall back to 1, and the
    // copy takes an upper-case name.
    project.setMapField(db::schema::Map::scale, db::Value(0.0));
    writePicture(elsewhere / "site.jpg", 200, 100, Qt::yellow, "JPG");
    dialogs.answerOpenFile(qpath(elsewhere / "site.jpg"));
    window->mapZoom = 2;
    menuItem("mnu_mapinput")->trigger();

    // The open dialog is shown once, starting in the project folder, with the filter text exactly
    // as given.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].folder, window->projectFolder);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("*.bmp;*.jpg|*.bmp;*.jpg"));
    EXPECT_TRUE(fs::exists(project.folder() / "SITE.JPG"));
    EXPECT_EQ(mapName(), "SITE.JPG");
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 10) << "a scale of 0 becomes 10";
    EXPECT_EQ(corners(), 0) << "the region corners belonged to the old map";
    EXPECT_EQ(window->mapImagePath, QStringLiteral("SITE.JPG"));
    EXPECT_FLOAT_EQ(window->mapZoom, 1);
    EXPECT_FLOAT_EQ(window->imageScale, 10);
    EXPECT_FLOAT_EQ(window->Pictditu->widthTwips(), 3000);
    EXPECT_FLOAT_EQ(window->Pic1->widthTwips(), 3000);
    EXPECT_TRUE(window->Pictleft->isHidden());
    EXPECT_TRUE(menuItem("mnu_XZfx")->isEnabled());
}

TEST_F(MapImageLoaded, SameNameFromTheProjectFolderCopiesNothing)
{
    // The picked file already lies in the project folder, so its write time must not change and no
    // new file may appear. The non-zero scale 2.5 is kept, while the name replaces OLD.BMP in the
    // row.
    project.setMapField(db::schema::Map::scale, db::Value(2.5));
    project.setMapField(db::schema::Map::picture, db::Value("OLD.BMP"));
    const fs::path map = project.folder() / "MAP.BMP";
    const auto written = fs::last_write_time(map);
    dialogs.answerOpenFile(qpath(map));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(fs::last_write_time(map), written);
    EXPECT_EQ(mapName(), "MAP.BMP") << "the name is written again";
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 2.5);
    EXPECT_FLOAT_EQ(window->imageScale, 2.5f);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(project.folder()))
        ++files;
    EXPECT_EQ(files, 2) << "the database and the picture, nothing else";
}

TEST_F(MapImageLoaded, UnreadablePictureLeavesTheOldMapAndTheProject)
{
    // A red SITE.BMP already sits under the name the broken file would be copied to, and it must
    // survive the failed load.
    writePicture(project.folder() / "SITE.BMP", 20, 20, Qt::red);
    {
        QFile broken(qpath(elsewhere / "site.bmp"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The bytes begin like a BMP but hold no picture, so loading fails after the pick.
        broken.write("BM this is not a picture");
    }
    const QImage shown = window->Pic1->image();
    dialogs.answerOpenFile(qpath(elsewhere / "site.bmp"));
    dialogs.expectMessage(QStringLiteral("图片加载错误！"));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(colourOf(project.folder() / "SITE.BMP"), QColor(Qt::red));
    EXPECT_EQ(mapName(), "MAP.BMP");
    EXPECT_EQ(corners(), 2);
    EXPECT_EQ(window->mapImagePath, QStringLiteral("MAP.BMP"));
    // The map keeps its 6000-twip width, and the picture on show stays the same pixel for pixel.
    EXPECT_FLOAT_EQ(window->Pictditu->widthTwips(), 6000);
    EXPECT_EQ(window->Pic1->image(), shown);
}

TEST_F(MapImageLoaded, CancelChangesNothingButTheLeftPane)
{
    // Cancelling still hides the left pane, but the corners and the map row stay as they were.
    window->Pictleft->setVisible(true);
    dialogs.answerOpenFile(std::nullopt);
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(corners(), 2);
    EXPECT_EQ(mapName(), "MAP.BMP");
    EXPECT_TRUE(window->Pictleft->isHidden());
}

TEST_F(MapImageLoaded, MissingMapRowIsRefusedWithoutTouchingTheFolder)
{
    // Without a 地图 row the load is refused before any copy, so NEW.BMP must not appear.
    project.db().execute("DELETE FROM 地图");
    writePicture(elsewhere / "new.bmp", 20, 20, Qt::blue);
    dialogs.answerOpenFile(qpath(elsewhere / "new.bmp"));
    dialogs.expectMessage(QStringLiteral("图片加载错误！"));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_FALSE(fs::exists(project.folder() / "NEW.BMP"));
    EXPECT_EQ(corners(), 2);
}

TEST_F(MapImageLoaded, LayoutDrawingOnDisplayGivesWayToTheRegionalMapFirst)
{
    // as if an enterprise layout drawing were shown at its registered place
    window->regionalMapShown = false;
    // A layout drawing at origin (250, 80) with scale 40 is on show. Loading a picture must reset
    // the origin to 0, 0 and take the scale from the map row.
    window->mapOriginX = 250;
    window->mapOriginY = 80;
    window->imageScale = 40;
    writePicture(elsewhere / "region2.bmp", 100, 50, Qt::green);
    dialogs.answerOpenFile(qpath(elsewhere / "region2.bmp"));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_TRUE(window->regionalMapShown);
    EXPECT_FLOAT_EQ(window->mapOriginX, 0);
    EXPECT_FLOAT_EQ(window->mapOriginY, 0);
    EXPECT_FLOAT_EQ(window->imageScale, 10) << "the regional map's scale, not the drawing's";
    EXPECT_EQ(mapName(), "REGION2.BMP");
    EXPECT_EQ(corners(), 0);
    // The label is the one under which CMDbuju_Click brings the regional map back, as the last
    // test uses it.
    EXPECT_EQ(window->CMDbuju->text(), QStringLiteral("调出整个区域地图"));
}

TEST_F(MapImageLoaded, AFailingCommitLeavesTheOldPictureInPlace)
{
    // the same name as the map already shown, from another folder: the file would be replaced
    writePicture(project.folder() / "SITE.BMP", 20, 20, Qt::red);
    // SITE.BMP is both the current map and the name the blue picture would take, so the load
    // replaces a file in use and has to restore the red one on failure.
    project.setMapField(db::schema::Map::picture, db::Value("SITE.BMP"));
    writePicture(elsewhere / "site.bmp", 30, 30, Qt::blue);
    // a deferred foreign key that the map row's update breaks: the commit itself fails
    project.db().executeScript(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE 父 (id INTEGER PRIMARY KEY);"
        "CREATE TABLE 子 (父id INTEGER REFERENCES 父(id) DEFERRABLE INITIALLY DEFERRED);"
        "CREATE TRIGGER 地图改 AFTER UPDATE ON 地图 BEGIN INSERT INTO 子 VALUES (99); END;");
    // The trigger inserts a child naming parent 99, which does not exist. The check is deferred,
    // so the update passes and only the commit fails.
    dialogs.answerOpenFile(qpath(elsewhere / "site.bmp"));
    dialogs.expectMessage(QStringLiteral("图片加载错误！"));
    menuItem("mnu_mapinput")->trigger();

    EXPECT_EQ(colourOf(project.folder() / "SITE.BMP"), QColor(Qt::red)) << "the old picture is back";
    EXPECT_EQ(mapName(), "SITE.BMP");
    EXPECT_EQ(corners(), 2) << "the rows are rolled back";
    // Three files stay: the database, MAP.BMP and SITE.BMP.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(project.folder()))
        ++files;
    EXPECT_EQ(files, 3) << "the database and the two pictures: no staged or set-aside file is left";
}

TEST_F(MapImageLoaded, ANameWithBlanksAroundItIsStoredWithoutThemAndReopens)
{
    // Blanks around the picked name are dropped and the name is upper-cased before it is copied
    // and stored.
    writePicture(elsewhere / " site.bmp ", 200, 100, Qt::yellow);
    dialogs.answerOpenFile(qpath(elsewhere / " site.bmp "));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(mapName(), "SITE.BMP");
    EXPECT_EQ(window->mapImagePath, QStringLiteral("SITE.BMP"));
    EXPECT_EQ(colourOf(project.folder() / "SITE.BMP"), QColor(Qt::yellow));

    // reopened by a load, and by bringing the regional map back
    const MapView reopened = readMapRecord(project.db(), project.folder());
    ASSERT_TRUE(reopened.hasPicture());
    EXPECT_EQ(reopened.pictureName, "SITE.BMP");
    EXPECT_EQ(reopened.picture.pixelColor(0, 0), QColor(Qt::yellow));
    window->Pictditu->removePicture();
    window->regionalMapShown = false;
    window->CMDbuju->setText(QStringLiteral("调出整个区域地图"));
    window->CMDbuju_Click();
    ASSERT_TRUE(window->Pictditu->hasPicture());
    EXPECT_EQ(window->Pictditu->picture().pixelColor(0, 0), QColor(Qt::yellow));
}
