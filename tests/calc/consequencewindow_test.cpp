// The consequence step run from the window: the weather panel read into the run, the long run
// over the window's status bar and commands, a stop and a failing write leaving the window usable.
#include "calc/consequencetable.h"
#include "platform/db/schema.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/xlsxreadback.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>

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

// The weather panel cell at row 2, column 1 takes the typed 0.8, and the run writes 1.2 back into
// that same cell. An empty status from CalcConsequences means the step ran, and the row moves from
// stage 1 to stage 2.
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
    // The row is already at stage 2, so the second run finds nothing to compute and returns the
    // 已计算 status instead of the empty one.
    EXPECT_EQ(window->CalcConsequences(1), QStringLiteral("已计算")) << "a second run has nothing to do";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The window must still take events while the run is going, or the stop click below could never
// reach it.
TEST_F(ConsequenceWindow, TheStopButtonLeavesTheRowsReleasedButNotCalculated)
{
    addGasolineTank();
    openProject();
    bool shownDuringRun = false;
    // A zero-delay single shot runs only once the event loop turns. Inside CalcConsequences, that
    // is the step's own event processing. So the lambda sees the window mid-run, records whether
    // the stop button and runActive are both on, and then presses stop.
    QTimer::singleShot(0, window.get(), [this, &shownDuringRun] {
        shownDuringRun = window->CMDBREAK->isVisible() && window->runActive();
        window->CMDBREAK_MouseDown();
    });
    // The stopped run returns the interruption text rather than an empty status.
    EXPECT_EQ(window->CalcConsequences(1), QStringLiteral("计算被中断！"));
    EXPECT_TRUE(shownDuringRun) << "the stop button is shown while the step runs";
    expectWindowAtRest();
    EXPECT_EQ(rowsAtStage(1), 1) << "the row keeps its release and waits for the next run";
    // the next run computes it
    EXPECT_EQ(window->CalcConsequences(1), QString());
    EXPECT_EQ(rowsAtStage(2), 1);
}

// The failure here is a real database error raised on insert, not a status that has been
// simulated.
TEST_F(ConsequenceWindow, AFailingWriteIsReportedAndTheWindowStaysUsable)
{
    addGasolineTank();
    openProject();
    // The trigger aborts every insert into the outcome table with the text 磁盘已满. The write fails
    // inside the step, and that text should come back in the status after the 计算出错： prefix.
    window->projectDb->execute("CREATE TRIGGER refuse BEFORE INSERT ON 事故后果 "
                               "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    const QString status = window->CalcConsequences(1);
    EXPECT_TRUE(status.startsWith(QStringLiteral("计算出错："))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("磁盘已满"))) << status.toStdString();
    expectWindowAtRest();
    EXPECT_EQ(rowsAtStage(1), 1) << "the stage goes back so that the next run computes everything";
    // Once the trigger is dropped, the same row, still at stage 1, computes normally.
    window->projectDb->execute("DROP TRIGGER refuse");
    EXPECT_EQ(window->CalcConsequences(1), QString());
    EXPECT_EQ(rowsAtStage(2), 1);
}

// The release step is never run here, so the single row stays at stage 0. The message the step
// shows is registered beforehand with the scripted dialogs.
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
    // A refused run leaves the stage untouched.
    EXPECT_EQ(rowsAtStage(0), 1);
}

//! Notes whether the stop button was ever shown or the commands ever locked while it watches.
class WindowWatch : public QObject {
public:
    // Installs event filters on the stop button and on Pictleft, and connects to the analysis
    // menu's action. Both flags only go from false to true, so a brief show or lock during one
    // call is still seen after it ends.
    explicit WindowWatch(Formtest& window) : window_(window)
    {
        window.CMDBREAK->installEventFilter(this);
        // QAction::changed also fires for changes other than enabling. ORing keeps a lock that was
        // later lifted from being lost.
        connect(window.mnu_XZfx->menuAction(), &QAction::changed, this, [this] {
            commandsLocked = commandsLocked || !window_.mnu_XZfx->menuAction()->isEnabled();
        });
        window.Pictleft->installEventFilter(this);
    }
    // Removing the filters ends the watch with its scope, so a watch made for one call does not
    // observe the next.
    ~WindowWatch() override
    {
        window_.CMDBREAK->removeEventFilter(this);
        window_.Pictleft->removeEventFilter(this);
    }

    bool stopButtonShown = false;
    bool commandsLocked = false;

protected:
    // Always returns false, so every event still reaches the watched widget. Only a Show on the
    // stop button, or an EnabledChange that leaves Pictleft disabled, sets a flag.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_.CMDBREAK && event->type() == QEvent::Show)
            stopButtonShown = true;
        if (watched == window_.Pictleft && event->type() == QEvent::EnabledChange && !window_.Pictleft->isEnabled())
            commandsLocked = true;
        return false;
    }

private:
    Formtest& window_;
};

