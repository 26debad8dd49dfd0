// Registering a layout drawing: the placement from two pairs of points, and its row.
#include "map/layoutregistration.h"
#include "map/maptransform.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

using namespace quarnel;

// The expected placement follows from the worked example: the picks lie d = 5000 units apart for
// world points D = 500 m apart, so the scale is d / D = 10. Origin (0, 100) fits X = (x −
// originX)·10 and Y = height − (y − originY)·10, since point 1 gives 1000 = 100·10 and 5000 = 6000
// − (200 − 100)·10.
TEST(LayoutRegistration, ThePlacementMapsPickedPointsOntoTheirWorldPoints)
{
    // Picked points and height are in units of the picture as shown at that zoom, so each case
    // scales all three together.
    struct Case {
        const char* name;
        float zoom;
        PicturePoint p1, p2;
        float height;
    };
    // worked example: world (100, 200) and (400, 600), D = 500 m; picked at (1000, 5000)
    // and (4000, 1000) on a 6000-unit picture at zoom 1, d = 5000
    const Case cases[] = {
        {"worked example at zoom 1", 1, {1000, 5000}, {4000, 1000}, 6000},
        {"the same drawing picked at zoom 2", 2, {2000, 10000}, {8000, 2000}, 12000},
        {"the same drawing picked at zoom 0.5", 0.5f, {500, 2500}, {2000, 500}, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistrationResult r =
            computeLayoutRegistration({"100", "200", "400", "600"}, c.p1, c.p2, c.height, c.zoom);
        ASSERT_EQ(r.problem, RegistrationProblem::None);
        // The scale is the same at every zoom: at zoom 2 the picks are 10000 apart, and 10000 /
        // 500 / 2 = 10.
        EXPECT_FLOAT_EQ(r.placement.imageScale, 10);
        EXPECT_FLOAT_EQ(r.placement.originX, 0);
        EXPECT_FLOAT_EQ(r.placement.originY, 100);
        // point 2 of the drawing, shown at zoom 1, lies at world (400, 600)
        const WorldPoint second = MapTransform(r.placement.imageScale, r.placement.originX, r.placement.originY,
                                               c.height / c.zoom)
                                      .toWorld(c.p2.x / c.zoom, c.p2.y / c.zoom);
        // Dividing the pick and the height by the zoom brings them back to zoom 1, e.g. (8000,
        // 2000) on 12000 at zoom 2 becomes (4000, 1000) on 6000.
        EXPECT_NEAR(second.x, 400, 1e-3);
        EXPECT_NEAR(second.y, 600, 1e-3);
    }
}

// The four texts are the world x and y of point 1, then of point 2. An empty text, a comma or a
// letter in a number refuses the input, as do picks or world points that coincide, since either
// gives a distance of 0.
TEST(LayoutRegistration, RefusedInputsNameTheirProblem)
{
    struct Case {
        const char* name;
        std::array<std::string, 4> texts;
        PicturePoint p2;
        const char* message;
    };
    const Case cases[] = {
        {"first x", {"a", "200", "400", "600"}, {4000, 1000}, "第一点的相对坐标X值输入错误！"},
        {"first y", {"100", "", "400", "600"}, {4000, 1000}, "第一点的相对坐标Y值输入错误！"},
        {"second x", {"100", "200", "4,0", "600"}, {4000, 1000}, "第二点的相对坐标X值输入错误！"},
        {"second y", {"100", "200", "400", "6o0"}, {4000, 1000}, "第二点的相对坐标Y值输入错误！"},
        {"the picked points coincide", {"100", "200", "400", "600"}, {1000, 5000}, "选择的两个点距离太近，请重新选择！"},
        {"the world points coincide", {"100", "200", "100", "200"}, {4000, 1000}, "两个点的相对坐标值不能相同，请重新输！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Point 1 is always picked at (1000, 5000) on a 6000-unit picture at zoom 1; only the
        // second pick varies.
        const RegistrationResult r = computeLayoutRegistration(c.texts, {1000, 5000}, c.p2, 6000, 1);
        EXPECT_EQ(registrationMessage(r.problem), c.message);
    }
}

TEST(LayoutRegistration, TheRegionalMapGivesTheReferencePointsAtAnyZoom)
{
    // hand-worked: scale 10 on a 4500-unit picture; at zoom 2 positions and height double
    const WorldPoint atOne = regionalMapWorldPoint({1000, 2500}, 4500, 10);
    const WorldPoint atTwo = regionalMapWorldPoint({2000, 5000}, 9000, 20);
    EXPECT_FLOAT_EQ(atOne.x, 100);
    EXPECT_FLOAT_EQ(atOne.y, 200);
    EXPECT_FLOAT_EQ(atTwo.x, 100);
    EXPECT_FLOAT_EQ(atTwo.y, 200);
}

TEST(LayoutRegistration, TheRowKeepsTheRegistration)
{
    test::FixtureProject project;
    const int id = project.addEnterprise("甲化工厂", "", "1,2|3,4|5,6|");
    // The placement is given as scale, left, bottom, as the reads below check.
    storeLayoutRegistration(project.db(), id, "PLAN.BMP", {10, 0, 100});
    const std::optional<StoredLayout> stored = readStoredLayout(project.db(), id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->drawing, "PLAN.BMP");
    EXPECT_EQ(stored->left, 0.0f);
    EXPECT_EQ(stored->bottom, 100.0f);
    EXPECT_EQ(stored->scale, 10.0f);
    // Storing the registration leaves the boundary text written by addEnterprise untouched.
    EXPECT_EQ(stored->boundary, "1,2|3,4|5,6|");
    // id + 1 names no row, so storing must throw and reading must give an empty optional.
    EXPECT_ANY_THROW(storeLayoutRegistration(project.db(), id + 1, "PLAN.BMP", {10, 0, 100}))
        << "a missing row is reported, not silently skipped";
    EXPECT_FALSE(readStoredLayout(project.db(), id + 1));
}
