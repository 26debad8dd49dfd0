#pragma once
// The release step of the calculation chain: for every pending scenario (stage Null
// or 0) of every hazard source, the released quantity, rate, vapour cloud, vapour
// rate, pool area, flashing rate and continuity flag, through the liquid and gas
// release models of the model library, or by the whole-inventory and exposure rules.
// At the end of a run that was not stopped every pending row is raised to stage 1.
//
// Plain code: the window's handler reads the weather panel's temperature into the
// input, wraps the call in its long-run helper and refreshes the scenario panel;
// tests and benchmarks call it with a SilentRunControl.
//
// Writes are committed per source (one transaction each); a stop, tested before each
// source and at the head of each scenario row, first commits the rows already written
// for the current source. A release model that reports a failed call, or a liquid row that
// needs the heat of vaporisation its substance lacks, ends the run with a refusal naming the
// source and what it lacks (missingHeatOfVaporisationMessage, releaseNotComputedMessage), as
// does a source whose substance lacks the density its model needs (missingLiquidDensityMessage,
// missingGasDensityMessage), or a gas of class 2 its molar mass or, as a liquid, its boiling
// point (missingMolarMassMessage, missingBoilingPointMessage): no source is passed over for what
// its substance lacks. A failure of the database ends it with "计算出错：" and the
// engine's reason. Either way the failing source's rows are rolled back, the sources before
// it stay written (right figures, as after a stop) and no stage changes, so the next run
// computes them all again.

#include "calc/cataloguesubstance.h"
#include "calc/runcontrol.h"
#include "calc/weatherpanelinput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quarn2 {
class Dispatch;
}
namespace quarnel::db {
class Database;
class Recordset;
}

