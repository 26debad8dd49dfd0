// The consequence step on small fixture projects through the built model
// library: gates, each outcome against the library's own answer for the same
// inputs, the probabilities passed between the outcomes, the result rows and
// their reuse, a stop, and the failure handling.
#include "consequencefixture.h"
#include "support/failingmodel.h"
#include "support/foldersnapshot.h"

#include "calc/consequencesteps.h"
#include "calc/consequencetable.h"
#include "calc/storeddatacheck.h"
#include "models/dispatch.h"
#include "platform/core/numtext.h"
#include "support/textdifference.h"

#include <filesystem>
#include <map>

using namespace quarnel;
using namespace quarnel::test;
namespace s = db::schema;

namespace {

// Catalogue numbers under which addCatalogue registers each substance. Tests pass them as a
// source's substance number and get them back in messages such as consequenceNotComputedReason, so
// a source and its expected text have to use the same constant.
constexpr int gasoline = 1001, lpg = 1002, chlorine = 1003, ammonia = 1535, methane = 1005;

// Registers five substances with their properties as text. Some entries are deliberately not
// numbers, such as 无意义 for chlorine's Hc and 爆炸下限, which the step is expected to treat as missing
// rather than zero. The values here are the ones the DirectModel checks below copy by hand, so
// changing one means changing the matching literal in the tests.
void addCatalogue(FixtureSystem& system)
{
    // The name carries spaces on both sides, and PoolFireAndFireballOfAGasolineTank expects 泄漏物质
    // to read 汽油. ytmd 0.73 and inventory give the fireball mass 1000 × 730 in that test.
    system.addSubstance(gasoline, " 汽油 ", {{"Mw", "100"}, {"Hc", "43700"}, {"Tb", "40"}, {"爆炸下限(V%)", "1.4"},
                                           {"Pv", "45"}, {"ytmd", "0.73"}, {"燃烧速率", "0.055"}, {"W_no", "31001"},
                                           {"建规火险分级", "甲"}, {"接触限值", "300"}});
    system.addSubstance(lpg, "液化石油气", {{"Mw", "44.097"}, {"Hc", "46330"}, {"Tb", "-42.1"}, {"爆炸下限(V%)", "2.1"},
                                            {"Pv", "836"}, {"ytmd", "0.581"}, {"燃烧速率", "0.099"}, {"W_no", "21053"},
                                            {"建规火险分级", "甲"}, {"接触限值", "1000"}});
    // Chlorine has no 建规火险分级 and no 燃烧速率. Its three 毒性系数 values are the cAA, cBB and cNN that the
    // toxic test sets on CpoisonR, and its Mw 70.9 is the Mw given there.
    system.addSubstance(chlorine, "氯", {{"Mw", "70.9"}, {"Hc", "无意义"}, {"Tb", "-34"}, {"爆炸下限(V%)", "无意义"},
                                         {"Pv", "675"}, {"ytmd", "1.563"}, {"毒性系数A", "-4.886"},
                                         {"毒性系数B", "0.5"}, {"毒性系数N", "2.75"}, {"接触限值", "1"}});
    system.addSubstance(ammonia, "氨", {{"Mw", "17.031"}, {"Hc", "18600"}, {"Tb", "-33.3"}, {"爆炸下限(V%)", "15"},
                                        {"Pv", "857"}, {"ytmd", "0.682"}, {"毒性系数A", "-16.323"},
                                        {"毒性系数B", "1"}, {"毒性系数N", "2"}, {"接触限值", "20"},
                                        {"建规火险分级", "乙"}});
    // Methane has class 甲 but no Pv or ytmd. The route probability cases use it as the class 甲
    // substance.
    system.addSubstance(methane, "甲烷", {{"Mw", "16.043"}, {"Hc", "50030"}, {"Tb", "-161.5"}, {"爆炸下限(V%)", "5"},
                                          {"燃烧速率", "0.078"}, {"建规火险分级", "甲"}});
}

//! Sets inputs on a fresh object of the class, runs it and returns what the step reads.
struct DirectModel {
    // Handle from library.create for the named class. Each DirectModel gets its own object, so
    // inputs set for one weather case or outcome never leak into another.
    std::shared_ptr<quarn2::Dispatch> object;
    DirectModel(LibraryModels& library, const std::string& className) : object(library.create(className))
    {
        EXPECT_NE(object, nullptr) << className;
    }
    // Returns *this so that inputs chain on one line. A refused property is recorded as a failure
    // that names it, but the chain goes on.
    DirectModel& set(const char* name, const quarn2::Value& value)
    {
        EXPECT_TRUE(object->set(name, value)) << name;
        return *this;
    }
    // Runs the named method on the object. A false return from invoke is recorded with the method
    // name, and outputs read afterwards are whatever the object then holds.
    DirectModel& call(const char* method)
    {
        EXPECT_TRUE(object->invoke(method)) << method;
        return *this;
    }
    // Reads an output as a Single widened to double. When the value has no Single form it yields
    // -1, so a comparison against a positive stored radius fails visibly instead of matching a
    // zero.
    double single(const char* name) const { return static_cast<double>(object->get(name)->toSingle().value_or(-1)); }
    std::string text(const char* name) const { return object->get(name)->toText(); }
};

// Mirrors how the step stores fire and blast radii: it cuts the value down to two decimals in
// float and then takes it through single. For example, 12.3456 gives 1234.56f, which floors to
// 1234 and comes back as 12.34f. Toxic rows are compared without this.
double truncated(double r) { return single(std::floor(static_cast<float>(r) * 100.0f) / 100.0f); }

// Fixture whose every test starts with the five-substance catalogue. The helpers build sources and
// read back the current result rows.
class ConsequenceRun : public ConsequenceFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the fixture system exists before substances are added
        // to it.
        ConsequenceFixture::SetUp();
        addCatalogue(system);
    }
    // Builds a liquid 柱形罐 source at (100, 200) with the given substance and inventory. Tests
    // override category, phase, pressure, position or route per case, and the position matters for
    // the domino and skip tests.
    HazardSourceFields tank(const std::string& name, int substance, double inventory)
    {
        HazardSourceFields f;
        f.name = name;
        f.category = "柱形罐";
        f.phase = "0液态";
        f.substanceNumber = substance;
        f.inventory = inventory;
        f.x1 = 100;
        f.y1 = 200;
        return f;
    }
    //! The rows of 事故后果 written by the last run, in table order.
    std::vector<std::map<std::string, db::Value>> currentConsequences()
    {
        std::vector<std::map<std::string, db::Value>> out;
        // Only rows with yselect set are returned, because the table keeps rows of earlier runs
        // marked as not current (see ScenariosRunInAscendingFrequencyAndTheResultRowsAreReused).
        db::Recordset r = rows(s::Consequence::table, "yselect<>0");
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            std::map<std::string, db::Value> row;
            // Each column goes into a map keyed by its name. Tests read columns with at(), so a
            // misspelt column name throws instead of yielding a default value.
            for (int i = 0; i < r.fieldCount(); ++i)
                row[r.fieldName(i)] = r.field(i);
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(ConsequenceRun, GatesReturnTheirTextsAndTheLowSpeedsAreRaisedAnyway)
{
    // A wind speed of 0.4 is planted before any source exists. The result shows it raised to 1.2
    // even though the run stops at its first gate.
    weather.windRose[3][1] = "0.4";
    calc::ConsequenceRunResult result = run();
    EXPECT_SAME_TEXT(result.status, "无危险源可计算！");
    EXPECT_EQ(result.weather.windRose[3][1], "1.2");
    EXPECT_FALSE(result.releaseMissing);

    // One scenario at the default stage and one at stage 0. The stage-0 row is enough to refuse
    // the run with releaseMissing set.
    const int source = addSource(tank("罐", gasoline, 100));
    ScenarioFields pending;
    const auto first = addScenario(source, pending);
    ScenarioFields noRelease;
    noRelease.stage = 0;
    const auto second = addScenario(source, noRelease);
    result = run();
    EXPECT_SAME_TEXT(result.status, "不能计算后果");
    EXPECT_TRUE(result.releaseMissing);

    project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE sgqjid=?", {second});
    EXPECT_SAME_TEXT(run().status, "不能计算后果") << "an empty stage counts as no release";

    // Every scenario is lifted to stage 2 and the first to 4, so none is pending. The gate answers
    // 已计算 and no log file appears.
    project.db().execute("UPDATE 事故情景 SET jindu=?", {2});
    project.db().execute("UPDATE 事故情景 SET jindu=? WHERE sgqjid=?", {4, first});
    result = run();
    EXPECT_SAME_TEXT(result.status, "已计算");
    EXPECT_FALSE(std::filesystem::exists(project.folder() / "计算1.dat")) << "nothing happened";
}

TEST_F(ConsequenceRun, AStaleWorkbookIsDeletedAndTheGridStepStored)
{
    const int source = addSource(tank("罐", gasoline, 100));
    addScenario(source, ScenarioFields{});
    // A stale file under the table copy's name, holding text, must be gone after the run.
    const auto table = project.folder() / std::filesystem::u8path(consequenceTableCopyName);
    std::ofstream(table) << "old";
    // Two region corners, (0,0) and (3000,3000). For this region the run is expected to store 间隔 =
    // 10 in 风险等值.
    project.insert(s::RegionCorner::table, {{"x", 0.0}, {"y", 0.0}});
    project.insert(s::RegionCorner::table, {{"x", 3000.0}, {"y", 3000.0}});
    EXPECT_SAME_TEXT(run().status, "");
    EXPECT_FALSE(std::filesystem::exists(table)) << "the table the command writes is the one deleted";
    EXPECT_EQ(project.db().scalar("SELECT 间隔 FROM 风险等值").toInt(), 10);
    // The single scenario moves from pending to stage 2 once its outcomes are written.
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=2").toInt(), 1);
}

TEST_F(ConsequenceRun, PoolFireAndFireballOfAGasolineTank)
{
    // The padded name is trimmed in the result row, while the padded failure mode below is kept as
    // stored in the source's 最大后果情景.
    HazardSourceFields f = tank(" 汽油罐 ", gasoline, 1000);
    const int source = addSource(f);
    ScenarioFields sc;
    sc.failureMode = " 罐体破裂 ";
    sc.poolFire = true;
    sc.bleve = true;
    sc.poolArea = 400;
    const auto key = addScenario(source, sc);
    ASSERT_SAME_TEXT(run().status, "");

    DirectModel pool(library, "PoolFireClass");
    // The inputs copy what the step should pass: DamS is the scenario's pool area 400, HFj is the
    // catalogue Hc 43700 × 1000, and mf is the catalogue 燃烧速率 0.055.
    pool.set("DamS", 400.0f).set("HFj", 43700.0f * 1000).set("mf", 0.055f).set("swbj", quarn2::VbBoolean::of(true));
    pool.call("PoolFireCalculate");
    // A positive radius is required here, because with zero radii every equality below would hold
    // even if the step never ran the model.
    ASSERT_GT(pool.single("swr"), 0);

    // the mean temperature 15 °C lies below the boiling point 40 °C: half the inventory burns
    DirectModel ball(library, "BLEVEClass");
    // The expression is evaluated at 15 + 273 = 288 K, the mean temperature the comment above
    // names. A different temperature would change Pa and with it every fireball radius compared
    // below.
    const double pa = 98000 * std::exp((40630 / 8.318) * (1 / 373.2 - 1 / (15.0 + 273)));
    // The mass is inventory 1000 × ytmd 0.73 × 1000 = 730000, halved to 365000 as the comment
    // above says. cylinderNum 1 and sphereNum 0 follow from the source being one 柱形罐.
    ball.set("Hc", 43700.0f).set("Pa", static_cast<float>(pa)).set("FireBallMass", static_cast<float>(1000 * 730.0) / 2);
    ball.set("cylinderNum", 1).set("sphereNum", 0).set("swbj", quarn2::VbBoolean::of(true)).call("FireBallCalculate");
    ASSERT_GT(ball.single("swr"), 0);

    const auto results = currentConsequences();
    // Exactly two current rows are expected, with the pool fire first and the fireball second. No
    // other outcome of this scenario is switched on.
    ASSERT_EQ(results.size(), 2u);
    const auto& poolRow = results[0];
    EXPECT_EQ(poolRow.at("灾害模式").toText(), "池火");
    EXPECT_EQ(poolRow.at("危险源名称").toText(), "汽油罐");
    EXPECT_EQ(poolRow.at("事故情景").toText(), "罐体破裂");
    EXPECT_EQ(poolRow.at("泄漏物质").toText(), "汽油");
    // ID holds the scenario's key, which ties a result row back to its 事故情景 row.
    EXPECT_EQ(poolRow.at("ID").toInt64(), key);
    EXPECT_DOUBLE_EQ(poolRow.at("死亡半径").toDouble(), truncated(pool.single("swr")));
    EXPECT_DOUBLE_EQ(poolRow.at("重伤半径").toDouble(), truncated(pool.single("zsr")));
    EXPECT_DOUBLE_EQ(poolRow.at("轻伤半径").toDouble(), truncated(pool.single("qsr")));
    EXPECT_DOUBLE_EQ(poolRow.at("多米诺半径").toDouble(), truncated(pool.single("quR0")));
    const auto& ballRow = results[1];
    EXPECT_EQ(ballRow.at("灾害模式").toText(), "BLEVE");
    EXPECT_DOUBLE_EQ(ballRow.at("死亡半径").toDouble(), truncated(ball.single("swr")));
    EXPECT_DOUBLE_EQ(ballRow.at("轻伤半径").toDouble(), truncated(ball.single("qsr")));

    // A liquid class 甲 point source gives the pool fire the share 0.09, the same value
    // RouteSourceProbabilities uses for its point source.
    EXPECT_DOUBLE_EQ(scenarioField(key, "池火全概率").toDouble(), 0.09);
    EXPECT_DOUBLE_EQ(scenarioField(key, "池火多米诺").toDouble(), pool.single("quR0"));
    EXPECT_DOUBLE_EQ(scenarioField(key, "池火风险半径1").toDouble(), pool.single("FxA"));
    EXPECT_DOUBLE_EQ(scenarioField(key, "池火风险半径2").toDouble(), pool.single("FxB"));
    // the fireball takes its share of what the pool fire left: 0.91 × 0.09
    EXPECT_DOUBLE_EQ(scenarioField(key, "BLEVE全概率").toDouble(), static_cast<double>(0.91f) * 0.09);
    EXPECT_DOUBLE_EQ(scenarioField(key, "BLEVE风险半径1").toDouble(), ball.single("FxA"));
    EXPECT_DOUBLE_EQ(scenarioField(key, "整体爆炸全概率").toDouble(), 0) << "switched off";

    // worst scenario: the larger of pool quR1 + 50 and the fireball radius; domino radius the larger quR0
    EXPECT_EQ(sourceField(source, "最大后果情景").toText(), " 罐体破裂 ") << "as stored, not trimmed";
    // The source's domino radius is the larger quR0 of the two outcomes, not a sum.
    EXPECT_DOUBLE_EQ(sourceField(source, "多米诺半径").toDouble(),
                     std::max(pool.single("quR0"), ball.single("quR0")));
}

TEST_F(ConsequenceRun, FireballOfASphereAboveItsBoilingPointKeepsTheWholeMass)
{
    // Liquefied petroleum gas boils at −42.1 °C, which is below the 15 °C mean, so the whole mass
    // counts: 400 × 581 = 232400.
    HazardSourceFields f = tank("球罐", lpg, 400);
    f.category = "球形罐";
    f.unitCount = 2;
    const int source = addSource(f);
    ScenarioFields sc;
    sc.bleve = true;
    const auto key = addScenario(source, sc);
    ASSERT_SAME_TEXT(run().status, "");

    const double pa = 98000 * std::exp((40630 / 8.318) * (1 / 373.2 - 1 / (15.0 + 273)));
    DirectModel ball(library, "BLEVEClass");
    ball.set("Hc", 46330.0f).set("Pa", static_cast<float>(pa)).set("FireBallMass", static_cast<float>(400 * 581.0));
    // sphereNum 2 comes from unitCount 2 on a 球形罐, and cylinderNum is 0.
    ball.set("cylinderNum", 0).set("sphereNum", 2).set("swbj", quarn2::VbBoolean::of(true)).call("FireBallCalculate");
    const auto results = currentConsequences();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_DOUBLE_EQ(results[0].at("死亡半径").toDouble(), truncated(ball.single("swr")));
    EXPECT_DOUBLE_EQ(scenarioField(key, "BLEVE全概率").toDouble(), 0.09) << "nothing taken before";
}

TEST_F(ConsequenceRun, FlashFireInEachWeatherCaseAndTheVapourCloudExplosion)
{
    HazardSourceFields f = tank("液化气罐", lpg, 100);
    // enterpriseId becomes the qyID column of every dispersion row of this source.
    f.enterpriseId = 7;
    const int source = addSource(f);
    ScenarioFields sc;
    sc.failureMode = "大孔泄漏";
    sc.frequency = 2e-5;
    sc.vapourCloud = true;
    sc.continuous = false;
    sc.cloudMass = 1200;
    sc.vapourRate = 3;
    const auto key = addScenario(source, sc);
    ASSERT_SAME_TEXT(run().status, "");

    // The four weather cases in the order the step writes them. The fourth, speed 1.0 with code 5,
    // is the calm case labelled 静风.
    const float speeds[] = {2.0f, 3.25f, 4.5f, 1.0f};
    const char* codes[] = {"4", "4", "3", "5"};
    const char* texts[] = {"闪火:2m/s,D类", "闪火:3.25m/s,D类", "闪火:4.5m/s,C类", "闪火:静风,E类"};
    // The lower explosive limit converted with Mw: 2.1 × 10000 × 44.097 / 22.4 ≈ 41341. It is the
    // concentration whose outline the flash fire traces.
    const float lelConcentration = static_cast<float>(std::fabs(2.1f * 10000.0 * 44.097f / 22.4));

    db::Recordset clouds = rows(s::Dispersion::table, "yselect<>0");
    const auto results = currentConsequences();
    // Four dispersion rows and five result rows are required before indexing, so that a short
    // table fails here rather than reading past its end.
    ASSERT_EQ(clouds.recordCount(), 4) << "every weather case traces an outline";
    ASSERT_EQ(results.size(), 5u) << "four flash fires and the explosion";
    for (int k = 0; k < 4; ++k) {
        DirectModel cloud(library, "CpoisonNDClass");
        // continnue is false because the scenario is a puff (continuous = false).
        cloud.set("Zzz", 0.2f).set("groundCode", 2).set("continnue", quarn2::VbBoolean::of(false));
        cloud.set("cND", lelConcentration).set("averspeedA", speeds[k]).set("stableProbA", codes[k]);
        cloud.set("successMass", k == 3 ? 600.0 : 1200.0); // calm: a puff is halved
        cloud.call("CpoisonCalculate");

        // Dispersion rows are taken in weather order, and 风向 stores the case index k, not a
        // direction.
        clouds.moveTo(k);
        EXPECT_EQ(clouds["灾害模式"].toText(), "闪火");
        EXPECT_EQ(clouds["风向"].toInt(), k);
        EXPECT_EQ(clouds["大气稳定度"].toText(), codes[k]);
        EXPECT_DOUBLE_EQ(clouds["风速"].toDouble(), single(speeds[k]));
        // The release probability is the scenario frequency 2e-5 stored as a Single. The ignition
        // share 0.09 is stored beside it, not multiplied in.
        EXPECT_DOUBLE_EQ(clouds["泄漏概率"].toDouble(), single(2e-5));
        EXPECT_DOUBLE_EQ(clouds["点火概率"].toDouble(), 0.09);
        EXPECT_EQ(clouds["qyID"].toInt(), 7);
        EXPECT_EQ(clouds["sgqjID"].toInt64(), key);
        EXPECT_EQ(clouds["云团范围1"].toText(), cloud.text("ZNDXYA")) << "case " << k;
        EXPECT_EQ(clouds["云团范围2"].toText(), cloud.text("ZNDXYB")) << "case " << k;
        EXPECT_DOUBLE_EQ(clouds["云团中心"].toDouble(), cloud.single("CenterA"));
        EXPECT_EQ(results[static_cast<std::size_t>(k)].at("灾害模式").toText(), texts[k]);
        // A flash fire's death radius is twice CenterB in Single precision, without the
        // two-decimal cut, and it has no serious-injury radius.
        EXPECT_DOUBLE_EQ(results[static_cast<std::size_t>(k)].at("死亡半径").toDouble(),
                         single(2 * static_cast<float>(cloud.single("CenterB"))));
        EXPECT_EQ(results[static_cast<std::size_t>(k)].at("重伤半径").toDouble(), 0);
    }
    DirectModel blast(library, "VaporClass");
    // VaporMass is the scenario's cloudMass and Qkj is the catalogue Hc, the same pair the step is
    // expected to pass.
    blast.set("VaporMass", 1200.0f).set("Qkj", 46330.0f).set("swbj", quarn2::VbBoolean::of(true)).call("VaporCalculate");
    EXPECT_EQ(results[4].at("灾害模式").toText(), "云爆");
    EXPECT_DOUBLE_EQ(results[4].at("死亡半径").toDouble(), truncated(blast.single("swr")));
    EXPECT_DOUBLE_EQ(results[4].at("多米诺半径").toDouble(), truncated(blast.single("quR0")));
    EXPECT_DOUBLE_EQ(scenarioField(key, "云爆全概率").toDouble(), 0.09) << "not multiplied by the release probability";
    EXPECT_DOUBLE_EQ(scenarioField(key, "云爆多米诺").toDouble(), blast.single("quR0"));
    EXPECT_DOUBLE_EQ(scenarioField(key, "云爆风险半径1").toDouble(), blast.single("FxA"));
    // the calm case feeds the source's maxima
    EXPECT_DOUBLE_EQ(sourceField(source, "多米诺半径").toDouble(), blast.single("quR0"));
    EXPECT_EQ(sourceField(source, "最大后果情景").toText(), "大孔泄漏");
}

TEST_F(ConsequenceRun, TheVapourCloudExplosionUsesTheTntMassOfTheCloud)
{
    // the library's blast of a cloud is the TNT blast of 1.8 × 0.08 × M × Hc / 4520 kg:
    // doubling the cloud and halving the heat gives the same radii
    DirectModel a(library, "VaporClass");
    a.set("VaporMass", 1200.0f).set("Qkj", 46330.0f).set("swbj", quarn2::VbBoolean::of(true)).call("VaporCalculate");
    DirectModel b(library, "VaporClass");
    b.set("VaporMass", 2400.0f).set("Qkj", 23165.0f).set("swbj", quarn2::VbBoolean::of(true)).call("VaporCalculate");
    // The tolerance allows for the different float roundings of 1200 × 46330 and 2400 × 23165.
    EXPECT_NEAR(a.single("swr"), b.single("swr"), 1e-3);
    // A positive radius is required so that two zero results cannot pass the comparison.
    EXPECT_GT(a.single("swr"), 0);
}

TEST_F(ConsequenceRun, RouteSourceProbabilities)
{
    // Two extra substances share every property except the fire class: one is 乙 and one has none,
    // to separate the class factor.
    system.addSubstance(2001, "乙类", {{"Mw", "16"}, {"Hc", "50000"}, {"爆炸下限(V%)", "5"}, {"建规火险分级", "乙"}});
    system.addSubstance(2002, "无类", {{"Mw", "16"}, {"Hc", "50000"}, {"爆炸下限(V%)", "5"}});
    struct Row {
        const char* label;
        bool route;
        double temperature;
        int substance;
        double expected;
    };
    // Worked shares: class 甲 at −162 °C gives 0.09; another class gives 0.09 / 2 × 1.5 = 0.0675;
    // no class gives 0.045; exactly −100 °C gives 0.18; and a point source at −162 °C gives 0.09
    // again.
    const Row cases[] = {
        {"worked example: route, -162 °C, class 甲", true, -162, methane, 0.09},
        {"worked example: route, -162 °C, another class", true, -162, 2001, 0.09 / 2 * 1.5},
        {"worked example: route, -162 °C, no class", true, -162, 2002, 0.045},
        {"worked example: route, -100 °C exactly, class 甲", true, -100, methane, 0.18},
        {"worked example: a point source, -162 °C, class 甲", false, -162, methane, 0.09},
    };
    std::vector<std::int64_t> keys;
    for (const Row& row : cases) {
        HazardSourceFields f;
        f.name = row.label;
        // A route source is a 长压力管道 with a two-point route running 500 along x. The point source
        // has an empty route and relies on x1 and y1.
        f.category = row.route ? "长压力管道" : "柱形罐";
        f.phase = "1气态";
        f.pressure = 4;
        f.temperature = row.temperature;
        f.substanceNumber = row.substance;
        f.x1 = 0;
        f.y1 = 0;
        f.route = row.route ? "0,0|500,0|" : "";
        ScenarioFields sc;
        sc.poolFire = true;
        sc.poolArea = 50;
        sc.vapourCloud = true;
        sc.cloudMass = 300;
        sc.vapourRate = 1;
        keys.push_back(addScenario(addSource(f), sc));
    }
    ASSERT_SAME_TEXT(run().status, "");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Both the pool fire and the vapour cloud explosion of a scenario must get the same share,
        // checked tightly at 1e-15.
        EXPECT_NEAR(scenarioField(keys[i], "池火全概率").toDouble(), cases[i].expected, 1e-15) << cases[i].label;
        EXPECT_NEAR(scenarioField(keys[i], "云爆全概率").toDouble(), cases[i].expected, 1e-15) << cases[i].label;
    }
    // the flash fire takes 0.09 of what the pool fire left
    db::Recordset clouds = rows(s::Dispersion::table, "sgqjID=? AND yselect<>0", {keys[3]});
    ASSERT_FALSE(clouds.empty());
    // For the −100 °C case the pool fire took 0.18. What is left, 1 − 0.18, is held as a Single,
    // about 0.82, so the flash fire gets 0.09 × 0.82f ≈ 0.0738.
    EXPECT_NEAR(clouds["点火概率"].toDouble(), 0.09 * static_cast<double>(static_cast<float>(1 - 0.18)), 1e-12);
}

