// The substance form to look at: the shipped catalogue opened on ammonia. Run by
// scripts/substance-screenshot.sh under Xvfb, which captures the screen; skipped otherwise.
#include "basedata/formwhp.h"
#include "support/fixtureproject.h"
#include "support/scripteddialogs.h"

#include "support/screencapture.h"
#include "platform/qtdialogs.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(SubstanceScreenshot, DISABLED_AmmoniaInTheShippedCatalogue)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    }
    quarnel::test::ScriptedDialogs dialogs;
    quarnel::test::FixtureSystem shipped(quarnel::test::FixtureSystem::Catalogue::AsBuilt);
    basedata::Formwhp form(dialogs, shipped.db(), nullptr);
    form.preselectSubstanceNo = 1535;
    form.Form_Load();
    form.move(20, 20);
    form.show();
    ASSERT_TRUE(quarnel::test::captureScreen(QString::fromLocal8Bit(target)));
}

namespace {

//! Opens the form on the shipped catalogue at substance `number`, types `typed` into property box
//! `box` and saves: the refusal's message box is captured into QUARNEL_SCREENSHOT while it shows,
//! then closed; the form, still editing, into QUARNEL_SCREENSHOT_AFTER when that is set.
void captureRefusal(int number, int box, const QString& typed)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    }
    quarnel::QtDialogs dialogs;
    quarnel::test::FixtureSystem shipped(quarnel::test::FixtureSystem::Catalogue::AsBuilt);
    basedata::Formwhp form(dialogs, shipped.db(), nullptr);
    form.preselectSubstanceNo = number;
    form.Form_Load();
    form.move(20, 20);
    form.show();
    form.Cmdedit->click();
    form.Textwz[static_cast<std::size_t>(box)]->setText(typed);
    bool captured = false;
    // the message box is modal: the picture is taken while it shows, then it is closed
    QTimer::singleShot(500, [&captured, target] {
        captured = quarnel::test::captureScreen(QString::fromLocal8Bit(target));
        if (QWidget* message = QApplication::activeModalWidget())
            message->close();
    });
    form.Cmdedit->click();
    EXPECT_TRUE(captured);
    EXPECT_EQ(form.Cmdedit->text(), QStringLiteral("存盘"));
    if (const char* after = std::getenv("QUARNEL_SCREENSHOT_AFTER")) {
        EXPECT_TRUE(quarnel::test::captureScreen(QString::fromLocal8Bit(after)));
    }
}

}  // namespace

// The same form refusing a boiling range typed for petrol, with its message box on the screen.
TEST(SubstanceScreenshot, DISABLED_ABoilingRangeRefused)
{
    captureRefusal(1051, 4, QStringLiteral("40~200"));
}

// A lower explosion limit typed with a decimal comma for ammonia: refused by name and range.
TEST(SubstanceScreenshot, DISABLED_ALowerExplosionLimitThatIsNoNumberRefused)
{
    captureRefusal(1535, 5, QStringLiteral("15,5"));
}
