// What a hazard source can physically hold: the save refuses a value outside it in a box
// the category shows, after every other check, and leaves hidden boxes alone.
#include "hazards/hazardsourcebounds.h"
#include "hazards/hazardsourcesave.h"

#include "platform/db/database.h"
#include "support/fixtureproject.h"

#include "hazards/hazardsourceformlayout.h"

#include <gtest/gtest.h>

using hazards::Category;
using hazards::HazardSourceForm;

namespace {

//! The panel laid out for category k with values every check accepts.
HazardSourceForm formOf(Category k)
{
    // The layout for k is kept, and the texts below replace all ten boxes together.
    HazardSourceForm f = quarnel::test::laidOutForm(k);
    f.mediumState = "0液态";
    // Box order as the messages show it: 0 diameter, 1 pressure, 2 bund area, 3 name, 4 volume or
    // package mass, 5 temperature, 6 substance number, 7 flow, 8 count, 9 release time.
    f.texts = {"100", "0", "0", "源", "100", "0.01", "1201", "1", "1", "10"};
    switch (k) {
    case Category::Explosives:
        f.mediumState = "2固态";
        // Boxes 0 to 2 stay empty because a package store does not read them, and box 8 holds 10
        // packages.
        f.texts = {"", "", "", "炸药库", "25", "0.01", "3001", "0", "10", "10"};
        break;
    case Category::Pipeline:
        f.mediumState = "1气态";
        // The pipe component is checked and box 7 gets a nonzero flow, because a pipeline always
        // requires one.
        f.texts = {"100", "1.6", "0", "管线", "0", "0.01", "2002", "2.5", "1", "10"};
        f.components[0] = true;
        break;
    case Category::Boiler:
        f.texts = {"100", "1.25", "0", "锅炉", "10", "0.01", "4050", "0", "1", "10"};
        // Only component 4 is checked for a boiler.
        f.components[4] = true;
        break;
    default:
        f.components[0] = true;
        // For example, VerticalTank gets components 0 and 4, while ContinuousUnit and BatchUnit
        // get component 0 only.
        f.components[4] = k != Category::ContinuousUnit && k != Category::BatchUnit;
        break;
    }
    return f;
}

class SaveBounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* id : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A"}) {
            // The same four rates are registered under each id of the first group, and the second
            // group differs only in its values.
            system.addFailureRate(id, 1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07);
        }
        for (const char* id : {"11", "12", "13", "2", "3", "5", "6", "7", "8", "9", "10", "41", "42", "43"}) {
            system.addFailureRate(id, 8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07);
        }
        // The substance numbers match box 6 of formOf: 1201 by default, 3001 for explosives, 2002
        // for a pipeline and 4050 for a boiler.
        system.addSubstance(1201, "汽油", {{"W_no", "31001"}, {"Hc", "43000"}, {"爆炸下限(V%)", "1.3"}, {"Tb", "60"}});
        system.addSubstance(3001, "炸药", {{"W_no", "11035"}});
        system.addSubstance(2002, "天然气", {{"W_no", "21007"}, {"Hc", "50000"}, {"爆炸下限(V%)", "5"},
                                              {"Tb", "-161.5"}});
        system.addSubstance(4050, "水（蒸汽）", {{"Tb", "100"}});
        enterprise = project.addEnterprise("甲厂");
    }

    //! The save's message, or "saved"; a refusal must leave the project without a new row.
    //! `meanTemperature` is the weather panel's annual mean as shown.
    std::string save(HazardSourceForm f, const std::string& meanTemperature = "15")
    {
        // The row count is taken before the save, so both outcomes can be checked against it.
        const int before = rows();
        const auto outcome =
            hazards::saveHazardSourceForm(project.db(), system.db(), f, meanTemperature, std::nullopt, enterprise, {});
        // A refusal carries its message, and no row may have been written.
        if (outcome.refusal) {
            EXPECT_EQ(rows(), before) << "a refused save writes nothing";
            return *outcome.refusal;
        }
        // An accepted save adds exactly one hazard-source row.
        EXPECT_EQ(rows(), before + 1);
        return "saved";
    }
    int rows() { return project.db().scalar("SELECT count(*) FROM 危险源").toInt(); }

    quarnel::test::FixtureProject project;
    quarnel::test::FixtureSystem system;
    // This is the id returned by addEnterprise in SetUp, and every save is made under it.
    int enterprise = 0;
};

} // namespace

