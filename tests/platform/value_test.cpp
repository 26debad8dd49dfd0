#include "platform/db/value.h"

#include <gtest/gtest.h>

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
