// Individual-risk contours to look at: a stored risk grid with hills around three sources of a
// plant, three levels traced and drawn through the contour panel over a regional map.
// Run by scripts/contour-screenshot.sh under Xvfb, which names the picture; skipped otherwise.
#include "map/mapviewfixture.h"
#include "map/regionalmapimage.h"
#include "support/screencapture.h"

#include "app/modukey.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <cstdlib>

using namespace quarnel;
using ContourScreenshot = quarnel::test::MapViewFixture;

namespace {


} // namespace

TEST_F(ContourScreenshot, DISABLED_ThreeLevelsAroundAPlant)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";

    ASSERT_TRUE(test::regionalMapImage().save(test::qpath(project.folder() / "REGION.BMP"), "BMP"));
    project.setMapField(db::schema::Map::picture, db::Value("REGION.BMP"));
    const int plant = project.addEnterprise("甲化工厂", "储罐区", "1000,720|1500,720|1500,1080|1000,1080|");
    struct Source { const char* name; float x, y, peak, spread; };
    const Source sources[] = {
        {"液化气球罐", 1150, 850, 3e-4f, 30000}, {"液氨储罐", 1350, 950, 1e-4f, 60000}, {"汽油罐区", 1250, 780, 5e-5f, 15000}};
    for (const Source& s : sources) {
        test::HazardSourceFields f;
        f.enterpriseId = plant;
        f.name = s.name;
        f.x1 = s.x;
        f.y1 = s.y;
        project.addHazardSource(f);
    }
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    {
        db::Database::Transaction tx(project.db());
        for (float x = 0; x <= 1800; x += 10)
            for (float y = 0; y <= 1200; y += 10) {
                float risk = 0;
                for (const Source& s : sources) {
                    const float d2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
                    risk += s.peak * std::exp(-d2 / s.spread);
                }
                project.insert("个人风险点", {{"x", x}, {"y", y}, {"risk", risk}, {"yselect", -1}});
            }
        tx.commit();
    }
    project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-5', \"1线色\"=255, "
                         "\"2线选\"=1, \"2线值\"='1E-6', \"2线色\"=33023, \"3线选\"=1, \"3线值\"='1E-7', "
                         "\"3线色\"=16711680, \"4线选\"=0, \"5线选\"=0, 追踪1='0', 追踪2='0', 追踪3='0'");

    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    project.close();
    dialogs.answerOpenFile(test::qpath(project.databasePath()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);
    Formtest& w = *window;
    w.mnu_huafxdzx_x_Click();
    ASSERT_FALSE(w.Framefxren->isHidden());
    dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
    w.Cmddzcz->click();
    w.CMDFXDZ->click();
    ASSERT_TRUE(test::captureScreen(QString::fromLocal8Bit(target), 1200));
}
