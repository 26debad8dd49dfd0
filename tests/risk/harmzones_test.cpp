// The harm zones of a scenario for the societal risk: which zone sets each outcome hands
// over, with which outlines, values, places and kinds of harm.
#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/zoneoutlines.h"
#include "risk/harmzones.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace quarnel::risk {
namespace {

class RecordingSink : public ZoneSetSink {
public:
    void handOver(const ZoneSet& set) override
    {
        sets.push_back(set);
        if (run && static_cast<int>(sets.size()) == stopAt)
            run->requestStop(); // the stop button pressed while this set is counted
    }
    std::vector<ZoneSet> sets;
    calc::SilentRunControl* run = nullptr;
    int stopAt = 0;
};

//! A wind table with a distinct probability per direction and class.
SocietalWind testWind(float calm = 0.1f)
{
    SocietalWind wind;
    for (int k = 0; k < 3; ++k)
        for (int d = 1; d <= 16; ++d)
            wind.classes.probability[k][d] = 0.001f * static_cast<float>(d) + 0.0001f * static_cast<float>(k);
    wind.classes.calmFraction = calm;
    wind.theta0 = societalPi;
    return wind;
}

class HarmZones : public testing::Test {
protected:
    std::vector<ZoneSet> build(const ScenarioOutcomes& scenario, const std::vector<CloudRecord>& clouds = {})
    {
        RecordingSink sink;
        BuildScenarioHarmZones(scenario, clouds, source, wind, sink, run);
        return sink.sets;
    }
    SourcePlace source{500, 300, {}};
    SocietalWind wind = testWind();
    calc::SilentRunControl run;
};

TEST_F(HarmZones, FireAndBlastRings)
{
    // worked example: whole explosion with radii 10, 0, 30 and F = 1e-6
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-4f;
    scenario.wholeExplosion = {true, 0.01f, {10.0f, 0.0f, 30.0f, std::nullopt}};
    auto sets = build(scenario);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].kind, HarmKind::Blast);
    EXPECT_EQ(sets[0].count, 2);
    EXPECT_EQ(sets[0].zones[0], geometry::CircleToOctagonText(10, 0, 0));
    EXPECT_EQ(sets[0].zones[1], geometry::CircleToOctagonText(30, 0, 0));
    EXPECT_FLOAT_EQ(sets[0].values[0], 1e-6f);
    EXPECT_FLOAT_EQ(sets[0].values[1], 1e-8f);
    EXPECT_FLOAT_EQ(sets[0].dx, 500);
    EXPECT_FLOAT_EQ(sets[0].dy, 300);

    // the fireball and the pool fire are fire; switches off give nothing
    scenario.wholeExplosion.on = false;
    scenario.fireball = {true, 1.0f, {5.0f, std::nullopt, std::nullopt, std::nullopt}};
    scenario.poolFire = {false, 1.0f, {5.0f, 6.0f, 7.0f, std::nullopt}};
    sets = build(scenario);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].kind, HarmKind::Fire);
    EXPECT_FLOAT_EQ(sets[0].values[0], 1e-4f);

    // the threshold is strict and on the outcome's frequency: F = 9e-10 gives no zone
    ScenarioOutcomes rare;
    rare.frequency = 9e-10f;
    rare.poolFire = {true, 1.0f, {5.0f, 6.0f, 7.0f, std::nullopt}};
    EXPECT_TRUE(build(rare).empty());
}

