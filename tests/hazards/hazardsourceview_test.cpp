// A stored hazard source decoded for the panel without a window: the ambient words, the
// containment type and its rate, the category and state items, the pipeline flag, and the
// route points the panel draws.
#include "hazards/hazardsourceview.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

using hazards::HazardSourceView;
using quarnel::db::Value;

namespace {

struct View : ::testing::Test {
    quarnel::test::FixtureProject project;
    quarnel::test::FixtureSystem system;
    int enterprise = project.addEnterprise("甲厂");

    //! A source stored with the fixture's defaults, then `fields` written as the save writes them.
    int source(const quarnel::test::FieldValues& fields)
    {
        quarnel::test::HazardSourceFields defaults;
        defaults.enterpriseId = enterprise;
        const int id = project.addHazardSource(defaults);
        for (const auto& [field, value] : fields)
            project.db().execute("UPDATE 危险源 SET \"" + field + "\"=? WHERE id=?", {value, id});
        return id;
    }
    HazardSourceView view(int id)
    {
        const auto read = hazards::readHazardSourceView(project.db(), &system.db(), id);
        EXPECT_TRUE(read.has_value());
        return read.value_or(HazardSourceView{});
    }
};

} // namespace

TEST_F(View, AmbientValuesShowAsTheEditorsWords)
{
    struct Case {
        const char* from;
        Value temperature;
        Value pressure;
        const char* temperatureText;
        const char* pressureText;
    } cases[] = {
        {"stored ambient, as the save writes it", Value(0.01), Value(0.0), "常温", "常压"},
        {"texts, which the columns take as numbers", Value(".01"), Value("0"), "常温", "常压"},
        {"other values as stored", Value(25.0), Value(0.5), "25", "0.5"},
        {"Null", Value(), Value(), "", ""},
    };
    for (const Case& c : cases) {
        const HazardSourceView v = view(source({{"内部温度", c.temperature}, {"内部压力", c.pressure}}));
        EXPECT_EQ(v.temperatureText, c.temperatureText) << c.from;
        EXPECT_EQ(v.pressureText, c.pressureText) << c.from;
        EXPECT_EQ(v.texts[5] == "" && v.texts[1] == "", c.temperature.isNull()) << c.from << ": boxes keep the text";
    }
}

TEST_F(View, ContainmentSignGivesTheTypeAndTheRate)
{
    struct Case {
        Value stored;
        int index;
        const char* rate;
    } cases[] = {
        {Value(), 0, "0"}, {Value(0.0), 0, "0"}, {Value(1.0), 1, "0"}, {Value(-2.5), 2, "2.5"},
        {Value(-0.0), 0, "0"}, {Value(3.0), 2, "3"}, // a rate stored without its sign reads as mitigation too
    };
    for (const Case& c : cases) {
        const HazardSourceView v = view(source({{"孔初始离上方液位高度", c.stored}}));
        EXPECT_EQ(v.containmentIndex, c.index) << c.stored.toText();
        EXPECT_EQ(v.mitigationText, c.rate) << c.stored.toText();
    }
}

TEST_F(View, CategoryStateAndPipelineFlag)
{
    struct Case {
        Value category;
        Value state;
        const char* item;
        const char* shownState;
        bool pipeline;
    } cases[] = {
        {Value("长压力管道"), Value("1气态"), "长压力管道", "1气态", true},
        {Value("连续进料"), Value("0液态"), "连续进料工艺装置", "0液态", false},
        // the state as the steps read it, by its first character; anything else shows no state,
        // which the save refuses until one is chosen
        {Value(), Value(), "柱形罐", "", false},
        {Value("卧罐"), Value(""), "卧罐", "", false},
        {Value("球形罐"), Value("0"), "球形罐", "0液态", false},
        {Value("长压力管道"), Value("1"), "长压力管道", "1气态", true},
        {Value("长压力管道"), Value("1气"), "长压力管道", "1气态", true},
        {Value("柱形罐"), Value("液态"), "柱形罐", "", false},
        {Value("柱形罐"), Value(" 0液态"), "柱形罐", "", false},
        {Value("柱形罐"), Value("2固态"), "柱形罐", "", false},
        // packaged explosives are solid, whatever is stored: the panel sets it itself
        {Value("爆炸品箱包"), Value("2固态"), "爆炸品箱包", "2固态", false},
        {Value("爆炸品箱包"), Value("0液态"), "爆炸品箱包", "2固态", false},
        {Value("爆炸品箱包"), Value(), "爆炸品箱包", "2固态", false},
        {Value("长压力"), Value("2固态"), "长压力", "", false}, // a stored text that only begins like it
        {Value("间歇"), Value("0液态"), "间歇进料工艺装置", "0液态", false}, // a leading part of a unit
        {Value(""), Value("0液态"), "", "0液态", false}, // no category: no unit, the save asks for one
    };
    for (const Case& c : cases) {
        const HazardSourceView v = view(source({{"危险源类别", c.category}, {"介质状态", c.state}}));
        EXPECT_EQ(v.categoryItem, c.item) << c.category.toText();
        EXPECT_EQ(v.mediumState, c.shownState) << c.category.toText() << " " << c.state.toText();
        EXPECT_EQ(v.pipeline, c.pipeline) << c.category.toText();
    }
}

TEST_F(View, BoxesComponentsSubstanceAndPlace)
{
    system.addSubstance(1535, "液氨");
    const int id = source({{"cell0", Value(-1)}, {"cell4", Value(1)}, {"cell7", Value()}, {"x1", Value(10.5)},
                           {"y1", Value(20.25)}, {"x2", Value()}, {"xy", Value()}});
    const HazardSourceView v = view(id);
    EXPECT_EQ(v.substanceName, "液氨");
    EXPECT_EQ(v.texts[3], "储罐");
    EXPECT_EQ(v.texts[6], "1535");
    EXPECT_EQ(v.texts[4], "100");
    EXPECT_EQ(v.texts[7], "") << "Null shows empty";
    for (std::size_t k = 0; k < v.components.size(); ++k)
        EXPECT_EQ(v.components[k], k == 0 || k == 4) << "cell" << k;
    EXPECT_EQ(v.x1, 10.5);
    EXPECT_EQ(v.y1, 20.25);
    EXPECT_FALSE(v.x2.has_value());
    EXPECT_FALSE(v.route.has_value());

    // no system database or an unknown number: no name
    EXPECT_FALSE(hazards::readHazardSourceView(project.db(), nullptr, id)->substanceName);
    project.db().execute("UPDATE 危险源 SET 物质编号=9999 WHERE id=?", {id});
    EXPECT_FALSE(view(id).substanceName);
    EXPECT_FALSE(hazards::readHazardSourceView(project.db(), &system.db(), 9999)) << "a source that is gone";
}

TEST(DrawnRoute, PointsUpToTheFirstItemWithoutAComma)
{
    struct Case {
        const char* route;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        {"10,20|30.5,40|", {{10, 20}, {30.5, 40}}},
        {"10,20|30,40", {{10, 20}}},           // text after the last "|" is not read
        {"10,20|junk|30,40|", {{10, 20}}},     // an item without "," ends the route
        {"1 0,2x|", {{10, 2}}},               // each part read by Val
        {"", {}},
        {"|", {}},
    };
    for (const Case& c : cases) {
        const auto points = hazards::drawnRoutePoints(c.route);
        ASSERT_EQ(points.size(), c.points.size()) << c.route;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, c.points[i].first) << c.route;
            EXPECT_EQ(points[i].y, c.points[i].second) << c.route;
        }
    }
}
