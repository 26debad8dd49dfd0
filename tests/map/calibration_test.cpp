// The two-point pick on the map window: calibrating the regional map's scale, registering
// an enterprise layout drawing and opening it in place of the regional map.
#include "map/maptransform.h"
#include "map/mapviewfixture.h"
#include "support/filesizelimit.h"
#include "support/foldersnapshot.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <fstream>
#include <set>
#include <tuple>

using namespace quarnel;
using quarnel::test::enterpriseColour;
using quarnel::test::hazardColour;
using quarnel::test::populationColour;
using quarnel::test::fileBytes;
using quarnel::test::qpath;

namespace {

const QString backCaption = QStringLiteral("调出整个区域地图");
const QString registrationStart = QStringLiteral("点击确定后，用鼠标选取两个参考点");
const QString drawingPicks = QStringLiteral("点击确定后，用鼠标选取两个点，与上一步确定的两个参考点");

//! Writes a plain picture of the given size and colour.
void writePicture(const std::filesystem::path& file, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(qpath(file), "BMP"));
}

} // namespace

class Calibration : public quarnel::test::MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // 6000 x 4500 picture units at 10 per metre: 600 m x 450 m
        enterprise = project.addEnterprise("甲化工厂", "", "100,250|300,250|300,400|100,400|");
        test::HazardSourceFields source;
        source.enterpriseId = enterprise;
        source.x1 = 150;
        source.y1 = 300;
        hazard = project.addHazardSource(source);
        test::PopulationAreaFields area;
        area.outline = "400,50|500,50|500,150|400,150|";
        area.area = 10000;
        project.addPopulationArea(area);
        project.insert("事故情景", {{"sgqjid", 1}, {"id", hazard}, {"jindu", 4}});
        showProject();
    }

    //! Selects the enterprise in Listqy as the analyst's click leaves it, without the
    //! click's own work.
    void selectEnterprise(const QString& caption, int row = 1)
    {
        const QSignalBlocker quiet(window->Listqy);
        window->Listqy->setCurrentRow(row);
        window->CMDbuju->setText(caption);
    }

    //! Starts the registration of the enterprise in Listqy row `row` and chooses `drawing`:
    //! the drawing is copied in and shown, the registration not stored yet.
    void chooseDrawing(int row, const std::filesystem::path& drawing)
    {
        selectEnterprise(QStringLiteral("加载企业内布局图"), row);
        dialogs.expectMessage(registrationStart);
        window->CMDbuju_Click();
        dialogs.answerOpenFile(qpath(drawing));
        dialogs.expectMessage(drawingPicks);
        pick({1000, 2500}, {4000, 500});
    }

    //! Registers `drawing` for the enterprise in row `row`, then brings the regional map back.
    void registerDrawing(int row, const std::filesystem::path& drawing)
    {
        chooseDrawing(row, drawing);
        pick({300, 2000}, {2700, 400});
        window->CmdZBok_Click();
        backToRegionalMap();
    }

    void backToRegionalMap()
    {
        window->CMDbuju->setText(backCaption);
        window->CMDbuju_Click();
    }

    //! Opens the registered drawing of row `row`; the colour of its picture's first pixel.
    QColor openedDrawing(int row)
    {
        selectEnterprise(QStringLiteral("打开企业内布局图"), row);
        window->CMDbuju_Click();
        EXPECT_FALSE(window->regionalMapShown);
        const QColor colour = window->Pictditu->picture().pixelColor(0, 0);
        backToRegionalMap();
        return colour;
    }

    std::string drawingOf(int id)
    {
        return project.db().scalar("SELECT 布局图 FROM 企业 WHERE id=?", {id}).toText();
    }

    // the analyst's hand on the map picture, in its twips
    void press(float x, float y, Qt::MouseButton button = Qt::LeftButton)
    {
        window->Pic1_MouseDown(button, Qt::NoModifier, x, y);
        window->Pic1_MouseUp(button, Qt::NoModifier, x, y);
    }
    void moveTo(float x, float y) { window->Pic1_MouseMove(Qt::NoButton, Qt::NoModifier, x, y); }
    void key(int code) { window->Pic1_KeyUp(code, Qt::NoModifier); }

    void pick(PicturePoint first, PicturePoint second)
    {
        press(first.x, first.y);
        moveTo(second.x, second.y);
        press(second.x + 7, second.y + 7); // where the press is does not count
    }

    //! Positions of the picture's pixels in the three layer colours.
    std::set<std::tuple<int, int, QRgb>> layerPixels() const
    {
        std::set<std::tuple<int, int, QRgb>> found;
        const QImage& image = window->Pic1->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == enterpriseColour || c == populationColour || c == hazardColour)
                    found.insert({x, y, c.rgb()});
            }
        return found;
    }

    //! Pixels of `colour` within 6 pixels of a picture position [picture units].
    int pixelsNear(float x, float y, const QColor& colour) const
    {
        const QImage& image = window->Pic1->image();
        int n = 0;
        const int cx = static_cast<int>(x / 15), cy = static_cast<int>(y / 15);
        for (int py = cy - 6; py <= cy + 6; ++py)
            for (int px = cx - 6; px <= cx + 6; ++px)
                if (image.valid(px, py) && image.pixelColor(px, py) == colour)
                    ++n;
        return n;
    }

    int enterprise = 0;
    int hazard = 0;
};

