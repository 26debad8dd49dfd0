// Closing the window, the stop button, help and the about box.
#include "app/frmabout.h"
#include "app/helpwindow.h"
#include "platform/longrun.h"
#include "support/formtestfixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextBrowser>

using namespace quarnel;
using Closing = quarnel::test::FormtestFixture;

TEST_F(Closing, RefusedWhileARunIsActive)
{
    window->show();
    {
        LongRun run(window->longRuns());
        EXPECT_TRUE(control<QPushButton>("CMDBREAK")->isEnabled());
        dialogs.expectMessage(QStringLiteral("系统正在计算不能关闭，请先中断或结束计算模块！"));
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        dialogs.expectMessage(QStringLiteral("系统正在计算不能关闭，请先中断或结束计算模块！"));
        window->mnu_exit_Click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->runActive()); // the run goes on
    }
    EXPECT_EQ(dialogs.messages().size(), 2);
    window->mnu_exit_Click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Closing, UnloadWithoutProjectClosesAndCancelsNothing)
{
    int cancel = 0;
    window->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(window->systemDb, nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Closing, StopButtonPressRequestsABreak)
{
    LongRun run(window->longRuns());
    EXPECT_FALSE(window->breakRequested());
    emit control<QPushButton>("CMDBREAK")->pressed();
    EXPECT_TRUE(window->breakRequested());
    EXPECT_TRUE(run.stopRequested());
}

TEST_F(Closing, RunLocksAndUnlocksTheProjectCommands)
{
    window->EnableMainCommands(true);
    {
        LongRun run(window->longRuns());
        EXPECT_FALSE(menuItem("mnu_data")->isEnabled());
        EXPECT_TRUE(menuItem("mnu_file")->isEnabled());
    }
    EXPECT_TRUE(menuItem("mnu_data")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("CMDBREAK")->isEnabled());
    EXPECT_TRUE(control("CMDBREAK")->isHidden());
}

TEST_F(Closing, HelpCommandShowsTheHelpPage)
{
    menuItem("mnu_hlphlp")->trigger();
    HelpWindow* help = window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->source().toLocalFile().endsWith(QStringLiteral("help/index.html")));
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Quarnel")));
}

TEST_F(Closing, AboutBoxLoadsHiddenShowsAndUnloads)
{
    window->loadAboutBox();
    ASSERT_NE(window->frmAbout(), nullptr);
    EXPECT_FALSE(window->frmAbout()->isVisible());
    EXPECT_FALSE(menuItem("mnu_about")->isVisible());
    window->mnu_about_Click();
    ASSERT_NE(window->frmAbout(), nullptr);
    EXPECT_TRUE(window->frmAbout()->isVisible());
    EXPECT_EQ(window->frmAbout()->cmdaboutOK->text(), QStringLiteral("确定"));
    window->frmAbout()->cmdaboutOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->frmAbout(), nullptr); // unloaded
    window->mnu_about_Click(); // loads and shows it again
    ASSERT_NE(window->frmAbout(), nullptr);
    EXPECT_TRUE(window->frmAbout()->isVisible());
}
