#include "map/geometry/cloudoutlines.h"
#include "map/geometry/pointlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace quarnel::geometry;

namespace {

struct Vertex {
    float x, y;
};

std::vector<Vertex> row(const CloudOutlineTables& t, int k)
{
    std::vector<Vertex> vertices;
    for (int j = 0; j < t.x.columns(); ++j) {
        vertices.push_back({t.x(k, j), t.y(k, j)});
    }
    return vertices;
}

void expectRow(const CloudOutlineTables& t, int k, const std::vector<Vertex>& expected, const char* source)
{
    const std::vector<Vertex> actual = row(t, k);
    ASSERT_EQ(actual.size(), expected.size()) << source;
    for (size_t j = 0; j < actual.size(); ++j) {
        EXPECT_NEAR(actual[j].x, expected[j].x, 1e-5) << source << " column " << j;
        EXPECT_NEAR(actual[j].y, expected[j].y, 1e-5) << source << " column " << j;
    }
}

constexpr double sector = std::numbers::pi / 16; // half a 22.5-degree wind sector

} // namespace

TEST(BuildCloudOutlineText, Cases)
{
    struct Case { const char* source; const char* profile; double a, r; const char* expected; };
    const Case cases[] = {
        {"worked example", "0,0|10,2|20,0|", 0, 0, "0.00,0.00|10.00,2.00|20.00,0.00|10.00,-2.00|"},
        {"worked example: turned north", "0,0|10,2|20,0|", 0, std::numbers::pi / 2,
         "0.00,0.00|-2.00,10.00|0.00,20.00|2.00,10.00|"},
        {"worked example: interior point on the axis removed", "0,0|5,0|10,2|20,0|", 0, 0,
         "0.00,0.00|10.00,2.00|20.00,0.00|10.00,-2.00|"},
        {"worked example: consecutive interior points on the axis removed", "0,0|3,0|5,0|10,2|20,0|", 0, 0,
         "0.00,0.00|10.00,2.00|20.00,0.00|10.00,-2.00|"},
        {"worked example: two points", "0,0|20,0|", 0, 0, ""},
        {"worked example: axis points only", "0,0|5,0|20,0|", 0, 0, ""},
        {"empty profile", "", 0, 0, ""},
        {"one point", "0,0|", sector, 1, ""},
        // hand-computed: cos(pi/16) = 0.98078528, sin(pi/16) = 0.19509032
        {"widened by pi/16: two more vertices, the tip on the axis", "0,0|10,2|20,0|", sector, 0,
         "0.00,0.00|9.42,3.91|19.62,3.90|20.00,0.00|19.62,-3.90|9.42,-3.91|"},
        {"profile model output with five points", "0,0|50,12.5|120,20|200,15|280,6|350,0|", 0, 0,
         "0.00,0.00|50.00,12.50|120.00,20.00|200.00,15.00|280.00,6.00|350.00,0.00|280.00,-6.00|"
         "200.00,-15.00|120.00,-20.00|50.00,-12.50|"},
        {"two decimals round half away from zero", "0,0|10.125,2.005|20,0|", 0, 0,
         "0.00,0.00|10.13,2.01|20.00,0.00|10.13,-2.01|"},
    };
    for (const auto& c : cases) {
        std::string text = c.profile;
        BuildCloudOutlineText(text, c.a, c.r);
        EXPECT_EQ(text, c.expected) << c.source;
    }
}

TEST(BuildCloudOutlineText, BadCoordinateFailsAndKeepsTheText)
{
    std::string text = "0,0|10,x|20,0|";
    EXPECT_THROW(BuildCloudOutlineText(text, 0, 0), PointListError);
    EXPECT_EQ(text, "0,0|10,x|20,0|");
}

TEST(BuildCloudOutlines, WorkedExamples)
{
    CloudOutlineTables t;
    const std::vector<std::string> one{"0,0|10,2|20,0|"};
    BuildCloudOutlines(one, t, 0);
    ASSERT_EQ(t.x.rows(), 2);
    expectRow(t, 1, {{0, 0}, {10, 2}, {20, 0}, {20, 0}, {20, 0}, {10, -2}, {-1, -1}},
              "worked example: last point, tip and mirror coincide");
    expectRow(t, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, "row 0 stays 0");
    EXPECT_EQ(CloudOutlineVertexCount(t, 1), 6);

    const std::vector<std::string> offSource{"3,1|10,2|20,0|"};
    BuildCloudOutlines(offSource, t, 0);
    expectRow(t, 1, {{0, 0}, {10, 2}, {20, 0}, {20, 0}, {20, 0}, {10, -2}, {-1, -1}},
              "worked example: the profile's first point is replaced by the source");
}

