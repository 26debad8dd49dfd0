#include "basedata/calcstage.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace basedata {

using quarnel::db::Database;

bool lowerFirstScenarioStage(Database& db, int ceiling)
{
    auto first = db.query("SELECT rowid, jindu FROM 事故情景 ORDER BY rowid LIMIT 1");
    if (first.empty()) {
        return false;
    }
    const auto& stage = first.field("jindu");
    if (stage.isNull() || stage.toDouble() <= ceiling) {
        return false;
    }
    db.execute("UPDATE 事故情景 SET jindu=? WHERE rowid=?", {ceiling, first.field(0).toInt64()});
    return true;
}

void resetAllScenarioStages(Database& db)
{
    db.execute("UPDATE 事故情景 SET jindu=?", {static_cast<int>(kStageReleasePending)});
}

}  // namespace basedata
