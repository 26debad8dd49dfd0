// The main window with the project store: New, Open and Save as from the file menu,
// and what loading puts into the window.
#include "app/fixedlists.h"
#include "app/formtest.h"
#include "app/projectsession.h"
#include "calc/formtest_runcontrol.h"
#include "calc/storeddatacheck.h"
#include "map/mappicture.h"
#include "platform/flexgrid.h"
#include "platform/longrun.h"
#include "platform/picturebox.h"
#include "support/fifowaitwatch.h"
#include "support/filesizelimit.h"
#include "support/fixtureproject.h"
#include "support/programfoldercopy.h"
#include "support/scripteddialogs.h"
#include "support/textdifference.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quarnel;
using quarnel::db::Value;

namespace {

// Each test gets a fresh copy of the program folder, scripted dialogs and a main window. SetUp
// asserts that Form_Load succeeds, so every test starts from a completed start-up with no project
// open.
class ProjectWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The window is given the scripted dialogs, so input boxes, file choosers and message
        // boxes are answered from the script instead of by a user.
        window = std::make_unique<Formtest>(dialogs, program.qpath());
        ASSERT_TRUE(window->Form_Load());
    }
    void TearDown() override { window.reset(); }

    void newProject(const char* name)
    {
        // The answer is keyed by the prompt of the project-name box. New then creates a folder of
        // that name under the program folder, as the New test checks through `program / "新项目"`.
        dialogs.answerInput(QString::fromUtf8(name), QStringLiteral("项目名称："));
        window->mnu_new_Click();
    }
    //! `message`: a message box the open is expected to show.
    void openProject(const fs::path& file, const QString& message = {})
    {
        // The file chooser returns this path. A message is added to the script only when one is
        // given, so a default-argument call expects no box.
        dialogs.answerOpenFile(QString::fromStdString(file.string()));
        if (!message.isEmpty())
            dialogs.expectMessage(message);
        window->mnu_openpjxm_Click();
    }
    // A QMenu in the menu bar is enabled or disabled through its menuAction, so that is what gets
    // checked.
    bool enabled(QMenu* menu) const { return menu->menuAction()->isEnabled(); }
    //! Dark pixels of the map picture in the band where the missing-map prompt is printed.
    int promptPixels() const
    {
        // The scan covers up to 80 rows from a third of the height, and the columns from a sixth
        // of the width to the right edge. For a 600 by 400 image this is rows 200 to 279 and
        // columns 66 to 399. A pixel counts as dark when its gray level is below 128.
        const QImage& image = window->Pic1->image();
        int dark = 0;
        const int top = image.height() / 3;
        for (int y = top; y < std::min(image.height(), top + 80); ++y)
            for (int x = image.width() / 6; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    }
    QStringList listItems(const QListWidget* list) const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    quarnel::test::ProgramFolderCopy program;
    quarnel::test::ScriptedDialogs dialogs;
    std::unique_ptr<Formtest> window;
};

} // namespace

