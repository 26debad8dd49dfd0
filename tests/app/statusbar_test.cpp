// The status bar of the main window between calculations, and the steps called with no project.
#include "support/formtestfixture.h"

#include <QProgressBar>
#include <QPushButton>

using namespace quarnel;
using StatusBar = quarnel::test::FormtestFixture;

TEST_F(StatusBar, ProgressBarsAndStopButtonAreHiddenUntilAStepRuns)
{
    window->show();
    EXPECT_TRUE(window->Progress1->isHidden());
    EXPECT_TRUE(window->Progress2->isHidden());
    EXPECT_TRUE(window->CMDBREAK->isHidden());
}

TEST_F(StatusBar, EveryStepRefusesWithoutAProject)
{
    ASSERT_EQ(window->projectDb, nullptr);
    int mode = 1;
    // each returns its refusal text instead of touching a database
    EXPECT_FALSE(window->CalcLeakRelease(true).isEmpty());
    EXPECT_FALSE(window->CalcConsequences(1).isEmpty());
    EXPECT_FALSE(window->CalcIndividualRisk(mode).isEmpty());
    EXPECT_EQ(window->CalcSocietalRisk(true),
              QStringLiteral("没有可以进行计算的危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    EXPECT_TRUE(window->Progress1->isHidden());
}