TEST_F(Calibration, AMeasuredDistanceRescalesEveryObjectInPlace)
{
    Formtest& w = *window;
    const auto drawnBefore = layerPixels();
    ASSERT_FALSE(drawnBefore.empty());

    w.mnu_mapbili_Click();
    EXPECT_EQ(w.mapMode, QStringLiteral("bili"));
    EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("提示：请用鼠标在图上确定线段起始点。"));
    EXPECT_TRUE(w.pickCalibratesScale);

    press(1000, 1000);
    EXPECT_TRUE(w.Linejuli->isVisible());
    EXPECT_EQ(w.Linejuli->color(), QColor(Qt::blue));
    EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("提示：请用鼠标在图上确定第二点， [ESC]重新选取第一点。"));
    moveTo(3000, 1000);
    EXPECT_EQ(w.Lblnddhy->text(), QStringLiteral("两点间实际距离=200.000m"));
    press(5000, 4000);
    EXPECT_FALSE(w.Frcd->isHidden());
    EXPECT_FALSE(w.Cmdgaibili->isHidden());
    EXPECT_EQ(w.txtchangdu->text(), QStringLiteral("200.00"));
    EXPECT_EQ(w.yuanchangdu->text(), QStringLiteral("200.00"));
    EXPECT_TRUE(w.mapMode.isEmpty()) << "on the regional map the second press ends the mode";

    w.txtchangdu->setText(QStringLiteral("100"));
    w.Cmdgaibili_Click();
    EXPECT_FLOAT_EQ(w.imageScale, 20);
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 20);
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT x1 FROM 危险源").toDouble(), 75);
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 企业").toText(), "50,125|150,125|150,200|50,200|");
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT mianji FROM 人口密度").toDouble(), 2500);
    EXPECT_EQ(project.db().scalar("SELECT jindu FROM 事故情景").toInt(), 2);
    EXPECT_TRUE(w.Frcd->isHidden());
    EXPECT_FALSE(w.Linejuli->isVisible());
    EXPECT_EQ(layerPixels(), drawnBefore) << "every object is drawn where it was";
}

TEST_F(Calibration, ARescaleThatFailsChangesNothing)
{
    Formtest& w = *window;
    project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON 地图 BEGIN SELECT RAISE(ABORT, 'locked'); END");
    w.mnu_mapbili_Click();
    pick({1000, 1000}, {3000, 1000});
    w.txtchangdu->setText(QStringLiteral("100"));
    dialogs.expectMessage(QStringLiteral("输入错误！"));
    w.Cmdgaibili_Click();
    EXPECT_FLOAT_EQ(w.imageScale, 10);
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT x1 FROM 危险源").toDouble(), 150);
    EXPECT_EQ(project.db().scalar("SELECT xy FROM 企业").toText(), "100,250|300,250|300,400|100,400|");
    EXPECT_EQ(project.db().scalar("SELECT jindu FROM 事故情景").toInt(), 4);
    EXPECT_FALSE(w.Frcd->isHidden()) << "the panel stays open";
}

