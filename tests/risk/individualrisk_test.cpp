#include "risk/individualrisk.h"

#include "calc/cataloguesubstance.h"
#include "calc/consequencesteps.h"
#include "calc/runcontrol.h"
#include "calc/storeddatacheck.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"
#include "support/stoppressedatquestion.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace quarnel::risk {
namespace {

using db::Value;

// A project over the region (0, 0) .. (400, 400) with a 10 m step: nodes at −30, −20, … 420.
class RiskProject {
public:
    RiskProject()
    {
        project.insert("规划点", {{"x", 0.0}, {"y", 0.0}});
        project.insert("规划点", {{"x", 400.0}, {"y", 400.0}});
    }

    int pointSource(float x, float y, const std::string& phase = "0液态", double pressure = 0)
    {
        test::HazardSourceFields f;
        f.category = "柱形罐";
        f.x1 = x;
        f.y1 = y;
        f.phase = phase;
        f.pressure = pressure;
        return project.addHazardSource(f);
    }

    //! A scenario at stage 2 with the given frequency and outcome fields.
    int scenario(int source, double frequency, test::FieldValues fields = {}, Value stage = Value(2))
    {
        fields.push_back({"id", source});
        fields.push_back({"失效概率", frequency});
        fields.push_back({"jindu", stage});
        return static_cast<int>(project.insert("事故情景", fields));
    }

    void cloud(int scenarioId, const std::string& mode, int weatherCase, float ignition, float centre,
               const std::string& outline1, const std::string& outline2 = "")
    {
        project.insert("扩散结果", {{"sgqjID", scenarioId},
                                    {"灾害模式", mode},
                                    {"风向", weatherCase},
                                    {"点火概率", ignition},
                                    {"云团中心", centre},
                                    {"云团范围1", outline1},
                                    {"云团范围2", outline2},
                                    {"云团范围3", ""},
                                    {"云团范围4", ""},
                                    {"yselect", -1}});
    }

    //! The stored risk at a node of the current grid, or −1 when no current row is there.
    double riskAt(float x, float y)
    {
        const Value v = project.db().scalar("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=? AND y=?", {x, y});
        return v.isNull() ? -1 : v.toDouble();
    }
    long long currentRows() { return project.db().scalar("SELECT count(*) FROM 个人风险点 WHERE yselect<>0").toInt64(); }
    double currentSum() { return project.db().scalar("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0").toDouble(); }
    long long rowsAtStage(int stage) { return project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=?", {stage}).toInt64(); }

    std::string run(calc::RunControl& control, int mode = 1, int threads = 2)
    {
        input.mode = mode;
        input.threads = threads;
        return CalcIndividualRisk(project.db(), nullptr, input, control);
    }
    std::string run(int mode = 1)
    {
        calc::SilentRunControl control;
        return run(control, mode);
    }

    test::FixtureProject project;
    IndividualRiskInput input = windRose(2.0, {5}, 20);

    //! The wind from direction k (1 to 16) with `percent`; every other direction 0.01 %, which the
    //! weather editor saves but which is less than one of the 1 825 observations the wind
    //! classes count: it carries no class share.
    static std::vector<double> windFrom(int k, double percent)
    {
        std::vector<double> frequencies(16, 0.01);
        frequencies[static_cast<std::size_t>(k - 1)] = percent;
        return frequencies;
    }

    //! A wind rose with every speed `speed` and direction d's frequency frequencies[(d − 1) % size],
    //! and a mean speed of 1 m/s, below every direction's raised speed: the middle class takes the
    //! midpoint of the low and the high wind.
    static IndividualRiskInput windRose(double speed, std::vector<double> frequencies, double calm)
    {
        IndividualRiskInput in;
        in.weather.windRose.assign(18, std::vector<std::string>(3));
        for (int d = 1; d <= 16; ++d) {
            in.weather.windRose[d][1] = std::to_string(speed);
            in.weather.windRose[d][2] = std::to_string(frequencies[(d - 1) % frequencies.size()]);
        }
        in.weather.windRose[17][2] = std::to_string(calm);
        in.weather.meanWindSpeed = "1";
        in.weather.mapOffsetAngle = "0";
        return in;
    }
};

//! A region 2 200 m × 300 m (nodes at −30, −20, … on both axes) with one pipeline along the
//! given route: a pool fire of one band (30 m, P × its weight) and a calm flash fire reaching
//! 80 m, with the weights the consequence step writes for them.
class PipelineProject : public RiskProject {
public:
    static constexpr float poolFireWeight = 0.09f;
    static constexpr float flashFireWeight = 0.09f * 0.91f;