TEST_F(ProjectWindow, NewShowsTheProjectAndAsksForAMap)
{
    EXPECT_FALSE(window->mnu_savepjxm->isEnabled());
    newProject("新项目");
    const fs::path folder = program / "新项目";
    ASSERT_TRUE(fs::exists(folder / "voxdball.mdb"));
    EXPECT_EQ(window->Lblxmname->toolTip(), QString::fromStdString(folder.string()));
    EXPECT_TRUE(window->Lblxmname->text().startsWith(QStringLiteral("当前项目：")));
    EXPECT_TRUE(window->projectOpen);
    EXPECT_TRUE(window->controlEventsEnabled);
    ASSERT_NE(window->projectDb, nullptr);
    EXPECT_EQ(window->projectDb->path(), folder / "voxdball.mdb");
    EXPECT_EQ(window->projectFolder, QString::fromStdString(folder.string()));
    EXPECT_TRUE(window->mnu_savepjxm->isEnabled());
    EXPECT_TRUE(window->mnu_mapinput->isEnabled());
    // no map picture: only the data menu of the locked commands is reachable
    EXPECT_TRUE(enabled(window->mnu_data));
    EXPECT_FALSE(enabled(window->mnu_XZfx));
    EXPECT_FALSE(enabled(window->mnu_yj));
    EXPECT_FALSE(window->mnu_tc->isEnabled());
    EXPECT_FALSE(window->mnu_datawxy->isEnabled());
    EXPECT_FALSE(window->Pictleft->isEnabled());
    EXPECT_TRUE(window->Pictleft->isHidden());
    // A new project starts with image scale 10, zoom 1 and no map mode.
    EXPECT_EQ(window->imageScale, 10.0f);
    EXPECT_EQ(window->mapZoom, 1.0f);
    EXPECT_EQ(window->mapMode, QString());
    EXPECT_TRUE(window->currentStateEditing);
    // An empty enterprise list shows a single placeholder row instead of no rows.
    EXPECT_EQ(listItems(window->Listqy), QStringList{QStringLiteral("还未添加任何企业")});
    EXPECT_EQ(window->Listren->count(), 0);
    // the map area asks for a map picture
    EXPECT_FALSE(window->Pictditu->hasPicture());
    EXPECT_EQ(window->mapImagePath, QString());
    // More than 100 dark pixels in the prompt band is taken as the prompt text being drawn on the
    // empty map area.
    EXPECT_GT(promptPixels(), 100);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ProjectWindow, LoadingFillsThePanelsFromTheProject)
{
    quarnel::test::FixtureProject project("园区");
    // addEnterprise returns the row id, which is compared with the window's id list below. Only
    // the enterprise given "0135" is listed with the ★ mark.
    const int a = project.addEnterprise("甲化工厂", "0135");
    const int b = project.addEnterprise(" 乙仓库 ");
    quarnel::test::PopulationAreaFields area;
    area.name = "居民区A";
    const int r = project.addPopulationArea(area);
    auto& db = project.db();
    // The line-3 value '2E-7' is shown split into "2*10" and "-7", and sets HS1[2] to -7 and
    // HS2[2] to 2. "2线选" = 0 unchecks Chkfx[1] and leaves Chkfx[0] checked.
    db.execute("UPDATE 风险等值 SET \"3线值\" = '2E-7', \"3线色\" = 65280, \"2线选\" = 0");
    db.execute("UPDATE 社会风险标准 SET 人数1 = 2");
    // A frequency of 0.0625 shows in row 1, column 2 as "6.250", that is, multiplied by 100 with
    // three decimals.
    db.execute("UPDATE 气象条件 SET 风频 = 0.0625 WHERE rowid = 1");
    db.execute("UPDATE 气象条件 SET 风速 = 0 WHERE 风向 = '静风'");
    db.execute("UPDATE 地图 SET 地貌 = 1, 平均风速 = 3.2, 平均气温 = 15.5, 地图偏移角度 = -2.5");
    db.execute("UPDATE 图层 SET 是否显示 = 0, 颜色 = 16711680 WHERE id = 1");
    // The fixture's database is closed so the window can open the file itself.
    project.close();

    openProject(project.databasePath());
    ASSERT_TRUE(window->projectOpen);
    EXPECT_EQ(listItems(window->Listqy),
              (QStringList{QStringLiteral("全部企业(共2家，★为重大危险源企业)"), QStringLiteral("甲化工厂 ★"),
                           QStringLiteral("乙仓库")}));
    // Index 0 holds 0 for the summary row, so the ids line up with the list rows. The name " 乙仓库 "
    // is listed without its blanks.
    EXPECT_EQ(window->enterpriseIds, (std::vector<int>{0, a, b}));
    EXPECT_EQ(listItems(window->Listren), QStringList{QStringLiteral("居民区A")});
    EXPECT_EQ(window->populationAreaIds[0], r);
    EXPECT_EQ(window->Listqy->currentRow(), 0);
    EXPECT_EQ(window->Listren->currentRow(), 0);

    EXPECT_EQ(window->Lblqian[2]->text(), QStringLiteral("2*10"));
    EXPECT_EQ(window->Lblhou[2]->text(), QStringLiteral("-7"));
    EXPECT_EQ(window->HS1[2]->value(), -7);
    EXPECT_EQ(window->HS2[2]->value(), 2);
    EXPECT_FALSE(window->Chkfx[1]->isChecked());
    EXPECT_TRUE(window->Chkfx[0]->isChecked());
    EXPECT_EQ(window->LblfRen[1]->text(), QStringLiteral("100"));
    EXPECT_EQ(window->LblfE[1]->text(), QStringLiteral("2.00E-5"));
    EXPECT_EQ(window->HSfRen[0]->value(), 2);
    EXPECT_EQ(window->VSFE[0]->value(), 2);

    EXPECT_EQ(cellText(window->gdqx, 1, 2), QStringLiteral("6.250"));
    EXPECT_EQ(cellText(window->gdqx, 2, 1), QStringLiteral("2"));
    // The calm row, row 17, was stored with speed 0 and still shows 1.
    EXPECT_EQ(cellText(window->gdqx, 17, 1), QStringLiteral("1")) << "the calm speed shows 1";
    EXPECT_EQ(cellText(window->GDdqwd, 4, 1), QStringLiteral("45.000"));
    EXPECT_EQ(window->gdqx->currentRow(), 1);
    EXPECT_EQ(window->Combo4->currentIndex(), 1);
    EXPECT_EQ(window->Textpjfs->text(), QStringLiteral("3.2"));
    EXPECT_EQ(window->Textpjwd->text(), QStringLiteral("15.5"));
    EXPECT_EQ(window->Txtjiaodu->text(), QStringLiteral("-2.5"));

    EXPECT_TRUE(window->CheckTC[0]->isChecked());
    EXPECT_FALSE(window->CheckTC[1]->isChecked());
    EXPECT_TRUE(window->Pictshuxing->isHidden()) << "no panel open after the load";
}

