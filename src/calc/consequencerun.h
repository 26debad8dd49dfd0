#pragma once
// The consequence step of the calculation chain: for every scenario with a
// release, every outcome through the model library under the project's weather
// cases, written to 事故情景, 事故后果, 扩散结果 and 危险源, with a calculation
// log in the project folder. Plain code: the window's handler reads the panel
// into the input, shows the messages the result asks for and writes the raised
// wind speeds back.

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
    int terrainIndex = 0; //!< list index of the terrain box (0..4)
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
    //! (storeddatacheck.h) or "计算出错：" with the reason.
    std::string status;
    //! The weather panel with the speed cells the run raised to "1.2".
    WeatherPanelInput weather;
    //! Show `missingReleaseMessage` before the status: some scenario has no release yet.
    bool releaseMissing = false;
    //! Show `logWriteFailedMessage` once: the calculation log could not be written.
    bool logWriteFailed = false;
};

//! A stored number of a hazard source as the run reads it: Null is none, a text only when it
//! is one number in full (numtext::parseNumber).
std::optional<double> consequenceStepNumber(const db::Value& value);

//! The current row of the substance catalogue (危险化学品) as the run reads it: a property
//! that is Null or no number in full (numtext::parseNumber) is missing.
SubstanceData readCatalogueSubstance(const db::Recordset& rows);

inline constexpr const char* missingReleaseMessage = "没有经过泄漏计算，不能进行事故后果计算！";
inline constexpr const char* logWriteFailedMessage = "计算日志文件写入失败！";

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
