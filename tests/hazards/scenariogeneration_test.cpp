// Scenario generation: hole classes, component blocks, vessels, packaged explosives and
// the mode switches, as tables of worked examples.
#include "hazards/scenariogeneration.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using hazards::Category;
using hazards::FailureRateRow;
using hazards::FailureRateTable;
using hazards::GeneratedScenario;
using hazards::ScenarioSource;

namespace {

//! Every id the generation reads, with distinct rates so a borrowed row would show.
FailureRateTable catalogue()
{
    FailureRateTable t;
    // Ids "01" to "0A" all start from the same four rates. A test that must tell one of them from
    // another overrides that entry, as the pipe test does with "04".
    for (const char* id : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A"}) {
        t[id] = {1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07};
    }
    // "11", "12" and "13" are the valve rows for classes 50, 150 and 300. "11" has medium and
    // large rates of 0, so only its small and rupture rates feed the valve interpolation.
    t["11"] = {1.0E-05, 0.0, 0.0, 1.0E-07};
    t["12"] = {1.0E-05, 2.0E-05, 0.0, 1.0E-07};
    t["13"] = {2.8E-05, 2.0E-05, 2.0E-06, 2.6E-06};
    // Equipment rows "2" to "10" step each rate by a tenth of its unit from one id to the next, so
    // a frequency text shows which row was read. For example, 8.30e-6 can only come from "6".
    t["2"] = {8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07};
    t["3"] = {8.1E-06, 2.1E-05, 2.1E-06, 6.1E-07};
    t["5"] = {8.2E-06, 2.2E-05, 2.2E-06, 6.2E-07};
    t["6"] = {8.3E-06, 2.3E-05, 2.3E-06, 6.3E-07};
    t["7"] = {8.4E-06, 2.4E-05, 2.4E-06, 6.4E-07};
    t["8"] = {8.5E-06, 2.5E-05, 2.5E-06, 6.5E-07};
    t["9"] = {8.6E-06, 2.6E-05, 2.6E-06, 6.6E-07};
    t["10"] = {8.7E-06, 2.7E-05, 2.7E-06, 6.7E-07};
    // "41" and "42" are the vessel rows. The vessel tests read "41" for a vessel without pressure
    // and "42" for a pressurised one. Their small rates, 7e-5 and 8e-6, make the source visible in
    // the expected rows.
    t["41"] = {7.0E-05, 2.5E-05, 5.0E-06, 1.0E-07};
    t["42"] = {8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07};
    return t;
}

// Builds a continuous unit with a single component box ticked; `box` is the index into
// `components`, and the diameter is the only size input.
ScenarioSource withComponent(int box, double diameter)
{
    ScenarioSource s;
    s.category = Category::ContinuousUnit;
    s.pipeDiameter = diameter;
    s.components[static_cast<std::size_t>(box)] = true;
    // Ticks modes 0 and 2 only. The generated hole rows are expected to copy exactly these, as
    // allowedModes "02" in the pipe test shows.
    s.modes = {true, false, true, false, false};
    return s;
}

//! "name size frequency code" per row, for compact expectations.
std::vector<std::string> summary(const std::vector<GeneratedScenario>& rows)
{
    std::vector<std::string> out;
    // Each row becomes a single line. `holeSize` prints as a whole number, so a rupture size taken
    // from 52.7 shows as 52.
    for (const auto& r : rows) {
        out.push_back(r.failureMode + " " + std::to_string(r.holeSize) + " " + r.frequencyText + " " + r.componentId +
                      (r.continuous ? " c" : " i"));
    }
    return out;
}

using Rows = std::vector<std::string>;

} // namespace