TEST_F(ConsequenceRun, ToxicCloudOfAChlorineCylinderInEachWeatherCase)
{
    HazardSourceFields f = tank("氯瓶", chlorine, 0.8);
    // A pressure cylinder with 0.8 of inventory, whose scenario releases a 500 kg puff.
    f.category = "压力钢瓶";
    f.phase = "0液态";
    f.enterpriseId = 3;
    const int source = addSource(f);
    ScenarioFields sc;
    sc.failureMode = "钢瓶破裂";
    sc.toxic = true;
    sc.continuous = false;
    sc.cloudMass = 500;
    sc.vapourRate = 2;
    sc.frequency = 5e-6;
    const auto key = addScenario(source, sc);
    ASSERT_SAME_TEXT(run().status, "");

    const float speeds[] = {2.0f, 3.25f, 4.5f, 1.0f};
    const char* codes[] = {"4", "4", "3", "5"};
    const char* texts[] = {"中毒扩散:2m/s,D类", "中毒扩散:3.25m/s,D类", "中毒扩散:4.5m/s,C类", "中毒扩散:静风,E类"};
    db::Recordset clouds = rows(s::Dispersion::table, "yselect<>0");
    const auto results = currentConsequences();
    int cloudRow = 0;
    std::size_t resultRow = 0;
    for (int k = 0; k < 4; ++k) {
        DirectModel toxic(library, "CpoisonR");
        // The inputs copy what the step is expected to pass: Mw and the three coefficients come
        // from the chlorine catalogue entry, and the mass is the scenario's cloudMass.
        toxic.set("Zzz", 1.4f).set("groundCode", 2).set("Mw", 70.9f);
        toxic.set("cAA", -4.886f).set("cBB", 0.5f).set("cNN", 2.75f).set("IDLHV", 0.0f);
        toxic.set("continnue", quarn2::VbBoolean::of(false)).set("cND", 1.0f);
        toxic.set("averspeedA", speeds[k]).set("stableProbA", codes[k]).set("successMass", 500.0);
        toxic.call("CpoisonCalculate");
        // When the puff reaches none of the three levels, the case is run again as a continuous
        // release of 500 / 720 per unit of time, following the second attempt the step is expected
        // to make.
        if (!(toxic.single("FxB") > 0 || toxic.single("FxC") > 0 || toxic.single("FxD") > 0)) {
            toxic.set("successMass", 500.0 / 720).set("continnue", quarn2::VbBoolean::of(true));
            toxic.call("CpoisonCalculate");
        }
        // An outline in any of FnAS, FnBS or FnCS means a dispersion row is expected, and a
        // positive radius means a result row. The two counters advance separately, so skipped
        // weather cases do not shift the rows that follow.
        const bool outline = !toxic.text("FnAS").empty() || !toxic.text("FnBS").empty() || !toxic.text("FnCS").empty();
        const bool reached = toxic.single("FxB") > 0 || toxic.single("FxC") > 0 || toxic.single("FxD") > 0;
        if (outline) {
            ASSERT_LT(cloudRow, clouds.recordCount()) << "case " << k;
            clouds.moveTo(cloudRow++);
            EXPECT_EQ(clouds["灾害模式"].toText(), "中毒");
            EXPECT_EQ(clouds["风向"].toInt(), k);
            // No fire outcome took a share before the toxic cloud, so its ignition share stays at
            // 1.
            EXPECT_DOUBLE_EQ(clouds["点火概率"].toDouble(), 1.0) << "nothing ignited before";
            EXPECT_DOUBLE_EQ(clouds["泄漏概率"].toDouble(), single(5e-6));
            EXPECT_DOUBLE_EQ(clouds["云团中心"].toDouble(), toxic.single("FxB"));
            EXPECT_EQ(clouds["云团范围1"].toText(), toxic.text("FnAS"));
            EXPECT_EQ(clouds["云团范围3"].toText(), toxic.text("FnCS"));
            EXPECT_EQ(clouds["云团范围5"].toText(), toxic.text("FnES"));
            EXPECT_EQ(clouds["云团范围6"].toText(), "");
        }
        if (reached) {
            ASSERT_LT(resultRow, results.size()) << "case " << k;
            const auto& row = results[resultRow++];
            EXPECT_EQ(row.at("灾害模式").toText(), texts[k]);
            EXPECT_DOUBLE_EQ(row.at("死亡半径").toDouble(), toxic.single("FxB")) << "not truncated";
            EXPECT_DOUBLE_EQ(row.at("重伤半径").toDouble(), toxic.single("FxC"));
            EXPECT_DOUBLE_EQ(row.at("轻伤半径").toDouble(), toxic.single("FxD"));
            EXPECT_EQ(row.at("多米诺半径").toDouble(), 0);
        }
    }
    // Every written row must have been matched by a weather case, with no extra rows left over in
    // either table.
    EXPECT_EQ(cloudRow, clouds.recordCount());
    EXPECT_EQ(resultRow, results.size());
    EXPECT_GE(resultRow, 3u) << "a 500 kg chlorine release reaches 50 % lethality in most weather";
    EXPECT_EQ(sourceField(source, "最大后果情景").toText(), "钢瓶破裂");
    // A toxic cloud contributes no domino radius, and the whole explosion is off.
    EXPECT_EQ(sourceField(source, "多米诺半径").toDouble(), 0);
    EXPECT_EQ(scenarioField(key, "整体爆炸全概率").toDouble(), 0);
}

