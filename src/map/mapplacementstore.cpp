#include "map/mapplacementstore.h"

#include "basedata/calcstage.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace quarnel {

namespace sc = db::schema;
using std::string;

namespace {

bool rowExists(db::Database& db, const char* table, int id)
{
    return db.scalar(string("SELECT count(*) FROM ") + table + " WHERE id=?", {id}).toInt() > 0;
}

//! The stage a placement of hazard source `id` lowers the project to. A source the consequence
//! step has left out so far (no position, or a route asked for and none stored) has no outcomes
//! yet: they are computed again, not only the risk from them.
int stageAfterPlacing(db::Database& db, int id, bool routeStored)
{
    namespace h = sc::HazardSource;
    string missing = string("SELECT count(*) FROM ") + h::table + " WHERE id=? AND (" + h::x1 + " IS NULL OR " + h::y1
                     + " IS NULL";
    if (routeStored)
        missing += string(" OR ") + h::route + " IS NULL OR " + h::route + "=''";
    missing += ")";
    return db.scalar(missing, {id}).toInt() > 0 ? basedata::kStageReleaseDone : basedata::kStageConsequencesDone;
}

} // namespace

bool storeHazardSourcePoint(db::Database& db, int id, float x, float y)
{
    db::Database::Transaction transaction(db);
    if (!rowExists(db, sc::HazardSource::table, id))
        return false;
    const int stage = stageAfterPlacing(db, id, false);
    db.execute(string("UPDATE ") + sc::HazardSource::table + " SET " + sc::HazardSource::x1 + "=?, " +
                   sc::HazardSource::y1 + "=? WHERE id=?",
               {static_cast<double>(x), static_cast<double>(y), id});
    basedata::lowerFirstScenarioStageForMapEdit(db, stage);
    transaction.commit();
    return true;
}

bool storeHazardSourceRoute(db::Database& db, int id, const string& route, float x1, float y1)
{
    db::Database::Transaction transaction(db);
    if (!rowExists(db, sc::HazardSource::table, id))
        return false;
    const int stage = stageAfterPlacing(db, id, true);
    db.execute(string("UPDATE ") + sc::HazardSource::table + " SET " + sc::HazardSource::x1 + "=?, " +
                   sc::HazardSource::y1 + "=?, " + sc::HazardSource::route + "=? WHERE id=?",
               {static_cast<double>(x1), static_cast<double>(y1), route, id});
    basedata::lowerFirstScenarioStageForMapEdit(db, stage);
    transaction.commit();
    return true;
}

std::optional<string> storedHazardSourceRoute(db::Database& db, int id)
{
    if (!rowExists(db, sc::HazardSource::table, id))
        return std::nullopt;
    const db::Value route = db.scalar(string("SELECT ") + sc::HazardSource::route + " FROM " +
                                          sc::HazardSource::table + " WHERE id=?",
                                      {id});
    return route.isNull() ? string() : route.toText();
}

bool storeEnterpriseBoundary(db::Database& db, int id, const string& outline)
{
    db::Database::Transaction transaction(db);
    if (!rowExists(db, sc::Enterprise::table, id))
        return false;
    db.execute(string("UPDATE ") + sc::Enterprise::table + " SET " + sc::Enterprise::outline + "=? WHERE id=?",
               {outline, id});
    transaction.commit();
    return true;
}

} // namespace quarnel
