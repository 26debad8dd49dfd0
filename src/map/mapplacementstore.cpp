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

} // namespace

bool storeHazardSourcePoint(db::Database& db, int id, float x, float y)
{
    db::Database::Transaction transaction(db);
    if (!rowExists(db, sc::HazardSource::table, id))
        return false;
    db.execute(string("UPDATE ") + sc::HazardSource::table + " SET " + sc::HazardSource::x1 + "=?, " +
                   sc::HazardSource::y1 + "=? WHERE id=?",
               {static_cast<double>(x), static_cast<double>(y), id});
    basedata::lowerFirstScenarioStageForMapEdit(db, basedata::kStageConsequencesDone);
    transaction.commit();
    return true;
}

bool storeHazardSourceRoute(db::Database& db, int id, const string& route, float x1, float y1)
{
    db::Database::Transaction transaction(db);
    if (!rowExists(db, sc::HazardSource::table, id))
        return false;
    db.execute(string("UPDATE ") + sc::HazardSource::table + " SET " + sc::HazardSource::x1 + "=?, " +
                   sc::HazardSource::y1 + "=?, " + sc::HazardSource::route + "=? WHERE id=?",
               {static_cast<double>(x1), static_cast<double>(y1), route, id});
    basedata::lowerFirstScenarioStageForMapEdit(db, basedata::kStageConsequencesDone);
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