TEST_F(ConsequenceRun, WholeAndPhysicalExplosions)
{
    HazardSourceFields f = tank("气罐", lpg, 50);
    // Eight vessels at 1.6 with inventory 50 each. The first scenario is an exposure row
    // (componentId 9) with its own released mass, and the second is a vessel burst.
    f.unitCount = 8;
    f.pressure = 1.6;
    f.phase = "0液态";
    const int source = addSource(f);
    ScenarioFields whole;
    whole.failureMode = "整体暴露";
    whole.componentId = "9";
    whole.wholeExplosion = true;
    whole.releasedMass = 5000;
    whole.frequency = 1e-7;
    const auto wholeKey = addScenario(source, whole);
    ScenarioFields burst;
    burst.failureMode = "物理爆炸";
    burst.componentId = "4";
    burst.wholeExplosion = true;
    burst.frequency = 2e-7;
    const auto burstKey = addScenario(source, burst);
    ASSERT_SAME_TEXT(run().status, "");

    DirectModel blast(library, "ExplosionClass");
    // explosionMass is the scenario's releasedMass 5000, and Qkj is the catalogue Hc of liquefied
    // petroleum gas.
    blast.set("explosionMass", 5000.0f).set("Qkj", 46330.0f).set("swbj", quarn2::VbBoolean::of(true));
    blast.call("ExplosionCalculate");
    DirectModel vessel(library, "rqClass");
    // RQP and RQv copy the source's pressure 1.6 and inventory 50.
    vessel.set("RQc", 1).set("swbj", quarn2::VbBoolean::of(true)).set("RQP", 1.6f).set("RQv", 50.0f);
    vessel.call("rqCalculate");

    EXPECT_NEAR(scenarioField(wholeKey, "整体爆炸全概率").toDouble(), 3.0e-6, 1e-15) << "8 vessels";
    EXPECT_DOUBLE_EQ(scenarioField(wholeKey, "整体爆炸多米诺").toDouble(), blast.single("quR0"));
    // A vessel burst stores a share of 1.
    EXPECT_DOUBLE_EQ(scenarioField(burstKey, "整体爆炸全概率").toDouble(), 1);
    EXPECT_DOUBLE_EQ(scenarioField(burstKey, "整体爆炸风险半径1").toDouble(), vessel.single("FxA"));
    const auto results = currentConsequences();
    // The rows follow scenario order: the whole explosion is inserted first, the physical
    // explosion second.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].at("灾害模式").toText(), "整体爆炸");
    EXPECT_DOUBLE_EQ(results[0].at("死亡半径").toDouble(), truncated(blast.single("swr")));
    EXPECT_EQ(results[1].at("灾害模式").toText(), "物理爆炸");
    EXPECT_DOUBLE_EQ(results[1].at("死亡半径").toDouble(), truncated(vessel.single("swr")));
}

