// The weather cases of the consequence step and the grid step of the assessed
// region, against the worked examples of their rules.
#include "calc/weathercases.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quarnel::calc {
namespace {

//! A panel whose 16 direction speeds are `speeds` (texts), calm row last.
WeatherPanelInput panelWith(const std::vector<std::string>& speeds, const std::string& mean = "",
                            const std::vector<std::string>& frequencies = {})
{
    WeatherPanelInput panel;
    panel.windRose.push_back({"风向", "风速", "频率"});
    for (const auto& speed : speeds)
        panel.windRose.push_back({"", speed, "5"});
    panel.windRose.push_back({"静风", "", "3"});
    panel.stability.push_back({"稳定度", "频率"});
    for (const auto& f : frequencies)
        panel.stability.push_back({"", f});
    panel.meanWindSpeed = mean;
    return panel;
}

std::vector<std::string> sixteen(const std::string& speed) { return std::vector<std::string>(16, speed); }

TEST(WeatherCases, SpeedsOfTheFourCases)
{
    struct Row {
        const char* label;
        std::vector<std::string> speeds;
        std::string mean;
        float low, middle, high;
    };
    auto oneHigher = [](const std::string& high) {
        auto speeds = sixteen("2.0");
        speeds[5] = high;
        return speeds;
    };
    const Row rows[] = {
        {"worked example: all empty, no mean", sixteen(""), "", 1.2f, 1.9f, 2.6f},
        {"worked example: all empty, mean 2", sixteen(""), "2", 1.2f, 2.0f, 2.6f},
        {"worked example: 2.0 and one 3.0", oneHigher("3.0"), "", 2.0f, 3.25f, 4.5f},
        {"worked example: largest 3.3 gives 4.9", oneHigher("3.3"), "", 2.0f, 3.45f, 4.9f},
        {"worked example: largest 5.7 gives 8.5", oneHigher("5.7"), "", 2.0f, 5.25f, 8.5f},
        {"worked example: mean equal to the high case is replaced", oneHigher("3.0"), "4.5", 2.0f, 3.25f, 4.5f},
        {"worked example: mean not above low + 0.5 is replaced", oneHigher("3.0"), "2.5", 2.0f, 3.25f, 4.5f},
        {"hand-worked: mean inside the band is kept", oneHigher("3.0"), " 3.1 ", 2.0f, 3.1f, 4.5f},
        {"hand-worked: a mean that is no number counts as empty", oneHigher("3.0"), "abc", 2.0f, 3.25f, 4.5f},
        {"hand-worked: a low cell \".5\" is raised; spread below 1 adds 0.5", oneHigher(".5"), "", 1.2f, 2.5f, 3.8f},
    };
    for (const Row& row : rows) {
        WeatherPanelInput panel = panelWith(row.speeds, row.mean);
        const WeatherCases cases = deriveWeatherCases(panel);
        EXPECT_FLOAT_EQ(cases.cases[0].speed, row.low) << row.label;
        EXPECT_FLOAT_EQ(cases.cases[1].speed, row.middle) << row.label;
        EXPECT_FLOAT_EQ(cases.cases[2].speed, row.high) << row.label;
        EXPECT_FLOAT_EQ(cases.cases[3].speed, 1.0f) << row.label;
    }
}

TEST(WeatherCases, LowSpeedCellsAreRewrittenAndTheCalmRowIsNotRead)
{
    auto speeds = sixteen("3");
    speeds[0] = "";
    speeds[1] = "0.8";
    speeds[2] = "风";     // not a number: counts as empty
    speeds[3] = "1.2";    // not below 1.2: unchanged
    WeatherPanelInput panel = panelWith(speeds);
    panel.windRose.back()[1] = "0.1"; // the calm row keeps its text
    deriveWeatherCases(panel);
    EXPECT_EQ(panel.windRose[1][1], "1.2");
    EXPECT_EQ(panel.windRose[2][1], "1.2");
    EXPECT_EQ(panel.windRose[3][1], "1.2");
    EXPECT_EQ(panel.windRose[4][1], "1.2");
    EXPECT_EQ(panel.windRose[5][1], "3");
    EXPECT_EQ(panel.windRose[17][1], "0.1");
}

TEST(WeatherCases, StabilityBands)
{
    struct Row {
        const char* label;
        float speed;
        StabilityFrequencies f; // A..E
        const char* code;
    };
    const StabilityFrequencies example{5, 10, 20, 40, 15};
    const Row rows[] = {
        {"worked example: 2.0 with D 40 > E 15", 2.0f, example, "4"},
        {"worked example: 3.25 with C 20 < D 40", 3.25f, example, "4"},
        {"worked example: 4.5 with B 10 < C 20", 4.5f, example, "3"},
        {"worked example: calm", 1.0f, example, "5"},
        {"worked example: exactly 2.5 is in the 1.5-2.5 band", 2.5f, {0, 0, 0, 10, 5}, "4"},
        {"worked example: exactly 7.5 is in the 5.5-7.5 band", 7.5f, {20, 15, 30, 0, 0}, "1"},
        {"worked example: 6 m/s, A 20 > B 15 although C is largest", 6.0f, {20, 15, 30, 0, 0}, "1"},
        {"worked example: 6 m/s, A 10 < B 15 < C 30", 6.0f, {10, 15, 30, 0, 0}, "3"},
        {"hand-worked: 6 m/s, B > C, A < B", 6.0f, {10, 35, 30, 0, 0}, "2"},
        {"worked example: D = E at 2 m/s keeps E", 2.0f, {0, 0, 0, 20, 20}, "5"},
        {"hand-worked: 1.5 is the top of the first band", 1.5f, {0, 0, 0, 90, 0}, "5"},
        {"hand-worked: 3.5 with C > D", 3.5f, {0, 0, 30, 20, 0}, "3"},
        {"hand-worked: 5.5 with B > C", 5.5f, {0, 30, 20, 0, 0}, "2"},
        {"hand-worked: strong wind is always A", 8.0f, {0, 0, 0, 90, 10}, "1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(stabilityCode(row.speed, row.f), row.code) << row.label;
}

TEST(WeatherCases, StabilityOfTheCasesFromTheGridAndTheLetters)
{
    auto speeds = sixteen("2.0");
    speeds[5] = "3.0";
    WeatherPanelInput panel = panelWith(speeds, "", {"5", "10", "20", " 40 ", "15", "10"});
    const WeatherCases cases = deriveWeatherCases(panel);
    const char* expected[] = {"4", "4", "3", "5"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cases.cases[static_cast<std::size_t>(k)].stability, expected[k]) << "case " << k;
    EXPECT_EQ(stabilityLetter("1"), "A");
    EXPECT_EQ(stabilityLetter("4"), "D");
    EXPECT_EQ(stabilityLetter("5"), "E");
}

TEST(WeatherCases, MeanTemperature)
{
    struct Row { const char* text; float expected; };
    const Row rows[] = {{"", 0}, {"暖", 0}, {"15.5", 15.5f}, {" -3 ", -3}};
    for (const Row& row : rows) {
        WeatherPanelInput panel = panelWith(sixteen("2"));
        panel.meanTemperature = row.text;
        EXPECT_FLOAT_EQ(deriveWeatherCases(panel).meanTemperature, row.expected) << row.text;
    }
}

TEST(RegionGridStep, WorkedExamples)
{
    struct Row {
        const char* label;
        RegionGridInput input;
        int step;
    };
    const Row rows[] = {
        {"worked example: 2000 x 2000 stays 5", {0, 0, 2000, 2000, false, 0, 0, 1}, 5},
        {"worked example: 3000 x 3000 becomes 7, then 10", {0, 0, 3000, 3000, false, 0, 0, 1}, 10},
        {"worked example: 10000 x 10000 becomes 23", {0, 0, 10000, 10000, false, 0, 0, 1}, 23},
        {"worked example: lone transport enterprise, 1000 x 1000 gives 3", {0, 0, 1000, 1000, true, 0, 0, 1}, 3},
        {"hand-worked: lone transport enterprise, small region stays 2", {0, 0, 500, 500, true, 0, 0, 1}, 2},
        {"worked example: a missing corner takes the picture (3000 units at 1/m)",
         {0, 0, 0, 0, false, 3000, 3000, 1}, 10},
        {"hand-worked: picture of 6000 units at 2 units per metre", {0, 0, 0, 2000, false, 6000, 800, 2}, 10},
        {"hand-worked: second row (0, 500) takes only x2 from the picture", {0, 0, 0, 500, false, 20000, 9999, 1}, 10},
        {"mend: map scale 0 leaves the missing corner at 0", {0, 0, 0, 0, false, 1e6, 1e6, 0}, 5},
        {"mend: corners 10^12 m apart ask for more than an int holds", {-1e12f, -1e12f, 1e12f, 1e12f, false, 0, 0, 1},
         std::numeric_limits<int>::max()},
        {"mend: a region as wide as singles reach", {-3e38f, -3e38f, 3e38f, 3e38f, false, 0, 0, 1},
         std::numeric_limits<int>::max()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(regionGridStep(row.input), row.step) << row.label;
}

} // namespace
} // namespace quarnel::calc