// Slots are small, medium, large and rupture. Small, medium and large appear once the diameter
// reaches 5, 25 and 100. The rupture slot repeats the diameter, except at exactly 100, where it is
// 0. Missing, zero, negative, non-finite or above-10000 diameters give all zeros, while 10000
// itself is kept.
TEST(HoleSizes, ClassesByPipeDiameter)
{
    struct Case {
        const char* from;
        std::optional<double> d;
        std::array<float, 4> sizes;
    } cases[] = {
        {"worked example", 3, {0, 0, 0, 3}},
        {"worked example", 5, {5, 0, 0, 5}},
        {"worked example", 25, {5, 25, 0, 25}},
        {"worked example", 60, {5, 25, 0, 60}},
        {"worked example", 100, {5, 25, 100, 0}},
        {"worked example", 150, {5, 25, 100, 150}},
        {"worked example", 52.7, {5, 25, 0, 52.7F}},
        {"missing diameter", std::nullopt, {0, 0, 0, 0}},
        {"zero diameter", 0, {0, 0, 0, 0}},
        {"negative diameter", -10, {0, 0, 0, 0}},
        {"the largest diameter", 10000, {5, 25, 100, 10000}},
        {"a diameter beyond the bound of a hole", 10000.5, {0, 0, 0, 0}},
        {"a diameter beyond a whole number", 3e22, {0, 0, 0, 0}},
        {"an infinite diameter", HUGE_VAL, {0, 0, 0, 0}},
    };
    // A missing diameter is printed as -1 in the failure message, so its line can still be told
    // apart.
    for (const auto& c : cases) {
        EXPECT_EQ(hazards::holeSizes(c.d), c.sizes) << c.from << " D=" << c.d.value_or(-1);
    }
}

TEST(ScenarioGeneration, PipeRowsFromTheRateRowOfItsDiameter)
{
    // "05" is set to the catalogue's own values and "04" to 9e-6 in every slot. Any row read from
    // "04" therefore shows as 9.00e-6.
    auto rates = catalogue();
    rates["05"] = {1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07};
    rates["04"] = {9.0E-06, 9.0E-06, 9.0E-06, 9.0E-06};
    // worked example: source with a 150 mm pipe, flags 0 and 2
    auto rows = hazards::generateScenarios(withComponent(0, 150), rates);
    // Frequency texts have three significant digits and an unpadded exponent, such as 1.00e-5 for
    // 1.0E-05.
    EXPECT_EQ(summary(rows), (Rows{"管道小孔泄漏 5 1.00e-5 0 c", "管道中孔泄漏 25 2.00e-5 0 c",
                                   "管道大孔泄漏 100 3.00e-6 0 c", "管道完全破裂 150 4.00e-7 0 c"}));
    const GeneratedScenario& first = rows.front();
    EXPECT_DOUBLE_EQ(first.frequency, 1.0E-05);
    // A hole row copies the source's ticked modes. `allowedModes` lists their indices as digits,
    // and a new row starts at stage 0.
    EXPECT_EQ(first.modes, (hazards::ModeSwitches{true, false, true, false, false}));
    EXPECT_EQ(first.allowedModes, "02");
    EXPECT_EQ(first.stage, 0);

    // 100 mm: no rupture class; row "04"
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(0, 100), rates)),
              (Rows{"管道小孔泄漏 5 9.00e-6 0 c", "管道中孔泄漏 25 9.00e-6 0 c", "管道大孔泄漏 100 9.00e-6 0 c"}));
    // 52.7 mm: the rupture size is its whole part, row "05" (52.7 is not below 52)
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(0, 52.7), rates)).back(),
              "管道完全破裂 52 9.00e-6 0 c");
    // no diameter: no row at all
    ScenarioSource none = withComponent(0, 0);
    // `withComponent` always sets a diameter, so it is cleared afterwards to make it empty.
    none.pipeDiameter.reset();
    EXPECT_TRUE(hazards::generateScenarios(none, rates).empty());
}

