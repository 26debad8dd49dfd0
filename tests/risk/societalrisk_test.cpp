// The societal-risk step on small projects: its gates, one complete run checked by hand,
// the stop, and the wind classes it builds.
#include "calc/runcontrol.h"
#include "calc/storeddatacheck.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/societalrisk.h"
#include "risk/windclasses.h"
#include "support/fixtureproject.h"
#include "support/stoppressedatquestion.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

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

// A project over the region (0, 0) .. (5 000, 5 000).
class SocietalRiskStep : public testing::Test {
protected:
    SocietalRiskStep()
    {
        project.insert("规划点", {{"x", 0.0}, {"y", 0.0}});
        project.insert("规划点", {{"x", 5000.0}, {"y", 5000.0}});
    }
    SocietalRiskResult runStep()
    {
        SocietalRiskInput input;
        input.weather = weather;
        input.projectFolder = project.folder();
        return CalcSocietalRisk(project.db(), input, run);
    }
    //! A point source with a pool fire of F = 5e-5 per year (4e-4 at a weight of 0.125, within
    //! what a pool fire writes; the same single as 1e-4 × 0.5) and radii 50, 200, 400 m.
    int addPoolFireSource(float x, float y, int stage = 3)
    {
        test::HazardSourceFields fields;
        fields.category = "柱形罐";
        fields.enterpriseId = enterprise;
        fields.x1 = x;
        fields.y1 = y;
        const int id = project.addHazardSource(fields);
        project.insert(Scenario::table, {{Scenario::sourceId, Value(id)},
                                         {Scenario::frequency, Value(4e-4f)},
                                         {Scenario::poolFire, Value::boolean(true)},
                                         {"池火全概率", Value(0.125f)},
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
    EXPECT_SAME_TEXT(result.status, "没有可以进行计算的危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
    EXPECT_EQ(result.weather.windRose[1][1], "1.2") << "the low speeds are raised before any gate";

    const int source = addPoolFireSource(1000, 1000, 2);
    EXPECT_SAME_TEXT(runStep().status, "没有经过个人风险计算，不能进行社会风险计算！");
    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=NULL");
    EXPECT_SAME_TEXT(runStep().status, "没有经过个人风险计算，不能进行社会风险计算！");

    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=3");
    EXPECT_SAME_TEXT(runStep().status, "没有添加人口区域不能计算社会风险！请到[信息管理]->[人口分布信息]中添加人口区域。");

    addArea("缺系数", "0,0|10,0|10,10|", 50, 5, 1, 1, false);
    project.db().execute("UPDATE 人口密度 SET 人员存在率=NULL");
    EXPECT_NE(runStep().status.find("缺少人员存在率或防护系数"), std::string::npos);

    project.db().execute(std::string("UPDATE ") + Source::table + " SET pll=0.5");
    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=4");
    EXPECT_SAME_TEXT(runStep().status, "已计算");
    EXPECT_EQ(pllOf(source), 0.5) << "a refused run leaves the loss of life alone";
    EXPECT_EQ(run.yields(), 0);
}

TEST_F(SocietalRiskStep, CompleteRunByHand)
{
    const int source = addPoolFireSource(1000, 1000);
    const int quiet = project.addHazardSource({.category = "柱形罐"});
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
    EXPECT_SAME_TEXT(result.status, "");
    EXPECT_FALSE(std::filesystem::exists(workbook)) << "the ranking is rebuilt from the new values";

    db::Recordset rows = project.db().query(std::string("SELECT * FROM ") + Result::table + " ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 5);
    // F = 0.125 × 4e-4 = 5e-5; A: the 50 m ring, shielded from the heat (source outside), whole head count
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

    EXPECT_SAME_TEXT(runStep().status, "已计算") << "a second run has nothing to do";
}

TEST_F(SocietalRiskStep, StopLeavesStageThree)
{
    addPoolFireSource(1000, 1000);
    addPoolFireSource(2000, 1000);
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    run.stopAfterYields(2); // the start, then the first source's yield
    const SocietalRiskResult result = runStep();
    EXPECT_SAME_TEXT(result.status, "社会风险计算被中断！");
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
    EXPECT_FALSE(run.bar(calc::RunControl::Bar::Outer).visible);
    EXPECT_FALSE(run.statusVisible());
    EXPECT_FALSE(run.busy());
}

// A long pipeline is counted piece by piece: the stop is asked at every piece and the event
// loop runs every 256 pieces, so a stop pressed meanwhile ends the step within them, with
// nothing of the zone set it was counting written.
TEST_F(SocietalRiskStep, AStopDuringALongRouteEndsWithinAFewHundredPieces)
{
    const int source = addPoolFireSource(0, 0);
    project.db().execute(std::string("UPDATE ") + Source::table + " SET 危险源类别='长压力管道', xy=? WHERE id=?",
                         {"0,0|20000,0|", source});
    addArea("A", "-500,-500|20500,-500|20500,500|-500,500|", 21000.0 * 1000, 100000, 1, 1, false);
    // yields: the start, the source, the scenario row, then one every 256 of the 800 pieces
    run.stopAfterYields(4);
    const SocietalRiskResult result = runStep();
    EXPECT_SAME_TEXT(result.status, "社会风险计算被中断！");
    EXPECT_EQ(run.yields(), 4) << "nothing of the route is walked after the stop";
    EXPECT_EQ(project.db().scalar(std::string("SELECT count(*) FROM ") + Result::table + " WHERE " + Result::selected +
                                  "<>0")
                  .toInt(),
              0);
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
}

// Cutting a long pipeline into its pieces asks for the stop as it goes: a press during the cut
// ends the step there, before the source's scenarios, and is no fault of the route.
TEST_F(SocietalRiskStep, AStopWhileALongRouteIsCutEndsTheStepBeforeItsScenarios)
{
    const int source = addPoolFireSource(0, 0);
    std::string route;
    for (int pass = 0; pass <= 20; ++pass)
        route += pass % 2 == 0 ? "0,0|" : "5000,0|";
    project.db().execute(std::string("UPDATE ") + Source::table + " SET 危险源类别='长压力管道', xy=? WHERE id=?",
                         {route, source});
    addArea("A", "-500,-500|5500,-500|5500,500|-500,500|", 6000.0 * 1000, 1000, 1, 1, false);
    // 100 km in 4 000 pieces of 25 m; the first question once the source has begun is the cut's
    test::StopPressedAtQuestion stopping(calc::RunControl::Bar::Outer, 1);
    SocietalRiskInput input;
    input.weather = weather;
    input.projectFolder = project.folder();
    const SocietalRiskResult result = CalcSocietalRisk(project.db(), input, stopping);
    EXPECT_SAME_TEXT(result.status, "社会风险计算被中断！");
    ASSERT_TRUE(stopping.pressed());
    EXPECT_FALSE(stopping.scenariosShown()) << "the cut went on after the press";
    EXPECT_LE(stopping.askedAfterPress(), 1);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
    EXPECT_EQ(pllOf(source), 0);
}

// A source with many scenario rows: the stop is seen at the head of the next row, and the
// rows counted before it stay.
TEST_F(SocietalRiskStep, AStopDuringASourceWithManyRowsEndsAtTheNextRow)
{
    const int source = addPoolFireSource(1000, 1000);
    for (int i = 1; i < 30; ++i)
        project.insert(Scenario::table, {{Scenario::sourceId, Value(source)},
                                         {Scenario::frequency, Value(4e-4f)},
                                         {Scenario::poolFire, Value::boolean(true)},
                                         {"池火全概率", Value(0.125f)},
                                         {"池火风险半径1", Value(50.0f)},
                                         {"池火风险半径2", Value(200.0f)},
                                         {"池火风险半径3", Value(400.0f)},
                                         {Scenario::stage, Value(3)}});
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    run.stopAfterYields(10); // the start, the source, then one per row: the head of row 8
    EXPECT_SAME_TEXT(runStep().status, "社会风险计算被中断！");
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
    EXPECT_SAME_TEXT(runStep().status, "计算出错：磁盘已满");
    EXPECT_DOUBLE_EQ(pllOf(source), 7.8e-5) << "the source's loss of life stays committed";
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
    EXPECT_FALSE(run.statusVisible());

    // and a gate that cannot read its table
    project.db().execute(std::string("DROP TABLE ") + Scenario::table);
    EXPECT_SAME_TEXT(runStep().status, "计算出错：数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。"
                                "请先用备份替换这个项目（no such table: 事故情景）");
}

// More people in an area than any place holds: a loss of life beyond the single range, which
// the step would have to refuse after its counting, can no longer be stored. The gate refuses
// the areas by name and the step writes nothing.
TEST_F(SocietalRiskStep, AHeadCountNoPlaceHoldsIsRefusedAndStoredNowhere)
{
    const int source = addPoolFireSource(1000, 1000);
    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET 池火全概率=0.18, 失效概率=0.99");
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 3e38, 1, 1, false);
    addArea("B", "1010,990|1030,990|1030,1010|1010,1010|", 400, 1e8, 1, 1, false);
    addArea("C", "1010,990|1030,990|1030,1010|1010,1010|", 400, 1.5e8, 1, 1, false);
    const SocietalRiskResult result = runStep();
    EXPECT_SAME_TEXT(result.status, std::string(calc::unreasonableAreasMessage) + "A、C") << "B holds the most an area may";
    EXPECT_EQ(pllOf(source), 0);
    EXPECT_EQ(project.db().scalar(std::string("SELECT count(*) FROM ") + Result::table + " WHERE " + Result::selected +
                                  "<>0")
                  .toInt(),
              0);
    EXPECT_EQ(project.db().scalar(std::string("SELECT max(jindu) FROM ") + Scenario::table).toInt(), 3);
}

TEST_F(SocietalRiskStep, PipelineWithoutRouteIsAPointSource)
{
    const int source = addPoolFireSource(1000, 1000);
    project.db().execute(std::string("UPDATE ") + Source::table + " SET 危险源类别='长压力管道', xy='' WHERE id=?",
                         {source});
    addArea("A", "1010,990|1030,990|1030,1010|1010,1010|", 400, 13, 0.4, 0.3, false);
    ASSERT_SAME_TEXT(runStep().status, "");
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
                                    {"云团范围2", ""},
                                    {"云团范围3", ""},
                                    {"云团范围4", ""},
                                    {"yselect", -1}});
    return id;
}

//! The selected result rows: deaths and frequency.
std::vector<std::pair<double, double>> resultRows(test::FixtureProject& project)
{
    std::vector<std::pair<double, double>> rows;
    db::Recordset rs = project.db().query(std::string("SELECT ") + Result::deaths + ", " + Result::probability +
                                          " FROM " + Result::table + " WHERE " + Result::selected + "<>0");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.emplace_back(rs.field(0).toDouble(), rs.field(1).toDouble());
    return rows;
}

//! F(N), the frequency of N deaths or more, at every N of the rows.
std::map<double, double> cumulativeFrequencies(const std::vector<std::pair<double, double>>& rows)
{
    std::map<double, double> f;
    for (const auto& [deaths, frequency] : rows)
        f[deaths] = 0;
    for (auto& [n, sum] : f)
        for (const auto& [deaths, frequency] : rows)
            if (deaths >= n)
                sum += frequency;
    return f;
}

//! A pipeline with one pool-fire scenario and one ring of 50 m, the pool fire at P per year
//! (8P at a weight of 0.125, within what a pool fire writes: the same single as P × 1).
int addRingPipeline(test::FixtureProject& project, int enterprise, const std::string& route, float P)
{
    test::HazardSourceFields fields;
    fields.enterpriseId = enterprise;
    fields.category = "长压力管道";
    fields.route = route;
    const int id = project.addHazardSource(fields);
    project.insert(Scenario::table, {{Scenario::sourceId, Value(id)},
                                     {Scenario::frequency, Value(8 * P)},
                                     {Scenario::poolFire, Value::boolean(true)},
                                     {"池火全概率", Value(0.125f)},
                                     {"池火风险半径1", Value(50.0f)},
                                     {"池火风险半径2", Value(0.0f)},
                                     {"池火风险半径3", Value(0.0f)},
                                     {Scenario::stage, Value(3)}});
    return id;
}

// Societal risk counts every population area, wherever the assessed region lies: a ring main of
// 10.2 km crossing a region of 50 m × 50 m, 144 diagonals of it, gives the loss of life and the
// rows it gives with the project's own region.
TEST_F(SocietalRiskStep, TheRegionsSizeNeverLeavesARouteOut)
{
    addArea("沿线村庄", "-500,20|2500,20|2500,300|-500,300|", 3000.0 * 280, 1000, 1, 0.5, false);
    const int pipe = addRingPipeline(project, enterprise, "0,0|2000,0|2000,1100|-2000,1100|-2000,0|0,0|", 1e-4f);
    const SocietalRiskResult own = runStep();
    ASSERT_SAME_TEXT(own.status, "");
    const auto ownRows = resultRows(project);
    ASSERT_GT(own.lossOfLife.at(pipe), 0);

    project.db().execute("DELETE FROM 规划点");
    project.insert("规划点", {{"x", 0.0}, {"y", -25.0}});
    project.insert("规划点", {{"x", 50.0}, {"y", 25.0}});
    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=3");
    const SocietalRiskResult small = runStep();
    ASSERT_SAME_TEXT(small.status, "");
    EXPECT_EQ(small.messages, std::vector<std::string>{}) << "no route is left out";
    EXPECT_EQ(small.lossOfLife.at(pipe), own.lossOfLife.at(pipe));
    EXPECT_EQ(resultRows(project), ownRows);
}

// A route outcome is the outcome placed at the middle of every piece of the route with the
// piece's share. Beside a strip longer than the route by more than the ring's radius at each
// end, every piece reaches the strip alike, so the route gives the loss of life of one piece.
// By hand, for a ring of 50 m (the octagon's corners at ±35.36) on a route along y = 0 and the
// strip from y = 20 to 300: the scan columns every 2 m from 48 m before the piece's middle to
// 50 m after share the octagon's top less 20 m, 1 701.03 m² of the strip's 840 000 m²; of its
// 1 000 people 2.025 are expected to die (3 counted). The piece's middle lies outside the
// strip, which shields half the heat. The rows of all 80 pieces are one row. The tests of the
// zone thresholds are made on the value as built: 1e-9 per year passes them, its share of a
// piece, 1.25e-11, would not.
TEST_F(SocietalRiskStep, BesideAStripTheRouteGivesTheLossOfLifeOfOnePiece)
{
    addArea("沿线村庄", "-500,20|2500,20|2500,300|-500,300|", 3000.0 * 280, 1000, 1, 0.5, false);
    const double expected = 1000 * 1701.034 / 840000;
    for (const float P : {1e-4f, 1e-9f}) {
        project.db().execute(std::string("DELETE FROM ") + Source::table);
        project.db().execute(std::string("DELETE FROM ") + Scenario::table);
        const int pipe = addRingPipeline(project, enterprise, "0,0|2000,0|", P);
        const SocietalRiskResult result = runStep();
        ASSERT_SAME_TEXT(result.status, "");
        const double v = P * 0.5;
        EXPECT_NEAR(result.lossOfLife.at(pipe), v * expected, v * expected * 1e-4) << "P " << P;
        const auto rows = resultRows(project);
        ASSERT_EQ(rows.size(), 1u) << "one row for the 80 pieces that reach the strip alike, P " << P;
        EXPECT_EQ(rows[0].first, 3);
        EXPECT_NEAR(rows[0].second, v, v * 1e-6);
    }
}

// A ring outcome's loss of life along a route is the length-weighted mean of the losses the same
// outcome gives as a point source at the middle of each piece. By hand: a route of 100 m in
// four pieces of 25 m, a ring of 30 m (F = 5e-5) and a square of 10 people 10 m across at x −5 … 5,
// y 10 … 20: the first piece's ring (middle 12.5, 0) holds the square whole, the others miss it,
// so the route gives a quarter of 10 people at the ring's value, halved by the heat shield.
TEST_F(SocietalRiskStep, ARingAlongARouteIsTheMeanOfTheRingAtEachPiece)
{
    addArea("小区", "-5,10|5,10|5,20|-5,20|", 100, 10, 1, 0.5, false);
    const auto ringAt = [&](const std::string& route, float x, float y) {
        project.db().execute(std::string("DELETE FROM ") + Source::table);
        project.db().execute(std::string("DELETE FROM ") + Scenario::table);
        const int id = addPoolFireSource(x, y);
        project.db().execute(std::string("UPDATE ") + Scenario::table +
                             " SET 池火风险半径1=30, 池火风险半径2=0, 池火风险半径3=0");
        if (!route.empty())
            project.db().execute(std::string("UPDATE ") + Source::table + " SET 危险源类别='长压力管道', xy=? WHERE id=?",
                                 {route, id});
        const SocietalRiskResult result = runStep();
        EXPECT_SAME_TEXT(result.status, "");
        return result.lossOfLife.at(id);
    };
    const double route = ringAt("0,0|100,0|", 0, 0);
    double mean = 0;
    for (const float x : {12.5f, 37.5f, 62.5f, 87.5f})
        mean += ringAt("", x, 0) / 4;
    EXPECT_NEAR(route, 5e-5 * 0.5 * 10 / 4, 5e-5 * 0.5 * 10 / 4 * 1e-6) << "by hand";
    EXPECT_NEAR(route, mean, mean * 1e-6);
}

// A vapour cloud explodes where the wind has carried it: along a route the blast ring is placed
// at every piece moved by the cloud's drift. A ring of 50 m around a route along y = 0 stops
// short of a strip at y 280 … 320; drifted 300 m north (the fifth of the sixteen wind directions
// on a map without offset), it reaches the strip, and no other direction does.
TEST_F(SocietalRiskStep, ARoutesDriftedCloudReachesAnAreaItsRingAloneDoesNot)
{
    addArea("北侧村庄", "-500,280|1500,280|1500,320|-500,320|", 2000.0 * 40, 500, 1, 1, false);
    test::HazardSourceFields fields;
    fields.enterpriseId = enterprise;
    fields.category = "长压力管道";
    fields.route = "0,0|1000,0|";
    const int pipe = project.addHazardSource(fields);
    const int scenario = static_cast<int>(project.insert(Scenario::table, {{Scenario::sourceId, Value(pipe)},
                                                                          {Scenario::frequency, Value(1e-4f)},
                                                                          {Scenario::vapourCloudExplosion, Value::boolean(true)},
                                                                          {"云爆全概率", Value(0.09f)},
                                                                          {"云爆风险半径1", Value(50.0f)},
                                                                          {Scenario::stage, Value(3)}}));
    for (int weatherCase = 0; weatherCase <= 2; ++weatherCase)
        project.insert("扩散结果", {{"sgqjID", scenario},
                                    {"灾害模式", "闪火"},
                                    {"风向", weatherCase},
                                    {"点火概率", 0.09f},
                                    {"云团中心", 300.0f},
                                    {"云团范围1", ""},
                                    {"云团范围2", ""},
                                    {"yselect", -1}});
    const SocietalRiskResult result = runStep();
    ASSERT_SAME_TEXT(result.status, "");
    EXPECT_GT(result.lossOfLife.at(pipe), 0);
    db::Recordset rows = project.db().query(std::string("SELECT ") + Result::area + " FROM " + Result::table +
                                            " WHERE " + Result::selected + "<>0");
    ASSERT_FALSE(rows.empty()) << "the drifted ring reaches the strip";
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        EXPECT_EQ(rows.field(0).toText(), "北侧村庄");
}

// Whatever points a route is stored with, its figures are the same: a straight route of
// 2 000 m stored with 2, 3, 11 and 101 evenly spaced points, along whole metres and along a
// diagonal written with nine figures, with a pool-fire ring and a toxic cloud in the three
// wind classes beside a strip of people.
TEST_F(SocietalRiskStep, APipelinesFiguresDoNotDependOnThePointsItIsStoredWith)
{
    struct Line { const char* name; double dx, dy; const char* strip; };
    const Line lines[] = {
        {"along whole metres", 2000, 0, "-500,20|2500,20|2500,300|-500,300|"},
        // 37° from east; the strip lies 20 to 300 m to its left and 500 m beyond its ends
        {"diagonal", 1597.27102, 1203.63005, "-411.4,-284.9|1984.6,1520.5|1816.0,1744.1|-579.9,-61.3|"},
    };
    for (const Line& line : lines) {
        project.db().execute("DELETE FROM 人口密度");
        addArea("沿线村庄", line.strip, 3000.0 * 280, 1000, 1, 0.5, false);
        std::vector<double> losses;
        std::vector<std::map<double, double>> curves;
        for (const int points : {2, 3, 11, 101}) {
            std::string route;
            for (int k = 0; k < points; ++k) {
                char point[64];
                std::snprintf(point, sizeof point, "%.9g,%.9g|", line.dx * k / (points - 1), line.dy * k / (points - 1));
                route += point;
            }
            project.db().execute(std::string("DELETE FROM ") + Source::table);
            project.db().execute(std::string("DELETE FROM ") + Scenario::table);
            project.db().execute("DELETE FROM 扩散结果");
            const int toxic = addToxicPipeline(project, enterprise, "管道", route);
            const int ring = addRingPipeline(project, enterprise, route, 1e-4f);
            const SocietalRiskResult result = runStep();
            ASSERT_SAME_TEXT(result.status, "") << line.name << ", " << points << " points";
            losses.push_back(result.lossOfLife.at(toxic) + result.lossOfLife.at(ring));
            curves.push_back(cumulativeFrequencies(resultRows(project)));
            EXPECT_GT(result.lossOfLife.at(toxic), 0) << line.name << ": the clouds reach the strip";
        }
        for (std::size_t s = 1; s < losses.size(); ++s) {
            EXPECT_NEAR(losses[s], losses[0], 0.005 * losses[0]) << line.name << ", storage " << s;
            ASSERT_EQ(curves[s].size(), curves[0].size()) << line.name << ", storage " << s;
            for (const auto& [n, f] : curves[0])
                EXPECT_NEAR(curves[s].at(n), f, 0.005 * f) << line.name << ", storage " << s << ", N " << n;
        }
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
    const int beyond = addToxicPipeline(project, enterprise, "超出范围", "0,0|1e39,0|");
    const int good = addToxicPipeline(project, enterprise, "好管道", "0,0|2000,0|");
    const SocietalRiskResult result = runStep();
    EXPECT_SAME_TEXT(result.status, "") << "the other sources are counted";
    EXPECT_EQ(result.messages, (std::vector<std::string>{"危险源坏坐标的管线走向无法读取，未参加计算！",
                                                         "危险源一个点的管线走向无法读取，未参加计算！",
                                                         "危险源零长度的管线走向长度为0，未参加计算！",
                                                         "危险源超出范围的管线走向无法读取，未参加计算！"}));
    for (const int left : {unreadable, onePoint, noLength, beyond})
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
