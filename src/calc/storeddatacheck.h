#pragma once
// What the calculation steps check of the stored data they read, once their stage gate has
// let the run go on and before they write anything. A project file written by another
// program or an older version can hold values that no save of this program could write (a
// frequency that is a word, a negative head count, a wind rose without data); computing with
// them gives figures that look right and are not, so the step refuses and names what is wrong.
// The refusal ends the chain like any other status text.

#include "calc/weatherpanelinput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
class Value;
}

namespace quarnel::calc {

//! Refusal of a step whose hazard sources hold values no save could write: followed by the
//! sources' names (hazards::sourceLabel) joined by dataCheckNameSeparator.
inline constexpr const char* unreasonableSourcesMessage = "以下危险源的数据不合理，请修改后再计算：";
//! The same for population areas.
inline constexpr const char* unreasonableAreasMessage = "以下人口区域的数据不合理，请修改后再计算：";
inline constexpr const char* dataCheckNameSeparator = "、";
//! Refusal of a step that reads the weather panel when its wind rose holds no frequency.
inline constexpr const char* noWeatherDataMessage = "区域气象条件没有数据，请到[信息管理]->[区域气象信息]中输入！";
//! Refusal of a step whose weather panel breaks a rule of the weather editor's save: the
//! prefix, the editor's own message, the suffix.
inline constexpr const char* unusableWeatherPrefix = "区域气象条件不能用于计算：";
inline constexpr const char* unusableWeatherSuffix = "请到[信息管理]->[区域气象信息]中修改后存盘！";
//! A population area without a name.
inline constexpr const char* unnamedAreaLabel = "(无名称)";
//! Refusal of the consequence step: sources whose 物质编号 names no substance of the catalogue.
inline constexpr const char* unknownSubstanceMessage =
    "以下危险源的物质在物质库中不存在，请到[信息管理]->[企业与危险源信息]中修改后再计算：";
//! Refusal of the release and consequence steps: sources whose substance holds, in the
//! catalogue, a value that a model computing the source cannot use; each named by
//! substanceSourceLabel. The catalogue is edited in the substance window, which only the hazard
//! source's description opens, and only while it is being edited: the project commands stay
//! locked until that edit ends, so the message says how to end it. "忽略" keeps the source and
//! its scenarios as they are; "存盘" generates the scenarios afresh from the mended values (the
//! disaster modes a substance allows depend on them), losing what was edited in them.
inline constexpr const char* unusableSubstanceMessage =
    "以下危险源的物质在物质库中的数据不能用于计算，请到[信息管理]->[企业与危险源信息]中右键单击危险源，"
    "选择“危险源信息描述”，按“修改”后单击“填选”，在“物质名称选择”窗口中修改该物质的理化参数并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";
//! Refusals of the release, consequence and risk steps when the assessed region they lay their
//! grids over (规划点: row 1 the lower left corner, row 2 the upper right one, a missing row 2 or
//! a 0 in it standing for the map's edge) has no extent, each naming what was found. No command
//! edits the corners: they come with the project, and loading a regional map deletes them, which
//! makes the region the whole new map; so the advice says both.
//! Two corners given, the second not above and to the right of the first.
inline constexpr const char* regionCornersSwappedMessage =
    "评价区域没有范围：规划点的两个角点颠倒或重合（第一行应为左下角，第二行为右上角），不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! The upper right corner taken from the map's edge (规划点 of one row, or a 0 in row 2), and
//! the lower left corner at or beyond that edge.
inline constexpr const char* regionCornerBeyondMapMessage =
    "评价区域没有范围：规划点只给出左下角（只有一行，或第二行的坐标为0），右上角取地图的边缘，"
    "而左下角位于地图的右边缘或上边缘上，或在其外，不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! The upper right corner taken from the map's edge, and no map picture to give it.
inline constexpr const char* regionWithoutMapMessage =
    "评价区域没有范围：项目没有区域地图，而规划点没有给出评价区域的右上角（没有规划点，或只有一行，"
    "或第二行的坐标为0时，右上角取地图的边缘），不能计算！"
    "请到[信息管理]->[地图管理]->[加载新的地图图片]中加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! 规划点 of three rows or more: which two the analyst meant, nothing tells.
inline constexpr const char* regionOfManyCornersMessage =
    "规划点多于两行（评价区域只有第一行的左下角和第二行的右上角两个角点），无法确定评价区域，不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! A corner coordinate that is no finite number once read as a single.
inline constexpr const char* regionCornerNotNumberMessage =
    "规划点的角点坐标不是有效数字，不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! Refusal of a step: sources whose 危险源类别 is none of the list's categories.
inline constexpr const char* unknownCategoryMessage =
    "以下危险源的危险源类别无法识别，请到[信息管理]->[企业与危险源信息]中修改后再计算：";
//! Refusal of a step: scenario rows of no existing hazard source, each named by
//! orphanScenarioLabel. No editor reaches them: they are shown only with their source.
inline constexpr const char* orphanScenariosMessage =
    "以下事故情景所属的危险源已不存在，项目数据已损坏，请用项目的备份替换本项目：";
//! Refusal of the risk steps: sources placed farther off the map than any consequence model
//! reaches, which no real source of a regional assessment is: a mistyped or damaged position.
//! A real source off the map is computed where it stands (moving it onto the map would give
//! wrong figures), so the message says the position is impossible and asks for the right one.
inline constexpr const char* farSourcesMessage =
    "以下危险源的位置（管道为其管线走向）离地图远到任何事故后果都不可能到达，是错误的坐标，不可能是危险源的实际位置。"
    "请到[信息管理]->[企业与危险源信息]中选中危险源，在危险源列表上点击鼠标右键，选择“在图上标定位置”，"
    "在危险源的实际位置重新标定后再计算：";
//! Refusal of the risk steps: consequence results that no consequence run could have written.
//! Saving the weather panel (its "修改", then "存盘") sends the chain back to its first step,
//! which computes them anew and takes the records it wrote before out of use.
inline constexpr const char* unreasonableConsequencesMessage =
    "以下危险源的事故后果计算结果不合理，请重新计算事故后果（到[信息管理]->[区域气象信息]中按“修改”再按“存盘”，"
    "再[风险评估]->[风险计算]）：";

//! The message followed by the names joined by "、".
std::string listRefusal(const char* message, const std::vector<std::string>& names);

//! A stored 失效概率 [per year] as the steps compute with it: Null or an empty text is 0; a
//! number, or a text that is one number in full to db::Value's reader (toNumber), read as
//! single precision. Nothing when it is not a
//! number, negative, or not finite once read as single precision.
std::optional<float> storedFailureFrequency(const db::Value& value);

//! The consequence step's release probability: a value of 1 or more counts as 0.0009. Only the
//! exposure rows of packaged explosives reach it (their 失效概率 is 1 by design); every other
//! row of 1 or more is refused by checkScenarioFrequencies before the run. The risk steps
//! count the exposure rows in full: their frequency is the outcome's own field.
float cappedScenarioProbability(float probability);

//! The refusal (unreasonableSourcesMessage and the names, in table order of 危险源) when a
//! scenario of a hazard source holds a 失效概率 that storedFailureFrequency refuses or that
//! lies outside the bound of its row (less than once a year; at most once a year on the
//! exposure rows of packaged explosives: 部件ID "9" on a source of 爆炸品箱包; a row coded "9"
//! on any other source has the bound of every other row); "" when every one is within.
//! `tableSuffix` selects the table set ("" or "新建"). Scenarios of no existing hazard source
//! are not checked here: checkOrphanScenarios refuses them.
std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix = "");

