// The blast classes and their shared TNT-equivalent scan: the overpressure
// law, the radii and level scans at small and very large charges (the scan
// continued backwards for charges that start beyond their death criterion),
// the vessel-burst energies and the early ends.
#include "models/dispatch.h"
#include "models/explosionclass.h"
#include "models/rqclass.h"
#include "models/tntblastmodel.h"
#include "models/vaporclass.h"

#include "support/hangguard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

using namespace quarn2;

namespace {

ExplosionClass explosionOfTnt(float tntMass, bool radii)
{
    ExplosionClass model;
    model.explosionMass = tntMass;
    model.Qkj = 4520; // the explosion energy of TNT: W equals the mass
    model.swbj = VbBoolean::of(radii);
    return model;
}

//! The radii of a charge by stepping through every point of its grid in
//! increasing order: the points n0 - k below the start (k = ..., 2, 1), then
//! the scan from n0 = s / 10 upwards until the overpressure falls below 3000 Pa.
//! The last point that gives a slot its index wins, as in the forward scan.
BlastResults fullGridRadii(float s)
{
    const std::array<double, 5> zones{70000, 60000, 14000, 7000, 3000};
    const std::array<double, 4> criteria{140000, 44000, 30000, 17000}; // swr, zsr, ccr, qsr
    std::array<float, 5> zoneIndex{};
    std::array<float, 4> criterionIndex{};
    auto record = [&](float n) {
        const double dp = blastOverpressure(blastScaledDistance(n), BlastArithmetic::Single);
        for (std::size_t i = 0; i < 5; ++i)
            if (dp >= zones[i]) {
                zoneIndex[i] = n;
                break;
            }
        for (std::size_t i = 0; i < 4; ++i)
            if (dp >= criteria[i]) {
                criterionIndex[i] = n;
                break;
            }
        return dp;
    };
    float n0 = static_cast<float>(s / 10.0);
    if (n0 < 1)
        n0 = 1;
    for (double k = std::floor(n0 - 1.0); k >= 1; --k)
        record(static_cast<float>(n0 - k));
    for (float n = n0;; n = n + 1)
        if (record(n) < 3000)
            break;
    const auto metres = [s](float n) { return static_cast<float>(n * 0.1 * s); };
    BlastResults r;
    for (std::size_t i = 0; i < 5; ++i)
        r.quR[i] = metres(zoneIndex[i]);
    r.swr = metres(criterionIndex[0]);
    r.zsr = metres(criterionIndex[1]);
    r.ccr = metres(criterionIndex[2]);
    r.qsr = metres(criterionIndex[3]);
    return r;
}

} // namespace

TEST(TntBlast, OverpressureLaw)
{
    struct Case {
        const char* name;
        float z;
        double expected; // Pa
        double tolerance;
    };
    const Case cases[] = {
        {"worked example: Z = 2, (0.23 + 0.6375 + 0.8125) bar", 2.0f, 168000, 0.5},
        {"worked example: Z = 1 takes the near-field law, 10.7 - 1 bar", 1.0f, 970000, 0.5},
        {"worked example: Z = 0.5, (10.7 / 0.125 - 1) bar", 0.5f, 8460000, 2},
        {"worked example: Z = 10, about 7800 Pa", 10.0f, 7800, 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(blastOverpressure(c.z, BlastArithmetic::Double), c.expected, c.tolerance) << c.name;
        EXPECT_NEAR(blastOverpressure(c.z, BlastArithmetic::Single), c.expected, c.expected * 1e-6) << c.name;
    }
}

TEST(TntBlast, ThousandKilogramsStartsAtOneMetre)
{
    ExplosionClass model = explosionOfTnt(1000, true);
    ASSERT_TRUE(model.ExplosionCalculate());
    // worked example, s = 10: each radius is the last Z (0.1 steps) whose
    // overpressure reaches the criterion, times s
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"swr 140 kPa: Z 2.1 gives 1.499 bar, 2.2 gives 1.346", model.swr, 21},
        {"zsr 44 kPa: Z 3.6 gives 0.464 bar, 3.7 gives 0.439", model.zsr, 36},
        {"ccr 30 kPa: Z 4.4 gives 0.313 bar, 4.5 gives 0.2995", model.ccr, 44},
        {"qsr 17 kPa: Z 6.1 gives 0.1725 bar, 6.2 gives 0.168", model.qsr, 61},
        {"quR0 70 kPa: Z 2.9 gives 0.728 bar, 3.0 gives 0.677", model.quR0, 29},
        {"quR1 60 kPa", model.quR1, 31},
        {"quR2 14 kPa", model.quR2, 69},
        {"quR3 7 kPa", model.quR3, 107},
        {"quR4 3 kPa: Z 20.0 gives 0.0302 bar, 20.1 gives 0.02999", model.quR4, 200},
        {"FxA 250 kPa: Z 1.65 gives 2.66 bar, 1.75 gives 2.30", model.FxA, 16.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-3) << c.name;
    EXPECT_EQ(model.swbj, vbFalse);
    // the levels are ordered outwards
    EXPECT_LE(model.FxA, model.FxB);
    EXPECT_LE(model.FxB, model.FxC);
    EXPECT_LE(model.FxC, model.FxD);
    EXPECT_LE(model.FxD, model.FxE);
    EXPECT_LE(model.FxE, model.FxF);
}

