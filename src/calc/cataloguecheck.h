#pragma once
// The check of the substance catalogue (危险化学品) before the release and consequence steps:
// every hazard source's substance is in the catalogue, and each value of it a step reads, read
// as that step reads it (cataloguesubstance.h), is one its models can compute with.

#include "calc/cataloguesubstance.h"

#include <cstdint>
#include <string>

namespace quarnel::db {
class Database;
}

namespace quarnel::calc {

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
//! Refusal of a source whose substance has no molar mass (Mw: Null, empty, "无资料", "无意义" or
//! 0) where a step cannot do without one: the release of a gas of class 2 (W_no beginning with
//! "2"), whose flow and flash depend on it too much for the default of 30 g/mol other substances
//! take, and a toxic cloud, which converts its concentrations with it. Followed by the sources,
//! each as substanceSourceLabel names it, joined by dataCheckNameSeparator. The advice is
//! unusableSubstanceMessage's, the box to fill in named.
inline constexpr const char* missingMolarMassMessage =
    "以下危险源的物质在物质库中没有分子量（空、0、“无资料”或“无意义”），"
    "液化或压缩气体（危规号以2开头）的泄漏计算和有毒物质的中毒扩散计算要用它，不能计算。"
    "请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，按“修改”后单击“填选”，"
    "在“物质名称选择”窗口中填写该物质的分子量(g/mol)并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";

//! The refusal (unknownSubstanceMessage and the names) when a hazard source's 物质编号 is Null,
//! no number, not above 0, or no 序号 of 危险化学品 in `systemDb`: the consequence step would
//! leave the source out; "" otherwise.
std::string checkSourceSubstances(db::Database& projectDb, db::Database& systemDb);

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
//! a boiling point that is no number, which the fireball reads as none and boils at the
//! release's default, releasedBoilingPoint), is not finite as a
//! single (also where the step scales it), is outside what a model can take: Mw (vapour-cloud
//! explosion, toxic cloud) above 0 or 0 (none), the burning rate (pool fire) not negative, a liquid's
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
//! value the release step reads (readReleaseSubstance) breaks these rules: Mw above 0 or 0
//! (none); for a liquid ytmd × liquidDensityScale above 0 as a single; Tb (when a number: a
//! text that is no number is none to the step), Cp and Hv singles; for a gas qtmd ×
//! gasDensityScale as ytmd, and cv a single; and each within the bound of its column (the
//! inventory's mass, the density times 总容积或总质量, is a single for every inventory the
//! source's own bound admits, which the release gate's check of the source's boxes holds).
//! An absent value ("无资料", "无意义", empty, Null, or 0 where the column's bound reads it as
//! none) is the step's: it leaves the outcome out with a line in the log, or takes its default,
//! or (a missing density, a gas of class 2 without its molar mass or, as a liquid, its boiling
//! point, a pool that would boil without Hv) the release step refuses it by name; but a toxic
//! cloud of a substance with toxicity (toxicityGiven) and no molar mass, and a vapour-cloud
//! explosion or flash fire of a gas of class 2 without one (releasedMolarMass, whose release the
//! release step refuses), are refused here, after every value above: missingMolarMassMessage
//! and the labels (the release would compute with 30 g/mol and the consequence step then refuse,
//! leaving releases computed with a molar mass the substance does not have). "" when every one
//! is usable.
std::string checkSubstanceValues(db::Database& projectDb, db::Database& systemDb,
                                 CatalogueReaders readers = CatalogueReaders::ConsequenceStep);

} // namespace quarnel::calc
