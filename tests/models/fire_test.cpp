// The fire classes: fireball, pool fire and jet fire. Source terms against
// hand-worked values of their formulas, the scans' ends and floors, and the
// early ends.
#include "models/bleveclass.h"
#include "models/dispatch.h"
#include "models/jetfireclass.h"
#include "models/poolfireclass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace quarn2;

namespace {

BLEVEClass fireballOf(float mass, int spheres, int cylinders, bool radii)
{
    BLEVEClass model;
    model.FireBallMass = mass;
    model.Hc = 46000;
    model.Pa = 2300;
    model.sphereNum = spheres;
    model.cylinderNum = cylinders;
    model.swbj = VbBoolean::of(radii);
    return model;
}

PoolFireClass poolOf(float area, bool radii)
{
    PoolFireClass model;
    model.DamS = area;
    model.mf = 0.05f;
    model.HFj = 4.6e7f;
    model.swbj = VbBoolean::of(radii);
    return model;
}

//! Methane from a 50 mm hole at 1 MPa, vertical, 2 m above the ground.
JetFireClass methaneJet(bool radii)
{
    JetFireClass model;
    model.Mw = 0.016f;
    model.Cp = 2.2f;
    model.Cv = 1.7f;
    model.P = 1000;
    model.workTemp = 20;
    model.airTemp = 20;
    model.holeD = 50;
    model.averspeedA = 2;
    model.theatJV = 90;
    model.jetH = 2;
    model.Qkj = 50000;
    model.swbj = VbBoolean::of(radii);
    return model;
}

} // namespace

// ---- fireball --------------------------------------------------------------

TEST(Fireball, BurningFractionByTankCount)
{
    EXPECT_EQ(fireballBurningFraction(0), 0);
    EXPECT_EQ(fireballBurningFraction(1), 0.5);
    EXPECT_EQ(fireballBurningFraction(2), 0.7);
    EXPECT_EQ(fireballBurningFraction(3), 0.9);
    EXPECT_EQ(fireballBurningFraction(12), 0.9);

    // spheres take precedence over cylinders: 3 spheres burn 0.9 of the mass
    BLEVEClass spheres = fireballOf(50000, 3, 1, true);
    spheres.FireBallCalculate();
    const float radius = static_cast<float>(2.9 * std::cbrt(0.9 * 50000));
    EXPECT_NEAR(spheres.quR1, radius, 1e-3) << "quR1 is the fireball radius";
}