// Two clicks on one spot measure no length, for which no typed length could give a scale: the
// pick says so at the second click and starts again, and two different points then calibrate.
TEST_F(Calibration, TwoClicksOnOneSpotSayTheyCoincideAndThePickStartsAgain)
{
    Formtest& w = *window;
    struct Case {
        const char* name;
        std::function<void()> secondClick; //!< after the first press at (1000, 1000)
    };
    const Case cases[] = {
        {"the pointer moved back onto the first point", [&] {
             moveTo(3000, 2000);
             moveTo(1000, 1000);
             press(1007, 1007);
         }},
        {"a second press on the first point without a move", [&] { press(1000, 1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.mnu_mapbili_Click();
        press(1000, 1000);
        dialogs.expectMessage(QStringLiteral("所选的两点重合，无法量出长度，请重新在图上选取两个不同的点！"));
        c.secondClick();
        EXPECT_TRUE(w.Frcd->isHidden()) << "no length panel for a segment of no length";
        EXPECT_FALSE(w.Linejuli->isVisible());
        EXPECT_EQ(w.mapMode, QStringLiteral("bili")) << "the pick goes on";
        EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("提示：请用鼠标在图上确定第一点。"));

        // the advice followed: two different points
        pick({1000, 1000}, {3000, 1000});
        EXPECT_EQ(w.yuanchangdu->text(), QStringLiteral("200.00"));
        w.txtchangdu->setText(QStringLiteral("100"));
        w.Cmdgaibili_Click();
        EXPECT_FLOAT_EQ(w.imageScale, 20);
        EXPECT_DOUBLE_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 20);
        EXPECT_DOUBLE_EQ(project.db().scalar("SELECT x1 FROM 危险源").toDouble(), 75);
        // back to the fixture's scale for the next case
        w.mnu_mapbili_Click();
        pick({1000, 1000}, {3000, 1000});
        w.txtchangdu->setText(QStringLiteral("200"));
        w.Cmdgaibili_Click();
        ASSERT_FLOAT_EQ(w.imageScale, 10);
    }
}

TEST_F(Calibration, EscStartsThePickAgain)
{
    Formtest& w = *window;
    w.mnu_mapbili_Click();
    press(1000, 1000, Qt::RightButton);
    EXPECT_FALSE(w.Linejuli->isVisible()) << "another button pans and picks nothing";
    press(1000, 1000);
    key(Qt::Key_Return);
    EXPECT_EQ(w.mapMode, QStringLiteral("bili")) << "Enter does nothing in the pick";
    EXPECT_TRUE(w.Linejuli->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.Linejuli->isVisible());
    EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("提示：请用鼠标在图上确定第一点。"));
    press(2000, 2000);
    EXPECT_FLOAT_EQ(w.Linejuli->x1(), 2000) << "a new first point";
    EXPECT_TRUE(w.Frcd->isHidden());
}

TEST_F(Calibration, LeavingARegistrationUnfinishedMakesTheNextPickMeasure)
{
    Formtest& w = *window;
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"the calibration command", [&] { w.mnu_mapbili_Click(); }},
        {"another command that ends the mode", [&] { w.mnu_masf_Click(); }},
        {"a click on the enterprise list", [&] { w.Listqy_Click(); }},
        {"the regional map brought back", [&] {
             w.CMDbuju->setText(backCaption);
             w.CMDbuju_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectEnterprise(QStringLiteral("加载企业内布局图"));
        dialogs.expectMessage(registrationStart);
        w.CMDbuju_Click();
        EXPECT_FALSE(w.pickCalibratesScale);
        EXPECT_EQ(w.mapMode, QStringLiteral("bili"));
        c.leave();
        EXPECT_TRUE(w.pickCalibratesScale);
        w.CloseAllPanels();
        w.mnu_mapbili_Click();
        pick({1000, 1000}, {3000, 1000}); // a registration stage would open a file dialog
        EXPECT_FALSE(w.Frcd->isHidden());
        w.Cmdbugaibili_Click();
    }
}

