// The value type of the interface and its coercions.
#include "models/value.h"

#include <gtest/gtest.h>

using namespace quarn2;

TEST(Value, EmptyReadsAsZeroOrEmptyText)
{
    const Value empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.toSingle(), 0.0f);
    EXPECT_EQ(empty.toInteger(), 0);
    EXPECT_EQ(empty.toBoolean(), vbFalse);
    EXPECT_EQ(empty.toText(), "");
}

TEST(Value, BooleanTrueIsMinusOne)
{
    EXPECT_EQ(vbTrue.raw, -1);
    EXPECT_EQ(VbBoolean::of(true), vbTrue);
    EXPECT_EQ(Value(vbTrue).toInteger(), -1);
    EXPECT_EQ(Value(vbTrue).toSingle(), -1.0f);
    EXPECT_FALSE(VbBoolean{1}.isTrue()) << "only -1 counts as True";
    EXPECT_EQ(Value(VbBoolean{1}).toBoolean(), VbBoolean{1}) << "a Boolean passes unchanged";
    EXPECT_EQ(Value(2.0f).toBoolean(), vbTrue);
    EXPECT_EQ(Value("TRUE").toBoolean(), vbTrue);
    EXPECT_EQ(Value("false").toBoolean(), vbFalse);
}

TEST(Value, Coercions)
{
    struct Case {
        const char* name;
        Value value;
        std::optional<double> asDouble;
        std::optional<int> asInteger;
    };
    const Case cases[] = {
        {"text with decimal point", Value(" 12.5 "), 12.5, 12},
        {"text with exponent", Value("1e3"), 1000.0, 1000},
        {"text not a number", Value("12a"), std::nullopt, std::nullopt},
        {"empty text", Value(""), std::nullopt, std::nullopt},
        {"half rounds to even (up)", Value(3.5), 3.5, 4},
        {"half rounds to even (down)", Value(-2.5), -2.5, -2},
        {"Single", Value(0.25f), 0.25, 0},
        {"integer out of range", Value(3e9), 3e9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toDouble(), c.asDouble);
        EXPECT_EQ(c.value.toInteger(), c.asInteger);
    }
    EXPECT_FALSE(Value(1e39).toSingle().has_value());
    EXPECT_EQ(Value(1.1).toSingle(), 1.1f);
}

TEST(Value, TextOfNumbers)
{
    EXPECT_EQ(Value(0.1f).toText(), "0.1");
    EXPECT_EQ(Value(-3).toText(), "-3");
    EXPECT_EQ(Value(2.5).toText(), "2.5");
    EXPECT_EQ(Value(1.0f / 3.0f).toText(), "0.3333333") << "a Single's general text";
    EXPECT_EQ(Value(1.0 / 3.0).toText(), "0.333333333333333") << "a Double's general text";
    EXPECT_EQ(Value(vbTrue).toText(), "True");
    EXPECT_EQ(Value("x").toText(), "x");
}
