// The F-N chart to look at: a small project through the societal-risk step, the panel
// opened, the curves of the whole region and of one enterprise drawn against the
// criterion lines. Run by scripts/fn-chart-screenshot.sh under Xvfb, which captures the
// screen; skipped otherwise.
#include "app/formtest.h"
#include "app/modukey.h"
#include "calc/runcontrol.h"
#include "platform/db/schema.h"
#include "platform/listselection.h"
#include "risk/societalrisk.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/screencapture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdlib>

namespace quarnel::test {
namespace {

using db::Value;
namespace Scenario = db::schema::Scenario;

// Fixture for the screenshot: the project and system fixtures live as members, so they stay alive
// for the whole test while the window holds pointers into them.
class FnChartScreenshot : public FormtestFixture {
protected:
    // Clears the window's database pointers before the base teardown runs, so the window no longer
    // points at the fixture's databases while it is torn down.
    void TearDown() override
    {
        window->projectDb = nullptr;
        window->systemDb = nullptr;
        FormtestFixture::TearDown();
    }
    // Built with the test's sources and areas, then closed before the window opens the same
    // database file through its path.
    FixtureProject project;
    // Its database is handed to the window by address, so it has to outlive the window's use of
    // it.
    FixtureSystem system;
};

// Runs only when disabled tests are asked for and the picture path is set; otherwise it skips.
TEST_F(FnChartScreenshot, DISABLED_CurvesAgainstTheCriteria)
{
    // The variable's text is the path the captured picture is written to.
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr)
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";

    // two plants beside a town; pool fires, explosions and a toxic cloud
    const int a = project.addEnterprise("甲化工厂");
    const int b = project.addEnterprise("乙石化公司");
    // The two on-site areas are named with their enterprise's name and a colon before the area,
    // the form the per-enterprise scope matches literally.
    struct Area { const char* name; const char* outline; double area, people, presence; bool onSite; };
    const Area areas[] = {
        {"东湖居住区", "0,0|600,0|600,400|0,400|", 240000, 3000, 0.8, false},
        {"滨江小学", "650,100|750,100|750,200|650,200|", 10000, 800, 0.3, false},
        {"甲化工厂:生产区", "800,0|1000,0|1000,200|800,200|", 40000, 120, 0.5, true},
        {"乙石化公司:办公楼", "800,300|900,300|900,400|800,400|", 10000, 60, 0.5, true},
    };
    // Every area gets the same heat and blast protection of 0.5, so areas differ only in place,
    // size, people and presence.
    for (const Area& area : areas) {
        PopulationAreaFields fields;
        fields.name = area.name;
        fields.outline = area.outline;
        fields.area = area.area;
        fields.people = area.people;
        fields.presence = area.presence;
        fields.onSite = area.onSite;
        fields.heatProtection = 0.5;
        fields.blastProtection = 0.5;
        project.addPopulationArea(fields);
    }
    // The three radii go into the outcome's risk-radius columns as floats.
    struct Source { int enterprise; double x, y; double frequency; const char* outcome; double r1, r2, r3; };
    const Source sources[] = {
        {a, 900, 100, 2e-4, "池火", 60, 150, 300},  {a, 950, 150, 3e-5, "整体爆炸", 150, 400, 800},
        {b, 850, 350, 1e-4, "BLEVE", 80, 250, 600}, {b, 870, 330, 5e-6, "整体爆炸", 300, 700, 1200},
    };
    for (const Source& s : sources) {
        HazardSourceFields fields;
        fields.enterpriseId = s.enterprise;
        fields.x1 = s.x;
        fields.y1 = s.y;
        const int id = project.addHazardSource(fields);
        const std::string group = s.outcome;
        // Any outcome other than pool fire or BLEVE takes the whole-explosion switch, which covers
        // the two explosion rows.
        const char* switchField = group == "池火" ? Scenario::poolFire : group == "BLEVE" ? Scenario::bleve
                                                                                        : Scenario::wholeExplosion;
        // a fire's outcome frequency as 8 × the frequency at a weight of 0.125, within what a
        // fire writes; an explosion's weight of 1
        const bool fire = group != "整体爆炸";
        // The probability and radius column names are the outcome text with a suffix, so the group
        // text has to match the column prefix exactly.
        project.insert(Scenario::table, {{Scenario::sourceId, Value(id)},
                                         {Scenario::frequency, Value(static_cast<float>(s.frequency * (fire ? 8 : 1)))},
                                         {switchField, Value::boolean(true)},
                                         {group + "全概率", Value(fire ? 0.125f : 1.0f)},
                                         {group + "风险半径1", Value(static_cast<float>(s.r1))},
                                         {group + "风险半径2", Value(static_cast<float>(s.r2))},
                                         {group + "风险半径3", Value(static_cast<float>(s.r3))},
                                         {Scenario::stage, Value(3)}});
    }
    // The calculation gets a run control that never stops it, and then runs to the end.
    calc::SilentRunControl run;
    risk::SocietalRiskInput input;
    input.weather.windRose.assign(18, std::vector<std::string>(3, "5"));
    input.projectFolder = project.folder();
    // An empty status means the societal-risk rows that the chart reads were written.
    ASSERT_EQ(risk::CalcSocietalRisk(project.db(), input, run).status, "");

    Formtest& w = *window;
    w.systemDb = &system.db();
    w.projectDbPath = QString::fromStdString(project.databasePath().string());
    // The map picture is added while the fixture still has the project open, before it closes its
    // connection.
    project.addMapPicture();
    project.close();
    // Placing the window over the primary screen keeps it inside the area that the capture later
    // takes.
    placeOverScreen(w, *QGuiApplication::primaryScreen());
    w.show();
    // The window opens the project from the path set above.
    ASSERT_TRUE(w.LoadProject());
    w.mnu_huafxqx_x_Click();
    selectItem(w.Combcn, 2);
    // The first draw, with Combcn at index 2.
    w.Cmdshfxtu_Click(); // the whole region
    selectItem(w.Cmbqy, 1);
    // The second draw on the same panel, after changing Cmbqy and Combcn.
    selectItem(w.Combcn, 1);
    w.Cmdshfxtu_Click(); // 甲化工厂's sources, its own people

    // The capture is taken after both draws. It has to succeed, or the test fails with no picture
    // written.
    ASSERT_TRUE(captureScreen(QString::fromLocal8Bit(target)));
}

} // namespace
} // namespace quarnel::test