TEST_F(SaveBounds, RefusedAndAcceptedValues)
{
    // Each case holds a label, a category, the box to change, the text typed into it, and the
    // expected message or "saved".
    struct Case {
        const char* what;
        Category category;
        int box;
        const char* text;
        const char* message;
    } cases[] = {
        {"valid tank", Category::VerticalTank, 8, "1", "saved"},
        {"a count of -5 packages", Category::Explosives, 8, "-5", "包装物数(个) 超出允许范围（1～32767）！"},
        {"a count of 0.4 rounds to none", Category::VerticalTank, 8, "0.4", "储罐数量(个) 超出允许范围（1～32767）！"},
        {"a count of 0.6 rounds to one", Category::VerticalTank, 8, "0.6", "saved"},
        {"the largest count", Category::Sphere, 8, "32767", "saved"},
        {"a count beyond it", Category::Sphere, 8, "32768", "储罐数量(个) 超出允许范围（1～32767）！"},
        {"a package count beyond it", Category::Explosives, 8, "40000", "包装物数(个) 超出允许范围（1～32767）！"},
        {"-300 °C", Category::VerticalTank, 5, "-300", "储罐内工作温度(℃) 超出允许范围（大于-273.15且不超过2000）！"},
        {"absolute zero itself", Category::HorizontalTank, 5, "-273.15", "储罐内工作温度(℃) 超出允许范围（大于-273.15且不超过2000）！"},
        {"just above absolute zero", Category::HorizontalTank, 5, "-273.1", "saved"},
        {"2000 °C", Category::BatchUnit, 5, "2000", "saved"},
        {"above 2000 °C", Category::BatchUnit, 5, "2000.5", "装置内工作温度(℃) 超出允许范围（大于-273.15且不超过2000）！"},
        {"a pressure above 10⁴ MPa", Category::VerticalTank, 1, "12000", "储罐内部气压(MPa) 超出允许范围（0～1000）！"},
        {"1000 MPa", Category::Boiler, 1, "1000", "saved"},
        {"a negative pressure", Category::VerticalTank, 1, "-0.05", "储罐内部气压(MPa) 超出允许范围（0～1000）！"},
        {"a volume of 10¹⁵", Category::Sphere, 4, "1e15", "储罐容积(立方米) 超出允许范围（0～100000000）！"},
        {"a volume of 10⁸", Category::Sphere, 4, "1e8", "saved"},
        {"a negative volume becomes 0.1", Category::HorizontalTank, 4, "-3", "saved"},
        {"a volume of 0 stays 0", Category::HorizontalTank, 4, "0", "saved"},
        {"a negative package mass", Category::Explosives, 4, "-2", "包装的物质质量(Kg) 超出允许范围（0～100000000）！"},
        {"a package mass beyond 10⁸", Category::Explosives, 4, "2e8", "包装的物质质量(Kg) 超出允许范围（0～100000000）！"},
        {"a flow of 0: no data", Category::VerticalTank, 7, "0", "saved"},
        {"a negative flow", Category::VerticalTank, 7, "-1", "出口管道工作流量(Kg/s) 超出允许范围（0～100000）！"},
        {"a flow above 10⁵ kg/s", Category::ContinuousUnit, 7, "100001", "出口管道工作流量(Kg/s) 超出允许范围（大于0且不超过100000）！"},
        {"a pipeline flow above 10⁵ kg/s", Category::Pipeline, 7, "2e5", "管道工作流量(Kg/s) 超出允许范围（大于0且不超过100000）！"},
        {"a pipeline flow of 10⁵ kg/s", Category::Pipeline, 7, "1e5", "saved"},
        {"a diameter of 10 000 mm", Category::VerticalTank, 0, "10000", "saved"},
        {"a diameter that no rupture hole may take", Category::VerticalTank, 0, "10001",
         "附属管道内径(mm) 超出允许范围（0～10000）！"},
        {"a pipeline of 99 999 mm", Category::Pipeline, 0, "99999", "管道内径(mm) 超出允许范围（0～10000）！"},
        {"a bund area of -1", Category::VerticalTank, 2, "-1", "围堰面积(m2) 超出允许范围（0～100000000）！"},
        {"a bund area of -10 on a pipeline", Category::Pipeline, 2, "-10", "围堰面积(m2) 超出允许范围（0～100000000）！"},
        {"no bund", Category::VerticalTank, 2, "0", "saved"},
        {"no bund, left empty", Category::ContinuousUnit, 2, "", "saved"},
        {"a bund area of 10⁸ m²", Category::Sphere, 2, "1e8", "saved"},
        {"a bund area beyond it", Category::Sphere, 2, "100000010", "围堰面积(m2) 超出允许范围（0～100000000）！"},
        {"a bund area of 100 000 000 m² in full", Category::VerticalTank, 2, "100000000", "saved"},
        // its single is 1e8, but the range the refusal states ends below it
        {"a bund area 1 m² beyond it", Category::VerticalTank, 2, "100000001", "围堰面积(m2) 超出允许范围（0～100000000）！"},
        {"a volume 1 m³ beyond 10⁸", Category::Sphere, 4, "100000001", "储罐容积(立方米) 超出允许范围（0～100000000）！"},
        // above -273.15 as typed, but stored as the single -273.15, which is absolute zero
        {"a temperature whose single is absolute zero", Category::HorizontalTank, 5, "-273.14999",
         "储罐内工作温度(℃) 超出允许范围（大于-273.15且不超过2000）！"},
        {"a release time of -1", Category::VerticalTank, 9, "-1", "安全设施能在几分钟内消除泄漏？ 超出允许范围（不小于0）！"},
        {"a release time of -1 on a package store", Category::Explosives, 9, "-1",
         "安全设施能在几分钟内消除泄漏？ 超出允许范围（不小于0）！"},
        {"a release time of 0: the full time", Category::Boiler, 9, "0", "saved"},
        {"a release time left empty", Category::Pipeline, 9, "", "saved"},
        {"the longest release time a single holds", Category::HorizontalTank, 9, "3.4e38", "saved"},
        // a number no single holds is a number out of range, not a text, in every box
        {"a release time no single holds", Category::HorizontalTank, 9, "3.5e38",
         "安全设施能在几分钟内消除泄漏？ 超出允许范围（不小于0）！"},
        {"a release time of 1e39", Category::VerticalTank, 9, "1e39", "安全设施能在几分钟内消除泄漏？ 超出允许范围（不小于0）！"},
        {"a release time that is no number", Category::VerticalTank, 9, "1e39x", "安全设施能在几分钟内消除泄漏？ 必须填写数字！"},
        {"a boiler's pressure of 1e39", Category::Boiler, 1, "1e39", "锅炉设计压力(MPa) 超出允许范围（0～1000）！"},
        {"a temperature of -1e39", Category::VerticalTank, 5, "-1e39", "储罐内工作温度(℃) 超出允许范围（大于-273.15且不超过2000）！"},
        {"a count of 1e39", Category::VerticalTank, 8, "1e39", "储罐数量(个) 超出允许范围（1～32767）！"},
        {"a pipeline flow of 1e39", Category::Pipeline, 7, "1e39", "管道工作流量(Kg/s) 超出允许范围（大于0且不超过100000）！"},
        {"a bund area of 1e39", Category::VerticalTank, 2, "1e39", "围堰面积(m2) 超出允许范围（0～100000000）！"},
        {"a diameter of 1e39", Category::VerticalTank, 0, "1e39", "附属管道内径(mm) 超出允许范围（0～10000）！"},
        {"hidden: a boiler's flow", Category::Boiler, 7, "1e30", "saved"},
        {"hidden: a boiler's bund area", Category::Boiler, 2, "-10", "saved"},
        {"hidden: a package store's temperature", Category::Explosives, 5, "-500", "saved"},
        {"hidden: a package store's pressure", Category::Explosives, 1, "20000", "saved"},
    };
    // Each case starts from a form its category accepts and changes one box, so any refusal comes
    // from that box alone; for example, "0.4" in box 8 rounds to 0 and is refused, while "0.6"
    // rounds to 1 and is saved.
    for (const auto& c : cases) {
        HazardSourceForm f = formOf(c.category);
        // The box index is cast to size_t to index the texts.
        f.texts[static_cast<std::size_t>(c.box)] = c.text;
        EXPECT_EQ(save(f), c.message) << c.what;
    }
}