TEST_F(ConsequenceRun, ScenariosRunInAscendingFrequencyAndTheResultRowsAreReused)
{
    // five rows of an earlier run, current; the new run needs two
    for (int i = 0; i < 5; ++i)
        project.insert(s::Consequence::table, {{"危险源名称", "旧"}, {"ID", 999}, {"灾害模式", "旧"},
                                               {"死亡半径", 1.0}, {"yselect", db::Value::boolean(true)}});
    const int source = addSource(tank("罐", gasoline, 100));
    ScenarioFields later;
    // The later scenario has the higher frequency and the bigger pool, and it is inserted before
    // the earlier one.
    later.failureMode = "后";
    later.frequency = 3e-5;
    later.poolFire = true;
    later.poolArea = 100;
    const auto laterKey = addScenario(source, later);
    ScenarioFields earlier = later;
    earlier.failureMode = "先";
    earlier.frequency = 1e-6;
    earlier.poolArea = 50;
    const auto earlierKey = addScenario(source, earlier);
    ASSERT_SAME_TEXT(run().status, "");

    db::Recordset all = rows(s::Consequence::table);
    // Two outcomes overwrite the first two old rows in place, the other three are marked not
    // current, and the row count stays at five.
    ASSERT_EQ(all.recordCount(), 5) << "the table never shrinks and needs no new row";
    // The row order shows the run took the lower frequency first: row 0 carries earlierKey
    // although it was inserted second.
    const std::int64_t expectedIds[] = {earlierKey, laterKey, 999, 999, 999};
    const bool expectedCurrent[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        all.moveTo(i);
        EXPECT_EQ(all["ID"].toInt64(), expectedIds[i]) << "row " << i;
        EXPECT_EQ(all["yselect"].toBool(), expectedCurrent[i]) << "row " << i;
    }
    // the scenario with the lower frequency comes first and, tying on its zone, stays the worst
    EXPECT_EQ(sourceField(source, "最大后果情景").toText(), "后") << "the larger pool of the later scenario";

    // a second run with more outcomes than the table has rows overwrites all and appends
    for (int i = 0; i < 4; ++i)
        addScenario(source, later);
    // Every stage is reset to 1 so that all six scenarios run again. Six outcomes overwrite the
    // five rows and append one, and none of the old 999 rows survives.
    project.db().execute("UPDATE 事故情景 SET jindu=1");
    ASSERT_SAME_TEXT(run().status, "");
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果").toInt(), 6);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果 WHERE yselect<>0").toInt(), 6);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果 WHERE ID=999").toInt(), 0);
}

