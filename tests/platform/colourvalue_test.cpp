#include "platform/colourvalue.h"

#include <gtest/gtest.h>

using namespace quarnel;

TEST(ColourValue, RedInTheLowByte)
{
    struct Case { const char* name; std::int64_t value; QColor colour; };
    const Case cases[] = {
        {"red &H0000FF (hazard-source layer)", 255, QColor(255, 0, 0)},
        {"green &H00C000 (boundary layers)", 49152, QColor(0, 192, 0)},
        {"blue 16711680 (scale bar)", 16711680, QColor(0, 0, 255)},
        {"black", 0, QColor(0, 0, 0)},
        {"white", 16777215, QColor(255, 255, 255)},
        {"mixed", 0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colourFromValue(c.value), c.colour);
        EXPECT_EQ(colourValue(c.colour), c.value);
    }
}
