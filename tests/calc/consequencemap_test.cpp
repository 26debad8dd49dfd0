// What the consequence map draws, without a window: cloud angles, the outcome list
// with each cloud outcome's weather case, the zone shapes and the picture's name.

#include "calc/consequencemap.h"
#include "map/geometry/pointlist.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarnel;
using quarnel::test::FixtureProject;

namespace {

db::Value single(double v) { return db::Value(static_cast<float>(v)); }

//! A project with one point source, one pipeline and one source without a position,
//! each with one calculated scenario.
struct MapProject {
    FixtureProject project;
    int enterprise = 0, tank = 0, pipeline = 0, unplaced = 0;
    std::int64_t tankScenario = 0, pipelineScenario = 0, unplacedScenario = 0;

    MapProject()
    {
        enterprise = project.addEnterprise("甲化工");
        test::HazardSourceFields fields;
        fields.enterpriseId = enterprise;
        fields.name = "液化气储罐";
        fields.x1 = 300;
        fields.y1 = 225;
        tank = project.addHazardSource(fields);
        fields.name = "输气管道";
        fields.category = "长压力管道";
        fields.x1 = 100;
        fields.y1 = 100;
        fields.route = "100,100|500,100|500,350|";
        pipeline = project.addHazardSource(fields);
        fields.name = "未定位";
        fields.category = "储罐";
        fields.x1.reset();
        fields.y1.reset();
        fields.route.clear();
        unplaced = project.addHazardSource(fields);
        tankScenario = project.insert("事故情景", {{"id", tank}, {"失效模式", "完全破裂"}, {"jindu", 2}});
        pipelineScenario = project.insert("事故情景", {{"id", pipeline}, {"失效模式", "管道断裂"}, {"jindu", 2}});
        unplacedScenario = project.insert("事故情景", {{"id", unplaced}, {"失效模式", "中孔泄漏"}, {"jindu", 2}});
    }

    std::int64_t addOutcome(std::int64_t scenario, const std::string& mode, double death, double injury = 0,
                            double light = 0, double domino = 0, bool current = true)
    {
        return project.insert("事故后果", {{"危险源名称", "x"}, {"ID", scenario}, {"事故情景", scenarioName(scenario)},
                                           {"灾害模式", mode},
                                           {"死亡半径", single(death)}, {"重伤半径", single(injury)},
                                           {"轻伤半径", single(light)}, {"多米诺半径", single(domino)},
                                           {"yselect", db::Value(current ? db::trueValue : db::falseValue)}});
    }
    std::string scenarioName(std::int64_t scenario)
    {
        return project.db().scalar("SELECT 失效模式 FROM 事故情景 WHERE sgqjid=?", {scenario}).toText();
    }
    //! The request of the panel with `mode` of the source's listed scenario selected.
    ConsequenceMapRequest requestFor(int sourceId, std::int64_t scenario, const ConsequenceModeItem& mode,
                                     int direction, std::array<bool, 4> zones, float angle = 0)
    {
        ConsequenceMapRequest request;
        request.sourceId = sourceId;
        request.scenarioId = scenario;
        request.scenarioText = scenarioName(scenario);
        request.mode = mode;
        request.direction = direction;
        request.zones = zones;
        request.mapAngleDegrees = angle;
        return request;
    }
    void addCloud(std::int64_t scenario, const std::string& kind, int weatherCase, const std::string& stability,
                  double speed, const std::string& profile2, const std::string& profile3 = "",
                  bool current = true)
    {
        project.insert("扩散结果", {{"qyID", enterprise}, {"sgqjID", scenario}, {"灾害模式", kind},
                                    {"风向", weatherCase}, {"大气稳定度", stability}, {"风速", single(speed)},
                                    {"云团范围1", "0,0|10,3|20,0|"}, {"云团范围2", profile2},
                                    {"云团范围3", profile3}, {"云团范围4", ""}, {"云团范围5", ""},
                                    {"yselect", db::Value(current ? db::trueValue : db::falseValue)}});
    }
};

} // namespace