TEST_F(ConsequenceRun, AnEmptyResultTableIsFilledByAppending)
{
    const int source = addSource(tank("罐", gasoline, 100));
    ScenarioFields sc;
    sc.poolFire = true;
    sc.poolArea = 100;
    sc.vapourCloud = true;
    sc.cloudMass = 500;
    sc.vapourRate = 1;
    addScenario(source, sc);
    ASSERT_SAME_TEXT(run().status, "");
    // Starting from no rows at all, every outcome row is appended, and all rows in both tables are
    // current.
    const int consequences = project.db().scalar("SELECT count(*) FROM 事故后果").toInt();
    EXPECT_GT(consequences, 1);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果 WHERE yselect=0").toInt(), 0);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 扩散结果 WHERE yselect=0").toInt(), 0);
    EXPECT_GT(project.db().scalar("SELECT count(*) FROM 扩散结果").toInt(), 0);
}

TEST_F(ConsequenceRun, AStopTakesEffectAtTheNextScenario)
{
    std::vector<int> sources;
    std::vector<std::vector<std::int64_t>> keys;
    const int scenarioCounts[] = {3, 4, 2};
    for (int i = 0; i < 3; ++i) {
        HazardSourceFields f = tank("罐" + std::to_string(i), gasoline, 100);
        // The sources are spaced 100 apart along x.
        f.x1 = 100.0 * i;
        sources.push_back(addSource(f));
        keys.emplace_back();
        // inserted with falling frequency: the run takes them in reverse
        for (int j = scenarioCounts[i]; j >= 1; --j) {
            ScenarioFields sc;
            sc.failureMode = "情景" + std::to_string(j);
            sc.frequency = 1e-6 * j;
            sc.poolFire = true;
            sc.poolArea = 100;
            // Each key is inserted at the front, so keys[i][0] is the lowest frequency, which is
            // the scenario the run takes first.
            keys.back().insert(keys.back().begin(), addScenario(sources.back(), sc));
        }
    }
    // Sentinel values: any row still holding 7, 旧 or 0.5 afterwards was not rewritten by the
    // interrupted run.
    project.db().execute("UPDATE 事故情景 SET 池火全概率=7");
    project.db().execute("UPDATE 危险源 SET 最大后果情景='旧', 多米诺概率=0.5");
    // yields: 1 start; source 1: 2, then 3..5; source 2: 6, then 7, 8, 9, 10 (its fourth scenario)
    control.stopAfterYields(10);
    const auto result = run();
    EXPECT_SAME_TEXT(result.status, "计算被中断！");
    // After the stop every scenario is back at stage 1, the computed ones included.
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>1").toInt(), 0);
    for (int j = 0; j < 3; ++j)
        EXPECT_DOUBLE_EQ(scenarioField(keys[1][static_cast<std::size_t>(j)], "池火全概率").toDouble(), 0.09);
    EXPECT_DOUBLE_EQ(scenarioField(keys[1][3], "池火全概率").toDouble(), 7) << "the fourth is not touched";
    EXPECT_DOUBLE_EQ(scenarioField(keys[2][0], "池火全概率").toDouble(), 7);
    EXPECT_EQ(sourceField(sources[1], "最大后果情景").toText(), "情景1") << "the source in progress gets its summary";
    EXPECT_EQ(sourceField(sources[2], "最大后果情景").toText(), "旧");
    // Domino probabilities are written even for a source whose scenarios never ran.
    EXPECT_NE(sourceField(sources[2], "多米诺概率").toDouble(), 0.5) << "domino probabilities written for all";
    // The stop leaves the outer bar hidden and the status text empty.
    EXPECT_EQ(control.bar(calc::RunControl::Bar::Outer).visible, false);
    EXPECT_EQ(control.statusText(), "");
}

