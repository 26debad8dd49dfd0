// The reach of the consequence models: whatever they are given, the distances a fire or
// blast class leaves (harm radii, damage zones, lethality levels) lie within farthestReach,
// the bound the calculation steps hold the stored results to. A charge, fireball or pool
// whose harm would reach farther ends its call as an arithmetic failure.
#include "models/bleveclass.h"
#include "models/explosionclass.h"
#include "models/modelreach.h"
#include "models/poolfireclass.h"
#include "models/rqclass.h"
#include "models/vaporclass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace quarn2;

namespace {

//! Every distance result of a fire or blast class.
template <class Model>
std::vector<float> distances(const Model& m)
{
    return {m.quR0, m.quR1, m.quR2, m.quR3, m.quR4, m.swr, m.zsr, m.qsr, m.ccr,
            m.FxA,  m.FxB,  m.FxC,  m.FxD,  m.FxE,  m.FxF};
}

std::vector<float> explosion(float tntMass)
{
    ExplosionClass m;
    m.explosionMass = tntMass;
    m.Qkj = 4520; // the explosion energy of TNT: the mass is the TNT mass
    m.swbj = vbTrue;
    m.ExplosionCalculate();
    return distances(m);
}

std::vector<float> vapourCloud(float mass)
{
    VaporClass m;
    m.VaporMass = mass;
    m.Qkj = 46000;
    m.swbj = vbTrue;
    m.VaporCalculate();
    return distances(m);
}

std::vector<float> vesselBurst(float pressure, float volume)
{
    rqClass m;
    m.RQP = pressure;
    m.RQv = volume;
    m.RQc = 0;
    m.swbj = vbTrue;
    m.rqCalculate();
    return distances(m);
}

std::vector<float> fireball(float mass)
{
    BLEVEClass m;
    m.FireBallMass = mass;
    m.Hc = 46000;
    m.Pa = 2300;
    m.sphereNum = 1;
    m.swbj = vbTrue;
    m.FireBallCalculate();
    return distances(m);
}

std::vector<float> poolFire(float area)
{
    PoolFireClass m;
    m.DamS = area;
    m.mf = 0.05f;
    m.HFj = 4.6e7f;
    m.swbj = vbTrue;
    m.PoolFireCalculate();
    return distances(m);
}

TEST(ModelReach, NoFireOrBlastResultLiesBeyondIt)
{
    struct Case {
        const char* name;
        std::function<std::vector<float>()> call;
        bool ordinary; //!< a result within the reach; otherwise the call fails and leaves 0
    };
    const Case cases[] = {
        {"1 t TNT", [] { return explosion(1000); }, true},
        {"10¹² kg TNT", [] { return explosion(1e12f); }, true},
        {"10²⁰ kg TNT: its lowest level ~10⁸ m away", [] { return explosion(1e20f); }, false},
        {"a cloud of 10 t", [] { return vapourCloud(1e4f); }, true},
        {"a cloud of 10²² kg", [] { return vapourCloud(1e22f); }, false},
        {"a vessel of 100 m³ at 2 MPa", [] { return vesselBurst(2, 100); }, true},
        {"a vessel of 10²⁰ m³ at 10⁶ MPa", [] { return vesselBurst(1e6f, 1e20f); }, false},
        {"a fireball of 50 t", [] { return fireball(5e4f); }, true},
        // its radius lies within the reach, its flux beyond
        {"a fireball of 8·10¹⁹ kg: radius 9.9·10⁶ m", [] { return fireball(8e19f); }, false},
        {"a fireball of 10²⁵ kg: radius beyond", [] { return fireball(1e25f); }, false},
        {"a pool of 100 m²", [] { return poolFire(100); }, true},
        {"a pool of 10²⁰ m²: its own radius 8.5·10⁹ m", [] { return poolFire(1e20f); }, false},
    };
    for (const Case& c : cases) {
        const std::vector<float> left = c.call();
        float farthest = 0;
        for (float d : left) {
            EXPECT_TRUE(std::isfinite(d)) << c.name;
            EXPECT_GE(d, 0) << c.name;
            EXPECT_LE(d, farthestReach) << c.name;
            farthest = std::max(farthest, d);
        }
        if (c.ordinary) {
            EXPECT_GT(farthest, 0) << c.name << ": a result, so the bound is not idle";
        }
    }
}

// The pool fire's own bound, tighter than the models' reach, which the risk steps hold its
// stored radii to: over every pool, burning rate and heat the consequence step can hand it, its
// levels 2 to 6 lie before the scan's end and level 1 at most at its pool's half diameter
// beyond it (which a large pool reaches exactly).
TEST(ModelReach, APoolFiresLevelsLieWithinItsScanOrItsPool)
{
    float farthestScanned = 0;
    bool halfDiameterReached = false;
    for (const float area : {1e-3f, 0.5f, 5.0f, 50.0f, 500.0f, 5e3f, 5e4f, 5e5f, 1.3e7f, 5e7f, 5e9f, 1e12f, 1e14f, 1e15f}) {
        for (const float rate : {0.001f, 0.01f, 0.05f, 0.1f, 0.3f, 1.0f, 10.0f}) {
            for (const float heat : {1e6f, 1e7f, 4.6e7f, 1.2e8f}) {
                PoolFireClass m;
                m.DamS = area;
                m.mf = rate;
                m.HFj = heat;
                m.swbj = vbTrue;
                m.PoolFireCalculate();
                const float levelOne = static_cast<float>(poolFireLevelOneReach(area));
                EXPECT_LE(m.FxA, levelOne) << area << " m², " << rate << " kg/(m² s), " << heat << " J/kg";
                for (const float level : {m.FxB, m.FxC, m.FxD, m.FxE, m.FxF}) {
                    EXPECT_LT(level, poolFireScanEnd) << area << " m², " << rate << " kg/(m² s), " << heat << " J/kg";
                    farthestScanned = std::max(farthestScanned, level);
                }
                halfDiameterReached = halfDiameterReached || (m.FxA > poolFireScanEnd && m.FxA == levelOne);
            }
        }
    }
    EXPECT_GT(farthestScanned, 1000) << "a level far out, so the scan's bound is not idle";
    EXPECT_TRUE(halfDiameterReached) << "a pool whose own half diameter is its level 1";
}

} // namespace