TEST(ConsequenceMapAngles, SixteenDirectionsAtOffsetZeroAndNinety)
{
    // hand-worked: the downwind axis of direction k points at 180° + A − 22.5°·(k − 1)
    for (float a : {0.0f, 90.0f}) {
        for (int k = 1; k <= 16; ++k) {
            const double degrees = 180.0 + a - 22.5 * (k - 1);
            EXPECT_NEAR(cloudDirectionAngle(a, k), degrees * 3.1415926 / 180.0, 1e-9) << "A=" << a << " k=" << k;
        }
    }
    EXPECT_NEAR(cloudBaseAngle(90), 3.1415926 * 1.5, 1e-9) << "A = 90 turns by π/2, not by 0.5 rad";
    // with A = 0: from the east the cloud drifts west, from the south north, from the north south
    EXPECT_NEAR(std::cos(cloudDirectionAngle(0, 1)), -1, 1e-6);
    EXPECT_NEAR(std::sin(cloudDirectionAngle(0, 5)), 1, 1e-6);
    EXPECT_NEAR(std::cos(cloudDirectionAngle(0, 9)), 1, 1e-6);
    EXPECT_NEAR(std::sin(cloudDirectionAngle(0, 13)), -1, 1e-6);
}

TEST(ConsequenceMapModes, WeatherCaseFoundByItsOwnRow)
{
    MapProject p;
    p.addOutcome(p.tankScenario, "池火", 12.5, 20, 30, 15);
    p.addOutcome(p.tankScenario, "闪火:4.9m/s,D类", 80);
    p.addOutcome(p.tankScenario, "闪火:1.9m/s,F类", 120);
    p.addOutcome(p.tankScenario, "闪火:1.9m/s,D类", 90);  // a second case of the same speed
    p.addOutcome(p.tankScenario, "闪火:静风,F类", 60);
    p.addOutcome(p.tankScenario, "池火", 999, 0, 0, 0, false); // an earlier run's row
    p.addCloud(p.tankScenario, "闪火", 0, "4", 4.9, "0,0|40,8|80,0|");
    p.addCloud(p.tankScenario, "闪火", 1, "6", 1.9, "0,0|60,10|120,0|");
    p.addCloud(p.tankScenario, "闪火", 2, "4", 1.9, "0,0|45,9|90,0|");
    p.addCloud(p.tankScenario, "闪火", 3, "6", 1.0, "0,0|30,6|60,0|");
    p.addCloud(p.tankScenario, "闪火", 0, "4", 4.9, "0,0|1,1|2,0|", "", false); // an earlier run's cloud

    const auto modes = consequenceModes(p.project.db(), p.tankScenario);
    ASSERT_EQ(modes.size(), 5u);
    struct Expected {
        const char* text;
        int weatherCase;
    } expected[] = {{"池火", -1}, {"闪火:4.9m/s,D类", 0}, {"闪火:1.9m/s,F类", 1}, {"闪火:1.9m/s,D类", 2},
                    {"闪火:静风,F类", 3}};
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i].text, expected[i].text) << i;
        EXPECT_EQ(modes[i].weatherCase, expected[i].weatherCase) << expected[i].text;
    }

    // the 4.9 m/s case is drawn from its own row: all directions, a circle of its reach
    const auto shapes = planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, modes[1], 0, {true, true, true, true}));
    ASSERT_EQ(shapes.size(), 1u) << "a flash fire draws only its death zone";
    EXPECT_TRUE(shapes[0].circle);
    EXPECT_FLOAT_EQ(shapes[0].radius, 80);
    EXPECT_FLOAT_EQ(shapes[0].x, 300);
    EXPECT_FLOAT_EQ(shapes[0].y, 225);
    // and each 1.9 m/s case its own cloud
    EXPECT_FLOAT_EQ(planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, modes[2], 0, {true}))[0].radius, 120);
    EXPECT_FLOAT_EQ(planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, modes[3], 0, {true}))[0].radius, 90);
    EXPECT_FLOAT_EQ(planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, modes[4], 0, {true}))[0].radius, 60);
}

