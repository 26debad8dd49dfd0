// The outcome steps one by one: their log texts on missing inputs (through the
// built library), and the inputs they hand a model, recorded by a stand-in
// object: the BLEVE mass halving, the flash-fire release amounts and the toxic
// rerun in both directions.
#include "consequencefixture.h"

#include "calc/consequencesteps.h"
#include "hazards/hazardsourcebounds.h"
#include "models/dispatch.h"

#include <limits>
#include <map>
#include <optional>

using namespace quarnel;
using namespace quarnel::calc;

namespace {

//! A model object that keeps what it is given and records every calculation.
class RecordingModel : public quarn2::Dispatch {
public:
    std::string_view className() const override { return "RecordingModel"; }
    std::optional<quarn2::Value> get(std::string_view property) const override
    {
        const auto found = values_.find(std::string(property));
        if (found != values_.end())
            return found->second;
        const std::string name(property);
        if (name.rfind("Fn", 0) == 0 || name.rfind("ZNDXY", 0) == 0)
            return quarn2::Value(unsetOutline);
        return quarn2::Value(unsetNumber);
    }
    bool set(std::string_view property, const quarn2::Value& value) override
    {
        values_[std::string(property)] = value;
        return true;
    }
    bool invoke(std::string_view) override
    {
        calls.push_back(values_);
        return true;
    }
    int dispatchId(std::string_view) const override { return 0; }
    std::optional<quarn2::Value> callNote(std::string_view name) const override
    {
        const auto found = notes.find(std::string(name));
        if (found == notes.end())
            return std::nullopt;
        return found->second;
    }

    double number(std::size_t call, const std::string& property) const
    {
        const auto& values = calls.at(call);
        const auto found = values.find(property);
        return found == values.end() ? -1 : found->second.toDouble().value_or(-1);
    }
    std::vector<std::map<std::string, quarn2::Value>> calls;
    //! What a result it was not given reads as: no outline and 0 unless set otherwise.
    std::string unsetOutline;
    float unsetNumber = 0;
    //! What every call leaves for callNote.
    std::map<std::string, quarn2::Value> notes;

private:
    std::map<std::string, quarn2::Value> values_;
};

struct Step {
    SourceData source;
    SubstanceData substance;
    ScenarioData scenario;
    SourceState sourceState;
    ScenarioState scenarioState;
    WeatherCases weather;
    SilentRunControl run;

    Step()
    {
        substance.name = "苯";
        source.x1 = 0;
        source.y1 = 0;
        weather.cases = {WeatherCase{2.0f, "4"}, WeatherCase{3.25f, "4"}, WeatherCase{4.5f, "3"}, WeatherCase{1.0f, "5"}};
        weather.meanTemperature = 15;
    }
    //! A toxic scenario that releases vapour, of a substance with these values.
    void toxicRelease(std::optional<double> molarMass, std::optional<double> a, std::optional<double> b,
                      std::optional<double> n, std::optional<double> limit, double cloudMass)
    {
        scenario.toxic = true;
        scenario.vapourRate = 1;
        scenario.cloudMass = cloudMass;
        substance.molarMass = molarMass;
        substance.toxicA = a;
        substance.toxicB = b;
        substance.toxicN = n;
        substance.exposureLimit = limit;
    }
    //! A toxic release of ammonia-like constants (A -16, B 1, n 2, 17 g/mol), as a plume of
    //! `cloudMass` kg over 600 s or a puff of it.
    void toxicRelease(bool continuous, double cloudMass)
    {
        scenario.toxic = true;
        scenario.continuous = continuous;
        scenario.cloudMass = cloudMass;
        scenario.vapourRate = 1;
        scenarioState.molarMass = 17;
        substance.toxicA = -16;
        substance.toxicB = 1;
        substance.toxicN = 2;
    }
    //! A flammable release of propane-like properties (44 g/mol, 2 % by volume, 46 000 kJ/kg).
    void flammableRelease(bool continuous, double cloudMass, double vapourRate)
    {
        scenario.vapourCloud = true;
        scenario.continuous = continuous;
        scenario.cloudMass = cloudMass;
        scenario.vapourRate = vapourRate;
        substance.molarMass = 44;
        substance.lowerExplosionLimit = 2;
        substance.heatOfCombustion = 46000;
    }
    OutcomeContext context(const ConsequenceModels& models)
    {
        return OutcomeContext{models, weather, 2, weather.meanTemperature, run, source, substance, scenario,
                              sourceState, scenarioState};
    }
};

class OutcomeSteps : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.ok()); }
    quarnel::test::LibraryModels library;
};