TEST_F(Calibration, ARegisteredDrawingIsShownWithTheObjectsOnIt)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "drawings";
    // 200 x 150 pixels: 3000 x 2250 picture units
    writePicture(elsewhere / "plan.bmp", 200, 150, Qt::yellow);

    selectEnterprise(QStringLiteral("加载企业内布局图"));
    dialogs.expectMessage(registrationStart);
    w.CMDbuju_Click();
    EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("提示：请用鼠标在图上确定线段起始点。"));
    // reference points on the regional map: world (100, 200) and (400, 400)
    dialogs.answerOpenFile(qpath(elsewhere / "plan.bmp"));
    dialogs.expectMessage(drawingPicks);
    pick({1000, 2500}, {4000, 500});
    EXPECT_FLOAT_EQ(w.layoutRefX[0], 100);
    EXPECT_FLOAT_EQ(w.layoutRefY[0], 200);
    EXPECT_FLOAT_EQ(w.layoutRefX[1], 400);
    EXPECT_FLOAT_EQ(w.layoutRefY[1], 400);
    EXPECT_FALSE(w.regionalMapShown);
    EXPECT_EQ(w.mapMode, QStringLiteral("bili"));
    EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("提示：请用鼠标在图上确定第一点。"));
    EXPECT_FLOAT_EQ(w.Pic1->heightTwips(), 2250);

    // the same points on the drawing: 2884.4 picture units for 360.6 m, scale 8
    pick({300, 2000}, {2700, 400});
    EXPECT_FALSE(w.FrameZB->isHidden());
    EXPECT_EQ(w.TxTx[0]->text(), QStringLiteral("100"));
    EXPECT_EQ(w.TxTy[1]->text(), QStringLiteral("400"));
    EXPECT_EQ(w.Lbltishi->text(), QStringLiteral("请点击确定或取消。"));
    EXPECT_TRUE(w.mapMode.isEmpty());
    EXPECT_FALSE(w.pickCalibratesScale) << "the registration is not stored yet";

    w.CmdZBok_Click();
    EXPECT_EQ(project.db().scalar("SELECT 布局图 FROM 企业").toText(), "PLAN.BMP");
    EXPECT_NEAR(project.db().scalar("SELECT bili FROM 企业").toDouble(), 8, 1e-4);
    EXPECT_NEAR(project.db().scalar("SELECT left FROM 企业").toDouble(), 62.5, 1e-3);
    EXPECT_NEAR(project.db().scalar("SELECT bott FROM 企业").toDouble(), 168.75, 1e-3);
    EXPECT_EQ(w.CMDbuju->text(), QStringLiteral("打开企业内布局图"));
    EXPECT_TRUE(w.pickCalibratesScale);
    EXPECT_TRUE(w.FrameZB->isHidden());
    EXPECT_FALSE(w.regionalMapShown);
    EXPECT_NEAR(w.mapOriginX, 62.5, 1e-3);
    // the source at world (150, 300) lies at picture (700, 1200) of the drawing
    EXPECT_GT(pixelsOf(hazardColour), 0);
    EXPECT_GT(pixelsNear(700, 1200, hazardColour), 0);
    EXPECT_EQ(pixelsNear(1500, 1500, hazardColour), 0) << "not where the regional map has it";
    EXPECT_GT(pixelsOf(enterpriseColour), 0);
    EXPECT_GT(pixelsOf(QColor(Qt::yellow)), 0) << "the drawing is the picture";

    // back to the regional map and open the drawing again from its row
    w.CMDbuju->setText(backCaption);
    w.CMDbuju_Click();
    EXPECT_TRUE(w.regionalMapShown);
    EXPECT_FLOAT_EQ(w.imageScale, 10);
    selectEnterprise(QStringLiteral("打开企业内布局图"));
    w.CMDbuju_Click();
    EXPECT_FALSE(w.regionalMapShown);
    EXPECT_NEAR(w.imageScale, 8, 1e-4);
    EXPECT_NEAR(w.mapOriginY, 168.75, 1e-3);
    EXPECT_EQ(w.mapImagePath, QStringLiteral("PLAN.BMP"));
    EXPECT_TRUE(w.LineDK[0]->isVisible()) << "the enterprise is outlined on its drawing";
    EXPECT_EQ(w.LineDK[0]->color(), enterpriseColour);
    EXPECT_EQ(w.LineDK[0]->borderWidth(), 3);
    w.CMDbuju_Click();
    EXPECT_FALSE(w.regionalMapShown) << "a click while a drawing is shown does nothing";
}