// Band edges seen here: below 20 reads "01", 20 to 25.9 "02", 26 to 51 "03", 52 to 102 "04", 103
// "05", 153 to 203 "06", 204 "07", 255 "08", 306 to 406 "09", and 407 upward "0A".
TEST(ScenarioGeneration, PipeDiameterBands)
{
    struct Case {
        double d;
        const char* id;
    } cases[] = {{19.9, "01"}, {20, "02"}, {25.9, "02"}, {26, "03"}, {51, "03"}, {52, "04"}, {102, "04"},
                 {103, "05"}, {153, "06"}, {203, "06"}, {204, "07"}, {255, "08"}, {306, "09"}, {406, "09"},
                 {407, "0A"}, {900, "0A"}};
    for (const auto& c : cases) {
        FailureRateTable rates;
        rates[c.id] = {1.0E-05, 0.0, 0.0, 0.0}; // only the expected row has a rate
        const auto rows = hazards::generateScenarios(withComponent(0, c.d), rates);
        // Only the small rate is positive and only the expected id exists. Exactly one row
        // therefore proves the band's row was read; reading any other id would give no row.
        ASSERT_EQ(rows.size(), 1U) << "D=" << c.d << " should read row " << c.id;
        EXPECT_EQ(rows[0].failureMode, "管道小孔泄漏");
    }
}

TEST(ScenarioGeneration, ValveInterpolatesLogLogToItsClassDiameter)
{
    const auto rates = catalogue();
    // hand-worked: L = 1e-5, R = 1e-7 (Singles); exponents 0.3562, 0.8166, 1 for class 50
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(1, 50), rates)),
              (Rows{"阀门小孔泄漏 5 1.94e-6 1 c", "阀门中孔泄漏 25 2.33e-7 1 c", "阀门大孔泄漏 50 1.00e-7 1 c"}));
    // class 150 from row "12": exponents 0.2770, 0.6351, 0.7778
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(1, 60), rates)),
              (Rows{"阀门小孔泄漏 5 2.79e-6 1 c", "阀门中孔泄漏 25 5.37e-7 1 c", "阀门大孔泄漏 50 2.78e-7 1 c"}));
    // class 300 from row "13": exponents 0.2432, 0.5575, 0.6827
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(1, 400), rates)),
              (Rows{"阀门小孔泄漏 5 1.57e-5 1 c", "阀门中孔泄漏 25 7.44e-6 1 c", "阀门大孔泄漏 50 5.53e-6 1 c"}));
    // 40 mm: no large row; 100 mm: the rupture class has no size, so no large row either
    EXPECT_EQ(hazards::generateScenarios(withComponent(1, 40), rates).size(), 2U);
    EXPECT_EQ(hazards::generateScenarios(withComponent(1, 100), rates).size(), 2U);
}

TEST(ScenarioGeneration, ValveWithoutUsableRatesWritesNoRow)
{
    struct Case {
        const char* from;
        FailureRateRow row;
    } cases[] = {
        {"zero rupture rate", {1.0E-05, 0.0, 0.0, 0.0}},
        {"negative small rate", {-1.0E-05, 0.0, 0.0, 1.0E-07}},
        {"missing small rate", {std::nullopt, 0.0, 0.0, 1.0E-07}},
    };
    // Each case replaces only row "11". Each is expected to leave the valve at 50 mm with no row
    // at all, rather than a row whose frequency is out of range.
    for (const auto& c : cases) {
        auto rates = catalogue();
        rates["11"] = c.row;
        const auto rows = hazards::generateScenarios(withComponent(1, 50), rates);
        EXPECT_TRUE(rows.empty()) << c.from;
        // Checks that any row that does come out carries a finite frequency, so a failure here
        // reports a bad number as well as an extra row.
        for (const auto& r : rows) {
            EXPECT_TRUE(std::isfinite(r.frequency)) << c.from;
        }
    }
    auto rates = catalogue();
    // With "11" gone, the valve must not take rates from "12", "13" or any other row.
    rates.erase("11");
    EXPECT_TRUE(hazards::generateScenarios(withComponent(1, 50), rates).empty()) << "a missing row borrows nothing";
}