TEST_F(OutcomeSteps, LogTextsOfMissingInputs)
{
    struct Row {
        const char* label;
        std::function<void(Step&)> prepare;
        std::function<void(OutcomeContext&)> runStep;
        std::string expected;
    };
    auto explosion = [](OutcomeContext& c) { explosionOutcome(c); };
    auto pool = [](OutcomeContext& c) {
        bool skipped = false;
        poolFireOutcome(c, skipped);
    };
    auto bleve = [](OutcomeContext& c) { bleveOutcome(c, false); };
    auto cloud = [](OutcomeContext& c) { vapourCloudOutcome(c); };
    auto toxic = [](OutcomeContext& c) {
        vapourCloudOutcome(c); // reads the molar mass
        toxicOutcome(c);
    };
    const std::string name = "苯";
    const Row rows[] = {
        {"worked example: whole explosion, no heat and no quantity",
         [](Step& s) {
             s.scenario.wholeExplosion = true;
             s.scenario.componentId = "9";
             s.source.inventory = 0;
             s.source.unitCount = 1;
         },
         explosion, "----[苯]总量为空、燃烧(爆)热为空，整体爆炸计算被忽略！\r\n"},
        {"worked example: whole explosion, only the heat missing",
         [](Step& s) {
             s.scenario.wholeExplosion = true;
             s.scenario.componentId = "9";
             s.source.inventory = 10;
             s.source.unitCount = 2;
         },
         explosion, "----燃烧(爆)热为空，整体爆炸计算被忽略！\r\n"},
        {"worked example: whole explosion, only the quantity missing",
         [](Step& s) {
             s.scenario.wholeExplosion = true;
             s.scenario.componentId = "9";
             s.source.inventory = 10;
             s.source.unitCount = 0;
             s.substance.heatOfCombustion = 40000;
         },
         explosion, "----[苯]总量为空，整体爆炸计算被忽略！\r\n"},
        {"worked example: a vessel at exactly 0.2 MPa has no physical explosion and no text",
         [](Step& s) {
             s.scenario.wholeExplosion = true;
             s.source.pressure = 0.2;
         },
         explosion, ""},
        {"worked example: physical explosion without a volume",
         [](Step& s) {
             s.scenario.wholeExplosion = true;
             s.source.pressure = 0.21;
         },
         explosion, "----容器总容积为空，物理爆炸计算被忽略！\r\n"},
        {"worked example: pool area 0 and no heat",
         [](Step& s) {
             s.scenario.poolFire = true;
             s.scenario.poolArea = 0;
         },
         pool, "----液池面积为0，物质[苯]的燃烧热为空，池火灾计算被忽略！\r\n"},
        {"worked example: no heat with a pool",
         [](Step& s) {
             s.scenario.poolFire = true;
             s.scenario.poolArea = 10;
         },
         pool, "----物质[苯]的燃烧热为空，池火灾计算被忽略！\r\n"},
        {"worked example: no burning rate: a warning, still computed",
         [](Step& s) {
             s.scenario.poolFire = true;
             s.scenario.poolArea = 10;
             s.substance.heatOfCombustion = -45000;
             s.substance.burningRate = 0;
         },
         pool, "----物质[苯]的燃烧速率空，系统自动选取了常用值代替，池火灾计算结果准确性降低！\r\n"},
        // a liquefied gas (class 2), which the release step computes with no default boiling point
        {"worked example: BLEVE of a liquefied gas with all three inputs missing",
         [](Step& s) {
             s.scenario.bleve = true;
             s.substance.dangerousGoodsNumber = "21053";
         },
         bleve, "----物质[苯]的燃烧热为空，----物质[苯]的饱和蒸汽压为空，----物质[苯]的沸点为空，BLEVE计算被忽略！\r\n"},
        // any other substance boils at the release's 80 °C without one
        {"BLEVE of a toxic liquid without its three inputs: the boiling point is the release's",
         [](Step& s) {
             s.scenario.bleve = true;
             s.substance.dangerousGoodsNumber = "61001";
         },
         bleve, "----物质[苯]的燃烧热为空，----物质[苯]的饱和蒸汽压为空，BLEVE计算被忽略！\r\n"},
        // as the release step reads it, not the lack of one (butane boils at −0.5 °C)
        {"a boiling point of exactly 0 is 0 °C",
         [](Step& s) {
             s.scenario.bleve = true;
             s.substance.boilingPoint = 0;
         },
         bleve, "----物质[苯]的燃烧热为空，----物质[苯]的饱和蒸汽压为空，BLEVE计算被忽略！\r\n"},
        {"worked example: a gas has no fireball and no text",
         [](Step& s) {
             s.scenario.bleve = true;
             s.substance.heatOfCombustion = 40000;
             s.substance.vapourPressure = 10;
             s.substance.boilingPoint = -42;
             s.source.inventory = 100;
         },
         bleve, ""},
        // the cloud burns with the release's 30 g/mol: its limit is what is missing
        {"no molar mass: texts b, the short forms and e",
         [](Step& s) { s.scenario.vapourCloud = true; },
         cloud, "----物质[苯]的爆炸下限为空，燃烧(爆)热为0，蒸发速率为0，----物质[苯]的爆炸下线为空，云爆(闪火)计算被忽略！\r\n"},
        {"worked example: no lower explosion limit with a molar mass: texts b and e",
         [](Step& s) {
             s.scenario.vapourCloud = true;
             s.substance.molarMass = 78;
             s.substance.heatOfCombustion = 40000;
             s.scenario.vapourRate = 1;
         },
         cloud, "----物质[苯]的爆炸下限为空，----物质[苯]的爆炸下线为空，云爆(闪火)计算被忽略！\r\n"},
        {"worked example: heat missing after a missing limit takes the short form",
         [](Step& s) {
             s.scenario.vapourCloud = true;
             s.substance.molarMass = 78;
             s.scenario.vapourRate = 1;
         },
         cloud, "----物质[苯]的爆炸下限为空，燃烧(爆)热为0，----物质[苯]的爆炸下线为空，云爆(闪火)计算被忽略！\r\n"},
        {"worked example: an instantaneous release without a vapour rate is refused",
         [](Step& s) {
             s.scenario.vapourCloud = true;
             s.substance.molarMass = 78;
             s.substance.lowerExplosionLimit = 1.2;
             s.substance.heatOfCombustion = 40000;
             s.scenario.vapourRate = 0;
         },
         cloud, "----蒸发速率为0，云爆(闪火)计算被忽略！\r\n"},
        {"worked example: toxic, everything missing",
         [](Step& s) { s.scenario.toxic = true; },
         toxic, "----物质[苯]的分子量为空，蒸发速率为0，毒性系数为空，中毒扩散计算被忽略！\r\n"},
        {"worked example: toxic, only the vapour rate missing",
         [](Step& s) {
             s.scenario.toxic = true;
             s.substance.molarMass = 78;
             s.substance.toxicA = -10;
         },
         toxic, "----蒸发速率为0，中毒扩散计算被忽略！\r\n"},
        {"worked example: toxic, no constants and a limit of -5: a warning, computed with 5",
         [](Step& s) {
             s.scenario.toxic = true;
             s.substance.molarMass = 78;
             s.substance.exposureLimit = -5;
             s.scenario.vapourRate = 1;
         },
         toxic, "----物质[苯]的毒性系数为空，系统参考接触限值计算毒性系数，中毒计算结果准确性下降！"},
    };
    const ConsequenceModels models = library.models();
    for (const Row& row : rows) {
        Step step;
        row.prepare(step);
        OutcomeContext context = step.context(models);
        row.runStep(context);
        EXPECT_EQ(step.scenarioState.log, row.expected) << row.label;
    }
    (void)name;
}

