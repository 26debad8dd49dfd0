// Individual-risk contours to look at: a stored risk grid with hills around three sources of a
// plant, three levels traced and drawn through the contour panel over a regional map; and a
// level the whole region exceeds, its message on the screen.
// Run by scripts/contour-screenshot.sh under Xvfb, which names the picture; skipped otherwise.
#include "map/mapviewfixture.h"
#include "map/regionalmapimage.h"
#include "support/screencapture.h"

#include "app/modukey.h"
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdlib>

using namespace quarnel;
using ContourScreenshot = quarnel::test::MapViewFixture;

namespace {

//! Message boxes in Qt's own boxes on the screen; every other dialog as `scripted` answers it.
class MessagesOnScreen final : public Dialogs {
public:
    MessagesOnScreen(Dialogs& scripted, Dialogs& onScreen) : scripted_(scripted), onScreen_(onScreen) {}

protected:
    DialogAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override
    {
        return onScreen_.message(text, title, buttons, icon);
    }
    std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                        const QString& defaultText) override
    {
        return scripted_.inputText(prompt, title, defaultText);
    }
    std::optional<QString> showOpenDialog(const QString& title, const QString& folder, const QString& filter,
                                          const QString& fileName) override
    {
        return scripted_.openFileName(title, folder, filter, fileName);
    }
    std::optional<QString> showSaveDialog(const QString& title, const QString& folder, const QString& filter,
                                          const QString& fileName) override
    {
        return scripted_.saveFileName(title, folder, filter, fileName);
    }
    std::optional<QColor> showColourDialog(const QColor& initial, const QString& title) override
    {
        return scripted_.chooseColor(initial, title);
    }
    void openWithDesktop(const QString& path, std::function<void(bool opened)> whenFinished) override
    {
        scripted_.openDocument(path, std::move(whenFinished));
    }

private:
    Dialogs& scripted_;
    Dialogs& onScreen_;
};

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

// A level the whole region exceeds: an arsine store whose individual risk is at least 2.6e-5 on
// every node of the map. Tracing 1E-4 and 1E-5 shows, in its own box over the contour panel,
// that the whole region lies above 1E-5 (the first picture, QUARNEL_SCREENSHOT); drawing then
// shows the 1E-4 line alone (the second, the same name ending in "-drawn").
TEST_F(ContourScreenshot, DISABLED_ALevelTheWholeRegionExceeds)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    QString drawnTarget = QString::fromLocal8Bit(target);
    drawnTarget.insert(drawnTarget.lastIndexOf(u'.') < 0 ? drawnTarget.size() : drawnTarget.lastIndexOf(u'.'),
                       QStringLiteral("-drawn"));

    ASSERT_TRUE(test::regionalMapImage().save(test::qpath(project.folder() / "REGION.BMP"), "BMP"));
    project.setMapField(db::schema::Map::picture, db::Value("REGION.BMP"));
    const int plant = project.addEnterprise("电子材料厂", "气瓶库", "1100,800|1400,800|1400,1000|1100,1000|");
    test::HazardSourceFields store;
    store.enterpriseId = plant;
    store.name = "砷化氢钢瓶库";
    store.x1 = 1250;
    store.y1 = 900;
    project.addHazardSource(store);
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    {
        db::Database::Transaction tx(project.db());
        for (float x = 0; x <= 1800; x += 10)
            for (float y = 0; y <= 1200; y += 10) {
                const float d2 = (x - 1250) * (x - 1250) + (y - 900) * (y - 900);
                const float risk = 2.6e-5f + 1e-3f * std::exp(-d2 / 200000);
                project.insert("个人风险点", {{"x", x}, {"y", y}, {"risk", risk}, {"yselect", -1}});
            }
        tx.commit();
    }
    project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-4', \"1线色\"=255, "
                         "\"2线选\"=1, \"2线值\"='1E-5', \"2线色\"=33023, \"3线选\"=0, \"4线选\"=0, "
                         "\"5线选\"=0, 追踪1='0', 追踪2='0'");

    // the window shows its messages in Qt's boxes
    QtDialogs onScreen;
    MessagesOnScreen shown(dialogs, onScreen);
    window.reset();
    window = std::make_unique<Formtest>(shown, QString::fromStdString(test::programFolder().string()));
    ASSERT_TRUE(window->Form_Load());
    onScreen.setParentWindow(window.get());
    placeOverScreen(*window, *QGuiApplication::primaryScreen());
    window->show();
    project.close();
    dialogs.answerOpenFile(test::qpath(project.databasePath()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);
    Formtest& w = *window;
    w.mnu_huafxdzx_x_Click();
    ASSERT_FALSE(w.Framefxren->isHidden());

    // each box is closed once it has been seen; the first is the level 1E-5
    QStringList boxes;
    bool captured = false;
    bool busy = false; // the capture handles events, this timer's among them
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (busy || box == nullptr)
            return;
        busy = true;
        boxes << box->text();
        if (!captured)
            captured = test::captureScreen(QString::fromLocal8Bit(target), 800);
        box->button(QMessageBox::Ok)->click();
        busy = false;
    });
    closer.start(300);
    w.Cmddzcz->click();
    w.CMDFXDZ->click();
    closer.stop();
    EXPECT_TRUE(captured);
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("全区域个人风险均高于1e-5，没有1e-5等值线!"), QStringLiteral("等值线追踪完毕！")}));
    EXPECT_TRUE(test::captureScreen(drawnTarget, 1200));
    window.reset(); // before the dialogs it shows its messages through
}
