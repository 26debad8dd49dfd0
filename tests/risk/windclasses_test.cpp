/*
 * Tests buildWindClassTable, which reads a 16-direction wind rose kept as text cells and produces
 * three class speeds plus, for each direction, the probability of each class. It also writes
 * raised speeds back into the panel. The windRose helper builds that input. The cases check the
 * class speeds under both upper-class rules, the raising of speeds below 1.2, that each
 * direction's split keeps its frequency and mean speed, and that directions with unusable
 * frequencies get zero and no non-finite values.
 */
#include "risk/windclasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quarnel::risk {
namespace {

using calc::WeatherPanelInput;

//! A wind rose of 16 directions with one speed and frequency each, and a calm row.
WeatherPanelInput windRose(const std::vector<std::string>& speeds, const std::vector<std::string>& frequencies,
                           const std::string& calm, const std::string& meanSpeed)
{
    WeatherPanelInput panel;
    // There are 19 rows of 3 cells. Rows 1 to 16 are directions, with column 1 the speed and
    // column 2 the frequency in percent, and row 17 column 2 holds the calm percent. The lists
    // cycle: given two speeds, odd directions get the first and even directions the second.
    panel.windRose.assign(19, std::vector<std::string>(3));
    for (int d = 1; d <= 16; ++d) {
        panel.windRose[d][1] = speeds[(d - 1) % speeds.size()];
        panel.windRose[d][2] = frequencies[(d - 1) % frequencies.size()];
    }
    panel.windRose[17][2] = calm;
    panel.meanWindSpeed = meanSpeed;
    return panel;
}

struct SpeedCase {
    const char* name;
    std::vector<std::string> speeds;
    std::string meanSpeed;
    UpperClassRule rule;
    float s0, s1, s2;
};

TEST(WindClassTable, SpeedClassesFromTheWorkedExamples)
{
    // For 1.2 … 5.0, S0 is the smallest speed and S1 the box value 3. S2 is 7.5 (1.5 × 5.0) under
    // the individual rule and 10.0 (2 × 5.0) under the societal rule. An empty box puts S1 at the
    // midpoint (1.2 + 7.5) / 2 = 4.35.
    const SpeedCase cases[] = {
        {"worked example: all 2.0, spread below 1, box 2.2", {"2.0"}, "2.2", UpperClassRule::IndividualRisk, 2.0f, 2.9f, 3.8f},
        {"worked example: 1.2 .. 5.0, box 3", {"1.2", "5.0", "3"}, "3", UpperClassRule::IndividualRisk, 1.2f, 3.0f, 7.5f},
        {"empty box gives the midpoint", {"1.2", "5.0"}, "  ", UpperClassRule::IndividualRisk, 1.2f, 4.35f, 7.5f},
        {"societal rule: spread below 1 doubles, S2 = 2 × largest", {"2.0"}, "", UpperClassRule::SocietalRisk, 2.0f, 5.0f, 8.0f},
        {"societal rule: 1.2 .. 5.0, box 3", {"1.2", "5.0"}, "3", UpperClassRule::SocietalRisk, 1.2f, 3.0f, 10.0f},
    };
    for (const SpeedCase& c : cases) {
        WeatherPanelInput panel = windRose(c.speeds, {"5"}, "20", c.meanSpeed);
        const WindClassTable table = buildWindClassTable(panel, c.rule);
        EXPECT_FLOAT_EQ(table.speeds[0], c.s0) << c.name;
        EXPECT_FLOAT_EQ(table.speeds[1], c.s1) << c.name;
        EXPECT_FLOAT_EQ(table.speeds[2], c.s2) << c.name;
        // A calm cell of 20 percent gives a fraction of 0.2.
        EXPECT_FLOAT_EQ(table.calmFraction, 0.2f) << c.name;
    }
}

TEST(WindClassTable, LowSpeedsAreRaisedAndWrittenBack)
{
    // The speeds cycle through 0.8, 1.0, 3.0 and empty.
    WeatherPanelInput panel = windRose({"0.8", "1.0", "3.0", ""}, {"5"}, "20", "");
    const WindClassTable table = buildWindClassTable(panel);
    EXPECT_EQ(panel.windRose[1][1], "1.2");
    EXPECT_EQ(panel.windRose[2][1], "1.2");
    EXPECT_EQ(panel.windRose[3][1], "3.0") << "a speed at or above 1.2 keeps its text";
    EXPECT_EQ(panel.windRose[4][1], "1.2") << "an empty speed reads as 0 and is raised";
    EXPECT_FLOAT_EQ(table.speeds[0], 1.2f);
    // Under the default rule, S2 = 1.5 × the largest speed 3.0.
    EXPECT_FLOAT_EQ(table.speeds[2], 4.5f);
}

TEST(WindClassTable, SplitKeepsEachDirectionsFrequencyAndMeanSpeed)
{
    // 10 % gives N = 182: the search starts at k = 91
    WeatherPanelInput panel = windRose({"1.2", "5.0", "3", "2.4"}, {"10", "2", "0.5", "7"}, "0", "3");
    const WindClassTable table = buildWindClassTable(panel);
    for (int d = 1; d <= 16; ++d) {
        const double frequency = WeatherPanelInput::cellNumber(panel.windRose, d, 2);
        // A direction's three class probabilities must sum to its frequency over 100. Their
        // speed-weighted mean must equal its speed, raised to at least 1.2.
        const double sum = table.probability[0][d] + table.probability[1][d] + table.probability[2][d];
        EXPECT_NEAR(sum, frequency / 100, 1e-6) << "direction " << d;
        const double speed = std::max(1.2, WeatherPanelInput::cellNumber(panel.windRose, d, 1));
        const double mean = (table.probability[0][d] * table.speeds[0] + table.probability[1][d] * table.speeds[1] +
                             table.probability[2][d] * table.speeds[2]) / sum;
        EXPECT_NEAR(mean, speed, 1e-4) << "direction " << d;
    }
    // Column 0 is no direction and stays zero.
    EXPECT_EQ(table.probability[0][0] + table.probability[1][0] + table.probability[2][0], 0.0f);
}

TEST(WindClassTable, SpeedAtTheLowClassGoesWhollyToIt)
{
    // Direction 1's speed equals S0, so all of its 6.25 percent goes to class 0.
    WeatherPanelInput panel = windRose({"1.2", "5.0"}, {"6.25"}, "0", "3");
    const WindClassTable table = buildWindClassTable(panel);
    EXPECT_FLOAT_EQ(table.probability[0][1], 0.0625f);
    EXPECT_FLOAT_EQ(table.probability[1][1], 0.0f);
    EXPECT_FLOAT_EQ(table.probability[2][1], 0.0f);
}

TEST(WindClassTable, DirectionWithoutObservationsGetsNothing)
{
    // 0.05 % gives N = Int(0.9125) = 0: no defined split, and never 0/0
    WeatherPanelInput panel = windRose({"2", "4"}, {"0.05", "", "1e40", "nan"}, "0", "3");
    const WindClassTable table = buildWindClassTable(panel);
    // Directions 1 and 2 (0.05 and an empty cell) get zero in every class. The 1e40 and nan
    // frequencies must still leave finite values.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(table.probability[c][1], 0.0f);
        EXPECT_EQ(table.probability[c][2], 0.0f);
        for (int d = 1; d <= 16; ++d)
            EXPECT_TRUE(std::isfinite(table.probability[c][d])) << "class " << c << " direction " << d;
    }
}

} // namespace
} // namespace quarnel::risk
