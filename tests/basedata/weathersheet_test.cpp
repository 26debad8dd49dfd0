/*
 * checkWeather reads a WeatherSheet of text cells — a wind grid, a stability grid and three annual
 * boxes — and returns a WeatherCheck: an empty message and the values as stored fractions when
 * everything passes, otherwise only the first refusal. It also writes into the sheet: the trimmed
 * cell text, and the recomputed calm frequency, which it writes even when a later check fails.
 * validSheet builds a sheet that passes; each test spoils a copy in one place and compares the
 * message or the values. Sums are taken in single precision, and the border cases at 50 and 100
 * depend on that.
 */
#include "basedata/weathersheet.h"

#include <gtest/gtest.h>

#include <string>

using namespace basedata;

namespace {

// Grid row r holds kDirections[r − 1], and the messages name a cell by this label, so row 2 is ESE
// and row 13 is N.
const char* const kDirections[16] = {"E(正东风)", "ESE", "SE(东南风)", "SSE", "S(正南风)", "SSW",
                                     "SW(西南风)", "WSW", "W(正西风)", "WNW", "NW(西北风)", "NNW",
                                     "N(正北风)", "NNE", "NE(东北风)", "ENE"};

//! A sheet that passes every check: 16 × 5 % = 80 % wind, stability sum 100 %.
WeatherSheet validSheet()
{
    // The calm frequency cell, row 17 column 2, is left unset; the check fills it with 100 − 16 ×
    // 5 = 20.
    WeatherSheet sheet;
    sheet.windCell(0, 0) = "风向";
    sheet.windCell(0, 1) = "风速(m/s)";
    sheet.windCell(0, 2) = "风频(%)";
    for (int row = 1; row <= 16; ++row) {
        sheet.windCell(row, 0) = kDirections[row - 1];
        sheet.windCell(row, 1) = "2";
        sheet.windCell(row, 2) = "5";
    }
    sheet.windCell(17, 0) = "静风";
    sheet.windCell(17, 1) = "1";
    sheet.stabilityCell(0, 0) = "大气稳定度";
    sheet.stabilityCell(0, 1) = "频率(%)";
    const char* classes[6] = {"A", "B", "C", "D", "E", "F"};
    const char* shares[6] = {"5", "10", "15", "45", "15", "10"};
    for (int row = 1; row <= 6; ++row) {
        sheet.stabilityCell(row, 0) = classes[row - 1];
        sheet.stabilityCell(row, 1) = shares[row - 1];
    }
    sheet.meanWindSpeed = "2.5";
    sheet.meanTemperature = "15";
    sheet.mapAngle = "";
    return sheet;
}

}  // namespace

TEST(WeatherCheck, ValidSheetGivesStoredFractions)
{
    WeatherSheet sheet = validSheet();
    // Row 3 becomes 8.5 and row 4 becomes 1.5, replacing 5 + 5 with 10, so the sum is still 80 and
    // calm stays at 20. Values are indexed by row − 1: frequency[2] is 0.085, and calm is
    // frequency[16] = 0.2.
    sheet.windCell(3, 2) = " 8.5 ";
    sheet.windCell(4, 2) = "1.5";
    const WeatherCheck check = checkWeather(sheet);
    ASSERT_TRUE(check.passed()) << check.message;
    EXPECT_EQ(sheet.windCell(3, 2), "8.5") << "trimmed text is written back";
    EXPECT_FLOAT_EQ(check.values.frequency[2], 0.085f);
    EXPECT_EQ(sheet.windCell(17, 2), "20.000");
    EXPECT_FLOAT_EQ(check.values.frequency[16], 0.2f);
    EXPECT_FLOAT_EQ(check.values.stability[3], 0.45f);
    EXPECT_DOUBLE_EQ(check.values.speed[0].value(), 2.0);
    EXPECT_DOUBLE_EQ(check.values.speed[16].value(), 1.0);
    // Stability D, index 3, is 45 %, stored as 0.45.
    EXPECT_FLOAT_EQ(check.values.mapAngle, 0.0f) << "an empty angle counts as 0";
    EXPECT_EQ(sheet.mapAngle, "") << "and the box stays empty";
}