// The weather boxes are the working copy the steps compute with: a project that stores no
// annual weather, or no 地图 row at all, shows none, not the project opened before.
TEST_F(ProjectWindow, AProjectWithoutAnnualWeatherShowsNoneOfTheProjectBefore)
{
    // The first project stores weather values, so a box that kept them after the second open would
    // show 12.5.
    quarnel::test::FixtureProject first("甲园区");
    first.db().execute("UPDATE 地图 SET 地貌 = 1, 平均风速 = 3.2, 平均气温 = 12.5, 地图偏移角度 = -2.5");
    first.close();
    struct Case {
        const char* sql;
        QString message;
    };
    // without a 地图 row the project has no scale either, and the map asks for one
    const Case cases[] = {
        {"UPDATE 地图 SET 地貌 = NULL, 平均风速 = NULL, 平均气温 = NULL, 地图偏移角度 = NULL", {}},
        {"DELETE FROM 地图", QStringLiteral("请在布局图上点击选择两点后，输入这两个点在地图上的相对坐标")},
    };
    // Each case reopens the first project before the second, so the boxes hold the first project's
    // values when the second one loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        openProject(first.databasePath());
        ASSERT_EQ(window->Textpjwd->text(), QStringLiteral("12.5"));
        quarnel::test::FixtureProject second("乙园区");
        second.db().execute(c.sql);
        second.close();
        openProject(second.databasePath(), c.message);
        ASSERT_TRUE(window->projectOpen);
        EXPECT_EQ(window->Combo4->currentIndex(), -1) << "no class: the box shows its prompt";
        EXPECT_EQ(window->Combo4->placeholderText(), QStringLiteral("周边地形"));
        EXPECT_EQ(window->Textpjfs->text(), QString());
        EXPECT_EQ(window->Textpjwd->text(), QString());
        // The angle box falls back to "0" instead of becoming empty.
        EXPECT_EQ(window->Txtjiaodu->text(), QStringLiteral("0"));
    }
}

