// The checks of a hazard-source save: every message in its order, with the value that
// triggers it, and the texts the checks fill in.
#include "hazards/hazardsourcecheck.h"

#include "hazards/hazardsourceformlayout.h"

#include <gtest/gtest.h>

using hazards::Category;
using hazards::HazardSourceForm;

namespace {

//! A panel laid out for category k with valid values: a tank-like source of 100 m³ with
//! pipe and vessel checked.
HazardSourceForm formOf(Category k)
{
    // The layout helper sets the captions, the shown boxes (box 6 is never shown) and the category
    // text from the category's layout. The lines below then give each of the ten text boxes a
    // valid value and check only the components that the category's rule allows.
    HazardSourceForm f = quarnel::test::laidOutForm(k);
    const auto& layout = hazards::categoryLayout(k);
    // The state keeps its leading digit. The same word without the digit is refused as if no state
    // had been chosen (see the case "a storage state that is neither liquid nor gas").
    f.mediumState = "0液态";
    // The indices used by these tests are: 0 pipe diameter, 1 pressure, 2 bund area, 3 name, 4
    // volume, 5 temperature, 6 substance number, 7 flow and 8 count. The default pressure of 0 is
    // replaced below for the branches whose categories must stay at or above 0.2 MPa.
    f.texts = {"100", "0", "0", "储罐1", "100", "0.01", "1000", "0", "1", "10"};
    // A vessel-only panel gets box 4 and a pressure of 1.6, which is above the 0.2 MPa floor that
    // the boiler, cylinder and pressure-vessel cases check.
    if (layout.components == hazards::ComponentRule::VesselOnly) {
        f.components[4] = true;
        f.texts[1] = "1.6";
    } else if (layout.components == hazards::ComponentRule::PipeOnly) {
        // A pipe-only panel also needs a flow above 0. The 2.5 kg/s here is what makes the
        // pipeline volume come out as 600 × 2.5 = 1500 in FilledAndRewrittenTexts.
        f.components[0] = true;
        f.texts[1] = "1.6";
        f.texts[7] = "2.5";
    } else if (layout.components != hazards::ComponentRule::NoneChecked) {
        // The process units may not take box 4 (see the refusal for the unit checking its own
        // box), so they get the pipe only. Every other category gets pipe and vessel, as in the
        // store tests' tank record.
        f.components[0] = true;
        f.components[4] = k != Category::ContinuousUnit && k != Category::BatchUnit;
        // A flow of 1 keeps the continuous unit's outlet flow inside its range of more than 0 up
        // to 100000.
        f.texts[7] = "1";
    }
    return f;
}

// The form is taken by value because the check rewrites the texts it is given. "pass" stands in
// for an empty refusal, so each case can compare a single string.
std::string refusal(HazardSourceForm f, const std::string& meanTemperature = "")
{
    return hazards::checkHazardSource(f, meanTemperature).refusal.value_or("pass");
}

} // namespace

TEST(HazardSourceCheck, EveryCategoryPassesWithValidValues)
{
    // Each category index from 0 up to categoryCount must pass with the defaults from formOf. The
    // item text in the failure output names the category that did not pass.
    for (int k = 0; k < hazards::categoryCount; ++k) {
        EXPECT_EQ(refusal(formOf(static_cast<Category>(k))), "pass") << hazards::categoryLayout(k).itemText;
    }
}

