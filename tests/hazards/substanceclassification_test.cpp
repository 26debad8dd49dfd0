// The disaster modes of a substance: the worked examples of the rules, with catalogue
// placeholders.
#include "hazards/substanceclassification.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <limits>

using hazards::ClassificationInput;
using hazards::ModeSwitches;
using hazards::SubstanceData;

namespace {

SubstanceData flammableLiquid()
{
    SubstanceData s;
    s.dangerousGoodsNumber = "32001";
    s.heatOfCombustion = 40000;
    s.lowerExplosionLimit = 1.2F;
    s.boilingPoint = 80;
    return s;
}

ClassificationInput liquid(float pressure = 0)
{
    ClassificationInput in;
    in.mediumState = "0液态";
    in.workingPressure = pressure;
    in.internalTemperature = 0.01;
    return in;
}

} // namespace

TEST(SubstanceClassification, ModesOfLiquidsGasesAndSolids)
{
    SubstanceData inert;
    inert.dangerousGoodsNumber = "22001";
    SubstanceData noLel = flammableLiquid();
    noLel.lowerExplosionLimit = 0.0F;
    SubstanceData liquefied = flammableLiquid();
    liquefied.dangerousGoodsNumber = "21001";
    liquefied.toxicA = -10;
    liquefied.toxicB = 1;
    liquefied.toxicN = 2;
    SubstanceData propaneGas;
    propaneGas.dangerousGoodsNumber = "31000";
    propaneGas.heatOfCombustion = 46000;
    propaneGas.lowerExplosionLimit = 2.1F;
    propaneGas.boilingPoint = -33;
    SubstanceData exposureOnly;
    exposureOnly.exposureLimit = 20;
    exposureOnly.boilingPoint = 10;
    SubstanceData exposureClass2 = exposureOnly;
    exposureClass2.dangerousGoodsNumber = "23001";

    ClassificationInput gas = liquid(0);
    gas.mediumState = "1气态";
    ClassificationInput gasCold = gas;
    gasCold.internalTemperature = -40;
    ClassificationInput solid = liquid(0);
    solid.mediumState = "2固态";

    struct Case {
        const char* from;
        SubstanceData substance;
        ClassificationInput in;
        ModeSwitches modes;
    } cases[] = {
        {"worked example: liquid, hc > 0, LEL 0: pool fire only", noLel, liquid(0), {false, false, true, false, false}},
        {"flammable liquid: BLEVE and pool fire", flammableLiquid(), liquid(0), {false, true, true, false, false}},
        {"worked example: liquid at exactly 0.2 MPa", noLel, liquid(0.2F), {false, false, true, false, true}},
        {"liquefied gas class", liquefied, liquid(0), {true, true, true, true, false}},
        {"worked example: gas Tb -33 at ambient T 5", propaneGas, gas, {true, false, false, false, false}},
        {"worked example: gas at a typed -40 °C", propaneGas, gasCold, {false, false, false, false, false}},
        {"worked example: exposure limit only, not class 2", exposureOnly, liquid(0), {}},
        {"worked example: exposure limit only, class 2", exposureClass2, liquid(0), {false, false, false, true, false}},
        {"solid", inert, solid, {false, false, false, false, true}},
        {"boiler-like: water at 1 MPa", SubstanceData{}, liquid(1), {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        const auto result = hazards::classifySubstance(c.substance, c.in);
        EXPECT_EQ(result.modes, c.modes) << c.from;
    }
    const auto refused = hazards::classifySubstance(SubstanceData{}, liquid(0));
    EXPECT_EQ(refused.refusal.value_or(""), "您选择的物质不能进行风险评价，请重新选择物质或重填内部压力数！")
        << "worked example: non-flammable, non-toxic at atmospheric pressure";
}

TEST(SubstanceClassification, EvaporationFractionOfVolatileToxicLiquids)
{
    struct Case {
        const char* from;
        float tb;
        float meanTemperature;
        float fraction;
        bool toxic;
    } cases[] = {
        {"worked example: Tb 24, T 5", 24, 5, 0.2F * 24 / 20.5F, true},
        {"worked example: Tb 24, T 23", 24, 23, 0, true},
        {"worked example: Tb 20, T 18.5", 20, 18.5F, 0.7F, true},
        {"worked example: Tb 7, T 5 capped", 7, 5, 1, true},
        {"worked example: Tb 25", 25, 5, 0, false},
    };
    for (const auto& c : cases) {
        SubstanceData s;
        s.toxicA = -5;
        s.toxicB = 0.5;
        s.toxicN = 2;
        s.boilingPoint = c.tb;
        ClassificationInput in = liquid(0);
        in.ambientTemperature = c.meanTemperature;
        const auto r = hazards::classifySubstance(s, in);
        EXPECT_NEAR(r.evaporationFraction, c.fraction, 1e-6) << c.from;
        EXPECT_EQ(r.modes[3], c.toxic) << c.from;
    }
}

TEST(SubstanceClassification, WholeUnitRupture)
{
    ClassificationInput column = liquid(0.21F);
    column.columnOrReactor = true;
    column.vesselChecked = false;
    column.internalTemperature = 90;
    // worked example: liquid not of class 2 in a column: 0.2 does not qualify, 0.21 does
    EXPECT_TRUE(hazards::classifySubstance(flammableLiquid(), column).unitRupture);
    column.workingPressure = 0.2F;
    EXPECT_FALSE(hazards::classifySubstance(flammableLiquid(), column).unitRupture);
    column.workingPressure = 0.21F;
    column.internalTemperature = 85;
    EXPECT_FALSE(hazards::classifySubstance(flammableLiquid(), column).unitRupture) << "Ti must exceed Tb + 5";
    SubstanceData noTb = flammableLiquid();
    noTb.boilingPoint.reset();
    column.internalTemperature = 90;
    EXPECT_FALSE(hazards::classifySubstance(noTb, column).unitRupture) << "no boiling point never qualifies";

    // class 2: kept from the vessel box with hc > 0, lost without
    SubstanceData lpg = flammableLiquid();
    lpg.dangerousGoodsNumber = "21001";
    ClassificationInput tank = liquid(1);
    tank.vesselChecked = true;
    EXPECT_TRUE(hazards::classifySubstance(lpg, tank).unitRupture);
    lpg.heatOfCombustion.reset();
    lpg.toxicA = 1;
    EXPECT_FALSE(hazards::classifySubstance(lpg, tank).unitRupture);
}

TEST(SubstanceClassification, RefusalsOfTheLookupAndTheContainer)
{
    SubstanceData explosive;
    explosive.dangerousGoodsNumber = "11035";
    ClassificationInput package = liquid(0);
    package.mediumState = "2固态";
    package.explosivesPackage = true;
    EXPECT_FALSE(hazards::classifySubstance(explosive, package).refusal);
    package.explosivesPackage = false;
    EXPECT_EQ(hazards::classifySubstance(explosive, package).refusal.value_or(""),
              "储罐、压力钢瓶或管道中不能存储常态为固态的物质！");
    explosive.dangerousGoodsNumber = "41001";
    EXPECT_TRUE(hazards::classifySubstance(explosive, package).refusal);
    EXPECT_EQ(hazards::classifySubstance(std::nullopt, liquid(0)).refusal.value_or(""), "存储物质在库中没有数据！");
}

TEST(SubstanceClassification, CataloguePlaceholdersTakeTheNullDefaults)
{
    quarnel::test::FixtureSystem system;
    system.addSubstance(1001, "无数据物质",
                        {{"W_no", "32001"}, {"Hc", "无资料"}, {"爆炸下限(V%)", "无意义"}, {"毒性系数A", "无资料"},
                         {"毒性系数B", ""}, {"毒性系数N", "无资料"}, {"接触限值", "无资料"}, {"Tb", "无资料"}});
    system.addSubstance(1002, "汽油", {{"W_no", "32001"}, {"Hc", "43000"}, {"爆炸下限(V%)", "1.3"}, {"Tb", 60.0}});
    const auto placeholders = hazards::findSubstance(system.db(), "1001");
    ASSERT_TRUE(placeholders);
    EXPECT_FALSE(placeholders->heatOfCombustion);
    EXPECT_FALSE(placeholders->toxicA);
    EXPECT_FALSE(placeholders->toxicB);
    EXPECT_FALSE(placeholders->boilingPoint);
    const auto r = hazards::classifySubstance(placeholders, liquid(0));
    EXPECT_EQ(r.modes, ModeSwitches{});
    EXPECT_TRUE(r.refusal);

    const auto petrol = hazards::findSubstance(system.db(), " 1002 ");
    ASSERT_TRUE(petrol);
    EXPECT_EQ(hazards::classifySubstance(petrol, liquid(0)).modes, (ModeSwitches{false, true, true, false, false}));
    EXPECT_FALSE(hazards::findSubstance(system.db(), "1002 OR 1=1")) << "a number that does not convert finds none";
    EXPECT_FALSE(hazards::findSubstance(system.db(), "1002.5"));
    EXPECT_FALSE(hazards::findSubstance(system.db(), "9999"));
}

TEST(SubstanceClassification, CatalogueSinglesAreReadUpToTheEdgeOfTheSingleRange)
{
    // the edge every reader of a single shares: the largest float plus half its last step
    // (3.4028235677973366e38) rounds to infinity; below it a value rounds to the largest float
    quarnel::test::FixtureSystem system;
    system.addSubstance(1001, "近上限", {{"Tb", "3.40282356e38"}});
    system.addSubstance(1002, "越上限", {{"Tb", "3.4028235677973366e38"}});
    const auto below = hazards::findSubstance(system.db(), "1001");
    ASSERT_TRUE(below);
    EXPECT_EQ(below->boilingPoint, std::numeric_limits<float>::max()) << "rounds to the largest float";
    const auto beyond = hazards::findSubstance(system.db(), "1002");
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->boilingPoint, std::nullopt) << "rounds to infinity: no value";
}