// A toxic substance (probit constants, or an exposure limit) without a molar mass, in every
// spelling the run reads as none: its cloud cannot convert its concentrations, and the step
// refuses the source (the run names it) instead of leaving the toxic outcome out with a line in
// the log. A substance without any toxicity keeps its line: it shows no toxic outcome.
TEST_F(OutcomeSteps, AToxicSubstanceWithoutAMolarMassIsRefused)
{
    struct Toxicity {
        const char* name;
        std::optional<double> a, b, n, limit;
    };
    const Toxicity toxicities[] = {
        {"chlorine's probit constants", -4.886, 0.5, 2.75, std::nullopt},
        {"an exposure limit alone", std::nullopt, std::nullopt, std::nullopt, 1.0},
        {"none", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // as the run reads 无资料, 无意义, an empty text or Null (none), and 0
    const std::optional<double> molarMasses[] = {std::nullopt, 0.0};
    const ConsequenceModels models = library.models();
    for (const Toxicity& toxicity : toxicities)
        for (const std::optional<double>& molarMass : molarMasses) {
            SCOPED_TRACE(std::string(toxicity.name) + (molarMass ? ", Mw 0" : ", no Mw"));
            Step step;
            step.toxicRelease(molarMass, toxicity.a, toxicity.b, toxicity.n, toxicity.limit, 600);
            step.scenario.continuous = true;
            OutcomeContext context = step.context(models);
            vapourCloudOutcome(context); // reads the molar mass
            if (toxicity.a || toxicity.limit) {
                EXPECT_THROW(toxicOutcome(context), MissingMolarMass);
            } else {
                EXPECT_TRUE(toxicOutcome(context).rows.empty());
                EXPECT_EQ(step.scenarioState.log, "----物质[苯]的分子量为空，毒性系数为空，中毒扩散计算被忽略！\r\n");
            }
        }
}

// The log says that the constants are taken from the exposure limit exactly where the toxic
// cloud takes them so (it then puts B = 2.65 in place of what it was given): with one or two
// of them given, too. Without a limit to take them from, the cloud cannot compute and the step
// says so by OutcomeNotComputed.
TEST_F(OutcomeSteps, ToxicLogSaysWhereTheModelTakesTheConstantsFromTheLimit)
{
    struct Case {
        const char* label;
        std::optional<double> a, b, n, limit;
        enum { Computed, Skipped, NotComputed } outcome;
    };
    const Case cases[] = {
        {"all three given, a limit beside", -35.9, 1.85, 2, 20, Case::Computed},
        {"all three given, no limit", -35.9, 1.85, 2, std::nullopt, Case::Computed},
        {"none, a limit of 20 mg/m³", std::nullopt, std::nullopt, std::nullopt, 20, Case::Computed},
        {"A alone beside a limit of 20 mg/m³", -35.9, std::nullopt, std::nullopt, 20, Case::Computed},
        {"A and B beside a limit of 20 mg/m³", -35.9, 1.85, std::nullopt, 20, Case::Computed},
        {"B alone beside a limit of 20 mg/m³", std::nullopt, 1.85, std::nullopt, 20, Case::Computed},
        {"n 0 beside A, B and a limit", -35.9, 1.85, 0, 20, Case::Computed},
        {"none and no limit: skipped with its log text", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         Case::Skipped},
        {"A and B, no limit: nothing to take n from", -35.9, 1.85, std::nullopt, std::nullopt, Case::NotComputed},
        {"none, a limit of 1e-6 mg/m³, which the cloud holds as none", std::nullopt, std::nullopt, std::nullopt, 1e-6,
         Case::NotComputed},
    };
    const std::string warning = "----物质[苯]的毒性系数为空，系统参考接触限值计算毒性系数，中毒计算结果准确性下降！";
    const ConsequenceModels models = library.models();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Step step;
        step.toxicRelease(17.031, c.a, c.b, c.n, c.limit, 1000);
        OutcomeContext context = step.context(models);
        vapourCloudOutcome(context); // reads the molar mass
        if (c.outcome == Case::NotComputed) {
            EXPECT_THROW(toxicOutcome(context), OutcomeNotComputed);
            continue;
        }
        const OutcomeOutput out = toxicOutcome(context);
        const bool madeUp = models.toxicCloud->get("cBB")->toSingle() == 2.65f && c.b != 2.65;
        if (c.outcome == Case::Skipped) {
            EXPECT_EQ(step.scenarioState.log, "----物质[苯]的毒性系数为空，中毒扩散计算被忽略！\r\n");
            continue;
        }
        EXPECT_EQ(step.scenarioState.log, madeUp ? warning : "") << "the model made them up: " << madeUp;
        EXPECT_EQ(madeUp, !(c.a && c.b && c.n && *c.a != 0 && *c.b != 0 && *c.n != 0))
            << "the cloud takes them from the limit where one is missing";
        EXPECT_FALSE(out.rows.empty()) << "a cloud with zones";
    }
}

TEST_F(OutcomeSteps, AnOutcomeSwitchedOffTouchesNothing)
{
    Step step;
    step.scenarioState.noIgnitionRemainder = 0.5f;
    const ConsequenceModels models = library.models();
    OutcomeContext context = step.context(models);
    bool skipped = true;
    EXPECT_TRUE(explosionOutcome(context).rows.empty());
    EXPECT_TRUE(poolFireOutcome(context, skipped).groups.empty());
    EXPECT_FALSE(skipped);
    EXPECT_TRUE(bleveOutcome(context, false).groups.empty());
    EXPECT_TRUE(toxicOutcome(context).rows.empty());
    EXPECT_EQ(step.scenarioState.log, "");
    EXPECT_EQ(step.scenarioState.noIgnitionRemainder, 0.5f);
    bleveOutcome(context, true);
    EXPECT_EQ(step.scenarioState.log, "\r\n") << "a skipped pool fire gains a line break";
}

TEST_F(OutcomeSteps, PoolFireLeavesTheRemainderAndDefaultBurningRates)
{
    struct Row {
        const char* label;
        const char* dangerousGoods;
        float rate;
    };
    const Row rows[] = {{"worked example: 21…", "21053", 0.1f}, {"worked example: 23…", "23001", 0.05f},
                        {"worked example: 31…", "31001", 0.025f}, {"worked example: 32…", "32001", 0.015f},
                        {"worked example: 41…", "41001", 0.01f},  {"worked example: empty", "", 0.01f}};
    for (const Row& row : rows) {
        RecordingModel pool;
        ConsequenceModels models = library.models();
        models.poolFire = &pool;
        Step step;
        step.scenario.poolFire = true;
        step.scenario.poolArea = 20;
        step.substance.heatOfCombustion = -45;
        step.substance.dangerousGoodsNumber = row.dangerousGoods;
        OutcomeContext context = step.context(models);
        bool skipped = false;
        const OutcomeOutput out = poolFireOutcome(context, skipped);
        ASSERT_EQ(pool.calls.size(), 1u) << row.label;
        EXPECT_FLOAT_EQ(static_cast<float>(pool.number(0, "mf")), row.rate) << row.label;
        EXPECT_FLOAT_EQ(static_cast<float>(pool.number(0, "HFj")), 45000) << "the magnitude of a negative heat";
        EXPECT_FLOAT_EQ(step.scenarioState.noIgnitionRemainder, 0.91f);
        ASSERT_EQ(out.groups.size(), 1u);
        EXPECT_DOUBLE_EQ(out.groups[0].weight, 0.09);
        EXPECT_TRUE(out.rows.empty()) << "no radius from the stand-in";
    }
}

TEST_F(OutcomeSteps, FireballMassIsHalvedBelowTheBoilingPoint)
{
    struct Row {
        const char* label;
        std::optional<double> boilingPoint; //!< Tb as the steps read it; nothing for none
        const char* dangerousGoodsNumber;
        float mass;
    };
    // 100 m³ of a liquid of relative density 0.5 at a mean temperature of 15 °C
    const Row rows[] = {{"worked example: boiling point -42 (signed) does not halve", -42, "31001", 50000},
                        {"worked example: boiling point 80 halves", 80, "31001", 25000},
                        // 0 °C is a boiling point, as the release step reads it: below the mean 15 °C
                        {"boiling point 0 does not halve", 0, "31001", 50000},
                        {"boiling point 15.5 halves", 15.5, "31001", 25000},
                        // a liquid that is no liquefied gas, released as boiling at 80 °C
                        {"no boiling point, a flammable liquid: the release's 80 °C halves", std::nullopt, "31001", 25000},
                        {"no boiling point, a toxic liquid: the release's 80 °C halves", std::nullopt, "61001", 25000},
                        {"no boiling point and no class: the release's 80 °C halves", std::nullopt, "", 25000}};
    for (const Row& row : rows) {
        RecordingModel ball;
        ConsequenceModels models = library.models();
        models.bleve = &ball;
        Step step;
        step.scenario.bleve = true;
        step.substance.heatOfCombustion = 40000;
        step.substance.vapourPressure = 10;
        step.substance.boilingPoint = row.boilingPoint;
        step.substance.dangerousGoodsNumber = row.dangerousGoodsNumber;
        step.source.inventory = 100;
        step.source.unitCount = 3;
        step.sourceState.liquidDensity = 500;
        step.sourceState.routeSource = true;
        OutcomeContext context = step.context(models);
        const OutcomeOutput out = bleveOutcome(context, false);
        ASSERT_EQ(ball.calls.size(), 1u) << row.label << ": " << step.scenarioState.log;
        EXPECT_FLOAT_EQ(static_cast<float>(ball.number(0, "FireBallMass")), row.mass) << row.label;
        EXPECT_EQ(ball.number(0, "cylinderNum"), 3);
        EXPECT_EQ(ball.number(0, "sphereNum"), 0);
        EXPECT_NEAR(ball.number(0, "Pa"), 98000 * std::exp((40630 / 8.318) * (1 / 373.2 - 1 / 288.0)), 0.01);
        ASSERT_EQ(out.groups.size(), 1u);
        EXPECT_DOUBLE_EQ(out.groups[0].weight, 0.18) << "a route source";
        EXPECT_FLOAT_EQ(step.scenarioState.noIgnitionRemainder, 0.82f);
    }
    // the mean temperature 0 °C: 803.4 Pa
    EXPECT_NEAR(98000 * std::exp((40630 / 8.318) * (1 / 373.2 - 1 / 273.0)), 803.4, 0.05);
}

TEST_F(OutcomeSteps, FlashFireReleaseAmountsPerWeatherCase)
{
    struct Row {
        const char* label;
        bool continuous;
        double amounts[4];
    };
    const Row rows[] = {
        {"worked example: continuous 1200 kg: 2 kg/s, calm 0.5 kg/s", true, {2, 2, 2, 0.5}},
        {"worked example: instantaneous 1200 kg: calm 600 kg", false, {1200, 1200, 1200, 600}},
    };
    for (const Row& row : rows) {
        RecordingModel cloud;
        ConsequenceModels models = library.models();
        models.flammableCloud = &cloud;
        Step step;
        step.flammableRelease(row.continuous, 1200, 2);
        OutcomeContext context = step.context(models);
        vapourCloudOutcome(context);
        ASSERT_EQ(cloud.calls.size(), 4u) << row.label;
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(cloud.number(k, "successMass"), row.amounts[k]) << row.label << " case " << k;
            EXPECT_EQ(cloud.number(k, "continnue") != 0, row.continuous);
        }
        EXPECT_FLOAT_EQ(static_cast<float>(cloud.number(0, "cND")), static_cast<float>(2.0f * 10000.0 * 44 / 22.4));
        EXPECT_FLOAT_EQ(step.scenarioState.noIgnitionRemainder, 0.91f);
    }
}

