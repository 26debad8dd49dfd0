#include "basedata/calcstage.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <string>

namespace basedata {

using quarnel::db::Database;
namespace Scenario = quarnel::db::schema::Scenario;

bool lowerFirstScenarioStage(Database& db, int ceiling)
{
    auto first = db.query(std::string("SELECT rowid, ") + Scenario::stage + " FROM " + Scenario::table +
                          " ORDER BY rowid LIMIT 1");
    if (first.empty()) {
        return false;
    }
    const auto& stage = first.field(1);
    if (stage.isNull() || stage.toDouble() <= ceiling) {
        return false;
    }
    db.execute(std::string("UPDATE ") + Scenario::table + " SET " + Scenario::stage + "=? WHERE rowid=?",
               {ceiling, first.field(0).toInt64()});
    return true;
}

void resetAllScenarioStages(Database& db)
{
    db.execute(std::string("UPDATE ") + Scenario::table + " SET " + Scenario::stage + "=?",
               {static_cast<int>(kStageReleasePending)});
}

}  // namespace basedata
