#include "basedata/calcstage.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <string>

namespace basedata {

using quarnel::db::Database;
namespace Scenario = quarnel::db::schema::Scenario;

std::optional<int> storedStage(const quarnel::db::Value& stage)
{
    const std::optional<double> number = stage.toNumber();
    constexpr double lowest = kStageReleasePending;
    constexpr double highest = kStageSocietalRiskDone;
    if (!number || *number != std::trunc(*number) || !(*number >= lowest) || !(*number <= highest))
        return std::nullopt;
    return static_cast<int>(*number);
}

bool stageReached(const quarnel::db::Value& stage, int reached)
{
    const std::optional<int> value = storedStage(stage);
    return value && *value >= reached;
}

bool stageDamaged(const quarnel::db::Value& stage)
{
    return !stage.isNull() && !storedStage(stage);
}

bool releasePending(const quarnel::db::Value& stage)
{
    const std::optional<int> value = storedStage(stage);
    return !value || *value == kStageReleasePending;
}

namespace {

bool lowerFirstStage(Database& db, int ceiling, bool nullBecomesPending)
{
    auto first = db.query(std::string("SELECT rowid, ") + Scenario::stage + " FROM " + Scenario::table +
                          " ORDER BY rowid LIMIT 1");
    if (first.empty()) {
        return false;
    }
    const auto& stage = first.field(1);
    int lowered = ceiling;
    if (stage.isNull()) {
        if (!nullBecomesPending) {
            return false;
        }
        lowered = kStageReleasePending;
    } else if (stage.toDouble() <= ceiling) {
        return false;
    }
    db.execute(std::string("UPDATE ") + Scenario::table + " SET " + Scenario::stage + "=? WHERE rowid=?",
               {lowered, first.field(0).toInt64()});
    return true;
}

}  // namespace

bool lowerFirstScenarioStage(Database& db, int ceiling)
{
    return lowerFirstStage(db, ceiling, false);
}

bool lowerFirstScenarioStageForMapEdit(Database& db, int ceiling)
{
    return lowerFirstStage(db, ceiling, true);
}

void resetAllScenarioStages(Database& db)
{
    db.execute(std::string("UPDATE ") + Scenario::table + " SET " + Scenario::stage + "=?",
               {static_cast<int>(kStageReleasePending)});
}

}  // namespace basedata