TEST(ConsequenceMapModes, TextsWrittenOtherwiseFallBackToTheSpeed)
{
    MapProject p;
    // a mode text whose speed is written with a trailing zero still finds its case
    p.addOutcome(p.tankScenario, "中毒扩散:2.50m/s,D类", 40, 60, 80);
    p.addOutcome(p.tankScenario, "中毒扩散:7.5m/s,D类", 40, 60, 80); // no cloud row
    p.addCloud(p.tankScenario, "中毒", 1, "4", 2.5, "0,0|20,5|40,0|");
    const auto modes = consequenceModes(p.project.db(), p.tankScenario);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].weatherCase, 1);
    EXPECT_EQ(modes[1].weatherCase, -1);
    EXPECT_TRUE(planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, modes[1], 0, {true, true, true})).empty());
}

TEST(ConsequenceMapShapes, FireZonesOfAPointSource)
{
    MapProject p;
    p.addOutcome(p.tankScenario, "池火", 12.5, 0, 30, 15);
    const auto modes = consequenceModes(p.project.db(), p.tankScenario);
    const auto shapes = planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, modes[0], 0, {true, true, true, false}));
    ASSERT_EQ(shapes.size(), 2u) << "a zero radius skips only its zone; an unticked zone is not drawn";
    EXPECT_EQ(shapes[0].zone, 0);
    EXPECT_TRUE(shapes[0].circle);
    EXPECT_FLOAT_EQ(shapes[0].radius, 12.5f);
    EXPECT_EQ(shapes[1].zone, 2);
    EXPECT_FLOAT_EQ(shapes[1].radius, 30);

    // a source without a position is drawn around (0, 0)
    p.addOutcome(p.unplacedScenario, "BLEVE", 50);
    const auto unplaced = planConsequenceMap(
        p.project.db(), p.requestFor(p.unplaced, p.unplacedScenario, consequenceModes(p.project.db(), p.unplacedScenario)[0], 0, {true}));
    ASSERT_EQ(unplaced.size(), 1u);
    EXPECT_FLOAT_EQ(unplaced[0].x, 0);
    EXPECT_FLOAT_EQ(unplaced[0].y, 0);
}

TEST(ConsequenceMapShapes, FireZonesOfAPipelineAreCorridorsAndTheDominoZoneACircle)
{
    MapProject p;
    p.addOutcome(p.pipelineScenario, "池火", 20, 30, 40, 25);
    const auto modes = consequenceModes(p.project.db(), p.pipelineScenario);
    const auto shapes = planConsequenceMap(p.project.db(), p.requestFor(p.pipeline, p.pipelineScenario, modes[0], 0, {true, false, true, true}));
    ASSERT_EQ(shapes.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_FALSE(shapes[std::size_t(i)].circle);
        EXPECT_FLOAT_EQ(shapes[std::size_t(i)].dx, 0) << "corridors are in world metres already";
        const auto points = geometry::ParsePointList(shapes[std::size_t(i)].outline);
        const float half = i == 0 ? 20 : 40;
        // the corridor reaches half its width beyond the route on every side
        EXPECT_NEAR(*std::min_element(points.ys.begin(), points.ys.end()), 100 - half, 0.02);
        EXPECT_NEAR(*std::max_element(points.xs.begin(), points.xs.end()), 500 + half, 0.02);
    }
    EXPECT_TRUE(shapes[2].circle);
    EXPECT_EQ(shapes[2].zone, 3);
    EXPECT_FLOAT_EQ(shapes[2].x, 100);
    EXPECT_FLOAT_EQ(shapes[2].radius, 25);
}