TEST_F(ProjectWindow, AProjectWithAMapPictureEnablesTheProjectCommands)
{
    quarnel::test::FixtureProject project;
    project.addMapPicture("MAP.BMP", 120, 90);
    project.close();
    openProject(project.databasePath());
    ASSERT_TRUE(window->projectOpen);
    EXPECT_TRUE(window->Pictditu->hasPicture());
    EXPECT_EQ(window->mapImagePath, QStringLiteral("MAP.BMP"));
    EXPECT_EQ(window->Pic1->image().width(), 120);
    // A zoom of 1 times the stored scale of 10 gives 10.
    EXPECT_EQ(window->mapScale, 10.0f) << "zoom 1 x the stored scale";
    EXPECT_EQ(window->Pic1->image().pixelColor(10, 10), QColor(230, 240, 220)) << "the picture is shown";
    EXPECT_TRUE(enabled(window->mnu_data));
    EXPECT_TRUE(enabled(window->mnu_XZfx));
    EXPECT_TRUE(window->mnu_datawxy->isEnabled());
    EXPECT_TRUE(window->mnu_tc->isEnabled());
    EXPECT_TRUE(window->Pictleft->isEnabled());
}

TEST_F(ProjectWindow, AnUnreadableMapPictureIsTreatedAsMissing)
{
    quarnel::test::FixtureProject project;
    // The file is named like a map picture but holds text, and the project's map field points to
    // it.
    std::ofstream(project.folder() / "MAP.BMP") << "this is not a picture";
    project.setMapField("地图名", Value("MAP.BMP"));
    project.close();
    openProject(project.databasePath());
    ASSERT_TRUE(window->projectOpen) << "the project still opens";
    EXPECT_FALSE(window->Pictditu->hasPicture());
    EXPECT_GT(promptPixels(), 100);
    EXPECT_TRUE(enabled(window->mnu_data));
    EXPECT_FALSE(enabled(window->mnu_XZfx));
    EXPECT_TRUE(window->mnu_mapinput->isEnabled()) << "a new map can be loaded";
}

TEST_F(ProjectWindow, AnOlderVersionsMapThatCannotBeCopiedInIsNamedAndCountsAsMissing)
{
    quarnel::test::FixtureProject old("old");
    // The map lives in another project's folder and is stored in this project as a full path. At
    // 1000 by 800 pixels it is about 2.4 MB.
    const fs::path source = old.addMapPicture("REGION.BMP", 1000, 800); // 2.4 MB
    quarnel::test::FixtureProject project;
    project.setMapField("地图名", Value(source.string()));
    project.close();
    {
        // While the limit is in scope, files cannot grow past 1 << 20 = 1048576 bytes, so copying
        // the 2.4 MB picture fails. The limit ends at the closing brace, before the checks below.
        quarnel::test::FileSizeLimit limit(1 << 20); // the copy meets a full disk
        openProject(project.databasePath(),
                    QStringLiteral("地图图片“REGION.BMP”无法复制到项目文件夹，按缺少地图图片处理。"));
    }
    ASSERT_TRUE(window->projectOpen) << "the project opens";
    // The open shows exactly one message, and it names the map.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(window->Pictditu->hasPicture());
    EXPECT_GT(promptPixels(), 100) << "the prompt to load a map";
    EXPECT_FALSE(enabled(window->mnu_XZfx));
    EXPECT_FALSE(fs::exists(project.folder() / "REGION.BMP"));
    // The stored full path is left as it was, so a later open can try the copy again.
    EXPECT_EQ(window->projectDb->scalar("SELECT 地图名 FROM 地图").toText(), source.string()) << "the path stays";
}