TEST_F(SaveBounds, BoxByBoxAfterEveryOtherCheck)
{
    // Three boxes are out of range at once (8, 5 and 1), so the messages below show the reporting
    // order.
    HazardSourceForm f = formOf(Category::VerticalTank);
    f.texts[8] = "0.4";
    f.texts[5] = "-300";
    f.texts[1] = "12000";
    EXPECT_EQ(save(f), "储罐内部气压(MPa) 超出允许范围（0～1000）！") << "the first box in index order";
    // Box 1 is brought back in range, so box 5 is reported next, and then box 8 once box 5 is
    // fixed.
    f.texts[1] = "0";
    EXPECT_EQ(save(f), "储罐内工作温度(℃) 超出允许范围（大于-273.15且不超过2000）！");
    f.texts[5] = "20";
    EXPECT_EQ(save(f), "储罐数量(个) 超出允许范围（1～32767）！");

    // the classification refuses first
    f.texts[6] = "9999";
    EXPECT_EQ(save(f), "存储物质在库中没有数据！");
    // and so do the checks of the boxes
    f.texts[6] = "1201";
    // A diameter of 4 mm is inside the bounds but fails the box's own check, and that check is
    // reported before the count.
    f.texts[0] = "4";
    EXPECT_EQ(save(f), "附属管道内径(mm)：没有填写或小于5mm！请填写。");
}

