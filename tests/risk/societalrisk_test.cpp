// The societal-risk step on small projects: its gates, one complete run checked by hand,
// the stop, and the wind classes it builds.
#include "calc/runcontrol.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/societalrisk.h"
#include "risk/windclasses.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace quarnel::risk {
namespace {

using db::Value;
namespace Scenario = db::schema::Scenario;
namespace Source = db::schema::HazardSource;
namespace Result = db::schema::SocietalRisk;

calc::WeatherPanelInput weatherPanel(const std::string& speed = "3", const std::string& frequency = "5")
{
    calc::WeatherPanelInput panel;
    panel.windRose.assign(18, std::vector<std::string>(3));
    for (int d = 1; d <= 16; ++d) {
        panel.windRose[d][1] = speed;
        panel.windRose[d][2] = frequency;
    }
    panel.windRose[17][2] = "20";
    panel.meanWindSpeed = "3";
    panel.mapOffsetAngle = "0";
    return panel;
}

class SocietalRiskStep : public testing::Test {
protected:
    SocietalRiskResult runStep()
    {
        SocietalRiskInput input;
        input.weather = weather;
        input.projectFolder = project.folder();
        return CalcSocietalRisk(project.db(), input, run);
    }
    //! A point source with a pool fire of frequency factor 0.5 and radii 50, 200, 400 m.
    int addPoolFireSource(float x, float y, int stage = 3)
    {
        test::HazardSourceFields fields;
        fields.enterpriseId = enterprise;
        fields.x1 = x;
        fields.y1 = y;
        const int id = project.addHazardSource(fields);
        project.insert(Scenario::table, {{Scenario::sourceId, Value(id)},
                                         {Scenario::frequency, Value(1e-4f)},
                                         {Scenario::poolFire, Value::boolean(true)},
                                         {"池火全概率", Value(0.5f)},
                                         {"池火风险半径1", Value(50.0f)},
                                         {"池火风险半径2", Value(200.0f)},
                                         {"池火风险半径3", Value(400.0f)},
                                         {Scenario::stage, Value(stage)}});
        return id;
    }
    int addArea(const std::string& name, const std::string& outline, double area, double people, double presence,
                double heat, bool onSite)
    {
        test::PopulationAreaFields fields;
        fields.name = name;
        fields.outline = outline;
        fields.area = area;
        fields.people = people;
        fields.presence = presence;
        fields.heatProtection = heat;
        fields.onSite = onSite;
        return project.addPopulationArea(fields);
    }
    double pllOf(int source)
    {
        return project.db().scalar(std::string("SELECT pll FROM ") + Source::table + " WHERE id=?", {source}).toDouble();
    }