TEST(Fireball, SourceTerms)
{
    struct Case {
        const char* name;
        double actual;
        double expected;
        double tolerance;
    };
    const Fireball large = makeFireball(1e6f, 46000, 1610);
    const Fireball small = makeFireball(1000, 100, 1610);
    const Fireball typical = makeFireball(25000, 46000, 1610);
    const Case cases[] = {
        {"worked example: 2.6 × (10⁶)^(1/6) = 26 s is cut to 20 s", large.duration, 20, 1e-12},
        {"worked example: R = 2.9 × 100 m", large.radius, 290, 1e-9},
        {"worked example: 653 kW/m² is cut to 350", large.emissivePower, 350000, 1e-6},
        {"worked example: 0.63 kW/m² is raised to 200", small.emissivePower, 200000, 1e-6},
        {"worked example: 0.45 × 25000^(1/3) s", typical.duration, 13.1580798, 1e-6},
        {"worked example: E = 0.3 M Hc / (12.56 R² t)", typical.emissivePower, 290322.662, 1e-2},
        {"worked example: H = 1.5 R as a Single", typical.height, 127.19477081, 1e-5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.name;
}

TEST(Fireball, FluxWithTransmissivity)
{
    struct Case {
        const char* name;
        float vapourPressure;
        float x;
        double expected; // W/m²
    };
    const Case cases[] = {
        {"worked example: u = 245080 Pa·m above 10⁵, τ = 0.73", 1610, 200, 22889.403},
        {"worked example: u = 123972 Pa·m above 10⁵, τ = 0.73", 1610, 100, 35978.448},
        {"worked example: u = 10656 Pa·m, τ = 2.02 u^-0.09 = 0.87674", 70, 200, 27490.384},
    };
    for (const Case& c : cases) {
        const Fireball ball = makeFireball(25000, 46000, c.vapourPressure);
        EXPECT_NEAR(fireballFlux(ball, c.x), c.expected, 0.01) << c.name;
    }
}

TEST(Fireball, RadiiNeverBelowTheFireball)
{
    for (float mass : {100.0f, 50000.0f, 2e6f}) {
        BLEVEClass model = fireballOf(mass, 1, 0, true);
        model.FireBallCalculate();
        const float radius = static_cast<float>(2.9 * std::cbrt(0.5 * mass));
        EXPECT_GE(model.swr, radius * 0.9999f) << mass;
        EXPECT_GE(model.quR0, radius * 0.9999f) << mass;
        EXPECT_GE(model.quR1, radius * 0.9999f) << mass;
        EXPECT_GE(model.FxA, radius * 0.9999f) << mass;
        EXPECT_EQ(model.swbj, vbFalse);
        EXPECT_LE(model.FxB, model.FxF) << mass;
    }
    // a tiny, short fireball (50 kg burning for 1.7 s) reaches no level beyond
    // its own radius: level 1 gets the radius, the others 0
    BLEVEClass tiny = fireballOf(100, 1, 0, false);
    tiny.FireBallCalculate();
    EXPECT_NEAR(tiny.FxA, 2.9 * std::cbrt(50.0), 1e-4);
    EXPECT_EQ(tiny.FxF, 0);
}

TEST(Fireball, WithoutSwitchQuR1StaysZero)
{
    BLEVEClass model = fireballOf(50000, 1, 0, false);
    model.FireBallCalculate();
    EXPECT_EQ(model.quR1, 0);
    EXPECT_EQ(model.swr, 0);
    EXPECT_GT(model.FxA, 0);
}

TEST(Fireball, EarlyEndsGiveZeroResults)
{
    struct Case {
        const char* name;
        float mass, hc, pa;
        int spheres, cylinders;
    };
    const Case cases[] = {
        {"no mass", 0, 46000, 2300, 1, 0},
        {"negative heat", 50000, -1, 2300, 1, 0},
        {"no vapour pressure", 50000, 46000, 0, 1, 0},
        {"no tank counted", 50000, 46000, 2300, 0, 0},
        {"negative tank counts", 50000, 46000, 2300, -2, -1},
    };
    for (const Case& c : cases) {
        BLEVEClass model = fireballOf(50000, 1, 0, true);
        model.FireBallCalculate();
        ASSERT_GT(model.FxA, 0);
        model.FireBallMass = c.mass;
        model.Hc = c.hc;
        model.Pa = c.pa;
        model.sphereNum = c.spheres;
        model.cylinderNum = c.cylinders;
        model.swbj = vbTrue;
        model.FireBallCalculate();
        EXPECT_EQ(model.FxA, 0) << c.name;
        EXPECT_EQ(model.quR1, 0) << c.name;
        EXPECT_EQ(model.swr, 0) << c.name;
    }
}

// ---- pool fire -------------------------------------------------------------

TEST(PoolFire, FlameOfTheModel)
{
    struct Case {
        const char* name;
        double actual;
        double expected;
        double tolerance;
    };
    const PoolFlame none = makePoolFlame(0, 0.05f, 4.6e7f);
    const PoolFlame hundred = makePoolFlame(100, 0.05f, 4.6e7f);
    const Case cases[] = {
        {"DamS 0: the diameter is 10 m", none.diameter, 10, 0},
        {"worked example: 3 × sqrt(100 / π) = 16.926 m (three decimals)", hundred.diameter, 16.926, 1e-12},
        {"worked example: Thomas L = 42 D (m_f / (ρ sqrt(g D)))^0.61", hundred.height, 20.5427105, 1e-6},
        {"worked example: E = 0.25πD² H m_f 0.15 / (0.25πD² + πDL)", hundred.emissivePower, 58926.9031, 1e-3},
        {"worked example: view factor at 20 m (h = L / D)", poolFireViewFactor(hundred, 20), 0.166783094, 1e-7},
        {"worked example: flux at 20 m with 1 - 0.058 ln x", poolFireFlux(hundred, 20), 8120.37, 0.01},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.name;
}

TEST(PoolFire, RadiiAndLevels)
{
    PoolFireClass model = poolOf(100, true);
    model.PoolFireCalculate();
    const float half = 16.926f / 2;
    EXPECT_EQ(model.swbj, vbFalse);
    EXPECT_GE(model.FxA, half);
    EXPECT_GT(model.swr, half) << "death reached beyond the first scanned distance";
    // every scanned distance lies on the grid D/2 + 2.5 + k
    for (float r : {model.swr, model.zsr, model.qsr, model.quR1, model.FxB, model.FxF}) {
        const double k = r - (half + 2.5);
        EXPECT_NEAR(k, std::round(k), 1e-3) << r;
    }
    EXPECT_LE(model.swr, model.zsr);
    EXPECT_LE(model.zsr, model.qsr);
    EXPECT_LE(model.FxB, model.FxC);
    EXPECT_LE(model.FxE, model.FxF);
}

TEST(PoolFire, AreaZeroUsesTenMetres)
{
    PoolFireClass model = poolOf(0, true);
    model.PoolFireCalculate();
    EXPECT_GE(model.FxA, 5.0f);
    EXPECT_GT(model.FxF, 0);
    EXPECT_GT(model.qsr, 0);
}

TEST(PoolFire, NoBurningRateLeavesOnlyTheHalfDiameter)
{
    PoolFireClass model = poolOf(100, true);
    model.mf = 0;
    model.PoolFireCalculate();
    EXPECT_FLOAT_EQ(model.quR1, 16.926f / 2);
    EXPECT_FLOAT_EQ(model.FxA, 16.926f / 2);
    EXPECT_EQ(model.swr, 0);
    EXPECT_EQ(model.qsr, 0);
    EXPECT_EQ(model.quR0, 0);
    EXPECT_EQ(model.FxB, 0);
}

TEST(PoolFire, NegativeAreaEndsSilentlyWithZeros)
{
    PoolFireClass model = poolOf(100, true);
    model.PoolFireCalculate();
    model.DamS = -5;
    model.swbj = vbTrue;
    model.PoolFireCalculate();
    EXPECT_EQ(model.FxA, 0);
    EXPECT_EQ(model.quR1, 0);
    EXPECT_EQ(model.swbj, vbTrue);
}

TEST(PoolFire, HugeFireRunsOutAt2000Metres)
{
    // 2·10⁵ m² burning at 0.2 kg/(m² s): at 2000 m the flux (about 4000 W/m²)
    // still reaches level 5, whose end the scan never finds: it reports 0
    PoolFireClass model = poolOf(2e5f, false);
    model.mf = 0.2f;
    model.PoolFireCalculate();
    EXPECT_GT(model.FxD, model.FxC);
    EXPECT_GT(model.FxD, 1900);
    EXPECT_EQ(model.FxE, 0) << "the level still current at 2000 m";
    EXPECT_EQ(model.FxF, 0) << "never reached";
}

// ---- jet fire --------------------------------------------------------------

TEST(JetFire, ChokedFlowTest)
{
    struct Case {
        const char* name;
        float gamma;
        double ratio;
        bool choked;
    };
    const Case cases[] = {
        {"γ 1.3, ratio 1.8: subsonic", 1.3f, 1.8, false},
        {"γ 1.3, ratio 2.0: choked", 1.3f, 2.0, true},
        {"γ 1.3, ratio 1.9 is not above 1.9", 1.3f, 1.9, false},
        {"γ 1.4 lies outside (1.1, 1.4): critical ratio 1.2^3.5 = 1.8929", 1.4f, 1.89, false},
        {"γ 1.4 at ratio 1.9", 1.4f, 1.9, true},
        {"γ 1.1 uses its own critical ratio 1.05^11 = 1.7103", 1.1f, 1.72, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jetFlowIsChoked(c.gamma, c.ratio), c.choked) << c.name;
}

TEST(JetFire, ReleaseAndFlame)
{
    JetFireClass model = methaneJet(false);
    JetFlame jet;
    ASSERT_TRUE(model.flame(jet));
    EXPECT_TRUE(jet.choked);
    // worked example: γ = 2.2 / 1.7 as a Single; choked m = 0.99 × 3.142 (d/2)² p0 sqrt(Mw γ / (R T0) (2/(γ+1))^((γ+1)/(γ-1)))
    EXPECT_NEAR(jet.massRate, 3.3184413, 1e-6);
    EXPECT_GT(jet.stillAirLength, jet.sourceDiameter);
    EXPECT_GT(jet.scanStart, 0);

    // vertical jet in still air: no tilt, no lift-off, the flame keeps its still-air length
    model.averspeedA = 0;
    ASSERT_TRUE(model.flame(jet));
    EXPECT_EQ(jet.tilt, 0);
    EXPECT_EQ(jet.liftOff, 0);
    EXPECT_NEAR(jet.flameLength, jet.stillAirLength, 1e-9);

    // no Cp: γ = 1.4
    model.Cp = 0;
    ASSERT_TRUE(model.flame(jet));
    EXPECT_NEAR(jet.gamma, 1.4, 1e-6);
}

TEST(JetFire, RadiiPassLeavesLevelsZero)
{
    JetFireClass model = methaneJet(true);
    ASSERT_TRUE(model.JetFireCalculate());
    EXPECT_EQ(model.swbj, vbFalse);
    EXPECT_GT(model.qsr, 0);
    EXPECT_LE(model.swr, model.zsr);
    EXPECT_LE(model.zsr, model.qsr);
    EXPECT_EQ(model.FxA, 0);
    EXPECT_EQ(model.FxF, 0);
}

TEST(JetFire, LevelPassNeverGivesLevelOneZero)
{
    JetFireClass model = methaneJet(false);
    ASSERT_TRUE(model.JetFireCalculate());
    JetFlame jet;
    ASSERT_TRUE(model.flame(jet));
    EXPECT_GE(model.FxA, static_cast<float>(jet.scanStart) * 0.9999f);
    EXPECT_GT(model.FxF, model.FxB);
    EXPECT_EQ(model.swr, 0);
    // level distances are rounded to two decimals
    EXPECT_NEAR(model.FxF * 100, std::round(model.FxF * 100), 1e-2);
}

TEST(JetFire, EarlyEndsAndFailures)
{
    for (int field = 0; field < 4; ++field) {
        JetFireClass model = methaneJet(false);
        ASSERT_TRUE(model.JetFireCalculate());
        float* input[4] = {&model.P, &model.Mw, &model.holeD, &model.Qkj};
        *input[field] = 0;
        EXPECT_TRUE(model.JetFireCalculate()) << field;
        EXPECT_EQ(model.FxA, 0) << field;
    }
    // γ = 1 divides by γ - 1: an arithmetic failure is a failed call
    JetFireClass model = methaneJet(false);
    model.Cp = 1.5f;
    model.Cv = 1.5f;
    EXPECT_FALSE(model.JetFireCalculate());
}

TEST(FireDispatch, ClassesAreReachedByName)
{
    auto fireball = createModelObject("Quarn2.BLEVEClass");
    ASSERT_NE(fireball, nullptr);
    ASSERT_TRUE(fireball->set("fireballmass", Value(50000.0f)));
    ASSERT_TRUE(fireball->set("HC", Value(46000.0f)));
    ASSERT_TRUE(fireball->set("pa", Value(2300.0f)));
    ASSERT_TRUE(fireball->set("SPHERENUM", Value(1)));
    ASSERT_TRUE(fireball->set("swbj", Value(vbTrue)));
    EXPECT_TRUE(fireball->invoke("fireballcalculate"));
    EXPECT_GT(fireball->get("QUR1")->toDouble().value_or(0), 0);
    EXPECT_EQ(fireball->dispatchId("FxF"), propertyDispatchBase + 0x15);

    auto pool = createModelObject("QUARN2.POOLFIRECLASS");
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->set("dams", Value(100.0f)));
    ASSERT_TRUE(pool->set("MF", Value(0.05f)));
    ASSERT_TRUE(pool->set("hfj", Value(4.6e7f)));
    EXPECT_TRUE(pool->invoke("PoolFireCalculate"));
    EXPECT_GT(pool->get("fxb")->toDouble().value_or(0), 0);

    auto jet = createModelObject("Quarn2.JetFireClass");
    ASSERT_NE(jet, nullptr);
    for (auto [name, value] : {std::pair{"mw", 0.016f}, {"CP", 2.2f}, {"cv", 1.7f}, {"p", 1000.0f},
                               {"worktemp", 20.0f}, {"AIRTEMP", 20.0f}, {"holed", 50.0f}, {"averspeeda", 2.0f},
                               {"theatjv", 90.0f}, {"jeth", 2.0f}, {"qkj", 50000.0f}})
        ASSERT_TRUE(jet->set(name, Value(value))) << name;
    EXPECT_TRUE(jet->invoke("JETFIRECALCULATE"));
    EXPECT_GT(jet->get("FxA")->toDouble().value_or(0), 0);
    ASSERT_TRUE(jet->set("cp", Value(1.5f)));
    ASSERT_TRUE(jet->set("cv", Value(1.5f)));
    EXPECT_FALSE(jet->invoke("JetFireCalculate")) << "an arithmetic failure is a failed call";
}

TEST(JetFire, RateIsContinuousWhereTheFlowTurnsChoked)
{
    // the subsonic factor Y of the isentropic orifice equation is 1 at the critical ratio:
    // the rate (and every distance after it) may not jump where the choke test switches
    const auto rateAt = [](float cp, float cv, double ratio) {
        JetFireClass model = methaneJet(false);
        model.Cp = cp;
        model.Cv = cv;
        model.holeD = 500;
        model.averspeedA = 0;
        model.P = static_cast<float>(ratio * 101.325);
        JetFlame jet;
        EXPECT_TRUE(model.flame(jet)) << ratio;
        return std::pair(jet.massRate, jet.choked);
    };
    struct Case {
        const char* name;
        float cp, cv;
        double switchRatio; // where the choke test switches
        double tolerance;   // relative change of the rate across the switch
    };
    const Case cases[] = {
        {"γ 1.3: the fixed ratio 1.9, subsonic just below it", 1.3f, 1.0f, 1.9, 0.01},
        {"fuzz: γ 1.4, 500 mm, no wind: critical ratio 1.2^3.5 (191.8 kPa)", 1.4f, 1.0f, std::pow(1.2, 3.5), 0.01},
        {"γ 1.67: continuous at the critical ratio", 1.67f, 1.0f, std::pow(1.335, 1.67 / 0.67), 1e-4},
    };
    for (const Case& c : cases) {
        const auto [below, chokedBelow] = rateAt(c.cp, c.cv, c.switchRatio * (1 - 1e-5));
        const auto [above, chokedAbove] = rateAt(c.cp, c.cv, c.switchRatio * (1 + 1e-5));
        EXPECT_FALSE(chokedBelow) << c.name;
        EXPECT_TRUE(chokedAbove) << c.name;
        EXPECT_NEAR(below / above, 1.0, c.tolerance) << c.name << ": " << below << " kg/s below, " << above << " above";
    }
}
