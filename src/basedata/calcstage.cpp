#include "basedata/calcstage.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <string>

namespace basedata {

using quarnel::db::Database;
namespace Scenario = quarnel::db::schema::Scenario;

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