TEST(BuildCloudOutlines, ProfilesOfDifferentLengths)
{
    CloudOutlineTables t;
    const std::vector<std::string> two{"0,0|10,2|20,0|", "0,0|5,1|10,3|15,2|30,0|"};
    BuildCloudOutlines(two, t, 0);
    EXPECT_EQ(t.x.rows(), 3);
    EXPECT_EQ(t.x.columns(), 11); // worked example: columns 0 to 10
    EXPECT_EQ(CloudOutlineVertexCount(t, 1), 6);
    EXPECT_EQ(CloudOutlineVertexCount(t, 2), 10);
    expectRow(t, 1, {{0, 0}, {10, 2}, {20, 0}, {20, 0}, {20, 0}, {10, -2}, {-1, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
              "first cloud, columns after the marker stay 0");
    expectRow(t, 2, {{0, 0}, {5, 1}, {10, 3}, {15, 2}, {30, 0}, {30, 0}, {30, 0}, {15, -2}, {10, -3}, {5, -1}, {-1, -1}},
              "second cloud");
}

TEST(BuildCloudOutlines, WideningTurnsTheUpperEdgeOnly)
{
    CloudOutlineTables t;
    const std::vector<std::string> one{"0,0|10,2|20,0|"};
    BuildCloudOutlines(one, t, sector);
    // hand-computed turns by pi/16: (10, 2) -> (9.4176722, 3.9124738), (20, 0) -> (19.6157056, 3.9018064)
    expectRow(t, 1,
              {{0, 0}, {9.4176722f, 3.9124738f}, {19.6157056f, 3.9018064f}, {20, 0}, {19.6157056f, -3.9018064f},
               {9.4176722f, -3.9124738f}, {-1, -1}},
              "widened");
}

TEST(BuildCloudOutlines, ProfilesWithoutTwoPoints)
{
    // Mended: without a profile of two points the tables used to stay undimensioned while the
    // end marker was still written; now every row holds the source point and the end marker.
    CloudOutlineTables t;
    const std::vector<std::string> none{"", "5,5|"};
    BuildCloudOutlines(none, t, 0);
    ASSERT_EQ(t.x.rows(), 3);
    ASSERT_EQ(t.x.columns(), 3);
    for (int k = 1; k <= 2; ++k) {
        expectRow(t, k, {{0, 0}, {-1, -1}, {0, 0}}, "source point and end marker");
        EXPECT_EQ(CloudOutlineVertexCount(t, k), 1);
    }
    // a short profile beside a longer one: an outline without area
    const std::vector<std::string> mixed{"0,0|", "0,0|10,2|20,0|"};
    BuildCloudOutlines(mixed, t, 0);
    EXPECT_EQ(CloudOutlineVertexCount(t, 1), 1);
    EXPECT_EQ(CloudOutlineVertexCount(t, 2), 6);
    // no profile at all
    BuildCloudOutlines({}, t, 0);
    EXPECT_EQ(t.x.rows(), 1);
}

TEST(BuildCloudOutlines, BadCoordinateFails)
{
    CloudOutlineTables t;
    const std::vector<std::string> bad{"0,0|a,2|20,0|"};
    EXPECT_THROW(BuildCloudOutlines(bad, t, 0), PointListError);
}

TEST(BuildCloudOutlineText, BeyondTheSingleRangeIsNoOutline)
{
    // fuzz: a profile near the top of the single range, turned or widened, wrote coordinates
    // that no reader takes back ("Infinity", or a fixed text beyond the single range)
    struct Case { const char* source; const char* profile; double a, r; };
    const Case cases[] = {
        {"fuzz: turned by 45 degrees", "0,0|3e38,3e38|3.4e38,0|", 0, std::numbers::pi / 4},
        {"fuzz: widened", "0,0|3.4e38,3e38|3.4e38,0|", sector, 0},
    };
    for (const auto& c : cases) {
        std::string text = c.profile;
        BuildCloudOutlineText(text, c.a, c.r);
        EXPECT_EQ(text, "") << c.source;
    }
    // within the range the outline is written and reads back
    std::string text = "0,0|1e30,1e30|2e30,0|";
    BuildCloudOutlineText(text, 0, std::numbers::pi / 4);
    ASSERT_FALSE(text.empty());
    EXPECT_NO_THROW(ParsePointList(text)) << text;

    // turned a little, a vertex at the largest float lands a little beyond it, short of the
    // edge where a single rounds to infinity: written, it reads back as the largest float
    std::string top = "0,0|3.4028234663852886e38,-3.4028234663852886e38|1,0|";
    BuildCloudOutlineText(top, 0, 1e-8);
    ASSERT_FALSE(top.empty());
    const PointList read = ParsePointList(top);
    ASSERT_EQ(read.count(), 4) << top;
    EXPECT_EQ(read.xs[1], std::numeric_limits<float>::max()) << top;
    EXPECT_EQ(read.ys[3], std::numeric_limits<float>::max()) << top;
}
