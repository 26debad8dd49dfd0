// The command "风险计算" from the window: the four steps in order over a small project
// through the built model library and catalogue, and where the chain stops.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "map/mappicture.h"
#include "map/mapplacementstore.h"
#include "platform/picturebox.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/textdifference.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace quarnel::test {
namespace {

namespace s = db::schema;

double single(double v) { return static_cast<double>(static_cast<float>(v)); }

class CalculationChain : public FormtestFixture {
protected:
    void TearDown() override
    {
        window->systemDb = nullptr; // the fixture owns the system database
        FormtestFixture::TearDown();
    }

    //! A gasoline tank with a bund at (200, 200) and its two leak rows at `stage`, a
    //! residential area east of it and the two corners of the calculation area.
    int addGasolineTank(int stage)
    {
        project.insert(s::RegionCorner::table, {{"x", 0.0}, {"y", 0.0}});
        project.insert(s::RegionCorner::table, {{"x", 600.0}, {"y", 600.0}});
        const int source = addTank("汽油储罐", stage, db::Value(single(200)));
        PopulationAreaFields area;
        area.name = "东村";
        area.people = 300;
        area.outline = "260,150|360,150|360,250|260,250|";
        area.area = 10000;
        project.addPopulationArea(area);
        return source;
    }

    //! A gasoline tank with a bund at (`at`, `at`) (Null: never placed on the map) and its two
    //! leak rows at `stage`.
    int addTank(const char* name, int stage, const db::Value& at, int enterprise = 0)
    {
        namespace t = s::HazardSource;
        const int source = static_cast<int>(project.insert(
            t::table, {{t::enterpriseId, enterprise},
                       {t::name, name},
                       {t::category, "柱形罐"},
                       {t::phase, "0液态"},
                       {t::substanceNumber, 1051},
                       {t::temperature, single(20)},
                       {t::pressure, 0.0},
                       {t::bundArea, 800.0},
                       {t::inventory, 1000.0},
                       {t::unitCount, 1.0},
                       {t::pipeDiameter, 150.0},
                       {t::pipeMaxFlow, 0.0},
                       {t::leakDuration, 10.0},
                       {t::containment, 0.0},
                       {t::x1, at},
                       {t::y1, at}}));
        struct Row {
            const char* mode;
            double size, frequency;
        };
        for (const Row& r : {Row{"容器中孔泄漏", 25, 1e-4}, Row{"容器整体破裂", 500, 5e-6}}) {
            namespace c = s::Scenario;
            project.insert(c::table, {{c::sourceId, source},
                                      {c::failureMode, r.mode},
                                      {c::frequency, single(r.frequency)},
                                      {c::holeSize, r.size},
                                      {c::componentId, "4"},
                                      {c::continuous, db::Value::boolean(true)},
                                      {c::vapourCloudExplosion, db::Value::boolean(true)},
                                      {c::poolFire, db::Value::boolean(true)},
                                      {c::stage, stage}});
        }
        return source;
    }

    void openProject()
    {
        window->systemDb = &system.db();
        window->projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(window->LoadProject());
        window->show();
    }

    //! An enterprise whose registered layout drawing PLAN.BMP lies in the project folder.
    void addEnterpriseWithLayoutDrawing()
    {
        const int enterprise = project.addEnterprise("甲化工厂", "", "100,100|300,100|300,300|100,300|");
        QImage drawing(100, 80, QImage::Format_RGB32);
        drawing.fill(Qt::yellow);
        ASSERT_TRUE(drawing.save(QString::fromStdString((project.folder() / "PLAN.BMP").string()), "BMP"));
        project.db().execute("UPDATE 企业 SET 布局图='PLAN.BMP', left=0, bott=0, bili=20 WHERE id=?", {enterprise});
    }

    //! The enterprise's layout drawing opened in place of the regional map, as its button does.
    void openLayoutDrawing()
    {
        {
            const QSignalBlocker quiet(window->Listqy);
            window->Listqy->setCurrentRow(1);
        }
        window->CMDbuju->setText(QStringLiteral("打开企业内布局图"));
        window->CMDbuju_Click();
    }

    std::vector<int> stages()
    {
        std::vector<int> out;
        db::Recordset rows = window->projectDb->query("SELECT jindu FROM 事故情景 ORDER BY rowid");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            out.push_back(rows.field(0).isNull() ? -1 : rows.field(0).toInt());
        return out;
    }