TEST(ScenarioGeneration, EquipmentClassesAndFallbackRows)
{
    auto rates = catalogue();
    struct Case {
        const char* from;
        int box;
        double d;
        Rows expected;
    } cases[] = {
        {"pump on 150 mm", 2, 150,
         {"离心泵小孔泄漏 5 8.00e-6 2 c", "离心泵中孔泄漏 25 2.00e-5 2 c", "离心泵大孔泄漏 100 2.00e-6 2 c",
          "离心泵完全破裂 150 6.00e-7 2 c"}},
        {"worked example: pump on 3 mm", 2, 3, {"离心泵完全破裂 3 6.00e-7 2 c"}},
        {"heat exchanger", 6, 25, {"换热器小孔泄漏 5 8.30e-6 6 c", "换热器中孔泄漏 25 2.30e-5 6 c", "换热器完全破裂 25 6.30e-7 6 c"}},
        {"filter", 7, 5, {"过滤器小孔泄漏 5 8.40e-6 7 c", "过滤器完全破裂 5 6.40e-7 7 c"}},
        {"worked example: compressor on 150 mm", 5, 150, {"压缩机中孔泄漏 25 2.20e-5 5 c", "压缩机大孔泄漏 100 2.20e-6 5 c"}},
        {"worked example: compressor on 20 mm", 5, 20, {"压缩机中孔泄漏 20 2.20e-5 5 c"}},
        {"reciprocating compressor", 8, 150, {"压缩机中孔泄漏 25 2.50e-5 7 c", "压缩机大孔泄漏 100 2.50e-6 7 c"}},
        {"column", 9, 5, {"塔器小孔泄漏 5 8.60e-6 7 c", "塔器完全破裂 5 6.60e-7 7 c"}},
        {"reactor", 10, 5, {"反应器小孔泄漏 5 8.70e-6 7 c", "反应器完全破裂 5 6.70e-7 7 c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summary(hazards::generateScenarios(withComponent(c.box, c.d), rates)), c.expected) << c.from;
    }
    // worked example: the pump on 3 mm with no rupture rate falls back to its medium rate
    rates["2"].rupture = 0.0;
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(2, 3), rates)), (Rows{"离心泵中孔泄漏 3 2.00e-5 2 c"}));
    rates["3"].rupture = 0.0;
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(3, 3), rates)), (Rows{"往复泵中孔泄漏 3 2.10e-5 3 c"}));
    // With both the rupture and medium rates unusable, the fallback has nothing to use and no row
    // is written.
    rates["3"].medium = std::nullopt;
    EXPECT_TRUE(hazards::generateScenarios(withComponent(3, 3), rates).empty()) << "no positive medium rate";
    rates.erase("6");
    EXPECT_TRUE(hazards::generateScenarios(withComponent(6, 150), rates).empty()) << "missing row: no rows";
}

