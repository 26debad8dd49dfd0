#pragma once
// How the base-data editors lower the project's calculation stage, kept in
// 事故情景.jindu, so that results made stale by an edit are computed again.

namespace quarnel::db {
class Database;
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