//! As checkScenarioFrequencies, and also when a scenario holds a hole size (泄漏尺寸mm) or a
//! release value (泄漏速率, 蒸气云质量, 液池面积, 蒸发率, 泄漏量) the scenario editor could not
//! have stored: not Null, not empty and not a number within its bound. The check of the
//! steps that compute with them, the release and the consequence step.
std::string checkScenarioValues(db::Database& projectDb, const std::string& tableSuffix = "");

//! The disaster modes of a cloud record (扩散结果.灾害模式) that the risk steps compute with,
//! exactly as the consequence step writes them.
inline constexpr const char* flashFireMode = "闪火";
inline constexpr const char* toxicCloudMode = "中毒";

//! The weather case (风向) of a cloud record as the steps read it: 0, 1, 2 (the speed classes)
//! or 3 (calm), a whole number read as the steps read numbers (db::Value::toNumber); nothing
//! for Null and for anything else, which the steps count as no weather case.
std::optional<int> storedWeatherCase(const db::Value& value);

//! The refusal (unreasonableConsequencesMessage and the names) when a current cloud record
//! (扩散结果, yselect set) of a scenario of a hazard source holds a weather case (风向) that
//! storedWeatherCase does not read, Null included; "" otherwise. The weather case is a result
//! of the consequence step: computing the consequences again replaces the record. A record
//! belongs to the scenario whose sgqjid its sgqjID reads as a whole number (db::Value::toInt64),
//! as the risk steps file it; a record of no scenario is never read by them.
std::string checkCloudWeatherCases(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal (orphanScenariosMessage and the rows, in table order) when a scenario row
//! belongs to no hazard source (its 危险源 id is Null or matches no 危险源.id); "" otherwise.
std::string checkOrphanScenarios(db::Database& projectDb, const std::string& tableSuffix = "");

//! How a refusal names a scenario row of no source: its 失效模式 and the source id it holds.
std::string orphanScenarioLabel(const std::string& failureMode, const db::Value& sourceId);

//! Whether a stored 危险源类别 (a Null read as "") is one the steps know: the stored text or the
//! list text of one of the ten categories, exactly.
bool knownStoredCategory(const std::string& text);

//! The refusal (unknownCategoryMessage and the names) when a hazard source's 危险源类别 is not
//! knownStoredCategory (Null and "" included): the steps would compute it as a point source
//! of no kind; "" otherwise.
std::string checkSourceCategories(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal (unknownSubstanceMessage and the names) when a hazard source's 物质编号 is Null,
//! no number, not above 0, or no 序号 of 危险化学品 in `systemDb`: the consequence step would
//! leave the source out; "" otherwise.
std::string checkSourceSubstances(db::Database& projectDb, db::Database& systemDb);

//! A catalogue text that stands for no value ("无意义": does not apply, "无资料": no data); the
//! steps read it, as an empty value, as missing.
bool catalogueValueAbsent(const db::Value& value);

//! How unusableSubstanceMessage names a source: its substance and the source's label
//! (hazards::sourceLabel), "液氨（液氨储罐）"; a substance without a name by its 序号.
std::string substanceSourceLabel(const std::string& substanceName, double substanceNumber, std::int64_t sourceId,
                                 const std::string& sourceName);

//! Which steps' readings of the catalogue checkSubstanceValues holds: the consequence step's,
//! or the release step's as well (the release gate checks both, so that the chain writes
//! nothing the consequence step would then refuse).
enum class CatalogueReaders { ConsequenceStep, ReleaseAndConsequenceSteps };

//! The refusal (unusableSubstanceMessage and the labels, in table order of 危险源, each followed
//! by the values refused: "：" and, joined by "，", the caption of the value's box in the
//! substance window with the text stored, 液体沸点(℃)为“-3300”) when a source the consequence
//! step computes (placed, its substance in `systemDb`'s catalogue) has a substance whose
//! catalogue value that an outcome switched on in one of its scenarios reads, read as the step
//! reads it (readCatalogueSubstance), is no number though not absent (catalogueValueAbsent; but
//! a boiling point that is no number, which the fireball reads as none), is not finite as a
//! single (also where the step scales it), is outside what a model can take: Mw (vapour-cloud
//! explosion, toxic cloud) above 0, the burning rate (pool fire) not negative, a liquid's
//! density (fireball) above 0, or is outside what a real substance can have in its column
//! (basedata::catalogueBoundOf, where a 0 the steps read as none is admitted); or whose probit
//! coefficients are given in part (basedata::probitCoefficientsConsistent, the toxic cloud;
//! all three named). The values read: Hc (whole explosion of an inventory, pool fire,
//! fireball, vapour-cloud explosion), the burning rate (pool fire), Pv, Tb and, for a liquid,
//! the liquid density (fireball), Mw and the lower explosion limit (vapour-cloud explosion),
//! Mw, the toxicity coefficients A, B, N and the exposure limit (toxic cloud). With
//! CatalogueReaders::ReleaseAndConsequenceSteps, also when a source the release step prepares
//! (a liquid or gaseous medium, its substance in the catalogue and neither
//! waterOrSteamSubstance nor inertCompressedGasSubstance; placed or not) has a substance whose
//! value the release step reads (readReleaseSubstance) breaks these rules: Mw above 0; for a
//! liquid ytmd × liquidDensityScale above 0, and the inventory (总容积或总质量) times it,
//! singles; Tb (when a number: the step takes 80 °C for a text that is no number), Cp and Hv
//! singles; for a gas qtmd × gasDensityScale as ytmd, and cv a single; and each within the
//! bound of its column. An absent value ("无资料", "无意义", empty or Null) is the step's to
//! log: it leaves the outcome out, or takes its default, or (a missing density, a pool that
//! would boil without Hv) the release step refuses it by name. "" when every one is usable.
std::string checkSubstanceValues(db::Database& projectDb, db::Database& systemDb,
                                 CatalogueReaders readers = CatalogueReaders::ConsequenceStep);

struct MapExtent;

//! What is wrong with the sources the release and consequence steps compute, and with the
//! region the chain lays its grids over, in the one order every gate of the chain names it
//! (after the weather panel, before the bounds a category gives and the scenario values; the
//! risk steps' checkRiskStepInputs keeps it, without the catalogue): scenario rows of no
//! source, unknown categories, substances missing from the catalogue, catalogue values no model
//! of `readers` can use, then the assessed region (checkAssessedRegion with `map`'s size, unless
//! `map` is null). A source's kind and substance come before any check of its values, whose bounds
//! depend on its category; the project's own rows come before the region they are computed over.
//! "" when nothing is.
std::string checkComputedSources(db::Database& projectDb, db::Database& systemDb, CatalogueReaders readers,
                                 const MapExtent* map);

//! The refusal when the assessed region (readAssessedRegion with the map's size [m]: 0 where
//! there is no map) cannot have a grid laid over it, naming what was found:
//! regionOfManyCornersMessage when 规划点 holds more than two rows; regionCornerNotNumberMessage
//! when a corner the steps read is no finite number as a single; when the region has no width
//! or no height, regionWithoutMapMessage where the missing side's corner 2 is the edge of a map
//! there is none of, regionCornerBeyondMapMessage where it is the map's edge (a lone row, or a 0
//! in row 2) and corner 1 lies at or beyond it, regionCornersSwappedMessage where both corners
//! are given. "" otherwise: no rows and a map make the region the whole map, a lone row the
//! region from that corner to the map's upper right corner, and a small region is a region.
std::string checkAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight);

//! The assessed region in world metres, as the consequence and individual-risk steps lay their
//! grids over it: 规划点 rows 1 (lower left) and 2 (upper right), 0 where a row is missing,
//! and a row-2 x or y of 0 standing for the map's width or height.
struct AssessedRegion {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};

//! The region of `projectDb`; `mapWidth` and `mapHeight` [m], as singles like the grids take
//! them, stand in for a row-2 value of 0.
AssessedRegion readAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight);