// The cloud released burns as released: the vapour-cloud explosion and the flash fire take the
// molar mass the release models took, the catalogue's or their 30 g/mol for a substance without
// one (class 3, 6 …); a gas of class 2 without one, whose release the release step refuses, is
// refused here too. The flash fire's threshold is the lower explosion limit (2 %) in mg/m³:
// 2 × 10 000 × Mw / 22.4.
TEST_F(OutcomeSteps, ABurningCloudTakesTheReleasesMolarMass)
{
    struct Row {
        const char* label;
        std::optional<double> molarMass;
        const char* dangerousGoods;
        double takenMolarMass; //!< 0: refused
    };
    const Row rows[] = {
        {"petrol (class 3) with its molar mass", 100, "31001", 100},
        {"petrol without one: the release's 30 g/mol", std::nullopt, "31001", 30},
        {"petrol with 0, which the catalogue reads as none", 0.0, "31001", 30},
        {"a toxic liquid (class 6) without one", std::nullopt, "61001", 30},
        {"propane (class 2) with its molar mass", 44.1, "21011", 44.1},
        {"propane without one: its release is refused", std::nullopt, "21011", 0},
        {"propane with 0", 0.0, "21011", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        RecordingModel cloud;
        ConsequenceModels models = library.models();
        models.flammableCloud = &cloud;
        Step step;
        step.flammableRelease(true, 1200, 2);
        step.substance.molarMass = row.molarMass;
        step.substance.dangerousGoodsNumber = row.dangerousGoods;
        OutcomeContext context = step.context(models);
        if (row.takenMolarMass == 0) {
            EXPECT_THROW(vapourCloudOutcome(context), MissingMolarMass);
            EXPECT_TRUE(cloud.calls.empty());
            continue;
        }
        const OutcomeOutput out = vapourCloudOutcome(context);
        EXPECT_EQ(step.scenarioState.log, "");
        ASSERT_EQ(cloud.calls.size(), 4u) << "a flash fire in each weather case";
        EXPECT_FLOAT_EQ(static_cast<float>(cloud.number(0, "cND")), static_cast<float>(2.0 * 10000 * row.takenMolarMass / 22.4));
        EXPECT_EQ(out.groups.size(), 1u) << "the vapour-cloud explosion";
        // the toxic step reads the catalogue's own: none stays none there
        EXPECT_EQ(step.scenarioState.molarMass, static_cast<float>(row.molarMass.value_or(0)));
    }
}

// The release step stores the vapour rate to 0.001 kg/s: a small continuous release (0.14 kg over
// 600 s) has its cloud and a rate of 0. The clouds disperse the cloud's mass, so the flash fire and
// the toxic cloud are computed from it, as with a rate of 0.001; without a cloud and a rate both,
// the step says so in the log.
TEST_F(OutcomeSteps, AReleaseWhoseRateRoundsTo0KeepsItsCloud)
{
    struct Row {
        const char* label;
        double cloudMass, vapourRate;
        bool dispersed;
    };
    const Row rows[] = {
        {"0.14 kg, the rate stored as 0", 0.14, 0, true},
        {"0.14 kg, the rate stored as 0.001", 0.14, 0.001, true},
        {"neither a cloud nor a rate", 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        RecordingModel flammable;
        RecordingModel toxic;
        ConsequenceModels models = library.models();
        models.flammableCloud = &flammable;
        models.toxicCloud = &toxic;
        Step step;
        step.flammableRelease(true, row.cloudMass, row.vapourRate);
        step.toxicRelease(true, row.cloudMass);
        step.scenario.vapourRate = row.vapourRate;
        OutcomeContext context = step.context(models);
        vapourCloudOutcome(context);
        toxicOutcome(context);
        if (!row.dispersed) {
            EXPECT_TRUE(flammable.calls.empty());
            EXPECT_TRUE(toxic.calls.empty());
            EXPECT_EQ(step.scenarioState.log, "----蒸发速率为0，云爆(闪火)计算被忽略！\r\n----蒸发速率为0，中毒扩散计算被忽略！\r\n");
            continue;
        }
        ASSERT_EQ(flammable.calls.size(), 4u);
        ASSERT_GE(toxic.calls.size(), 4u);
        // the plume's rate over the 600 s the release lasts; a calm case takes a quarter of it
        EXPECT_DOUBLE_EQ(flammable.number(0, "successMass"), row.cloudMass / 600);
        EXPECT_DOUBLE_EQ(flammable.number(3, "successMass"), row.cloudMass / 600 / 4);
        EXPECT_DOUBLE_EQ(toxic.number(0, "successMass"), row.cloudMass / 600);
    }
}

TEST_F(OutcomeSteps, ToxicRerunInBothDirections)
{
    struct Row {
        const char* label;
        bool continuous;
        double cloudMass;
        bool firstPlume;
        double first;
        double second;
    };
    const Row rows[] = {
        {"worked example: a puff of 720 kg reaching nothing is rerun as a plume of 1 kg/s", false, 720, false, 720, 1},
        {"worked example: a plume of 600 kg (1 kg/s) is rerun as a puff of 120 kg", true, 600, true, 1, 120},
    };
    for (const Row& row : rows) {
        RecordingModel toxic;
        ConsequenceModels models = library.models();
        models.toxicCloud = &toxic;
        Step step;
        step.toxicRelease(row.continuous, row.cloudMass);
        OutcomeContext context = step.context(models);
        const OutcomeOutput out = toxicOutcome(context);
        ASSERT_EQ(toxic.calls.size(), 8u) << row.label << ": two calls per case";
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(toxic.number(2 * k, "successMass"), row.first) << row.label << " case " << k;
            EXPECT_EQ(toxic.number(2 * k, "continnue") != 0, row.firstPlume) << row.label;
            EXPECT_DOUBLE_EQ(toxic.number(2 * k + 1, "successMass"), row.second) << row.label << " case " << k;
            EXPECT_EQ(toxic.number(2 * k + 1, "continnue") != 0, !row.firstPlume) << row.label;
        }
        EXPECT_EQ(toxic.get("continnue")->toDouble().value_or(0) != 0, row.continuous) << "set back";
        EXPECT_TRUE(out.rows.empty()) << "nothing reached twice: no record";
        EXPECT_EQ(toxic.number(0, "groundCode"), 2);
        EXPECT_EQ(toxic.number(0, "Zzz"), -1) << "set once per run, not by the step";
    }
}

// A toxic cloud the model cut short keeps the zones it reached up to the cut: only one that
// reached no level at all is computed again as the other kind of release, and the log says for
// every weather case that the cloud was cut and where, on a line of its own.
TEST_F(OutcomeSteps, ACloudCutShortKeepsItsZonesAndTheLogSaysWhere)
{
    struct Row {
        const char* label;
        float reach[5]; //!< FxA..FxE the model leaves
        std::string outline; //!< FnAS..FnES
        std::size_t calls;
        std::size_t rows;
    };
    const Row rows[] = {
        {"reaching only the weakest level: kept, no rerun, no record", {0, 0, 0, 0, 1e7f}, "", 4, 0},
        {"reaching every level: kept, no rerun, both records", {1e6f, 1e7f, 1e7f, 1e7f, 1e7f}, "0,0|100,40|1E+07,0|", 4,
         8},
        {"reaching no level: computed again", {0, 0, 0, 0, 0}, "", 8, 0},
    };
    const std::string modes[4] = {"中毒扩散:2m/s,D类", "中毒扩散:3.25m/s,D类", "中毒扩散:4.5m/s,C类", "中毒扩散:静风,E类"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        RecordingModel toxic;
        toxic.unsetOutline = row.outline;
        const char* reaches[5] = {"FxA", "FxB", "FxC", "FxD", "FxE"};
        for (int k = 0; k < 5; ++k)
            toxic.set(reaches[k], quarn2::Value(row.reach[k]));
        toxic.notes["cloudCutAt"] = quarn2::Value(1e7f);
        // levels B and D may reach beyond the cut: the death and light-injury zones
        toxic.notes["cloudOpenLevels"] = quarn2::Value(2 | 8 | 16);
        ConsequenceModels models = library.models();
        models.toxicCloud = &toxic;
        Step step;
        step.scenario.toxic = true;
        step.scenario.continuous = true;
        step.scenario.cloudMass = 600;
        step.scenario.vapourRate = 1;
        step.scenarioState.molarMass = 77.946f;
        step.substance.exposureLimit = 0.03; // no probit constants: the warning comes first
        OutcomeContext context = step.context(models);
        const OutcomeOutput out = toxicOutcome(context);
        EXPECT_EQ(toxic.calls.size(), row.calls);
        EXPECT_EQ(out.rows.size(), row.rows);
        for (const ResultRow& result : out.rows)
            if (const auto* outcome = std::get_if<ConsequenceRow>(&result)) {
                EXPECT_EQ(outcome->cutAt, 1e7f) << outcome->mode;
                EXPECT_EQ(outcome->openZones, cutZoneBits[0] | cutZoneBits[2]) << outcome->mode;
            }
        std::string expected = "----物质[苯]的毒性系数为空，系统参考接触限值计算毒性系数，中毒计算结果准确性下降！\r\n";
        for (const std::string& mode : modes)
            expected += "----" + mode + "的云团扩散计算在距泄漏点10000000m处截断，伤害范围只计到该处！\r\n";
        EXPECT_EQ(step.scenarioState.log, expected);
    }

    // the flash fire's cloud cut short says so too, and its records tell where and whether its
    // death zone (the half-LEL outline, B) may reach beyond
    for (const int open : {2, 1}) {
        RecordingModel flammable;
        flammable.unsetOutline = "0,0|100,40|1E+07,0|";
        flammable.notes["cloudCutAt"] = quarn2::Value(2e5f);
        flammable.notes["cloudOpenLevels"] = quarn2::Value(open);
        ConsequenceModels models = library.models();
        models.flammableCloud = &flammable;
        Step step;
        step.flammableRelease(false, 600, 1);
        OutcomeContext context = step.context(models);
        const OutcomeOutput out = vapourCloudOutcome(context);
        std::string expected;
        for (const char* mode : {"闪火:2m/s,D类", "闪火:3.25m/s,D类", "闪火:4.5m/s,C类", "闪火:静风,E类"})
            expected += std::string("----") + mode + "的云团扩散计算在距泄漏点200000m处截断，伤害范围只计到该处！\r\n";
        EXPECT_EQ(step.scenarioState.log, expected);
        int flashFires = 0;
        for (const ResultRow& result : out.rows)
            if (const auto* outcome = std::get_if<ConsequenceRow>(&result);
                outcome && outcome->mode.rfind("闪火", 0) == 0) {
                ++flashFires;
                EXPECT_EQ(outcome->cutAt, 2e5f) << outcome->mode;
                EXPECT_EQ(outcome->openZones, open == 2 ? cutZoneBits[0] : 0)
                    << outcome->mode << ", outline B open: " << (open == 2);
            }
        EXPECT_EQ(flashFires, 4);
    }

    // a cloud followed to its end is rerun by the levels of a record only, and says nothing
    RecordingModel toxic;
    toxic.set("FxE", quarn2::Value(300.0f));
    toxic.notes["cloudCutAt"] = quarn2::Value(0.0f);
    ConsequenceModels models = library.models();
    models.toxicCloud = &toxic;
    Step step;
    step.toxicRelease(false, 720);
    OutcomeContext context = step.context(models);
    toxicOutcome(context);
    EXPECT_EQ(toxic.calls.size(), 8u);
    EXPECT_EQ(step.scenarioState.log, "");
}

// The largest weight each outcome writes, which the risk steps' gate holds the stored results
// to: over every kind of source (a route or not, every working temperature and fire class, as
// many units as a source holds) and every set of outcomes switched on, with every model reaching,
// no weight lies beyond its bound, and a scenario's fires, flash fire and toxic cloud share no
// more than its release.
TEST(OutcomeWeights, NoneLiesBeyondTheBoundOfItsOutcome)
{
    const auto asStored = [](double weight) { return static_cast<double>(static_cast<float>(weight)); };
    const std::optional<double> temperatures[] = {std::nullopt, -150.0, 20.0};
    double largestPool = 0, largestBleve = 0, largestFlash = 0, largestShare = 0;
    for (const bool route : {false, true})
        for (const std::optional<double>& temperature : temperatures)
            for (const char* fireClass : {"", "甲", "乙"})
                for (const char* component : {"9", "4"})
                    for (int switches = 0; switches < 32; ++switches) {
                        // every calculation reaches: an outline wherever a step looks for one, 10 m
                        // wherever it reads a distance
                        RecordingModel model;
                        model.unsetOutline = "0,0|10,1|20,0|";
                        model.unsetNumber = 10;
                        const ConsequenceModels models{&model, &model, &model, &model, &model, &model, &model};
                        Step step;
                        step.sourceState.routeSource = route;
                        step.source.temperature = temperature;
                        step.source.pressure = 1.6;
                        step.source.inventory = 100;
                        step.source.unitCount = hazards::largestUnitCount;
                        step.sourceState.liquidDensity = 500;
                        step.substance.fireHazardClass = fireClass;
                        step.substance.heatOfCombustion = 46000;
                        step.substance.vapourPressure = 10;
                        step.substance.boilingPoint = -42;
                        step.substance.molarMass = 44;
                        step.substance.lowerExplosionLimit = 2;
                        step.substance.toxicA = -15;
                        step.substance.toxicB = 1;
                        step.substance.toxicN = 2;
                        step.scenario.componentId = component;
                        step.scenario.releasedMass = 1000;
                        step.scenario.poolArea = 20;
                        step.scenario.vapourRate = 1;
                        step.scenario.cloudMass = 100;
                        step.scenario.wholeExplosion = (switches & 1) != 0;
                        step.scenario.poolFire = (switches & 2) != 0;
                        step.scenario.bleve = (switches & 4) != 0;
                        step.scenario.vapourCloud = (switches & 8) != 0;
                        step.scenario.toxic = (switches & 16) != 0;
                        OutcomeContext context = step.context(models);
                        std::vector<OutcomeOutput> outputs;
                        outputs.push_back(explosionOutcome(context));
                        bool skipped = false;
                        outputs.push_back(poolFireOutcome(context, skipped));
                        outputs.push_back(bleveOutcome(context, skipped));
                        outputs.push_back(vapourCloudOutcome(context));
                        outputs.push_back(toxicOutcome(context));
                        const double bounds[] = {largestExplosionWeight, largestPoolFireWeight, largestBleveWeight,
                                                 largestVapourCloudWeight};
                        double share = 0, flash = 0, toxic = 0;
                        for (const OutcomeOutput& out : outputs) {
                            for (const OutcomeGroup& group : out.groups) {
                                const int kind = static_cast<int>(group.kind);
                                EXPECT_GE(group.weight, 0);
                                EXPECT_LE(group.weight, bounds[kind]) << "group " << kind << ", switches " << switches;
                                if (group.kind == OutcomeGroupKind::PoolFire) {
                                    share += asStored(group.weight);
                                    largestPool = std::max(largestPool, group.weight);
                                }
                                if (group.kind == OutcomeGroupKind::Bleve) {
                                    share += asStored(group.weight);
                                    largestBleve = std::max(largestBleve, group.weight);
                                }
                            }
                            for (const ResultRow& row : out.rows) {
                                const auto* cloud = std::get_if<DispersionRow>(&row);
                                if (!cloud)
                                    continue;
                                const bool flashFire = cloud->mode == "闪火";
                                EXPECT_GE(cloud->ignitionProbability, 0);
                                EXPECT_LE(cloud->ignitionProbability,
                                          flashFire ? largestFlashFireWeight : largestToxicCloudWeight)
                                    << cloud->mode << ", switches " << switches;
                                double& largest = flashFire ? flash : toxic;
                                largest = std::max(largest, cloud->ignitionProbability);
                            }
                        }
                        // as the risk steps read them, singles: within the gate's rounding of four of them
                        share += asStored(flash) + asStored(toxic);
                        EXPECT_LE(share, 1 + 4 * static_cast<double>(std::numeric_limits<float>::epsilon()))
                            << "switches " << switches;
                        largestFlash = std::max(largestFlash, flash);
                        largestShare = std::max(largestShare, share);
                    }
    // each bound is reached: none lies above what the step writes
    EXPECT_DOUBLE_EQ(largestPool, largestPoolFireWeight);
    EXPECT_DOUBLE_EQ(largestBleve, largestBleveWeight);
    EXPECT_DOUBLE_EQ(largestFlash, largestFlashFireWeight);
    EXPECT_NEAR(largestShare, 1, 1e-6) << "the fires, flash fire and toxic cloud share the whole release";
}

TEST(OutcomeTexts, CloudModeTextsAndTruncation)
{
    EXPECT_EQ(cloudModeText("闪火:", WeatherCase{1.0f, "5"}), "闪火:静风,E类");
    EXPECT_EQ(cloudModeText("中毒扩散:", WeatherCase{3.0f, "2"}), "中毒扩散:3m/s,B类");
    EXPECT_EQ(cloudModeText("中毒扩散:", WeatherCase{2.5f, "4"}), "中毒扩散:2.5m/s,D类");
    EXPECT_EQ(cloudModeText("闪火:", WeatherCase{1.2f, "4"}), "闪火:1.2m/s,D类") << "1.2 is not calm";
    EXPECT_EQ(cloudModeText("闪火:", WeatherCase{7.0f / 3, "1"}), "闪火:2.333333m/s,A类");
    EXPECT_FLOAT_EQ(truncatedRadius(12.3456f), 12.34f);
    EXPECT_FLOAT_EQ(truncatedRadius(12.349f), 12.34f);
    EXPECT_EQ(truncatedRadius(0.009f), 0);
}

} // namespace