// Each case starts from a valid form and breaks one or two values. When two values are broken, the
// expected message shows which check runs first: the substance before the state, and the state
// before the components.
TEST(HazardSourceCheck, MessagesInTheirOrder)
{
    struct Case {
        const char* what;
        Category category;
        // A plain function pointer is enough here, because captureless lambdas convert to one.
        void (*change)(HazardSourceForm&);
        const char* message;
    } cases[] = {
        {"no substance", Category::VerticalTank, [](HazardSourceForm& f) { f.texts[6] = ""; }, "存储物质没有填写！"},
        // the box shows no state where the stored one is none the steps read as a liquid or a gas
        {"no storage state", Category::Pipeline, [](HazardSourceForm& f) { f.mediumState = ""; },
         "存储物质状态没有选择！"},
        {"a storage state that is neither liquid nor gas", Category::VerticalTank,
         [](HazardSourceForm& f) { f.mediumState = "液态"; }, "存储物质状态没有选择！"},
        {"the substance before the state", Category::VerticalTank,
         [](HazardSourceForm& f) {
             // With both the substance and the state empty, only the substance message is
             // expected.
             f.mediumState = "";
             f.texts[6] = "";
         },
         "存储物质没有填写！"},
        {"the state before the components", Category::VerticalTank,
         [](HazardSourceForm& f) {
             f.mediumState = "";
             // Clearing every component would give the component message on its own, but the empty
             // state is reported first.
             f.components = {};
         },
         "存储物质状态没有选择！"},
        // packaged explosives are solid: the panel sets it
        {"packaged explosives take no state from the box", Category::Explosives,
         [](HazardSourceForm& f) { f.mediumState = "2固态"; }, "pass"},
        {"no component", Category::VerticalTank, [](HazardSourceForm& f) { f.components = {}; },
         "泄漏部件至少选一种！"},
        {"diameter empty with two components", Category::VerticalTank, [](HazardSourceForm& f) { f.texts[0] = " "; },
         "附属管道内径(mm)： 没有填写！"},
        {"volume not a number", Category::Sphere, [](HazardSourceForm& f) { f.texts[4] = "1,5"; },
         "储罐容积(立方米)： 必须填写数字！"},
        {"hidden box not checked", Category::Boiler, [](HazardSourceForm& f) { f.texts[0] = "abc"; }, "pass"},
        {"mitigation rate not a number", Category::VerticalTank,
         [](HazardSourceForm& f) {
             // Containment type 2 with the mitigation box shown is what makes the rate be read. A
             // rate of "x" is refused, while the hidden-box case above shows that a box which is
             // not checked is not read.
             f.containmentIndex = 2;
             f.mitigationShown = true;
             f.mitigationText = "x";
         },
         "事故处理装置消减泄漏气体的最大速率填写错误，请修改！"},
        {"boiler at 0.19 MPa", Category::Boiler, [](HazardSourceForm& f) { f.texts[1] = "0.19"; },
         "锅炉的内部压力不能小于0.2！"},
        {"pipeline at 0.19 MPa", Category::Pipeline, [](HazardSourceForm& f) { f.texts[1] = "0.19"; },
         "长压力管道的内部压力不能小于0.2！"},
        {"cylinder at 0.19 MPa", Category::Cylinder, [](HazardSourceForm& f) { f.texts[1] = "0.19"; },
         "压力钢瓶的内部压力不能小于0.2！"},
        {"pressure vessel at 0 MPa", Category::PressureVessel, [](HazardSourceForm& f) { f.texts[1] = "0"; },
         "压力容器的内部压力不能小于0.2！"},
        {"boiler at 0.2 MPa", Category::Boiler, [](HazardSourceForm& f) { f.texts[1] = "0.2"; }, "pass"},
        {"pipeline without flow", Category::Pipeline, [](HazardSourceForm& f) { f.texts[7] = "0"; },
         "管道工作流量(Kg/s) 超出允许范围（大于0且不超过100000）！"},
        {"continuous unit without volume", Category::ContinuousUnit, [](HazardSourceForm& f) { f.texts[4] = "0"; },
         "装置容积(立方米) 超出允许范围（大于0且不超过100000000）！"},
        {"count of 0", Category::Sphere, [](HazardSourceForm& f) { f.texts[8] = "0"; },
         "储罐数量(个) 超出允许范围（1～32767）！"},
        {"count beyond a whole number", Category::Sphere, [](HazardSourceForm& f) { f.texts[8] = "3e9"; },
         "储罐数量(个) 超出允许范围（1～32767）！"},
        {"explosives: count beyond a whole number", Category::Explosives,
         [](HazardSourceForm& f) { f.texts[8] = "-1e12"; }, "包装物数(个) 超出允许范围（1～32767）！"},
        {"diameter of 0 with a pipe", Category::VerticalTank, [](HazardSourceForm& f) { f.texts[0] = "0"; },
         "附属管道内径(mm) 超出允许范围（大于0且不超过10000）！"},
        {"continuous unit without flow", Category::ContinuousUnit, [](HazardSourceForm& f) { f.texts[7] = "0"; },
         "出口管道工作流量(Kg/s) 超出允许范围（大于0且不超过100000）！"},
        {"diameter below 5 mm", Category::VerticalTank, [](HazardSourceForm& f) { f.texts[0] = "4.9"; },
         "附属管道内径(mm)：没有填写或小于5mm！请填写。"},
        {"pipeline: empty diameter", Category::Pipeline, [](HazardSourceForm& f) { f.texts[0] = ""; },
         "管道内径(mm)：没有填写或小于5mm！请填写。"},
        {"only the vessel: empty diameter", Category::VerticalTank,
         [](HazardSourceForm& f) {
             // Unchecking the pipe leaves only the vessel, so the empty diameter is not checked at
             // all. By contrast, 4.9 mm is refused while the pipe stays checked.
             f.components[0] = false;
             f.texts[0] = "";
         },
         "pass"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh form, so no change carries over to the next case.
        HazardSourceForm f = formOf(c.category);
        c.change(f);
        EXPECT_EQ(refusal(f), c.message) << c.what;
    }
}

// The category text must equal one of the list's item texts. The stored short form of a unit, a
// leading part of an item, or an empty text is refused. A checked box outside the category's panel
// is refused with both the category and the component named in the message.
TEST(HazardSourceCheck, OnlyACategoryOfTheListWithItsOwnComponents)
{
    struct Case {
        const char* what;
        Category category;
        void (*change)(HazardSourceForm&);
        const char* message;
    } cases[] = {
        // texts the steps would read back as a process unit, or that no step knows
        {"no category", Category::Cylinder, [](HazardSourceForm& f) { f.categoryText = ""; },
         "危险源类别必须从列表中选择！"},
        {"the stored form of a unit", Category::ContinuousUnit, [](HazardSourceForm& f) { f.categoryText = "连续进料"; },
         "危险源类别必须从列表中选择！"},
        {"a leading part", Category::BatchUnit, [](HazardSourceForm& f) { f.categoryText = "间"; },
         "危险源类别必须从列表中选择！"},
        {"another word", Category::Cylinder, [](HazardSourceForm& f) { f.categoryText = "钢瓶"; },
         "危险源类别必须从列表中选择！"},
        // boxes the category's panel never offers
        {"a pressure vessel with a pipe", Category::PressureVessel, [](HazardSourceForm& f) { f.components[0] = true; },
         "危险源类别“压力容器”不能选择泄漏部件“管道”！"},
        {"a cylinder with a pump", Category::Cylinder, [](HazardSourceForm& f) { f.components[2] = true; },
         "危险源类别“压力钢瓶”不能选择泄漏部件“离心泵”！"},
        {"a package store with its vessel", Category::Explosives, [](HazardSourceForm& f) { f.components[4] = true; },
         "危险源类别“爆炸品箱包”不能选择泄漏部件“容器本身”！"},
        {"a pipeline with a valve", Category::Pipeline, [](HazardSourceForm& f) { f.components[1] = true; },
         "危险源类别“长压力管道”不能选择泄漏部件“阀门”！"},
        {"a tank with a filter", Category::Sphere, [](HazardSourceForm& f) { f.components[7] = true; },
         "危险源类别“球形罐”不能选择泄漏部件“过滤器”！"},
        {"a unit with the unit itself", Category::BatchUnit, [](HazardSourceForm& f) { f.components[4] = true; },
         "危险源类别“间歇进料工艺装置”不能选择泄漏部件“装置本身”！"},
        // and those it offers
        {"a tank with its valve", Category::HorizontalTank, [](HazardSourceForm& f) { f.components[1] = true; },
         "pass"},
        {"a unit with every other box", Category::ContinuousUnit,
         [](HazardSourceForm& f) {
             // The continuous unit accepts every box except box 4, its own unit.
             f.components.fill(true);
             f.components[4] = false;
         },
         "pass"},
    };
    for (const auto& c : cases) {
        HazardSourceForm f = formOf(c.category);
        c.change(f);
        EXPECT_EQ(refusal(f), c.message) << c.what;
    }
}

TEST(HazardSourceCheck, FilledAndRewrittenTexts)
{
    HazardSourceForm f = formOf(Category::VerticalTank);
    // An empty count, a blank name and a blank mitigation rate do not refuse the save. The check
    // fills them in, as the expectations below show.
    f.texts[8] = "";
    f.texts[3] = "  ";
    f.mitigationText = " ";
    auto r = hazards::checkHazardSource(f, "");
    EXPECT_FALSE(r.refusal);
    EXPECT_EQ(f.texts[8], "1") << "an empty count is one unit";
    EXPECT_EQ(f.texts[3], "0") << "an empty name becomes 0";
    EXPECT_EQ(f.mitigationText, "0");
    EXPECT_EQ(r.values.unitCount, 1);
    // With no mean temperature given, the ambient temperature falls back to 5.
    EXPECT_FLOAT_EQ(r.values.ambientTemperature, 5);

    HazardSourceForm pipeline = formOf(Category::Pipeline);
    EXPECT_FALSE(hazards::checkHazardSource(pipeline, "12.5").refusal);
    // On a pipeline the volume box is rewritten from the flow, as 600 s × 2.5 kg/s = 1500,
    // whatever volume was typed.
    EXPECT_EQ(pipeline.texts[4], "1500") << "600 s of a 2.5 kg/s flow";

    HazardSourceForm tank = formOf(Category::HorizontalTank);
    // A negative volume does not refuse the save. It is rewritten to "0.1".
    tank.texts[4] = "-3";
    r = hazards::checkHazardSource(tank, "abc");
    EXPECT_EQ(tank.texts[4], "0.1");
    EXPECT_FLOAT_EQ(r.values.ambientTemperature, 5) << "a mean temperature that is not a number";

    tank = formOf(Category::HorizontalTank);
    // A count of 2.5 becomes 2, not 3, and containment type 1 gives a factor of 0.1.
    tank.texts[8] = "2.5";
    tank.containmentIndex = 1;
    r = hazards::checkHazardSource(tank, "18.5");
    EXPECT_EQ(r.values.unitCount, 2) << "halves round to even";
    EXPECT_FLOAT_EQ(r.values.containmentFactor, 0.1F);
    EXPECT_FLOAT_EQ(r.values.ambientTemperature, 18.5F);
    // With both the pipe and the vessel checked on the tank, two boxes are counted and one of them
    // is not the vessel.
    EXPECT_TRUE(r.values.unitRupture);
    EXPECT_TRUE(r.values.nonVesselComponents);
    EXPECT_EQ(r.values.checkedComponentCount, 2);
}

TEST(HazardSourceCheck, AmmoniaWaterSprayBand)
{
    // Each expected refusal is this head, then the assumption and band line of its case, then the
    // tail.
    const std::string head = "根据喷淋设施设计要求，喷水速率介于每平米每分钟6至20升。\r\n";
    const std::string tail = " kg/s。\r\n请修改最大消减速率值！";
    struct Case {
        const char* from;
        Category category;
        const char* volume;
        const char* bund;
        const char* substance;
        const char* rate;
        std::string message;
    } cases[] = {
        {"worked example: tank of 100 m³, rate 5", Category::VerticalTank, "100", "0", "1535", "5",
         head + "假设柱形罐有效喷雾覆盖一半外壁，且喷雾范围超出罐体1.5米。\r\n经粗略计算，水雾吸收氨气的最大速率介于0.95至3.16" + tail},
        {"worked example: tank of 100 m³, rate 2", Category::VerticalTank, "100", "0", "1535", "2", "pass"},
        {"worked example: bund of 60 m²", Category::VerticalTank, "100", "60", "1535", "5.4",
         head + "假设围堰面积的三分之一为有效喷雾面积。\r\n经粗略计算，水雾吸收氨气的最大速率介于1.6至5.33" + tail},
        {"worked example: bund of 60 m², rate 5.33", Category::VerticalTank, "100", "60", "1535", "5.33", "pass"},
        {"worked example: cylinder, rate 0", Category::Cylinder, "1", "0", "1535", "0", "pass"},
        {"worked example: cylinder, rate 0.1", Category::Cylinder, "1", "0", "1535", "0.1",
         head + "\r\n经粗略计算，水雾吸收氨气的最大速率介于0至0" + tail},
        {"empty rate becomes 0, below the band", Category::VerticalTank, "100", "0", "1535", "",
         head + "假设柱形罐有效喷雾覆盖一半外壁，且喷雾范围超出罐体1.5米。\r\n经粗略计算，水雾吸收氨气的最大速率介于0.95至3.16" + tail},
        {"another substance: unbounded", Category::VerticalTank, "100", "0", "1000", "-7", "pass"},
    };
    for (const auto& c : cases) {
        HazardSourceForm f = formOf(c.category);
        f.texts[4] = c.volume;
        f.texts[2] = c.bund;
        f.texts[6] = c.substance;
        // Each case sets containment type 2 and shows the mitigation box, so that the rate is
        // checked against the band.
        f.containmentIndex = 2;
        f.mitigationShown = true;
        f.mitigationText = c.rate;
        EXPECT_EQ(refusal(f), c.message) << c.from;
    }
}