TEST(WeatherCheck, FrequencySumLimits)
{
    struct Case {
        const char* name;
        const char* lastFrequency;  // the other 15 directions hold 5 % each (75 %)
        const char* expectedMessage;
        const char* expectedCalm;
    };
    // With 75 % in the other cells, 25 gives a sum of exactly 100 and a calm of 0.000, 17.5 gives
    // 92.5 and a calm of 7.500, and 25.5 goes over 100.
    const Case cases[] = {
        {"sum exactly 100 passes (worked example)", "25", "", "0.000"},
        {"sum 92.5 gives 7.500 (worked example)", "17.5", "", "7.500"},
        {"sum above 100 is refused", "25.5", "各风向的风频(%)累计为100.5大于100,不符合要求！", ""},
    };
    for (const auto& c : cases) {
        WeatherSheet sheet = validSheet();
        sheet.windCell(16, 2) = c.lastFrequency;
        const WeatherCheck check = checkWeather(sheet);
        EXPECT_EQ(check.message, c.expectedMessage) << c.name;
        // The calm cell is checked only on passing cases; a refused case has no calm text to
        // compare.
        if (check.passed()) {
            EXPECT_EQ(sheet.windCell(17, 2), c.expectedCalm) << c.name;
        }
    }
}

TEST(WeatherCheck, SumOfFiftyPassesAndLessIsRefused)
{
    WeatherSheet sheet = validSheet();
    for (int row = 1; row <= 16; ++row) {
        // 16 × 3.125 is exactly 50, the lowest sum allowed, which leaves calm at 50.000.
        sheet.windCell(row, 2) = "3.125";  // exactly 50 in single precision
    }
    WeatherCheck check = checkWeather(sheet);
    EXPECT_TRUE(check.passed()) << check.message;
    EXPECT_EQ(sheet.windCell(17, 2), "50.000");

    // 15 × 3.125 + 3 = 49.875, just below 50; this refusal has its own wording, which differs from
    // the one for sums above 100.
    sheet.windCell(16, 2) = "3";
    check = checkWeather(sheet);
    EXPECT_EQ(check.message, "各风向的风频(%)累计49.875，小于50,不符合要求！");
}

TEST(WeatherCheck, SingleSumSlightlyAboveHundredIsRefused)
{
    WeatherSheet sheet = validSheet();
    // 16 × 6.25 = 100 exactly; one cell a hundred-thousandth higher tips the single sum.
    for (int row = 1; row <= 16; ++row) {
        sheet.windCell(row, 2) = "6.25";
    }
    sheet.windCell(1, 2) = "6.25001";
    // 15 × 6.25 + 6.25001 exceeds 100 in single precision, so the sum is refused even though it
    // prints as 100.
    const WeatherCheck check = checkWeather(sheet);
    EXPECT_EQ(check.message, "各风向的风频(%)累计为100大于100,不符合要求！")
        << "the sum is written as the plain text of a single";
}

TEST(WeatherCheck, CellMessagesInOrder)
{
    struct Case {
        const char* name;
        int row;
        int column;
        const char* text;
        const char* expected;
    };
    // Each case changes one cell of a passing sheet. A speed or frequency of 0 is refused, and the
    // message names the direction and the column header.
    const Case cases[] = {
        {"empty speed", 2, 1, "  ", "ESE的风速(m/s)不能为空！"},
        {"speed no number", 5, 1, "abc", "S(正南风)的风速(m/s)输入格式有误！"},
        {"speed 0", 1, 1, "0", "E(正东风)的风速(m/s)必须大于0！"},
        {"frequency 0", 13, 2, "0", "N(正北风)的风频(%)必须大于0！"},
        {"frequency empty", 16, 2, "", "ENE的风频(%)不能为空！"},
    };
    for (const auto& c : cases) {
        WeatherSheet sheet = validSheet();
        sheet.windCell(c.row, c.column) = c.text;
        EXPECT_EQ(checkWeather(sheet).message, c.expected) << c.name;
    }
}