TEST_F(ProjectWindow, AValueThatCannotBeReadAtOpenIsNamedByItsTableAndColumn)
{
    struct Case {
        const char* name;
        const char* where; //!< the table and column the message names
    };
    const Case cases[] = {
        {"an enterprise's boundary", "数据表“企业”的字段“xy”中有无法读取的值：类型不匹配：\"nan\" 不是数字"},
        {"a population area's outline", "数据表“人口密度”的字段“xy”中有无法读取的值：类型不匹配：\"nan\" 不是数字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quarnel::test::FixtureProject project(c.name);
        project.addMapPicture();
        // The case name decides whether the bad outline goes into an enterprise or into a
        // population area.
        if (std::string(c.name) == "an enterprise's boundary") {
            project.addEnterprise("甲厂", "", "nan,5|100,5|100,100|");
        } else {
            quarnel::test::PopulationAreaFields area;
            area.outline = "nan,5|100,5|100,100|";
            area.area = 100;
            project.addPopulationArea(area);
        }
        project.close();
        // The message count is taken before the open, so only the messages this open showed are
        // checked.
        const auto before = dialogs.messages().size();
        dialogs.answerOpenFile(QString::fromStdString(project.databasePath().string()));
        // the outline is read where the map is drawn and where the first area is selected
        dialogs.expectMessage(QString::fromUtf8(c.where));
        dialogs.expectMessage(QString::fromUtf8(c.where));
        window->mnu_openpjxm_Click();
        ASSERT_TRUE(window->projectOpen);
        const QStringList shown = dialogs.messages().mid(before);
        ASSERT_FALSE(shown.isEmpty());
        for (const QString& message : shown)
            EXPECT_EQ(message, QString::fromUtf8(c.where));
        // Any script left from this case is cleared before the next one.
        dialogs.clearScript();
    }
}

TEST_F(ProjectWindow, ADatabaseWithAnotherKeyIsRefusedAndTheWindowStaysUsable)
{
    newProject("好项目");
    ASSERT_TRUE(window->projectOpen);
    const QString label = window->Lblxmname->text();
    quarnel::test::TempFolder other;
    {
        // The database holds a 企业 table like a project but is keyed with a different key, so only
        // the key makes it unreadable.
        auto foreign = db::Database::open(other / "voxdball.mdb", "not the key", db::Database::OpenMode::CreateIfMissing);
        foreign.execute("CREATE TABLE 企业 (id INTEGER)");
    }
    openProject(other / "voxdball.mdb", QStringLiteral("数据库打开失败！"));
    EXPECT_TRUE(window->projectOpen);
    EXPECT_EQ(window->Lblxmname->text(), label);
    ASSERT_NE(window->projectDb, nullptr);
    // The previous project's database is still open and answers queries.
    EXPECT_NO_THROW(window->projectDb->scalar("SELECT count(*) FROM 企业"));
    EXPECT_EQ(window->projectDb->path(), program / "好项目" / "voxdball.mdb");
}

TEST_F(ProjectWindow, AHazardSourceIdBeyond32BitsRefusesTheProject)
{
    quarnel::test::FixtureProject project;
    project.db().execute("INSERT INTO 危险源 (id, 危险源名称) VALUES (1, '甲')");
    // 4294967297 is 2^32 + 1, so its low 32 bits equal 1, the id of the first row. The load must
    // refuse the project instead of seeing two sources with id 1.
    project.db().execute("INSERT INTO 危险源 (id, 危险源名称) VALUES (4294967297, '乙')");
    project.close();
    openProject(project.databasePath(), QStringLiteral("数据库打开失败！"));
    EXPECT_FALSE(window->projectOpen) << "2^32 + 1 would be cut to a second source 1";
}

TEST_F(ProjectWindow, AProjectWithoutWeatherRowsGetsThemAtLoadAndTheStepsRefuseIt)
{
    quarnel::test::FixtureProject project;
    project.db().execute("DELETE FROM 气象条件");
    project.close();
    openProject(project.databasePath());
    ASSERT_TRUE(window->projectOpen);
    ASSERT_NE(window->projectDb, nullptr);
    // The load inserts 17 rows: 16 wind directions plus 静风. The sum of their speeds, frequencies
    // and stability frequencies is 0.
    EXPECT_EQ(window->projectDb->scalar("SELECT count(*) FROM 气象条件").toInt64(), 17);
    EXPECT_EQ(window->projectDb->scalar("SELECT group_concat(风向, ' ') FROM 气象条件").toText(),
              "E(正东风) ESE SE(东南风) SSE S(正南风) SSW SW(西南风) WSW W(正西风) WNW NW(西北风) NNW N(正北风) NNE "
              "NE(东北风) ENE 静风");
    EXPECT_EQ(window->projectDb->scalar("SELECT total(abs(风速)) + total(abs(风频)) + total(abs(稳定度频率)) FROM 气象条件")
                  .toDouble(),
              0.0);
    for (int row = 1; row <= 16; ++row)
        EXPECT_EQ(cellText(window->gdqx, row, 2), QStringLiteral("0.000")) << "row " << row;
    EXPECT_EQ(cellText(window->gdqx, 17, 1), QStringLiteral("1")) << "the calm speed shows 1";
    // readWeatherPanel reads what the window shows. weatherRefusal, called with true, returns the
    // no-weather-data message for these all-zero rows.
    EXPECT_SAME_TEXT(calc::weatherRefusal(calc::readWeatherPanel(*window), true), calc::noWeatherDataMessage)
        << "the steps that read the panel refuse it";
}

// A new project, a copy of the template, holds weather the steps compute with: nothing of what they
// refuse as the weather panel's save would (a mean wind speed, a mean temperature, a terrain class,
// a map angle).
TEST_F(ProjectWindow, ANewProjectsWeatherIsWeatherTheStepsTake)
{
    quarnel::test::FixtureProject project;
    project.close();
    openProject(project.databasePath());
    ASSERT_TRUE(window->projectOpen);
    // An empty refusal text means the check accepts the value, and the template passes all four
    // checks.
    const calc::WeatherPanelInput panel = calc::readWeatherPanel(*window);
    EXPECT_SAME_TEXT(calc::weatherRefusal(panel, true), "");
    EXPECT_SAME_TEXT(calc::meanTemperatureRefusal(panel.meanTemperature), "");
    EXPECT_SAME_TEXT(calc::terrainRefusal(panel), "");
    EXPECT_SAME_TEXT(calc::mapAngleRefusal(panel), "");
    EXPECT_EQ(window->Combo4->currentIndex(), fixedlists::defaultTerrainClass) << "the template's class";
}

TEST_F(ProjectWindow, AFailedFirstLoadKeepsTheNoProjectState)
{
    quarnel::test::FixtureProject broken;
    // With no 社会风险标准 rows the load fails, and the window never had a project to fall back to.
    broken.db().execute("DELETE FROM 社会风险标准");
    broken.close();
    openProject(broken.databasePath(), QStringLiteral("数据库打开失败！"));
    EXPECT_FALSE(window->projectOpen);
    EXPECT_EQ(window->projectDb, nullptr);
    EXPECT_EQ(window->Lblxmname->text(), QStringLiteral("请新建或打开项目！"));
    EXPECT_FALSE(enabled(window->mnu_data));
    EXPECT_FALSE(window->mnu_savepjxm->isEnabled());
}

TEST_F(ProjectWindow, WhenThePreviousProjectCannotBeLoadedAgainNothingOfItStays)
{
    quarnel::test::FixtureProject first("甲");
    first.addMapPicture("MAP.BMP", 120, 90);
    first.close();
    openProject(first.databasePath());
    ASSERT_TRUE(window->Pictditu->hasPicture());
    quarnel::test::FixtureProject broken("乙");
    broken.db().execute("DELETE FROM 风险等值");
    broken.close();
    // The first project's database is removed while it is shown. After the broken open fails,
    // reloading the first project fails too, which gives the two expected messages.
    fs::remove(first.databasePath()); // gone while the window showed it
    dialogs.answerOpenFile(QString::fromStdString(broken.databasePath().string()));
    dialogs.expectMessage(QStringLiteral("数据库打开失败！"));
    dialogs.expectMessage(QStringLiteral("数据库打开失败！"));
    window->mnu_openpjxm_Click();
    EXPECT_FALSE(window->projectOpen);
    EXPECT_EQ(window->projectDb, nullptr);
    EXPECT_EQ(window->Lblxmname->text(), QStringLiteral("请新建或打开项目！"));
    EXPECT_FALSE(window->Pictditu->hasPicture());
    EXPECT_FALSE(window->Pic1->hasPicture());
    EXPECT_EQ(window->Listqy->count(), 0);
    EXPECT_FALSE(enabled(window->mnu_data));
    EXPECT_FALSE(window->mnu_savepjxm->isEnabled());
    EXPECT_TRUE(window->mnu_new->isEnabled());
}

TEST_F(ProjectWindow, SaveAsShowsTheCopy)
{
    newProject("原项目");
    // An enterprise is written straight into the database. The copy's list then shows the summary
    // row plus that enterprise, 2 rows.
    window->projectDb->execute("INSERT INTO 企业 (企业名称, 危险源类型) VALUES (?, ?)", {Value("丙厂"), Value("")});
    // Save as asks for the copy's name with the same prompt as New.
    dialogs.answerInput(QStringLiteral("副本"), QStringLiteral("项目名称："));
    window->mnu_savepjxm_Click();
    const fs::path copy = program / "副本";
    EXPECT_EQ(window->Lblxmname->toolTip(), QString::fromStdString(copy.string()));
    EXPECT_EQ(window->projectDb->path(), copy / "voxdball.mdb");
    EXPECT_EQ(window->Listqy->count(), 2);
}

TEST_F(ProjectWindow, TheFileCommandsAreRefusedDuringARun)
{
    newProject("p");
    // While run is in scope, the window counts a long run as in progress.
    LongRun run(window->longRuns());
    // Member-function pointers let the three file commands go through one check. Each command is
    // expected to show the refusal message once.
    for (auto command : {&Formtest::mnu_new_Click, &Formtest::mnu_openpjxm_Click, &Formtest::mnu_savepjxm_Click}) {
        dialogs.expectMessage(QStringLiteral("请先中断或结束计算模块！"));
        (window.get()->*command)();
    }
    // The refused commands left the project in place and its database open.
    EXPECT_EQ(window->projectDb->path(), program / "p" / "voxdball.mdb");
    EXPECT_TRUE(window->projectDb->isOpen());
}

TEST_F(ProjectWindow, UnloadClosesBothDatabases)
{
    newProject("p");
    int cancel = 0;
    // The cancel flag starts at 0 and is passed by reference.
    window->Form_Unload(cancel);
    EXPECT_EQ(window->projectDb, nullptr);
    EXPECT_EQ(window->systemDb, nullptr);
    EXPECT_FALSE(window->projectSession()->isOpen());
}

TEST(StartUpSystemDatabase, AnotherKeyEndsTheStartWithItsMessage)
{
    quarnel::test::ProgramFolderCopy program;
    fs::remove(program / "quarnel.conf");
    // The settings file is rewritten with a key that does not open the system database, so
    // Form_Load returns false and no system database is kept.
    std::ofstream(program / "quarnel.conf") << "databasePassword=wrong key      \nloginPasswordPrefix=QRN\n";
    quarnel::test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("主数据库voxmdbsy打开失败！"));
    Formtest window(dialogs, program.qpath());
    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(window.systemDb, nullptr);
}

