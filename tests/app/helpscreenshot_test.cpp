// The help window to look at, opened as 帮助 → 使用手册 opens it, scrolled to the section
// named by QUARNEL_HELP_SECTION (an anchor of the page; the top when unset). Run by
// scripts/help-screenshot.sh under Xvfb, which captures the screen; skipped otherwise.
#include "app/helpwindow.h"
#include "support/formtestfixture.h"
#include "support/screencapture.h"

#include <QTextBrowser>

#include <cstdlib>

using HelpScreenshot = quarnel::test::FormtestFixture;

TEST_F(HelpScreenshot, DISABLED_TheHelpPage)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    }
    window->mnu_hlphlp_Click();
    quarnel::HelpWindow* help = window->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    help->move(0, 0);
    help->resize(1024, 768);
    quarnel::test::settleEvents(300);
    if (const char* section = std::getenv("QUARNEL_HELP_SECTION"); section != nullptr && *section != '\0')
        help->browser()->scrollToAnchor(QString::fromUtf8(section));
    ASSERT_FALSE(help->browser()->toPlainText().contains(QStringLiteral("找不到帮助文件"))) << "the page is there";
    ASSERT_TRUE(quarnel::test::captureScreen(QString::fromLocal8Bit(target)));
}
