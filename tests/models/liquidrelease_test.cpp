// The liquid release model: Bernoulli rate, flashing, pool and evaporation.
#include "models/dispatch.h"
#include "models/leaklqclass.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarn2;

namespace {

//! Water at 20 °C, 200 kPa absolute and 2 m of liquid over a 1 cm² crack, fed continuously.
leaklqClass waterThroughCrack()
{
    leaklqClass m;
    m.liquidDensity = 1000.0f;
    m.Cp = 4180.0f;
    m.Hv = 2.26e6f;
    m.P = 200.0f;
    m.H = 2.0f;
    m.rectangleBreath = 1e-4f;
    m.operationTemp = 20.0f;
    m.boilpoint = 100.0f;
    m.Tt = 20.0f;
    m.massguan = 1e5f;
    m.continnue = vbTrue;
    return m;
}

//! Refrigerated propane (-45 °C, boiling at -42 °C) through a 2 cm² hole at
//! 300 kPa onto dry sandy soil 1 K above its boiling point: a pool of about 82 m².
leaklqClass coldPropaneOntoSand()
{
    leaklqClass m;
    m.liquidDensity = 580.0f;
    m.Cp = 2500.0f;
    m.Hv = 426000.0f;
    m.P = 300.0f;
    m.H = 0.0f;
    m.circleBreath = 2e-4f;
    m.operationTemp = -45.0f;
    m.boilpoint = -42.0f;
    m.Tt = -41.0f;
    m.dimiaN = 2;
    m.massguan = 1e5f;
    m.continnue = vbTrue;
    return m;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

} // namespace

TEST(LiquidRelease, SubcooledLiquidOnColdGroundFormsAPoolOnly)
{
    leaklqClass m = waterThroughCrack();
    EXPECT_TRUE(m.ContinousMassCalculate());
    // hand-worked from the Bernoulli formula: 0.55 * 1e-4 * 1000 * sqrt(2 * 98675 / 1000 + 19.6 * 2)
    EXPECT_LT(relative(m.outAllmass, 0.84591001), 1e-6) << m.outAllmass;
    EXPECT_EQ(m.outT, 600.0f);
    EXPECT_EQ(m.continnue, vbTrue);
    EXPECT_EQ(m.SHANgas, 0.0f);
    EXPECT_EQ(m.outGas, 0.0f);
    EXPECT_EQ(m.restLq, m.outAllmass);
    // hand-worked: rate * 600 s / (0.005 m * 1000 kg/m³) on concrete
    EXPECT_LT(relative(m.DamS, 101.509202), 1e-6) << m.DamS;
}

TEST(LiquidRelease, FlashedFractionOfAtLeastOneFifthIsAllAirborne)
{
    for (float hv : {775000.0f, 426000.0f}) { // F = 0.2 exactly, F = 0.36
        SCOPED_TRACE(hv);
        leaklqClass m = waterThroughCrack();
        m.operationTemp = 20.0f;
        m.boilpoint = -42.0f;
        m.Cp = 2500.0f;
        m.Hv = hv;
        m.DamS = 30.0f; // a dike: replaced by 0, no pool forms
        m.ContinousMassCalculate();
        EXPECT_GT(m.outAllmass, 0.0f);
        EXPECT_EQ(m.SHANgas, m.outAllmass);
        EXPECT_EQ(m.outGas, m.outAllmass);
        EXPECT_EQ(m.restLq, 0.0f);
        EXPECT_EQ(m.DamS, 0.0f);
    }
}

TEST(LiquidRelease, PartlyFlashingLiquidOnWarmGroundEvaporatesWhole)
{
    // 30 K superheat, F = 30 * 2400 / 400000 = 0.18: nine tenths airborne; the
    // rest boils off a concrete pool faster than it comes (hand-worked: the
    // evaporation exceeds 0.188 kg/s), so no pool is left.
    leaklqClass m;
    m.liquidDensity = 600.0f;
    m.Cp = 2400.0f;
    m.Hv = 400000.0f;
    m.P = 800.0f;
    m.circleBreath = 1e-4f;
    m.operationTemp = 20.0f;
    m.boilpoint = -10.0f;
    m.Tt = 25.0f;
    m.massguan = 1e5f;
    m.continnue = vbTrue;
    m.ContinousMassCalculate();
    // hand-worked from the Bernoulli formula: 0.65 * 1e-4 * 600 * sqrt(2 * 698675 / 600)
    EXPECT_LT(relative(m.outAllmass, 1.88209518), 1e-6);
    EXPECT_LT(relative(m.SHANgas, 0.9 * 1.88209518), 1e-6);
    EXPECT_EQ(m.outGas, m.outAllmass);
    EXPECT_EQ(m.DamS, 0.0f);
}

TEST(LiquidRelease, DikeSmallerAndLargerThanThePool)
{
    struct Case {
        const char* name;
        float dike;
        double evaporation; // outGas (nothing airborne)
        double poolArea;    // DamS after the call
    };
    // hand-worked: rate 1.973531 kg/s, pool 81.6634 m² without a dike; evaporation
    // lambda S dT / (Hv sqrt(pi alpha)) + 45.12 lambda S dT / (Hv r) over the pool area used
    const Case cases[] = {
        {"dike of 50 m2 limits the pool: hand-worked", 50.0f, 0.041821373, 50.0},
        {"no dike: the spreading pool, hand-worked", 0.0f, 0.068163988, 78.842774},
        {"dike of 100 m2 larger than the pool: hand-worked", 100.0f, 0.068163988, 78.842774},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaklqClass m = coldPropaneOntoSand();
        m.DamS = c.dike;
        m.ContinousMassCalculate();
        EXPECT_LT(relative(m.outAllmass, 1.97353102), 1e-6);
        EXPECT_EQ(m.SHANgas, 0.0f);
        EXPECT_LT(relative(m.outGas, c.evaporation), 1e-5) << m.outGas;
        EXPECT_LT(relative(m.restLq, 1.97353102 - c.evaporation), 1e-5);
        EXPECT_LT(relative(m.DamS, c.poolArea), 1e-5) << m.DamS;
    }
}

TEST(LiquidRelease, FeedRateIsLoweredToTheInventory)
{
    leaklqClass small = waterThroughCrack();
    small.massguan = 3.0f;
    small.LiuLiang = 5.0f;
    small.ContinousMassCalculate();
    EXPECT_EQ(small.LiuLiang, 3.0f);
    EXPECT_LT(small.outAllmass, 3.0f) << "the rate stays below the lowered feed rate";

    leaklqClass large = waterThroughCrack();
    large.massguan = 100.0f;
    large.LiuLiang = 5.0f;
    large.ContinousMassCalculate();
    EXPECT_EQ(large.LiuLiang, 5.0f);
}

TEST(LiquidRelease, InventoryDurationIsCutAt600s)
{
    struct Case {
        const char* name;
        float seconds;
        float expectedT;
        VbBoolean continuous;
    };
    const Case cases[] = {
        {"800 s of inventory", 800.0f, 600.0f, vbTrue},
        {"600 s of inventory", 600.0f, 600.0f, vbTrue},
        {"300 s of inventory", 300.0f, 300.0f, vbFalse},
    };
    leaklqClass probe = waterThroughCrack();
    probe.ContinousMassCalculate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaklqClass m = waterThroughCrack();
        m.continnue = vbFalse;
        m.massguan = probe.outAllmass * c.seconds;
        m.ContinousMassCalculate();
        EXPECT_NEAR(m.outT, c.expectedT, 1e-3);
        EXPECT_EQ(m.continnue, c.continuous);
    }
}

