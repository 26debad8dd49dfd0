// The consequence classes tell their caller when they cannot compute: an arithmetic failure
// (a division by zero, an overflow, a value that is no number) or thresholds they cannot form
// end the call as a failed one, its results as the model leaves them. A call whose inputs give
// nothing to harm anyone (nothing released, no energy, a cloud that reaches no threshold) is a
// computed result and no failure.
#include "models/bleveclass.h"
#include "models/cpoisonndclass.h"
#include "models/cpoisonr.h"
#include "models/dispatch.h"
#include "models/explosionclass.h"
#include "models/poolfireclass.h"
#include "models/rqclass.h"
#include "models/vaporclass.h"

#include "cloudfixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace quarn2;

namespace {

//! Ammonia (17.031 g/mol) released as a puff of 1000 kg, or 1 kg/s, in 2 m/s of class D over
//! crop land, with the published probit Y = -35.9 + 1.85 ln(C² t): a cloud with zones.
CpoisonR ammonia(bool plume)
{
    // A baseline that computes zones; each failing case below changes one or two of these fields.
    // successMass means 1 kg/s for a plume and 1000 kg for a puff. cND is the exposure limit that
    // constants are derived from when cAA, cBB and cNN are zero, and cNN is the probit n.
    CpoisonR cloud;
    cloud.Zzz = 1.4f;
    cloud.Mw = 17.031f;
    cloud.continnue = VbBoolean::of(plume);
    cloud.averspeedA = Value(2.0);
    // Stability is given as text in a Variant and is read only when the call runs; text that names
    // no class, such as "AB", makes the call fail.
    cloud.stableProbA = Value("4");
    cloud.groundCode = 2;
    cloud.cAA = -35.9f;
    cloud.cBB = 1.85f;
    cloud.cNN = 2;
    cloud.cND = 20;
    cloud.successMass = plume ? 1 : 1000;
    return cloud;
}

//! Propane as a puff of 2000 kg, or 5 kg/s.
CpoisonNDClass propane(bool plume)
{
    // Uses the shared fixture, with 5 kg/s for a plume or 2000 kg for a puff.
    return quarn2::test::propane(plume, plume ? 5 : 2000);
}

// True only when all six reaches are 0 and all six outlines are empty, the state a cloud with no
// zone and a failed call both have to leave.
bool noToxicResult(const CpoisonR& c)
{
    for (const float reach : {c.FxA, c.FxB, c.FxC, c.FxD, c.FxE, c.FxF})
        if (reach != 0)
            return false;
    for (const std::string* outline : {&c.FnAS, &c.FnBS, &c.FnCS, &c.FnDS, &c.FnES, &c.FnFS})
        if (!outline->empty())
            return false;
    return true;
}

//! The toxic cloud after `change`, called once before with its zones so that a call which
//! leaves its results alone would show them.
CpoisonR toxicAfter(bool plume, const std::function<void(CpoisonR&)>& change, bool& computed)
{
    CpoisonR cloud = ammonia(plume);
    // The first call has to succeed and leave zones (FxB above 0). Without them, a failed second
    // call that left stale results would look the same as one that cleared them.
    EXPECT_TRUE(cloud.CpoisonCalculate());
    EXPECT_GT(cloud.FxB, 0) << "the cloud before the change has zones";
    change(cloud);
    // The return value goes out through computed, because the cloud itself is returned for the
    // result checks.
    computed = cloud.CpoisonCalculate();
    return cloud;
}

// Pairs a case name with a lambda that builds a model, runs its calculate method and returns that
// method's result.
struct Case {
    const char* name;
    std::function<bool()> call; //!< runs the class's calculate method; its result
};

} // namespace