TEST_F(ConsequenceRun, DominoProbabilityOfNeighbours)
{
    HazardSourceFields a = tank("A", lpg, 100);
    a.x1 = 0;
    a.y1 = 0;
    HazardSourceFields b = tank("B", gasoline, 1000);
    // B stands 1 from A on the x axis, well inside A's domino radius.
    b.x1 = 1;
    b.y1 = 0;
    const int first = addSource(a);
    const int second = addSource(b); // without a scenario: receives but spreads nothing
    ScenarioFields sc;
    sc.bleve = true;
    sc.frequency = 1e-4;
    addScenario(first, sc);
    ASSERT_SAME_TEXT(run().status, "");
    // the fireball raised the radius with its factor 0.09; 1 m lies within half of it
    ASSERT_GT(sourceField(first, "多米诺半径").toDouble(), 2);
    // B receives A's frequency times the fireball's 0.09, both taken as floats and then widened:
    // 1e-4 × 0.09 ≈ 9e-6.
    EXPECT_DOUBLE_EQ(sourceField(second, "多米诺概率").toDouble(), single(static_cast<float>(1e-4) * 0.09f));
    // A receives nothing, because B has no scenario to spread from.
    EXPECT_EQ(sourceField(first, "多米诺概率").toDouble(), 0);
}

// ---- the deliberate changes

TEST_F(ConsequenceRun, ASkippedSourceFeedsNoOldResultsAndASingleSourceGetsNoDominoProbability)
{
    HazardSourceFields f = tank("未标定罐", gasoline, 100);
    const int source = addSource(f);
    // A NULL x1 marks the source as not placed, so the run skips it.
    project.db().execute("UPDATE 危险源 SET x1=NULL WHERE id=?", {source});
    ScenarioFields sc;
    sc.poolFire = true;
    sc.poolArea = 100;
    const auto key = addScenario(source, sc);
    // Stale values in the scenario and source rows. The run must zero them, because the skipped
    // source has nothing fresh to put there.
    project.db().execute("UPDATE 事故情景 SET 池火全概率=0.09, 池火风险半径1=55, 云爆多米诺=3");
    project.db().execute("UPDATE 危险源 SET 最大后果情景='旧', 多米诺半径=40, 多米诺概率=0.5");
    ASSERT_SAME_TEXT(run().status, "");
    EXPECT_EQ(scenarioField(key, "池火全概率").toDouble(), 0);
    EXPECT_EQ(scenarioField(key, "池火风险半径1").toDouble(), 0);
    EXPECT_EQ(scenarioField(key, "云爆多米诺").toDouble(), 0);
    EXPECT_EQ(sourceField(source, "最大后果情景").toText(), "没有");
    EXPECT_EQ(sourceField(source, "多米诺半径").toDouble(), 0);
    EXPECT_EQ(sourceField(source, "多米诺概率").toDouble(), 0);
    // Each log entry is a CRLF, the name with a full-width colon, then the message line.
    EXPECT_EQ(logFile(), "\r\n未标定罐：\r\n位置没有标定，计算被忽略！\r\n");
}

TEST_F(ConsequenceRun, SkipMessagesOfSources)
{
    struct Row {
        const char* name;
        std::optional<int> substance;
        bool placed;
        const char* category;
        const char* route;
        const char* text;
    };
    // a source without a substance of the catalogue is refused before the run
    const Row table[] = {
        {"无位置", gasoline, false, "柱形罐", "", "位置没有标定，计算被忽略！"},
        {"无路线管道", gasoline, true, "长压力管道", "", "位置没有标定，计算被忽略！"},
    };
    std::string expected;
    for (const Row& row : table) {
        // The tank starts with substance 0, and the update below sets the real number or NULL.
        HazardSourceFields f = tank(row.name, 0, 100);
        f.category = row.category;
        f.route = row.route;
        const int id = addSource(f);
        project.db().execute("UPDATE 危险源 SET 物质编号=? WHERE id=?",
                             {row.substance ? db::Value(*row.substance) : db::Value(), id});
        if (!row.placed)
            project.db().execute("UPDATE 危险源 SET x1=NULL WHERE id=?", {id});
        addScenario(id, ScenarioFields{});
        // Messages are expected in insertion order, each in the same CRLF layout as the
        // single-source test.
        expected += std::string("\r\n") + row.name + "：\r\n" + row.text + "\r\n";
    }
    ASSERT_SAME_TEXT(run().status, "");
    EXPECT_EQ(logFile(), expected);
}

TEST_F(ConsequenceRun, SourcesTheRunWouldLeaveOutOrComputeAsSomethingElseAreRefusedByName)
{
    // Number 0 does exist in the catalogue, yet the 零号物质 case below must still be refused.
    system.addSubstance(0, "零");
    const int kept = addSource(tank("汽油罐", gasoline, 100));
    ScenarioFields sc;
    sc.poolFire = true;
    sc.poolArea = 100;
    addScenario(kept, sc);
    struct Row {
        const char* name;
        const char* sql; //!< run with the new source's id
        std::string expected;
    };
    // Every refusal is expected to name only the offending source after the message. The kept
    // source never appears in the text.
    const std::string substance = calc::unknownSubstanceMessage;
    const Row table[] = {
        {"无物质", "UPDATE 危险源 SET 物质编号=NULL WHERE id=?", substance + "无物质"},
        {"无物质无位置", "UPDATE 危险源 SET 物质编号=NULL, x1=NULL WHERE id=?", substance + "无物质无位置"},
        {"零号物质", "UPDATE 危险源 SET 物质编号=0 WHERE id=?", substance + "零号物质"},
        {"未知物质", "UPDATE 危险源 SET 物质编号=99999 WHERE id=?", substance + "未知物质"},
        {"文字物质", "UPDATE 危险源 SET 物质编号='汽油' WHERE id=?", substance + "文字物质"},
        {"未知类别", "UPDATE 危险源 SET 危险源类别='储罐' WHERE id=?",
         std::string(calc::unknownCategoryMessage) + "未知类别"},
        {"空类别", "UPDATE 危险源 SET 危险源类别=NULL WHERE id=?", std::string(calc::unknownCategoryMessage) + "空类别"},
        {"已删除", "UPDATE 事故情景 SET id=id+1000, 失效模式='容器小孔泄漏' WHERE id=?",
         std::string(calc::orphanScenariosMessage) + "“容器小孔泄漏”（危险源编号"},
    };
    for (const Row& row : table) {
        const int id = addSource(tank(row.name, gasoline, 100));
        addScenario(id, sc);
        // Each case breaks one field of a fresh source and its scenario, then expects the run to
        // refuse before writing anything at all, with no log file.
        project.db().execute(row.sql, {id});
        std::string expected = row.expected;
        // For the orphan case the scenario's id has moved to id + 1000, and the message ends with
        // that number and a full-width bracket.
        if (row.expected.find("危险源编号") != std::string::npos)
            expected += std::to_string(id + 1000) + "）";
        const auto result = run();
        EXPECT_SAME_TEXT(result.status, expected) << row.name;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>1").toInt(), 0) << row.name;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果").toInt(), 0) << row.name << ": nothing written";
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 扩散结果").toInt(), 0) << row.name;
        EXPECT_FALSE(std::filesystem::exists(project.folder() / "计算1.dat")) << row.name;
        // Removes the orphan scenario and the case's source, so the next case starts from the kept
        // source alone.
        project.db().execute("DELETE FROM 事故情景 WHERE id NOT IN (SELECT id FROM 危险源) OR id=?", {id});
        project.db().execute("DELETE FROM 危险源 WHERE id=?", {id});
    }
    // With only the kept source left, the run succeeds with an empty status.
    EXPECT_SAME_TEXT(run().status, "") << "the sound source alone is computed";
}