TEST(TntBlast, HugeChargeFindsItsDeathRadiusBackwards)
{
    // W = 10⁹ kg: s = 1000, the scan starts at Z = 10 (about 7800 Pa); the
    // forward scan alone reaches only quR3 and quR4, the backward scan finds
    // the rest on the same grid.
    ExplosionClass model = explosionOfTnt(1e9f, true);
    ASSERT_TRUE(model.ExplosionCalculate());
    EXPECT_FLOAT_EQ(model.quR3, 10700) << "forward scan, as without the backward part";
    EXPECT_FLOAT_EQ(model.quR4, 20000) << "forward scan, as without the backward part";
    EXPECT_FLOAT_EQ(model.swr, 2100) << "Z 2.1 as for 1000 kg, times s = 1000";
    EXPECT_FLOAT_EQ(model.zsr, 3600);
    EXPECT_FLOAT_EQ(model.ccr, 4400);
    EXPECT_FLOAT_EQ(model.qsr, 6100);
    EXPECT_FLOAT_EQ(model.quR0, 2900);
    EXPECT_FLOAT_EQ(model.quR1, 3100);
    EXPECT_FLOAT_EQ(model.quR2, 6900);
}

TEST(TntBlast, RadiiEqualAScanOfTheWholeGrid)
{
    for (float w : {1.0f, 1000.0f, 5e6f, 9e6f, 1e7f, 3.3e8f, 1e9f, 1e12f}) {
        ExplosionClass model = explosionOfTnt(w, true);
        ASSERT_TRUE(model.ExplosionCalculate());
        const float s = static_cast<float>(std::pow(static_cast<double>(w), 1.0 / 3.0));
        const BlastResults reference = fullGridRadii(s);
        EXPECT_FLOAT_EQ(model.swr, reference.swr) << "W " << w;
        EXPECT_FLOAT_EQ(model.zsr, reference.zsr) << "W " << w;
        EXPECT_FLOAT_EQ(model.ccr, reference.ccr) << "W " << w;
        EXPECT_FLOAT_EQ(model.qsr, reference.qsr) << "W " << w;
        const float zones[5] = {model.quR0, model.quR1, model.quR2, model.quR3, model.quR4};
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(zones[i], reference.quR[i]) << "W " << w << " quR" << i;
    }
}

TEST(TntBlast, LargerChargeGetsLargerDeathRadius)
{
    float previous = 0;
    for (float w : {1e6f, 5e6f, 8e6f, 1e7f, 1e8f, 1e9f}) {
        ExplosionClass model = explosionOfTnt(w, true);
        ASSERT_TRUE(model.ExplosionCalculate());
        EXPECT_GT(model.swr, previous) << "W " << w;
        previous = model.swr;
    }
}

TEST(TntBlast, WithoutSwitchOnlyLevelsAreComputed)
{
    ExplosionClass model = explosionOfTnt(1000, true);
    ASSERT_TRUE(model.ExplosionCalculate());
    const float fxB = model.FxB;
    ASSERT_EQ(model.swbj, vbFalse);
    ASSERT_TRUE(model.ExplosionCalculate()); // the switch is now False
    EXPECT_EQ(model.swr, 0);
    EXPECT_EQ(model.zsr, 0);
    EXPECT_EQ(model.qsr, 0);
    EXPECT_EQ(model.ccr, 0);
    EXPECT_EQ(model.quR0, 0);
    EXPECT_EQ(model.quR4, 0);
    EXPECT_FLOAT_EQ(model.FxB, fxB) << "same levels from the kept table";
    EXPECT_GT(model.FxF, 0);
}