TEST(WeatherCheck, StabilityAndAnnualValues)
{
    struct Case {
        const char* name;
        void (*change)(WeatherSheet&);
        const char* expected;
    };
    // A stability class of 0 passes: 0 + 10 + 15 + 50 + 15 + 10 = 100. D at 24.9 sums to 79.9 and
    // at 45.1 to 100.1. Both range limits are inclusive, and so are the angle limits.
    const Case cases[] = {
        {"class of 0 passes", [](WeatherSheet& s) { s.stabilityCell(1, 1) = "0"; s.stabilityCell(4, 1) = "50"; }, ""},
        {"sum 79.9 refused", [](WeatherSheet& s) { s.stabilityCell(4, 1) = "24.9"; },
         "各大气稳定度风频(%)累计<80,不符合要求！"},
        {"sum above 100 refused", [](WeatherSheet& s) { s.stabilityCell(4, 1) = "45.1"; },
         "各大气稳定度风频(%)累计>100,不符合要求！"},
        {"negative class", [](WeatherSheet& s) { s.stabilityCell(2, 1) = "-1"; }, "B的频率(%)不能小于0！"},
        {"class no number", [](WeatherSheet& s) { s.stabilityCell(3, 1) = "x"; }, "C的频率输入格式有误！"},
        {"class empty", [](WeatherSheet& s) { s.stabilityCell(6, 1) = ""; }, "F的频率(%)不能为空！"},
        {"mean speed empty", [](WeatherSheet& s) { s.meanWindSpeed = " "; }, "全年平均风速没有填写！"},
        {"mean speed no number", [](WeatherSheet& s) { s.meanWindSpeed = "快"; }, "全年平均风速输入格式错误！"},
        {"mean speed 0", [](WeatherSheet& s) { s.meanWindSpeed = "0"; }, "全年平均风速必须大于0！"},
        {"temperature empty", [](WeatherSheet& s) { s.meanTemperature = ""; }, "全年平均气温没有填写！"},
        {"temperature no number", [](WeatherSheet& s) { s.meanTemperature = "warm"; }, "全年平均气温输入格式错误！"},
        {"negative temperature passes", [](WeatherSheet& s) { s.meanTemperature = "-12.5"; }, ""},
        // the coldest and the warmest annual means on Earth pass, what no region has does not
        {"the Antarctic plateau's −58 passes", [](WeatherSheet& s) { s.meanTemperature = "-58"; }, ""},
        {"Dallol's 34.4 passes", [](WeatherSheet& s) { s.meanTemperature = "34.4"; }, ""},
        {"temperature −250", [](WeatherSheet& s) { s.meanTemperature = "-250"; }, "全年平均气温必须在-70℃至45℃之间！"},
        {"temperature in kelvin", [](WeatherSheet& s) { s.meanTemperature = "288.15"; },
         "全年平均气温必须在-70℃至45℃之间！"},
        {"angle no number", [](WeatherSheet& s) { s.mapAngle = "北"; }, "地图偏移角度输入格式错误！"},
        // an angle turns the map within one turn either way; beyond, every wind is turned anywhere
        {"angle one turn east passes", [](WeatherSheet& s) { s.mapAngle = "360"; }, ""},
        {"angle one turn west passes", [](WeatherSheet& s) { s.mapAngle = "-360"; }, ""},
        {"angle beyond one turn", [](WeatherSheet& s) { s.mapAngle = "360.5"; }, "地图偏移角度必须在-360°至360°之间！"},
        {"angle 1e30", [](WeatherSheet& s) { s.mapAngle = "1e30"; }, "地图偏移角度必须在-360°至360°之间！"},
        {"angle beyond a single", [](WeatherSheet& s) { s.mapAngle = "-1e39"; }, "地图偏移角度必须在-360°至360°之间！"},
        {"angle NaN", [](WeatherSheet& s) { s.mapAngle = "NaN"; }, "地图偏移角度输入格式错误！"},
        {"angle with a word after it", [](WeatherSheet& s) { s.mapAngle = "30abc"; }, "地图偏移角度输入格式错误！"},
    };
    for (const auto& c : cases) {
        WeatherSheet sheet = validSheet();
        c.change(sheet);
        EXPECT_EQ(checkWeather(sheet).message, c.expected) << c.name;
    }
}

// An empty calm speed passes the checks and yields no value, so Null is stored, and
// keepStoredCalmSpeed stays false.
TEST(WeatherCheck, EmptyCalmSpeedIsStoredAsNull)
{
    WeatherSheet sheet = validSheet();
    sheet.windCell(17, 1) = "";
    const WeatherCheck check = checkWeather(sheet);
    ASSERT_TRUE(check.passed()) << check.message;
    EXPECT_FALSE(check.values.speed[16].has_value());
    EXPECT_FALSE(check.values.keepStoredCalmSpeed);
}

// The calm cell reads 20.000 even though the mean speed check refuses the sheet, so the calm share
// is computed before the annual values are checked.
TEST(WeatherCheck, CalmCellIsRecomputedEvenWhenALaterCheckFails)
{
    WeatherSheet sheet = validSheet();
    sheet.windCell(17, 2) = "old";
    sheet.meanWindSpeed = "";
    EXPECT_EQ(checkWeather(sheet).message, "全年平均风速没有填写！");
    EXPECT_EQ(sheet.windCell(17, 2), "20.000");
}
