/*
 * Holds one table of ten category layouts, ordered so that a row's position equals its Category
 * value, beside the start captions of the ten text boxes and the captions of the eleven component
 * boxes. The lookups are built on that table. They turn a list text into a Category and a stored
 * category text back into a list text, and they read a medium state by its first character. They
 * also decide which component boxes a category allows and what each box is captioned.
 */
#include "hazards/hazardcategory.h"

namespace hazards {

namespace {

// Short names for the rowShown flags, so each row of the table below fits on one line.
constexpr bool Y = true;
constexpr bool N = false;

// Rows: 0 管道直径, 1 内部压力, 2 防护堤面积, 3 名称, 4 总容积, 5 内部温度, 6 物质, 7 流量,
// 8 数量, 9 泄漏时间. Captions that a category leaves alone are nullptr.
const std::array<CategoryLayout, categoryCount> layouts = {{
    {"柱形罐", "柱形罐", {Y, Y, Y, Y, Y, Y, Y, Y, Y, Y},
     {"附属管道内径(mm)：", "储罐内部气压(MPa)", nullptr, nullptr, "储罐容积(立方米)：", "储罐内工作温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "储罐数量(个)：", nullptr},
     true, ComponentRule::TankBoxes, true, 0, nullptr, true},
    {"球形罐", "球形罐", {Y, Y, Y, Y, Y, Y, Y, Y, Y, Y},
     {"附属管道内径(mm)：", "储罐内部气压(MPa)", nullptr, nullptr, "储罐容积(立方米)：", "储罐内工作温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "储罐数量(个)：", nullptr},
     true, ComponentRule::TankBoxes, true, 0, nullptr, true},
    {"卧罐", "卧罐", {Y, Y, Y, Y, Y, Y, Y, Y, Y, Y},
     {"附属管道内径(mm)：", "储罐内部气压(MPa)", nullptr, nullptr, "储罐容积(立方米)：", "储罐内工作温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "储罐数量(个)：", nullptr},
     true, ComponentRule::TankBoxes, true, 0, nullptr, true},
    {"爆炸品箱包", "爆炸品箱包", {N, N, N, Y, Y, N, Y, N, Y, Y},
     {nullptr, nullptr, nullptr, nullptr, "包装的物质质量(Kg)：", nullptr, nullptr, nullptr, "包装物数(个)：",
      nullptr},
     false, ComponentRule::NoneChecked, true, 0, nullptr, true},
    {"长压力管道", "长压力管道", {Y, Y, Y, Y, N, Y, Y, Y, Y, Y},
     {"管道内径(mm)：", "管道工作压力(MPa)", nullptr, nullptr, nullptr, "管道内工作温度(℃)", nullptr,
      "管道工作流量(Kg/s)：", "相同管道根数：", nullptr},
     false, ComponentRule::PipeOnly, true, 0, nullptr, false},
    {"锅炉", "锅炉", {N, Y, N, Y, Y, Y, Y, N, Y, Y},
     {"附属管道内径(mm)：", "锅炉设计压力(MPa)", nullptr, nullptr, "最大容积(立方米)：", "锅炉内工作温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "相同锅炉数量(个)：", nullptr},
     false, ComponentRule::VesselOnly, false, waterSteamNumber, "水（蒸汽）", true},
    {"压力钢瓶", "压力钢瓶", {N, Y, N, Y, Y, Y, Y, N, Y, Y},
     {"附属管道内径(mm)：", "钢瓶最高工作压力(MPa)", nullptr, nullptr, "钢瓶容积(立方米)：", "钢瓶内正常温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "相同钢瓶数量：", nullptr},
     true, ComponentRule::VesselOnly, true, 0, nullptr, true},
    {"连续进料工艺装置", "连续进料", {Y, Y, Y, Y, Y, Y, Y, Y, Y, Y},
     {"装置最大内径(mm)：", "装置内部气压(MPa)", nullptr, nullptr, "装置容积(立方米)：", "装置内工作温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "相同装置数量：", nullptr},
     true, ComponentRule::UnitBoxes, true, 0, nullptr, true},
    {"间歇进料工艺装置", "间歇进料", {Y, Y, Y, Y, Y, Y, Y, Y, Y, Y},
     {"装置最大内径(mm)：", "装置内部气压(MPa)", nullptr, nullptr, "装置容积(立方米)：", "装置内工作温度(℃)",
      nullptr, "出口管道工作流量(Kg/s)：", "相同装置数量：", nullptr},
     true, ComponentRule::UnitBoxes, true, 0, nullptr, true},
    {"压力容器", "压力容器", {N, Y, N, Y, Y, Y, Y, N, Y, Y},
     {"附属管道内径(mm)：", "设计压力(MPa)", nullptr, nullptr, "最大容积(立方米)：", "内部工作温度(℃)", nullptr,
      "出口管道工作流量(Kg/s)：", "相同容器数量(个)：", nullptr},
     false, ComponentRule::VesselOnly, false, inertGasNumber, "不燃且无毒的压缩气体", true},
}};

const std::array<const char*, textBoxCount> starts = {
    "最大管道直径(mm)：", "内部工作气压(MPa)：", "围堰面积(m2)：", "危险源名称：", "最大容积(m3)：",
    "内部工作温度(℃)：", "存储物质名称：", "出口管道最大流量(Kg/s)：", "容器数量(个)：",
    "安全设施能在几分钟内消除泄漏？"};

const std::array<const char*, componentCount> components = {
    "管道", "阀门", "离心泵", "往复泵", "容器本身", "离心压缩机", "换热器", "过滤器", "往复压缩机", "塔器", "反应器"};

} // namespace

const CategoryLayout& categoryLayout(Category k)
{
    // Indexes by the enum value, so reordering the table's rows would change every category's
    // layout; at() throws std::out_of_range for a value outside 0..9.
    return layouts.at(static_cast<std::size_t>(k));
}

std::optional<Category> categoryOfItem(std::string_view itemText)
{
    // Only an exact match counts, so a shortened stored text such as "连续进料" finds no category here
    // until itemOfStoredCategory has expanded it.
    for (int k = 0; k < categoryCount; ++k) {
        if (itemText == layouts[static_cast<std::size_t>(k)].itemText) {
            return static_cast<Category>(k);
        }
    }
    return std::nullopt;
}

Medium storedMedium(std::string_view medium)
{
    // Only the first character decides: "0液态" is Liquid, "1气态" is Gas, and an empty text matches
    // neither test.
    if (medium.starts_with('0'))
        return Medium::Liquid;
    if (medium.starts_with('1'))
        return Medium::Gas;
    return Medium::Neither;
}

bool mediumFitsCategory(std::string_view category, std::string_view medium)
{
    // The stored text is first expanded to its list item, so a stored "连续进料" is judged as
    // ContinuousUnit.
    const std::optional<Category> k = categoryOfItem(itemOfStoredCategory(category));
    if (!k)
        return false;
    const bool liquidOrGas = storedMedium(medium) != Medium::Neither;
    // Packaged explosives need a medium that is neither, e.g. "2固态" passes and "0液态" fails; every
    // other category needs a liquid or a gas.
    return *k == Category::Explosives ? !liquidOrGas : liquidOrGas;
}

std::string itemOfStoredCategory(std::string_view stored)
{
    std::string shown(stored);
    if (shown.empty()) {
        return shown; // nothing stored is no category, never a process unit
    }
    // literal prefix tests: the stored text is never read as a pattern
    const std::string_view continuous = layouts[7].itemText;
    const std::string_view batch = layouts[8].itemText;
    // Here the stored text is the prefix: "连续进料" becomes "连续进料工艺装置". The two items differ in their
    // first character, so no text expands to both. Once rewritten to the continuous item, the
    // batch test below fails.
    if (continuous.starts_with(shown)) {
        shown = continuous;
    }
    if (batch.starts_with(shown)) {
        shown = batch;
    }
    return shown;
}

std::string storedCategoryText(std::string_view itemText)
{
    const auto k = categoryOfItem(itemText);
    // Only the two process units store their shortened text, which itemOfStoredCategory expands
    // again. An unknown text is stored unchanged.
    if (k && (*k == Category::ContinuousUnit || *k == Category::BatchUnit)) {
        return categoryLayout(*k).storedText;
    }
    return std::string(itemText);
}

bool componentAllowed(Category k, int box)
{
    // Checked before the rule, so an index outside 0..10 is refused for every category.
    if (box < 0 || box >= componentCount) {
        return false;
    }
    switch (categoryLayout(k).components) {
    case ComponentRule::TankBoxes:
        // Boxes 0, 1 and 4 are captioned 管道, 阀门 and 容器本身, shown as 罐体本身 on a tank.
        return box == 0 || box == 1 || box == 4;
    case ComponentRule::NoneChecked:
        return false;
    case ComponentRule::PipeOnly:
        return box == 0;
    case ComponentRule::VesselOnly:
        return box == 4;
    case ComponentRule::UnitBoxes:
        // The ten boxes other than 4 are allowed, so the unit itself is never checked here.
        return box != 4;
    }
    // Reached only for a value that is none of the enumerators.
    return false;
}

std::string componentCaption(Category k, int box)
{
    // Only box 4 changes caption with the category; every other box keeps its start caption.
    if (box == 4) {
        switch (categoryLayout(k).components) {
        case ComponentRule::TankBoxes:
            return "罐体本身";
        case ComponentRule::UnitBoxes:
            return "装置本身";
        default:
            break;
        }
    }
    // Unlike componentAllowed, nothing checks the range first, so a box outside 0..10 makes at()
    // throw.
    return components.at(static_cast<std::size_t>(box));
}

const std::array<const char*, textBoxCount>& startCaptions()
{
    // Returns a reference to the namespace-scope table, valid for the whole run.
    return starts;
}

const std::array<const char*, componentCount>& componentCaptions()
{
    return components;
}

} // namespace hazards
