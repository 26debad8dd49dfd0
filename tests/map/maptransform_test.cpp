#include "map/maptransform.h"

#include <gtest/gtest.h>

using quarnel::MapTransform;

namespace {

struct Case {
    const char* name;
    float mapScale, originX, originY, height; // transform
    float x, y;                               // world [m]
    float X, Y;                               // picture [twips]
};

// Values worked by hand from X = (x - x0) * s, Y = H - (y - y0) * s, except where noted.
const Case cases[] = {
    {"regional map at zoom 1, scale 10", 10, 0, 0, 6000, 100, 200, 1000, 4000},
    {"regional map at zoom 0.5 (scale 5)", 5, 0, 0, 3000, 100, 200, 500, 2000},
    {"zoom 2.5 of scale 10", 25, 0, 0, 15000, 37.5f, 100, 937.5f, 12500},
    {"zoom 0.2 of scale 7.5, shifted origin", 1.5f, -50, 20, 900, 150, 320, 300, 450},
    {"layout drawing registered at (0, 100): its point 1", 10, 0, 100, 6000, 100, 200, 1000, 5000},
    {"layout drawing registered at (0, 100): its point 2 (registration example)", 10, 0, 100,
     6000, 400, 600, 4000, 1000},
    {"a point left of and above the picture", 2, 1000, 1000, 400, 900, 1300, -200, -200},
    {"fractions are kept, nothing snapped", 3, 0, 0, 100, 0.1f, 0.2f, 0.3f, 99.4f},
};

} // namespace

TEST(MapTransform, WorldToPictureAtSeveralZoomsAndOrigins)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapTransform t(c.mapScale, c.originX, c.originY, c.height);
        const auto p = t.toPicture(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.X);
        EXPECT_FLOAT_EQ(p.y, c.Y);
    }
}

TEST(MapTransform, PictureToWorldAtSeveralZoomsAndOrigins)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapTransform t(c.mapScale, c.originX, c.originY, c.height);
        ASSERT_TRUE(t.canConvertToWorld());
        const auto w = t.toWorld(c.X, c.Y);
        EXPECT_NEAR(w.x, c.x, 1e-5f * (1 + std::abs(c.x)));
        EXPECT_NEAR(w.y, c.y, 1e-5f * (1 + std::abs(c.y)));
    }
}

TEST(MapTransform, HeightIsTheOneAtConversionTime)
{
    // the same world point moves down with a taller picture: Y counts from the top
    const MapTransform shorter(10, 0, 0, 1000);
    const MapTransform taller(10, 0, 0, 1500);
    EXPECT_FLOAT_EQ(taller.toPicture(10, 10).y - shorter.toPicture(10, 10).y, 500);
    EXPECT_FLOAT_EQ(taller.toPicture(10, 10).x, shorter.toPicture(10, 10).x);
}

TEST(MapTransform, RadiusInMetresScalesByMapScale)
{
    // a zone of 100 m at mapScale 0.5 is 50 twips on the picture
    EXPECT_FLOAT_EQ(MapTransform(0.5f, 3, 4, 100).lengthToPicture(100), 50);
}

TEST(MapTransform, UnregisteredDrawingHasNoWorldConversion)
{
    EXPECT_FALSE(MapTransform(0, 0, 0, 6000).canConvertToWorld());
    EXPECT_TRUE(MapTransform(0.01f, 0, 0, 6000).canConvertToWorld());
}