TEST_F(Calibration, ARegistrationPickedAtZoomTwoPlacesTheDrawingAsAtZoomOne)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "drawings";
    writePicture(elsewhere / "plan.bmp", 200, 150, Qt::yellow);
    selectEnterprise(QStringLiteral("加载企业内布局图"));
    dialogs.expectMessage(registrationStart);
    w.CMDbuju_Click();
    dialogs.answerOpenFile(qpath(elsewhere / "plan.bmp"));
    dialogs.expectMessage(drawingPicks);
    pick({1000, 2500}, {4000, 500});
    w.mapZoom = 2;
    w.RefreshMapView();
    pick({600, 4000}, {5400, 800});
    w.CmdZBok_Click();
    EXPECT_NEAR(project.db().scalar("SELECT bili FROM 企业").toDouble(), 8, 1e-4);
    EXPECT_NEAR(project.db().scalar("SELECT left FROM 企业").toDouble(), 62.5, 1e-3);
    EXPECT_NEAR(project.db().scalar("SELECT bott FROM 企业").toDouble(), 168.75, 1e-3);
    EXPECT_FLOAT_EQ(w.mapZoom, 1);
}

TEST_F(Calibration, CancellingTheDrawingEndsTheRegistration)
{
    Formtest& w = *window;
    selectEnterprise(QStringLiteral("加载企业内布局图"));
    dialogs.expectMessage(registrationStart);
    w.CMDbuju_Click();
    dialogs.answerOpenFile(std::nullopt);
    pick({1000, 2500}, {4000, 500});
    EXPECT_TRUE(w.regionalMapShown);
    EXPECT_TRUE(w.mapMode.isEmpty());
    EXPECT_TRUE(w.pickCalibratesScale);
}

TEST_F(Calibration, AnOldDrawingPathIsCopiedInOnlyToAFreeName)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "old version";
    writePicture(elsewhere / "PLAN.BMP", 100, 80, Qt::yellow);
    writePicture(project.folder() / "PLAN.BMP", 60, 60, Qt::cyan); // another picture of that name
    const std::string stored = (elsewhere / "PLAN.BMP").string();
    project.db().execute("UPDATE 企业 SET 布局图=?, left=0, bott=0, bili=20", {stored});

    // the name is taken by other bytes: nothing changes, and the drawing counts as missing
    const auto before = test::snapshotOf(project.folder());
    selectEnterprise(QStringLiteral("打开企业内布局图"));
    dialogs.expectMessage(registrationStart);
    w.CMDbuju_Click();
    EXPECT_TRUE(w.regionalMapShown);
    EXPECT_EQ(project.db().scalar("SELECT 布局图 FROM 企业").toText(), stored);
    EXPECT_EQ(test::snapshotOf(project.folder()), before);
    w.clearMapMode();

    // a free name: copied in, and the row takes the bare name
    std::filesystem::remove(project.folder() / "PLAN.BMP");
    selectEnterprise(QStringLiteral("打开企业内布局图"));
    w.CMDbuju_Click();
    EXPECT_EQ(project.db().scalar("SELECT 布局图 FROM 企业").toText(), "PLAN.BMP");
    EXPECT_EQ(fileBytes(project.folder() / "PLAN.BMP"), fileBytes(elsewhere / "PLAN.BMP"));
    EXPECT_EQ(test::snapshotOf(project.folder()).size(), before.size()) << "no staged or set-aside file";
    EXPECT_FALSE(w.regionalMapShown);
    EXPECT_FLOAT_EQ(w.Pic1->widthTwips(), 1500) << "the copied drawing is shown";
    EXPECT_FLOAT_EQ(w.imageScale, 20);
}

