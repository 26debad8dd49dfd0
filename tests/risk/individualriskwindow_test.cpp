// The individual-risk step run from the window: the long run over the window's status bar and
// commands, the raised wind speeds shown in the weather grid afterwards.
#include "platform/db/database.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/textdifference.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace quarnel::test {
namespace {

// Fixture that builds a small project on disk, points the window at it and loads it. Each test can
// add hazard sources to `project` before calling openProject.
class IndividualRiskWindow : public FormtestFixture {
protected:
    // The window's system database pointer is cleared before the base teardown runs, so the window
    // does not keep a pointer into `system` past this point.
    void TearDown() override
    {
        window->systemDb = nullptr; // the fixture owns the system database
        FormtestFixture::TearDown();
    }

    // Builds the layout: planning points at (0,0) and (400,400), one cylindrical tank at
    // (200,200), and one scenario for it at stage 2 with a failure probability of 1e-4 and a
    // whole-explosion risk radius of 30.
    void openProject()
    {
        project.insert("规划点", {{"x", 0.0}, {"y", 0.0}});
        project.insert("规划点", {{"x", 400.0}, {"y", 400.0}});
        HazardSourceFields f;
        f.category = "柱形罐";
        f.x1 = 200.0f;
        f.y1 = 200.0f;
        const int source = project.addHazardSource(f);
        // Stage (jindu) 2 is the state a scenario is in before this step. A finished run moves it
        // to 3.
        project.insert("事故情景", {{"id", source},
                                    {"失效概率", static_cast<double>(1e-4f)},
                                    {"整体爆炸", -1},
                                    {"整体爆炸全概率", 1.0},
                                    {"整体爆炸风险半径1", 30.0},
                                    {"jindu", 2}});
        // The database and path must be set before LoadProject, which reads both.
        window->systemDb = &system.db();
        window->projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(window->LoadProject());
    }

    FixtureProject project;
    FixtureSystem system;
};

TEST_F(IndividualRiskWindow, ARunStoresTheGridShowsRaisedSpeedsAndLeavesTheWindowAtRest)
{
    openProject();
    // Row 2, column 1 of the weather grid gets a wind speed of 0.8, which the run is expected to
    // raise to 1.2.
    setCellText(window->gdqx, 2, 1, QStringLiteral("0.8"));
    int mode = 1;
    // An empty result means the run went through without a refusal message.
    EXPECT_EQ(window->CalcIndividualRisk(mode), QString());
    EXPECT_EQ(cellText(window->gdqx, 2, 1), QStringLiteral("1.2")) << "the raised speed is shown";
    EXPECT_FALSE(window->runActive());
    EXPECT_FALSE(window->CMDBREAK->isEnabled());
    EXPECT_FALSE(window->Progress1->isVisible());
    EXPECT_FALSE(window->Progress2->isVisible());
    EXPECT_FALSE(window->Lbltishi->isVisible());
    EXPECT_TRUE(window->Pictleft->isEnabled()) << "the commands are unlocked";
    // The 1e-10 tolerance covers the gap between 1e-4f widened to double and 1e-4.
    EXPECT_NEAR(window->projectDb->scalar("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=200 AND y=200").toDouble(),
                1e-4, 1e-10);
    EXPECT_EQ(window->projectDb->scalar("SELECT jindu FROM 事故情景").toInt(), 3);
    // The stage is now 3, so a second call returns the "already calculated" text and does nothing
    // more.
    EXPECT_EQ(window->CalcIndividualRisk(mode), QStringLiteral("已计算")) << "a second run has nothing to do";
}

// A pipeline whose route cannot be laid out: the window names it once, the run goes on with
// the other sources, and the chain is not stopped.
TEST_F(IndividualRiskWindow, APipelineWhoseRouteCannotBeLaidOutIsNamedOnceAndTheRunGoesOn)
{
    HazardSourceFields pipe;
    pipe.name = "输气管道";
    pipe.category = "长压力管道";
    pipe.x1 = 100.0f;
    pipe.y1 = 100.0f;
    // A route with only one coordinate pair, which the window cannot lay out.
    pipe.route = "100,100|";
    // The pipeline is added before openProject, so the project the window loads holds both
    // sources.
    const int source = project.addHazardSource(pipe);
    project.insert("事故情景", {{"id", source},
                                {"失效概率", static_cast<double>(1e-4f)},
                                {"整体爆炸", -1},
                                {"整体爆炸全概率", 1.0},
                                {"整体爆炸风险半径1", 30.0},
                                {"jindu", 2}});
    openProject();
    // The message is registered before the run, so the dialog stub can answer it.
    dialogs.expectMessage(QStringLiteral("危险源输气管道的管线走向无法读取，未参加计算！"));
    int mode = 1;
    EXPECT_EQ(window->CalcIndividualRisk(mode), QString());
    EXPECT_SAME_TEXT(dialogs.messages(), QStringList{QStringLiteral("危险源输气管道的管线走向无法读取，未参加计算！")});
    EXPECT_NEAR(window->projectDb->scalar("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=200 AND y=200").toDouble(),
                1e-4, 1e-10)
        << "the point source is calculated";
    // An exact 0 at the pipeline's location shows it took no part in the run.
    EXPECT_EQ(window->projectDb->scalar("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=100 AND y=100").toDouble(), 0);
}

} // namespace
} // namespace quarnel::test
