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

//! The text boxes Txtleakgl(i) and the 事故情景 column each is bound to.
struct ScenarioTextBox {
    int index;
    const char* column;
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
    ModeSwitches modes{};     //!< Null reads as off
    std::string allowedModes; //!< Null reads as ""
};

//! The scenario whose key is `scenarioId`, or nothing when it is gone.
std::optional<ScenarioRecord> loadScenario(quarnel::db::Database& db, int scenarioId);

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

//! Writes the boxes' texts into their columns (an empty text stores Null; a text that
//! is not a number fails the save), the modes, 风险等值.jisuan false and the stage, all
//! or nothing. Throws on failure.
void saveScenarioEdit(quarnel::db::Database& db, int scenarioId,
                      const std::array<std::string, 7>& texts, const ModeSwitches& modes, int stage);

} // namespace hazards
