// The release step run from the window: the long run over the window's status bar and
// commands, and the window left usable after a failure.
#include "calc/releasecalculation.h"

#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "platform/picturebox.h"
#include "support/formtestfixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace quarnel::test {
namespace {

// Fixture for driving the release step through the window: each test fills `project` and `system`
// first, then calls openProject, because openProject closes `project` before the window loads its
// database file.
class ReleaseWindow : public FormtestFixture {
protected:
    void TearDown() override
    {
        // the fixtures own the system database, not the window
        window->systemDb = nullptr;
        FormtestFixture::TearDown();
    }

    void openProject()
    {
        // The window is given the fixtures' system database and the project's file path;
        // LoadProject then opens that path, so the window reads only rows inserted before this
        // call.
        window->systemDb = &system.db();
        window->projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(window->LoadProject());
    }

    // Inserts one cylindrical liquid tank of substance 2001 and returns its id. Tests that call it
    // first register substance 2001 in `system`.
    int addTankWithRows(int rows)
    {
        namespace t = db::schema::HazardSource;
        const int source = static_cast<int>(project.insert(
            t::table, {{t::name, "储罐"},
                       {t::category, "柱形罐"},
                       {t::phase, "0液态"},
                       {t::substanceNumber, 2001},
                       {t::temperature, static_cast<double>(0.01f)},
                       {t::pressure, 0.0},
                       {t::inventory, 100.0},
                       {t::unitCount, 1.0},
                       {t::pipeDiameter, 100.0},
                       {t::leakDuration, 10.0}}));
        // Each scenario row is written at stage 0 (`jindu` 0), so a run finds exactly `rows`
        // pending rows; the tests count `jindu` afterwards to see which stage was reached.
        for (int i = 0; i < rows; ++i) {
            namespace s = db::schema::Scenario;
            project.insert(s::table, {{s::sourceId, source},
                                      {s::failureMode, "容器小孔泄漏"},
                                      {s::holeSize, 5.0},
                                      {s::componentId, "4"},
                                      {s::stage, 0}});
        }
        return source;
    }

    FixtureProject project;
    FixtureSystem system;
};

// Three pending rows, run: the status is empty, all three reach stage 1 with a positive released
// mass, and no dialog is raised.
TEST_F(ReleaseWindow, ARunCalculatesThePendingRowsAndLeavesTheWindowAtRest)
{
    system.addSubstance(2001, "试验液体", {{"Mw", "100"}, {"W_no", "31001"}, {"ytmd", "0.74"}, {"Tb", "80"}});
    addTankWithRows(3);
    openProject();
    window->show();
    EXPECT_EQ(window->CalcLeakRelease(true), QString());
    expectWindowAtRest();
    EXPECT_EQ(window->projectDb->scalar("SELECT count(*) FROM 事故情景 WHERE jindu=1").toInt(), 3);
    EXPECT_EQ(window->projectDb->scalar("SELECT count(*) FROM 事故情景 WHERE 泄漏量kg>0").toInt(), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The trigger aborts every update of 泄漏量kg with its own message, so the step's first write fails;
// the status is 计算出错： followed by that message, and both rows stay at stage 0.
TEST_F(ReleaseWindow, AFailingWriteIsReportedAndTheWindowStaysUsable)
{
    system.addSubstance(2001, "试验液体", {{"Mw", "100"}, {"W_no", "31001"}, {"ytmd", "0.74"}, {"Tb", "80"}});
    addTankWithRows(2);
    project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE OF 泄漏量kg ON 事故情景 "
                         "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    openProject();
    window->show();
    EXPECT_EQ(window->CalcLeakRelease(true), QStringLiteral("计算出错：磁盘已满"));
    expectWindowAtRest();
    EXPECT_EQ(window->projectDb->scalar("SELECT count(*) FROM 事故情景 WHERE jindu=0").toInt(), 2);
    // the window goes on working: a second run meets the same refusal, no crash
    EXPECT_EQ(window->CalcLeakRelease(true), QStringLiteral("计算出错：磁盘已满"));
}

// A zero-delay single shot only fires once the event loop runs, which here is inside
// CalcLeakRelease while it yields. The lambda first records whether the stop button, the caption
// and the run flag are shown, then presses stop.
TEST_F(ReleaseWindow, TheStopButtonEndsTheRunWithNoStageChanged)
{
    system.addSubstance(2001, "试验液体", {{"Mw", "100"}, {"W_no", "31001"}, {"ytmd", "0.74"}, {"Tb", "80"}});
    addTankWithRows(3);
    openProject();
    window->show();
    bool shownDuringRun = false;
    // pressed while the run yields to the event loop
    QTimer::singleShot(0, window.get(), [this, &shownDuringRun] {
        shownDuringRun = window->CMDBREAK->isVisible() && window->Lbltishi->isVisible() && window->runActive();
        window->CMDBREAK_MouseDown();
    });
    EXPECT_EQ(window->CalcLeakRelease(true), QStringLiteral("计算被中断！"));
    EXPECT_TRUE(shownDuringRun) << "the stop button and the caption are shown while the step runs";
    expectWindowAtRest();
    // A stopped run leaves all three rows at stage 0, not partly advanced.
    EXPECT_EQ(window->projectDb->scalar("SELECT count(*) FROM 事故情景 WHERE jindu=0").toInt(), 3);
}

// With no hazard source the step returns its hint before starting a run, so the window is neither
// locked nor given a stop button.
TEST_F(ReleaseWindow, NothingToCalculateLocksNothing)
{
    openProject();
    const QString hint = window->Lbltishi->text();
    const bool hintShown = window->Lbltishi->isVisible();
    EXPECT_EQ(window->CalcLeakRelease(true), QStringLiteral("无危险源，不需要计算。请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    EXPECT_FALSE(window->runActive());
    EXPECT_FALSE(window->CMDBREAK->isVisible());
    EXPECT_TRUE(window->Pictleft->isEnabled());
    EXPECT_EQ(window->Lbltishi->text(), hint) << "the status label is not touched";
    EXPECT_EQ(window->Lbltishi->isVisible(), hintShown);
}

} // namespace
} // namespace quarnel::test