// A settings file that blocks (a named pipe) ends the start with the message at once, and the
// message says what is wrong with the settings file. (The window is made on this thread: a
// watch lets a start that waits on the pipe go and records it, so that a regression fails at
// once instead of hanging.)
TEST(StartUpSystemDatabase, ASettingsFileThatIsANamedPipeEndsTheStartWithItsReason)
{
    quarnel::test::ProgramFolderCopy program;
    const fs::path pipe = program / "quarnel.conf";
    fs::remove(pipe);
    // mkfifo replaces the settings file with a named pipe of mode 0600. A return value of 0 means
    // it was made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    quarnel::test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("主数据库voxmdbsy打开失败！"));
    Formtest window(dialogs, program.qpath());
    // The watch is set up after the window and before Form_Load, and stop() reports whether the
    // start waited on the pipe. A true result fails the test with the streamed text.
    quarnel::test::FifoWaitWatch watch(pipe);
    const bool started = window.Form_Load();
    EXPECT_FALSE(watch.stop()) << "the start waited on the named pipe until a writer came";
    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Besides the start-up failure, the one message names the settings file and says that it is a
    // named pipe.
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("设置文件“quarnel.conf”不是普通文件（它是一个命名管道）")))
        << dialogs.messages()[0].toStdString();
}