TEST_F(HarmZones, ToxicCloudCalmAndWind)
{
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-4f;
    scenario.toxic = true;
    CloudRecord calm{"中毒", 3, 0.5f, 0.0f, {"0,0|60,20|120,0|", "", "", ""}};
    auto sets = build(scenario, {calm});
    // worked example: a ring of the outline's reach around the source, not the outline
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].kind, HarmKind::Toxic);
    EXPECT_EQ(sets[0].zones[0], geometry::CircleToOctagonText(120, 0, 0));
    EXPECT_FLOAT_EQ(sets[0].values[0], 0.5f * 1e-4f * 0.1f);

    CloudRecord windy{"中毒", 1, 0.5f, 0.0f, {"0,0|60,20|120,0|", "0,0|100,40|200,0|", "", ""}};
    sets = build(scenario, {windy});
    ASSERT_EQ(sets.size(), 16u) << "one set per direction";
    for (int j = 1; j <= 16; ++j) {
        const ZoneSet& set = sets[static_cast<std::size_t>(j - 1)];
        const float theta = societalPi - static_cast<float>(j - 1) * societalPi / 8;
        std::string outline = "0,0|60,20|120,0|";
        geometry::BuildCloudOutlineText(outline, societalPi / 16, theta);
        EXPECT_EQ(set.zones[0], outline) << "direction " << j;
        // the smoothed weight wraps: direction 1 takes 16 and 2, direction 16 takes 15 and 1
        const float w = wind.probability(j, 1) / 2 + wind.probability(j == 1 ? 16 : j - 1, 1) / 4 +
                        wind.probability(j == 16 ? 1 : j + 1, 1) / 4;
        EXPECT_FLOAT_EQ(set.values[0], 0.5f * 1e-4f * w) << "direction " << j;
        EXPECT_FLOAT_EQ(set.values[1], 0.5f * 0.5f * 1e-4f * w) << "direction " << j;
        EXPECT_FLOAT_EQ(set.dx, 500);
        EXPECT_FALSE(set.alongRoute);
    }
    EXPECT_FLOAT_EQ(wind.smoothed(1, 1), wind.probability(1, 1) / 2 + wind.probability(16, 1) / 4 +
                                             wind.probability(2, 1) / 4);
}

TEST_F(HarmZones, VapourCloudExplosionAndFlashFireThroughTheFlashRecords)
{
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-4f;
    scenario.vapourCloud = {true, 0.1f, {20.0f, 40.0f, std::nullopt, 0.0f}};
    // only toxic records: no explosion and no flash fire
    EXPECT_TRUE(build(scenario, {CloudRecord{"中毒", 3, 0.5f, 50.0f, {"0,0|10,1|", "0,0|10,1|", "", ""}}}).empty());

    // worked example: a calm flash-fire record with 点火概率 0.5, f = 1e-4, calm 0.1
    CloudRecord calm{"闪火", 3, 0.5f, 50.0f, {"", "0,0|40,8|80,0|", "", ""}};
    auto sets = build(scenario, {calm});
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].kind, HarmKind::Blast);
    EXPECT_EQ(sets[0].count, 2);
    EXPECT_FLOAT_EQ(sets[0].values[0], 0.1f * 1e-5f);
    EXPECT_FLOAT_EQ(sets[0].values[1], 0.1f * 1e-6f);
    EXPECT_EQ(sets[1].kind, HarmKind::Toxic);
    EXPECT_EQ(sets[1].zones[0], geometry::CircleToOctagonText(80, 0, 0));
    EXPECT_FLOAT_EQ(sets[1].values[0], 6.25e-7f);

    // a wind record: per direction the rings at the drifted centre, then the turned cloud
    CloudRecord windy{"闪火", 0, 0.5f, 50.0f, {"", "0,0|40,8|80,0|", "", ""}};
    sets = build(scenario, {windy});
    ASSERT_EQ(sets.size(), 32u);
    for (int j = 1; j <= 16; ++j) {
        const ZoneSet& rings = sets[static_cast<std::size_t>(2 * (j - 1))];
        const float theta = wind.directionAngle(j);
        EXPECT_EQ(rings.kind, HarmKind::Blast);
        EXPECT_FLOAT_EQ(rings.dx, 500 + 50 * std::cos(theta)) << "direction " << j;
        EXPECT_FLOAT_EQ(rings.dy, 300 + 50 * std::sin(theta)) << "direction " << j;
        EXPECT_FLOAT_EQ(rings.values[0], wind.probability(j, 0) * 1e-5f);
        const ZoneSet& flash = sets[static_cast<std::size_t>(2 * (j - 1) + 1)];
        EXPECT_EQ(flash.kind, HarmKind::Toxic);
        EXPECT_FLOAT_EQ(flash.values[0], 0.5f * 1e-4f * wind.smoothed(j, 0));
    }
    // with the east wind and no map rotation the cloud drifts west
    EXPECT_FLOAT_EQ(sets[0].dx, 450);
}

std::vector<std::pair<float, float>> pointsOf(const ZoneOutline& outline)
{
    std::vector<std::pair<float, float>> points;
    for (std::size_t i = 0; i < outline.xs.size(); ++i)
        points.emplace_back(outline.xs[i], outline.ys[i]);
    return points;
}

