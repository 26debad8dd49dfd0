// The gas release model: choked and subsonic rates, continuous and
// instantaneous releases, the ends of a call.
#include "models/dispatch.h"
#include "models/leakgasclass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarn2;

namespace {

//! Air at 20 °C through a circular hole of 1 cm², fed continuously.
leakgasClass airThroughHole(float pressureKpa)
{
    leakgasClass m;
    m.Cp = 1.4f;
    m.Cv = 1.0f;
    m.Mw = 29.0f;
    m.operationTemp = 20.0f;
    m.P = pressureKpa;
    m.circleBreath = 1e-4f;
    m.continnue = vbTrue;
    return m;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

} // namespace

TEST(GasRelease, RatesAgainstTheOrificeEquations)
{
    struct Case {
        const char* name;
        float pressureKpa;
        double expected;
    };
    const Case cases[] = {
        // Q = Cd A p sqrt(k M / (R T) (2 / (k + 1))^((k + 1) / (k - 1)))
        {"500 kPa, choked: hand-worked from the choked-flow formula", 500.0f, 0.11809712},
        // Q = Cd A p sqrt(2 M / (R T) k / (k - 1) (r^(2/k) - r^((k+1)/k))), r = p0 / p
        {"150 kPa, subsonic: hand-worked from the isentropic orifice formula", 150.0f, 0.03368321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leakgasClass m = airThroughHole(c.pressureKpa);
        EXPECT_TRUE(m.ContinousMassCalculate());
        EXPECT_LT(relative(m.outMass, c.expected), 1e-5) << m.outMass;
        EXPECT_EQ(m.outT, 600.0f);
        EXPECT_EQ(m.continnue, vbTrue);
    }
}

TEST(GasRelease, SubsonicRateMeetsTheChokedRateAtTheCriticalRatio)
{
    const float criticalRatio = gasrelease::criticalPressureRatio(1.4f);
    EXPECT_NEAR(criticalRatio, 0.528282, 1e-6) << "textbook value for k = 1.4";
    const double criticalKpa = 101.325 / criticalRatio;
    leakgasClass below = airThroughHole(static_cast<float>(criticalKpa * 0.9999)); // subsonic side
    leakgasClass above = airThroughHole(static_cast<float>(criticalKpa * 1.0001)); // choked side
    below.ContinousMassCalculate();
    above.ContinousMassCalculate();
    ASSERT_GT(above.outMass, 0.0f);
    // the rates differ by the pressure step (1e-4 relative) and no jump
    EXPECT_LT(relative(below.outMass, above.outMass), 5e-4);
    EXPECT_LT(below.outMass, above.outMass);
}

TEST(GasRelease, AtOrBelowAmbientPressureNothingFlows)
{
    for (float pressure : {101.325f, 50.0f, 0.0f, -5.0f}) {
        SCOPED_TRACE(pressure);
        leakgasClass fed = airThroughHole(pressure);
        fed.ContinousMassCalculate();
        EXPECT_EQ(fed.outMass, 0.0f);
        EXPECT_EQ(fed.outT, 600.0f);

        leakgasClass vessel = airThroughHole(pressure);
        vessel.continnue = vbFalse;
        vessel.massguan = 10.0f;
        vessel.gasDensity = 5.0f;
        EXPECT_TRUE(vessel.ContinousMassCalculate()) << "no release is a computed result";
        EXPECT_EQ(vessel.outMass, 0.0f);
        EXPECT_EQ(vessel.outT, 0.0f);
        EXPECT_EQ(vessel.continnue, vbFalse);
    }
}

TEST(GasRelease, MissingHeatCapacitiesAreReplacedAndKept)
{
    leakgasClass m = airThroughHole(500.0f);
    m.Cp = 0.0f;
    m.Cv = 5.0f;
    m.ContinousMassCalculate();
    EXPECT_EQ(m.Cp, 1.3f);
    EXPECT_EQ(m.Cv, 1.0f);
    EXPECT_GT(m.outMass, 0.0f);
}

TEST(GasRelease, EqualHeatCapacitiesEndTheCall)
{
    leakgasClass m = airThroughHole(500.0f);
    m.Cp = 1.2f;
    m.Cv = 1.2f;
    m.outMass = 7.0f; // left from an earlier call
    EXPECT_FALSE(m.ContinousMassCalculate()) << "a failed call, not a release of 0";
    EXPECT_EQ(m.outMass, 0.0f);
    EXPECT_EQ(m.outT, 0.0f);
    EXPECT_EQ(m.continnue, vbFalse);
}

TEST(GasRelease, ContinuousFeedIsCappedByTheFeedRate)
{
    leakgasClass capped = airThroughHole(500.0f);
    capped.LiuLiang = 0.05f;
    capped.ContinousMassCalculate();
    EXPECT_EQ(capped.outMass, 0.05f);

    leakgasClass uncapped = airThroughHole(500.0f);
    uncapped.LiuLiang = 0.0f; // no cap
    uncapped.ContinousMassCalculate();
    EXPECT_NEAR(uncapped.outMass, 0.11809712, 2e-6);

    leakgasClass larger = airThroughHole(500.0f);
    larger.LiuLiang = 5.0f;
    larger.ContinousMassCalculate();
    EXPECT_NEAR(larger.outMass, 0.11809712, 2e-6);
}

TEST(GasRelease, HoleOrderAndDischargeCoefficients)
{
    leakgasClass circle = airThroughHole(500.0f);
    circle.ContinousMassCalculate();

    leakgasClass triangle = airThroughHole(500.0f);
    triangle.circleBreath = 0.0f;
    triangle.triangleBreath = 1e-4f;
    triangle.rectangleBreath = 3e-4f; // not used: the triangle comes first
    triangle.ContinousMassCalculate();
    EXPECT_NEAR(triangle.outMass / circle.outMass, 0.95, 1e-6);

    leakgasClass rectangle = airThroughHole(500.0f);
    rectangle.circleBreath = 0.0f;
    rectangle.rectangleBreath = 1e-4f;
    rectangle.ContinousMassCalculate();
    EXPECT_NEAR(rectangle.outMass / circle.outMass, 0.9, 1e-6);

    leakgasClass none = airThroughHole(500.0f);
    none.circleBreath = 0.0f;
    none.ContinousMassCalculate();
    EXPECT_EQ(none.outMass, 0.0f);
    EXPECT_EQ(none.outT, 600.0f);
}

TEST(GasRelease, InventoryReleaseShorterThan120sIsInstantaneous)
{
    leakgasClass probe = airThroughHole(500.0f);
    probe.ContinousMassCalculate();
    const float rate = probe.outMass;

    struct Case {
        const char* name;
        float duration; // intended M / rate
        bool continuous;
    };
    const Case cases[] = {
        {"119.9 s: the whole inventory at once", 119.9f, false},
        {"120 s: a continuous release", 120.0f, true},
        {"1000 s: a continuous release", 1000.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leakgasClass m = airThroughHole(500.0f);
        m.continnue = vbFalse;
        m.gasDensity = 1.0f;
        m.massguan = c.duration * rate;
        const float inventory = m.massguan;
        m.ContinousMassCalculate();
        EXPECT_NEAR(m.outT, c.duration, c.duration * 1e-6);
        ASSERT_EQ(m.outT >= 120.0f, c.continuous) << "a duration on the wrong side of 120 s: " << m.outT;
        EXPECT_EQ(m.continnue, VbBoolean::of(c.continuous));
        EXPECT_EQ(m.outMass, c.continuous ? rate : inventory);
    }
}

TEST(GasRelease, InventoryWithoutHoleReleasesNothing)
{
    leakgasClass m = airThroughHole(500.0f);
    m.continnue = vbFalse;
    m.circleBreath = 0.0f;
    m.massguan = 10.0f;
    m.gasDensity = 5.0f;
    EXPECT_TRUE(m.ContinousMassCalculate()) << "no release is a computed result";
    EXPECT_EQ(m.outMass, 0.0f);
    EXPECT_EQ(m.outT, 0.0f);
    EXPECT_EQ(m.continnue, vbFalse);
}

TEST(GasRelease, ArithmeticFailuresEndTheCallWithZeroResults)
{
    struct Case {
        const char* name;
        void (*change)(leakgasClass&);
    };
    const Case cases[] = {
        {"below absolute zero: square root of a negative", [](leakgasClass& m) { m.operationTemp = -300.0f; }},
        {"k = -1: division by zero", [](leakgasClass& m) { m.Cp = -1.0f; m.Cv = 1.0f; }},
        {"negative molar mass: square root of a negative", [](leakgasClass& m) { m.Mw = -29.0f; }},
        {"huge hole: overflow of a Single", [](leakgasClass& m) { m.circleBreath = 3e38f; }},
        {"pressure beyond a Single", [](leakgasClass& m) { m.P = 1e36f; }},
        {"Cp / Cv beyond a Single", [](leakgasClass& m) { m.Cp = 1e30f; m.Cv = 1e-30f; }},
        {"an inventory that overflows a Single", [](leakgasClass& m) {
             m.continnue = vbFalse;
             m.massguan = 3e38f;
             m.gasDensity = 10.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leakgasClass m = airThroughHole(500.0f);
        m.outMass = 3.0f;
        m.outT = 4.0f;
        c.change(m);
        EXPECT_FALSE(m.ContinousMassCalculate()) << "a failed call, not a release of 0";
        EXPECT_EQ(m.outMass, 0.0f);
        EXPECT_EQ(m.outT, 0.0f);
        EXPECT_EQ(m.continnue, vbFalse);
    }
}

TEST(GasRelease, NoInputMakesAResultThatIsNotFinite)
{
    const float values[] = {0.0f, -1.0f, 1e-30f, 1.0f, 1.0000001f, 1.4f, 300.0f, 1e30f, 3e38f, -3e38f};
    int calls = 0;
    for (float cp : values)
        for (float cv : values)
            for (float p : values)
                for (float t : {-273.15f, 20.0f, 1e30f})
                    for (float area : {0.0f, 1e-4f, 3e38f})
                        for (VbBoolean fed : {vbTrue, vbFalse}) {
                            leakgasClass m;
                            m.Cp = cp;
                            m.Cv = cv;
                            m.P = p;
                            m.Mw = 16.0f;
                            m.operationTemp = t;
                            m.circleBreath = area;
                            m.massguan = 10.0f;
                            m.gasDensity = 2.0f;
                            m.continnue = fed;
                            m.ContinousMassCalculate();
                            ++calls;
                            ASSERT_TRUE(std::isfinite(m.outMass) && std::isfinite(m.outT) && std::isfinite(m.Cp) &&
                                        std::isfinite(m.Cv))
                                << cp << " " << cv << " " << p << " " << t << " " << area;
                        }
    EXPECT_EQ(calls, 10 * 10 * 10 * 3 * 3 * 2);
}

TEST(GasRelease, ReachedByNameAsTheProgramDrivesIt)
{
    auto object = createModelObject("Quarn2.leakgasClass");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->get("outmass"), Value(0.0f)) << "before the first call";
    ASSERT_TRUE(object->set("CP", 1.4));
    ASSERT_TRUE(object->set("cv", 1.0));
    ASSERT_TRUE(object->set("MW", 29.0));
    ASSERT_TRUE(object->set("OperationTemp", 20.0));
    ASSERT_TRUE(object->set("p", 500.0));
    ASSERT_TRUE(object->set("CIRCLEBREATH", 1e-4));
    ASSERT_TRUE(object->set("Continnue", vbTrue));
    ASSERT_TRUE(object->invoke("continousmasscalculate"));
    EXPECT_NEAR(object->get("OUTMASS")->toDouble().value(), 0.11809712, 2e-6);
    EXPECT_EQ(object->get("outt"), Value(600.0f));
    EXPECT_EQ(object->dispatchId("outT"), 0x4003000D);
}