TEST(SourceBoxBreach, TheBoundsOfEachBox)
{
    using hazards::Breach;
    struct Case {
        int box;
        std::optional<double> value;
        bool flowRequired;
        Breach breach;
    } cases[] = {
        {0, -100.0F, false, Breach::OutOfRange}, // no diameter is negative
        {0, 10000.0F, false, Breach::None},
        {0, 10000.001F, false, Breach::OutOfRange}, // a rupture hole the editor could not keep
        {2, -1.0F, false, Breach::OutOfRange}, // bund area: only 0 means no bund
        {2, 0.0F, false, Breach::None},
        {2, 1e8F, false, Breach::None},
        {2, 1.0000001e8F, false, Breach::OutOfRange},
        {2, 100000000.0, false, Breach::None},
        {2, 100000001.0, false, Breach::OutOfRange}, // its single is 1e8: compared as the refusal states it
        {5, -273.14999, false, Breach::OutOfRange},  // its single is absolute zero: compared as stored too
        {5, -273.1, false, Breach::None},
        {9, -1.0F, false, Breach::OutOfRange}, // release time: only 0 means the full time
        {9, 0.0F, false, Breach::None},
        {9, 3.4e38F, false, Breach::None},
        {9, 1e39, false, Breach::OutOfRange}, // no single holds it
        {9, std::nullopt, false, Breach::OutOfRange},
        {1, std::nullopt, false, Breach::OutOfRange},
        {1, 1000.0F, false, Breach::None},
        {1, 1000.0001F, false, Breach::OutOfRange},
        {4, 0.0F, false, Breach::None},
        {4, -0.1F, false, Breach::OutOfRange},
        {7, 0.0F, true, Breach::OutOfRange},
        {7, 0.001F, true, Breach::None},
        {8, 0.5F, false, Breach::OutOfRange}, // halves round to even
        {8, 1.5F, false, Breach::None},
        {8, 32767.5F, false, Breach::OutOfRange},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hazards::sourceBoxBreach(c.box, c.value, c.flowRequired), c.breach)
            << "box " << c.box << " value " << c.value.value_or(-999);
    }
    // One set of components has the vessel only, and the second copies it and adds the pipe.
    std::array<bool, hazards::componentCount> vesselOnly{};
    vesselOnly[4] = true;
    std::array<bool, hazards::componentCount> withPipe = vesselOnly;
    withPipe[0] = true;
    // A pipeline requires flow even with no components checked, a continuous unit requires it only
    // with the pipe, and a batch unit does not require it even with the pipe.
    EXPECT_TRUE(hazards::flowRequired(Category::Pipeline, {}));
    EXPECT_FALSE(hazards::flowRequired(Category::ContinuousUnit, vesselOnly));
    EXPECT_TRUE(hazards::flowRequired(Category::ContinuousUnit, withPipe));
    EXPECT_FALSE(hazards::flowRequired(Category::BatchUnit, withPipe));
}

