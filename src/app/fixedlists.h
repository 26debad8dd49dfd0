#pragma once
// The fixed vocabulary of the main window's lists: the codes other subsystems
// store or compare are the positions or the texts of these items.

#include <array>

namespace quarnel::fixedlists {

//! `Lblw(0)`..`Lblw(15)` and rows 1..16 of the wind-rose grid, in this order.
inline constexpr std::array<const char*, 16> windDirections = {
    "E(正东风)", "ESE", "SE(东南风)", "SSE", "S(正南风)", "SSW", "SW(西南风)", "WSW",
    "W(正西风)", "WNW", "NW(西北风)", "NNW", "N(正北风)", "NNE", "NE(东北风)", "ENE"};
//! Row 17 of the wind-rose grid.
inline constexpr const char* calm = "静风";
//! Rows 1..6 of the stability grid.
inline constexpr std::array<const char*, 6> stabilityClasses = {"A", "B", "C", "D", "E", "F"};
//! "All directions", first item of the consequence map's wind-direction list.
inline constexpr const char* allDirections = "全风向";

//! `PopulationScope`: index of `Combcn`.
inline constexpr std::array<const char*, 3> populationScopes = {"厂外人员", "厂内人员", "整个区域的人员"};
//! `ContainmentType`: index of `Cmbrqtype`.
inline constexpr std::array<const char*, 3> containmentTypes = {
    "无实质性泄漏气体消减设施", "双层设计，夹层内自动探测泄漏", "配有泄漏气体自动消减设施"};
//! `MediumState`: text of `Combstat`, read by its first digit.
inline constexpr std::array<const char*, 2> mediumStates = {"0液态", "1气态"};
//! `HazardCategory`: index of `Combwxy`.
inline constexpr std::array<const char*, 10> hazardCategories = {
    "柱形罐", "球形罐", "卧罐", "爆炸品箱包", "长压力管道",
    "锅炉", "压力钢瓶", "连续进料工艺装置", "间歇进料工艺装置", "压力容器"};
//! `TerrainClass`: index of `Combo4`.
inline constexpr std::array<const char*, 5> terrainClasses = {
    "平原、平坦开阔地", "农作物地区", "村落、分散的树林", "分散的高矮建筑物（城市）",
    "密集的高矮建筑物（大城市）"};
inline constexpr int defaultTerrainClass = 3;
//! First item of the area-owner list `Cmbrss`; enterprise names follow.
inline constexpr const char* publicArea = "公共区域";
//! Line widths of drawn risk contours (`Cmbkuan`), item 2 selected.
inline constexpr std::array<const char*, 4> contourLineWidths = {"1", "2", "3", "4"};
inline constexpr int defaultContourLineWidth = 2;
//! Presets of the hazard-source panel.
inline constexpr const char* ambientTemperature = "常温";
inline constexpr const char* atmosphericPressure = "常压";
//! First item of the societal-risk scope list until its panel refills it.
inline constexpr const char* wholeRegionSources = "整个区域的危险源";
//! `EnterpriseHazardTypes`: the boxes `Checkqy(0..5)`.
inline constexpr std::array<const char*, 6> enterpriseHazardTypes = {
    "构成危险化学品重大危险源", "生产场所", "库区", "压力管道", "锅炉", "压力容器"};

} // namespace quarnel::fixedlists
