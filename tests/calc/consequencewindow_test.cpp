// The consequence step run from the window: the weather panel read into the run, the long run
// over the window's status bar and commands, a stop and a failing write leaving the window usable.
#include "platform/db/schema.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace quarnel::test {
namespace {

namespace s = db::schema;

class ConsequenceWindow : public FormtestFixture {
protected:
    void TearDown() override
    {
        window->systemDb = nullptr; // the fixture owns the system database
        FormtestFixture::TearDown();
    }

    //! A gasoline tank in a bund with one medium-hole row, not yet released.
    void addGasolineTank()
    {
        namespace t = s::HazardSource;
        const int source = static_cast<int>(project.insert(
            t::table, {{t::name, "汽油储罐"},
                       {t::category, "柱形罐"},
                       {t::phase, "0液态"},
                       {t::substanceNumber, 1051},
                       {t::temperature, static_cast<double>(20.0f)},
                       {t::pressure, 0.0},
                       {t::bundArea, 3000.0},
                       {t::inventory, 5000.0},
                       {t::unitCount, 1.0},
                       {t::pipeDiameter, 200.0},
                       {t::leakDuration, 10.0},
                       {t::containment, 0.0},
                       {t::x1, static_cast<double>(500.0f)},
                       {t::y1, static_cast<double>(500.0f)}}));
        namespace r = s::Scenario;
        project.insert(r::table, {{r::sourceId, source},
                                  {r::failureMode, "容器中孔泄漏"},
                                  {r::frequency, static_cast<double>(1e-5f)},
                                  {r::holeSize, 25.0},
                                  {r::componentId, "4"},
                                  {r::continuous, db::Value::boolean(true)},
                                  {r::vapourCloudExplosion, db::Value::boolean(false)},
                                  {r::bleve, db::Value::boolean(false)},
                                  {r::poolFire, db::Value::boolean(true)},
                                  {r::toxicDispersion, db::Value::boolean(false)},
                                  {r::wholeExplosion, db::Value::boolean(false)},
                                  {r::stage, 0}});
    }

    void openProject()
    {
        window->systemDb = &system.db();
        window->projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(window->LoadProject());
        window->show();
        ASSERT_EQ(window->CalcLeakRelease(true), QString());
    }

    int rowsAtStage(int stage)
    {
        return window->projectDb->scalar("SELECT count(*) FROM 事故情景 WHERE jindu=?", {stage}).toInt();
    }

    FixtureProject project;
    FixtureSystem system{FixtureSystem::Catalogue::AsBuilt};
};

TEST_F(ConsequenceWindow, ARunStoresOutcomesShowsRaisedSpeedsAndLeavesTheWindowAtRest)
{
    addGasolineTank();
    openProject();
    // a calm typed into the weather panel reaches the run and comes back raised
    setCellText(window->gdqx, 2, 1, QStringLiteral("0.8"));
    EXPECT_EQ(window->CalcConsequences(1), QString());
    expectWindowAtRest();
    EXPECT_EQ(cellText(window->gdqx, 2, 1), QStringLiteral("1.2")) << "the raised speed is shown";
    EXPECT_EQ(rowsAtStage(2), 1);
    const double poolFireRadius =
        window->projectDb->scalar("SELECT max(死亡半径) FROM 事故后果 WHERE yselect<>0 AND 灾害模式 LIKE '池火%'")
            .toDouble();
    EXPECT_GT(poolFireRadius, 0.0) << "the pool fire of the bund has an outcome";
    EXPECT_EQ(window->CalcConsequences(1), QStringLiteral("已计算")) << "a second run has nothing to do";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ConsequenceWindow, TheStopButtonLeavesTheRowsReleasedButNotCalculated)
{
    addGasolineTank();
    openProject();
    bool shownDuringRun = false;
    QTimer::singleShot(0, window.get(), [this, &shownDuringRun] {
        shownDuringRun = window->CMDBREAK->isVisible() && window->runActive();
        window->CMDBREAK_MouseDown();
    });
    EXPECT_EQ(window->CalcConsequences(1), QStringLiteral("计算被中断！"));
    EXPECT_TRUE(shownDuringRun) << "the stop button is shown while the step runs";
    expectWindowAtRest();
    EXPECT_EQ(rowsAtStage(1), 1) << "the row keeps its release and waits for the next run";
    // the next run computes it
    EXPECT_EQ(window->CalcConsequences(1), QString());
    EXPECT_EQ(rowsAtStage(2), 1);
}

TEST_F(ConsequenceWindow, AFailingWriteIsReportedAndTheWindowStaysUsable)
{
    addGasolineTank();
    openProject();
    window->projectDb->execute("CREATE TRIGGER refuse BEFORE INSERT ON 事故后果 "
                               "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    const QString status = window->CalcConsequences(1);
    EXPECT_TRUE(status.startsWith(QStringLiteral("计算出错："))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("磁盘已满"))) << status.toStdString();
    expectWindowAtRest();
    EXPECT_EQ(rowsAtStage(1), 1) << "the stage goes back so that the next run computes everything";
    window->projectDb->execute("DROP TRIGGER refuse");
    EXPECT_EQ(window->CalcConsequences(1), QString());
    EXPECT_EQ(rowsAtStage(2), 1);
}

TEST_F(ConsequenceWindow, RowsWithoutTheirReleaseAreRefusedWithTheMessage)
{
    addGasolineTank();
    window->systemDb = &system.db();
    window->projectDbPath = QString::fromStdString(project.databasePath().string());
    project.addMapPicture();
    project.close();
    ASSERT_TRUE(window->LoadProject());
    dialogs.expectMessage(QStringLiteral("没有经过泄漏计算，不能进行事故后果计算！"));
    EXPECT_EQ(window->CalcConsequences(1), QStringLiteral("不能计算后果"));
    EXPECT_EQ(rowsAtStage(0), 1);
}

} // namespace
} // namespace quarnel::test