TEST(ScenarioGeneration, WholeUnitRuptureOfColumnsAndReactors)
{
    auto rates = catalogue();
    ScenarioSource column = withComponent(9, 5);
    // A whole-unit row needs `unitRupture` and enough inventory. An inventory of 1 gives none,
    // while 50 adds a third row.
    column.unitRupture = true;
    column.evaporationFraction = 0.5F;
    column.inventory = 1;
    EXPECT_EQ(hazards::generateScenarios(column, rates).size(), 2U) << "a volume of 1 gives no whole-unit row";
    column.inventory = 50;
    auto rows = hazards::generateScenarios(column, rates);
    ASSERT_EQ(rows.size(), 3U);
    const GeneratedScenario& whole = rows.back();
    EXPECT_EQ(whole.failureMode, "塔器整体破裂");
    EXPECT_EQ(whole.frequencyText, "6.60e-7") << "no evaporation fraction on the whole unit";
    // The small hole rate of row "9" is halved by the evaporation fraction: 8.6e-6 × 0.5 =
    // 4.30e-6. The whole-unit row keeps the full rupture rate of 6.60e-7.
    EXPECT_EQ(rows.front().frequencyText, "4.30e-6") << "hole rows take the fraction";
    EXPECT_EQ(whole.holeSize, 200);
    EXPECT_FALSE(whole.continuous);
    EXPECT_EQ(whole.componentId, "4");
    // The whole-unit row ignores the source's modes 0 and 2 and ticks mode 1 alone. Its component
    // id is "4", and its size is 200.
    EXPECT_EQ(whole.modes, (hazards::ModeSwitches{false, true, false, false, false}));
    EXPECT_EQ(whole.allowedModes, "1");
    column.unitRupture = false;
    EXPECT_EQ(hazards::generateScenarios(column, rates).size(), 2U);

    ScenarioSource reactor = withComponent(10, 5);
    reactor.unitRupture = true;
    reactor.inventory = 50;
    rates["10"].rupture = std::nullopt; // kept on purpose: written as a rate of 0
    rows = hazards::generateScenarios(reactor, rates);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().failureMode, "反应器整体破裂");
    EXPECT_EQ(rows.back().frequencyText, "0.00e+0");
    // A missing rupture rate still gives the reactor a whole-unit row, at frequency 0.
    EXPECT_EQ(rows.back().frequency, 0.0);
}

TEST(ScenarioGeneration, VesselRowsByPressure)
{
    const auto rates = catalogue();
    ScenarioSource tank;
    tank.category = Category::VerticalTank;
    // Only the vessel box, 4, is ticked; the vessel sizes are 5/25/100 for holes and 200 or 500
    // for ruptures.
    tank.pipeDiameter = 3; // the vessel's own sizes do not depend on it
    tank.components[4] = true;
    tank.modes = {false, false, true, false, true};
    tank.pressure = 0.5;
    // A pressurised vertical tank gets no hole rows, only the physical explosion and a 500 mm
    // rupture, both from row "42". The explosion's frequency text has a different format (6E-07)
    // from the other rows.
    EXPECT_EQ(summary(hazards::generateScenarios(tank, rates)),
              (Rows{"容器物理爆炸 500 6E-07 4 i", "容器整体破裂 500 6.00e-7 4 i"}));
    tank.pressure = 0.2;
    // The pressure threshold lies above 0.1 and at or below 0.2. Together with the inert case
    // below, 0.2 is pressurised and 0.1 is not.
    EXPECT_EQ(hazards::generateScenarios(tank, rates).size(), 2U) << "0.2 counts as pressurised";
    tank.pressure = 0;
    // Without pressure, the rates come from row "41". The holes are 5, 25 and 100, and the rupture
    // is 200 mm at 1e-7.
    EXPECT_EQ(summary(hazards::generateScenarios(tank, rates)),
              (Rows{"容器小孔泄漏 5 7.00e-5 4 c", "容器中孔泄漏 25 2.50e-5 4 c", "容器大孔泄漏 100 5.00e-6 4 c",
                    "容器整体破裂 200 1.00e-7 4 i"}));
    const auto low = hazards::generateScenarios(tank, rates);
    // The low-pressure rupture row keeps hole mode 2 but drops mode 4, which the source had
    // ticked.
    EXPECT_EQ(low.back().modes, (hazards::ModeSwitches{false, false, true, false, false})) << "hole modes, never BLEVE";
    tank.pressure.reset();
    EXPECT_EQ(hazards::generateScenarios(tank, rates).size(), 4U) << "an empty pressure is not pressurised";

    ScenarioSource cylinder = tank;
    cylinder.category = Category::Cylinder;
    cylinder.pressure = 1.6;
    // A pressurised cylinder, unlike the vertical tank, also gets hole rows from row "42", listed
    // between the explosion row and the rupture row.
    EXPECT_EQ(summary(hazards::generateScenarios(cylinder, rates)),
              (Rows{"容器物理爆炸 500 6E-07 4 i", "容器小孔泄漏 5 8.00e-6 4 c", "容器中孔泄漏 25 2.00e-5 4 c",
                    "容器大孔泄漏 100 2.00e-6 4 c", "容器整体破裂 500 6.00e-7 4 i"}));

    // no mode: the physical explosion stays, a low-pressure vessel gets nothing
    ScenarioSource inert = cylinder;
    inert.modes = {};
    // With no mode ticked, the physical explosion row is still written with empty modes, while the
    // other rows are dropped.
    EXPECT_EQ(summary(hazards::generateScenarios(inert, rates)), (Rows{"容器物理爆炸 500 6E-07 4 i"}));
    EXPECT_EQ(hazards::generateScenarios(inert, rates).front().modes, hazards::ModeSwitches{});
    inert.pressure = 0.1;
    EXPECT_TRUE(hazards::generateScenarios(inert, rates).empty());
}