    test::FixtureProject project;
    calc::SilentRunControl run;
    calc::WeatherPanelInput weather = weatherPanel();
    int enterprise = project.addEnterprise("甲厂");
};

TEST_F(SocietalRiskStep, GatesChangeNothingButTheWindSpeeds)
{
    weather = weatherPanel("0.8");
    SocietalRiskResult result = runStep();
    EXPECT_EQ(result.status, "没有可以进行计算的危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
    EXPECT_EQ(result.weather.windRose[1][1], "1.2") << "the low speeds are raised before any gate";

    const int source = addPoolFireSource(1000, 1000, 2);
    EXPECT_EQ(runStep().status, "没有经过个人风险计算，不能进行社会风险计算！");
    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=NULL");
    EXPECT_EQ(runStep().status, "没有经过个人风险计算，不能进行社会风险计算！");

    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=3");
    EXPECT_EQ(runStep().status, "没有添加人口区域不能计算社会风险！请到[信息管理]->[人口分布信息]中添加人口区域。");

    addArea("缺系数", "0,0|10,0|10,10|", 50, 5, 1, 1, false);
    project.db().execute("UPDATE 人口密度 SET 人员存在率=NULL");
    EXPECT_NE(runStep().status.find("缺少人员存在率或防护系数"), std::string::npos);

    project.db().execute(std::string("UPDATE ") + Source::table + " SET pll=0.5");
    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=4");
    EXPECT_EQ(runStep().status, "已计算");
    EXPECT_EQ(pllOf(source), 0.5) << "a refused run leaves the loss of life alone";
    EXPECT_EQ(run.yields(), 0);
}

TEST_F(SocietalRiskStep, CompleteRunByHand)
{
    const int source = addPoolFireSource(1000, 1000);
    const int quiet = project.addHazardSource({});
    project.db().execute(std::string("UPDATE ") + Source::table + " SET pll=0.7 WHERE id=?", {quiet});
    // A lies inside the 50 m ring, C inside the 200 m ring only, B out of reach
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    addArea("B", "5000,5000|5100,5000|5100,5100|", 5000, 100, 1, 1, false);
    addArea("甲厂:C", "1100,990|1120,990|1120,1010|1100,1010|", 400, 7, 0.123, 1, true);
    // five rows of an earlier run
    for (int i = 0; i < 5; ++i)
        project.insert(Result::table, {{Result::area, Value("旧")}, {Result::selected, Value::boolean(true)}});
    const std::filesystem::path workbook = project.folder() / std::filesystem::u8path(rankingWorkbookFile);
    std::ofstream(workbook) << "old";

    const SocietalRiskResult result = runStep();
    EXPECT_EQ(result.status, "");
    EXPECT_FALSE(std::filesystem::exists(workbook)) << "the ranking is rebuilt from the new values";

    db::Recordset rows = project.db().query(std::string("SELECT * FROM ") + Result::table + " ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 5);
    // F = 0.5 × 1e-4; A: the 50 m ring, shielded from the heat (source outside), whole head count
    rows.moveTo(0);
    EXPECT_EQ(rows.field(Result::area).toText(), "A");
    EXPECT_FLOAT_EQ(static_cast<float>(rows.field(Result::probability).toDouble()), 5e-5f * 0.4f * 0.3f);
    EXPECT_EQ(rows.field(Result::deaths).toDouble(), 13);
    EXPECT_EQ(rows.field(Result::sourceId).toInt(), source);
    EXPECT_EQ(rows.field(Result::enterpriseId).toInt(), enterprise);
    EXPECT_FALSE(rows.field(Result::onSite).toBool());
    EXPECT_TRUE(rows.field(Result::selected).toBool());
    // C: the 200 m ring at 0.1 × F; A is passed by there, and the 400 m ring passes both by
    rows.moveTo(1);
    EXPECT_EQ(rows.field(Result::area).toText(), "甲厂:C");
    EXPECT_FLOAT_EQ(static_cast<float>(rows.field(Result::probability).toDouble()), 0.1f * 5e-5f * 0.123f);
    EXPECT_EQ(rows.field(Result::deaths).toDouble(), 7);
    EXPECT_TRUE(rows.field(Result::onSite).toBool());
    for (int i = 2; i < 5; ++i) {
        rows.moveTo(i);
        EXPECT_FALSE(rows.field(Result::selected).toBool()) << "row " << i << " is not part of this run";
    }
    // 6e-6 × 13 + 6.15e-7 × 7 = 8.2305e-5, stored with three figures
    EXPECT_DOUBLE_EQ(pllOf(source), 8.23e-5);
    EXPECT_EQ(pllOf(quiet), 0) << "a source without scenarios";
    EXPECT_EQ(project.db().scalar(std::string("SELECT min(jindu) FROM ") + Scenario::table).toInt(), 4);

    EXPECT_EQ(runStep().status, "已计算") << "a second run has nothing to do";
}

TEST_F(SocietalRiskStep, StopLeavesStageThree)
{
    addPoolFireSource(1000, 1000);
    addPoolFireSource(2000, 1000);
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    run.stopAfterYields(2); // the start, then the first source's yield
    const SocietalRiskResult result = runStep();
    EXPECT_EQ(result.status, "社会风险计算被中断！");
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
    EXPECT_FALSE(run.bar(calc::RunControl::Bar::Outer).visible);
    EXPECT_FALSE(run.statusVisible());
    EXPECT_FALSE(run.busy());
}

// A corridor around a route of many thousand points takes seconds to lay out; the stop
// must not wait for it. The silent run control presses the stop at a chosen yield: the step
// returns at the next segment, without another yield.
TEST_F(SocietalRiskStep, AStopDuringALongRouteEndsAtTheNextSegment)
{
    const int source = addPoolFireSource(0, 0);
    std::string route;
    for (int i = 0; i < 3000; ++i)
        route += std::to_string(i * 2) + "," + std::to_string(i % 2 * 3) + "|";
    project.db().execute(std::string("UPDATE ") + Source::table + " SET 危险源类别='长压力管道', xy=? WHERE id=?",
                         {route, source});
    addArea("A", "10,-500|5000,-500|5000,500|10,500|", 4990000, 100, 1, 1, false);
    // yields: the start, the source, the scenario row, then one every 256 segments
    run.stopAfterYields(5);
    const SocietalRiskResult result = runStep();
    EXPECT_EQ(result.status, "社会风险计算被中断！");
    EXPECT_EQ(run.yields(), 5) << "nothing of the route is walked after the stop";
    EXPECT_EQ(project.db().scalar(std::string("SELECT count(*) FROM ") + Result::table + " WHERE " + Result::selected +
                                  "<>0")
                  .toInt(),
              0);
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
}

// A source with many scenario rows: the stop is seen at the head of the next row, and the
// rows counted before it stay.
TEST_F(SocietalRiskStep, AStopDuringASourceWithManyRowsEndsAtTheNextRow)
{
    const int source = addPoolFireSource(1000, 1000);
    for (int i = 1; i < 30; ++i)
        project.insert(Scenario::table, {{Scenario::sourceId, Value(source)},
                                         {Scenario::frequency, Value(1e-4f)},
                                         {Scenario::poolFire, Value::boolean(true)},
                                         {"池火全概率", Value(0.5f)},
                                         {"池火风险半径1", Value(50.0f)},
                                         {"池火风险半径2", Value(200.0f)},
                                         {"池火风险半径3", Value(400.0f)},
                                         {Scenario::stage, Value(3)}});
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    run.stopAfterYields(10); // the start, the source, then one per row: the head of row 8
    EXPECT_EQ(runStep().status, "社会风险计算被中断！");
    EXPECT_EQ(run.yields(), 10);
    EXPECT_EQ(project.db().scalar(std::string("SELECT count(*) FROM ") + Result::table + " WHERE " + Result::selected +
                                  "<>0")
                  .toInt(),
              7);
    EXPECT_DOUBLE_EQ(pllOf(source), 5.46e-4) << "7 × 7.8e-5, written at the stop";
}

// A failure outside the source loop (here the final stage write on a full disk) ends the
// step with its message; the sources' rows stay committed and the stage stays.
TEST_F(SocietalRiskStep, AFailingStageWriteIsTheStepsMessage)
{
    const int source = addPoolFireSource(1000, 1000);
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    project.db().execute(std::string("CREATE TRIGGER full BEFORE UPDATE OF jindu ON ") + Scenario::table +
                         " BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    EXPECT_EQ(runStep().status, "计算出错：磁盘已满");
    EXPECT_DOUBLE_EQ(pllOf(source), 7.8e-5) << "the source's loss of life stays committed";
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
    EXPECT_FALSE(run.statusVisible());

    // and a gate that cannot read its table
    project.db().execute(std::string("DROP TABLE ") + Scenario::table);
    EXPECT_EQ(runStep().status, "计算出错：数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。"
                                "请先用备份替换这个项目（no such table: 事故情景）");
}

TEST_F(SocietalRiskStep, PipelineWithoutRouteIsAPointSource)
{
    const int source = addPoolFireSource(1000, 1000);
    project.db().execute(std::string("UPDATE ") + Source::table + " SET 危险源类别='长压力管道', xy='' WHERE id=?",
                         {source});
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    ASSERT_EQ(runStep().status, "");
    // the heat factor applies only where there is a source point
    EXPECT_FLOAT_EQ(static_cast<float>(project.db()
                                           .scalar(std::string("SELECT ") + Result::probability + " FROM " +
                                                   Result::table + " WHERE " + Result::selected + "<>0")
                                           .toDouble()),
                    5e-5f * 0.4f * 0.3f);
}

//! A pipeline with one toxic scenario (P 1e-4) and its cloud in the three wind classes: level 1
//! reaches 100 m downwind and is 2 × 10 m wide half way.
int addToxicPipeline(test::FixtureProject& project, int enterprise, const std::string& name, const std::string& route)
{
    test::HazardSourceFields fields;
    fields.enterpriseId = enterprise;
    fields.name = name;
    fields.category = "长压力管道";
    fields.x1 = 0;
    fields.y1 = 0;
    fields.route = route;
    const int id = project.addHazardSource(fields);
    const int scenario = static_cast<int>(project.insert(Scenario::table, {{Scenario::sourceId, Value(id)},
                                                                          {Scenario::frequency, Value(1e-4f)},
                                                                          {Scenario::toxicDispersion, Value::boolean(true)},
                                                                          {Scenario::stage, Value(3)}}));
    for (int weatherCase = 0; weatherCase <= 2; ++weatherCase)
        project.insert("扩散结果", {{"sgqjID", scenario},
                                    {"灾害模式", "中毒"},
                                    {"风向", weatherCase},
                                    {"点火概率", 1.0f},
                                    {"云团中心", 0.0f},
                                    {"云团范围1", "0,0|50,10|100,0|"},
                                    {"yselect", -1}});
    return id;
}

// A pipeline's scenario frequency is per year for the whole route: storing the same straight
// route with more points (each storage keeping the previous one's) must not count its clouds
// more often. The strip beside the route is taller than any cloud reaches, so no band of one
// segment covers it whole and its deaths go by the share of its area.
TEST_F(SocietalRiskStep, APipelinesLossOfLifeDoesNotGrowWithMorePointsOnItsRoute)
{
    addArea("沿线村庄", "-500,20|2500,20|2500,300|-500,300|", 3000.0 * 280, 1000, 1, 1, false);
    double previous = 0;
    std::string route = "0,0|2000,0|";
    for (const int points : {2, 3, 5, 9}) {
        if (points > 2) {
            route.clear();
            for (int k = 0; k < points; ++k)
                route += std::to_string(2000 * k / (points - 1)) + ",0|";
        }
        project.db().execute(std::string("DELETE FROM ") + Source::table);
        project.db().execute(std::string("DELETE FROM ") + Scenario::table);
        project.db().execute("DELETE FROM 扩散结果");
        const int pipe = addToxicPipeline(project, enterprise, "管道", route);
        const SocietalRiskResult result = runStep();
        ASSERT_EQ(result.status, "") << route;
        EXPECT_TRUE(result.messages.empty());
        const double pll = pllOf(pipe);
        std::printf("PLL with %d route points: %.3g\n", points, pll);
        EXPECT_GT(pll, 0) << points << " points";
        if (points > 2) {
            EXPECT_LE(pll, previous) << points << " points";
        }
        previous = pll;
    }
}

// A route that cannot be laid out is not calculated: the step names it once and goes on with
// the other sources.
TEST_F(SocietalRiskStep, APipelineWhoseRouteCannotBeLaidOutIsNamedAndLeftOut)
{
    addArea("沿线村庄", "-500,20|2500,20|2500,300|-500,300|", 3000.0 * 280, 1000, 1, 1, false);
    const int unreadable = addToxicPipeline(project, enterprise, "坏坐标", "0,0|abc,0|2000,0|");
    const int onePoint = addToxicPipeline(project, enterprise, "一个点", "0,0|");
    const int noLength = addToxicPipeline(project, enterprise, "零长度", "10,10|10,10|");
    const int good = addToxicPipeline(project, enterprise, "好管道", "0,0|2000,0|");
    const SocietalRiskResult result = runStep();
    EXPECT_EQ(result.status, "") << "the other sources are counted";
    EXPECT_EQ(result.messages, (std::vector<std::string>{"危险源坏坐标的管线走向无法读取，未参加计算！",
                                                         "危险源一个点的管线走向无法读取，未参加计算！",
                                                         "危险源零长度的管线走向无法读取，未参加计算！"}));
    for (const int left : {unreadable, onePoint, noLength})
        EXPECT_EQ(pllOf(left), 0);
    EXPECT_GT(pllOf(good), 0);
    EXPECT_EQ(project.db()
                  .scalar(std::string("SELECT count(*) FROM ") + Result::table + " WHERE " + Result::selected
                              + "<>0 AND " + Result::sourceId + "<>?",
                          {good})
                  .toInt(),
              0)
        << "no result row of the sources left out";
}

TEST(SocietalWindClasses, UpperClassDoubledAndNotRoundedChangesTheSplit)
{
    // hand-worked: directions at 1.2, 5 and 3 m/s, 10 % each (N = 182), no mean speed
    calc::WeatherPanelInput panel = weatherPanel("3", "10");
    panel.windRose[1][1] = "1.2";
    panel.windRose[2][1] = "5";
    panel.meanWindSpeed = "";
    calc::WeatherPanelInput copy = panel;
    const WindClassTable societal = buildWindClassTable(panel, UpperClassRule::SocietalRisk);
    const WindClassTable individual = buildWindClassTable(copy, UpperClassRule::IndividualRisk);
    // societal: S2 = 2 × 5 = 10, S1 = 5.6; the first k with both outer counts ≥ 1 is 72:
    // high = (1.8 × 182 − 4.4 × 72) / 8.8 = 1.2273
    EXPECT_FLOAT_EQ(societal.speeds[2], 10);
    EXPECT_FLOAT_EQ(societal.speeds[1], 5.6f);
    EXPECT_NEAR(societal.probability[1][3], 0.1 * 72 / 182, 1e-6);
    EXPECT_NEAR(societal.probability[2][3], 0.1 * (10.8 / 8.8) / 182, 1e-5);
    // individual: S2 = 7.5, S1 = 4.35; k = 91 already qualifies: high = (327.6 − 286.65) / 6.3 = 6.5
    EXPECT_FLOAT_EQ(individual.speeds[2], 7.5f);
    EXPECT_NEAR(individual.probability[1][3], 0.1 * 91 / 182, 1e-6);
    EXPECT_NEAR(individual.probability[2][3], 0.1 * 6.5 / 182, 1e-5);

    // a spread below 1 m/s: doubled (2 → 4, S2 = 8) where individual risk adds 0.5 (S2 = 3.8)
    calc::WeatherPanelInput even = weatherPanel("2", "5");
    EXPECT_FLOAT_EQ(buildWindClassTable(even, UpperClassRule::SocietalRisk).speeds[2], 8);
}

} // namespace
} // namespace quarnel::risk