TEST(FailedCalls, ACloudThatCannotFormItsThresholdsOrCannotBeMarchedIsAFailedCall)
{
    struct ToxicCase {
        const char* name;
        bool plume;
        std::function<void(CpoisonR&)> change;
    };
    // A quiet NaN for the cases with an input that is no number; the lambdas capture it by value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ToxicCase cases[] = {
        // each lethal concentration exp((Y - 7000) / 0.1)^10 is far below the least Single: 0,
        // which every place reaches; the class left the levels out and reported no zone
        {"probit A 7000, B 0.1, n 0.1: thresholds that round to 0", false,
         [](CpoisonR& c) { c.cAA = 7000; c.cBB = 0.1f; c.cNN = 0.1f; }},
        {"the same as a plume", true, [](CpoisonR& c) { c.cAA = 7000; c.cBB = 0.1f; c.cNN = 0.1f; }},
        {"probit A -15000, B 0.1, n 1: concentrations beyond a Single", false,
         [](CpoisonR& c) { c.cAA = -15000; c.cBB = 0.1f; c.cNN = 1; }},
        {"A and B given, n and the exposure limit missing: nothing to make n up from", false,
         [](CpoisonR& c) { c.cNN = 0; c.cND = 0; }},
        {"no probit constants, an exposure limit of 1e-6 mg/m³ (not above 0.00001)", false,
         [](CpoisonR& c) { c.cAA = c.cBB = c.cNN = 0; c.cND = 1e-6f; }},
        {"puff without wind: the exposure time 2 / u", false, [](CpoisonR& c) { c.averspeedA = Value(0.0); }},
        {"plume without wind", true, [](CpoisonR& c) { c.averspeedA = Value(0.0); }},
        {"a wind speed that is no number", false, [](CpoisonR& c) { c.averspeedA = Value("calm"); }},
        {"a stability text naming no class", false, [](CpoisonR& c) { c.stableProbA = Value("AB"); }},
        {"a probit constant that is no number", false, [nan](CpoisonR& c) { c.cAA = nan; }},
    };
    for (const ToxicCase& c : cases) {
        // Starts true, so the check below passes only if the call itself returns false.
        bool computed = true;
        const CpoisonR cloud = toxicAfter(c.plume, c.change, computed);
        EXPECT_FALSE(computed) << c.name;
        // The failing call follows a call that filled every zone, so this requires it to leave no
        // reach and no outline behind.
        EXPECT_TRUE(noToxicResult(cloud)) << c.name << ": results are written only after the whole march";
    }

    // through the component interface, as the consequence step calls it
    auto toxic = createModelObject("Quarn2.CpoisonR");
    ASSERT_NE(toxic, nullptr);
    // The first failing case again, as Values through set: successMass goes in as a Double and
    // cAA, cBB and cNN as Singles, so the assignments also go through coercion.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, Value>>{
             {"Mw", Value(17.031f)}, {"continnue", Value(vbFalse)}, {"averspeedA", Value(2.0)},
             {"stableProbA", Value("4")}, {"groundCode", Value(2)}, {"cAA", Value(7000.0f)},
             {"cBB", Value(0.1f)}, {"cNN", Value(0.1f)}, {"successMass", Value(1000.0)}})
        ASSERT_TRUE(toxic->set(name, value)) << name;
    // invoke passes the model's false through to the caller.
    EXPECT_FALSE(toxic->invoke("CpoisonCalculate")) << "the caller sees the failed call";

    // Failures of the flammable class: no wind for a plume, a stability text that names no class,
    // and a mass that is no number.
    const Case flammable[] = {
        {"flammable plume without wind",
         [] { CpoisonNDClass c = propane(true); c.averspeedA = 0; return c.CpoisonCalculate(); }},
        {"flammable puff, a stability text naming no class",
         [] { CpoisonNDClass c = propane(false); c.stableProbA = "AB"; return c.CpoisonCalculate(); }},
        {"flammable puff of a mass that is no number",
         [nan] { CpoisonNDClass c = propane(false); c.successMass = nan; return c.CpoisonCalculate(); }},
    };
    for (const Case& c : flammable)
        EXPECT_FALSE(c.call()) << c.name;
}

