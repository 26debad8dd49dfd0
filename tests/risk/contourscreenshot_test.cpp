// Individual-risk contours to look at: a stored risk grid with hills around three sources of a
// plant, three levels traced and drawn through the contour panel over a regional map; and a
// level the whole region exceeds, its message on the screen.
// Run by scripts/contour-screenshot.sh under Xvfb, which names the picture; skipped otherwise.
#include "map/mapviewfixture.h"
#include "map/regionalmapimage.h"
#include "support/screencapture.h"
#include "support/textdifference.h"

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
#include <functional>
#include <vector>

using namespace quarnel;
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

//! A plant on the regional map, the risk grid over the map, the window opening the project.
class ContourScreenshot : public test::MapViewFixture {
protected:
    struct Source {
        const char* name;
        float x, y;
    };
    //! The regional map, the enterprise `plant` with `sources`, every scenario at stage 3, and the
    //! individual risk `risk` at every node of a 10 m grid over the map.
    void storeRegion(const char* plant, const char* boundary, const std::vector<Source>& sources,
                     const std::function<float(float, float)>& risk)
    {
        ASSERT_TRUE(test::regionalMapImage().save(test::qpath(project.folder() / "REGION.BMP"), "BMP"));
        project.setMapField(db::schema::Map::picture, db::Value("REGION.BMP"));
        const int enterprise = project.addEnterprise(plant, "储罐区", boundary);
        for (const Source& s : sources) {
            test::HazardSourceFields f;
            f.enterpriseId = enterprise;
            f.name = s.name;
            f.x1 = s.x;
            f.y1 = s.y;
            project.addHazardSource(f);
        }
        project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
        db::Database::Transaction tx(project.db());
        for (float x = 0; x <= 1800; x += 10)
            for (float y = 0; y <= 1200; y += 10)
                project.insert("个人风险点", {{"x", x}, {"y", y}, {"risk", risk(x, y)}, {"yselect", -1}});
        tx.commit();
    }
    //! The window over the screen, the project opened through 打开项目, the contour panel shown.
    void openContourPanel()
    {
        placeOverScreen(*window, *QGuiApplication::primaryScreen());
        window->show();
        project.close();
        dialogs.answerOpenFile(test::qpath(project.databasePath()));
        window->mnu_openpjxm_Click();
        ASSERT_TRUE(window->projectOpen);
        window->mnu_huafxdzx_x_Click();
        ASSERT_FALSE(window->Framefxren->isHidden());
    }
};

} // namespace

TEST_F(ContourScreenshot, DISABLED_ThreeLevelsAroundAPlant)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";

    struct Hill { float x, y, peak, spread; };
    const Hill hills[] = {{1150, 850, 3e-4f, 30000}, {1350, 950, 1e-4f, 60000}, {1250, 780, 5e-5f, 15000}};
    storeRegion("甲化工厂", "1000,720|1500,720|1500,1080|1000,1080|",
                {{"液化气球罐", 1150, 850}, {"液氨储罐", 1350, 950}, {"汽油罐区", 1250, 780}}, [&](float x, float y) {
                    float risk = 0;
                    for (const Hill& h : hills) {
                        const float d2 = (x - h.x) * (x - h.x) + (y - h.y) * (y - h.y);
                        risk += h.peak * std::exp(-d2 / h.spread);
                    }
                    return risk;
                });
    project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-5', \"1线色\"=255, "
                         "\"2线选\"=1, \"2线值\"='1E-6', \"2线色\"=33023, \"3线选\"=1, \"3线值\"='1E-7', "
                         "\"3线色\"=16711680, \"4线选\"=0, \"5线选\"=0, 追踪1='0', 追踪2='0', 追踪3='0'");

    ASSERT_NO_FATAL_FAILURE(openContourPanel());
    dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
    window->Cmddzcz->click();
    window->CMDFXDZ->click();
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

    storeRegion("电子材料厂", "1100,800|1400,800|1400,1000|1100,1000|", {{"砷化氢钢瓶库", 1250, 900}},
                [](float x, float y) {
                    const float d2 = (x - 1250) * (x - 1250) + (y - 900) * (y - 900);
                    return 2.6e-5f + 1e-3f * std::exp(-d2 / 200000);
                });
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
    ASSERT_NO_FATAL_FAILURE(openContourPanel());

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
    window->Cmddzcz->click();
    window->CMDFXDZ->click();
    closer.stop();
    EXPECT_TRUE(captured);
    EXPECT_SAME_TEXT(boxes, (QStringList{QStringLiteral("全区域个人风险均高于1e-5，没有1e-5等值线!"),
                                         QStringLiteral("等值线追踪完毕！")}));
    EXPECT_TRUE(test::captureScreen(drawnTarget, 1200));
    window.reset(); // before the dialogs it shows its messages through
}
