// A project to look at: a drawn regional map with two enterprises, a population area,
// point hazard sources and a pipeline, each layer in its colour. Run by
// scripts/map-screenshot.sh under Xvfb, which captures the screen; skipped otherwise.
#include "map/mapviewfixture.h"
#include "platform/listselection.h"
#include "support/screencapture.h"
#include "map/regionalmapimage.h"

#include "app/modukey.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <string>

using namespace quarnel;
using MapScreenshot = quarnel::test::MapViewFixture;

namespace {

//! A site plan of 600 x 480 pixels: buildings, a tank farm and the plant roads.
QImage sitePlan()
{
    QImage plan(600, 480, QImage::Format_RGB32);
    plan.fill(QColor(250, 250, 244));
    QPainter p(&plan);
    p.setRenderHint(QPainter::Antialiasing);
    // the tanks and the unit lie where the project's hazard sources are
    p.setPen(QPen(QColor(160, 160, 160), 10));
    p.drawLine(0, 290, 600, 290);
    p.drawLine(360, 0, 360, 480);
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.setBrush(QColor(225, 225, 235));
    p.drawRect(30, 30, 150, 100);
    p.drawRect(380, 310, 180, 120);
    p.setBrush(Qt::NoBrush);
    p.drawRect(120, 160, 230, 110);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(170 + i * 80, 210), 22, 22);
    QFont font;
    font.setPixelSize(16);
    p.setFont(font);
    p.drawText(QPointF(60, 85), QStringLiteral("办公楼"));
    p.drawText(QPointF(200, 262), QStringLiteral("储罐区"));
    p.drawText(QPointF(440, 410), QStringLiteral("装置区"));
    p.drawText(QPointF(420, 60), QStringLiteral("甲化工厂 总平面布置图"));
    return plan;
}

} // namespace

TEST_F(MapScreenshot, DISABLED_ProjectWithEveryLayer)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";

    ASSERT_TRUE(test::regionalMapImage().save(test::qpath(project.folder() / "REGION.BMP"), "BMP"));
    project.setMapField(db::schema::Map::picture, db::Value("REGION.BMP"));
    // world metres: x east, y north; the picture covers 0..1800 and 0..1200
    const int a = project.addEnterprise("甲化工厂", "储罐区",
                                        "1000,720|1500,720|1500,1080|1000,1080|");
    const int b = project.addEnterprise("乙石化公司", "",
                                        "1250,150|1700,150|1700,520|1400,520|1250,380|");
    test::PopulationAreaFields area;
    area.name = "东湖居住区";
    area.outline = "60,420|800,420|800,720|60,720|";
    project.addPopulationArea(area);
    test::HazardSourceFields tank;
    tank.enterpriseId = a;
    tank.category = "柱形罐";
    for (const auto& [x, y] : {std::pair{1120.0, 950.0}, {1200.0, 950.0}, {1280.0, 950.0}, {1380.0, 820.0}}) {
        tank.x1 = x;
        tank.y1 = y;
        project.addHazardSource(tank);
    }
    tank.enterpriseId = b;
    tank.category = "球形罐";
    for (const auto& [x, y] : {std::pair{1400.0, 300.0}, {1550.0, 300.0}, {1550.0, 420.0}}) {
        tank.x1 = x;
        tank.y1 = y;
        project.addHazardSource(tank);
    }
    test::HazardSourceFields pipe;
    pipe.enterpriseId = b;
    pipe.category = "长压力管道";
    pipe.route = "1450,520|1450,620|1300,700|1300,760|";
    project.addHazardSource(pipe);
    // the site plan of 甲化工厂, registered: 15 picture units per metre from world (950, 680)
    ASSERT_TRUE(sitePlan().save(test::qpath(project.folder() / "PLAN.BMP"), "BMP"));
    project.db().execute("UPDATE 企业 SET 布局图='PLAN.BMP', left=950, bott=680, bili=15 WHERE id=?", {a});
    // the population layer gets a colour of its own so that the three layers differ
    setLayer(1, 1, colourValue(QColor(255, 120, 0)));

    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    // opened as the analyst opens it: "打开项目" and the project's database file
    project.close();
    dialogs.answerOpenFile(test::qpath(project.databasePath()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);
    if (std::getenv("QUARNEL_SCREENSHOT_ZOOM")) {
        window->mnu_masf_Click();
        window->Textsfbl->setText(QString::fromLocal8Bit(std::getenv("QUARNEL_SCREENSHOT_ZOOM")));
        window->Cmdblok_Click();
    }
    // QUARNEL_SCREENSHOT_LAYOUT=1 opens the registered site plan of 甲化工厂 in place of the map
    if (std::getenv("QUARNEL_SCREENSHOT_LAYOUT")) {
        window->Listqy->setCurrentRow(1);
        window->CMDbuju_Click();
    }
    // QUARNEL_SCREENSHOT_PANEL=weather, =areas or =enterprise opens that base-data panel over the map
    if (const char* panel = std::getenv("QUARNEL_SCREENSHOT_PANEL")) {
        if (std::string(panel) == "weather")
            window->mnu_dataqxtj_Click();
        else if (std::string(panel) == "areas")
            window->mnu_dataren_Click();
        else if (std::string(panel) == "enterprise") {
            window->mnu_datawxy_Click();
            quarnel::selectItem(window->Listqy, 1);
            window->mnu_QYms_Click();
        }
    }
    ASSERT_TRUE(test::captureScreen(QString::fromLocal8Bit(target)));
}
