#pragma once
// The project's calculation stage, kept in 事故情景.jindu: how the panels' gates read it, and
// how the base-data editors lower it, so that results made stale by an edit are computed again.

#include <optional>

namespace quarnel::db {
class Database;
class Value;
}

namespace basedata {

//! Stages of the calculation chain.
enum CalcStageValue : int {
    kStageReleasePending = 0,
    kStageReleaseDone = 1,
    kStageConsequencesDone = 2,
    kStageIndividualRiskDone = 3,
    kStageSocietalRiskDone = 4,
};

//! A stored stage as every panel's gate reads it: its whole number; nothing for a Null stage,
//! a text that is not one number, and a number that is not whole or lies beyond an int (a
//! fraction, an infinity): no step writes such a stage, so no gate lets it pass.
std::optional<int> storedStage(const quarnel::db::Value& stage);

//! Whether a stored stage is a whole number of at least `reached` (storedStage).
bool stageReached(const quarnel::db::Value& stage, int reached);

//! Lowers the stage of the first scenario row in table order (the row the stage
//! gates read) to `ceiling` when it stands above it. A Null stage, a lower one and a
//! project without scenarios are left alone. Returns true when a row was changed.
bool lowerFirstScenarioStage(quarnel::db::Database& db, int ceiling);

//! As lowerFirstScenarioStage, for an edit of geometry on the map: a Null stage on
//! the first row also becomes "release pending", as nothing computed can be trusted.
bool lowerFirstScenarioStageForMapEdit(quarnel::db::Database& db, int ceiling);

//! Puts every scenario back to "release pending" (the weather changed).
void resetAllScenarioStages(quarnel::db::Database& db);

}  // namespace basedata
