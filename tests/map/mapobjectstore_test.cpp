// What the map reads of a project: outlines, hazard-source marks and the enterprises the
// double-click searches, each in table order.
#include "map/mapobjectstore.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

using namespace quarnel;
using test::FixtureProject;

// There are three enterprises and two population areas, and one of each has no outline. The
// outline lists keep table order and drop the undrawn rows, while the name-and-boundary list keeps
// every row.
TEST(MapObjectStore, OutlinesComeInTableOrderWithoutTheUndrawnRows)
{
    FixtureProject project;
    project.addEnterprise("乙厂", "", "0,0|10,0|10,10|");
    // This one is added with no boundary, so it is missing from the outline list yet appears as
    // rows[1] with an empty boundary.
    project.addEnterprise("未画厂");
    project.addEnterprise("甲厂", "", "20,20|30,20|30,30|");
    test::PopulationAreaFields drawn;
    drawn.outline = "1,1|2,1|2,2|";
    project.addPopulationArea(drawn);
    project.addPopulationArea(test::PopulationAreaFields{});

    EXPECT_EQ(enterpriseOutlines(project.db()), (std::vector<std::string>{"0,0|10,0|10,10|", "20,20|30,20|30,30|"}));
    EXPECT_EQ(populationAreaOutlines(project.db()), std::vector<std::string>{"1,1|2,1|2,2|"});

    const auto rows = enterpriseNamesAndBoundaries(project.db());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "乙厂");
    EXPECT_EQ(rows[1].boundary, "");
    EXPECT_EQ(rows[2].boundary, "20,20|30,20|30,30|");
}

// Marks are filtered by category, not by placement: an unplaced source still gets a mark, and that
// mark's x is empty.
TEST(MapObjectStore, HazardSourceMarksFollowTheEnterpriseFilter)
{
    FixtureProject project;
    const int first = project.addEnterprise("甲厂");
    const int second = project.addEnterprise("乙厂");
    test::HazardSourceFields tank;
    tank.enterpriseId = first;
    tank.x1 = 12.5;
    tank.y1 = 40;
    project.addHazardSource(tank);
    test::HazardSourceFields pipe;
    pipe.enterpriseId = second;
    pipe.category = "管道";
    pipe.route = "0,0|100,0|";
    project.addHazardSource(pipe);
    test::HazardSourceFields unplaced;
    unplaced.enterpriseId = second;
    project.addHazardSource(unplaced);
    // This row is inserted directly so that it has no category, which leaves it out of both the
    // full list and the filtered list.
    project.insert("危险源", {{"qyid", second}, {"危险源名称", "无类别"}});

    const auto all = hazardSourceMarks(project.db(), std::nullopt);
    ASSERT_EQ(all.size(), 3u) << "a source without a category is not marked";
    // The tank set no category, so this is the default that HazardSourceFields supplies.
    EXPECT_EQ(all[0].category, "储罐");
    ASSERT_TRUE(all[0].x && all[0].y);
    EXPECT_FLOAT_EQ(*all[0].x, 12.5f);
    EXPECT_FLOAT_EQ(*all[0].y, 40);
    EXPECT_EQ(all[1].route, "0,0|100,0|");
    EXPECT_FALSE(all[2].x.has_value());

    const auto ofSecond = hazardSourceMarks(project.db(), second);
    ASSERT_EQ(ofSecond.size(), 2u);
    EXPECT_EQ(ofSecond[0].category, "管道");
}