    explicit PipelineProject(const std::string& route, double P = 1e-4)
    {
        project.db().execute("DELETE FROM 规划点");
        project.insert("规划点", {{"x", 0.0}, {"y", 0.0}});
        project.insert("规划点", {{"x", 2200.0}, {"y", 300.0}});
        input = windRose(2.0, {5}, 10);
        const int pipe = pipeline("管道", route);
        const int s = scenario(pipe, P,
                               {{"池火", -1}, {"池火全概率", poolFireWeight}, {"池火风险半径1", 30.0}, {"云爆/LEF", -1}});
        cloud(s, "闪火", 3, flashFireWeight, 30, "", "0,0|40,10|80,0|");
    }

    int pipeline(const std::string& name, const std::string& route)
    {
        test::HazardSourceFields f;
        f.name = name;
        f.category = "长压力管道";
        f.x1 = 55;
        f.y1 = 105;
        f.route = route;
        return project.addHazardSource(f);
    }

    //! Every current node of the grid: x, y, risk.
    std::vector<std::array<double, 3>> grid()
    {
        std::vector<std::array<double, 3>> nodes;
        db::Recordset rows = project.db().query("SELECT x, y, risk FROM 个人风险点 WHERE yselect<>0 ORDER BY x, y");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            nodes.push_back({rows.field(0).toDouble(), rows.field(1).toDouble(), rows.field(2).toDouble()});
        return nodes;
    }
};

TEST(IndividualRiskGate, StatusTextsAndWhatARefusedRunLeaves)
{
    {
        RiskProject p;
        p.input.weather.windRose[3][1] = "0.8";
        EXPECT_SAME_TEXT(p.run(), noSourcesText) << "no scenario";
        EXPECT_EQ(p.input.weather.windRose[3][1], "1.2") << "the low speed is raised even when the gate refuses";
    }
    {
        RiskProject p;
        const int s = p.pointSource(100, 100);
        p.scenario(s, 1e-4, {}, Value(2));
        p.scenario(s, 1e-4, {}, Value());
        EXPECT_SAME_TEXT(p.run(), notReadyText) << "a scenario with its stage Null";
    }
    {
        RiskProject p;
        const int s = p.pointSource(100, 100);
        p.scenario(s, 1e-4, {}, Value(3));
        p.project.insert("个人风险点", {{"x", 1.0}, {"y", 1.0}, {"risk", 1.0}, {"yselect", -1}});
        p.project.db().execute("UPDATE 风险等值 SET 追踪1='1E-5'");
        EXPECT_SAME_TEXT(p.run(), alreadyDoneText) << "all at stage 3";
        EXPECT_EQ(p.currentRows(), 1) << "nothing is reset";
        EXPECT_EQ(p.project.db().scalar("SELECT 追踪1 FROM 风险等值").toText(), "1E-5");
        p.project.db().execute("UPDATE 风险等值 SET jisuan=-1");
        EXPECT_SAME_TEXT(p.run(), "") << "a recalculation asked for runs again";
        EXPECT_EQ(p.project.db().scalar("SELECT 追踪1 FROM 风险等值").toText(), "0") << "levels untraced";
        EXPECT_FALSE(p.project.db().scalar("SELECT jisuan FROM 风险等值").toBool());
    }
    {
        RiskProject p;
        const int s = p.pointSource(100, 100);
        p.scenario(s, 1e-4, {}, Value(2));
        p.scenario(s, 1e-4, {}, Value(3));
        EXPECT_SAME_TEXT(p.run(), "") << "stages 2 and 3";
        EXPECT_EQ(p.rowsAtStage(3), 2) << "every row raised to 3";
        EXPECT_EQ(p.currentRows(), 47 * 47) << "every node of the grid stored";
    }
}

TEST(IndividualRiskRun, FireLevelsStopBelowTheirStopValue)
{
    // worked example: frequency field 5e-5, P = 1e-3, radii 10, 20, 30, 40 → F = 5e-8
    const test::FieldValues radii = {{"整体爆炸全概率", 5e-5}, {"整体爆炸风险半径1", 10.0}, {"整体爆炸风险半径2", 20.0},
                                     {"整体爆炸风险半径3", 30.0}, {"整体爆炸风险半径4", 40.0}, {"整体爆炸", -1}};
    RiskProject whole;
    whole.scenario(whole.pointSource(200, 200), 1e-3, radii);
    ASSERT_EQ(whole.run(), "");
    EXPECT_NEAR(whole.riskAt(200, 200), 5e-8, 1e-14);
    EXPECT_NEAR(whole.riskAt(220, 200), 5e-9, 1e-15);
    EXPECT_NEAR(whole.riskAt(200, 170), 5e-10, 1e-16);
    EXPECT_EQ(whole.riskAt(240, 200), 0) << "5e-11 at radius 4 is below 1e-10: three levels";

    test::FieldValues pool;
    for (const auto& [name, value] : radii) {
        std::string renamed = name;
        renamed.replace(0, std::string("整体爆炸").size(), "池火");
        pool.push_back({renamed, value});
    }
    RiskProject fire;
    fire.scenario(fire.pointSource(200, 200), 1e-3, pool);
    ASSERT_EQ(fire.run(), "");
    EXPECT_NEAR(fire.riskAt(240, 200), 5e-11, 1e-17) << "the pool fire's stop value 1e-12 keeps all four";
}

TEST(IndividualRiskRun, GasFactorPositionAndMode)
{
    const test::FieldValues whole = {{"整体爆炸全概率", 1.0}, {"整体爆炸风险半径1", 10.0}, {"整体爆炸", -1}};
    struct Case { const char* name; double pressure; double expected; };
    const Case cases[] = {{"worked example: gas at 0.2 MPa", 0.2, 1e-5}, {"worked example: gas at 0.3 MPa", 0.3, 1e-4}};
    for (const Case& c : cases) {
        RiskProject p;
        p.scenario(p.pointSource(100, 100, "1气态", c.pressure), 1e-4, whole);
        ASSERT_SAME_TEXT(p.run(), "") << c.name;
        EXPECT_NEAR(p.riskAt(100, 100), c.expected, c.expected * 1e-6) << c.name;
    }

    // a stored 内部压力 the consequence step reads as none: no gas below 0.3 MPa, counted in full
    // as the consequence step weighs its release (not as 0 MPa, a tenth)
    struct Stored { const char* name; Value pressure; };
    const Stored stored[] = {{"a pressure that is no number", Value("abc")}, {"an empty pressure", Value("")},
                             {"no pressure", Value()}};
    for (const Stored& c : stored) {
        RiskProject p;
        p.scenario(p.pointSource(100, 100, "1气态", 1.0), 1e-4, whole);
        p.project.db().execute("UPDATE 危险源 SET 内部压力=?", {c.pressure});
        ASSERT_SAME_TEXT(p.run(), "") << c.name;
        EXPECT_NEAR(p.riskAt(100, 100), 1e-4, 1e-4 * 1e-6) << c.name;
        EXPECT_EQ(calc::lowPressureGas("1气态", calc::consequenceStepNumber(c.pressure)), false)
            << c.name << ": as the consequence step weighs it";
    }

    RiskProject unplaced;
    test::HazardSourceFields f;
    f.category = "柱形罐";
    const int s = unplaced.project.addHazardSource(f); // x1, y1 Null
    unplaced.scenario(s, 1e-4, whole);
    ASSERT_EQ(unplaced.run(), "");
    EXPECT_EQ(unplaced.currentSum(), 0) << "a source without a position adds nothing";

    RiskProject modes;
    modes.scenario(modes.pointSource(100, 100), 1e-4, whole);
    modes.project.db().execute("UPDATE 风险等值 SET 间隔=7");
    ASSERT_EQ(modes.run(0), "");
    EXPECT_EQ(modes.project.db().scalar("SELECT 间隔 FROM 风险等值").toInt(), 7) << "mode 0 leaves the step";
    modes.project.db().execute("UPDATE 事故情景 SET jindu=2");
    ASSERT_EQ(modes.run(1), "");
    EXPECT_EQ(modes.project.db().scalar("SELECT 间隔 FROM 风险等值").toInt(), 10) << "mode 1 writes the effective step";
}

TEST(IndividualRiskRun, AStopInTheMiddleLeavesNoCurrentRowAndStageTwo)
{
    RiskProject p;
    const int s = p.pointSource(100, 100);
    for (int n = 0; n < 5; ++n)
        p.scenario(s, 1e-4, {{"整体爆炸全概率", 1.0}, {"整体爆炸风险半径1", 50.0}, {"整体爆炸", -1}});
    p.project.insert("个人风险点", {{"x", 1.0}, {"y", 1.0}, {"risk", 1.0}, {"yselect", -1}});
    calc::SilentRunControl control;
    control.stopAfterYields(4);
    EXPECT_EQ(p.run(control), stoppedText);
    EXPECT_EQ(p.currentRows(), 0);
    EXPECT_EQ(p.rowsAtStage(2), 5);
    EXPECT_FALSE(control.statusVisible());
}

// A pipeline zigzagging 4 545 times across the 2 200 m region, about 10⁷ m: pieces of 2.5 cm asked
// for, it is cut into the most pieces a route is cut into, 10⁷ of 1 m, every one over the grid.
// Cutting it and placing its two outcomes piece by piece take seconds, so the step asks for the
// stop while it cuts and at every piece it places: the turn that sees the press is the last, the
// cut ends there, no further piece is placed, and nothing is stored.
TEST(IndividualRiskRun, AStopEndsTheLoopOverALongRoutesPieces)
{
    using Bar = calc::RunControl::Bar;
    struct Case {
        const char* name;
        Bar bar;             //!< the press is counted from this bar's value 1
        long question;       //!< the press comes at this question after it
        bool scenariosShown; //!< whether the step got to the source's scenarios
    };
    const Case cases[] = {
        // the first question once the source has begun is the cut's
        {"pressed while the route is cut", Bar::Outer, 1, false},
        // the pool fire's pieces ask once each, 10⁷ of them
        {"pressed in the loop over the pool fire's pieces", Bar::Inner, 100000, true},
    };
    std::string route;
    for (int pass = 0; pass <= 4545; ++pass)
        route += (pass % 2 == 0 ? "0," : "2200,") + std::to_string(100 + pass % 50) + "|";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipelineProject p(route);
        p.input.routePieceLength = 0.025;
        std::vector<std::string> messages;
        p.input.messages = &messages;
        test::StopPressedAtQuestion control(c.bar, c.question);
        EXPECT_EQ(p.run(control), stoppedText);
        ASSERT_TRUE(control.pressed()) << "the run ended before the press: no case for the stop";
        // the loops around the pieces ask once or so on their way out; a cut or a placing that
        // went on would ask again after every piece or every few
        EXPECT_LE(control.askedAfterPress(), 3) << "the step took further turns after it saw the stop";
        EXPECT_EQ(control.scenariosShown(), c.scenariosShown) << "whether the step got to the scenarios";
        EXPECT_TRUE(messages.empty()) << "a stopped cut is no fault of the route: " << messages.front();
        EXPECT_EQ(p.project.db().scalar("SELECT count(*) FROM 个人风险点").toInt64(), 0) << "nothing stored";
        EXPECT_EQ(p.rowsAtStage(2), 1);
    }
}

// Every value the sum is made of is a finite number, but two of them near the single range
// add up beyond it: the run stores nothing rather than an infinity.
TEST(IndividualRiskRun, ASumBeyondTheSingleRangeIsStoredNowhere)
{
    // a weight beyond 1 is refused by the check of the consequence results before the run
    RiskProject p;
    for (int k = 0; k < 2; ++k)
        p.scenario(p.pointSource(100, 100), 0.9, {{"整体爆炸全概率", 3e38}, {"整体爆炸风险半径1", 50.0}, {"整体爆炸", -1}});
    EXPECT_SAME_TEXT(p.run(), std::string(calc::unreasonableConsequencesMessage) + "储罐、储罐");
    EXPECT_EQ(p.currentRows(), 0);
    EXPECT_EQ(p.project.db().scalar("SELECT count(*) FROM 个人风险点").toInt64(), 0);
    EXPECT_EQ(p.rowsAtStage(2), 2);
}

TEST(IndividualRiskRun, AStoreFailingInTheMiddleLeavesNoCurrentRowAndStageTwo)
{
    RiskProject p;
    p.scenario(p.pointSource(100, 100), 1e-4, {{"整体爆炸全概率", 1.0}, {"整体爆炸风险半径1", 50.0}, {"整体爆炸", -1}});
    p.project.db().execute("CREATE TRIGGER full BEFORE INSERT ON 个人风险点 WHEN NEW.x > 100 "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    const std::string status = p.run();
    EXPECT_NE(status, "");
    EXPECT_NE(status.find("存盘失败"), std::string::npos) << status;
    EXPECT_EQ(p.currentRows(), 0);
    EXPECT_EQ(p.project.db().scalar("SELECT count(*) FROM 个人风险点").toInt64(), 0);
    EXPECT_EQ(p.rowsAtStage(2), 1);
}

TEST(IndividualRiskClouds, CalmFlashFireIsACircleAroundTheSource)
{
    // worked example: 点火概率 0.5, P = 1e-4, calm 0.1, 云团范围2 reaching 80 m → 6.25e-7; here
    // with the largest 点火概率 a flash fire writes, 0.09 (0.5 would be refused): 1.125e-7
    RiskProject p;
    p.input = RiskProject::windRose(2.0, {5}, 10);
    const int s = p.scenario(p.pointSource(200, 200), 1e-4, {{"云爆/LEF", -1}});
    p.cloud(s, "闪火", 3, 0.09f, 30, "", "0,0|40,10|80,0|");
    ASSERT_SAME_TEXT(p.run(), "");
    EXPECT_NEAR(p.riskAt(200, 200), 1.125e-7, 1e-13);
    EXPECT_NEAR(p.riskAt(280, 200), 1.125e-7, 1e-13) << "on the circle";
    EXPECT_EQ(p.riskAt(290, 200), 0);

    RiskProject noCalm;
    noCalm.input = RiskProject::windRose(2.0, {5}, 0);
    const int t = noCalm.scenario(noCalm.pointSource(200, 200), 1e-4,
                                  {{"云爆/LEF", -1}, {"云爆全概率", 0.09}, {"云爆风险半径1", 30.0}});
    noCalm.cloud(t, "闪火", 3, 0.09f, 30, "", "0,0|40,10|80,0|");
    ASSERT_EQ(noCalm.run(), "");
    EXPECT_EQ(noCalm.currentSum(), 0) << "calm fraction 0: not even the explosion radii";
}

TEST(IndividualRiskClouds, EachOfTheSixteenDirectionsBlowsTheCloudDownwind)
{
    // A narrow flash-fire cloud 150 m long; the wind only from row k. With the map unturned,
    // row 1 (east wind) drifts the cloud west, row 5 (south wind) north: θk = π − (k − 1)·π/8.
    const std::string narrow = "0,0|50,3|100,3|150,0|";
    for (int k = 1; k <= 16; ++k) {
        RiskProject p;
        p.input = RiskProject::windRose(2.0, RiskProject::windFrom(k, 50), 0);
        const int s = p.scenario(p.pointSource(200, 200), 1e-3, {{"云爆/LEF", -1}});
        p.cloud(s, "闪火", 0, 0.09f, 0, "", narrow);
        ASSERT_SAME_TEXT(p.run(), "") << "direction " << k;
        const double fire = 0.09 * 1e-3;
        const double theta = 3.1415926 - (k - 1) * 3.1415926 / 8;
        auto node = [&](double angle, double distance) {
            const float x = static_cast<float>(std::round((200 + distance * std::cos(angle)) / 10) * 10);
            const float y = static_cast<float>(std::round((200 + distance * std::sin(angle)) / 10) * 10);
            return p.riskAt(x, y);
        };
        // the all-low class: the direction's 50 % goes to speed class 0 (its speed is S0)
        EXPECT_NEAR(node(theta, 0), 0.5 * fire, 0.5 * fire * 1e-6) << "at the source all three clouds meet";
        if (k % 4 == 1) { // axis along the grid: a node on the axis
            EXPECT_NEAR(node(theta, 100), 0.25 * fire, 0.25 * fire * 1e-6) << "downwind of direction " << k;
        }
        EXPECT_EQ(node(theta + 3.1415926, 100), 0) << "upwind of direction " << k;
        EXPECT_EQ(node(theta + 3.1415926 / 2, 100), 0) << "crosswind of direction " << k;
        // smoothing conserves the total: the three clouds carry 1/2 + 1/4 + 1/4 of the direction's share
        const double total = p.currentSum() / fire;
        const double nodesPerCloud = total / 0.5;
        EXPECT_GT(nodesPerCloud, 15) << "direction " << k;
        EXPECT_LT(nodesPerCloud, 60) << "direction " << k;
    }
}

TEST(IndividualRiskClouds, ToxicLevelsStopBelowTheirStopValueAndExplosionsNeedFlashRecords)
{
    // worked example: FF = 5e-9 with four outlines gives 5e-9, 2.5e-9, 5e-10; 5e-11 is dropped.
    // The wind only from row 9 (west): the clouds drift east along the grid, weight 0.5 / 2.
    RiskProject p;
    p.input = RiskProject::windRose(2.0, RiskProject::windFrom(9, 50), 0);
    const int s = p.scenario(p.pointSource(100, 200), 1e-4, {{"有毒扩散", -1}});
    p.project.insert("扩散结果", {{"sgqjID", s}, {"灾害模式", "中毒"}, {"风向", 0}, {"点火概率", 5e-5f},
                                  {"云团中心", 0.0f}, {"云团范围1", "0,0|25,2|50,0|"}, {"云团范围2", "0,0|50,2|100,0|"},
                                  {"云团范围3", "0,0|75,2|150,0|"}, {"云团范围4", "0,0|125,2|250,0|"}, {"yselect", -1}});
    // a vapour-cloud explosion without flash-fire records adds nothing
    const int t = p.scenario(p.pointSource(300, 300), 1e-3, {{"云爆/LEF", -1}, {"云爆全概率", 0.09}, {"云爆风险半径1", 50.0}});
    p.cloud(t, "中毒", 0, 1.0f, 0, "0,0|25,2|50,0|");
    ASSERT_SAME_TEXT(p.run(), "");
    struct Row { const char* name; float x; double expected; };
    const Row rows[] = {
        {"worked example: inside outline 1", 130, 0.25 * 5e-9},
        {"worked example: inside outline 2 only", 180, 0.25 * 2.5e-9},
        {"worked example: inside outline 3 only", 230, 0.25 * 5e-10},
        {"worked example: inside outline 4 only, its level dropped", 300, 0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(p.riskAt(r.x, 200), r.expected, r.expected * 1e-5 + 1e-20) << r.name;
    EXPECT_EQ(p.riskAt(300, 300), 0) << "no explosion at its source";
    EXPECT_EQ(p.riskAt(320, 300), 0);
}

TEST(IndividualRiskClouds, SmoothingWeightsSumToTheClassShare)
{
    // every direction with its own frequency: summed over all directions, the smoothed weights of a
    // point cloud spread exactly the class total, so a cloud covering only the source node sees it whole
    RiskProject p;
    p.input = RiskProject::windRose(2.0, {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8}, 0);
    const int s = p.scenario(p.pointSource(200, 200), 1e-3, {{"云爆/LEF", -1}});
    p.cloud(s, "闪火", 0, 0.09f, 0, "", "0,0|4,1|8,0|");
    ASSERT_SAME_TEXT(p.run(), "");
    EXPECT_NEAR(p.riskAt(200, 200), 0.09 * 0.68 * 1e-3, 1e-10) << "hand-worked: 0.5 + 1 + … + 8 = 68 %";
}

// A route outcome is the same outcome placed at the middle of every piece of the route (pieces
// of at most the grid step, 10 m here), each with the piece's share of the route's frequency.
// Corners 3·10⁹ m apart leave no grid step that covers the region with the nodes a grid may
// have. No command edits the corners: the refusal sends the analyst to the command that
// replaces them (loading the regional map), then back to the first step, whose grid step the
// old corners gave.
TEST(IndividualRiskGate, ARegionNoGridCoversNamesTheCommandsThatMendIt)
{
    RiskProject p;
    p.project.db().execute("UPDATE 规划点 SET x=3e9, y=3e9 WHERE rowid=(SELECT max(rowid) FROM 规划点)");
    p.scenario(p.pointSource(100, 100), 1e-4, {{"整体爆炸全概率", 1.0}, {"整体爆炸风险半径1", 50.0}, {"整体爆炸", -1}});
    const std::string status = p.run();
    EXPECT_EQ(status, regionTooLargeText);
    std::size_t at = 0;
    for (const char* step : {"[信息管理]->[地图管理]->[加载新的地图图片]", "[信息管理]->[区域气象信息]", "“修改”", "“存盘”"}) {
        at = status.find(step, at);
        EXPECT_NE(at, std::string::npos) << step;
        if (at == std::string::npos)
            break;
    }
    EXPECT_EQ(p.rowsAtStage(2), 1) << "nothing computed";
}

// The straight line at y = 105 from x = 55 to 2 055 (L_route 2 000 m, 200 pieces with their
// middles at x = 60, 70, … 2 050) stored with 2, 3, 11 and 101 evenly spaced points gives the
// same grid bit for bit, and by hand: a node at distance d from the line gets, of each band
// (R, value), value × 10 / L_route for every middle within R of it.
TEST(IndividualRiskRoutes, TheRouteIsTheAverageOfItsOutcomesPlacedAlongIt)
{
    const double P = 1e-4;
    const double L = 2000;
    const double fire = PipelineProject::poolFireWeight * P * 10 / L;                  // the pool fire's band (30 m)
    const double flash = PipelineProject::flashFireWeight * P * 0.1 / 8 * 10 / L;      // the calm flash fire's circle (80 m)
    struct Row { const char* name; float y; int fireMiddles; int flashMiddles; };
    const Row rows[] = {
        {"hand-worked: 5 m off, |dx| ≤ 29.6 and 79.8", 100, 5, 15},
        {"hand-worked: 5 m off on the other side", 110, 5, 15},
        {"hand-worked: 15 m off, |dx| ≤ 26.0 and 78.6", 120, 5, 15},
        {"hand-worked: 25 m off, |dx| ≤ 16.6 and 76.0", 130, 3, 15},
        {"hand-worked: 35 m off, beyond the fire, |dx| ≤ 71.9", 140, 0, 15},
        {"hand-worked: 75 m off, |dx| ≤ 27.8", 180, 0, 5},
        {"hand-worked: 85 m off, beyond both", 190, 0, 0},
    };
    std::vector<std::vector<std::array<double, 3>>> grids;
    for (const int points : {2, 3, 11, 101}) {
        std::string route;
        for (int k = 0; k < points; ++k)
            route += std::to_string(55 + 2000 * k / (points - 1)) + ",105|";
        PipelineProject p(route, P);
        std::vector<std::string> messages;
        p.input.messages = &messages;
        ASSERT_SAME_TEXT(p.run(), "") << route;
        EXPECT_TRUE(messages.empty());
        for (const Row& row : rows) {
            const double expected = row.fireMiddles * fire + row.flashMiddles * flash;
            EXPECT_NEAR(p.riskAt(1050, row.y), expected, expected * 1e-5) << row.name << ", " << points << " points";
        }
        grids.push_back(p.grid());
    }
    ASSERT_FALSE(grids[0].empty());
    for (std::size_t g = 1; g < grids.size(); ++g)
        EXPECT_EQ(grids[g], grids[0]) << "storage " << g << ": the same line gives the same grid, bit for bit";
}

// Along a diagonal written with nine figures the stored points differ in their last digits,
// so the pieces' middles may too: with the example pipeline's vapour-cloud explosion table of
// its 100 mm hole, no node differs by more than 1e-5 of the largest.
TEST(IndividualRiskRoutes, ADiagonalRouteGivesTheSameGridWhateverItsPoints)
{
    std::vector<std::vector<std::array<double, 3>>> grids;
    for (const int points : {2, 3, 11, 101}) {
        std::string route;
        for (int k = 0; k < points; ++k) {
            char point[64];
            std::snprintf(point, sizeof point, "%.9g,%.9g|", 40 + 1597.27102 * k / (points - 1),
                          20 + 240.6301 * k / (points - 1));
            route += point;
        }
        PipelineProject p(route, 2e-6);
        p.project.db().execute("UPDATE 事故情景 SET 池火=0, 池火全概率=0, \"云爆/LEF\"=-1, 云爆全概率=0.1, "
                               "云爆风险半径1=44.13, 云爆风险半径2=97.61, 云爆风险半径3=161.8, 云爆风险半径4=244.7, "
                               "云爆风险半径5=0");
        p.project.db().execute("DELETE FROM 扩散结果");
        for (int weatherCase = 0; weatherCase <= 3; ++weatherCase)
            p.cloud(p.project.db().scalar("SELECT sgqjid FROM 事故情景").toInt(), "闪火", weatherCase, 0.09f, 30, "",
                    "0,0|40,10|80,0|");
        ASSERT_SAME_TEXT(p.run(), "") << route;
        grids.push_back(p.grid());
    }
    double largest = 0;
    for (const auto& node : grids[0])
        largest = std::max(largest, node[2]);
    ASSERT_GT(largest, 0);
    for (std::size_t g = 1; g < grids.size(); ++g) {
        ASSERT_EQ(grids[g].size(), grids[0].size());
        double worst = 0;
        for (std::size_t n = 0; n < grids[0].size(); ++n)
            worst = std::max(worst, std::fabs(grids[g][n][2] - grids[0][n][2]));
        EXPECT_LE(worst, 1e-5 * largest) << "storage " << g;
    }
}

// A route that cannot be laid out is not calculated: the step names it once and goes on with
// the other sources. A route that does not read is not reported as an unreadable cloud.
TEST(IndividualRiskRoutes, ARouteThatCannotBeLaidOutIsNamedAndLeftOut)
{
    RiskProject p;
    const test::FieldValues fire = {{"整体爆炸全概率", 1.0}, {"整体爆炸风险半径1", 30.0}, {"整体爆炸", -1}};
    struct Bad { const char* name; const char* route; const char* says; };
    const Bad bad[] = {
        {"坏坐标", "100,100|abc,120|300,100|", "无法读取"},
        {"一个点", "100,100|", "无法读取"},
        {"零长度", "100,100|100,100|100,100|", "长度为0"},
        {"无分隔", "100,100|300,100", "无法读取"}, // the last point lacks its "|": one point is read
        {"超出范围", "100,100|1e39,100|", "无法读取"},  // beyond the single range
    };
    for (const Bad& b : bad) {
        test::HazardSourceFields f;
        f.name = b.name;
        f.category = "长压力管道";
        f.x1 = 100;
        f.y1 = 100;
        f.route = b.route;
        p.scenario(p.project.addHazardSource(f), 1e-4, fire);
    }
    // a pipeline placed without a route at all (xy Null) has no two points either
    test::HazardSourceFields unrouted;
    unrouted.name = "无走向";
    unrouted.category = "长压力管道";
    unrouted.x1 = 100;
    unrouted.y1 = 100;
    const int unroutedId = p.project.addHazardSource(unrouted);
    p.project.db().execute("UPDATE 危险源 SET xy=NULL WHERE id=?", {unroutedId});
    p.scenario(unroutedId, 1e-4, fire);
    p.scenario(p.pointSource(300, 300), 1e-4, fire);
    std::vector<std::string> messages;
    p.input.messages = &messages;
    ASSERT_SAME_TEXT(p.run(), "") << "the other sources are calculated";
    constexpr std::size_t badCount = std::size(bad);
    ASSERT_EQ(messages.size(), badCount + 1) << "each one once";
    for (std::size_t k = 0; k < badCount; ++k)
        EXPECT_EQ(messages[k], std::string("危险源") + bad[k].name + "的管线走向" + bad[k].says + "，未参加计算！");
    EXPECT_EQ(messages[badCount], "危险源无走向的管线走向无法读取，未参加计算！");
    EXPECT_NEAR(p.riskAt(300, 300), 1e-4, 1e-10) << "the point source";
    EXPECT_EQ(p.riskAt(200, 100), 0) << "nothing along the routes that were left out";
    EXPECT_EQ(p.rowsAtStage(3), static_cast<long long>(badCount) + 2);
}

// A ring main of 10.2 km crossing a region of 50 m × 50 m, 144 diagonals of it: counted like any
// route. Every node of the small region's grid gets what the same node of a region of
// 150 m × 150 m gets, whose grid (5 m, the same step) takes the same nodes and the same pieces.
TEST(IndividualRiskRoutes, TheRegionsSizeNeverLeavesARouteOut)
{
    const std::string ring = "0,25|2000,25|2000,1125|-2000,1125|-2000,25|0,25|";
    auto gridOver = [&ring](double x1, double y1, double x2, double y2) {
        PipelineProject p(ring);
        p.project.db().execute("DELETE FROM 规划点");
        p.project.insert("规划点", {{"x", x1}, {"y", y1}});
        p.project.insert("规划点", {{"x", x2}, {"y", y2}});
        p.project.db().execute("UPDATE 风险等值 SET 间隔=5");
        std::vector<std::string> messages;
        p.input.messages = &messages;
        EXPECT_SAME_TEXT(p.run(), "");
        EXPECT_EQ(messages, std::vector<std::string>{}) << "no route is left out";
        EXPECT_EQ(p.project.db().scalar("SELECT 间隔 FROM 风险等值").toDouble(), 5);
        return p.grid();
    };
    const auto small = gridOver(0, 0, 50, 50);
    const auto large = gridOver(-50, -50, 100, 100);
    ASSERT_FALSE(small.empty());
    double largest = 0;
    for (const auto& node : small) {
        const auto same = std::find_if(large.begin(), large.end(),
                                       [&node](const auto& other) { return other[0] == node[0] && other[1] == node[1]; });
        ASSERT_NE(same, large.end()) << node[0] << ", " << node[1];
        EXPECT_EQ(node[2], (*same)[2]) << node[0] << ", " << node[1];
        largest = std::max(largest, node[2]);
    }
    EXPECT_GT(largest, 0) << "the ring main's risk along y = 25";
}

} // namespace
} // namespace quarnel::risk