TEST_F(ConsequenceRun, ADatabaseFailureEndsLikeAStopWithTheEngineReason)
{
    const int source = addSource(tank("罐", gasoline, 100));
    ScenarioFields sc;
    sc.poolFire = true;
    sc.poolArea = 100;
    sc.stage = 2;
    addScenario(source, sc);
    sc.stage = 1;
    addScenario(source, sc);
    // Dropping 扩散结果 makes the first write to it fail partway through the run.
    project.db().execute("DROP TABLE 扩散结果");
    const auto result = run();
    // The status starts with 计算出错：, and a '[' anywhere in it would mean a statement leaked into
    // the text.
    EXPECT_EQ(result.status.rfind("计算出错：", 0), 0u) << result.status;
    EXPECT_EQ(result.status.find('['), std::string::npos) << "no statement in the text: " << result.status;
    // The scenario inserted at stage 2 also ends at stage 1, which is the same reset a stop
    // performs.
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>1").toInt(), 0)
        << "the stages go back as after a stop";
    EXPECT_FALSE(control.busy());
    EXPECT_FALSE(control.bar(calc::RunControl::Bar::Outer).visible);
}

// A model that reports a failed call, in each outcome: the run stops at the source, naming it,
// the scenario and the outcome as its records would. Nothing of that source is written (its
// scenario rows and its summary keep what they held), the source before it stays computed,
// and every stage stays as it was, a row at stage 2 included: the step is still to be run.
TEST_F(ConsequenceRun, AnOutcomeAModelCannotComputeStopsTheRunNamingSourceScenarioAndOutcome)
{
    using Models = calc::ConsequenceModels;
    struct Case {
        const char* outcome;
        // Member pointer into ConsequenceModels that selects which model the case wraps.
        quarn2::Dispatch* Models::*model;
        int substance;
        const char* substanceName;
        // Configures the scenario so that the case's outcome is reached.
        void (*scenario)(ScenarioFields&);
    };
    const Case cases[] = {
        {"整体爆炸", &Models::explosion, lpg, "液化石油气",
         [](ScenarioFields& s) { s.componentId = "9"; s.wholeExplosion = true; s.releasedMass = 5000; }},
        {"物理爆炸", &Models::vesselBurst, lpg, "液化石油气", [](ScenarioFields& s) { s.wholeExplosion = true; }},
        {"池火", &Models::poolFire, gasoline, "汽油", [](ScenarioFields& s) { s.poolFire = true; s.poolArea = 100; }},
        {"BLEVE", &Models::bleve, lpg, "液化石油气", [](ScenarioFields& s) { s.bleve = true; }},
        {"云爆", &Models::vapour, lpg, "液化石油气",
         [](ScenarioFields& s) { s.vapourCloud = true; s.vapourRate = 1; s.cloudMass = 1000; }},
        {"闪火:2m/s,D类", &Models::flammableCloud, lpg, "液化石油气",
         [](ScenarioFields& s) { s.vapourCloud = true; s.vapourRate = 1; s.cloudMass = 1000; }},
        {"中毒扩散:2m/s,D类", &Models::toxicCloud, chlorine, "氯",
         [](ScenarioFields& s) { s.toxic = true; s.vapourRate = 2; s.cloudMass = 500; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // All four tables are cleared, so every case starts from nothing and the row counts below
        // count only this case.
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        project.db().execute("DELETE FROM 事故后果");
        project.db().execute("DELETE FROM 扩散结果");
        const auto source = [&](const std::string& name) {
            // Every source is a tank with inventory 50, pressure 1.6 and one unit, using the
            // case's substance.
            HazardSourceFields f = tank(name, c.substance, 50);
            f.pressure = 1.6;
            f.unitCount = 1;
            return addSource(f);
        };
        ScenarioFields sc;
        sc.failureMode = "容器整体破裂";
        c.scenario(sc);
        const int first = source("甲罐");
        const auto firstKey = addScenario(first, sc);
        // A copy at stage 2 with a higher frequency, which must still be at stage 2 after the
        // failed run.
        ScenarioFields done = sc;
        done.stage = 2;
        done.frequency = 1e-3;
        addScenario(first, done);

        // how many calls the first source makes of the model: the next one, the second
        // source's first, fails
        Models models = library.models();
        // The largest int as the starting call lets this run finish while the wrapper counts the
        // calls.
        test::FailingFrom counting(*(models.*c.model), std::numeric_limits<int>::max());
        models.*c.model = &counting;
        ASSERT_SAME_TEXT(run(models).status, "");
        ASSERT_GT(counting.calls(), 0) << "the outcome runs its model";
        const int second = source("乙罐");
        const auto secondKey = addScenario(second, sc);
        // the first source's second row stays at stage 2
        project.db().execute("UPDATE 事故情景 SET jindu=1, 池火全概率=7 WHERE sgqjid IN (?, ?)", {firstKey, secondKey});
        project.db().execute("UPDATE 危险源 SET 最大后果情景='旧' WHERE id=?", {second});
        // A fresh library model is wrapped to fail from the call just after the first source's
        // count, which is the second source's first call.
        test::FailingFrom failing(*(library.models().*c.model), counting.calls() + 1);
        models.*c.model = &failing;

        const auto result = run(models);
        // The expected text is the message, the source name, then the reason with substance,
        // failure mode and outcome inside full-width brackets.
        EXPECT_SAME_TEXT(result.status, std::string(calc::consequenceNotComputedMessage) + "乙罐（" +
                                     calc::consequenceNotComputedReason(c.substanceName, c.substance, "容器整体破裂",
                                                                        c.outcome) +
                                     "）");
        EXPECT_NE(scenarioField(firstKey, "池火全概率").toDouble(), 7) << "the source before it is computed";
        EXPECT_EQ(scenarioField(secondKey, "池火全概率").toDouble(), 7) << "nothing of the failing source is written";
        EXPECT_EQ(sourceField(second, "最大后果情景").toText(), "旧");
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果 WHERE yselect<>0 AND 危险源名称='乙罐'").toInt(), 0);
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 扩散结果 WHERE yselect<>0 AND sgqjID=?", {secondKey}).toInt(),
                  0);
        // One row stays at stage 2, which is the first source's done copy.
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=2").toInt(), 1)
            << "every stage as it was";
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=1").toInt(), 2);
        EXPECT_FALSE(control.busy());
        EXPECT_FALSE(control.bar(calc::RunControl::Bar::Outer).visible);
        EXPECT_EQ(control.statusText(), "");
    }
}

// The same through the real pool fire model: a pool of 10³⁷ m² is a release value no check
// refuses (not negative, a Single), but its heat release, 10³⁷ m² × 0.055 kg/(m²·s) × 43.7 MJ/kg,
// overflows a Single, and the pool itself reaches beyond the models' reach: the model reports a
// failed call, and the step names the pool fire.
TEST_F(ConsequenceRun, APoolFireTheModelCannotComputeStopsTheRunNamingIt)
{
    const int before = addSource(tank("甲罐", gasoline, 50));
    ScenarioFields sc;
    sc.poolFire = true;
    sc.poolArea = 100;
    const auto beforeKey = addScenario(before, sc);
    const int failing = addSource(tank("乙罐", gasoline, 50));
    // A pool area of 1e37 is the value the comment above describes.
    sc.poolArea = 1e37;
    const auto failingKey = addScenario(failing, sc);
    // Sentinel value in the failing scenario's row, which must survive the stopped run.
    project.db().execute("UPDATE 事故情景 SET 池火全概率=7 WHERE sgqjid=?", {failingKey});

    const auto result = run();
    EXPECT_SAME_TEXT(result.status, std::string(calc::consequenceNotComputedMessage) +
                                        "乙罐（物质“汽油”，事故情景“容器整体破裂”，事故后果“池火”）");
    // The source before the failing one keeps a share greater than zero.
    EXPECT_GT(scenarioField(beforeKey, "池火全概率").toDouble(), 0) << "the source before it is computed";
    EXPECT_EQ(scenarioField(failingKey, "池火全概率").toDouble(), 7) << "nothing of the failing source is written";
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>1").toInt(), 0) << "no stage changed";
}

TEST_F(ConsequenceRun, AnUnwritableLogIsReportedOnceAndTheRunGoesOn)
{
    // A directory under the log's name makes writing the log impossible.
    std::filesystem::create_directory(project.folder() / "计算1.dat");
    const int source = addSource(tank("罐", gasoline, 100));
    ScenarioFields sc;
    sc.poolFire = true; // no pool area: a message for the log
    const auto key = addScenario(source, sc);
    (void)key;
    const auto result = run();
    EXPECT_SAME_TEXT(result.status, "");
    // The failure shows only as logWriteFailed. The status stays empty, and the scenario still
    // reaches stage 2.
    EXPECT_TRUE(result.logWriteFailed);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=2").toInt(), 1);
}

// The log is a file of the project folder: a link of its name is replaced, and the file it
// points to (another project's database) stays as it was. A name that holds a line break
// starts no line of the log.
TEST_F(ConsequenceRun, TheLogReplacesALinkOfItsNameAndNamesStartNoLine)
{
    FixtureProject outside("另一个项目");
    // The other project's database file is closed before its bytes are read, so the comparison
    // sees the file as it is on disk.
    const std::filesystem::path victim = outside.databasePath();
    outside.close();
    const std::string victimBytes = fileBytes(victim);
    std::filesystem::create_symlink(victim, project.folder() / "计算1.dat");
    // The name carries CR, LF and a tab, and the failure mode below carries an LF.
    const int source = addSource(tank("罐\r\n区\t1", gasoline, 100));
    ScenarioFields sc;
    sc.poolFire = true; // no pool area: a message for the log
    sc.failureMode = "泄漏\n全部";
    addScenario(source, sc);

    const auto result = run();
    EXPECT_SAME_TEXT(result.status, "");
    EXPECT_FALSE(result.logWriteFailed);
    EXPECT_EQ(fileBytes(victim), victimBytes) << "the outside file is unchanged";
    EXPECT_FALSE(std::filesystem::is_symlink(project.folder() / "计算1.dat"));
    const std::string log = logFile();
    // In the log they appear as the two-character escapes \r, \n and \t. Scenario lines start with
    // ->, and each header ends with a full-width colon.
    EXPECT_EQ(log.rfind("\r\n罐\\r\\n区\\t1：\r\n->泄漏\\n全部：\r\n", 0), 0u) << log;
}

TEST_F(ConsequenceRun, CatalogueTextsThatAreNoNumbersCountAsMissing)
{
    // Non-numeric texts stand for Hc, 燃烧速率, Mw, a toxicity coefficient and the exposure limit.
    system.addSubstance(3001, "无资料物质", {{"Hc", "无资料"}, {"燃烧速率", "无资料"}, {"Mw", "无意义"},
                                              {"毒性系数A", "无资料"}, {"接触限值", "无意义"}});
    const int source = addSource(tank("罐", 3001, 100));
    ScenarioFields sc;
    sc.failureMode = "泄漏";
    sc.poolFire = true;
    sc.poolArea = 100;
    sc.toxic = true;
    sc.vapourRate = 1;
    sc.cloudMass = 100;
    addScenario(source, sc);
    ASSERT_SAME_TEXT(run().status, "");
    // Each skipped outcome writes a ---- line, and the entry closes with blank lines.
    EXPECT_EQ(logFile(), "\r\n罐：\r\n->泄漏：\r\n"
                         "----物质[无资料物质]的燃烧热为空，池火灾计算被忽略！\r\n"
                         "\r\n" // BLEVE switched off after a skipped pool fire
                         "----物质[无资料物质]的分子量为空，毒性系数为空，中毒扩散计算被忽略！\r\n"
                         "\r\n\r\n");
}

} // namespace