TEST(TntBlast, InputsNotPositiveGiveZeroResults)
{
    ExplosionClass explosion = explosionOfTnt(1000, true);
    ASSERT_TRUE(explosion.ExplosionCalculate());
    explosion.explosionMass = 0;
    explosion.swbj = vbTrue;
    EXPECT_TRUE(explosion.ExplosionCalculate());
    EXPECT_EQ(explosion.FxA, 0);
    EXPECT_EQ(explosion.FxF, 0);
    EXPECT_EQ(explosion.swr, 0);
    EXPECT_EQ(explosion.swbj, vbTrue) << "an early end leaves the switch";

    explosion.explosionMass = 1000;
    explosion.Qkj = -1;
    EXPECT_TRUE(explosion.ExplosionCalculate());
    EXPECT_EQ(explosion.FxF, 0);

    VaporClass vapour;
    vapour.Qkj = 0;
    vapour.VaporMass = 5000;
    vapour.swbj = vbTrue;
    vapour.VaporCalculate();
    EXPECT_EQ(vapour.FxA, 0);
    EXPECT_EQ(vapour.quR4, 0);

    rqClass vessel;
    vessel.RQP = 0;
    vessel.RQv = 10;
    vessel.swbj = vbTrue;
    vessel.rqCalculate();
    EXPECT_EQ(vessel.FxA, 0);
    EXPECT_EQ(vessel.swr, 0);
}

TEST(TntBlast, ExplosionEnergyOverflowIsAFailedCall)
{
    ExplosionClass model;
    model.explosionMass = 3e38f;
    model.Qkj = 10;
    EXPECT_FALSE(model.ExplosionCalculate());
}

TEST(VaporClass, TntEquivalentWithReflectionAndYield)
{
    // worked example: W = 46000 × 1000 × 1.8 × 0.08 / 4520 = 1465.49 kg
    VaporClass vapour;
    vapour.VaporMass = 1000;
    vapour.Qkj = 46000;
    vapour.swbj = vbTrue;
    vapour.VaporCalculate();
    ExplosionClass same = explosionOfTnt(1465.4867f, true);
    ASSERT_TRUE(same.ExplosionCalculate());
    EXPECT_NEAR(vapour.swr, same.swr, 1e-3);
    EXPECT_NEAR(vapour.FxB, same.FxB, 1e-3);
    EXPECT_GT(vapour.swr, 0);
}