namespace quarnel::calc {

//! Caption of the status label while the release step runs (17 characters).
inline constexpr const char* releaseCaption = "正在进行泄漏计算，请稍候.....";
inline constexpr const char* releaseNoScenarios =
    "无危险源，不需要计算。请到[信息管理]->[企业与危险源信息]中添加危险源。";
inline constexpr const char* stepAlreadyCalculated = "已计算";
inline constexpr const char* stepInterrupted = "计算被中断！";
//! Refusal of a liquid source whose substance has a specific heat (Cp) in the catalogue but no
//! heat of vaporisation (Hv: absent, or 0), on a scenario row whose pool boils on ground warmer
//! than the boiling point: the liquid model evaporates it by the heat the ground conducts,
//! divided by Hv. (Its flash needs no Hv: without one it takes its factor for a substance
//! without heat capacities, as without Cp.) Followed by the source as substanceSourceLabel
//! names it. The advice is the catalogue refusal's: the substance window opens only from the
//! source's description, while it is being edited.
inline constexpr const char* missingHeatOfVaporisationMessage =
    "以下危险源的物质在物质库中没有液体汽化热Hv，泄漏计算要用它（液池在高于沸点的地面上沸腾蒸发），"
    "不能计算。请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，按“修改”后单击“填选”，"
    "在“物质名称选择”窗口中填写该物质的液体汽化热(J/kg)并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";
//! Refusal of a liquid source whose substance has no relative density of the liquid (相对水密度,
//! ytmd: "无资料", "无意义", empty or Null): the liquid model takes the rate through the hole and
//! the inventory's mass from it, and without it the source would release nothing. Followed by
//! the source as substanceSourceLabel names it; the advice is missingHeatOfVaporisationMessage's.
inline constexpr const char* missingLiquidDensityMessage =
    "以下危险源的物质在物质库中没有相对水密度，液体泄漏计算要用它（泄漏速率和储存的液体质量），"
    "不能计算。请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，按“修改”后单击“填选”，"
    "在“物质名称选择”窗口中填写该物质的相对水密度并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";
//! The same for a gaseous source whose substance has no relative density of the gas (相对空气密度,
//! qtmd): the inventory's mass is its volume times the density.
inline constexpr const char* missingGasDensityMessage =
    "以下危险源的物质在物质库中没有相对空气密度，气体泄漏计算要用它（储存的气体质量），"
    "不能计算。请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，按“修改”后单击“填选”，"
    "在“物质名称选择”窗口中填写该物质的相对空气密度并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";
//! Refusal of a liquid source whose substance is a gas of class 2 (W_no beginning with "2", a
//! liquefied gas) without a boiling point (Tb: Null, empty, "无资料", "无意义" or a text that is
//! no number, such as the range "-33~-30"; a stored 0 is 0 °C, a boiling point): the share that
//! flashes and the boiling of its pool follow from it, and the default of 80 °C other liquids
//! take would make it a liquid that neither flashes nor boils. Followed by the source as substanceSourceLabel names it; the advice
//! is missingHeatOfVaporisationMessage's.
inline constexpr const char* missingBoilingPointMessage =
    "以下危险源的物质在物质库中没有液体沸点（空、“无资料”、“无意义”或不是一个数），"
    "液化气体（危规号以2开头）的液体泄漏计算要用它（闪蒸的份额和液池的沸腾），不能计算。"
    "请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，按“修改”后单击“填选”，"
    "在“物质名称选择”窗口中填写该物质的液体沸点(℃)并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";
//! Refusal of a source whose release a model reported it could not compute (a failed call:
//! a division by zero, an overflow or an invalid operation inside the model): followed by the
//! source's label (hazards::sourceLabel) and, in brackets, the model and the scenario's 失效模式
//! (releaseNotComputedReason).
inline constexpr const char* releaseNotComputedMessage =
    "以下危险源的泄漏不能计算，请检查危险源的数据（总容积或总质量、内部压力、内部温度）、事故情景的泄漏尺寸"
    "和物质在物质库中的理化参数，修改后再计算：";
//! The bracketed reason of releaseNotComputedMessage: the model that failed on the scenario.
std::string releaseNotComputedReason(bool liquid, const std::string& failureMode);

//! The status label holds at most this many characters before it is cut back…
inline constexpr std::size_t progressCaptionLimit = 30;
//! …to this many.
inline constexpr std::size_t progressCaptionKeep = 17;

struct ReleaseInput {
    //! `Textpjwd` as the weather panel shows it: the annual mean air temperature [°C];
    //! may be empty or not a number.
    std::string meanTemperatureText;
    //! Each source's 泄漏时间 caps the release duration; false caps every release at 600 s.
    bool useSourceLeakTime = true;
    //! The weather panel, when the step runs as the first of the calculation chain. The step
    //! itself reads no wind rose, but the steps after it do: a panel they would refuse is
    //! refused here (weatherRefusal, mapAngleRefusal, terrainRefusal), before the chain writes
    //! anything.
    std::optional<WeatherPanelInput> weather = std::nullopt;
    //! The map's width and height [m] (0 without a map), when the step runs as the first of the
    //! calculation chain: an assessed region without extent, which the steps after it refuse
    //! (checkAssessedRegion), is refused here, before the chain writes anything.
    std::optional<std::pair<double, double>> mapSize = std::nullopt;
};

//! The model objects the step feeds: one leaklqClass and one leakgasClass object.
struct ReleaseModels {
    quarn2::Dispatch& liquid;
    quarn2::Dispatch& gas;
};

//! The stage gate: releaseNoScenarios when 事故情景 has no rows, stepAlreadyCalculated
//! when no row is pending (basedata::releasePending: Null, 0 or a damaged stage), nothing
//! when there is work.
std::optional<std::string> releaseGate(db::Database& projectDb);

//! The check of the stored sources after the stage gate and before the first write, with the
//! messages of the consequence step's check, the first refusal in this order: what
//! checkComputedSources finds, in its order (scenario rows of no source, unknown categories,
//! substances missing from the catalogue, catalogue values the release or the consequence step
//! cannot use, then the assessed region when `mapSize` (the map's width and height [m]) is
//! given), then every source of which a box its category shows holds a value outside what the
//! save accepts (each named with those values, hazards::sourcesOutOfBounds: a 总容积或总质量
//! beyond its bound is the source's to mend, not the density that would weigh it), then every
//! source of which a scenario holds a frequency, hole size or release
//! value outside what the scenario editor accepts (checkScenarioValues); nothing when every one
//! is within them.
std::optional<std::string> sourceValuesRefusal(db::Database& projectDb, db::Database& systemDb,
                                               const std::optional<std::pair<double, double>>& mapSize = std::nullopt);

//! Runs the release step (`CalcLeakRelease`). Returns the status text: empty when it
//! calculated, releaseNoScenarios, stepAlreadyCalculated, the refusal of the weather panel (when
//! given: weatherRefusal), of the annual mean temperature (meanTemperatureRefusal), of the map
//! offset angle and of the terrain class (mapAngleRefusal, terrainRefusal, when the panel is
//! given) or of sourceValuesRefusal with
//! the map's size (nothing written), stepInterrupted, the refusal of a source a release model
//! cannot compute (missingHeatOfVaporisationMessage, missingLiquidDensityMessage,
//! missingGasDensityMessage, missingMolarMassMessage, missingBoilingPointMessage or
//! releaseNotComputedMessage, that source's rows not written), or
//! stepFailedPrefix followed by the reason. Never throws.
std::string calcLeakRelease(db::Database& projectDb, db::Database& systemDb, const ReleaseModels& models,
                            const ReleaseInput& input, RunControl& run);

//! The liquid head and default bund radius of a tank [m] by its category and its
//! volume V [m³]: vertical (3V/π)^⅓, horizontal (2V/π)^⅓, sphere (4V/3π)^⅓ (π = 3.14159),
//! 0 for every other category.
float tankSize(const std::string& category, double volume);

//! Whether a source counts as continuously fed: its category is "长压力管道", or is a
//! leading part (literally, not empty) of "连续进料工艺装置". An empty or missing category
//! is no category at all, never a process unit.
bool isContinuousFeedSource(const std::string& category);

//! The vapour cloud of a liquid row with an automatic mitigation facility (rate M < 0):
//! the cloud mass [kg], the vapour rate [kg/s] (formatted "0.000") and the cloud
//! formation time [s] for vapour rate G [kg/s] over time T [s].
struct MitigatedCloud {
    double mass = 0;
    double rate = 0;
    float formationTime = 0;
};
MitigatedCloud mitigatedLiquidCloud(float vapourRate, float formationTime, float mitigationRate);

//! The cloud of a mitigated gas row: from the released amount Q [kg] as stored and
//! the mitigation rate M < 0 [kg/s]: mass [kg] and rate [kg/s], both formatted "0.000".
MitigatedCloud mitigatedGasCloud(double releasedMass, float mitigationRate);

} // namespace quarnel::calc