TEST(ConsequenceMapShapes, CloudTurnedByTheWind)
{
    MapProject p;
    p.addOutcome(p.tankScenario, "闪火:1.5m/s,F类", 100);
    p.addCloud(p.tankScenario, "闪火", 0, "6", 1.5, "0,0|50,12|100,0|");
    const auto mode = consequenceModes(p.project.db(), p.tankScenario)[0];
    ASSERT_EQ(mode.weatherCase, 0);
    struct Case {
        const char* name;
        int k;
        float a;
        double expectX, expectY; // the far tip, relative to the source
    } cases[] = {
        {"E(正东风) lies west, A = 0", 1, 0, -100, 0},
        {"S(正南风) lies north, A = 0", 5, 0, 0, 100},
        {"W(正西风) lies east, A = 0", 9, 0, 100, 0},
        {"N(正北风) lies south, A = 0", 13, 0, 0, -100},
        {"E(正东风) at A = 90 lies south", 1, 90, 0, -100},
        {"N(正北风) at A = 90 lies east", 13, 90, 100, 0},
    };
    for (const auto& c : cases) {
        const auto shapes = planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, mode, c.k, {true}, c.a));
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        EXPECT_FALSE(shapes[0].circle) << c.name;
        EXPECT_FLOAT_EQ(shapes[0].dx, 300) << c.name;
        EXPECT_FLOAT_EQ(shapes[0].dy, 225) << c.name;
        const auto points = geometry::ParsePointList(shapes[0].outline);
        // the point farthest from the source is the tip
        std::size_t far = 0;
        for (std::size_t i = 0; i < points.xs.size(); ++i)
            if (std::hypot(points.xs[i], points.ys[i]) > std::hypot(points.xs[far], points.ys[far]))
                far = i;
        EXPECT_NEAR(points.xs[far], c.expectX, 0.02) << c.name;
        EXPECT_NEAR(points.ys[far], c.expectY, 0.02) << c.name;
    }
}

// A cloud far wider than a small map laid over it: the map lies inside the zone whether the zone
// is the cloud turned by one wind (an outline) or its reach in every direction (a circle).
TEST(ConsequenceMapShapes, AZoneCoversASmallMapItSurrounds)
{
    MapProject p;
    p.addOutcome(p.tankScenario, "闪火:1.5m/s,F类", 10000);
    // the cloud's half-width grows to 3000 m at 5000 m downwind and closes at 10000 m
    p.addCloud(p.tankScenario, "闪火", 0, "6", 1.5, "0,0|5000,3000|10000,0|");
    const auto mode = consequenceModes(p.project.db(), p.tankScenario)[0];
    // a map of 100 m × 100 m at 1 twip per metre, its bottom left corner at (-2000, 0): 2250 m
    // west of the tank (300, 225), where a cloud carried west is 1350 m wide on either side
    const MapTransform smallMap(1, -2000, 0, 100);
    struct Case {
        const char* name;
        int direction;
        bool circle, covers;
    } cases[] = {
        {"E(正东风): the cloud carried west over the map", 1, false, true},
        {"W(正西风): the cloud carried east, away from the map", 9, false, false},
        {"S(正南风): the cloud carried north, beside the map", 5, false, false},
        {"全风向: the reach all round", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shapes =
            planConsequenceMap(p.project.db(), p.requestFor(p.tank, p.tankScenario, mode, c.direction, {true}));
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_EQ(shapes[0].circle, c.circle);
        EXPECT_EQ(zoneCoversPicture(shapes[0], smallMap, 100, 100), c.covers);
    }
}

TEST(ConsequenceMapShapes, ToxicCloudAlongAPipeline)
{
    MapProject p;
    p.addOutcome(p.pipelineScenario, "中毒扩散:3m/s,D类", 60, 90, 0);
    p.addCloud(p.pipelineScenario, "中毒", 0, "4", 3, "0,0|30,6|60,0|", "0,0|45,8|90,0|");
    const auto mode = consequenceModes(p.project.db(), p.pipelineScenario)[0];
    // one direction: cloud outlines swept along the route; zone 3 never drawn for clouds
    const auto turned = planConsequenceMap(p.project.db(), p.requestFor(p.pipeline, p.pipelineScenario, mode, 5, {true, true, false, true}));
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[1].zone, 1);
    EXPECT_FALSE(turned[0].outline.empty());
    // all directions: corridors of the clouds' reach
    const auto all = planConsequenceMap(p.project.db(), p.requestFor(p.pipeline, p.pipelineScenario, mode, 0, {true, true}));
    ASSERT_EQ(all.size(), 2u);
    const auto points = geometry::ParsePointList(all[1].outline);
    EXPECT_NEAR(*std::max_element(points.xs.begin(), points.xs.end()), 590, 0.02);
}