TEST(FailedCalls, FireAndBlastThatCannotBeComputedAreFailedCalls)
{
    const Case cases[] = {
        {"vapour cloud: energy beyond a Single", [] {
             VaporClass m;
             // 3e38 is close to the largest Single, so multiplying it by a heat of 46000 cannot
             // stay within a Single.
             m.VaporMass = 3e38f;
             m.Qkj = 46000;
             m.swbj = vbTrue;
             return m.VaporCalculate();
         }},
        // 10¹⁸ kg: 1.5·10¹⁸ kg TNT, well within a Single, whose harm reaches beyond the models'
        // reach, with the radii and with the levels alone
        {"vapour cloud whose blast reaches beyond the models' reach", [] {
             VaporClass m;
             // This mass gives an energy that still fits a Single, yet it fails both with swbj
             // True (the radii) and with swbj False (the levels alone), as the next case checks.
             m.VaporMass = 1e18f;
             m.Qkj = 46000;
             m.swbj = vbTrue;
             return m.VaporCalculate();
         }},
        {"vapour cloud whose levels reach beyond the models' reach", [] {
             VaporClass m;
             m.VaporMass = 1e18f;
             m.Qkj = 46000;
             m.swbj = vbFalse;
             return m.VaporCalculate();
         }},
        {"vessel of compressed gas below atmospheric pressure: negative energy, no cube root", [] {
             rqClass m;
             // The gas case. At 0.05 the pressure is below atmospheric, so the energy comes out
             // negative and has no cube root.
             m.RQc = 0;
             m.RQP = 0.05f;
             m.RQv = 10;
             m.swbj = vbTrue;
             return m.rqCalculate();
         }},
        {"vessel whose charge starts its scan beyond 2^53 steps", [] {
             rqClass m;
             m.RQc = 2;
             // The huge pressure and volume make the scan start beyond 2^53 steps, where a Double
             // can no longer count each step.
             m.RQP = 1e25f;
             m.RQv = 1e26f;
             m.swbj = vbTrue;
             return m.rqCalculate();
         }},
        {"fireball without a tank counted: no burning mass to divide by", [] {
             // cylinderNum is left at 0, and that zero is the divisor the case name refers to.
             BLEVEClass m;
             m.FireBallMass = 50000;
             m.Hc = 46000;
             m.Pa = 2300;
             m.swbj = vbTrue;
             return m.FireBallCalculate();
         }},
        {"fireball of a mass whose radius lies beyond the models' reach", [] {
             BLEVEClass m;
             m.FireBallMass = 3e38f;
             m.Hc = 46000;
             m.Pa = 2300;
             m.cylinderNum = 1;
             m.swbj = vbTrue;
             return m.FireBallCalculate();
         }},
        {"pool fire of a negative area: no square root", [] {
             PoolFireClass m;
             // The square root of a negative area is no number, so the call fails; the next case
             // does the same with the burning rate and a power.
             m.DamS = -5;
             m.mf = 0.05f;
             m.HFj = 4.6e7f;
             m.swbj = vbTrue;
             return m.PoolFireCalculate();
         }},
        {"pool fire of a negative burning rate: no power", [] {
             PoolFireClass m;
             m.DamS = 100;
             m.mf = -0.05f;
             m.HFj = 4.6e7f;
             m.swbj = vbTrue;
             return m.PoolFireCalculate();
         }},
        {"explosion: energy beyond a Single", [] {
             ExplosionClass m;
             // 3e38 times 10 is beyond the largest Single.
             m.explosionMass = 3e38f;
             m.Qkj = 10;
             return m.ExplosionCalculate();
         }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.call()) << c.name;

    // through the component interface
    auto pool = createModelObject("Quarn2.PoolFireClass");
    ASSERT_NE(pool, nullptr);
    // The same negative area through the interface; swbj is not set here, so this failure does not
    // depend on it.
    ASSERT_TRUE(pool->set("DamS", Value(-5.0f)));
    ASSERT_TRUE(pool->set("mf", Value(0.05f)));
    ASSERT_TRUE(pool->set("HFj", Value(4.6e7f)));
    EXPECT_FALSE(pool->invoke("PoolFireCalculate"));
}

// What the Parts read as nothing to compute, and clouds too small to reach a level: results of
// 0 or without a zone, computed, not failed.
TEST(FailedCalls, NothingToHarmAndACloudReachingNoThresholdAreResults)
{
    // Every case here has to return true; some also check that the results show no harm.
    const Case cases[] = {
        {"toxic: nothing released", [] {
             CpoisonR c = ammonia(false);
             c.successMass = 0;
             const bool computed = c.CpoisonCalculate();
             EXPECT_TRUE(noToxicResult(c));
             return computed;
         }},
        {"toxic puff of a milligram: no level reached", [] {
             CpoisonR c = ammonia(false);
             // A milligram is too little for the cloud to reach any level, which is a result with
             // no zone and not a failure; the plume case below does the same at a milligram a
             // second.
             c.successMass = 1e-6;
             const bool computed = c.CpoisonCalculate();
             EXPECT_TRUE(noToxicResult(c)) << "no zone";
             return computed;
         }},
        {"toxic plume of a milligram a second: no level reached", [] {
             CpoisonR c = ammonia(true);
             c.successMass = 1e-6;
             const bool computed = c.CpoisonCalculate();
             EXPECT_TRUE(noToxicResult(c)) << "no zone";
             return computed;
         }},
        {"toxic: an IDLH above the 50 % concentration leaves levels 3 and 4 out", [] {
             CpoisonR c = ammonia(false);
             // A threshold far above the 50 % concentration leaves levels 3 and 4 out (FxC 0, FnDS
             // empty), while level 2 still has a reach.
             c.IDLHV = 1e6f;
             const bool computed = c.CpoisonCalculate();
             EXPECT_GT(c.FxB, 0);
             EXPECT_EQ(c.FxC, 0);
             EXPECT_TRUE(c.FnDS.empty());
             return computed;
         }},
        {"toxic: no constants, made up from an exposure limit of 20 mg/m³", [] {
             CpoisonR c = ammonia(false);
             c.cAA = c.cBB = c.cNN = 0;
             const bool computed = c.CpoisonCalculate();
             // The derived constant is written back into the model, so after the call cBB reads
             // 2.65.
             EXPECT_FLOAT_EQ(c.cBB, 2.65f);
             EXPECT_GT(c.FxB, 0);
             return computed;
         }},
        {"flammable: nothing released", [] {
             CpoisonNDClass c = propane(false);
             c.successMass = 0;
             const bool computed = c.CpoisonCalculate();
             // With no mass released, the flammable outline is empty and CenterB is 0.
             EXPECT_TRUE(c.ZNDXYA.toText().empty());
             EXPECT_EQ(c.CenterB, 0);
             return computed;
         }},
        {"flammable: a plume reaching the limit on its axis only", [] {
             CpoisonNDClass c = propane(true);
             c.successMass = 2;
             // At 2 kg/s and a threshold of 33000 the limit is reached only on the axis: CenterA
             // is positive, but no outline is formed.
             c.cND = 33000;
             const bool computed = c.CpoisonCalculate();
             EXPECT_TRUE(c.ZNDXYA.toText().empty()) << "no outline";
             EXPECT_GT(c.CenterA, 0);
             return computed;
         }},
        {"flammable: a threshold not above 0.00001 is none", [] {
             CpoisonNDClass c = propane(false);
             // A threshold exactly at 0.00001 counts as no threshold, which gives an empty outline
             // in a successful call.
             c.cND = 0.00001f;
             const bool computed = c.CpoisonCalculate();
             EXPECT_TRUE(c.ZNDXYA.toText().empty());
             return computed;
         }},
        {"vapour cloud without a heat of combustion", [] {
             VaporClass m;
             // Qkj is left at 0; no heat is a computed result, unlike the heat that overflows
             // above.
             m.VaporMass = 5000;
             m.swbj = vbTrue;
             return m.VaporCalculate();
         }},
        {"vapour cloud of no mass", [] {
             VaporClass m;
             m.Qkj = 46000;
             m.swbj = vbTrue;
             return m.VaporCalculate();
         }},
        {"vapour cloud of a negative heat: no charge", [] {
             VaporClass m;
             m.VaporMass = 5000;
             // A negative heat gives no charge, and that is a result here, while a negative area
             // or burning rate in the pool fire makes the call fail.
             m.Qkj = -46000;
             m.swbj = vbTrue;
             return m.VaporCalculate();
         }},
        {"vessel without pressure", [] {
             rqClass m;
             m.RQv = 10;
             m.swbj = vbTrue;
             return m.rqCalculate();
         }},
        {"vessel without volume", [] {
             rqClass m;
             m.RQP = 1;
             m.swbj = vbTrue;
             return m.rqCalculate();
         }},
        {"fireball of no mass", [] {
             BLEVEClass m;
             m.Hc = 46000;
             m.Pa = 2300;
             m.cylinderNum = 1;
             m.swbj = vbTrue;
             return m.FireBallCalculate();
         }},
        {"fireball without a vapour pressure", [] {
             BLEVEClass m;
             m.FireBallMass = 50000;
             m.Hc = 46000;
             m.cylinderNum = 1;
             m.swbj = vbTrue;
             return m.FireBallCalculate();
         }},
        {"pool fire without a burning rate: a flame of height 0", [] {
             PoolFireClass m;
             m.DamS = 100;
             m.HFj = 4.6e7f;
             m.swbj = vbTrue;
             const bool computed = m.PoolFireCalculate();
             // With mf left at 0 the flame height is 0, and the call reports swr as 0.
             EXPECT_EQ(m.swr, 0);
             return computed;
         }},
        {"pool fire of area 0: a pool of 10 m", [] {
             PoolFireClass m;
             m.mf = 0.05f;
             m.HFj = 4.6e7f;
             m.swbj = vbTrue;
             return m.PoolFireCalculate();
         }},
        {"explosion of no mass", [] {
             ExplosionClass m;
             m.Qkj = 46000;
             return m.ExplosionCalculate();
         }},
    };
    for (const Case& c : cases) {
        // Labels failures from the EXPECTs inside the lambdas, which run under this loop, with the
        // case's name.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.call()) << c.name;
    }
}