//! The map picture in world metres: from (0, 0), its lower left corner, to (width, height). A
//! width or height that is no positive number is none.
struct MapExtent {
    double width = 0;
    double height = 0;
};

//! The refusal (farSourcesMessage and the names) when a placed hazard source (x1 and y1 not
//! Null) holds a position no model could reach the assessment from: an x1 or y1 that is no
//! finite number as a single (as the steps read them), or a place farther from `map`'s extent
//! (with the assessed region where that lies beyond the map, read with `map`'s size) than the
//! consequence models reach (quarn2::farthestReach). Every other placed source passes, on the
//! map or off it: one whose harm reaches nothing the steps count contributes nothing, which is
//! its right figure. A pipeline (长压力管道) with a route is judged by every point of its route
//! as the risk steps read it (geometry::routeForRisk), not by x1 and y1, which need only be
//! finite: a route may begin and end far off the region it crosses; a route the steps cannot
//! lay out they name themselves. "" otherwise.
std::string checkSourcePositions(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix = "");

//! The refusal (unreasonableConsequencesMessage and the names) when a consequence result the
//! risk steps compute with, of a scenario of an existing hazard source, could not have been
//! written by the consequence step: on a scenario row, an outcome weight (全概率) negative or
//! above the largest its outcome writes (largestExplosionWeight, largestPoolFireWeight,
//! largestBleveWeight, largestVapourCloudWeight) or weights adding up to more than 1 (beyond
//! the rounding of single precision), or a harm radius (风险半径) negative or beyond the
//! farthest its model writes: a pool fire's level 1 beyond quarn2::poolFireLevelOneReach of the
//! scenario's pool (液池面积m, as the consequence step reads it; poolFireScanEnd without one),
//! its levels 2 to 4 beyond poolFireScanEnd, any other beyond quarn2::farthestReach; on a
//! current cloud record (tied to its scenario as checkCloudWeatherCases ties it), a disaster
//! mode (灾害模式) other than flashFireMode and toxicCloudMode exactly, an ignition probability
//! (点火概率) negative or above largestFlashFireWeight or largestToxicCloudWeight, a cloud
//! centre (云团中心) negative or beyond farthestReach, a cloud profile (云团范围1 to 4) that does
//! not read as a point list or holds a coordinate beyond it, or a second record of the same
//! scenario, disaster mode and weather case (风向); or a scenario whose pool fire's and
//! fireball's weights and largest flash-fire and toxic-cloud 点火概率 add up to more than 1
//! (each outcome takes its share of what the earlier ones left). Every value is read as the
//! steps read it (db::Value::toDouble, a text only when it is one number in full), as a single,
//! and compared with its bound as a single. Null is refused wherever the consequence step always
//! writes (every weight and radius, the mode, the ignition probability, the centre and the
//! profiles but 云团范围3 and 4 of a flash fire).
std::string checkConsequenceResults(db::Database& projectDb, const std::string& tableSuffix = "");