TEST(rqClass, SaturatedLiquidEnergyTable)
{
    struct Case {
        const char* name;
        float pressure;
        double expected;
    };
    const Case cases[] = {
        {"at 0.2 MPa: the model's 200 kJ/m³", 0.2f, 200},     {"just above 0.2", 0.25f, 23800},
        {"0.4 opens the next row", 0.4f, 32500},              {"0.6", 0.6f, 45600},
        {"1.1", 1.1f, 63500},                                 {"1.8", 1.8f, 95600},
        {"2.7 and above", 2.7f, 106000},                      {"far above", 10.0f, 106000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rqClass::saturatedLiquidEnergy(c.pressure), c.expected) << c.name;
}

TEST(rqClass, MediumSelectsTheEnergy)
{
    auto vessel = [](int medium, float pressure) {
        rqClass model;
        model.RQc = medium;
        model.RQP = pressure;
        model.RQv = 10;
        model.swbj = vbTrue;
        model.rqCalculate();
        return model;
    };
    // any medium other than 0 and 2 is a saturated liquid
    EXPECT_FLOAT_EQ(vessel(1, 0.2f).swr, vessel(3, 0.2f).swr);
    EXPECT_GT(vessel(1, 0.2f).swr, 0);
    // the charge grows by 23800 / 200: every radius by its cube root (on the 0.1 grid)
    EXPECT_NEAR(vessel(1, 0.25f).swr / vessel(1, 0.2f).swr, std::cbrt(23800.0 / 200.0), 0.05);

    // compressed gas, worked example: E = 2.5 × 1 × 1 × (1 - 0.1013^0.2857) × 1000 = 1200.2 kJ,
    // W = 0.26554 kg, s = 0.64279 m; swr at Z = 2.1
    rqClass gas;
    gas.RQc = 0;
    gas.RQP = 1;
    gas.RQv = 1;
    gas.swbj = vbTrue;
    gas.rqCalculate();
    EXPECT_NEAR(gas.swr, 2.1 * 0.64279, 1e-3);

    // a gas below atmospheric pressure has no expansion energy: all results stay 0
    rqClass vacuum;
    vacuum.RQc = 0;
    vacuum.RQP = 0.05f;
    vacuum.RQv = 1;
    vacuum.swbj = vbTrue;
    vacuum.rqCalculate();
    EXPECT_EQ(vacuum.swr, 0);
    EXPECT_EQ(vacuum.FxA, 0);
}

TEST(BlastDispatch, ClassesAreReachedByName)
{
    struct Case {
        const char* progId;
        const char* massName;
        const char* method;
    };
    const Case cases[] = {
        {"Quarn2.ExplosionClass", "EXPLOSIONMASS", "explosioncalculate"},
        {"Quarn2.VaporClass", "vapormass", "VAPORCALCULATE"},
    };
    for (const Case& c : cases) {
        auto object = createModelObject(c.progId);
        ASSERT_NE(object, nullptr) << c.progId;
        ASSERT_TRUE(object->set(c.massName, Value(1000.0f)));
        ASSERT_TRUE(object->set("qkj", Value(46000.0f)));
        ASSERT_TRUE(object->set("SWBJ", Value(vbTrue)));
        EXPECT_TRUE(object->invoke(c.method));
        EXPECT_GT(object->get("swr")->toDouble().value_or(0), 0) << c.progId;
        EXPECT_EQ(object->get("swbj")->toBoolean(), vbFalse);
        EXPECT_EQ(object->dispatchId("FxF"), propertyDispatchBase + 0x12);
    }

    auto vessel = createModelObject("quarn2.rqclass");
    ASSERT_NE(vessel, nullptr);
    ASSERT_TRUE(vessel->set("rqp", Value(1.0f)));
    ASSERT_TRUE(vessel->set("RQV", Value(10.0f)));
    ASSERT_TRUE(vessel->set("rqc", Value(0)));
    EXPECT_TRUE(vessel->invoke("rqCalculate"));
    EXPECT_GT(vessel->get("FXA")->toDouble().value_or(0), 0);

    auto failing = createModelObject("Quarn2.ExplosionClass");
    ASSERT_TRUE(failing->set("explosionMass", Value(3e38f)));
    ASSERT_TRUE(failing->set("Qkj", Value(10.0f)));
    EXPECT_FALSE(failing->invoke("ExplosionCalculate")) << "an overflow is reported as a failed call";
}

TEST(rqClass, ChargeBeyondTheScanGridEndsAsAnArithmeticFailure)
{
    // fuzz inputs: a vessel of 1e26 m³ at 1e25 MPa, 5.5e50 kg TNT (compressed gas) and
    // 1.6e51 kg (medium 2); the second starts its scan beyond 2^53 steps, the first just below,
    // and its radii lie far beyond the models' reach
    struct Case {
        const char* name;
        int medium;
        bool failure;
    };
    const Case cases[] = {{"fuzz: gas, start step just below 2^53, radii beyond the reach", 0, true},
                          {"fuzz: medium 2, start step beyond 2^53", 2, true},
                          {"a vessel of 1000 m³ at 1 MPa", 0, false}};
    for (const Case& c : cases) {
        auto model = std::make_shared<rqClass>();
        model->RQc = c.medium;
        model->RQP = c.failure ? 1e25f : 1;
        model->RQv = c.failure ? 1e26f : 1000;
        model->swbj = vbTrue;
        model->swr = 99; // a result of an earlier call
        ASSERT_TRUE(quarnel::test::returnsWithin(std::chrono::seconds(20), [model] { model->rqCalculate(); }))
            << c.name << ": the call does not return";
        if (c.failure) {
            EXPECT_EQ(model->swr, 0) << c.name;
            EXPECT_EQ(model->FxA, 0) << c.name;
            EXPECT_EQ(model->quR4, 0) << c.name;
            EXPECT_EQ(model->swbj, vbTrue) << c.name << ": a failed call leaves the switch";
        } else {
            EXPECT_GT(model->qsr, 0) << c.name;
            EXPECT_TRUE(std::isfinite(model->qsr)) << c.name;
            EXPECT_EQ(model->swbj, vbFalse) << c.name;
        }
    }
}
