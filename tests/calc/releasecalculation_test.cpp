// The release step: stage gate, status texts, progress display, liquid, gas,
// whole-inventory and exposure rows through the real model library, stop and failure.
#include "calc/releasecalculation.h"
#include "calc/storeddatacheck.h"

#include "basedata/substancebounds.h"

#include "models/dispatch.h"
#include "platform/core/componentregistry.h"
#include "platform/core/modelobjects.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/failingmodel.h"
#include "support/fixtureproject.h"
#include "support/syntheticproject.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace quarnel::calc {
namespace {

using db::Value;

double single(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

//! The largest float plus half its last step: from here on a double rounds to infinity as a single.
constexpr double singleEdge = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

//! A run control that also keeps the caption it showed at every yield.
class RecordingRunControl : public SilentRunControl {
public:
    void yieldNow() override
    {
        captions.push_back(statusText());
        SilentRunControl::yieldNow();
    }
    std::vector<std::string> captions;
};

struct SourceRow {
    std::string name = "储罐";
    std::optional<std::string> category = "柱形罐";
    std::string phase = "0液态";
    std::optional<int> substance = 2001;
    double temperature = 0.01;
    double pressure = 0;
    double bund = 0;
    std::optional<double> inventory = 100;
    std::optional<double> units = 1;
    double diameter = 100;
    double maxFlow = 0;
    double leakMinutes = 10;
    double containment = 0;
};

struct StoredScenario {
    std::string mode = "容器小孔泄漏";
    double size = 5;
    std::string code = "4";
    std::optional<int> stage = 0;
    bool toxic = false;
};

class ReleaseStep : public ::testing::Test {
protected:
    explicit ReleaseStep(test::FixtureSystem::Catalogue catalogue = test::FixtureSystem::Catalogue::Empty)
        : system(catalogue)
    {
    }
    void SetUp() override
    {
        ComponentRegistry registry(test::programFolder());
        auto objects = bindModelObjects(registry);
        ASSERT_TRUE(objects) << "the model library of the program folder";
        models = std::move(*objects);
        if (system.db().scalar("SELECT count(*) FROM 危险化学品").toInt64() > 0)
            return; // the shipped catalogue, as it is
        // a gasoline-like liquid boiling above the ambient temperature
        system.addSubstance(2001, "试验液体", {{"Mw", "100"}, {"W_no", "31001"}, {"ytmd", "0.74"}, {"Tb", "80"},
                                                {"Cp", "2200"}, {"Hv", "350000"}});
        // a methane-like gas
        system.addSubstance(2002, "试验气体", {{"Mw", "16.04"}, {"W_no", "21007"}, {"qtmd", "0.554"},
                                                {"Cv", "2220"}, {"Tb", "-161.5"}});
        // the boiler's and the inert pressure vessel's substances, as the catalogue holds them
        system.addSubstance(4050, "水（蒸汽）");
        system.addSubstance(4053, "不燃且无毒的压缩气体");
    }

    int addSource(const SourceRow& s)
    {
        namespace t = db::schema::HazardSource;
        return static_cast<int>(project.insert(
            t::table, {{t::name, s.name},
                       {t::category, s.category ? Value(*s.category) : Value()},
                       {t::phase, s.phase},
                       {t::substanceNumber, s.substance ? Value(*s.substance) : Value()},
                       {t::temperature, single(s.temperature)},
                       {t::pressure, single(s.pressure)},
                       {t::bundArea, s.bund},
                       {t::inventory, s.inventory ? Value(*s.inventory) : Value()},
                       {t::unitCount, s.units ? Value(*s.units) : Value()},
                       {t::pipeDiameter, s.diameter},
                       {t::pipeMaxFlow, s.maxFlow},
                       {t::leakDuration, s.leakMinutes},
                       {t::containment, s.containment}}));
    }
    int addScenario(int source, const StoredScenario& r)
    {
        namespace t = db::schema::Scenario;
        return static_cast<int>(project.insert(t::table, {{t::sourceId, source},
                                                          {t::failureMode, r.mode},
                                                          {t::frequency, 1e-5},
                                                          {t::holeSize, r.size},
                                                          {t::continuous, Value::boolean(true)},
                                                          {t::componentId, r.code},
                                                          {t::toxicDispersion, Value::boolean(r.toxic)},
                                                          {t::stage, r.stage ? Value(*r.stage) : Value()}}));
    }
    std::string calculate(const std::string& temperature = "20", bool useSourceLeakTime = true)
    {
        ReleaseInput input;
        input.meanTemperatureText = temperature;
        input.useSourceLeakTime = useSourceLeakTime;
        return calcLeakRelease(project.db(), system.db(), {*models.liquidLeakModel, *models.gasLeakModel}, input, run);
    }
    std::string calculateWith(quarn2::Dispatch& liquid, quarn2::Dispatch& gas, const std::string& temperature = "20")
    {
        ReleaseInput input;
        input.meanTemperatureText = temperature;
        return calcLeakRelease(project.db(), system.db(), {liquid, gas}, input, run);
    }
    Value field(int scenario, const char* name)
    {
        return project.db().scalar(std::string("SELECT ") + db::quoteIdentifier(name) + " FROM 事故情景 WHERE sgqjid=?",
                                   {scenario});
    }
    double number(int scenario, const char* name) { return field(scenario, name).toDouble(); }
    int stagesAt(int stage)
    {
        return static_cast<int>(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=?", {stage}).toInt64());
    }
    float modelValue(quarn2::Dispatch& model, const char* property) { return *model.get(property)->toSingle(); }

    void expectDisplayAtRest()
    {
        EXPECT_FALSE(run.statusVisible());
        EXPECT_EQ(run.statusText(), "");
        EXPECT_FALSE(run.bar(RunControl::Bar::Outer).visible);
        EXPECT_FALSE(run.bar(RunControl::Bar::Inner).visible);
        EXPECT_FALSE(run.busy());
    }

    test::FixtureProject project;
    test::FixtureSystem system;
    ModelObjects models;
    RecordingRunControl run;
};

// ---------------------------------------------------------------- pure rules

TEST(ReleaseRules, TankSizesByCategory)
{
    struct Case { const char* category; double volume; double expected; };
    const Case cases[] = {
        {"柱形罐", 100, 4.5708}, // worked example
        {"卧罐", 100, 3.9929},   // worked example
        {"球形罐", 100, 3.4882}, // worked example
        {"压力钢瓶", 100, 0},
        {"连续进料", 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tankSize(c.category, c.volume), c.expected, 5e-5) << c.category;
}

TEST(ReleaseRules, ContinuousFeedIsAnExactCategoryOrALiteralLeadingPart)
{
    struct Case { const char* category; bool expected; };
    const Case cases[] = {
        {"长压力管道", true}, {"连续进料", true}, {"连续进料工艺装置", true}, {"连", true},
        {"", false}, // no category is no process unit
        {"间歇进料", false},  {"柱形罐", false},  {"长压力", false},
        // pattern characters are text like any other
        {"连续*", false},     {"*", false},       {"?", false},  {"连续进料工艺装置*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isContinuousFeedSource(c.category), c.expected) << c.category;
}

TEST(ReleaseRules, MitigatedCloudsOfTheWorkedExamples)
{
    struct Case { const char* name; float g, t, m; double mass, rate; float time; };
    const Case liquid[] = {
        {"worked example: long cloud, strong facility", 1, 600, -5, 68.4, 0.114, 600},
        {"worked example: long cloud, weak facility", 1, 600, -0.1f, 306, 0.51, 600},
        {"worked example: short cloud spread over 300 s", 1, 120, -0.1f, 48, 0.16, 300},
        {"worked example: short cloud, strong facility", 1, 120, -1, 20.16, 0.067, 300},
    };
    for (const Case& c : liquid) {
        const MitigatedCloud cloud = mitigatedLiquidCloud(c.g, c.t, c.m);
        EXPECT_NEAR(cloud.mass, c.mass, 1e-9) << c.name;
        EXPECT_NEAR(cloud.rate, c.rate, 1e-9) << c.name;
        EXPECT_EQ(cloud.formationTime, c.time) << c.name;
    }
    const MitigatedCloud weak = mitigatedGasCloud(1200, -1);
    EXPECT_NEAR(weak.mass, 660, 1e-9) << "worked example: gas, 1200 kg, M = -1";
    EXPECT_NEAR(weak.rate, 1.1, 1e-9);
    const MitigatedCloud strong = mitigatedGasCloud(1200, -5);
    EXPECT_NEAR(strong.mass, 228, 1e-9) << "worked example: gas, 1200 kg, M = -5";
    EXPECT_NEAR(strong.rate, 0.38, 1e-9);
}

// ---------------------------------------------------------------- gate and display

TEST_F(ReleaseStep, WithoutScenariosNothingIsShown)
{
    addSource({});
    EXPECT_EQ(calculate(), "无危险源，不需要计算。请到[信息管理]->[企业与危险源信息]中添加危险源。");
    EXPECT_EQ(run.yields(), 0);
    expectDisplayAtRest();
}

TEST_F(ReleaseStep, NothingPendingIsAlreadyCalculatedAndWritesNothing)
{
    const int source = addSource({});
    const int a = addScenario(source, {.stage = 1});
    addScenario(source, {.stage = 3});
    EXPECT_EQ(calculate(), "已计算");
    EXPECT_EQ(run.yields(), 0);
    EXPECT_TRUE(field(a, "泄漏量kg").isNull());
    EXPECT_EQ(stagesAt(1), 1);
}

TEST_F(ReleaseStep, APendingRowBehindAFirstRowAtStageFourIsCalculated)
{
    const int source = addSource({});
    const int first = addScenario(source, {.stage = 4});
    const int pending = addScenario(source, {.stage = std::nullopt});
    EXPECT_EQ(calculate(), "");
    EXPECT_TRUE(field(first, "泄漏量kg").isNull()) << "a row above stage 0 is passed over";
    EXPECT_GT(number(pending, "泄漏量kg"), 0);
    EXPECT_EQ(number(first, "jindu"), 4);
    EXPECT_EQ(number(pending, "jindu"), 1);
}

TEST_F(ReleaseStep, StoredSourcesOutsideWhatASaveAcceptsAreRefusedBeforeAnyWrite)
{
    const int good = addScenario(addSource({}), {});
    // written by another program: no save accepts these
    const int packages = addSource({.name = "炸药库", .category = "爆炸品箱包", .phase = "2固态", .units = -5});
    addScenario(packages, {.mode = "物质整体暴露", .size = 500, .code = "9"});
    addScenario(addSource({.name = "储罐B", .temperature = -300}), {});
    EXPECT_EQ(calculate(), "以下危险源的数据不合理，请修改后再计算：炸药库：罐（包）数量为“-5”、储罐B：内部温度为“-300”")
        << "each source named with the values out of bound, as stored";
    EXPECT_TRUE(field(good, "泄漏量kg").isNull()) << "nothing is written";
    EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
    EXPECT_EQ(run.yields(), 0);
    expectDisplayAtRest();
}

TEST_F(ReleaseStep, EachStoredValueAgainstItsBound)
{
    struct Case {
        const char* what;
        SourceRow source;
        const char* change; //!< SQL run on the stored row, or nullptr
        const char* refused; //!< the values the refusal names, or nullptr
    } cases[] = {
        {"a valid tank", {}, nullptr, nullptr},
        {"a count that is Null counts as one", {.units = std::nullopt}, nullptr, nullptr},
        {"a count of 0.4 rounds to none", {.units = 0.4}, nullptr, "罐（包）数量为“0.4”"},
        {"a count of 40000", {.units = 40000}, nullptr, "罐（包）数量为“40000”"},
        {"-300 °C", {.temperature = -300}, nullptr, "内部温度为“-300”"},
        {"12000 MPa", {.pressure = 12000}, nullptr, "内部压力为“12000”"},
        {"an infinite pressure", {.pressure = HUGE_VAL}, nullptr, "内部压力为“inf”"},
        {"a volume of 1e15", {.inventory = 1e15}, nullptr, "总容积或总质量为“1e+15”"},
        {"a volume that is no number", {}, "UPDATE 危险源 SET 总容积或总质量='abc'", "总容积或总质量为“abc”"},
        {"a negative tank volume, which the save turns into 0.1", {.inventory = -3}, nullptr, "总容积或总质量为“-3”"},
        {"a negative flow", {.maxFlow = -1}, nullptr, "管道最大流量为“-1”"},
        {"a pipeline without flow", {.category = "长压力管道", .phase = "1气态", .pressure = 1.6}, nullptr, "管道最大流量为“0”"},
        {"a pipeline", {.category = "长压力管道", .phase = "1气态", .pressure = 1.6, .inventory = 1500, .maxFlow = 2.5},
         nullptr, nullptr},
        {"a pipeline's hidden volume, which the step reads",
         {.category = "长压力管道", .phase = "1气态", .pressure = 1.6, .inventory = 1e15, .maxFlow = 2.5}, nullptr,
         "总容积或总质量为“1e+15”"},
        {"hidden: a boiler's flow", {.category = "锅炉", .substance = 4050, .pressure = 1.25, .maxFlow = 1e30},
         nullptr, nullptr},
        {"hidden: a package store's temperature",
         {.category = "爆炸品箱包", .phase = "2固态", .temperature = -500, .inventory = 25}, nullptr, nullptr},
        {"a continuous unit without flow and only the unit itself", {.category = "连续进料"}, nullptr, nullptr},
        {"a continuous unit without flow and with a pipe", {.category = "连续进料"}, "UPDATE 危险源 SET cell0=-1",
         "管道最大流量为“0”"},
        {"a diameter of 10 000 mm", {.diameter = 10000}, nullptr, nullptr},
        {"a diameter of 99 999 mm, which no rupture hole may take", {.diameter = 99999}, nullptr, "管道直径mm为“99999”"},
        {"a negative diameter", {.diameter = -100}, nullptr, "管道直径mm为“-100”"},
        {"hidden: a boiler's diameter", {.category = "锅炉", .substance = 4050, .pressure = 1.25, .diameter = 99999},
         nullptr, nullptr},
        {"a pressure vessel's hidden diameter of 3e22 with a pipe checked, which the generation reads",
         {.category = "压力容器", .pressure = 1.6, .diameter = 3e22}, "UPDATE 危险源 SET cell0=-1, cell4=-1",
         "管道直径mm为“3e+22”"},
        {"a pressure vessel's hidden diameter of 3e22 with the vessel alone",
         {.category = "压力容器", .pressure = 1.6, .diameter = 3e22}, "UPDATE 危险源 SET cell4=-1", nullptr},
        {"a bund area of −10, which the step would read as no bund", {.bund = -10}, nullptr, "防护堤面积为“-10”"},
        {"no bund", {.bund = 0}, nullptr, nullptr},
        {"a bund area of 10⁸ m²", {.bund = 1e8}, nullptr, nullptr},
        {"a bund area beyond it", {.bund = 2e8}, nullptr, "防护堤面积为“2e+08”"},
        {"hidden: a boiler's bund area", {.category = "锅炉", .substance = 4050, .pressure = 1.25, .bund = -10},
         nullptr, nullptr},
        {"a release time of −1 min", {.leakMinutes = -1}, nullptr, "泄漏时间为“-1”"},
        {"a release time of 0: the full time", {.leakMinutes = 0}, nullptr, nullptr},
        {"a release time of −1 min on a package store",
         {.category = "爆炸品箱包", .phase = "2固态", .inventory = 25, .leakMinutes = -1}, nullptr, "泄漏时间为“-1”"},
    };
    for (const auto& c : cases) {
        project.db().execute("DELETE FROM 危险源");
        addSource(c.source);
        if (c.change)
            project.db().execute(c.change);
        const auto refusal = sourceValuesRefusal(project.db(), system.db());
        EXPECT_SAME_TEXT(refusal.value_or("none"),
                         c.refused ? std::string(unreasonableSourcesMessage) + "储罐：" + c.refused : std::string("none"))
            << c.what;
    }
    // an unknown category is refused as such, before the boxes a category would show are judged
    for (const SourceRow& unknown : {SourceRow{.category = "储罐", .maxFlow = 1e30}, SourceRow{.category = "储罐", .units = 0}}) {
        project.db().execute("DELETE FROM 危险源");
        addSource(unknown);
        EXPECT_SAME_TEXT(sourceValuesRefusal(project.db(), system.db()).value_or("none"),
                         std::string(unknownCategoryMessage) + "储罐");
    }
}

// What the scenario editor could not have stored is refused as well: the hole size and the
// release values the steps compute with, and a frequency of once a year or more.
TEST_F(ReleaseStep, EachStoredScenarioAgainstTheEditorsBounds)
{
    struct Case {
        const char* what;
        const char* column;
        Value value;
        bool refused;
        const char* code = "4";
        const char* category = "柱形罐";
    } cases[] = {
        {"a hole of 10 000 mm", "泄漏尺寸mm", Value(10000.0), false},
        {"worked example: a hole of 20 000 mm on a 100 mm pipe", "泄漏尺寸mm", Value(20000.0), true},
        {"a hole of −5 mm", "泄漏尺寸mm", Value(-5.0), true},
        {"a hole that is a word", "泄漏尺寸mm", Value("大"), true},
        {"no hole", "泄漏尺寸mm", Value(), false},
        {"a release rate of 0", "泄漏速率kg/s", Value(0.0), false},
        {"a negative release rate", "泄漏速率kg/s", Value(-1.0), true},
        {"a cloud beyond the single range", "蒸气云质量kg", Value(1e39), true},
        {"a cloud that rounds to the largest single", "蒸气云质量kg", Value(std::nextafter(singleEdge, 0.0)), false},
        {"a cloud at the edge of the single range: rounds to infinity", "蒸气云质量kg", Value(singleEdge), true},
        {"a pool of −2 m²", "液池面积m", Value(-2.0), true},
        {"an evaporation rate that is a word", "蒸发率(kg/s)", Value("abc"), true},
        {"an empty released mass", "泄漏量kg", Value(""), false},
        {"a frequency just below once a year", "失效概率", Value(0.99), false},
        {"a frequency of once a year", "失效概率", Value(1.0), true},
        {"worked example: 32 767 tanks at 7e-5", "失效概率", Value(2.29), true},
        {"the exposure row's once a year", "失效概率", Value(1.0), false, "9", "爆炸品箱包"},
        {"more than once a year on the exposure row", "失效概率", Value(1.5), true, "9", "爆炸品箱包"},
        {"once a year on a tank's row coded as an exposure row", "失效概率", Value(1.0), true, "9"},
    };
    for (const auto& c : cases) {
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        const int source = addSource({.category = c.category});
        const int row = addScenario(source, {.code = c.code});
        project.db().execute(std::string("UPDATE 事故情景 SET ") + db::quoteIdentifier(c.column) + "=? WHERE sgqjid=?",
                             {c.value, row});
        // the values of a scenario of no source are not judged: the row is refused as one of no source
        project.db().execute("INSERT INTO 事故情景 (id, 泄漏尺寸mm, jindu) VALUES (?, -5, 0)", {source + 1});
        EXPECT_SAME_TEXT(checkScenarioValues(project.db()), c.refused ? std::string(unreasonableSourcesMessage) + "储罐" : "")
            << c.what;
    }
    project.db().execute("DELETE FROM 危险源");
    project.db().execute("DELETE FROM 事故情景");
    const int good = addScenario(addSource({.name = "甲罐"}), {});
    addScenario(addSource({.name = "乙罐"}), {.size = 20000});
    EXPECT_EQ(calculate(), std::string(unreasonableSourcesMessage) + "乙罐");
    EXPECT_TRUE(field(good, "泄漏量kg").isNull()) << "nothing is written";
    EXPECT_EQ(stagesAt(0), 2) << "no stage changed";
}

TEST_F(ReleaseStep, ARefusalNamesASourceWithoutANameByItsId)
{
    // the analyst must be able to find every source the refusal lists
    const int blank = addSource({.name = "  ", .pressure = 12000});
    addScenario(blank, {});
    const int unnamed = addSource({.pressure = 12000});
    project.db().execute("UPDATE 危险源 SET 危险源名称=NULL WHERE id=?", {unnamed});
    addSource({.name = " 乙罐 ", .pressure = 12000});
    const std::string prefix = "(无名称)危险源";
    EXPECT_EQ(calculate(), std::string(unreasonableSourcesMessage) + prefix + std::to_string(blank) + "：内部压力为“12000”、" +
                               prefix + std::to_string(unnamed) + "：内部压力为“12000”、乙罐：内部压力为“12000”");

    // the same name where a scenario's value is refused
    project.db().execute("DELETE FROM 危险源");
    project.db().execute("DELETE FROM 事故情景");
    const int source = addSource({.name = ""});
    const int row = addScenario(source, {});
    project.db().execute("UPDATE 事故情景 SET 失效概率=2 WHERE sgqjid=?", {row});
    EXPECT_EQ(calculate(), std::string(unreasonableSourcesMessage) + prefix + std::to_string(source));
    EXPECT_TRUE(field(row, "泄漏量kg").isNull()) << "nothing is written";
}

TEST_F(ReleaseStep, TheCaptionCyclesThroughItsDotsAndTheDisplayEndsAtRest)
{
    const int a = addSource({});
    for (int i = 0; i < 15; ++i)
        addScenario(a, {.stage = i == 3 ? 2 : 0});
    const int b = addSource({.name = "储罐2"});
    addScenario(b, {});
    EXPECT_EQ(calculate(), "");

    const std::string caption = releaseCaption;
    ASSERT_EQ(run.captions.size(), 17u) << "one yield at the start and one per row";
    EXPECT_EQ(run.captions[0], caption);
    EXPECT_EQ(run.captions[1], caption + ".");
    EXPECT_EQ(run.captions[13], caption + std::string(13, '.')) << "30 characters";
    EXPECT_EQ(run.captions[14], caption) << "the 31st character cuts it back to its 17";
    EXPECT_EQ(run.captions[15], caption + ".");
    EXPECT_EQ(run.bar(RunControl::Bar::Outer).maximum, 2);
    EXPECT_EQ(run.bar(RunControl::Bar::Outer).value, 2);
    EXPECT_EQ(run.bar(RunControl::Bar::Inner).maximum, 1) << "the last source's row count";
    expectDisplayAtRest();
    EXPECT_EQ(stagesAt(1), 15);
    EXPECT_EQ(stagesAt(2), 1);
}

// ---------------------------------------------------------------- rows end to end

TEST_F(ReleaseStep, LiquidRowsOfAnAtmosphericTank)
{
    // 柱形罐 of 100 m³, two tanks, no bund: liquid head 4.5708 m, dike 262.40 m²
    const int source = addSource({.units = 2});
    const int small = addScenario(source, {.mode = "容器小孔泄漏", .size = 5});
    const int large = addScenario(source, {.mode = "容器大孔泄漏", .size = 100});
    const int rupture = addScenario(source, {.mode = "容器整体破裂", .size = 200});
    EXPECT_EQ(calculate(), "");

    // hand-worked: Bernoulli with the liquid head only, Cd 0.55 for a crack hole
    const double head = 4.570781;
    const double smallRate = 0.55 * (25.0 / 2 / 1e6) * 740 * std::sqrt(19.6 * head);
    EXPECT_NEAR(number(small, "泄漏速率kg/s"), std::round(smallRate * 100) / 100, 1e-9);
    EXPECT_NEAR(number(small, "泄漏量kg"), smallRate * 600, 0.011) << "600 s, the 10 min of 泄漏时间";
    EXPECT_NEAR(number(small, "液池面积m"), smallRate * 600 / (0.005 * 740), 0.011) << "pool on concrete";
    EXPECT_EQ(number(small, "蒸气云质量kg"), 0) << "no flashing, no boiling pool";
    EXPECT_EQ(number(small, "蒸发率(kg/s)"), 0);
    EXPECT_EQ(number(small, "气体喷射速率"), 0);
    EXPECT_TRUE(field(small, "连续泄漏？").toBool()) << "without vapour the release time decides: 600 s";
    EXPECT_EQ(field(small, "连续泄漏？").toInt(), -1);

    EXPECT_NEAR(number(large, "液池面积m"), 262.40, 1e-9) << "worked example: the default dike caps the pool";
    // a rupture row has a circular hole: Cd 0.65
    const double ruptureRate = 0.65 * (3.14159 * 100 * 100 / 1e6) * 740 * std::sqrt(19.6 * head);
    EXPECT_NEAR(number(rupture, "泄漏速率kg/s"), ruptureRate, 0.006);
    EXPECT_LE(number(rupture, "泄漏量kg"), 74000) << "at most the inventory of one tank";
    EXPECT_EQ(stagesAt(1), 3);
}

TEST_F(ReleaseStep, GasRowsOfAPipelineAndAnInstantaneousVessel)
{
    // natural-gas pipeline at 4 MPa, continuously fed, 泄漏时间 5 min
    const int pipeline = addSource({.category = "长压力管道", .phase = "1气态", .substance = 2002, .pressure = 4,
                                    .inventory = 18000, .diameter = 300, .maxFlow = 30, .leakMinutes = 5});
    const int medium = addScenario(pipeline, {.mode = "管道中孔泄漏", .size = 25, .code = "0"});
    // a vessel of 10 m³ emptied through a 500 mm rupture in a fraction of a second
    const int vessel = addSource({.category = "压力容器", .phase = "1气态", .substance = 2002, .pressure = 1,
                                  .inventory = 10, .units = 2});
    const int burst = addScenario(vessel, {.mode = "容器物理爆炸", .size = 500});
    const int rupture = addScenario(vessel, {.mode = "容器整体破裂", .size = 500});
    EXPECT_EQ(calculate("20"), "");

    // hand-worked: choked flow, k = cp / (cp - R/M), Cd 0.9 for a crack hole of d² (not halved)
    const double cp = 2220, cv = cp - 8314 / 16.04, k = cp / cv;
    const double rate = 0.9 * 625e-6 * 4.0e6 *
                        std::sqrt(k * 0.01604 / (8.314 * 293.15) * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
    EXPECT_NEAR(number(medium, "泄漏速率kg/s"), rate, 0.002);
    EXPECT_NEAR(number(medium, "泄漏量kg"), rate * 300, 0.5) << "the 600 s of a fed release cut to 5 min";
    EXPECT_EQ(number(medium, "泄漏量kg"), number(medium, "蒸气云质量kg"));
    EXPECT_EQ(number(medium, "泄漏速率kg/s"), number(medium, "蒸发率(kg/s)"));
    EXPECT_TRUE(field(medium, "连续泄漏？").toBool()) << "300 s";
    EXPECT_EQ(number(medium, "液池面积m"), 0);
    EXPECT_TRUE(field(medium, "气体喷射速率").isNull()) << "not written for gases";

    // whole inventory: the total volume of the vessels
    EXPECT_EQ(number(burst, "泄漏量kg"), 20) << "worked example: two vessels of 10 m³";
    EXPECT_EQ(number(burst, "泄漏速率kg/s"), 0);
    EXPECT_FALSE(field(burst, "连续泄漏？").toBool());

    // the instantaneous release stores the whole inventory of one vessel (10 m³ x 0.554 x 1.29)
    const double inventory = 10 * static_cast<double>(static_cast<float>(0.554 * 1.29));
    EXPECT_NEAR(number(rupture, "泄漏量kg"), inventory, 0.0006);
    EXPECT_NEAR(number(rupture, "泄漏速率kg/s"), inventory, 0.0006);
    EXPECT_NEAR(number(rupture, "蒸气云质量kg"), inventory, 0.0006);
    EXPECT_NEAR(number(rupture, "蒸发率(kg/s)"), inventory, 0.0006);
    EXPECT_FALSE(field(rupture, "连续泄漏？").toBool());
}

TEST_F(ReleaseStep, AGasVesselRuptureIsNeverContinuous)
{
    // 10000 m³ at 1 MPa through 100 mm: the vessel does not empty within 600 s
    const int vessel = addSource({.category = "压力容器", .phase = "1气态", .substance = 2002, .pressure = 1,
                                  .inventory = 10000});
    const int hole = addScenario(vessel, {.mode = "容器大孔泄漏", .size = 100});
    const int rupture = addScenario(vessel, {.mode = "容器整体破裂", .size = 100});
    EXPECT_EQ(calculate(), "");
    EXPECT_TRUE(field(hole, "连续泄漏？").toBool());
    EXPECT_FALSE(field(rupture, "连续泄漏？").toBool()) << "the rupture rule";
    EXPECT_EQ(number(hole, "泄漏量kg"), number(rupture, "泄漏量kg")) << "the same crack hole of d² for both";
    EXPECT_EQ(modelValue(*models.gasLeakModel, "rectangleBreath"), 0.01f);
    EXPECT_EQ(modelValue(*models.gasLeakModel, "circleBreath"), 0.0f);
}

TEST_F(ReleaseStep, ExposureRowsOfPackagedExplosives)
{
    const int explosives = addSource({.category = "爆炸品箱包", .phase = "2固态", .inventory = 25, .units = 10});
    const int exposure = addScenario(explosives, {.mode = "物质整体暴露", .size = 500, .code = "9", .stage = 2});
    const int other = addScenario(explosives, {.mode = "管道小孔泄漏", .size = 5, .code = "0"});
    // an exposure row of a source whose substance is usable goes the model's way
    const int gas = addSource({.category = "压力钢瓶", .phase = "1气态", .substance = 2002, .pressure = 1,
                               .inventory = 0.04, .units = 10});
    const int gasExposure = addScenario(gas, {.mode = "物质整体暴露", .size = 5, .code = "9"});
    EXPECT_EQ(calculate(), "");
    EXPECT_EQ(number(exposure, "泄漏量kg"), 53.86) << "worked example: 25 x 10^(1/3) cut to two decimals";
    EXPECT_EQ(number(exposure, "蒸气云质量kg"), 0);
    EXPECT_FALSE(field(exposure, "连续泄漏？").toBool());
    EXPECT_EQ(number(exposure, "jindu"), 2) << "rewritten whatever its stage; the stage stays";
    EXPECT_TRUE(field(other, "泄漏量kg").isNull()) << "the other rows of the source are not written";
    EXPECT_EQ(number(other, "jindu"), 1);
    // an instantaneous release of one cylinder (0.04 m³ x 0.554 x 1.29), not 0.04 x 10^(1/3)
    EXPECT_NEAR(number(gasExposure, "泄漏量kg"), 0.04 * single(0.554 * 1.29), 0.0006);
    EXPECT_GT(number(gasExposure, "泄漏速率kg/s"), 0) << "a gas release rate";
}

TEST_F(ReleaseStep, BoilersAndInertVesselsAreSkippedButRaised)
{
    const int boiler = addSource({.category = "锅炉", .substance = 4050, .pressure = 1.25});
    const int row = addScenario(boiler, {.mode = "容器小孔泄漏", .size = 5});
    EXPECT_EQ(calculate(), "");
    EXPECT_TRUE(field(row, "泄漏量kg").isNull());
    EXPECT_EQ(number(row, "jindu"), 1);
}

// ---------------------------------------------------------------- inputs of a source

TEST_F(ReleaseStep, SourceInputsReachTheModels)
{
    struct Case {
        const char* name;
        std::string panel;
        double temperature, pressure;
        float operationTemp, pressureKpa;
    };
    const Case cases[] = {
        {"panel 12 °C, atmospheric", "12", 0, 0.05, 12, 101.325f},
        {"panel 12 °C, 1.6 MPa", "12", 0.01, 1.6, 12, 1600},
        {"working temperature -40 °C wins", "12", -40, 1.6, -40, 1600},
        {"working temperature 0.2 °C wins", "12", 0.2, 1.6, 0.2f, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        const int s = addSource({.category = "压力容器", .phase = "1气态", .substance = 2002,
                                 .temperature = c.temperature, .pressure = c.pressure, .inventory = 10});
        addScenario(s, {.mode = "容器小孔泄漏", .size = 5});
        EXPECT_EQ(calculate(c.panel), "");
        EXPECT_NEAR(modelValue(*models.gasLeakModel, "operationTemp"), c.operationTemp, 1e-4);
        EXPECT_NEAR(modelValue(*models.gasLeakModel, "P"), c.pressureKpa, 1e-3);
        EXPECT_NEAR(modelValue(*models.gasLeakModel, "Cv"), single(2220 - 8314 / single(16.04)), 0.01);
    }
    // the ground under a liquid pool takes the panel's temperature
    project.db().execute("DELETE FROM 危险源");
    project.db().execute("DELETE FROM 事故情景");
    const int row = addScenario(addSource({}), {});
    EXPECT_EQ(calculate("-12.5"), "");
    EXPECT_EQ(modelValue(*models.liquidLeakModel, "Tt"), -12.5f);

    // a panel that holds no temperature the weather panel's save would store is refused with that
    // save's message, before anything is written: the step would take a default of its own for it
    // (5 °C for the ground, 30 °C in the containment), which no analyst typed
    struct Refused {
        const char* panel;
        const char* message;
    };
    const Refused refused[] = {
        {"", "全年平均气温没有填写！"},
        {"   ", "全年平均气温没有填写！"},
        {"abc", "全年平均气温输入格式错误！"},
        {"NaN", "全年平均气温输入格式错误！"},
        {"16,2", "全年平均气温输入格式错误！"},
        {"-250", "全年平均气温必须在-70℃至45℃之间！"},
    };
    project.db().execute("UPDATE 事故情景 SET jindu=0");
    for (const Refused& r : refused) {
        SCOPED_TRACE(std::string("panel '") + r.panel + "'");
        EXPECT_EQ(calculate(r.panel), std::string(unusableWeatherPrefix) + r.message + unusableWeatherSuffix);
        EXPECT_EQ(number(row, "jindu"), 0) << "no stage changed";
        EXPECT_SAME_TEXT(calculate(r.panel), meanTemperatureRefusal(r.panel)) << "the gate's own refusal";
    }
}

TEST_F(ReleaseStep, LeakTimeCapsTheDurationOnlyWhenAsked)
{
    const SourceRow pipeline{.category = "长压力管道", .phase = "1气态", .substance = 2002, .pressure = 4,
                             .inventory = 18000, .diameter = 300, .maxFlow = 30, .leakMinutes = 1};
    const int row = addScenario(addSource(pipeline), {.mode = "管道小孔泄漏", .size = 5, .code = "0"});
    EXPECT_EQ(calculate("20", true), "");
    const double rate = number(row, "泄漏速率kg/s");
    EXPECT_NEAR(number(row, "泄漏量kg"), rate * 60, 0.001 * 60 + 1e-3);
    EXPECT_FALSE(field(row, "连续泄漏？").toBool()) << "60 s is instantaneous";

    project.db().execute("UPDATE 事故情景 SET jindu=0");
    EXPECT_EQ(calculate("20", false), "");
    EXPECT_NEAR(number(row, "泄漏量kg"), rate * 600, 0.001 * 600 + 1e-3);
    EXPECT_TRUE(field(row, "连续泄漏？").toBool());
}

TEST_F(ReleaseStep, AMitigatedGasReleaseKeepsItsFirstMinute)
{
    const int row = addScenario(addSource({.category = "长压力管道", .phase = "1气态", .substance = 2002,
                                           .pressure = 4, .inventory = 18000, .diameter = 300, .maxFlow = 30,
                                           .containment = -2.5}),
                                {.mode = "管道中孔泄漏", .size = 25, .code = "0"});
    EXPECT_EQ(calculate(), "");
    const double q = number(row, "泄漏量kg");
    const MitigatedCloud expected = mitigatedGasCloud(q, -2.5f);
    EXPECT_EQ(number(row, "蒸气云质量kg"), expected.mass);
    EXPECT_EQ(number(row, "蒸发率(kg/s)"), expected.rate);
    EXPECT_LT(expected.mass, q);
    EXPECT_TRUE(field(row, "连续泄漏？").toBool());
}

// ---------------------------------------------------------------- mended behaviour

TEST_F(ReleaseStep, EachRowTakesItsContinuityFromItsOwnCloud)
{
    // first source: a continuous release (600 s)
    const int first = addScenario(addSource({}), {.mode = "容器小孔泄漏", .size = 5});
    // second source: no hole, no release, no cloud time of its own
    const int second = addScenario(addSource({.name = "储罐2"}), {.mode = "容器小孔泄漏", .size = 0});
    EXPECT_EQ(calculate(), "");
    EXPECT_TRUE(field(first, "连续泄漏？").toBool());
    EXPECT_EQ(number(second, "泄漏量kg"), 0);
    EXPECT_FALSE(field(second, "连续泄漏？").toBool()) << "not the flag of the other source's row";
}

//! The release fields of every scenario row, in table order.
std::vector<std::vector<double>> releaseRows(db::Database& db)
{
    std::vector<std::vector<double>> read;
    db::Recordset r = db.query("SELECT 泄漏量kg, \"泄漏速率kg/s\", 蒸气云质量kg, \"蒸发率(kg/s)\", 液池面积m, "
                               "气体喷射速率, 连续泄漏？ FROM 事故情景 ORDER BY rowid");
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        read.emplace_back();
        for (int i = 0; i < 7; ++i)
            read.back().push_back(r.field(i).toDouble());
    }
    return read;
}

TEST_F(ReleaseStep, CatalogueValuesThatAreNoNumber)
{
    system.addSubstance(2003, "无比热液体", {{"Mw", "100"}, {"W_no", "31"}, {"ytmd", "0.8"}, {"Tb", "90"},
                                              {"Cp", "无资料"}, {"Hv", "无意义"}});
    system.addSubstance(2004, "无比热气体", {{"Mw", "30"}, {"W_no", "21"}, {"qtmd", "1.04"}, {"Cv", "无资料"}});
    const int liquid = addScenario(addSource({.substance = 2003}), {});
    const int gas = addScenario(addSource({.category = "压力容器", .phase = "1气态", .substance = 2004,
                                           .pressure = 1, .inventory = 10}),
                                {});
    EXPECT_EQ(calculate(), "");
    EXPECT_GT(number(liquid, "泄漏量kg"), 0) << "Cp and Hv that are no number count as none";
    EXPECT_GT(number(gas, "泄漏量kg"), 0) << "cv that is no number counts as none";
    EXPECT_EQ(stagesAt(1), 2);
}

// A molar mass or boiling point the catalogue lacks, in every spelling of none: a substance other
// than a gas of class 2 takes the step's default (30 g/mol, 80 °C), and computes exactly as with
// the default typed in; a gas of class 2 (as a liquid, a liquefied gas, for the boiling point)
// is refused by name, substance, source and value, and nothing of its source is written. Before,
// such a source went to the branch that writes only exposure rows: its rows kept what an earlier
// run wrote, or nothing, without a word; and a molar mass of "无资料" sent any substance there.
TEST_F(ReleaseStep, EverySpellingOfAMissingMolarMassOrBoilingPoint)
{
    // propane-like: at 20 °C and 1 MPa the liquid flashes in part and its pool boils
    const test::FieldValues propane = {{"Mw", "44.1"}, {"ytmd", "0.58"}, {"qtmd", "1.52"}, {"Tb", "-42.1"},
                                       {"Cp", "2500"}, {"Hv", "426000"}, {"Cv", "1670"}};
    test::FieldValues properties = propane;
    properties.emplace_back("W_no", "21011");
    system.addSubstance(2020, "无值物质", properties);
    const std::vector<Value> noMolarMass = {Value(), Value(""), Value("  "), Value("0"), Value(0.0), Value("无资料"),
                                            Value("无意义")};
    // 0 °C is a boiling point, not the lack of one
    const std::vector<Value> noBoilingPoint = {Value(), Value(""), Value("  "), Value("无资料"), Value("无意义"),
                                               Value("abc"), Value("-33~-30")};
    const std::vector<Value> boilingAt0 = {Value("0"), Value(0.0)};

    const SourceRow liquid{.name = "储罐B", .category = "卧罐", .substance = 2020, .pressure = 1};
    const SourceRow gas{.name = "储罐B", .category = "压力容器", .phase = "1气态", .substance = 2020, .pressure = 1,
                        .inventory = 10};
    struct Kind {
        const char* name;
        const char* column;
        const std::vector<Value>* spellings;
        const char* dangerousGoods; //!< W_no
        SourceRow source;
        const char* refusal;  //!< nullptr: computed as with `typed`
        const char* typed;    //!< the default, or the real value where the column is not read
        bool matters = true;  //!< whether the substance's own value gives other rows than `typed`
    };
    const Kind kinds[] = {
        {"a liquefied gas without a molar mass", "Mw", &noMolarMass, "21011", liquid, missingMolarMassMessage, nullptr},
        {"a compressed gas without a molar mass", "Mw", &noMolarMass, "21011", gas, missingMolarMassMessage, nullptr},
        // the liquid model reads no molar mass: the default is what the gas model and the steps after read
        {"a toxic liquid of class 6 without a molar mass: 30 g/mol", "Mw", &noMolarMass, "61", liquid, nullptr, "30",
         false},
        {"a toxic gas of class 6 without a molar mass: 30 g/mol", "Mw", &noMolarMass, "61", gas, nullptr, "30"},
        {"a liquefied gas without a boiling point", "Tb", &noBoilingPoint, "21011", liquid, missingBoilingPointMessage,
         nullptr},
        {"a liquid of class 6 without a boiling point: 80 °C", "Tb", &noBoilingPoint, "61", liquid, nullptr, "80"},
        {"a liquefied gas boiling at 0 °C", "Tb", &boilingAt0, "21011", liquid, nullptr, "0"},
        {"a compressed gas without a boiling point, which it does not read", "Tb", &noBoilingPoint, "21011", gas, nullptr,
         "-42.1", false},
    };
    // the substance as the kind and `value` give it; a source before the one computed, and that one
    const auto prepare = [&](const Kind& kind, const Value& value) {
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        for (const auto& [column, shipped] : propane)
            system.db().execute("UPDATE 危险化学品 SET " + db::quoteIdentifier(column) + "=? WHERE 序号=2020", {shipped});
        system.db().execute("UPDATE 危险化学品 SET W_no=? WHERE 序号=2020", {std::string(kind.dangerousGoods)});
        system.db().execute(std::string("UPDATE 危险化学品 SET ") + kind.column + "=? WHERE 序号=2020", {value});
        addScenario(addSource({.name = "甲罐"}), {});
        const int source = addSource(kind.source);
        addScenario(source, {.mode = "容器小孔泄漏", .size = 5});
        addScenario(source, {.mode = "容器整体破裂", .size = 100});
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<std::vector<double>> typed;
        if (kind.typed) {
            prepare(kind, Value(std::string(kind.typed)));
            ASSERT_EQ(calculate(), "");
            typed = releaseRows(project.db());
            // where the value matters, the substance's own gives other rows: the default is no accident
            prepare(kind, propane[kind.column == std::string("Mw") ? 0 : 3].second);
            ASSERT_EQ(calculate(), "");
            EXPECT_EQ(releaseRows(project.db()) != typed, kind.matters);
        }
        for (const Value& value : *kind.spellings) {
            SCOPED_TRACE(std::string(kind.column) + " " +
                         (value.isNull() ? std::string("Null") : "'" + value.toText() + "'"));
            prepare(kind, value);
            const std::string status = calculate();
            if (kind.refusal) {
                EXPECT_SAME_TEXT(status, std::string(kind.refusal) + "无值物质（储罐B）");
                EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE 泄漏量kg IS NOT NULL").toInt(), 1)
                    << "the source before it is written, nothing of this one";
                EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
                expectDisplayAtRest();
            } else {
                EXPECT_EQ(status, "");
                EXPECT_EQ(releaseRows(project.db()), typed) << "computed as with " << kind.typed;
                // what the model of the source (the last one computed) was given: the value itself,
                // not one that happens to give the same rows (80 and 79 °C flash nothing at 20 °C)
                const bool liquidSource = kind.source.phase.starts_with('0');
                const bool tb = kind.column == std::string("Tb");
                if (liquidSource || !tb) {
                    EXPECT_EQ(modelValue(liquidSource ? *models.liquidLeakModel : *models.gasLeakModel,
                                         tb ? "boilpoint" : "Mw"),
                              std::stof(kind.typed))
                        << "the model receives " << kind.typed;
                }
            }
        }
    }
}

TEST_F(ReleaseStep, ASubstanceNotInTheCatalogueIsRefusedBeforeAnythingIsWritten)
{
    // the consequence step would leave the source out: refused by name, as that step refuses it
    const int known = addScenario(addSource({.name = "甲罐"}), {});
    addScenario(addSource({.name = "乙罐", .substance = 9999}), {});
    addScenario(addSource({.name = "丙罐", .substance = std::nullopt}), {});
    EXPECT_EQ(calculate(), std::string(unknownSubstanceMessage) + "乙罐、丙罐");
    EXPECT_TRUE(field(known, "泄漏量kg").isNull()) << "nothing is written";
    EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
}

TEST_F(ReleaseStep, AStopKeepsTheWrittenSourcesAndChangesNoStage)
{
    const int a = addSource({});
    const int a1 = addScenario(a, {}), a2 = addScenario(a, {.size = 25});
    const int b = addSource({.name = "储罐2"});
    const int b1 = addScenario(b, {}), b2 = addScenario(b, {.size = 25});
    // yields: the start, a1, a2, b1 (the stop is seen at the head of b1), b2
    run.stopAfterYields(4);
    EXPECT_EQ(calculate(), "计算被中断！");
    EXPECT_GT(number(a1, "泄漏量kg"), 0);
    EXPECT_GT(number(a2, "泄漏量kg"), 0);
    EXPECT_TRUE(field(b1, "泄漏量kg").isNull());
    EXPECT_TRUE(field(b2, "泄漏量kg").isNull());
    EXPECT_EQ(stagesAt(0), 4) << "no stage changed";
    expectDisplayAtRest();
}

TEST_F(ReleaseStep, AStopInsideASourceCommitsItsRowsWrittenSoFar)
{
    const int a = addSource({});
    const int a1 = addScenario(a, {}), a2 = addScenario(a, {.size = 25});
    run.stopAfterYields(3); // seen at the head of a2
    EXPECT_EQ(calculate(), "计算被中断！");
    EXPECT_GT(number(a1, "泄漏量kg"), 0);
    EXPECT_TRUE(field(a2, "泄漏量kg").isNull());
    EXPECT_EQ(stagesAt(0), 2);
}

TEST_F(ReleaseStep, AFailingWriteReturnsTheEnginesReasonAndKeepsEarlierSources)
{
    const int a1 = addScenario(addSource({}), {});
    const int b = addSource({.name = "储罐2"});
    const int b1 = addScenario(b, {});
    const int b2 = addScenario(b, {.size = 25});
    project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE OF 泄漏量kg ON 事故情景 WHEN OLD.sgqjid = " +
                         std::to_string(b2) + " BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    EXPECT_EQ(calculate(), "计算出错：磁盘已满") << "the reason, not the statement";
    EXPECT_GT(number(a1, "泄漏量kg"), 0) << "the source before the failure stays written";
    EXPECT_TRUE(field(b1, "泄漏量kg").isNull()) << "the failing source's rows are rolled back";
    EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
    expectDisplayAtRest();
}


// ---------------------------------------------------------------- a model that cannot compute

// A liquid whose catalogue row gives a specific heat but no heat of vaporisation: the liquid
// model divides by Hv only where its pool boils, on ground warmer than the boiling point. There
// the run stops naming substance and source and writes nothing of that source; a liquid that
// flashes computes as without a specific heat (the model's flash factor), and where no pool
// boils, or nothing leaves the tank, or the tank is empty, it computes.
TEST_F(ReleaseStep, AHeatOfVaporisationTheLiquidNeedsAndLacksStopsTheRunNamingIt)
{
    // an ammonia-like liquid (Cp 4440 J/(kg K), boiling at -33.3 °C)
    system.addSubstance(2010, "冷冻液体", {{"Mw", "17.03"}, {"W_no", "23003"}, {"ytmd", "0.682"}, {"Tb", "-33.3"}});
    enum class Outcome { Computed, LacksHv, NotComputed };
    struct Case {
        const char* name;
        Value cp, hv;
        const char* meanTemperature;
        double temperature; //!< 内部温度 [°C]; 0.01 the ambient
        double volume;      //!< [m³]
        double pressure;    //!< 内部压力 [MPa]; 0 atmospheric
        double hole;        //!< [mm], of the small hole and the rupture
        Outcome outcome;
    };
    const Value noData("无资料");
    const Case cases[] = {
        {"refrigerated at -40 °C on ground at 20 °C: its pool boils", Value("4440"), noData, "20", -40, 100, 0, 5,
         Outcome::LacksHv},
        {"the same with Hv Null", Value("4440"), Value(), "20", -40, 100, 0, 5, Outcome::LacksHv},
        {"the same with Hv 无意义", Value("4440"), Value("无意义"), "20", -40, 100, 0, 5, Outcome::LacksHv},
        {"the same with Hv empty", Value("4440"), Value(""), "20", -40, 100, 0, 5, Outcome::LacksHv},
        {"the same with Hv 0, where the catalogue admits it (else a value no substance has)", Value("4440"),
         Value("0"), "20", -40, 100, 0, 5, Outcome::LacksHv},
        {"the same with Hv given", Value("4440"), Value("1370000"), "20", -40, 100, 0, 5, Outcome::Computed},
        {"at the ambient 20 °C, above its boiling point: it flashes whole", Value("4440"), noData, "20", 0.01, 100, 0,
         5, Outcome::Computed},
        {"a region of -40 °C: neither flashes nor boils", Value("4440"), noData, "-40", 0.01, 100, 0, 5,
         Outcome::Computed},
        {"neither Cp nor Hv: the model's own pair", noData, noData, "20", 0.01, 100, 0, 5, Outcome::Computed},
        {"holes of 0 mm: nothing leaves the tank", Value("4440"), noData, "20", -40, 100, 0, 0, Outcome::Computed},
        {"an empty tank at 0.5 MPa, Hv given: a pool of no area", Value("4440"), Value("1370000"), "20", -40, 0, 0.5, 5,
         Outcome::Computed},
        {"an empty tank at 0.5 MPa without Hv: a pool of no area needs none", Value("4440"), noData, "20", -40, 0, 0.5,
         5, Outcome::Computed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        system.db().execute("UPDATE 危险化学品 SET Cp=?, Hv=? WHERE 序号=2010", {c.cp, c.hv});
        const int before = addScenario(addSource({.name = "甲罐"}), {});
        const int source = addSource({.name = "储罐B", .category = "卧罐", .substance = 2010,
                                      .temperature = c.temperature, .pressure = c.pressure, .inventory = c.volume});
        const int small = addScenario(source, {.size = c.hole});
        const int rupture = addScenario(source, {.mode = "容器整体破裂", .size = c.hole});
        const std::string refusal =
            c.outcome == Outcome::LacksHv
                ? std::string(missingHeatOfVaporisationMessage) + "冷冻液体（储罐B）"
                : std::string(releaseNotComputedMessage) + "储罐B（" + releaseNotComputedReason(true, "容器小孔泄漏") + "）";
        if (!c.hv.isNull() && c.hv.toText() == "0" && !basedata::heatOfVaporisationBound.admits(0)) {
            EXPECT_EQ(calculate(c.meanTemperature), std::string(unusableSubstanceMessage) + "冷冻液体（储罐B）");
            continue;
        }
        EXPECT_EQ(calculate(c.meanTemperature), c.outcome == Outcome::Computed ? "" : refusal);
        EXPECT_GT(number(before, "泄漏量kg"), 0) << "the source before it is computed and stays written";
        if (c.outcome == Outcome::Computed) {
            EXPECT_FALSE(field(small, "泄漏量kg").isNull());
            EXPECT_FALSE(field(rupture, "泄漏量kg").isNull());
            EXPECT_EQ(stagesAt(1), 3);
        } else {
            EXPECT_TRUE(field(small, "泄漏量kg").isNull()) << "nothing of the source is written";
            EXPECT_TRUE(field(rupture, "液池面积m").isNull());
            EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
        }
        expectDisplayAtRest();
    }
}


// Where no pool boils, a liquid with a specific heat and no heat of vaporisation flashes by the
// model's factor per K, as without a specific heat: the same rows, whatever spells the missing
// Hv. (Without a specific heat the model divides its own pair, 1.3 / (1.3 / 0.0044) as a single,
// which rounds the share it flashes differently in the last place of a single: where the
// release flashes whole the rows are the same to the last digit, where it flashes in part to
// the precision of a single and the last of the two decimals stored.)
TEST_F(ReleaseStep, ALiquidThatFlashesWithoutAHeatOfVaporisationComputesAsWithoutASpecificHeat)
{
    system.addSubstance(2011, "闪蒸液体", {{"Mw", "17.03"}, {"W_no", "23003"}, {"ytmd", "0.682"}});
    struct Case {
        const char* name;
        const char* boilingPoint;
        double temperature; //!< 内部温度 [°C]; 0.01 the ambient
        double tolerance;   //!< relative, of every value (and 0.01 beside it when not 0)
    };
    const Case cases[] = {
        // 53.3 K above its boiling point: all of it airborne
        {"the ambient 20 °C, 53.3 K above the boiling point: it flashes whole", "-33.3", 0.01, 0},
        // 20 K: 0.088 of it flashes, the rest forms a pool on ground no warmer than the boiling point
        {"40 °C in the tank, the ground at the boiling point: it flashes in part, its pool does not boil", "20", 40,
         1e-6},
    };
    const auto same = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                         double tolerance) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < a[i].size(); ++j)
                if (!(std::fabs(a[i][j] - b[i][j]) <= tolerance * std::fabs(b[i][j]) + (tolerance > 0 ? 0.01 : 0.0)))
                    return false;
        return true;
    };
    std::vector<Value> missing{Value("无资料"), Value("无意义"), Value(""), Value()};
    // a 0, which the steps read as none, wherever the catalogue's bound admits one
    if (basedata::heatOfVaporisationBound.admits(0))
        missing.emplace_back("0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        system.db().execute("UPDATE 危险化学品 SET Tb=? WHERE 序号=2011", {c.boilingPoint});
        for (const char* category : {"卧罐", "压力钢瓶", "连续进料"}) {
            const int source = addSource({.name = category, .category = category, .substance = 2011,
                                          .temperature = c.temperature, .pressure = 1, .maxFlow = 5});
            addScenario(source, {.mode = "容器小孔泄漏", .size = 5});
            addScenario(source, {.mode = "容器中孔泄漏", .size = 25});
            addScenario(source, {.mode = "容器整体破裂", .size = 100});
        }
        // the reference: neither a specific heat nor a heat of vaporisation
        system.db().execute("UPDATE 危险化学品 SET Cp='无资料', Hv='无资料' WHERE 序号=2011");
        ASSERT_EQ(calculate("20"), "");
        const auto withoutHeatCapacity = releaseRows(project.db());
        ASSERT_EQ(withoutHeatCapacity.size(), 9U);
        for (const auto& row : withoutHeatCapacity)
            ASSERT_GT(row[0], 0) << "every row releases";
        // a specific heat and a heat of vaporisation flash another share: the case is one where it matters
        system.db().execute("UPDATE 危险化学品 SET Cp='4440', Hv='1370000' WHERE 序号=2011");
        project.db().execute("UPDATE 事故情景 SET jindu=0");
        ASSERT_EQ(calculate("20"), "");
        EXPECT_FALSE(same(releaseRows(project.db()), withoutHeatCapacity, 1e-3));
        for (const Value& hv : missing) {
            SCOPED_TRACE("Hv " + (hv.isNull() ? std::string("Null") : "'" + hv.toText() + "'"));
            system.db().execute("UPDATE 危险化学品 SET Cp='4440', Hv=? WHERE 序号=2011", {hv});
            project.db().execute("UPDATE 事故情景 SET jindu=0");
            EXPECT_EQ(calculate("20"), "");
            EXPECT_TRUE(same(releaseRows(project.db()), withoutHeatCapacity, c.tolerance))
                << "the rows without a specific heat";
        }
    }
}

// An empty vessel (总容积或总质量 0, which the panel accepts) releases nothing: a zero row, as a
// hole of 0 mm gives, of every kind of source that holds an inventory, never a refusal and never
// a value that is no number.
TEST_F(ReleaseStep, AnEmptyVesselWritesZeroRows)
{
    // a chlorine-like liquid: at 20 °C it flashes in part, and its pool boils on the ground
    system.addSubstance(2012, "液氯样", {{"Mw", "70.9"}, {"W_no", "23002"}, {"ytmd", "1.47"}, {"Tb", "-34.04"},
                                          {"Cp", "946"}, {"Hv", "288000"}, {"qtmd", "2.48"}});
    const SourceRow kinds[] = {
        {.name = "钢瓶", .category = "压力钢瓶", .substance = 2012, .pressure = 0.8, .inventory = 0, .units = 20},
        {.name = "卧罐", .category = "卧罐", .substance = 2012, .pressure = 0.8, .bund = 300, .inventory = 0},
        {.name = "柱形罐", .category = "柱形罐", .substance = 2012, .inventory = 0},
        {.name = "压力容器", .category = "压力容器", .phase = "1气态", .substance = 2012, .pressure = 1.6,
         .inventory = 0},
    };
    std::vector<int> rows;
    for (const SourceRow& kind : kinds) {
        const int source = addSource(kind);
        rows.push_back(addScenario(source, {.mode = "容器小孔泄漏", .size = 5}));
        rows.push_back(addScenario(source, {.mode = "容器整体破裂", .size = 100}));
        rows.push_back(addScenario(source, {.mode = "容器物理爆炸", .size = 100}));
    }
    ASSERT_EQ(calculate("20"), "");
    for (const int row : rows) {
        SCOPED_TRACE(row);
        for (const char* name : {"泄漏量kg", "泄漏速率kg/s", "蒸气云质量kg", "蒸发率(kg/s)", "液池面积m"}) {
            ASSERT_FALSE(field(row, name).isNull()) << name;
            EXPECT_EQ(number(row, name), 0) << name;
        }
        EXPECT_FALSE(field(row, "连续泄漏？").toBool());
    }
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE 气体喷射速率 IS NOT NULL AND 气体喷射速率<>0")
                  .toInt64(),
              0)
        << "no flashing part";
    EXPECT_EQ(stagesAt(1), static_cast<int>(rows.size()));
}

// A liquid whose substance has no liquid density, or a gas whose substance has no gas density,
// would be passed over as if it released nothing: the run stops naming substance and source and
// the density it lacks, and writes nothing of that source.
TEST_F(ReleaseStep, ADensityTheModelNeedsAndLacksStopsTheRunNamingIt)
{
    system.addSubstance(2013, "无密度物质", {{"Mw", "80"}, {"W_no", "31"}, {"ytmd", "0.8"}, {"qtmd", "2.7"},
                                              {"Tb", "90"}});
    struct Case {
        const char* column;
        SourceRow source;
        const char* message;
    };
    const Case kinds[] = {
        {"ytmd", {.name = "储罐B", .substance = 2013}, missingLiquidDensityMessage},
        {"qtmd", {.name = "储罐B", .category = "压力容器", .phase = "1气态", .substance = 2013, .pressure = 1,
                  .inventory = 10}, missingGasDensityMessage},
        {"qtmd", {.name = "储罐B", .category = "连续进料", .phase = "1气态", .substance = 2013, .pressure = 1,
                  .maxFlow = 2}, missingGasDensityMessage},
    };
    const Value missing[] = {Value("无资料"), Value("无意义"), Value(""), Value("  "), Value()};
    for (const Case& c : kinds)
        for (const Value& density : missing) {
            SCOPED_TRACE(std::string(c.column) + " " + (density.isNull() ? "Null" : "'" + density.toText() + "'") +
                         " on " + *c.source.category);
            project.db().execute("DELETE FROM 危险源");
            project.db().execute("DELETE FROM 事故情景");
            system.db().execute("UPDATE 危险化学品 SET ytmd='0.8', qtmd='2.7' WHERE 序号=2013");
            system.db().execute(std::string("UPDATE 危险化学品 SET ") + c.column + "=? WHERE 序号=2013", {density});
            const int before = addScenario(addSource({.name = "甲罐"}), {});
            const int source = addSource(c.source);
            const int row = addScenario(source, {});
            const int exposure = addScenario(source, {.mode = "物质整体暴露", .code = "9"});
            EXPECT_EQ(calculate(), std::string(c.message) + "无密度物质（储罐B）");
            EXPECT_GT(number(before, "泄漏量kg"), 0) << "the source before it is computed and stays written";
            EXPECT_TRUE(field(row, "泄漏量kg").isNull()) << "nothing of the source is written";
            EXPECT_TRUE(field(exposure, "泄漏量kg").isNull());
            EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
            expectDisplayAtRest();
        }
    // the other density is not read: a gas without a liquid density, a liquid without a gas density
    project.db().execute("DELETE FROM 危险源");
    project.db().execute("DELETE FROM 事故情景");
    system.db().execute("UPDATE 危险化学品 SET ytmd='无资料', qtmd='2.7' WHERE 序号=2013");
    const int gas = addScenario(addSource(kinds[1].source), {});
    EXPECT_EQ(calculate(), "");
    EXPECT_GT(number(gas, "泄漏量kg"), 0);
    project.db().execute("DELETE FROM 危险源");
    project.db().execute("DELETE FROM 事故情景");
    system.db().execute("UPDATE 危险化学品 SET ytmd='0.8', qtmd='无资料' WHERE 序号=2013");
    const int liquid = addScenario(addSource(kinds[0].source), {});
    EXPECT_EQ(calculate(), "");
    EXPECT_GT(number(liquid, "泄漏量kg"), 0);
}

TEST_F(ReleaseStep, AModelThatReportsAFailedCallStopsTheRunNamingTheSource)
{
    for (const bool liquid : {true, false}) {
        SCOPED_TRACE(liquid ? "the liquid model" : "the gas model");
        project.db().execute("DELETE FROM 危险源");
        project.db().execute("DELETE FROM 事故情景");
        const SourceRow first = liquid ? SourceRow{.name = "甲罐"}
                                       : SourceRow{.name = "甲罐", .category = "压力容器", .phase = "1气态",
                                                   .substance = 2002, .pressure = 1, .inventory = 10};
        SourceRow second = first;
        second.name = "储罐B";
        const int a1 = addScenario(addSource(first), {});
        const int b = addSource(second);
        const int b1 = addScenario(b, {});
        const int b2 = addScenario(b, {.mode = "容器中孔泄漏", .size = 25});
        // the third call, on b2, fails
        test::FailingFrom failing(liquid ? *models.liquidLeakModel : *models.gasLeakModel, 3);
        const std::string status = liquid ? calculateWith(failing, *models.gasLeakModel)
                                          : calculateWith(*models.liquidLeakModel, failing);
        EXPECT_EQ(status, std::string(releaseNotComputedMessage) + "储罐B（" +
                              releaseNotComputedReason(liquid, "容器中孔泄漏") + "）");
        EXPECT_GT(number(a1, "泄漏量kg"), 0) << "the source before it stays written";
        EXPECT_TRUE(field(b1, "泄漏量kg").isNull()) << "the failing source's rows are not written";
        EXPECT_TRUE(field(b2, "泄漏量kg").isNull());
        EXPECT_EQ(stagesAt(0), 3) << "no stage changed";
        expectDisplayAtRest();
    }
}

class ReleaseStepOnTheShippedCatalogue : public ReleaseStep {
protected:
    ReleaseStepOnTheShippedCatalogue() : ReleaseStep(test::FixtureSystem::Catalogue::AsBuilt) {}
};

// The shipped substances with a specific heat and no heat of vaporisation boil at 80 °C (crude
// oil, whose boiling point the catalogue lacks), 116.1 and 141 °C: no annual mean air
// temperature of a region on Earth (about -60 to 40 °C) brings a pool of theirs to the boil,
// and below it their liquid is released at the ambient temperature whatever the working
// temperature, so it never flashes. They compute as with any heat of vaporisation, which the
// model then never reads; only ground above the boiling point, on no region on Earth, needs it.
TEST_F(ReleaseStepOnTheShippedCatalogue, LiquidsWithoutAHeatOfVaporisationComputeAtEveryTemperatureOnEarth)
{
    const int substances[] = {1021, 1061, 1068}; // 环氧氯丙烷, 原油, 丙烯酸
    for (const int number : substances) {
        const std::string hv = system.db().scalar("SELECT Hv FROM 危险化学品 WHERE 序号=?", {number}).toText();
        ASSERT_EQ(hv, "无资料") << number << ": the shipped catalogue changed; this test follows it";
        ASSERT_GT(system.db().scalar("SELECT Cp FROM 危险化学品 WHERE 序号=?", {number}).toDouble(), 0) << number;
    }
    // 内部温度 over the hazard panel's range: the ambient marker, from just above absolute zero to 2000 °C
    const double workingTemperatures[] = {0.01, -273, -40, 0.2, 20, 79.9, 80.1, 116.1, 141, 500, 2000};
    struct Kind { const char* category; double pressure; };
    const Kind kinds[] = {{"柱形罐", 0}, {"压力容器", 1.6}, {"连续进料", 0.5}};
    for (const int number : substances)
        for (const double temperature : workingTemperatures)
            for (const Kind& kind : kinds) {
                const int source = addSource({.name = std::to_string(number) + kind.category,
                                              .category = kind.category, .substance = number,
                                              .temperature = temperature, .pressure = kind.pressure,
                                              .maxFlow = std::string(kind.category) == "连续进料" ? 5.0 : 0.0});
                addScenario(source, {.mode = "容器小孔泄漏", .size = 5});
                addScenario(source, {.mode = "容器大孔泄漏", .size = 100});
                addScenario(source, {.mode = "容器整体破裂", .size = 100});
            }
    const std::string releaseFields =
        "SELECT sgqjid, 泄漏量kg, \"泄漏速率kg/s\", 蒸气云质量kg, \"蒸发率(kg/s)\", 液池面积m, 气体喷射速率, 连续泄漏？ "
        "FROM 事故情景 ORDER BY rowid";
    const auto rows = [this, &releaseFields] {
        std::vector<std::vector<Value>> read;
        db::Recordset r = project.db().query(releaseFields);
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            read.emplace_back();
            for (int i = 0; i < 8; ++i)
                read.back().push_back(r.field(i));
        }
        return read;
    };
    // one transaction around each run: the step's commit per source nests in it and the disk is
    // written once per run; what is computed does not change
    const auto calculateOnce = [this](const std::string& meanTemperature) {
        db::Database::Transaction once(project.db());
        std::string status = calculate(meanTemperature);
        once.commit();
        return status;
    };
    // annual mean temperatures from the coldest region's to the hottest's
    std::vector<std::string> meanTemperatures;
    for (int t = -60; t <= 40; t += 5)
        meanTemperatures.push_back(std::to_string(t));
    for (const std::string& mean : meanTemperatures) {
        SCOPED_TRACE("annual mean " + mean);
        project.db().execute("UPDATE 事故情景 SET jindu=0");
        ASSERT_EQ(calculateOnce(mean), "");
        const auto shipped = rows();
        for (const auto& row : shipped)
            ASSERT_FALSE(row[1].isNull()) << "every row is computed";
        // the reference: the same with a heat of vaporisation, which the model then does not read
        system.db().execute("UPDATE 危险化学品 SET Hv='300000' WHERE 序号 IN (1021, 1061, 1068)");
        project.db().execute("UPDATE 事故情景 SET jindu=0");
        ASSERT_EQ(calculateOnce(mean), "");
        EXPECT_EQ(rows(), shipped) << "computed as with a heat of vaporisation";
        system.db().execute("UPDATE 危险化学品 SET Hv='无资料' WHERE 序号 IN (1021, 1061, 1068)");
    }

    // above the boiling points no region on Earth lies: its annual mean is refused before anything
    // is computed, so no pool of these three ever boils
    project.db().execute("UPDATE 事故情景 SET jindu=0");
    EXPECT_SAME_TEXT(calculateOnce("120"), meanTemperatureRefusal("120"));
    EXPECT_EQ(stagesAt(0), static_cast<int>(std::size(substances) * std::size(workingTemperatures) * std::size(kinds) * 3));
}

// Every substance of the catalogue as built, as a liquid in a tank where it has a liquid's
// density and as a gas in a vessel where it has a gas's, through the release step with its rules
// for a missing molar mass and boiling point: none is refused and every row is computed. Crude oil (class 3), the one liquid whose boiling point the
// catalogue lacks (无资料), computes with 80 °C: row for row as with 80 typed in.
TEST_F(ReleaseStepOnTheShippedCatalogue, EverySubstanceComputesAsALiquidAndAsAGas)
{
    db::Recordset numbers = system.db().query("SELECT 序号, ytmd, qtmd FROM 危险化学品 ORDER BY rowid");
    int sources = 0;
    for (numbers.moveFirst(); !numbers.eof(); numbers.moveNext()) {
        const int number = static_cast<int>(numbers.field(0).toInt64());
        for (const bool liquid : {true, false}) {
            // a density the catalogue lacks is refused by its own rule
            if (!numbers.field(liquid ? 1 : 2).toNumber())
                continue;
            const int source = addSource({.name = std::to_string(number) + (liquid ? "液" : "气"),
                                          .category = liquid ? "卧罐" : "压力容器", .phase = liquid ? "0液态" : "1气态",
                                          .substance = number, .pressure = 1, .inventory = 10});
            addScenario(source, {.mode = "容器小孔泄漏", .size = 5});
            addScenario(source, {.mode = "容器整体破裂", .size = 100});
            ++sources;
        }
    }
    ASSERT_GT(sources, 150) << "the catalogue as built, nearly every substance both ways";
    const auto calculateOnce = [this] {
        db::Database::Transaction once(project.db());
        std::string status = calculate();
        once.commit();
        return status;
    };
    ASSERT_EQ(calculateOnce(), "") << "no shipped substance is refused";
    // all but the substances passed over: the boiler's water and the inert gas
    EXPECT_EQ(project.db()
                  .scalar("SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id WHERE s.泄漏量kg IS NULL AND "
                          "h.物质编号 NOT IN (?, ?)",
                          {waterOrSteamSubstance, inertCompressedGasSubstance})
                  .toInt(),
              0)
        << "every row of every other substance is computed";

    const std::string crudeOil = "SELECT s.泄漏量kg, s.\"泄漏速率kg/s\", s.蒸气云质量kg, s.\"蒸发率(kg/s)\", s.液池面积m, "
                                 "s.气体喷射速率 FROM 事故情景 s JOIN 危险源 h ON s.id=h.id WHERE h.危险源名称='1061液' "
                                 "ORDER BY s.rowid";
    const auto rowsOf = [this](const std::string& sql) {
        std::vector<std::vector<double>> read;
        db::Recordset r = project.db().query(sql);
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            read.emplace_back();
            for (int i = 0; i < 6; ++i)
                read.back().push_back(r.field(i).toDouble());
        }
        return read;
    };
    ASSERT_EQ(system.db().scalar("SELECT Tb FROM 危险化学品 WHERE 序号=1061").toText(), "无资料")
        << "crude oil's boiling point: the shipped catalogue changed; this test follows it";
    const auto shipped = rowsOf(crudeOil);
    ASSERT_EQ(shipped.size(), 2U);
    system.db().execute("UPDATE 危险化学品 SET Tb='80' WHERE 序号=1061");
    project.db().execute("UPDATE 事故情景 SET jindu=0");
    ASSERT_EQ(calculateOnce(), "");
    EXPECT_EQ(rowsOf(crudeOil), shipped) << "crude oil computes with 80 °C";
}

// ---------------------------------------------------------------- the usual mix

TEST(ReleaseOfTheUsualMix, EverySourceKindRunsThroughAndEveryRowIsRaised)
{
    bench::SyntheticProject project(16);
    ModelObjects models = bench::programModelObjects();
    SilentRunControl run;
    const ReleaseInput input{project.weatherPanel().meanTemperature, true};
    EXPECT_EQ(calcLeakRelease(project.projectDb(), project.systemDb(), {*models.liquidLeakModel, *models.gasLeakModel},
                              input, run),
              "");
    db::Database& db = project.projectDb();
    const auto count = [&db](const std::string& where) {
        return db.scalar("SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id WHERE " + where).toInt();
    };
    EXPECT_EQ(count("s.jindu=1"), project.scenarioCount());
    EXPECT_EQ(count("h.危险源类别='锅炉' AND s.泄漏量kg IS NOT NULL"), 0) << "boilers are passed over";
    EXPECT_EQ(count("h.危险源类别='爆炸品箱包' AND s.泄漏量kg>0"), 2) << "the exposure rows";
    EXPECT_EQ(count("h.危险源类别<>'锅炉' AND s.泄漏量kg IS NULL"), 0) << "every other row is written";
    EXPECT_EQ(count("s.失效模式<>'容器物理爆炸' AND h.危险源类别 IN ('球形罐','卧罐','柱形罐','长压力管道') "
                    "AND NOT s.\"泄漏速率kg/s\" > 0"),
              0)
        << "every hole and rupture of a tank or pipeline releases";
    EXPECT_GT(count("h.危险源类别='长压力管道' AND s.\"蒸发率(kg/s)\">0 AND s.连续泄漏？<>0"), 0);
}

} // namespace
} // namespace quarnel::calc
