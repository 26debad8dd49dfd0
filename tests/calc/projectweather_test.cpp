// A project computes with its own weather: the weather panel, which the steps read, shows what
// the open project stores, also after another project was open. A project that stores no
// annual mean temperature is refused as a first project is, and nothing of the project opened
// before reaches its calculation or its save.
#include "exampleregionfixture.h"

#include "app/modukey.h"
#include "calc/storeddatacheck.h"
#include "support/screencapture.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <cstdlib>

namespace quarnel::test {
namespace {

class ProjectWeather : public ExampleRegionFixture {
protected:
    //! A second copy of the example in the program folder, beside the first.
    fs::path secondProject()
    {
        const fs::path folder = program.path() / "另一个园区";
        fs::create_directory(folder);
        for (const auto& file : fs::directory_iterator(program.exampleDatabase().parent_path()))
            fs::copy_file(file.path(), folder / file.path().filename());
        return folder / db::schema::projectDatabaseFile;
    }
    //! The example with 平均气温 12.5, and beside it a copy that stores none.
    fs::path twoProjects()
    {
        const fs::path second = secondProject();
        db::Database first = db::Database::open(program.exampleDatabase(), databaseKey());
        first.execute("UPDATE 地图 SET 平均气温=12.5, 地貌=1");
        db::Database other = db::Database::open(second, databaseKey());
        other.execute("UPDATE 地图 SET 平均气温=NULL, 地貌=NULL");
        return second;
    }
    void openProject(const fs::path& file)
    {
        dialogs.answerOpenFile(QString::fromStdString(file.string()));
        window->mnu_openpjxm_Click();
        ASSERT_TRUE(window->projectOpen);
        ASSERT_EQ(window->projectDb->path(), file);
    }
};

TEST_F(ProjectWeather, ANullTemperatureAfterAnotherProjectIsRefusedAndNothingIsWritten)
{
    const fs::path second = twoProjects();
    openExample();
    ASSERT_EQ(window->Textpjwd->text(), QStringLiteral("12.5"));
    ASSERT_EQ(window->Combo4->currentIndex(), 1);

    openProject(second);
    EXPECT_EQ(window->Textpjwd->text(), QString()) << "the other project's 12.5 is not this one's";
    EXPECT_EQ(window->Combo4->currentIndex(), -1) << "none, not the other project's";

    const DatabaseContents before = databaseContents(project());
    const std::string refusal =
        std::string(calc::unusableWeatherPrefix) + "全年平均气温没有填写！" + calc::unusableWeatherSuffix;
    dialogs.expectMessage(QString::fromStdString(refusal));
    window->mnu_XZfxgr_Click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0U);
    EXPECT_TRUE(sameDatabase(before, databaseContents(project()))) << "the refused chain writes nothing";

    // the weather panel: a save without a temperature typed is refused, a discard shows none
    window->mnu_dataqxtj->trigger();
    window->Cmdeditqx_Click();
    dialogs.expectMessage(QStringLiteral("全年平均气温没有填写！"));
    window->Cmdeditqx_Click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0U);
    window->Cmdcancelqx_Click();
    EXPECT_EQ(window->Textpjwd->text(), QString());
    EXPECT_TRUE(sameDatabase(before, databaseContents(project()))) << "nothing was typed: nothing is stored";
}

// To look at under Xvfb (QUARNEL_SCREENSHOT names the picture; skipped otherwise): the weather
// panel of the project without a temperature, opened after the example, in edit mode.
TEST_F(ProjectWeather, DISABLED_ThePanelOfAProjectWithoutATemperature)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    const fs::path second = twoProjects();
    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    openExample();
    openProject(second);
    window->mnu_dataqxtj->trigger();
    window->Cmdeditqx_Click();
    EXPECT_TRUE(captureScreen(QString::fromLocal8Bit(target)));
}

} // namespace
} // namespace quarnel::test