// One window is taken through four causes of refusal in turn: no release, a previous table in use,
// nothing left to compute, and no scenarios at all.
TEST_F(ConsequenceWindow, ARefusedRunLeavesTheStopButtonTheCommandsAndTheMapModeAlone)
{
    addGasolineTank();
    window->systemDb = &system.db();
    window->projectDbPath = QString::fromStdString(project.databasePath().string());
    project.addMapPicture();
    project.close();
    ASSERT_TRUE(window->LoadProject());
    window->show();
    // The path of the consequence table copy in the project folder, which a run tries to delete
    // before it computes.
    const auto table = std::filesystem::path(window->projectFolder.toStdString()) /
                       std::filesystem::u8path(consequenceTableCopyName);

    // Sets mapMode to Grfx before each call, so the check afterwards shows the refused run left it
    // alone. The watch lives only for this one call.
    auto expectRefusal = [this](const QString& expectedStatus, const char* why) {
        window->mapMode = QStringLiteral("Grfx");
        WindowWatch watch(*window);
        EXPECT_EQ(window->CalcConsequences(1), expectedStatus) << why;
        EXPECT_FALSE(watch.stopButtonShown) << why;
        EXPECT_FALSE(watch.commandsLocked) << why;
        EXPECT_EQ(window->mapMode, QStringLiteral("Grfx")) << why << ": the map mode stays";
        EXPECT_FALSE(window->runActive()) << why;
        EXPECT_FALSE(window->CMDBREAK->isVisible()) << why;
        EXPECT_TRUE(window->Pictleft->isEnabled()) << why << ": the commands stay enabled";
        EXPECT_TRUE(window->mnu_XZfx->menuAction()->isEnabled()) << why;
    };

    dialogs.expectMessage(QStringLiteral("没有经过泄漏计算，不能进行事故后果计算！"));
    expectRefusal(QStringLiteral("不能计算后果"), "not yet released");

    ASSERT_EQ(window->CalcLeakRelease(true), QString());
    // a table that cannot be deleted stands for one open in the spreadsheet application
    std::filesystem::create_directories(table / "open");
    expectRefusal(QString::fromUtf8(consequenceTableCopyName) + QStringLiteral("正在被使用,请关闭它再试!"),
                  "the table of the previous run is in use");
    EXPECT_EQ(rowsAtStage(1), 1) << "nothing was calculated";

    // With the table gone the run succeeds, which moves the row to stage 2. That sets up the 已计算
    // refusal that follows.
    std::filesystem::remove_all(table);
    EXPECT_EQ(window->CalcConsequences(1), QString());
    expectRefusal(QStringLiteral("已计算"), "already calculated");

    // With no scenario rows left at all, the step reports that there is no hazard source to
    // compute.
    window->projectDb->execute("DELETE FROM 事故情景");
    expectRefusal(QStringLiteral("无危险源可计算！"), "no hazard source");
}

TEST_F(ConsequenceWindow, TheTableAfterANewRunShowsTheNewRadii)
{
    addGasolineTank();
    openProject();
    // Reads the first live pool fire death radius in rowid order from the outcome table.
    auto poolFireDeathRadius = [this] {
        return window->projectDb
            ->scalar("SELECT 死亡半径 FROM 事故后果 WHERE yselect<>0 AND 灾害模式 LIKE '池火%' ORDER BY rowid")
            .toDouble();
    };
    const auto table = std::filesystem::path(window->projectFolder.toStdString()) /
                       std::filesystem::u8path(consequenceTableCopyName);
    // Reads the workbook with a reader separate from the program. Cell C3 must name the pool fire,
    // and D3 carries its death radius.
    auto tableRadius = [&table] {
        const auto read = readWorkbookIndependently(table);
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_EQ(read.sheets.at(0).cell("C3").text, QStringLiteral("池火"));
        return read.sheets.at(0).cell("D3").number;
    };

    ASSERT_EQ(window->CalcConsequences(1), QString());
    window->mnu_hgbiao_x_Click();
    const double first = poolFireDeathRadius();
    // The table shows the radius truncated: a stored radius of 41.7 would appear as 41. So it is
    // compared with std::floor of the database value.
    EXPECT_EQ(tableRadius(), std::floor(first));

    // a smaller bund: a smaller pool, released and calculated again
    window->projectDb->execute("UPDATE 危险源 SET 防护堤面积=?", {300.0});
    window->projectDb->execute("UPDATE 事故情景 SET jindu=0");
    ASSERT_EQ(window->CalcLeakRelease(true), QString());
    ASSERT_EQ(window->CalcConsequences(1), QString());
    const double second = poolFireDeathRadius();
    // Guards the test itself: if the radius did not change, the check of the second table would
    // prove nothing.
    ASSERT_NE(std::floor(second), std::floor(first)) << "the input change must show in the radius";
    EXPECT_FALSE(std::filesystem::exists(table)) << "the run deletes the table of the previous results";

    window->mnu_hgbiao_x_Click();
    EXPECT_EQ(tableRadius(), std::floor(second)) << "the second table shows the new radius";
    // Each call to mnu_hgbiao_x_Click opens one document, so the two tables give a count of 2.
    EXPECT_EQ(dialogs.openedDocuments().size(), 2);
}

} // namespace
} // namespace quarnel::test
