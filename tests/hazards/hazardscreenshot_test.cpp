// The hazard-source and scenario panels to look at: a storage tank, a pipeline and the
// scenario editor over a small project. Run by scripts/hazard-screenshot.sh under Xvfb,
// which names the picture and the panel; skipped otherwise.
#include "hazardwindow.h"

#include "app/modukey.h"

#include "support/screencapture.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <string>

using HazardScreenshot = hazards::test::HazardWindow;

// The DISABLED_ prefix keeps gtest from running this unless disabled tests are asked for, so an
// ordinary test run never takes a capture.
TEST_F(HazardScreenshot, DISABLED_Panel)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    const char* panel = std::getenv("QUARNEL_SCREENSHOT_PANEL");
    // Both variables are needed, one for where the picture goes and one for which panel to fill,
    // so a run missing either one is skipped rather than failed.
    if (target == nullptr || panel == nullptr) {
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT and QUARNEL_SCREENSHOT_PANEL (tank, pipeline, scenarios)";
    }
    // Any value other than "pipeline" fills the tank form, so "scenarios" edits the scenarios of a
    // tank.
    const std::string which = panel;
    const int qy = project.addEnterprise("甲化工厂");
    // The window is placed on the primary screen before it is shown, so the screen capture
    // includes it.
    quarnel::placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    if (which == "pipeline") {
        pick("Combwxy", QStringLiteral("长压力管道"));
        text(3)->setText(QStringLiteral("液氨输送管线"));
        text(6)->setText("1535");
        window->lblwzmc->setText(QStringLiteral("氨"));
        text(0)->setText("150");
        text(7)->setText("2.5");
        window->CmbYL->setEditText("1.6");
        // Setting the edit text alone would not run the combo's key-up handler, so it is called
        // directly to react to the typed pressure.
        window->CmbYL_KeyUp(0);
    } else {
        pick("Combwxy", QStringLiteral("柱形罐"));
        text(3)->setText(QStringLiteral("1号汽油储罐"));
        text(6)->setText("1201");
        window->lblwzmc->setText(QStringLiteral("汽油"));
        text(0)->setText("150");
        text(2)->setText("600");
        text(4)->setText("5000");
        text(7)->setText("20");
        window->Cmbwd->setEditText(QStringLiteral("常温"));
        window->Cmbwd_KeyUp(0);
        window->CmbYL->setEditText(QStringLiteral("常压"));
        window->CmbYL_KeyUp(0);
        component(0)->setChecked(true);
        component(1)->setChecked(true);
        component(4)->setChecked(true);
    }
    click("Cmdeditwxyms");
    // A save that opens any dialog fails here and prints its messages, so the picture never shows
    // a refused form.
    ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
    if (which == "scenarios") {
        trigger("mnu_sgqj");
        // The first scenario row is selected before its editor is opened.
        pick(window->Listsgqj, 1);
        click("Cmdeditsg");
    } else {
        trigger("mnu_wxyms");
    }
    (void)qy;
    // The target path comes from the environment in the local 8-bit encoding, and the capture must
    // succeed for the test to pass.
    ASSERT_TRUE(quarnel::test::captureScreen(QString::fromLocal8Bit(target)));
    dialogs.clearScript();
}