TEST_F(Calibration, AnOldDrawingThatCannotBeCopiedInIsNamedAndCountsAsMissing)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "old version";
    writePicture(elsewhere / "PLAN.BMP", 1000, 800, Qt::yellow); // 2.4 MB
    const std::string stored = (elsewhere / "PLAN.BMP").string();
    project.db().execute("UPDATE 企业 SET 布局图=?, left=0, bott=0, bili=20", {stored});
    const auto before = test::snapshotOf(project.folder());
    selectEnterprise(QStringLiteral("打开企业内布局图"));
    dialogs.expectMessage(QStringLiteral("企业布局图“PLAN.BMP”无法复制到项目文件夹，按缺少布局图处理。"));
    dialogs.expectMessage(registrationStart);
    {
        test::FileSizeLimit limit(1 << 20); // the copy meets a full disk
        w.CMDbuju_Click();
    }
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.regionalMapShown) << "no drawing to open: a registration starts";
    EXPECT_EQ(project.db().scalar("SELECT 布局图 FROM 企业").toText(), stored);
    EXPECT_EQ(test::snapshotOf(project.folder()), before);
}

TEST_F(Calibration, AnOldDrawingPathToAnythingButAFreePictureChangesNothing)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "elsewhere";
    test::FixtureProject other("other");
    std::filesystem::create_directories(elsewhere);
    std::ofstream(elsewhere / "id_rsa") << "-----BEGIN OPENSSH PRIVATE KEY-----";
    writePicture(elsewhere / "voxdball.mdb", 40, 40, Qt::yellow);
    writePicture(elsewhere / "MAP.BMP", 40, 40, Qt::yellow);
    const std::filesystem::path cases[] = {
        other.databasePath(),        // another project's database
        elsewhere / "id_rsa",        // a text file
        elsewhere / "voxdball.mdb",  // a picture named as the project database
        elsewhere / "MAP.BMP",       // a picture named as the regional map
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.string());
        project.db().execute("UPDATE 企业 SET 布局图=?, left=0, bott=0, bili=20", {stored.string()});
        const auto before = test::snapshotOf(project.folder());
        selectEnterprise(QStringLiteral("打开企业内布局图"));
        dialogs.expectMessage(registrationStart);
        w.CMDbuju_Click();
        EXPECT_TRUE(w.regionalMapShown) << "no drawing to open: a registration starts";
        EXPECT_EQ(project.db().scalar("SELECT 布局图 FROM 企业").toText(), stored.string());
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 危险源").toInt(), 1);
        EXPECT_EQ(test::snapshotOf(project.folder()), before);
        w.clearMapMode();
    }
}

TEST_F(Calibration, ARelativePathWithFoldersIsNeverResolved)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "drawings";
    writePicture(elsewhere / "PLAN.BMP", 100, 80, Qt::yellow);
    project.db().execute("UPDATE 企业 SET 布局图='../drawings/PLAN.BMP'");
    selectEnterprise(QStringLiteral("打开企业内布局图"));
    dialogs.expectMessage(registrationStart);
    w.CMDbuju_Click();
    EXPECT_TRUE(w.regionalMapShown);
    EXPECT_FALSE(std::filesystem::exists(project.folder() / "PLAN.BMP"));
    EXPECT_EQ(w.mapMode, QStringLiteral("bili"));
}

TEST_F(Calibration, OnALayoutDrawingThePickOnlyMeasures)
{
    Formtest& w = *window;
    const std::filesystem::path plan = project.folder() / "PLAN.BMP";
    writePicture(plan, 200, 150, Qt::yellow);
    project.db().execute("UPDATE 企业 SET 布局图='PLAN.BMP', left=50, bott=100, bili=40");
    selectEnterprise(QStringLiteral("打开企业内布局图"));
    w.CMDbuju_Click();
    ASSERT_FALSE(w.regionalMapShown);

    w.mnu_mapbili_Click();
    pick({400, 400}, {2400, 400}); // 2000 units at 40 per metre
    EXPECT_EQ(w.txtchangdu->text(), QStringLiteral("50.00"));
    EXPECT_TRUE(w.Cmdgaibili->isHidden()) << "a drawing's scale is not calibrated";
    EXPECT_EQ(w.mapMode, QStringLiteral("bili"));
    moveTo(400, 1200);
    press(0, 0);
    EXPECT_EQ(w.txtchangdu->text(), QStringLiteral("20.00")) << "measured again from the same first point";
    EXPECT_FLOAT_EQ(w.Linejuli->x1(), 400);
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 10);
}