namespace {

TEST_F(ConsequenceRun, ReleaseProbabilityOfTheCloudRecords)
{
    struct Row {
        const char* label;
        const char* phase;
        double pressure;
        double frequency;
        const char* componentId;
        double expected;
    };
    const Row cases[] = {
        {"worked example: gas at 0.25 MPa takes a tenth", "1气态", 0.25, 1e-5, "4", single(1e-6)},
        {"worked example: gas at 0.3 MPa takes it whole", "1气态", 0.3, 1e-5, "4", single(1e-5)},
        {"the exposure row's 1 per year becomes 0.0009", "2固态", 0, 1, "9", single(0.0009)},
    };
    std::vector<std::int64_t> keys;
    for (const Row& row : cases) {
        HazardSourceFields f = tank(row.label, chlorine, 1);
        f.phase = row.phase;
        f.pressure = row.pressure;
        // an exposure row belongs to packaged explosives, which the panel stores as solid
        if (std::string(row.componentId) == "9")
            f.category = "爆炸品箱包";
        ScenarioFields sc;
        sc.toxic = true;
        sc.cloudMass = 500;
        sc.vapourRate = 1;
        sc.frequency = row.frequency;
        sc.componentId = row.componentId;
        keys.push_back(addScenario(addSource(f), sc));
    }
    ASSERT_SAME_TEXT(run().status, "");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each scenario is checked through its own current dispersion rows.
        db::Recordset clouds = rows(s::Dispersion::table, "sgqjID=? AND yselect<>0", {keys[i]});
        ASSERT_FALSE(clouds.empty()) << cases[i].label;
        EXPECT_DOUBLE_EQ(clouds["泄漏概率"].toDouble(), cases[i].expected) << cases[i].label;
    }
}

TEST_F(ConsequenceRun, AFrequencyOfOnceAYearOnAnyOtherRowIsRefused)
{
    // 2 per year on a liquid source: no save or edit stores it, so the run names the source
    // instead of computing with it
    addScenario(addSource(tank("甲罐", gasoline, 100)), ScenarioFields{});
    ScenarioFields twice;
    twice.frequency = 2;
    twice.poolFire = true;
    twice.poolArea = 100;
    addScenario(addSource(tank("乙罐", gasoline, 100)), twice);
    // The status is the message followed by the source name alone.
    EXPECT_SAME_TEXT(run().status, std::string(calc::unreasonableSourcesMessage) + "乙罐");
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>1").toInt(), 0) << "no stage raised";
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故后果").toInt(), 0) << "nothing written";
}

} // namespace
