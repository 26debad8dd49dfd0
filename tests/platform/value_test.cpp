#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using quarnel::db::Value;

TEST(DbValue, BooleansAreMinusOneAndNonZeroReadsTrue)
{
    EXPECT_EQ(Value::boolean(true).toInt(), -1);
    EXPECT_EQ(Value::boolean(false).toInt(), 0);
    struct Case { const char* name; Value v; bool expected; };
    const Case cases[] = {
        {"Jet True", Value(-1), true},
        {"one as some files hold it", Value(1), true},
        {"zero", Value(0), false},
        {"Null switch counts as off", Value(), false},
        {"real", Value(0.5), true},
        {"quoted minus one", Value("-1"), true},
        {"quoted zero", Value("0"), false},
        {"text that is no number", Value("abc"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.v.toBool(), c.expected) << c.name;
}

TEST(DbValue, Conversions)
{
    EXPECT_EQ(Value().toText(), "");
    EXPECT_EQ(Value().toDouble(), 0.0);
    EXPECT_EQ(Value(42).toText(), "42");
    EXPECT_EQ(Value(2.5).toText(), "2.5");
    EXPECT_EQ(Value(1e-5).toText(), "1e-05");
    EXPECT_EQ(Value(" 3.5kg").toDouble(), 3.5) << "a text reads as the number it starts with";
    EXPECT_EQ(Value("+2").toDouble(), 2.0);
    EXPECT_EQ(Value("1.5E-5").toDouble(), 1.5e-5);
    EXPECT_EQ(Value(-7.9).toInt(), -7) << "truncated toward zero";
    EXPECT_FALSE(Value("无资料").toNumber().has_value());
    EXPECT_FALSE(Value("3.5kg").toNumber().has_value());
    EXPECT_EQ(Value(" 3.5 ").toNumber().value(), 3.5);
    EXPECT_FALSE(Value().toNumber().has_value());
    EXPECT_FALSE(Value("+-1").toNumber().has_value());
}

TEST(DbValue, WholeNumbersBeyondTheirRange)
{
    struct Case {
        const char* name;
        Value v;
        std::int64_t whole;
        std::optional<int> fits;
    };
    const Case cases[] = {
        {"fuzz: 1e300 reaches the top end", Value(1e300), std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"fuzz: -1e300 reaches the bottom end", Value(-1e300), std::numeric_limits<std::int64_t>::min(), std::nullopt},
        {"2^63 is just beyond", Value(9223372036854775808.0), std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"-2^63 is the bottom itself", Value(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min(),
         std::nullopt},
        {"a text of 1e300", Value("1e300"), std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"fuzz: an id above 32 bits", Value(4294967297LL), 4294967297LL, std::nullopt},
        {"the largest int", Value(2147483647LL), 2147483647LL, 2147483647},
        {"just above it", Value(2147483648LL), 2147483648LL, std::nullopt},
        {"the smallest int", Value(-2147483648LL), -2147483648LL, -2147483648},
        {"a real that fits, truncated", Value(-7.9), -7, -7},
        {"a real just above the int range", Value(2147483648.5), 2147483648LL, std::nullopt},
        {"Null", Value(), 0, 0},
        {"not a number", Value(std::nan("")), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.toInt64(), c.whole) << c.name;
        EXPECT_EQ(c.v.toIntIfFits(), c.fits) << c.name;
    }
}

TEST(DbValue, AMovedValueKeepsItsKindAndContent)
{
    const std::string longText(100, 'x'); // beyond the string's own buffer
    struct Case {
        const char* name;
        Value value;
    } cases[] = {
        {"Null", Value()},
        {"a whole number", Value(std::int64_t{1} << 40)},
        {"a real", Value(2.5)},
        {"a short text", Value("储罐")},
        {"a long text", Value(longText)},
    };
    for (const auto& c : cases) {
        Value source = c.value;
        const Value moved(std::move(source));
        EXPECT_EQ(moved, c.value) << c.name << ": move construction";
        EXPECT_EQ(moved.isNull(), c.value.isNull()) << c.name;
        EXPECT_EQ(moved.isInteger(), c.value.isInteger()) << c.name;
        EXPECT_EQ(moved.isReal(), c.value.isReal()) << c.name;
        EXPECT_EQ(moved.isText(), c.value.isText()) << c.name;
        for (const auto& before : cases) {
            Value target = before.value;
            Value from = c.value;
            target = std::move(from);
            EXPECT_EQ(target, c.value) << c.name << " moved over " << before.name;
        }
        Value self = c.value;
        Value& alias = self;
        self = std::move(alias);
        EXPECT_EQ(self, c.value) << c.name << ": moved onto itself";
    }
}
