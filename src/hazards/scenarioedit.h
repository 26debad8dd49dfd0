#pragma once
// The scenario editor's plain part: loading one scenario by its key, the frequency of a
// scenario whose hole size was changed (ScenarioEditRates), and the save, which writes
// the row, marks the domino evaluation as not calculated and sets the row's stage in one
// transaction.

#include "hazards/scenariogeneration.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace hazards {

//! The text boxes Txtleakgl(i), the 事故情景 column each is bound to and the label beside
//! it (the amount box's label as designed; loading a scenario sets it by the row's kind).
struct ScenarioTextBox {
    int index;
    const char* column;
    const char* label;
};
const std::array<ScenarioTextBox, 7>& scenarioTextBoxes();

//! The mode columns of Chksg(0..4).
const std::array<const char*, 5>& scenarioModeColumns();

struct ScenarioRecord {
    int scenarioId = 0;
    int sourceId = 0;
    std::string failureMode;
    std::string componentId; //!< 部件ID; Null reads as ""
    float holeSize = 0;      //!< 泄漏尺寸mm; Null reads as 0
    //! The texts of the bound columns, in the order of scenarioTextBoxes(); Null = nullopt.
    std::array<std::optional<std::string>, 7> texts;
    //! The numbers they hold; Null or a text that is no number = nullopt.
    std::array<std::optional<double>, 7> numbers;
    bool releasePending = false; //!< the stage is Null or 0
    ModeSwitches modes{};     //!< Null reads as off
    std::string allowedModes; //!< Null reads as ""
};

//! The scenario whose key is `scenarioId`, or nothing when it is gone.
std::optional<ScenarioRecord> loadScenario(quarnel::db::Database& db, int scenarioId);

//! The caption of the amount box Txtleakgl(10) for a loaded scenario: an exposure row
//! (部件ID 9) holds the amount exposed, a physical explosion the vessel's volume, every
//! other row the amount released.
std::string scenarioAmountLabel(const ScenarioRecord& scenario);

struct ScenarioEditInput {
    std::string componentId; //!< stored 部件ID ("" counts as "0")
    std::string failureMode; //!< stored 失效模式
    float holeSize = 0;      //!< the new hole size [mm]
    float pipeDiameter = 0;  //!< 管道直径mm of the source's panel [mm]
    int unitCount = 1;
    float factor = 1;        //!< 0.1 for any containment type but the first
};

struct EditedRate {
    std::optional<std::string> refusal;
    float holeSize = 0;          //!< after the cap at the pipe diameter
    float frequency = 0;         //!< three significant digits
    std::string frequencyText;   //!< as the frequency box shows it
};

inline const char* const incompleteRatesMessage = "该部件的故障率数据不全，无法计算失效概率！";

//! The frequency of a component scenario whose hole size changed: log-log between the
//! small-hole rate at 2 mm and the rupture rate at the pipe diameter. A missing row, a
//! rate that is missing, zero or negative where a logarithm is taken, a hole below 1 mm
//! or a diameter of 2 mm or less refuse instead of writing a frequency.
EditedRate scenarioEditRates(const ScenarioEditInput& in, const FailureRateTable& rates);

//! The scenario panel as its save reads it.
struct ScenarioEditForm {
    //! The boxes' trimmed texts, in the order of scenarioTextBoxes(). The save replaces the
    //! frequency, and may cap the hole size, when it recomputes the frequency.
    std::array<std::string, 7> texts;
    ModeSwitches modes{};
    std::string amountLabel;      //!< the amount box's label as loaded
    // the hazard-source panel, as last loaded for the same source
    int containmentIndex = 0;     //!< Cmbrqtype
    std::string unitCountText;    //!< Textwxy(8), 罐（包）数量
    std::string pipeDiameterText; //!< Textwxy(0), 管道直径mm
};

struct ScenarioEditOutcome {
    //! The messages to show, in order: the reminder that no mode is ticked, then the
    //! refusal that ended the save.
    std::vector<std::string> messages;
    //! The message when reading or writing the row failed (quarnel::db::saveFailureText);
    //! nothing was written.
    std::optional<std::string> failure;
    bool saved = false;
};

inline const char* const noModeReminder = "提醒：灾害模式没有选择！";

//! The save of the scenario editor: the numeric checks of the amount, hole size, cloud and
//! pool boxes, the frequency of a changed hole size (scenarioEditRates), the bounds of what
//! a scenario can hold, and the write with the row's new stage. A row whose release is
//! pending stays pending unless one of its release values was changed by hand, so an edit
//! of its modes or frequency never leaves it uncalculated. Never throws: a database
//! failure, or a scenario that is gone, ends it with `failure`.
ScenarioEditOutcome saveScenarioForm(quarnel::db::Database& projectDb, quarnel::db::Database& systemDb,
                                     int scenarioId, ScenarioEditForm& form);

//! Writes the boxes' texts into their columns (an empty text stores Null; a text that
//! is not a number fails the save), the modes, 风险等值.jisuan false and the stage, all
//! or nothing. Throws on failure.
void saveScenarioEdit(quarnel::db::Database& db, int scenarioId,
                      const std::array<std::string, 7>& texts, const ModeSwitches& modes, int stage);

} // namespace hazards