TEST(ScenarioGeneration, VesselMultipliers)
{
    auto rates = catalogue();
    ScenarioSource tank;
    tank.components[4] = true;
    tank.modes = {false, false, true, false, true};
    tank.pressure = 0;
    tank.unitCount = 3;
    tank.containmentFactor = 0.1F;
    tank.evaporationFraction = 0.5F;
    // Hole rows multiply by the unit count, the containment factor and the evaporation fraction.
    // The rupture row uses 0.3 in place of 3 × 0.1, so the containment factor is not applied to it
    // again.
    const auto rows = hazards::generateScenarios(tank, rates);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].frequencyText, "1.05e-5") << "7e-5 x 3 x 0.1 x 0.5";
    EXPECT_EQ(rows[3].frequencyText, "1.50e-8") << "1e-7 x 0.3 x 0.5";

    // the physical explosion keeps every digit and takes no fraction (worked example)
    rates["42"].rupture = 1.23456E-06;
    ScenarioSource vessel = tank;
    vessel.category = Category::PressureVessel;
    vessel.pressure = 1.0;
    vessel.unitCount = 7;
    vessel.containmentFactor = 1;
    // With the containment factor at 1, the burst is 1.23456e-6 × 7 = 8.64192e-6. The test checks
    // it to 1e-20, so the fraction of 0.5 is not applied and the value is not rounded to three
    // digits.
    const auto burst = hazards::generateScenarios(vessel, rates).front();
    EXPECT_EQ(burst.failureMode, "容器物理爆炸");
    EXPECT_NEAR(burst.frequency, 8.64192E-06, 1e-20);
    // The physical explosion row ticks only mode 4, taken from the source's modes 2 and 4.
    EXPECT_EQ(burst.modes, (hazards::ModeSwitches{false, false, false, false, true}));
    EXPECT_EQ(burst.allowedModes, "4");
    // the rupture row of 0 is still written
    rates["42"].rupture = 0.0;
    const auto zero = hazards::generateScenarios(vessel, rates);
    EXPECT_EQ(zero.back().failureMode, "容器整体破裂");
    EXPECT_EQ(zero.back().frequency, 0.0);
}

TEST(ScenarioGeneration, FrequencyTextHasThreeSignificantDigits)
{
    FailureRateTable rates;
    rates["05"] = {1.5E-05, 0.0, 0.0, 0.0};
    ScenarioSource s = withComponent(0, 150);
    s.unitCount = 2;
    s.containmentFactor = 0.1F;
    // Only "05" exists and only its small rate is positive, so the 150 mm pipe gives one row:
    // 1.5e-5 × 2 × 0.1 = 3.0e-6.
    auto rows = hazards::generateScenarios(s, rates);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].frequencyText, "3.00e-6") << "worked example";
    EXPECT_DOUBLE_EQ(rows[0].frequency, 3.0E-06);
    s.unitCount = 0;
    // A unit count of 0 still writes the row, as 0.00e+0, rather than dropping it.
    EXPECT_EQ(hazards::generateScenarios(s, rates)[0].frequencyText, "0.00e+0");
}

