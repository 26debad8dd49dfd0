#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace quarnel::numtext;

namespace {

struct TextCase {
    const char* source; // where the expected text comes from
    double value;
    const char* expected;
};

} // namespace

TEST(NumText, SingleGeneralText)
{
    const TextCase cases[] = {
        {"cloud profile text example", 350, "350"},
        {"point-list example", 1.5, "1.5"},
        {"point-list example", 120.5, "120.5"},
        {"point-list example", -0.25, "-0.25"},
        {"point-list example: scaled 8.00", 8, "8"},
        {"zero", 0, "0"},
        {"negative zero has no sign", -0.0, "0"},
        {"leading zero is written", 0.5, "0.5"},
        {"contour search example risk=1E-05", 1e-5, "1E-05"},
        {"fixed down to 1E-4", 1e-4, "0.0001"},
        {"seven digits stay fixed", 1234567, "1234567"},
        {"eight digits go to E notation", 12345678, "1.234568E+07"},
        {"E notation, large", 1.5e7, "1.5E+07"},
        {"E notation, three exponent digits", 1e-30, "1E-30"},
        {"single 0.1 keeps seven digits", 0.1, "0.1"},
        {"single 1/3", 1.0 / 3, "0.3333333"},
        {"single 2/3 rounds up", 2.0 / 3, "0.6666667"},
        {"single 100.5 * 3", 301.5, "301.5"},
        {"shortest form of 12.30", 12.30, "12.3"},
        {"emergency score example", 11.0 / 3, "3.666667"},
        {"world metre coordinate", 63965.58, "63965.58"},
        {"large coordinate", 192963.3, "192963.3"},
        {"exact tie 2^-11 goes away from zero", 0.00048828125, "0.0004882813"},
        {"exact tie, negative", -0.00048828125, "-0.0004882813"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(singleText(static_cast<float>(c.value)), c.expected) << c.source;
    }
}

TEST(NumText, DoubleGeneralText)
{
    const TextCase cases[] = {
        {"frequency kept with all its digits", 1.23456e-6 * 7, "8.64192E-06"},
        {"plain", 0.1, "0.1"},
        {"fifteen digits", 1.0 / 3, "0.333333333333333"},
        {"float widened shows its binary value", static_cast<double>(0.1f), "0.100000001490116"},
        {"whole", 600, "600"},
        {"fifteen-digit integer stays fixed", 123456789012345.0, "123456789012345"},
        {"sixteen digits go to E notation", 1234567890123456.0, "1.23456789012346E+15"},
        {"small", 2e-10, "2E-10"},
        {"negative", -3.5, "-3.5"},
        {"rounding carries into a new digit", 0.99999999999999994, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleText(c.value), c.expected) << c.source;
    }
}

TEST(NumText, NonFiniteValuesAreNotReadBackAsNumbers)
{
    EXPECT_EQ(doubleText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(singleText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(format(-std::numeric_limits<double>::infinity(), "0.00"), "-Infinity");
    EXPECT_FALSE(parseNumber("NaN"));
    EXPECT_FALSE(parseNumber("Infinity"));
    EXPECT_FALSE(parseNumber("inf"));
}

namespace {

struct FormatCase {
    const char* source;
    double value;
    const char* pattern;
    const char* expected;
};

} // namespace

TEST(NumText, FormatDouble)
{
    const FormatCase cases[] = {
        {"point-list example", 120.5, "0.00", "120.50"},
        {"point-list example", -3, "0.00", "-3.00"},
        {"halves away from zero", 0.125, "0.00", "0.13"},
        {"halves away from zero, negative", -0.125, "0.00", "-0.13"},
        {"decimal half of a double just below it", 2.675, "0.00", "2.68"},
        {"decimal half of a double just below it", 1.005, "0.00", "1.01"},
        {"below the half", 2.674, "0.00", "2.67"},
        {"carry into the integer part", 9.999, "0.00", "10.00"},
        {"carry into a new digit", 99.995, "0.00", "100.00"},
        {"zero", 0, "0.00", "0.00"},
        {"small value rounds to zero", 0.000015, "0.00", "0.00"},
        {"a half of the last decimal rounds up", 0.005, "0.00", "0.01"},
        {"negative value rounding to zero has no sign", -0.004, "0.00", "0.00"},
        {"octagon h of r = 10 (10 / 1.414)", 10 / 1.414, "0.00", "7.07"},
        {"weather editor calm cell", 100 - 92.5, "0.000", "7.500"},
        {"weather editor calm cell", 0, "0.000", "0.000"},
        {"three decimals", 12.3456, "0.000", "12.346"},
        {"four decimals", 0.00041, "0.0000", "0.0004"},
        {"four decimals of 0.00001", 0.00001, "0.0000", "0.0000"},
        {"large value keeps its integer digits", 1e20, "0.00", "100000000000000000000.00"},
        {"no decimals", 2.5, "0", "3"},
        {"two integer digits asked", 5.25, "00.0", "05.3"},
        {"scenario frequency example", 0.000015, "0.00e+", "1.50e-5"},
        {"pipe row example 1.0E-05", 1.0e-5, "0.00e+", "1.00e-5"},
        {"scenario example, three significant figures", 1.23456e-6 * 7, "0.00e+", "8.64e-6"},
        {"mantissa rounds up into a new power", 9.995e-5, "0.00e+", "1.00e-4"},
        {"positive exponent", 123, "0.00e+", "1.23e+2"},
        {"exponent zero", 1.5, "0.00e+", "1.50e+0"},
        {"zero in scientific form", 0, "0.00e+", "0.00e+0"},
        {"negative in scientific form", -0.000015, "0.00e+", "-1.50e-5"},
        {"two-digit exponent", 3.2e-12, "0.00e+", "3.20e-12"},
        {"criterion label example 2.00E-5", 2e-5, "0.00E+", "2.00E-5"},
        {"contour level example 1e-6", 1e-6, "0e+", "1e-6"},
        {"contour level example 2e-10", 2e-10, "0e+", "2e-10"},
        {"contour level 1E-5", 1e-5, "0e+", "1e-5"},
        {"minus-only exponent sign", 150, "0.0e-", "1.5e2"},
        {"minus-only exponent sign, negative exponent", 0.015, "0.0e-", "1.5e-2"},
        {"padded exponent", 0.015, "0.0E+00", "1.5E-02"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.value, c.pattern), c.expected) << c.source << " " << c.pattern;
    }
}

TEST(NumText, FormatSingleStartsFromSevenDigits)
{
    const FormatCase cases[] = {
        // the float nearest 2.675 is 2.67499995..., its seven digits 2.675 round up
        {"single 2.675", 2.675, "0.00", "2.68"},
        {"population-area type value x 10 + 0.00001", 0.00004f * 10 + 0.00001f, "0.0000", "0.0004"},
        {"zero resistance stays zero", 0.00001, "0.0000", "0.0000"},
        {"single coordinate", 63965.58, "0.00", "63965.58"},
        {"single frequency", 1.5e-5, "0.00e+", "1.50e-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format(static_cast<float>(c.value), c.pattern), c.expected) << c.source;
    }
    // the same double value takes its fifteen digits and stays below the half
    EXPECT_EQ(format(static_cast<double>(2.675f), "0.00"), "2.67");
    EXPECT_EQ(format(7, "0.00"), "7.00");
}

TEST(NumText, UnsupportedPatternIsAProgrammingError)
{
    EXPECT_THROW(format(1.0, "#,##0"), std::invalid_argument);
    EXPECT_THROW(format(1.0, "0.00e"), std::invalid_argument);
    EXPECT_THROW(format(1.0, ""), std::invalid_argument);
    EXPECT_THROW(format(1.0, "00.0e+"), std::invalid_argument);
}

TEST(NumText, FormattedTextsReadBack)
{
    // the stored texts are read again by later steps: the value read is the rounded one
    EXPECT_DOUBLE_EQ(val(format(1.23456e-6 * 7, "0.00e+")), 8.64e-6);
    EXPECT_FLOAT_EQ(*parseSingle(format(0.00041f, "0.0000")), 0.0004f);
    EXPECT_EQ(singleText(*parseSingle(format(2.675f, "0.00"))), "2.68");
}

namespace {

struct ReadCase {
    const char* source;
    const char* text;
    double expected;
};

} // namespace

TEST(NumText, ValReadsTheLeadingNumber)
{
    const ReadCase cases[] = {
        {"plain", "350", 350},
        {"decimals", "120.50", 120.5},
        {"negative", "-3.00", -3},
        {"explicit plus", "+7", 7},
        {"leading point", ".5", 0.5},
        {"trailing point", "5.", 5},
        {"exponent", "1.5e3", 1500},
        {"exponent with sign", "1.50e-5", 1.5e-5},
        {"upper-case exponent", "1E-05", 1e-5},
        {"D exponent", "1d2", 100},
        {"exponent without digits is not read", "1e", 1},
        {"exponent sign without digits is not read", "2e+x", 2},
        {"stops at junk", "12abc", 12},
        {"stops at a comma", "1,5", 1},
        {"stops at a second point", "1.2.3", 1.2},
        {"blanks anywhere are skipped", " 1 2 3 ", 123},
        {"blank after the sign", "- 5", -5},
        {"tab and line feed skipped", "\t4\n2", 42},
        {"empty", "", 0},
        {"junk only", "abc", 0},
        {"sign only", "-", 0},
        {"point only", ".", 0},
        {"two signs", "--5", 0},
        {"hexadecimal prefix is not read", "&H10", 0},
        {"weather cell read as \"0\" & text", "0", 0},
        {"weather cell read as \"0\" & text", "02.5", 2.5},
        {"underflow", "1e-400", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(val(c.text), c.expected) << c.source << " [" << c.text << "]";
    }
    EXPECT_TRUE(std::isinf(val("1e400")));
    EXPECT_LT(val("-1e400"), 0);
}

TEST(NumText, ParseNumberTakesOnlyWholeNumbers)
{
    const ReadCase numbers[] = {
        {"plain", "350", 350},
        {"blanks at both ends", "  12.5 ", 12.5},
        {"negative", "-0.25", -0.25},
        {"exponent", "1.50e-5", 1.5e-5},
        {"general text of a single", "1.234568E+07", 12345680},
        {"leading point", ".5", 0.5},
        {"trailing point", "3.", 3},
        {"plus sign", "+2", 2},
    };
    for (const auto& c : numbers) {
        const auto v = parseNumber(c.text);
        ASSERT_TRUE(v) << c.source << " [" << c.text << "]";
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.source;
    }
    const char* notNumbers[] = {"", "   ", "abc", "12abc", "1,5", "1 2", ".", "-", "1e", "1e+",
                                "--1", "1.2.3", "1e400", "&H10", "五"};
    for (const char* t : notNumbers) {
        EXPECT_FALSE(parseNumber(t)) << "[" << t << "]";
    }
}

TEST(NumText, ParseSingleRoundsToFloat)
{
    EXPECT_EQ(*parseSingle("0.1"), 0.1f);
    EXPECT_EQ(*parseSingle("120.50"), 120.5f);
    EXPECT_FALSE(parseSingle("1e39")); // beyond the float range
    EXPECT_FALSE(parseSingle("x"));
    EXPECT_EQ(*parseSingle("1e-50"), 0.0f);
}

TEST(NumText, IntIsFloor)
{
    struct Case { double x; double expected; };
    const Case cases[] = {{2.5, 2}, {-2.5, -3}, {7, 7}, {-7, -7}, {0.999, 0}, {-0.001, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(intFloor(c.x), c.expected) << c.x;
    }
    EXPECT_EQ(intFloor(6.708f), 6.0f); // grid step example Int(6.708) + 1 = 7
}

TEST(NumText, RoundToEven)
{
    struct Case { double x; double expected; };
    const Case cases[] = {
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0, 0}, {3.5, 4}, {4.5, 4},
        {-5.0 / 2, -2}, {-7.0 / 2, -4}, // scroll minimum examples: maximum 5 -> -2, 7 -> -4
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundToEven(c.x), c.expected) << c.x;
    }
}

TEST(NumText, Like)
{
    struct Case { const char* text; const char* pattern; bool expected; };
    const Case cases[] = {
        {"厂区:车间", "厂区*", true},
        {"厂区", "厂区*", true},
        {"居民区", "厂区*", false},
        {"0液态", "0*", true},
        {"1气态", "0*", false},
        {"2固态", "2*", true},
        {"21", "21*", true},
        {"2", "21*", false},
        {"立式球形储罐", "*球形*", true},
        {"卧式储罐", "*球形*", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a五c", "a?c", true}, // one character, whatever its byte length
        {"a5c", "a#c", true},
        {"abc", "a#c", false},
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"d", "[!abc]", true},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false}, // binary comparison: letter case counts
        {"*", "[*]", true},
        {"x*", "x[*]", true},
        {"xy", "x[*]", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"[", "[", true}, // an unclosed bracket is literal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(like(c.text, c.pattern), c.expected) << c.text << " Like " << c.pattern;
    }
}

TEST(NumText, HugeTypedExponentsAreOutOfRange)
{
    // fuzz input: an exponent beyond any integer once read as 0, a valid temperature or angle
    const char* beyond[] = {"1e99999999999999999999", "-1e99999999999999999999",
                            "1e+9223372036854775807", "123.4e9223372036854775808", "1D99999999999999999999"};
    for (const char* text : beyond) {
        EXPECT_FALSE(parseNumber(text)) << text;
        EXPECT_FALSE(parseSingle(text)) << text;
        EXPECT_TRUE(std::isinf(val(text))) << text;
    }
    // far below the smallest double: as close to 0 as a double gets
    EXPECT_EQ(*parseNumber("1e-99999999999999999999"), 0.0);
    EXPECT_EQ(*parseNumber("5e-9223372036854775808"), 0.0);
}

TEST(NumText, SingleRangeIsJudgedBeforeTheConversion)
{
    struct Case {
        const char* source;
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"the largest float", "3.4028234663852886e38", true},
        {"rounds down to the largest float", "3.40282356e38", true},
        {"half a step above: rounds to infinity", "3.4028235677973366e38", false},
        {"far beyond", "1e300", false},
        {"far beyond, negative", "-1e300", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseSingle(c.text).has_value(), c.number) << c.source;
    }
}

TEST(NumText, OneSingleRangeForEveryReader)
{
    const double largest = std::numeric_limits<float>::max();
    const double edge = largest + 0x1p103; // half the float's last step above the largest float
    const double justBelow = std::nextafter(edge, 0.0);
    const float top = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* source;
        double value;
        bool fits;
        float rounded; // as the hardware rounds
    };
    const Case cases[] = {
        {"the largest float", largest, true, top},
        {"just below the edge: rounds down to the largest float", justBelow, true, top},
        {"just below the edge, negative", -justBelow, true, -top},
        {"at the edge: rounds to infinity", edge, false, infinity},
        {"at the edge, negative", -edge, false, -infinity},
        {"far beyond", 1e300, false, infinity},
        {"an infinity", std::numeric_limits<double>::infinity(), false, infinity},
        {"the smallest double: rounds to 0", std::numeric_limits<double>::denorm_min(), true, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsSingle(c.value), c.fits) << c.source;
        EXPECT_EQ(toSingle(c.value), c.fits ? std::optional<float>(c.rounded) : std::nullopt) << c.source;
        EXPECT_EQ(roundedToSingle(c.value), c.rounded) << c.source;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(fitsSingle(nan));
    EXPECT_FALSE(toSingle(nan));
    EXPECT_TRUE(std::isnan(roundedToSingle(nan)));

    // a stored value that rounds to the largest float is written as that float; one beyond
    // keeps its double text
    EXPECT_EQ(storedSingleText(justBelow), "3.402823E+38");
    EXPECT_EQ(storedSingleText(edge), doubleText(edge));
}

TEST(NumText, TextsAtTheTopOfTheRangeReadBack)
{
    const double top = std::numeric_limits<double>::max();
    struct Case {
        const char* source;
        double value;
        const char* expected;
    };
    // the 15-digit rounding of the largest double (1.79769313486232E+308) lies beyond it:
    // the digits are cut instead
    const Case cases[] = {
        {"hand-worked: the largest double", top, "1.79769313486231E+308"},
        {"hand-worked: the largest double, negative", -top, "-1.79769313486231E+308"},
        {"hand-worked: below the top, rounded as ever", 1.234567890123456e308, "1.23456789012346E+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doubleText(c.value), c.expected) << c.source;
    }
    const double values[] = {top, -top, std::nextafter(top, 0.0), 1.7976931348623e308, 1.79769313486231e308};
    const char* patterns[] = {"0.00e+", "0e+", "0.00E+", "0.00", "0"};
    for (const double v : values) {
        const std::string general = doubleText(v);
        ASSERT_TRUE(parseNumber(general)) << general;
        EXPECT_NEAR(*parseNumber(general) / v, 1.0, 1e-14) << general;
        for (const char* pattern : patterns) {
            const std::string text = format(v, pattern);
            const auto back = parseNumber(text);
            ASSERT_TRUE(back) << pattern << ": " << text;
            // cut, never rounded past the value: "0e+" of the largest double is 1e+308
            EXPECT_GT(*back / v, 0.5) << pattern << ": " << text;
            EXPECT_LE(*back / v, 1.0 + 1e-14) << pattern << ": " << text;
        }
    }
    EXPECT_EQ(format(top, "0.00e+"), "1.79e+308");
    EXPECT_EQ(singleText(std::numeric_limits<float>::max()), "3.402823E+38");
    EXPECT_TRUE(parseSingle(singleText(std::numeric_limits<float>::max())));
}
