#include "map/mapviewrules.h"

#include <gtest/gtest.h>

using namespace quarnel;

TEST(MapViewRules, ScrollRangeFromPictureExtent)
{
    struct Case { const char* name; float extent; int minimum, maximum, smallStep; };
    const Case cases[] = {
        {"1000 units (worked example)", 1000, -50, 100, 10},
        {"1005 units: Int drops the rest (worked example)", 1005, -50, 100, 10},
        {"maximum 5: the half goes to the even -2 (worked example)", 50, -2, 5, 0},
        {"maximum 7: the half goes to the even -4 (worked example)", 79, -4, 7, 0},
        {"empty picture", 0, 0, 0, 0},
        {"9000 units", 9000, -450, 900, 90},
        {"just under the 16-bit limit", 327679, -16384, 32767, 3276},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollRange r = scrollRangeFor(c.extent);
        EXPECT_EQ(r.minimum, c.minimum);
        EXPECT_EQ(r.maximum, c.maximum);
        EXPECT_EQ(r.smallStep, c.smallStep);
    }
    EXPECT_EQ(ScrollRange::largeStep, 50);
}

TEST(MapViewRules, ScrollValueMovesPictureTenUnitsPerStep)
{
    EXPECT_FLOAT_EQ(pictureOffsetForScrollValue(37), -370);
    EXPECT_FLOAT_EQ(pictureOffsetForScrollValue(-3), 30);
    EXPECT_FLOAT_EQ(pictureOffsetForScrollValue(0), 0);
}

TEST(MapViewRules, ScaleBarChoice)
{
    const auto fixed500 = [](const std::string&) { return 500.0f; };
    struct Case { const char* name; float height, scale; long metres; float length; };
    const Case cases[] = {
        {"900 m picture, label 500 wide: 100 m (worked example)", 9000, 10, 100, 1000},
        {"mapScale 0.5, label 500 wide: 1100 m (worked example)", 9000, 0.5f, 1100, 550},
        {"a picture 80 m high gets 10 m (worked example)", 800, 10, 10, 100},
        {"exactly 100 m high gets 10 m", 1000, 10, 10, 100},
        {"100.1 m high gets at least 100 m", 1001, 10, 100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleBarChoice s = chooseScaleBar(c.height, c.scale, fixed500);
        EXPECT_EQ(s.metres, c.metres);
        EXPECT_FLOAT_EQ(s.length, c.length);
        EXPECT_EQ(s.caption, scaleBarCaption(c.metres));
    }
}

TEST(MapViewRules, ScaleBarMeasuresEachCaption)
{
    // a caption that grows with its number: 100 twips per character
    const auto perChar = [](const std::string& caption) {
        return 100.0f * static_cast<float>(caption.size());
    };
    // "100米" is 6 bytes: 600 + 10 > 100 * 1; at scale 7 the first fit is 100 m (700 >= 610)
    EXPECT_EQ(chooseScaleBar(100000, 7, perChar).metres, 100);
    // at scale 1: 600 m needs 610 > 600, 700 m is the first with 610 <= 700
    EXPECT_EQ(chooseScaleBar(100000, 1, perChar).metres, 700);
}

TEST(MapViewRules, ScaleBarGivesUpAtTenThousandKilometres)
{
    const auto huge = [](const std::string&) { return 1e12f; };
    const ScaleBarChoice s = chooseScaleBar(100000, 1, huge);
    EXPECT_EQ(s.metres, 10000000);
    EXPECT_EQ(s.caption, "10000000米");
    EXPECT_FLOAT_EQ(s.length, 1e7f);
}

TEST(MapViewRules, CaptionIsPlainDigits)
{
    EXPECT_EQ(scaleBarCaption(300), "300米");
    EXPECT_EQ(scaleBarCaption(10000), "10000米");
    EXPECT_EQ(scaleBarCaption(1200), "1200米");
}

TEST(MapViewRules, TypedZoomAcceptedAndRefused)
{
    struct Case { const char* text; ZoomCheck expected; float zoom; };
    const Case cases[] = {
        {"0.2", ZoomCheck::Accepted, 0.2f},
        {"2.5", ZoomCheck::Accepted, 2.5f},
        {"1", ZoomCheck::Accepted, 1.0f},
        {" 1.5 ", ZoomCheck::Accepted, 1.5f},
        {"2e-1", ZoomCheck::Accepted, 0.2f},
        {"0.19", ZoomCheck::OutOfRange, 0},
        {"2.51", ZoomCheck::OutOfRange, 0},
        {"-1", ZoomCheck::OutOfRange, 0},
        {"0", ZoomCheck::OutOfRange, 0},
        {"abc", ZoomCheck::NotANumber, 0},
        {"", ZoomCheck::NotANumber, 0},
        {"   ", ZoomCheck::NotANumber, 0},
        {"1.5x", ZoomCheck::NotANumber, 0},
        {"1,5", ZoomCheck::NotANumber, 0},
        {"nan", ZoomCheck::NotANumber, 0},
        {"1e999", ZoomCheck::NotANumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float zoom = -7;
        EXPECT_EQ(checkTypedZoom(c.text, zoom), c.expected);
        if (c.expected == ZoomCheck::Accepted)
            EXPECT_FLOAT_EQ(zoom, c.zoom);
        else
            EXPECT_FLOAT_EQ(zoom, -7) << "a refused value leaves the zoom alone";
    }
}

TEST(MapViewRules, FitZoomTakesTheSmallerRatio)
{
    // a picture twice as wide as the viewport and exactly as high gets 0.5 (worked example)
    EXPECT_FLOAT_EQ(*fitZoom(6000, 4000, 12000, 4000), 0.5f);
    // a small picture gets more than 2.5: the fitted factor is never refused
    EXPECT_FLOAT_EQ(*fitZoom(6000, 4000, 1000, 1000), 4.0f);
    EXPECT_FLOAT_EQ(*fitZoom(3000, 6000, 1000, 1000), 3.0f);
    EXPECT_FALSE(fitZoom(6000, 4000, 0, 1000).has_value());
    EXPECT_FALSE(fitZoom(6000, 4000, 1000, 0).has_value());
}