TEST_F(Calibration, WithoutAScaleTheSecondPointConvertsNothing)
{
    Formtest& w = *window;
    w.imageScale = 0;
    w.mapScale = 0;
    w.mnu_mapbili_Click();
    const QString readout = w.Lblnddhy->text();
    press(1000, 1000);
    moveTo(3000, 1000);
    EXPECT_EQ(w.Lblnddhy->text(), readout) << "no read-out without a scale";
    EXPECT_FLOAT_EQ(w.Linejuli->x2(), 3000) << "the line still follows the pointer";
    press(3000, 1000);
    EXPECT_FALSE(w.Frcd->isHidden());
    EXPECT_TRUE(w.txtchangdu->text().isEmpty());
    w.txtchangdu->setText(QStringLiteral("100"));
    dialogs.expectMessage(QStringLiteral("输入错误！"));
    w.Cmdgaibili_Click();
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT x1 FROM 危险源").toDouble(), 150) << "nothing collapses to 0";
}

TEST_F(Calibration, ADrawingNeverTakesTheRegionalMapsFile)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "drawings";
    writePicture(elsewhere / "map.bmp", 200, 150, Qt::yellow);
    const std::string map = fileBytes(project.folder() / "MAP.BMP");
    const auto shownMap = [&] {
        const QImage& picture = w.Pictditu->picture();
        return std::tuple(picture.size(), picture.pixelColor(0, 0), picture.pixelColor(1, 0));
    };
    const auto mapAsShown = shownMap();
    ASSERT_EQ(std::get<2>(mapAsShown), QColor(230, 240, 220));

    // chosen, then abandoned before "确定"
    chooseDrawing(1, elsewhere / "map.bmp");
    EXPECT_EQ(w.mapImagePath, QStringLiteral("MAP-2.BMP"));
    EXPECT_EQ(fileBytes(project.folder() / "MAP-2.BMP"), fileBytes(elsewhere / "map.bmp"));
    backToRegionalMap();
    EXPECT_EQ(fileBytes(project.folder() / "MAP.BMP"), map);
    EXPECT_EQ(shownMap(), mapAsShown) << "the regional map reopens unchanged";

    // registered: the name of no picture and of no file of the folder
    registerDrawing(1, elsewhere / "map.bmp");
    EXPECT_EQ(drawingOf(enterprise), "MAP-3.BMP");
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "MAP.BMP");
    EXPECT_EQ(fileBytes(project.folder() / "MAP.BMP"), map);
    EXPECT_EQ(openedDrawing(1), QColor(Qt::yellow));
    EXPECT_EQ(shownMap(), mapAsShown);
}

TEST_F(Calibration, TwoEnterprisesDrawingsOfOneNameKeepTheirOwnFiles)
{
    const int second = project.addEnterprise("乙化工厂");
    showProject();
    const std::filesystem::path elsewhere = project.folder().parent_path() / "drawings";
    writePicture(elsewhere / "first" / "plan.bmp", 200, 150, Qt::yellow);
    writePicture(elsewhere / "second" / "PLAN.BMP", 200, 150, Qt::cyan);
    registerDrawing(1, elsewhere / "first" / "plan.bmp");
    registerDrawing(2, elsewhere / "second" / "PLAN.BMP");
    EXPECT_EQ(drawingOf(enterprise), "PLAN.BMP");
    EXPECT_EQ(drawingOf(second), "PLAN-2.BMP");
    EXPECT_EQ(openedDrawing(1), QColor(Qt::yellow));
    EXPECT_EQ(openedDrawing(2), QColor(Qt::cyan));

    // registering the first one's drawing again replaces its own file (its row names an
    // older version's path that is gone, so the drawing counts as missing)
    project.db().execute("UPDATE 企业 SET 布局图=? WHERE id=?", {(elsewhere / "gone" / "PLAN.BMP").string(), enterprise});
    writePicture(elsewhere / "first" / "plan.bmp", 200, 150, Qt::magenta);
    registerDrawing(1, elsewhere / "first" / "plan.bmp");
    EXPECT_EQ(drawingOf(enterprise), "PLAN.BMP");
    EXPECT_EQ(openedDrawing(1), QColor(Qt::magenta));
    EXPECT_EQ(openedDrawing(2), QColor(Qt::cyan));
}

