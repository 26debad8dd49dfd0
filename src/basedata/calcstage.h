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

//! A stored stage as every gate reads it: its whole number from kStageReleasePending to
//! kStageSocietalRiskDone; nothing for a Null stage, a text that is not one number, and a number
//! that is not whole or lies outside those stages (a fraction, an infinity, -7): no step writes
//! such a stage, so no gate lets it pass.
std::optional<int> storedStage(const quarnel::db::Value& stage);

//! Whether a stored stage is a whole number of at least `reached` (storedStage).
bool stageReached(const quarnel::db::Value& stage, int reached);

//! A stored stage that is not Null and yet no stage (storedStage): nobody knows what has been
//! computed for its row. The release step computes such a row again, so the calculation chain
//! mends it; the later steps refuse it with damagedStageMessage.
bool stageDamaged(const quarnel::db::Value& stage);

//! The stage of a row whose release the release step computes: Null, 0, or damaged.
bool releasePending(const quarnel::db::Value& stage);

//! The later steps' refusal of a damaged stage.
inline constexpr const char* damagedStageMessage =
    "事故情景中保存的计算进度（jindu）已损坏，无法得知哪些结果已经算过。请从头进行风险计算（风险评估 → 风险计算），"
    "计算将从泄漏计算开始，并修复计算进度。";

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