TEST(StartUpSystemDatabase, AreaTypesAreListedAndAFailedUpgradeReportedOnce)
{
    quarnel::test::ProgramFolderCopy program;
    {
        // The copied system database is reshaped into an older form: idlh in lower case, no rows
        // in 升级记录, and one 区域属性 row with 抗热辐射系数 0.05.
        auto db = db::Database::open(program / "voxMDBsy.mdb", quarnel::test::databaseKey());
        // an older system database: idlh in another letter case, no record of the conversion
        db.executeScript("DROP TABLE 危险化学品; CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, C_name TEXT, idlh REAL);"
                         "DELETE FROM 升级记录; DELETE FROM 区域属性;"
                         "INSERT INTO 区域属性 (区域类型, 人员存在率, 抗热辐射系数, 抗冲击波系数) VALUES ('厂区车间', 1, 0.05, 1);");
    }
    quarnel::test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("主数据库voxmdbsy打开失败！"));
    Formtest window(dialogs, program.qpath());
    // Start-up completes even though one message is shown, and exactly one, not one per step of
    // the conversion.
    EXPECT_TRUE(window.Form_Load()) << "start-up completes";
    EXPECT_EQ(dialogs.messages().size(), 1);
    ASSERT_NE(window.systemDb, nullptr);
    // The stored 0.05 reads back as 0.5 after start-up, so the conversion ran on this database.
    EXPECT_DOUBLE_EQ(window.systemDb->scalar("SELECT 抗热辐射系数 FROM 区域属性").toDouble(), 0.5);
}