TEST(ConsequenceMapShapes, ARecalculationThatReusesTheRowsDrawsOnlyTheListedOutcome)
{
    MapProject p;
    const auto pipelineScenario2 = p.project.insert("事故情景", {{"id", p.pipeline}, {"失效模式", "管道泄漏"}, {"jindu", 2}});
    // the panel lists the tank's pool fire and flash fire (rows 1 and 2) and the pipeline's pool fire (row 3)
    const auto tankPool = p.addOutcome(p.tankScenario, "池火", 17.96);
    const auto tankFlash = p.addOutcome(p.tankScenario, "闪火:1.5m/s,F类", 100);
    const auto pipelinePool = p.addOutcome(p.pipelineScenario, "池火", 35);
    p.addCloud(p.tankScenario, "闪火", 0, "6", 1.5, "0,0|50,12|100,0|");
    const auto tankModes = consequenceModes(p.project.db(), p.tankScenario);
    ASSERT_EQ(tankModes.size(), 2u);
    const auto listedPool = p.requestFor(p.tank, p.tankScenario, tankModes[0], 0, {true});
    const auto listedFlash = p.requestFor(p.tank, p.tankScenario, tankModes[1], 0, {true});
    ASSERT_EQ(planConsequenceMap(p.project.db(), listedPool).size(), 1u);

    // a recalculation: the tank no longer has a pool fire, and its first row now holds the
    // pipeline's second scenario; the flash fire's row holds the tank's pool fire of 81.34 m
    auto rewrite = [&](std::int64_t row, std::int64_t scenario, const char* mode, double death) {
        p.project.db().execute("UPDATE 事故后果 SET ID=?, 事故情景=?, 灾害模式=?, 死亡半径=?, yselect=? WHERE rowid=?",
                               {scenario, p.scenarioName(scenario), mode, single(death), db::trueValue, row});
    };
    rewrite(tankPool, pipelineScenario2, "池火", 81.34);
    rewrite(tankFlash, p.tankScenario, "BLEVE", 81.34);
    rewrite(pipelinePool, p.pipelineScenario, "池火", 35);
    p.project.db().execute("UPDATE 扩散结果 SET yselect=?", {db::falseValue});
    EXPECT_TRUE(planConsequenceMap(p.project.db(), listedPool).empty())
        << "the tank's pool fire is gone: nothing is drawn, least of all another scenario's zone";
    EXPECT_TRUE(planConsequenceMap(p.project.db(), listedFlash).empty()) << "the flash fire is gone too";

    // the tank's pool fire comes back in another row: the listed item draws it from there
    rewrite(pipelinePool, p.tankScenario, "池火", 22.5);
    const auto shapes = planConsequenceMap(p.project.db(), listedPool);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FLOAT_EQ(shapes[0].radius, 22.5f);
    EXPECT_FLOAT_EQ(shapes[0].x, 300) << "at the tank";

    // a scenario deleted and its number given to another source's scenario draws nothing
    p.project.db().execute("UPDATE 事故情景 SET id=? WHERE sgqjid=?", {p.pipeline, p.tankScenario});
    EXPECT_TRUE(planConsequenceMap(p.project.db(), listedPool).empty());
}

TEST(ConsequenceMapShapes, AnOutcomeRowOfTheScenarioUnderAnotherNameIsNotDrawn)
{
    MapProject p;
    // written while the scenario had another name: its number and mode are those listed
    const auto stale = p.addOutcome(p.tankScenario, "池火", 40);
    p.project.db().execute("UPDATE 事故后果 SET 事故情景=? WHERE rowid=?", {"小孔泄漏", stale});
    const auto modes = consequenceModes(p.project.db(), p.tankScenario);
    ASSERT_EQ(modes.size(), 1u);
    const auto request = p.requestFor(p.tank, p.tankScenario, modes[0], 0, {true});
    EXPECT_TRUE(planConsequenceMap(p.project.db(), request).empty()) << "the outcome of another name is not drawn";

    // the outcome under the scenario's own name, after the stale row
    p.addOutcome(p.tankScenario, "池火", 25);
    const auto shapes = planConsequenceMap(p.project.db(), request);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FLOAT_EQ(shapes[0].radius, 25);
}

