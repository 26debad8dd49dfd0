// The example region to look at, in the stages of the risk calculation: the region as it
// opens ("before"), the calculation running with its status text, progress bars and stop
// button ("during"), the individual-risk contours drawn on the map afterwards ("after"),
// and the F-N chart of the region over the map ("fn").
// Run by scripts/example-region-screenshot.sh under Xvfb, which names the picture and the
// stage; skipped otherwise. It opens the example of the program folder itself, as the README's
// steps do, and follows those steps.
#include "exampleregionfixture.h"
#include "support/screencapture.h"

#include "app/modukey.h"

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
#include <QRadioButton>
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

    // The pictures show what an analyst sees: the program folder and its example, so the banner
    // names the example's place. The script shows the program folder where a user's checkout
    // would hold it (QUARNEL_SCREENSHOT_PROGRAM_FOLDER), keeps a copy of the example and puts it
    // back afterwards.
    const char* shown = std::getenv("QUARNEL_SCREENSHOT_PROGRAM_FOLDER");
    const fs::path folder = shown != nullptr && *shown != '\0' ? fs::path(shown) : programFolder();
    window.reset();
    window = std::make_unique<Formtest>(dialogs, QString::fromStdString(folder.string()));
    ASSERT_TRUE(window->Form_Load());
    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    dialogs.answerOpenFile(
        QString::fromStdString((folder / exampleFolderName / db::schema::projectDatabaseFile).string()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);
    // the whole region in the window, as the first step of the README leaves it
    window->mnu_masf_Click();
    window->Optsf[0]->setChecked(true);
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
    // the F-N chart as the panel opens, the way the README's last step draws it
    window->mnu_huafxqx_x_Click();
    window->Cmdshfxtu_Click();
    settleEvents(1500);
    ASSERT_TRUE(capture(target));
}

} // namespace
} // namespace quarnel::test