TEST(LiquidRelease, DefaultsAreWrittenIntoTheProperties)
{
    leaklqClass m = waterThroughCrack();
    m.Tt = 0.0f;
    m.Cp = 0.0f;
    m.Hv = 5.0f;
    m.operationTemp = 110.0f; // 10 K superheat
    m.ContinousMassCalculate();
    EXPECT_EQ(m.Tt, 28.0f);
    EXPECT_EQ(m.Cp, 1.3f);
    EXPECT_EQ(m.Hv, static_cast<float>(1.3 / 0.0044));
    // F = 10 * 1.3 / 295.45 = 0.044: 0.22 of the rate airborne
    EXPECT_NEAR(m.SHANgas / m.outAllmass, 0.22, 1e-5);
}

TEST(LiquidRelease, ArithmeticFailuresSetTheRateToZeroAndAreReported)
{
    struct Case {
        const char* name;
        void (*change)(leaklqClass&);
    };
    const Case cases[] = {
        {"ground type 7 under a pool", [](leaklqClass& m) { m.dimiaN = 7; }},
        {"ground type -1 under a pool", [](leaklqClass& m) { m.dimiaN = -1; }},
        {"zero density", [](leaklqClass& m) { m.liquidDensity = 0.0f; }},
        {"negative head: square root of a negative", [](leaklqClass& m) { m.H = -100.0f; }},
        {"overflow of the rate", [](leaklqClass& m) { m.rectangleBreath = 3e38f; }},
        {"pressure beyond a Single", [](leaklqClass& m) { m.P = 1e36f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaklqClass m = waterThroughCrack();
        c.change(m);
        EXPECT_FALSE(m.ContinousMassCalculate()) << "a failed call, not a release of 0";
        EXPECT_EQ(m.outAllmass, 0.0f);
    }
}

TEST(LiquidRelease, ABoilingPoolWithoutAHeatOfVaporisationIsAFailedCall)
{
    // a heat capacity without a heat of vaporisation: the flash fraction falls back to its
    // factor per K, and the boiling pool divides by the missing value
    leaklqClass m = coldPropaneOntoSand();
    m.Hv = 0.0f;
    EXPECT_FALSE(m.ContinousMassCalculate());
    EXPECT_EQ(m.outAllmass, 0.0f);
    // the other results keep the values reached: the duration and the pool before the evaporation
    EXPECT_EQ(m.outT, 600.0f);
    EXPECT_EQ(m.SHANgas, 0.0f);
    EXPECT_LT(relative(m.DamS, 81.6634), 1e-4) << "hand-worked: the pool without a dike " << m.DamS;
    EXPECT_EQ(m.outGas, 0.0f);

    leaklqClass given = coldPropaneOntoSand();
    EXPECT_TRUE(given.ContinousMassCalculate()) << "the same pool with its heat of vaporisation";
    EXPECT_GT(given.outGas, 0.0f);
}

TEST(LiquidRelease, NothingFlowingIsAReleaseOfNothingNotAFailure)
{
    struct Case {
        const char* name;
        void (*change)(leaklqClass&);
    };
    const Case cases[] = {
        {"inventory release without a hole", [](leaklqClass& m) { m.rectangleBreath = 0.0f; }},
        {"inventory at ambient pressure without a head", [](leaklqClass& m) { m.P = 101.325f; m.H = 0.0f; }},
        {"inventory below ambient pressure without a head", [](leaklqClass& m) { m.P = 50.0f; m.H = 0.0f; }},
        {"an empty inventory without a hole", [](leaklqClass& m) { m.rectangleBreath = 0.0f; m.massguan = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaklqClass m = waterThroughCrack();
        m.continnue = vbFalse;
        m.outGas = 5.0f; // left from an earlier call
        c.change(m);
        EXPECT_TRUE(m.ContinousMassCalculate());
        EXPECT_EQ(m.outAllmass, 0.0f);
        EXPECT_EQ(m.outGas, 0.0f);
        EXPECT_EQ(m.restLq, 0.0f);
        EXPECT_EQ(m.outT, 0.0f);
        EXPECT_EQ(m.continnue, vbFalse);
    }
}

// An empty vessel releases for no time: the pool its liquid would form on ground warmer than its
// boiling point has no area, and nothing evaporates from it, with or without a heat of
// vaporisation (the pool's evaporation is the one place the model divides by it).
TEST(LiquidRelease, AnEmptyVesselsPoolHasNoAreaAndEvaporatesNothing)
{
    struct Case {
        const char* name;
        float hv;
        float dike;
    };
    const Case cases[] = {
        {"with a heat of vaporisation, no dike", 426000.0f, 0.0f},
        {"with a heat of vaporisation, a dike of 50 m²", 426000.0f, 50.0f},
        {"without a heat of vaporisation", 0.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaklqClass m = coldPropaneOntoSand();
        m.continnue = vbFalse;
        m.massguan = 0.0f;
        m.Hv = c.hv;
        m.DamS = c.dike;
        EXPECT_TRUE(m.ContinousMassCalculate()) << "a computed call, not a failed one";
        EXPECT_GT(m.outAllmass, 0.0f) << "the rate the hole would let through";
        EXPECT_EQ(m.outT, 0.0f) << "for no time";
        EXPECT_EQ(m.DamS, 0.0f) << "no pool";
        EXPECT_EQ(m.outGas, m.SHANgas) << "nothing evaporates";
        EXPECT_EQ(m.continnue, vbFalse);
    }
}

TEST(LiquidRelease, GroundTypeOutsideTheTableWithoutAPoolIsNoFailure)
{
    leaklqClass m = waterThroughCrack();
    m.dimiaN = 7;
    m.operationTemp = 80.0f;
    m.boilpoint = -42.0f; // all airborne: no pool, no use of the ground
    m.ContinousMassCalculate();
    EXPECT_GT(m.outAllmass, 0.0f);
    EXPECT_EQ(m.outGas, m.outAllmass);
}

TEST(LiquidRelease, NoInputMakesAResultThatIsNotFinite)
{
    const float values[] = {0.0f, -1.0f, 1e-30f, 1.0f, 300.0f, 1e30f, 3e38f};
    for (float density : values)
        for (float pressure : values)
            for (float hv : values)
                for (int ground : {0, 4, 7})
                    for (float dike : {0.0f, 50.0f})
                        for (VbBoolean fed : {vbTrue, vbFalse}) {
                            leaklqClass m = coldPropaneOntoSand();
                            m.liquidDensity = density;
                            m.P = pressure;
                            m.Hv = hv;
                            m.dimiaN = ground;
                            m.DamS = dike;
                            m.continnue = fed;
                            m.ContinousMassCalculate();
                            for (float r : {m.outAllmass, m.outGas, m.restLq, m.SHANgas, m.outT, m.DamS, m.LiuLiang})
                                ASSERT_TRUE(std::isfinite(r)) << density << " " << pressure << " " << hv;
                        }
}

TEST(LiquidRelease, ReachedByNameAsTheProgramDrivesIt)
{
    auto object = createModelObject("QUARN2.LEAKLQCLASS");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->className(), "leaklqClass");
    EXPECT_EQ(object->get("DAMS"), Value(0.0f));
    ASSERT_TRUE(object->set("liquiddensity", 1000));
    ASSERT_TRUE(object->set("CP", 4180));
    ASSERT_TRUE(object->set("hv", 2.26e6));
    ASSERT_TRUE(object->set("p", 200));
    ASSERT_TRUE(object->set("h", 2));
    ASSERT_TRUE(object->set("RectangleBreath", 1e-4));
    ASSERT_TRUE(object->set("operationtemp", 20));
    ASSERT_TRUE(object->set("BOILPOINT", 100));
    ASSERT_TRUE(object->set("tt", 20));
    ASSERT_TRUE(object->set("massguan", 1e5));
    ASSERT_TRUE(object->set("continnue", vbTrue));
    ASSERT_TRUE(object->invoke("ContinousMassCalculate"));
    EXPECT_NEAR(object->get("outallmass")->toDouble().value(), 0.84591001, 1e-6);
    EXPECT_EQ(object->get("dimian"), Value(0));
    EXPECT_EQ(object->dispatchId("outT"), 0x40030015);
}