// A pipeline's zone sets are built around the place of the harm and counted at every piece of
// its route: rings are the point source's octagons, a wind-case cloud the bare profile turned
// to the direction (not widened, not smoothed), a drifting cloud's explosion moved by its drift.
TEST_F(HarmZones, PipelineZonesAroundThePlaceOfTheHarm)
{
    source.route = cutRoute(*readSourceRoute("0,0|100,0|100,100|"), 25);
    ASSERT_TRUE(source.route);
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-4f;
    scenario.poolFire = {true, 1.0f, {15.0f, std::nullopt, std::nullopt, std::nullopt}};
    scenario.toxic = true;
    scenario.vapourCloud = {true, 0.1f, {20.0f, std::nullopt, std::nullopt, std::nullopt}};
    auto sets = build(scenario, {CloudRecord{"中毒", 3, 1.0f, 0.0f, {"0,0|30,5|60,0|", "", "", ""}},
                                 CloudRecord{"中毒", 2, 1.0f, 0.0f, {"0,0|30,5|60,0|", "", "", ""}},
                                 CloudRecord{"闪火", 1, 0.5f, 50.0f, {"", "0,0|40,8|80,0|", "", ""}}});
    ASSERT_EQ(sets.size(), 1u + 1u + 16u + 32u);
    for (const ZoneSet& set : sets) {
        EXPECT_TRUE(set.alongRoute);
        EXPECT_EQ(set.count, static_cast<int>(set.outlines.size()));
        for (const std::string& zone : set.zones)
            EXPECT_TRUE(zone.empty()) << "a pipeline's zones go as outlines";
    }
    const auto octagon = [](float r) {
        ZoneOutline o;
        geometry::ParsePointList(geometry::CircleToOctagonText(r, 0, 0), o.xs, o.ys);
        return pointsOf(o);
    };
    EXPECT_EQ(pointsOf(sets[0].outlines[0]), octagon(15)) << "the pool fire's ring";
    EXPECT_FLOAT_EQ(sets[0].outlines[0].value, 1e-4f);
    EXPECT_EQ(sets[0].dx, 0);
    EXPECT_EQ(sets[1].kind, HarmKind::Toxic);
    EXPECT_EQ(pointsOf(sets[1].outlines[0]), octagon(60)) << "a calm cloud is a ring of its reach";
    for (int j = 1; j <= 16; ++j) {
        const ZoneSet& set = sets[static_cast<std::size_t>(1 + j)];
        const float theta = wind.directionAngle(j);
        ZoneOutline bare = PrepareRouteZoneOutlines(std::array<std::string, 1>{"0,0|30,5|60,0|"},
                                                    std::array<float, 1>{1})[0];
        TurnZoneOutline(bare, theta);
        EXPECT_EQ(pointsOf(set.outlines[0]), pointsOf(bare)) << "the bare profile turned, direction " << j;
        EXPECT_FLOAT_EQ(set.outlines[0].value, 1e-4f * wind.probability(j, 2)) << "no smoothing along a route";
        EXPECT_EQ(set.dx, 0);
    }
    for (int j = 1; j <= 16; ++j) {
        const ZoneSet& rings = sets[static_cast<std::size_t>(18 + 2 * (j - 1))];
        const float theta = wind.directionAngle(j);
        EXPECT_EQ(rings.kind, HarmKind::Blast);
        EXPECT_EQ(pointsOf(rings.outlines[0]), octagon(20));
        EXPECT_FLOAT_EQ(rings.dx, 50 * std::cos(theta)) << "drifted from the piece, direction " << j;
        EXPECT_FLOAT_EQ(rings.dy, 50 * std::sin(theta));
        EXPECT_FLOAT_EQ(rings.outlines[0].value, wind.probability(j, 1) * 0.1f * 1e-4f);
        const ZoneSet& flash = sets[static_cast<std::size_t>(18 + 2 * (j - 1) + 1)];
        EXPECT_EQ(flash.kind, HarmKind::Toxic);
        EXPECT_EQ(flash.outlines.size(), 1u);
        EXPECT_FLOAT_EQ(flash.outlines[0].value, 0.5f * 1e-4f * wind.probability(j, 1));
    }
}