//! The checks of the risk steps' stored data beyond the weather panel and the population
//! areas, the first refusal in the order of checkComputedSources: checkOrphanScenarios,
//! checkSourceCategories, checkAssessedRegion with `map`'s size, then checkScenarioFrequencies,
//! checkCloudWeatherCases, checkSourcePositions and checkConsequenceResults; "" when all pass.
std::string checkRiskStepInputs(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix = "");

//! The refusal of a step whose weather panel could not have been saved by the weather editor:
//! noWeatherDataMessage when the wind rose holds no frequency at all; otherwise the wind-rose
//! rules of the editor's save (every one of the 16 directions with a speed and a frequency
//! above 0, the frequencies adding up to 50 to 100 %) and, when `stabilityRead`, its rules of
//! the stability classes (adding up to 80 to 100 %), their message between
//! unusableWeatherPrefix and unusableWeatherSuffix; "" when the panel passes.
std::string weatherRefusal(const WeatherPanelInput& weather, bool stabilityRead);

//! The refusal of a step that reads the weather panel's annual mean temperature (`Textpjwd`, as
//! the steps read it: a single when the text is one number) when the weather panel's save would
//! refuse it (basedata::meanTemperatureTextMessage): an empty box, a text that is no number
//! (which the steps would replace by a default of their own) or a number beyond the air
//! temperatures a region can have; the save's message between unusableWeatherPrefix and
//! unusableWeatherSuffix; "" otherwise.
std::string meanTemperatureRefusal(const std::string& meanTemperatureText);

//! The refusal (unreasonableAreasMessage and the names, in table order) when a population
//! area holds a head count beyond 0 to basedata::largestHeadCount, or an area (mianji) that is
//! negative, or either of them not a number, or a
//! presence rate or protection factor outside 0 to 1, or any of them not finite; "" otherwise.
//! Empty values are left to the step's own rules.
std::string checkPopulationAreas(db::Database& projectDb);

} // namespace quarnel::calc