TEST_F(ProjectWindow, TheProjectFolderIsShownWholeWhereTheTopBarHasRoom)
{
    const QString name = QStringLiteral("中等长度的项目名称示例项目");
    newProject(name.toUtf8().constData());
    const QString folder = QString::fromStdString((program / name.toStdString()).string());
    QLabel* label = window->Lblxmname;
    // layoutPanes takes sizes in fifteenths of a pixel, so 1600 * 15 gives a 1600-pixel width. The
    // label's x of 5400 / 15 is 360 pixels.
    window->layoutPanes(1600 * 15, 1000 * 15);
    EXPECT_EQ(label->toolTip(), folder) << "the whole path as the tool tip";
    EXPECT_EQ(label->x(), 5400 / 15) << "the label keeps its place";
    EXPECT_EQ(label->text(), QStringLiteral("当前项目：") + folder) << "room up to the top bar's right edge";
    EXPECT_LE(label->x() + label->width(), window->Pictbar->width());

    // while a step runs, the progress bars take the right part of the top bar
    window->Progress1->setVisible(true);
    EXPECT_LE(label->x() + label->width(), window->Progress1->x()) << "it ends before the progress bars";
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("示例项目"))) << "elided in the middle: " << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    // After elision the shown text's width still fits inside the label.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "the text fits its label";
    window->Progress1->setVisible(false);
    // Hiding the progress bar gives the room back, and the whole folder is shown again.
    EXPECT_EQ(label->text(), QStringLiteral("当前项目：") + folder) << "whole again after the run";
}

TEST_F(ProjectWindow, ALongProjectFolderIsElidedInItsMiddle)
{
    // Sixty repeated characters and a four-character ending make a folder that cannot fit in an
    // 800-pixel window.
    const QString name = QString(60, QChar(u'长')) + QStringLiteral("项目末尾");
    newProject(name.toUtf8().constData());
    const QString folder = QString::fromStdString((program / name.toStdString()).string());
    window->layoutPanes(800 * 15, 600 * 15);
    QLabel* label = window->Lblxmname;
    const QString text = label->text();
    // The text keeps the prefix and the first 4 characters of the folder before the ellipsis.
    EXPECT_TRUE(text.startsWith(QStringLiteral("当前项目：") + folder.left(4))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("项目末尾"))) << "elided in the middle: " << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_LE(label->x() + label->width(), window->Pictbar->width());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->width()) << "the text fits its label";
}
