#pragma once
// The consequence step of the calculation chain: for every scenario with a
// release, every outcome through the model library under the project's weather
// cases, written to 事故情景, 事故后果, 扩散结果 and 危险源, with a calculation
// log in the project folder. Plain code: the window's handler reads the panel
// into the input, shows the messages the result asks for and writes the raised
// wind speeds back.

#include "calc/cataloguesubstance.h"
#include "calc/consequencesteps.h"
#include "calc/weatherpanelinput.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quarnel::db {
class Database;
class Recordset;
class Value;
}

namespace quarnel::calc {

class RunControl;
class UnplacedSources;

struct ConsequenceRunInput {
    std::filesystem::path projectFolder;
    WeatherPanelInput weather;
    //! The enterprise list: its number of rows (the whole-region entry included) and the text of row 1.
    int enterpriseRows = 0;
    std::string firstEnterpriseEntry;
    //! Size of the map picture in its own units and its units per world metre.
    double pictureWidth = 0, pictureHeight = 0;
    float mapScale = 0;
    //! When not null, gets the sources left out for want of a position on the map.
    UnplacedSources* unplaced = nullptr;
};

struct ConsequenceRunResult {
    //! "" after a complete run; "计算被中断！", "无危险源可计算！", "不能计算后果", "已计算",
    //! basedata::damagedStageMessage when a stored stage is damaged,
    //! the consequence table's name + "正在被使用,请关闭它再试!", a refusal of the stored data
    //! (storeddatacheck.h), the refusal of a source a model cannot compute
    //! (consequenceNotComputedMessage) or "计算出错：" with the reason.
    std::string status;
    //! The weather panel with the speed cells the run raised to "1.2".
    WeatherPanelInput weather;
    //! Show `missingReleaseMessage` before the status: some scenario has no release yet.
    bool releaseMissing = false;
    //! Show `logWriteFailedMessage` once: the calculation log could not be written.
    bool logWriteFailed = false;
};

inline constexpr const char* missingReleaseMessage = "没有经过泄漏计算，不能进行事故后果计算！";
inline constexpr const char* logWriteFailedMessage = "计算日志文件写入失败！";
//! Refusal of a source one of whose outcomes a consequence model reported it could not compute
//! (a failed call: a division by zero, an overflow, or harm thresholds it cannot form from the
//! substance's values, such as probit constants whose lethal concentrations lie beyond what a
//! number holds): followed by the source's label (hazards::sourceLabel) and, in brackets,
//! consequenceNotComputedReason. The source's results are not written, the sources before it
//! stay written and no stage changes. What a model reads comes from the substance's row of the
//! catalogue, which the substance window edits (reached as unusableSubstanceMessage says), and
//! from the source and its release results.
inline constexpr const char* consequenceNotComputedMessage =
    "以下危险源的事故后果不能计算（模型计算时出现除以零、数值超出范围，或不能由物质的参数得出伤害的浓度或强度），"
    "请检查物质在物质库中的理化参数（中毒扩散：毒性系数A、B、N和接触限值；火灾、爆炸：燃烧热、爆炸下限、分子量、"
    "饱和蒸汽压、沸点、燃烧速率）和危险源的数据（总容积或总质量、罐（包）数量、内部压力）。"
    "理化参数请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，按“修改”后单击“填选”，"
    "在“物质名称选择”窗口中修改该物质的理化参数并存盘；"
    "然后在危险源信息描述中按“忽略”（危险源和事故情景保持不变）或“存盘”（按修改后的参数重新生成事故情景），"
    "风险评估菜单随之恢复可用，再计算：";
//! The bracketed reason of consequenceNotComputedMessage: the substance (its name, or its 序号
//! without one), the scenario's 失效模式 and the outcome's disaster mode ("池火",
//! "中毒扩散:静风,E类").
std::string consequenceNotComputedReason(const std::string& substanceName, double substanceNumber,
                                         const std::string& failureMode, const std::string& outcome);

//! The checks before the run proper: the calculation stages, the stored data (the weather,
//! then checkComputedSources in its order: every source computed as stored, its scenario rows
//! belong to a source, its category is one of the list, its substance is in `systemDb`'s
//! catalogue with values its models can use, and the assessed region's extent; then the
//! scenario values), then the consequence table of the
//! previous results, which is deleted. A refusal comes back with its status (and
//! `releaseMissing`) before the run touches anything else, so that the window can leave
//! its stop button, command lock and map mode as they are; empty when the run may go on.
std::optional<ConsequenceRunResult> consequenceRunGate(db::Database& projectDb, db::Database& systemDb,
                                                       const ConsequenceRunInput& input);

//! The whole step: the gate above, then the run under `run`.
ConsequenceRunResult CalcConsequences(db::Database& projectDb, db::Database& systemDb,
                                      const ConsequenceModels& models, const ConsequenceRunInput& input,
                                      RunControl& run);

} // namespace quarnel::calc