TEST(ScenarioGeneration, PackagedExplosivesExposeTheirWholeContent)
{
    ScenarioSource s;
    s.category = Category::Explosives;
    s.modes = {false, false, false, false, true};
    // Explosives need no rate row, diameter or component box. They give one continuous 500 mm row
    // with frequency 1 and component id "9".
    auto rows = hazards::generateScenarios(s, catalogue());
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(summary(rows), (Rows{"物质整体暴露 500 1 9 c"}));
    EXPECT_EQ(rows[0].frequency, 1.0);
    EXPECT_EQ(rows[0].allowedModes, "4");
    s.modes = {};
    // With no mode ticked, the single row is still written, with an empty allowed-mode list.
    EXPECT_EQ(hazards::generateScenarios(s, catalogue())[0].allowedModes, "");
}

TEST(ScenarioGeneration, ModeSwitchesOfTheRowKinds)
{
    const auto rates = catalogue();
    auto rupture = [&](hazards::ModeSwitches modes, bool unitRupture) {
        ScenarioSource s;
        s.category = Category::Sphere;
        s.components[4] = true;
        s.pressure = 1;
        s.modes = modes;
        s.unitRupture = unitRupture;
        // `back()` is the rupture row, which is the sphere's last row when `unitRupture` is set.
        return hazards::generateScenarios(s, rates).back();
    };
    auto hole = [&](hazards::ModeSwitches modes) {
        ScenarioSource s = withComponent(0, 150);
        s.modes = modes;
        // `front()` is the 150 mm pipe's small hole row.
        return hazards::generateScenarios(s, rates).front();
    };
    struct HoleCase {
        const char* from;
        hazards::ModeSwitches flags;
        hazards::ModeSwitches switches;
        const char* allowed;
    } holeCases[] = {
        {"worked example: flags 0-3", {true, true, true, true, false}, {true, false, true, true, false}, "023"},
        {"worked example: no flag", {}, {}, ""},
        {"worked example: only BLEVE", {false, true, false, false, false}, {}, ""},
        {"whole explosion never on a hole row", {false, false, false, false, true}, {}, ""},
    };
    // Hole rows keep only modes 0, 2 and 3. Modes 1 and 4 are dropped, so a source with only those
    // ticked leaves the hole row empty.
    for (const auto& c : holeCases) {
        const auto row = hole(c.flags);
        EXPECT_EQ(row.modes, c.switches) << c.from;
        EXPECT_EQ(row.allowedModes, c.allowed) << c.from;
    }
    auto r = rupture({true, true, false, false, false}, true);
    EXPECT_EQ(r.failureMode, "容器整体破裂");
    EXPECT_EQ(r.modes, (hazards::ModeSwitches{false, true, false, false, false})) << "BLEVE takes the cloud's place";
    EXPECT_EQ(r.allowedModes, "1");
    r = rupture({true, true, false, false, false}, false);
    EXPECT_EQ(r.modes, (hazards::ModeSwitches{true, false, false, false, false}));
    EXPECT_EQ(r.allowedModes, "0");
    // Without `unitRupture`, the rupture row keeps modes 2 and 3 but not mode 4.
    r = rupture({false, false, true, true, true}, false);
    EXPECT_EQ(r.modes, (hazards::ModeSwitches{false, false, true, true, false}));
    EXPECT_EQ(r.allowedModes, "23");
}

