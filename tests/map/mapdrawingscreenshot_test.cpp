// The map's drawing modes to look at: a pipeline route being drawn (three vertices placed,
// the open segment following the pointer), a population area drawn and stored, or the same
// after the population panel's 关闭. Run by
// scripts/map-drawing-screenshot.sh under Xvfb, which names the picture and the drawing;
// skipped otherwise.
#include "map/mapviewfixture.h"
#include "support/screencapture.h"
#include "map/regionalmapimage.h"

#include "app/modukey.h"
#include "platform/listselection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <string>

using namespace quarnel;
using MapDrawingScreenshot = quarnel::test::MapViewFixture;

namespace {

int rowNamed(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(text))
            return i;
    return -1;
}

} // namespace

TEST_F(MapDrawingScreenshot, DISABLED_Drawing)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    const char* drawing = std::getenv("QUARNEL_SCREENSHOT_DRAWING");
    if (target == nullptr || drawing == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT and QUARNEL_SCREENSHOT_DRAWING (route, area, area-closed)";
    const std::string which = drawing;

    ASSERT_TRUE(test::regionalMapImage().save(test::qpath(project.folder() / "REGION.BMP"), "BMP"));
    project.setMapField(db::schema::Map::picture, db::Value("REGION.BMP"));
    const int a = project.addEnterprise("甲化工厂", "储罐区", "1000,720|1500,720|1500,1080|1000,1080|");
    test::HazardSourceFields tank;
    tank.enterpriseId = a;
    tank.category = "柱形罐";
    tank.name = "1号储罐";
    tank.x1 = 1120.0;
    tank.y1 = 950.0;
    project.addHazardSource(tank);
    test::HazardSourceFields pipe;
    pipe.enterpriseId = a;
    pipe.name = "液氨输送管线";
    pipe.category = "长压力管道";
    project.addHazardSource(pipe);
    test::PopulationAreaFields area;
    area.name = "东湖居住区";
    project.addPopulationArea(area);
    setLayer(1, 1, colourValue(QColor(255, 120, 0)));

    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    project.close();
    dialogs.answerOpenFile(test::qpath(project.databasePath()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);

    MapPicture* pic = window->Pic1;
    const float height = pic->heightTwips();
    // a world point as a pixel of the picture (10 twips per metre, 15 twips per pixel)
    const auto pixel = [&](double x, double y) {
        return QPointF(x * window->mapScale / 15.0, (height - y * window->mapScale) / 15.0);
    };
    const auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButton button) {
        QMouseEvent event(type, p, pic->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &event);
    };
    const auto moveTo = [&](QPointF p) { send(QEvent::MouseMove, p, Qt::NoButton); };
    const auto clickAt = [&](QPointF p) {
        moveTo(p);
        send(QEvent::MouseButtonPress, p, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    };

    if (which == "route") {
        window->mnu_datawxy_Click();
        selectItem(window->Listqy, rowNamed(window->Listqy, QStringLiteral("甲化工厂")));
        const int row = rowNamed(window->Listwxy, QStringLiteral("液氨输送管线"));
        ASSERT_GE(row, 0);
        selectItem(window->Listwxy, row);
        ASSERT_TRUE(window->hazardIsPipeline);
        window->mnu_wxybd_Click();
        clickAt(pixel(1100, 720));
        clickAt(pixel(1100, 620));
        clickAt(pixel(900, 540));
        // the pointer rests where the fourth vertex will go: the open segment follows it
        moveTo(pixel(700, 500));
    } else {
        window->mnu_dataren_Click();
        selectItem(window->Listren, rowNamed(window->Listren, QStringLiteral("东湖居住区")));
        window->mnu_renbd_Click();
        for (const auto& [x, y] : {std::pair{80.0, 440.0}, {820.0, 430.0}, {840.0, 700.0}, {400.0, 760.0}, {60.0, 700.0}})
            clickAt(pixel(x, y));
        QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &enter);
        moveTo(pixel(900, 500));
        // the panel closed: the stored area stays on the map, drawn with its layer
        if (which == "area-closed")
            window->Cmdcloseren_Click();
    }
    ASSERT_TRUE(test::captureScreen(QString::fromLocal8Bit(target)));
    dialogs.clearScript();
}
