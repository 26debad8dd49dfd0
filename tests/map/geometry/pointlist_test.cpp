#include "map/geometry/pointlist.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarnel::geometry;

namespace {

struct ParseCase {
    const char* source;
    const char* text;
    std::vector<float> xs;
    std::vector<float> ys;
};

} // namespace

TEST(PointList, ReadingRule)
{
    const ParseCase cases[] = {
        {"worked example: empty text", "", {}, {}},
        {"worked example: one point", "5,6|", {5}, {6}},
        {"worked example: final point without its bar is not read", "1,2|3,4", {1}, {2}},
        {"worked example: empty item and item without comma skipped", "1,2||abc|3,4|", {1, 3}, {2, 4}},
        {"worked example: triangle in two decimals", "0.00,0.00|120.50,0.00|60.00,80.25|",
         {0, 120.5f, 60}, {0, 0, 80.25f}},
        {"negative numbers", "-3.00,-0.25|", {-3}, {-0.25f}},
        {"exponent forms of the general text", "1.5E+07,1E-05|2e3,-4.5e-1|", {1.5e7f, 2000},
         {1e-5f, -0.45f}},
        {"blanks around numbers", " 1 , 2 |", {1}, {2}},
        {"text without any bar", "1,2", {}, {}},
        {"only bars", "|||", {}, {}},
    };
    for (const auto& c : cases) {
        const PointList points = ParsePointList(c.text);
        EXPECT_EQ(points.xs, c.xs) << c.source;
        EXPECT_EQ(points.ys, c.ys) << c.source;
        EXPECT_EQ(points.count(), static_cast<int>(c.xs.size())) << c.source;
    }
}

TEST(PointList, CoordinateThatIsNotANumberFails)
{
    const char* texts[] = {"1,2|x,3|", "1,2|3,|", "1,2|,3|", "1,2,3|", "1,2|3;4,5|", "1,2|1e,5|"};
    for (const char* t : texts) {
        EXPECT_THROW(ParsePointList(t), PointListError) << t;
        EXPECT_THROW(ScalePointList(t, 2), PointListError) << t;
    }
    try {
        ParsePointList("1,2|abc,3|");
        FAIL();
    } catch (const PointListError& e) {
        EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos);
    }
}

TEST(PointList, ReadingKeepsTheCallersBuffers)
{
    std::vector<float> xs{9, 9, 9};
    std::vector<float> ys{9};
    ParsePointList("1,2|", xs, ys);
    EXPECT_EQ(xs, std::vector<float>{1});
    EXPECT_EQ(ys, std::vector<float>{2});
}

TEST(PointList, Scale)
{
    struct Case { const char* source; const char* text; float factor; const char* expected; };
    const Case cases[] = {
        {"worked example", "10,20|", 0.5f, "5,10|"},
        {"worked example: two decimals become the plain form", "120.50,8.00|", 1, "120.5,8|"},
        {"worked example: final point without its bar dropped", "1,2|3,4", 2, "2,4|"},
        {"worked example: empty text", "", 3, ""},
        {"items without comma dropped", "1,2||abc|3,4|", 1, "1,2|3,4|"},
        {"product formed in single precision", "0.1,3|", 3, "0.3,9|"},
        {"large product in E notation", "5000000,1|", 4, "2E+07,4|"},
        {"small product in E notation", "0.001,1|", 0.001f, "1E-06,0.001|"},
        {"negative", "-2.5,4|", 2, "-5,8|"},
        {"seven significant digits", "63965.58,192963.3|", 1, "63965.58,192963.3|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScalePointList(c.text, c.factor), c.expected) << c.source;
    }
}

TEST(PointList, MaxX)
{
    struct Case { const char* source; const char* text; float expected; };
    const Case cases[] = {
        {"worked example: empty", "", 0},
        {"worked example: negative x never lowers it below 0", "-5,1|-2,3|", 0},
        {"worked example", "0,0|35.5,4|20,9|", 35.5f},
        {"worked example: y parts are not read", "0,abc|12,x|", 12},
        {"final point without bar is not read", "0,0|10,1|99,0", 10},
        {"cloud profile", "0,0|120,15|350,0|", 350},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxPointListX(c.text), c.expected) << c.source;
    }
    EXPECT_THROW(MaxPointListX("0,0|abc,1|"), PointListError);
}

TEST(PointList, ScaleBeyondTheSingleRangeFails)
{
    // fuzz: a product beyond the single range was written "Infinity", which no reader accepts
    struct Case { const char* source; const char* text; float factor; };
    const Case cases[] = {
        {"fuzz: x times 10 beyond the range", "3e38,1|", 10},
        {"y beyond the range", "1,-3e38|", 10},
        {"factor not a number", "1,1|", std::nanf("")},
        {"infinite factor", "1,1|", INFINITY},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ScalePointList(c.text, c.factor), PointListOverflow) << c.source;
    }
    // the largest single itself is written and read back
    const std::string top = ScalePointList("3.402823e38,1|", 1);
    EXPECT_NO_THROW(ParsePointList(top)) << top;
}