TEST(ScenarioGeneration, ComponentOrderIsTheInsertOrder)
{
    ScenarioSource s;
    s.category = Category::ContinuousUnit;
    s.pipeDiameter = 5;
    // Every box except the vessel is ticked, at 5 mm. The valve, compressors, heat exchanger and
    // so on each give the rows that size allows.
    s.components.fill(true);
    s.components[4] = false;
    s.modes = {false, false, true, false, false};
    std::vector<std::string> names;
    for (const auto& row : hazards::generateScenarios(s, catalogue())) {
        names.push_back(row.failureMode);
    }
    // Boxes 0 to 10 come out in index order, except that both compressors (boxes 5 and 8) come
    // last, after the reactor. Each compressor gives only a medium row.
    EXPECT_EQ(names, (Rows{"管道小孔泄漏", "管道完全破裂", "阀门小孔泄漏", "离心泵小孔泄漏", "离心泵完全破裂",
                           "往复泵小孔泄漏", "往复泵完全破裂", "换热器小孔泄漏", "换热器完全破裂", "过滤器小孔泄漏",
                           "过滤器完全破裂", "塔器小孔泄漏", "塔器完全破裂", "反应器小孔泄漏", "反应器完全破裂",
                           "压缩机中孔泄漏", "压缩机中孔泄漏"}));
}

TEST(FailureRateCatalogue, TextsThatAreNotNumbersCountAsMissing)
{
    quarnel::test::FixtureSystem system;
    system.addFailureRate("2", 8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07);
    // Row "3" holds a non-numeric text in one rate column and an empty string in another. Both are
    // read as missing; they do not become 0.
    system.insert("部件故障率", {{"id", "3"}, {"泄漏频率", "无资料"}, {"中孔泄漏频率", 2.0E-05}, {"破裂频率", ""}});
    // A second row with id "2" is read after the first. The table keeps the first, so it has two
    // ids and "2" keeps 8.0E-06.
    system.addFailureRate("2", 1, 1, 1, 1); // a second row of an id is never read
    const auto table = hazards::readFailureRates(system.db());
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table.at("2").small, 8.0E-06);
    EXPECT_FALSE(table.at("3").small.has_value());
    EXPECT_EQ(table.at("3").medium, 2.0E-05);
    EXPECT_FALSE(table.at("3").large.has_value());
    EXPECT_FALSE(table.at("3").rupture.has_value());
}

TEST(FailureRateCatalogue, TheShippedCatalogueHoldsEveryIdTheGenerationReads)
{
    quarnel::test::FixtureSystem system(quarnel::test::FixtureSystem::Catalogue::AsBuilt);
    const auto table = hazards::readFailureRates(system.db());
    // The ids are those of the test catalogue plus "43", which only the built catalogue is checked
    // for.
    for (const char* id : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "11", "12", "13", "2", "3",
                           "5", "6", "7", "8", "9", "10", "41", "42", "43"}) {
        EXPECT_TRUE(table.contains(id)) << id;
    }
}

TEST(ScenarioGeneration, NoHoleSizeBeyondTheBoundWhateverTheDiameter)
{
    // a diameter a whole number cannot hold once made the rupture hole (3e22 gave
    // -2147483648), and one just beyond the bound the editor keeps
    for (double diameter : {3e22, 1e10, 10000.5}) {
        // Every component box except 4 is run at each oversized diameter. Every written hole size
        // must stay within 0 to 10000.
        for (int box = 0; box < hazards::componentCount; ++box) {
            if (box == 4) {
                continue; // the vessel's holes are its own
            }
            for (const GeneratedScenario& row : hazards::generateScenarios(withComponent(box, diameter), catalogue())) {
                EXPECT_TRUE(row.holeSize >= 0 && row.holeSize <= 10000)
                    << "box " << box << " D=" << diameter << ": " << row.failureMode << " " << row.holeSize;
            }
        }
    }
    // 10000 itself is inside the bound, so its rupture row keeps the full size.
    EXPECT_EQ(summary(hazards::generateScenarios(withComponent(0, 10000), catalogue())).back(),
              "管道完全破裂 10000 4.00e-7 0 c");
}