TEST_F(Calibration, ANewRegionalMapNeverTakesADrawingsFile)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "drawings";
    writePicture(elsewhere / "plan.bmp", 200, 150, Qt::yellow);
    writePicture(elsewhere / "region" / "PLAN.BMP", 300, 200, Qt::cyan);
    registerDrawing(1, elsewhere / "plan.bmp");
    ASSERT_EQ(drawingOf(enterprise), "PLAN.BMP");

    dialogs.answerOpenFile(qpath(elsewhere / "region" / "PLAN.BMP"));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "PLAN-2.BMP");
    EXPECT_EQ(w.mapImagePath, QStringLiteral("PLAN-2.BMP"));
    EXPECT_EQ(w.Pictditu->picture().pixelColor(0, 0), QColor(Qt::cyan));
    EXPECT_EQ(openedDrawing(1), QColor(Qt::yellow));
    EXPECT_EQ(w.Pictditu->picture().pixelColor(0, 0), QColor(Qt::cyan)) << "the new map reopens";

    // a newer map of the map's own name replaces the map's file
    writePicture(elsewhere / "region" / "plan-2.bmp", 300, 200, Qt::magenta);
    dialogs.answerOpenFile(qpath(elsewhere / "region" / "plan-2.bmp"));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "PLAN-2.BMP");
    EXPECT_EQ(w.Pictditu->picture().pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_EQ(openedDrawing(1), QColor(Qt::yellow));
}

TEST_F(Calibration, NoPictureTakesTheFileOfAnEnterprisesDocument)
{
    Formtest& w = *window;
    const std::filesystem::path elsewhere = project.folder().parent_path() / "pictures";
    writePicture(elsewhere / "region" / "site.bmp", 300, 200, Qt::cyan);
    writePicture(elsewhere / "plan" / "Site.bmp", 200, 150, Qt::yellow);
    std::ofstream(project.folder() / "SITE.BMP") << "an enterprise's document";
    project.db().execute("UPDATE 企业 SET 信息文件='SITE.BMP' WHERE id=?", {enterprise});

    dialogs.answerOpenFile(qpath(elsewhere / "region" / "site.bmp"));
    menuItem("mnu_mapinput")->trigger();
    EXPECT_EQ(project.db().scalar("SELECT 地图名 FROM 地图").toText(), "SITE-2.BMP") << "a new regional map";
    EXPECT_EQ(w.Pictditu->picture().pixelColor(0, 0), QColor(Qt::cyan));

    registerDrawing(1, elsewhere / "plan" / "Site.bmp");
    EXPECT_EQ(drawingOf(enterprise), "SITE-3.BMP") << "a layout drawing";
    EXPECT_EQ(openedDrawing(1), QColor(Qt::yellow));

    EXPECT_EQ(fileBytes(project.folder() / "SITE.BMP"), "an enterprise's document");
    EXPECT_EQ(project.db().scalar("SELECT 信息文件 FROM 企业 WHERE id=?", {enterprise}).toText(), "SITE.BMP");
}

TEST_F(Calibration, ADrawingNameWithBlanksAroundItOpensTheDrawing)
{
    Formtest& w = *window;
    writePicture(project.folder() / "PLAN.BMP", 200, 150, Qt::yellow);
    project.db().execute("UPDATE 企业 SET 布局图=' PLAN.BMP ', left=0, bott=0, bili=20");
    selectEnterprise(QString());
    w.Listqy_Click();
    EXPECT_EQ(w.CMDbuju->text(), QStringLiteral("打开企业内布局图"));
    w.CMDbuju_Click();
    EXPECT_FALSE(w.regionalMapShown);
    EXPECT_EQ(w.mapImagePath, QStringLiteral("PLAN.BMP"));
    EXPECT_EQ(w.Pictditu->picture().pixelColor(0, 0), QColor(Qt::yellow));
}
