// The example region to look at, in the stages of the risk calculation: the region as it
// opens ("before"), the calculation running with its status text, progress bars and stop
// button ("during"), the individual-risk contours drawn on the map afterwards ("after"),
// and the F-N chart of the region over the map ("fn").
// Run by scripts/example-region-screenshot.sh under Xvfb, which names the picture and the
// stage; skipped otherwise.
#include "exampleregionfixture.h"
#include "support/screencapture.h"

#include "app/modukey.h"
#include "platform/listselection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <string>

namespace quarnel::test {
namespace {

using ExampleRegionScreenshot = ExampleRegionFixture;

bool capture(const char* target)
{
    return captureScreen(QString::fromLocal8Bit(target), 0);
}

TEST_F(ExampleRegionScreenshot, DISABLED_BeforeDuringAfterTheRiskCalculation)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    const std::string stage = std::getenv("QUARNEL_SCREENSHOT_STAGE") ? std::getenv("QUARNEL_SCREENSHOT_STAGE") : "after";

    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    openExample();
    // the whole height of the region in the window: 1200 pixels at zoom 0.58
    window->mnu_masf_Click();
    window->Textsfbl->setText(QStringLiteral("0.58"));
    window->Cmdblok_Click();
    window->Cmdblcancel_Click();
    settleEvents(500);

    if (stage == "before") {
        settleEvents(1000);
        ASSERT_TRUE(capture(target));
        return;
    }
    if (stage == "during") {
        // the picture is taken from inside the run, while the consequence step shows its
        // progress and the stop button
        bool taken = false;
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // on a quick machine the consequence step lasts well under a second: the picture is
            // taken once both bars show and the first source is done
            if (taken || !window->Progress1->isVisible() || !window->Progress2->isVisible() ||
                window->Progress1->value() < 1 || !window->CMDBREAK->isVisible())
                return;
            if (!window->Lbltishi->text().contains(QStringLiteral("后果")))
                return;
            taken = true;
            QCoreApplication::processEvents();
            capture(target);
        });
        poll.start();
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        poll.stop();
        ASSERT_TRUE(taken) << "the run ended before its progress could be taken";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    // contours: trace and draw the selected levels of the contour panel
    window->mnu_huafxdzx_x_Click();
    dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
    window->Cmddzcz->click();
    window->CMDFXDZ->click();
    settleEvents(500);
    if (stage == "after") {
        window->Cmdclosefx_Click(); // the contours stay on the map
        settleEvents(1000);
        ASSERT_TRUE(capture(target));
        return;
    }
    // the F-N chart of the whole region, everybody
    window->mnu_huafxqx_x_Click();
    selectItem(window->Combcn, 2);
    window->Cmdshfxtu_Click();
    settleEvents(1500);
    ASSERT_TRUE(capture(target));
}

} // namespace
} // namespace quarnel::test
