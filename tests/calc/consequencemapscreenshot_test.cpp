// Consequence maps to look at: a pool-fire circle, a flash-fire cloud turned by the
// wind and a pipeline's fire corridors, each drawn through the consequence map panel.
// Run by scripts/consequence-map-screenshot.sh under Xvfb, which names the pictures;
// skipped otherwise.
#include "map/mapviewfixture.h"
#include "support/screencapture.h"
#include "map/regionalmapimage.h"

#include "app/modukey.h"

#include "platform/listselection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <cstdlib>

using namespace quarnel;
using ConsequenceMapScreenshot = quarnel::test::MapViewFixture;

namespace {

db::Value single(double v) { return db::Value(static_cast<float>(v)); }

void capture(const std::string& file)
{
    ASSERT_TRUE(test::captureScreen(QString::fromStdString(file), 1200));
}

} // namespace

TEST_F(ConsequenceMapScreenshot, DISABLED_PoolFireFlashFireAndPipeline)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture name stem to write";
    const std::string stem = target;

    ASSERT_TRUE(test::regionalMapImage().save(test::qpath(project.folder() / "REGION.BMP"), "BMP"));
    project.setMapField(db::schema::Map::picture, db::Value("REGION.BMP"));
    const int a = project.addEnterprise("甲化工厂", "储罐区", "1000,720|1500,720|1500,1080|1000,1080|");
    test::HazardSourceFields tank;
    tank.enterpriseId = a;
    tank.name = "液化气球罐";
    tank.category = "球形罐";
    tank.x1 = 1200;
    tank.y1 = 900;
    const int tankId = project.addHazardSource(tank);
    test::HazardSourceFields pipe;
    pipe.enterpriseId = a;
    pipe.name = "天然气管道";
    pipe.category = "长压力管道";
    pipe.x1 = 300;
    pipe.y1 = 250;
    pipe.route = "300,250|900,250|900,500|1300,600|";
    const int pipeId = project.addHazardSource(pipe);
    const auto tankScenario = project.insert("事故情景", {{"id", tankId}, {"失效模式", "完全破裂"}, {"jindu", 2}});
    const auto pipeScenario = project.insert("事故情景", {{"id", pipeId}, {"失效模式", "管道断裂"}, {"jindu", 2}});
    auto outcome = [&](std::int64_t scenario, const char* mode, double r0, double r1, double r2, double r3) {
        project.insert("事故后果", {{"危险源名称", "x"}, {"ID", scenario}, {"事故情景", "s"}, {"灾害模式", mode},
                                    {"死亡半径", single(r0)}, {"重伤半径", single(r1)}, {"轻伤半径", single(r2)},
                                    {"多米诺半径", single(r3)}, {"yselect", db::trueValue}});
    };
    outcome(tankScenario, "池火", 60, 95, 140, 45);
    outcome(tankScenario, "闪火:1.5m/s,F类", 300, 0, 0, 0);
    project.insert("扩散结果", {{"qyID", a}, {"sgqjID", tankScenario}, {"灾害模式", "闪火"}, {"风向", 1},
                                {"大气稳定度", "6"}, {"风速", single(1.5)},
                                {"云团范围2", "0,0|40,30|120,52|220,48|300,0|"}, {"yselect", db::trueValue}});
    outcome(pipeScenario, "池火", 25, 45, 70, 30);

    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    project.close();
    dialogs.answerOpenFile(test::qpath(project.databasePath()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);
    Formtest& w = *window;
    w.mnu_SGHG_x_Click();
    for (int i = 0; i < 4; ++i)
        w.Chkhg[std::size_t(i)]->setChecked(true);

    // 1. the tank's pool fire: four circles
    w.Cmdhuahg->click();
    capture(stem + "-poolfire.png");

    // 2. its flash fire with the wind from the south-east (the cloud drifts north-west)
    w.Cmdqkmap->click();
    selectItem(w.Cmbzhms, 1);
    selectItem(w.CMBF, 3);
    w.Cmdhuahg->click();
    capture(stem + "-flashfire.png");

    // 3. the pipeline's pool fire: corridors along the route, the domino circle at its start
    w.Cmdqkmap->click();
    selectItem(w.Cmbwxy, 1);
    w.Cmdhuahg->click();
    capture(stem + "-pipeline.png");
}
