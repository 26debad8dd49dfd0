#include "platform/core/twips.h"
#include <gtest/gtest.h>

TEST(Twips, FifteenTwipsToAPixelBothWays)
{
    struct Case { double pixels; double twips; };
    const Case cases[] = { {0, 0}, {1, 15}, {640, 9600}, {-2, -30}, {0.5, 7.5} };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(quarnel::pixelsToTwips(c.pixels), c.twips);
        EXPECT_DOUBLE_EQ(quarnel::twipsToPixels(c.twips), c.pixels);
    }
    EXPECT_EQ(quarnel::twipsToWholePixels(22), 1);
    EXPECT_EQ(quarnel::twipsToWholePixels(23), 2);
    EXPECT_EQ(quarnel::twipsToWholePixels(-23), -2);
}