// The plain save holds its bounds whatever a caller hands it, not only what the panel can
// show: a category text of the list, the component boxes the category offers, and the
// diameter wherever a checked component takes its holes from it.
TEST_F(SaveBounds, WhatNoPanelShowsIsRefusedAsWell)
{
    system.addSubstance(4053, "不燃且无毒的压缩气体", {{"Tb", "-196"}});
    HazardSourceForm vessel = formOf(Category::PressureVessel);
    vessel.mediumState = "1气态";
    // A diameter of 3e22 is far out of range, but the vessel alone never reads it, so the save
    // succeeds.
    vessel.texts = {"3e22", "1.6", "", "氮气罐", "10", "0.01", "4053", "", "1", "10"};
    vessel.components = {};
    vessel.components[4] = true;
    EXPECT_EQ(save(vessel), "saved") << "the vessel alone leaves its hidden diameter unread";
    // Adding the pipe component is refused because this category does not offer it, so the huge
    // diameter never reaches a hole.
    vessel.components[0] = true;
    EXPECT_EQ(save(vessel), "危险源类别“压力容器”不能选择泄漏部件“管道”！");
    // Neither save may have written a scenario whose leak size falls outside 0 to 10000 mm.
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE 泄漏尺寸mm < 0 OR 泄漏尺寸mm > 10000").toInt(), 0);

    HazardSourceForm tank = formOf(Category::VerticalTank);
    // The empty text, partial names and names from another category are all refused, so only a
    // text that is on the list is accepted.
    for (const char* text : {"", "连续进料", "连", "柱形"}) {
        tank.categoryText = text;
        EXPECT_EQ(save(tank), "危险源类别必须从列表中选择！") << "category text '" << text << "'";
    }
}

TEST(SourceBoundsRefusal, AHiddenDiameterIsBoundWhereAComponentLeaksThroughIt)
{
    HazardSourceForm f = quarnel::test::laidOutForm(Category::Boiler);
    f.texts = {"3e22", "1.25", "", "锅炉", "10", "0.01", "4050", "", "1", "10"};
    f.components[4] = true;
    // With only component 4 checked, the 3e22 diameter goes unread and nothing is refused.
    EXPECT_EQ(hazards::sourceBoundsRefusal(f), std::nullopt) << "hidden and unread";
    // Component 2 takes its holes from the diameter, so checking it makes the 3e22 value a
    // refusal.
    f.components[2] = true;
    EXPECT_EQ(hazards::sourceBoundsRefusal(f).value_or("none"), "附属管道内径(mm) 超出允许范围（0～10000）！");
    // 10000 mm is the top of the bound and passes.
    f.texts[0] = "10000";
    EXPECT_EQ(hazards::sourceBoundsRefusal(f), std::nullopt);
}

TEST_F(SaveBounds, AnAnnualMeanTemperatureNoRegionHasIsRefused)
{
    // the classification takes it for the air around the source: what the weather panel's save
    // refuses is refused, and no default the analyst never typed classifies the source
    const std::string refused = std::string("全年平均气温必须在-70℃至45℃之间！") + hazards::meanTemperatureAdvice;
    // Each case holds the mean temperature as typed in the weather panel and the message expected
    // from the save.
    struct Case {
        const char* what;
        const char* meanTemperature;
        std::string message;
    } cases[] = {
        {"−250 °C", "-250", refused},
        {"15 °C in kelvin", "288.15", refused},
        {"the Antarctic plateau, the coldest annual mean", "-58", "saved"},
        {"Dallol, the warmest", "34.4", "saved"},
        {"empty", "", std::string("全年平均气温没有填写！") + hazards::meanTemperatureAdvice},
        {"no number", "暖", std::string("全年平均气温输入格式错误！") + hazards::meanTemperatureAdvice},
        {"a stored NaN as the box shows it", "NaN", std::string("全年平均气温输入格式错误！") + hazards::meanTemperatureAdvice},
    };
    // Each case saves a vertical tank that is otherwise accepted, so only the mean temperature
    // decides the outcome.
    for (const Case& c : cases) {
        EXPECT_EQ(save(formOf(Category::VerticalTank), c.meanTemperature), c.message) << c.what;
    }
}
