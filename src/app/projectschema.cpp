#include "app/projectschema.h"

#include "platform/db/schema.h"

namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

bool upgradeLoadedProject(db::Database& projectDb)
{
    upgradeEnterpriseTable(projectDb);
    const bool oldProject = upgradeHazardSourceTable(projectDb);
    return oldProject;
}

bool upgradeEnterpriseTable(db::Database& projectDb)
{
    namespace t = schema::Enterprise;
    if (projectDb.hasField(t::table, t::layoutDrawing))
        return false;
    projectDb.addField(t::table, t::layoutDrawing, "TEXT", Value(""));
    projectDb.addField(t::table, t::layoutLeft, "REAL", Value(-100));
    projectDb.addField(t::table, t::layoutBottom, "REAL", Value(-100));
    projectDb.addField(t::table, t::layoutScale, "REAL", Value(10));
    projectDb.addField(t::table, t::infoFile, "TEXT", Value(""));
    return true;
}

bool upgradeHazardSourceTable(db::Database& projectDb)
{
    namespace t = schema::HazardSource;
    if (projectDb.hasField(t::table, t::cell[8]))
        return false;
    for (int k = 8; k <= 10; ++k)
        projectDb.addField(t::table, t::cell[k], "INTEGER", Value(db::falseValue));
    return true;
}

} // namespace quarnel
