#include "app/projectschema.h"

#include "platform/db/schema.h"

namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

bool upgradeLoadedProject(db::Database& projectDb)
{
    upgradeEnterpriseTable(projectDb);
    const bool oldProject = upgradeHazardSourceTable(projectDb);
    indexScenariosBySource(projectDb);
    return oldProject;
}

void indexScenariosBySource(db::Database& projectDb)
{
    namespace t = schema::Scenario;
    // a project whose table lacks the column loads as before; its runs fail on their own
    if (!projectDb.hasTable(t::table) || !projectDb.hasField(t::table, t::sourceId))
        return;
    projectDb.execute("CREATE INDEX IF NOT EXISTS " + db::quoteIdentifier(t::sourceIndex) + " ON "
                      + db::quoteIdentifier(t::table) + " (" + db::quoteIdentifier(t::sourceId) + ")");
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