// A pipeline's cloud levels in a wind case are kept or dropped by the 1e-10 test on their own
// value, as at a point; the piece's share comes after, when the set is counted. A 1 km route
// of 40 pieces (share 0.025): every level here is above 1e-10, and in direction 1 every level
// times the share is below it.
TEST_F(HarmZones, APipelinesWindCaseCloudLevelsAreTestedBeforeTheShare)
{
    source.route = cutRoute(*readSourceRoute("0,0|1000,0|"), 25);
    ASSERT_EQ(source.route->middles.size(), 40u);
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-6f;
    scenario.toxic = true;
    scenario.vapourCloud = {true, 0.0f, {}};
    const auto sets = build(scenario, {CloudRecord{"中毒", 2, 1.0f, 0.0f, {"0,0|30,5|60,0|", "0,0|20,4|40,0|", "", ""}},
                                       CloudRecord{"闪火", 1, 1.0f, 0.0f, {"", "0,0|40,8|80,0|", "", ""}}});
    ASSERT_EQ(sets.size(), 32u) << "a toxic set and a flash-fire set in each of the 16 directions";
    for (int j = 1; j <= 16; ++j) {
        const ZoneSet& toxic = sets[static_cast<std::size_t>(j - 1)];
        const float level = 1e-6f * wind.probability(j, 2);
        ASSERT_EQ(toxic.outlines.size(), 2u) << "direction " << j;
        EXPECT_FLOAT_EQ(toxic.outlines[0].value, level) << "direction " << j;
        EXPECT_FLOAT_EQ(toxic.outlines[1].value, 0.5f * level) << "direction " << j;
        const ZoneSet& flash = sets[static_cast<std::size_t>(16 + j - 1)];
        ASSERT_EQ(flash.outlines.size(), 1u) << "direction " << j;
        EXPECT_FLOAT_EQ(flash.outlines[0].value, 1e-6f * wind.probability(j, 1)) << "direction " << j;
    }
    EXPECT_LT(0.5f * 1e-6f * wind.probability(1, 2) * source.route->share, 1e-10f) << "the case shows the rule";
    EXPECT_LT(1e-6f * wind.probability(1, 1) * source.route->share, 1e-10f);
}

// A stop pressed while one wind direction is counted ends the cloud's directions there: no
// further direction is built or handed over.
TEST_F(HarmZones, AStopWhileADirectionIsCountedEndsTheDirections)
{
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-4f;
    scenario.toxic = true;
    scenario.vapourCloud = {true, 0.1f, {20.0f, std::nullopt, std::nullopt, std::nullopt}};
    struct Case { const char* name; CloudRecord cloud; int stopAt; };
    const Case cases[] = {
        {"toxic cloud, the third direction", CloudRecord{"中毒", 1, 0.5f, 0.0f, {"0,0|60,20|120,0|", "", "", ""}}, 3},
        {"flash fire of the second direction, after its explosion",
         CloudRecord{"闪火", 1, 0.5f, 50.0f, {"", "0,0|40,8|80,0|", "", ""}}, 4},
    };
    for (const Case& c : cases) {
        calc::SilentRunControl stopping;
        RecordingSink sink;
        sink.run = &stopping;
        sink.stopAt = c.stopAt;
        BuildScenarioHarmZones(scenario, std::vector<CloudRecord>{c.cloud}, source, wind, sink, stopping);
        EXPECT_EQ(static_cast<int>(sink.sets.size()), c.stopAt) << c.name;
    }
}

TEST_F(HarmZones, StopEndsTheScenariosCloudWork)
{
    ScenarioOutcomes scenario;
    scenario.frequency = 1e-4f;
    scenario.toxic = true;
    scenario.vapourCloud = {true, 0.1f, {20.0f, std::nullopt, std::nullopt, std::nullopt}};
    run.stopAfterYields(1);
    auto sets = build(scenario, {CloudRecord{"中毒", 3, 0.5f, 0.0f, {"0,0|60,20|120,0|", "", "", ""}},
                                 CloudRecord{"闪火", 3, 0.5f, 50.0f, {"", "0,0|40,8|80,0|", "", ""}}});
    EXPECT_TRUE(sets.empty());
    EXPECT_EQ(run.yields(), 1);
}

} // namespace
} // namespace quarnel::risk