TEST(ConsequenceMapShapes, ACloudWhoseWeatherCaseChangedDrawsNothing)
{
    MapProject p;
    p.addOutcome(p.tankScenario, "闪火:1.5m/s,F类", 100);
    p.addCloud(p.tankScenario, "闪火", 0, "6", 1.5, "0,0|50,12|100,0|");
    const auto mode = consequenceModes(p.project.db(), p.tankScenario)[0];
    const auto request = p.requestFor(p.tank, p.tankScenario, mode, 0, {true});
    ASSERT_EQ(planConsequenceMap(p.project.db(), request).size(), 1u);
    // recalculated under other weather: case 0 is now a 4.9 m/s cloud
    p.project.db().execute("UPDATE 扩散结果 SET 风速=?, 大气稳定度='4'", {single(4.9)});
    EXPECT_TRUE(planConsequenceMap(p.project.db(), request).empty());
}

TEST(ConsequenceMapPicture, SuggestedFileName)
{
    struct Case {
        const char* name;
        const char* enterprise;
        const char* source;
        const char* expected;
    } cases[] = {
        {"worked example", "E", "12->N", "E：N_后果图"},
        {"a name holding ->", "甲化工", " 12->罐->区 ", "甲化工：罐->区_后果图"},
        {"path separators", "甲/乙", "3->a\\b/c", "甲_乙：a_b_c_后果图"},
        {"line breaks", "E", "4->N\r\n1", "E：N1_后果图"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(consequencePictureName(c.enterprise, c.source), c.expected) << c.name;
}

TEST(ConsequenceMapStore, OpeningNeedsEveryScenarioCalculatedTheDrawingOnlyTheFirst)
{
    FixtureProject project;
    const std::string noSource = "没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。";
    EXPECT_EQ(consequenceMapOpenRefusal(project.db()), noSource);
    EXPECT_EQ(consequenceMapDrawRefusal(project.db()), noSource);

    project.insert("事故情景", {{"id", 1}, {"jindu", 2}});
    const std::int64_t second = project.insert("事故情景", {{"id", 1}, {"jindu", 1}});
    EXPECT_EQ(consequenceMapOpenRefusal(project.db()), "没有经过事故后果计算，不能事故后果图！")
        << "a later scenario below stage 2 keeps the panel closed";
    EXPECT_EQ(consequenceMapDrawRefusal(project.db()), std::nullopt) << "the drawing looks at the first row only";

    project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE rowid=?", {second});
    EXPECT_EQ(consequenceMapOpenRefusal(project.db()), "没有经过事故后果计算，不能事故后果图！") << "Null is no stage";
    project.db().execute("UPDATE 事故情景 SET jindu=3");
    EXPECT_EQ(consequenceMapOpenRefusal(project.db()), std::nullopt);
}

TEST(ConsequenceMapStore, CascadeListsKeepTheIdsAndTheirOrder)
{
    MapProject p;
    const int other = p.project.addEnterprise("乙化工");
    test::HazardSourceFields fields;
    fields.enterpriseId = other;
    fields.name = "别厂储罐";
    p.project.addHazardSource(fields);
    const std::int64_t second = p.project.insert("事故情景", {{"id", p.tank}, {"失效模式", "小孔泄漏"}, {"jindu", 2}});

    const auto enterprises = consequenceMapEnterprises(p.project.db());
    ASSERT_EQ(enterprises.size(), 2u);
    EXPECT_EQ(enterprises[0].id, p.enterprise);
    EXPECT_EQ(enterprises[0].text, "甲化工");
    EXPECT_EQ(enterprises[1].id, other);

    const auto sources = consequenceMapSources(p.project.db(), p.enterprise);
    ASSERT_EQ(sources.size(), 3u) << "only the enterprise's own sources";
    EXPECT_EQ(sources[0].id, p.tank);
    EXPECT_EQ(sources[0].text, std::to_string(p.tank) + "->液化气储罐");
    EXPECT_EQ(sources[2].text, std::to_string(p.unplaced) + "->未定位");

    const auto scenarios = consequenceMapScenarios(p.project.db(), p.tank);
    ASSERT_EQ(scenarios.size(), 2u);
    EXPECT_EQ(scenarios[0].id, p.tankScenario);
    EXPECT_EQ(scenarios[0].text, "完全破裂");
    EXPECT_EQ(scenarios[1].id, second);
    EXPECT_TRUE(consequenceMapScenarios(p.project.db(), 9999).empty());
}