    FixtureProject project;
    FixtureSystem system{FixtureSystem::Catalogue::AsBuilt};
};

TEST_F(CalculationChain, WithoutScenarioRowsOnlyTheReleaseStepSpeaks)
{
    openProject();
    dialogs.expectMessage(QStringLiteral("无危险源，不需要计算。请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    menuItem("mnu_XZfxgr")->trigger();
    EXPECT_SAME_TEXT(dialogs.messages(), QStringList{QStringLiteral("无危险源，不需要计算。请到[信息管理]->[企业与危险源信息]中添加危险源。")})
        << "no later step ran: the consequence step would have said \"无危险源可计算！\"";
    // nothing ran: no long run was started, the status bar is as the project left it
    EXPECT_FALSE(window->runActive());
    EXPECT_FALSE(window->CMDBREAK->isVisible());
    EXPECT_TRUE(window->mnu_XZfx->menuAction()->isEnabled());
}

TEST_F(CalculationChain, AFromScratchRunEndsWithoutAMessageAndEveryRowAtTheLastStage)
{
    const int source = addGasolineTank(0);
    addEnterpriseWithLayoutDrawing();
    openProject();
    const float regionalWidth = window->Pic1->widthTwips();
    openLayoutDrawing();
    ASSERT_FALSE(window->regionalMapShown) << "the layout drawing is on the map";
    ASSERT_NE(window->Pic1->widthTwips(), regionalWidth);
    bool regionalMapBackAtRelease = false;
    bool stopButtonShown = false;
    // the first yield to the event loop is inside the release step
    QTimer::singleShot(0, window.get(), [&] {
        regionalMapBackAtRelease = window->regionalMapShown
                                   && window->Lbltishi->text().startsWith(QStringLiteral("正在进行泄漏计算"));
        stopButtonShown = window->CMDBREAK->isVisible() && window->runActive();
    });
    menuItem("mnu_XZfxgr")->trigger();

    EXPECT_TRUE(regionalMapBackAtRelease) << "the regional map is back before the release step runs";
    EXPECT_EQ(window->CMDbuju->text(), QStringLiteral("调出整个区域地图"));
    EXPECT_FLOAT_EQ(window->Pic1->widthTwips(), regionalWidth) << "the regional map's picture again";
    EXPECT_TRUE(stopButtonShown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();
    expectWindowAtRest();
    EXPECT_EQ(stages(), (std::vector<int>{4, 4}));

    db::Database& pdb = *window->projectDb;
    // each step left its results: releases, outcome radii, the risk grid, the loss of life
    EXPECT_GT(pdb.scalar("SELECT min(泄漏量kg) FROM 事故情景").toDouble(), 0);
    EXPECT_GT(pdb.scalar("SELECT max(池火风险半径1) FROM 事故情景").toDouble(), 0);
    EXPECT_GT(pdb.scalar("SELECT count(*) FROM 事故后果 WHERE yselect<>0").toInt(), 0);
    const double nearRisk = pdb.scalar("SELECT max(risk) FROM 个人风险点 WHERE yselect<>0").toDouble();
    EXPECT_GT(nearRisk, 1e-7);
    EXPECT_LE(nearRisk, single(1e-4) + single(5e-6)) << "no place is at a higher risk than all rows together";
    EXPECT_GT(pdb.scalar("SELECT pll FROM 危险源 WHERE id=?", {source}).toDouble(), 0);

    // a second run finds every step done: no message, the stages stay
    menuItem("mnu_XZfxgr")->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(stages(), (std::vector<int>{4, 4}));
    expectWindowAtRest();
}

TEST_F(CalculationChain, RowsAlreadyReleasedGoOnToTheConsequences)
{
    addGasolineTank(0);
    openProject();
    ASSERT_EQ(window->CalcLeakRelease(true), QString());
    ASSERT_EQ(stages(), (std::vector<int>{1, 1}));
    menuItem("mnu_XZfxgr")->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(stages(), (std::vector<int>{4, 4}));
}

TEST_F(CalculationChain, AStopDuringTheReleaseLeavesEveryStageAsItWas)
{
    addGasolineTank(0);
    // a row already released by hand keeps its stage, the pending ones stay pending
    project.db().execute("UPDATE 事故情景 SET jindu=1, 泄漏量kg=5 WHERE rowid=(SELECT max(rowid) FROM 事故情景)");
    openProject();
    bool pressedInRelease = false;
    QTimer::singleShot(0, window.get(), [&] {
        pressedInRelease = window->Lbltishi->text().startsWith(QStringLiteral("正在进行泄漏计算"));
        window->CMDBREAK_MouseDown();
    });
    dialogs.expectMessage(QStringLiteral("计算被中断！"));
    menuItem("mnu_XZfxgr")->trigger();
    EXPECT_TRUE(pressedInRelease);
    EXPECT_SAME_TEXT(dialogs.messages(), QStringList{QStringLiteral("计算被中断！")}) << "no later step ran";
    EXPECT_EQ(stages(), (std::vector<int>{0, 1}));
    EXPECT_EQ(window->projectDb->scalar("SELECT count(*) FROM 事故后果 WHERE yselect<>0").toInt(), 0);
    expectWindowAtRest();
}

TEST_F(CalculationChain, AStopInALaterStepLeavesTheStagesThatStepPromises)
{
    struct Case {
        const char* step;
        int stageWhileRunning; // the stage every row holds while the step runs
        const char* message;
        std::vector<int> stagesAfter;
    };
    const Case cases[] = {
        {"consequences", 1, "计算被中断！", {1, 1}},
        {"individual risk", 2, "计算被中断！", {2, 2}},
        {"societal risk", 3, "社会风险计算被中断！", {3, 3}},
    };
    addGasolineTank(0);
    openProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        window->projectDb->execute("UPDATE 事故情景 SET jindu=0");
        const int shownBefore = static_cast<int>(dialogs.messages().size());
        bool pressed = false;
        // polled at every yield of the chain; presses the stop button once the step runs
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, window.get(), [&] {
            if (pressed || !window->runActive())
                return;
            const std::vector<int> now = stages();
            if (std::all_of(now.begin(), now.end(), [&](int stage) { return stage == c.stageWhileRunning; })) {
                pressed = true;
                window->CMDBREAK_MouseDown();
            }
        });
        poll.start();
        dialogs.expectMessage(QString::fromUtf8(c.message));
        menuItem("mnu_XZfxgr")->trigger();
        poll.stop();
        EXPECT_TRUE(pressed);
        EXPECT_EQ(dialogs.messages().size(), shownBefore + 1) << "no later step ran: "
                                                              << dialogs.messages().join(" | ").toStdString();
        EXPECT_EQ(stages(), c.stagesAfter);
        expectWindowAtRest();
    }
}

TEST_F(CalculationChain, ASourceNeverPlacedIsNamedOnceWhenTheChainEndsAndComputedOncePlaced)
{
    addGasolineTank(0);
    const int enterprise = project.addEnterprise("甲化工厂");
    const int unplaced = addTank("未标定储罐", 0, db::Value(), enterprise);
    openProject();
    dialogs.expectMessage(QStringLiteral("以下危险源没有在地图上标定位置"));
    menuItem("mnu_XZfxgr")->trigger();

    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(" | ").toStdString();
    const QString message = dialogs.messages().first();
    EXPECT_TRUE(message.contains(QStringLiteral("甲化工厂：未标定储罐"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("汽油储罐"))) << "the placed tank is computed";
    EXPECT_TRUE(message.contains(QStringLiteral("没有在地图上标定位置")));
    EXPECT_TRUE(message.contains(QStringLiteral("事故后果计算和个人风险计算没有计算这些危险源")));
    EXPECT_TRUE(message.contains(QStringLiteral("社会风险计算把它们放在地图坐标(0,0)处计算")));
    EXPECT_TRUE(message.contains(QStringLiteral("[信息管理]->[企业与危险源信息]")));
    EXPECT_TRUE(message.contains(QStringLiteral("“在图上标定位置”")));
    EXPECT_EQ(stages(), (std::vector<int>(4, 4)));
    expectWindowAtRest();
    db::Database& pdb = *window->projectDb;
    const auto poolFireRadius = [&] {
        return pdb.scalar("SELECT max(池火风险半径1) FROM 事故情景 WHERE id=?", {unplaced}).toDouble();
    };
    EXPECT_EQ(poolFireRadius(), 0) << "left out of the consequences";

    // one step run alone names them at its own end
    pdb.execute("UPDATE 事故情景 SET jindu=2");
    int mode = 1;
    dialogs.expectMessage(QStringLiteral("以下危险源没有在地图上标定位置"));
    EXPECT_EQ(window->CalcIndividualRisk(mode), QString());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("个人风险计算没有计算这些危险源")));
    EXPECT_FALSE(dialogs.messages().last().contains(QStringLiteral("事故后果"))) << "that step did not run";

    // placed on the map where the analyst is sent, the next chain computes its outcomes and risk
    pdb.execute("UPDATE 事故情景 SET jindu=4");
    ASSERT_TRUE(storeHazardSourcePoint(pdb, unplaced, 240, 200));
    const double pllBefore = pdb.scalar("SELECT sum(pll) FROM 危险源").toDouble();
    menuItem("mnu_XZfxgr")->trigger();
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(stages(), (std::vector<int>(4, 4)));
    EXPECT_GT(poolFireRadius(), 0);
    EXPECT_GT(pdb.scalar("SELECT pll FROM 危险源 WHERE id=?", {unplaced}).toDouble(), 0);
    EXPECT_NE(pdb.scalar("SELECT sum(pll) FROM 危险源").toDouble(), pllBefore);
}

} // namespace
} // namespace quarnel::test
