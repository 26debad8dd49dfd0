// The lethality levels and burn thresholds shared by the fire and blast models.
#include "models/lethality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarn2;

TEST(ProbitToProbability, Table)
{
    struct Case {
        const char* name;
        float probit;
        double expected;
        double tol;
    };
    const Case cases[] = {
        {"median, exact", 5.0f, 0.5, 0.0},
        {"Y - 5 = 5 is certain, rule", 10.0f, 1.0, 0.0},
        {"Y - 5 = -5 is impossible, rule", 0.0f, 0.0, 0.0},
        {"beyond the upper end, rule", 12.0f, 1.0, 0.0},
        {"beyond the lower end, rule", -3.0f, 0.0, 0.0},
        {"2.671 uses phi(-2.32), normal table", 2.671f, 0.0102, 5e-5},
        {"2.676 uses phi(-2.32), normal table", 2.676f, 0.0102, 5e-5},
        {"2.669 uses phi(-2.33), normal table", 2.669f, 0.0099, 5e-5},
        {"2.67 held as a Single still uses phi(-2.33), normal table", 2.67f, 0.0099, 5e-5},
        {"6.645 uses phi(1.64), normal table", 6.645f, 0.9495, 5e-5},
        {"5.5 uses phi(0.50), normal table", 5.5f, 0.6915, 5e-5},
        {"9.999 uses phi(4.99), normal table", 9.999f, 0.9999997, 1e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ProbitToProbability(c.probit), c.expected, c.tol);
    }
    EXPECT_EQ(ProbitToProbability(2.676f), ProbitToProbability(2.671f));
    EXPECT_EQ(ProbitToProbability(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(ProbitToProbability(std::numeric_limits<float>::infinity()), 1.0f);
}

TEST(ProbitToProbability, MovesOnlyInSteps)
{
    // within one hundredth of Y (above the median) the result does not move
    EXPECT_EQ(ProbitToProbability(5.731f), ProbitToProbability(5.739f));
    EXPECT_LT(ProbitToProbability(5.739f), ProbitToProbability(5.741f));
    // symmetric: sign kept, magnitude cut
    EXPECT_NEAR(ProbitToProbability(3.5f) + ProbitToProbability(6.5f), 1.0, 1e-7);
}

TEST(LethalityLevels, TheOnePercentSearchEndsAt2671)
{
    EXPECT_NEAR(searchOnePercentProbit(0.002f), 2.671f, 1e-5);
    EXPECT_NEAR(searchOnePercentProbit(0.005f), 2.671f, 1e-5) << "the fireball's coarser step";
    const auto probits = lethalityLevelProbits(0.002f);
    EXPECT_EQ(probits[0], 10.0f);
    EXPECT_EQ(probits[1], 3.723f);
    EXPECT_EQ(probits[3], 1.921f);
    EXPECT_EQ(probits[4], 1.281f);
    EXPECT_EQ(probits[5], 0.742f);
}

TEST(LethalityLevels, BlastTableHoldsOverpressures)
{
    LethalityLevelTable table;
    EXPECT_TRUE(table.needsBuild(5));
    table.buildBlast();
    EXPECT_FALSE(table.needsBuild(5));
    struct Case {
        const char* name;
        int level;
        double pascal;
        double tol;
    };
    // hand-worked from the death probit Y = -8.2513 + 1.1183 ln dP solved for dP
    const Case cases[] = {
        {"level 1, fixed value", 1, 250000.0, 0.0},
        {"level 2 (3.723), hand-worked", 2, 44693.88, 0.05},
        {"level 3 (2.671), hand-worked", 3, 17446.22, 0.05},
        {"level 4 (1.921), hand-worked", 4, 8921.483, 0.01},
        {"level 5 (1.281), hand-worked", 5, 5033.749, 0.01},
        {"level 6 (0.742), hand-worked", 6, 3108.634, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(table.level(c.level), c.pascal, c.tol);
    }
}

TEST(LethalityLevels, FireTableHoldsProbits)
{
    LethalityLevelTable table;
    EXPECT_TRUE(table.needsBuild(4));
    table.buildFire(0.005f);
    EXPECT_FALSE(table.needsBuild(4));
    EXPECT_EQ(table.level(1), 10.0f);
    EXPECT_NEAR(table.level(3), 2.671f, 1e-5);
    EXPECT_EQ(table.level(6), 0.742f);
}

TEST(DamageZoneThresholds, OnlyEntriesNotAboveZeroAreFilled)
{
    DamageZoneThresholds zones;
    zones.entries[1] = 9000.0f;
    zones.entries[2] = -1.0f;
    zones.fillWhereNotPositive({37500, 12500, 7500, 5000, 3000});
    EXPECT_EQ(zones.entries, (std::array<float, 5>{37500, 9000, 7500, 5000, 3000}));
}

TEST(BurnProbitThresholds, PoolFireTimes)
{
    LethalityLevelTable probits;
    probits.buildFire(0.002f);
    const auto t = burnProbitThresholds(68.2, 1800.0, probits);
    ASSERT_TRUE(t.has_value());
    struct Case {
        const char* name;
        float value;
        double expected;
    };
    // hand-worked from the probit equations solved for q at Y = 5 (levels: at Y_k)
    const Case cases[] = {
        {"death, hand-worked", t->death, 9949.095},
        {"serious injury, hand-worked", t->seriousInjury, 6589.396},
        {"light injury, hand-worked", t->lightInjury, 2897.514},
        {"property damage 6730 t^-0.8 + 25400, hand-worked", t->propertyDamage, 25416.742},
        {"level 1 (10), hand-worked", t->levels[0], 43048.41},
        {"level 2 (3.723), hand-worked", t->levels[1], 6843.919},
        {"level 3 (2.671), hand-worked", t->levels[2], 5028.679},
        {"level 6 (0.742), hand-worked", t->levels[5], 2857.710},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.value, c.expected, c.expected * 1e-6);
    }
}

TEST(BurnProbitThresholds, AnUnbuiltLevelHasNoThreshold)
{
    const auto t = burnProbitThresholds(10.0, 10.0, LethalityLevelTable{});
    ASSERT_TRUE(t.has_value());
    for (float q : t->levels)
        EXPECT_EQ(q, 0.0f);
}

TEST(BurnProbitThresholds, ExposureTimeNotPositiveIsAFailure)
{
    LethalityLevelTable probits;
    probits.buildFire(0.002f);
    EXPECT_FALSE(burnProbitThresholds(0.0, 1800.0, probits).has_value());
    EXPECT_FALSE(burnProbitThresholds(68.2, -1.0, probits).has_value());
    EXPECT_FALSE(burnProbitThresholds(std::nan(""), 1800.0, probits).has_value());
    EXPECT_FALSE(burnProbitThresholds(1e-300, 1800.0, probits).has_value()) << "beyond a Single";
}
