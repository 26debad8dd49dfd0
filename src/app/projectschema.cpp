/*
 * Brings a loaded project's database up to the current layout. It appends the columns older
 * projects lack, indexes scenarios by source and fills the weather table up to its fixed row
 * count; checkStoredIds separately refuses ids outside 32 bits. Each step first looks for what it
 * would add, so running it on an upgraded project adds nothing. upgradeLoadedProject runs the
 * steps in a fixed order.
 */
#include "app/projectschema.h"

#include "app/fixedlists.h"
#include "app/projectview.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <limits>
#include <string>

namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

// Only the hazard-source upgrade decides the old-project warning; the enterprise and consequence
// results are dropped.
bool upgradeLoadedProject(db::Database& projectDb)
{
    upgradeEnterpriseTable(projectDb);
    const bool oldProject = upgradeHazardSourceTable(projectDb);
    upgradeConsequenceTable(projectDb);
    indexScenariosBySource(projectDb);
    completeWeatherRows(projectDb);
    return oldProject;
}

int completeWeatherRows(db::Database& projectDb)
{
    namespace t = schema::Weather;
    const std::string table = db::quoteIdentifier(t::table);
    const auto stored = projectDb.scalar("SELECT count(*) FROM " + table).toInt64();
    int appended = 0;
    // Rows past windDirections get calm. For example, with 2 stored rows, a rowCount of 5 and 4
    // directions, rows 2 and 3 get directions 2 and 3, row 4 gets calm, and 3 is returned. A table
    // already at or above rowCount gets nothing, and no row is removed.
    for (auto row = stored; row < t::rowCount; ++row, ++appended) {
        const char* direction = row < static_cast<long long>(fixedlists::windDirections.size())
                                    ? fixedlists::windDirections[static_cast<std::size_t>(row)]
                                    : fixedlists::calm;
        projectDb.execute("INSERT INTO " + table + " (" + db::quoteIdentifier(t::direction) + ", " +
                              db::quoteIdentifier(t::speed) + ", " + db::quoteIdentifier(t::frequency) + ", " +
                              db::quoteIdentifier(t::stabilityFrequency) + ") VALUES (?, 0, 0, 0)",
                          {Value(direction)});
    }
    return appended;
}

// Throws ProjectLoadError at the first bad value, so the project is refused before anything is
// shown.
void checkStoredIds(db::Database& projectDb)
{
    struct IdColumn {
        const char* table;
        const char* field;
        //! A key of a row the window lists: 0 or less there means "not saved yet" (or the
        //! whole region), so a stored one would stand for something else.
        bool key;
    };
    static constexpr IdColumn columns[] = {
        {schema::Enterprise::table, schema::Enterprise::id, true},
        {schema::PopulationArea::table, schema::PopulationArea::id, true},
        {schema::HazardSource::table, schema::HazardSource::id, true},
        {schema::HazardSource::table, schema::HazardSource::enterpriseId, false},
        {schema::Scenario::table, schema::Scenario::scenarioId, true},
        {schema::Scenario::table, schema::Scenario::sourceId, false},
        {schema::Consequence::table, schema::Consequence::scenarioId, false},
        {schema::Dispersion::table, schema::Dispersion::enterpriseId, false},
        {schema::Dispersion::table, schema::Dispersion::scenarioId, false},
        {schema::SocietalRisk::table, schema::SocietalRisk::sourceId, false},
        {schema::SocietalRisk::table, schema::SocietalRisk::enterpriseId, false},
    };
    for (const IdColumn& column : columns) {
        // a table or column the project lacks is read by no one
        if (!projectDb.hasTable(column.table) || !projectDb.hasField(column.table, column.field))
            continue;
        const std::string field = db::quoteIdentifier(column.field);
        // Key columns must be at least 1; the others take any 32-bit value, negative ones
        // included.
        const std::string lowest = column.key ? "1" : "-2147483648";
        // the engine passes the whole numbers in range; the few others are looked at one by one
        auto rows = projectDb.query("SELECT " + field + " FROM " + db::quoteIdentifier(column.table) + " WHERE " +
                                    field + " IS NOT NULL AND (typeof(" + field + ")<>'integer' OR " + field + "<" +
                                    lowest + " OR " + field + ">2147483647)");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // Rows reach here as reals, text or out-of-range integers. A real 3.0 passes as whole.
            // A real 2.5 fails as not whole. A key holding 0 is whole but fails the second check.
            const std::optional<double> number = rows.field(0).toNumber();
            const bool whole32 = number && std::trunc(*number) == *number &&
                                 *number >= std::numeric_limits<int>::min() &&
                                 *number <= std::numeric_limits<int>::max();
            if (!whole32)
                throw ProjectLoadError(std::string(column.table) + "." + column.field + " 中有不是32位整数的编号");
            if (column.key && *number < 1)
                throw ProjectLoadError(std::string(column.table) + "." + column.field + " 中有小于1的编号");
        }
    }
}

void indexScenariosBySource(db::Database& projectDb)
{
    namespace t = schema::Scenario;
    // a project whose table lacks the column loads as before; its runs fail on their own
    if (!projectDb.hasTable(t::table) || !projectDb.hasField(t::table, t::sourceId))
        return;
    // IF NOT EXISTS lets every load run this again without failing.
    projectDb.execute("CREATE INDEX IF NOT EXISTS " + db::quoteIdentifier(t::sourceIndex) + " ON "
                      + db::quoteIdentifier(t::table) + " (" + db::quoteIdentifier(t::sourceId) + ")");
}

bool upgradeEnterpriseTable(db::Database& projectDb)
{
    namespace t = schema::Enterprise;
    // The first appended column stands for all five: when it is there, the table counts as
    // upgraded.
    if (projectDb.hasField(t::table, t::layoutDrawing))
        return false;
    // Existing rows take these defaults: an empty drawing, a left and bottom of -100 and a scale
    // of 10.
    projectDb.addField(t::table, t::layoutDrawing, "TEXT", Value(""));
    projectDb.addField(t::table, t::layoutLeft, "REAL", Value(-100));
    projectDb.addField(t::table, t::layoutBottom, "REAL", Value(-100));
    projectDb.addField(t::table, t::layoutScale, "REAL", Value(10));
    projectDb.addField(t::table, t::infoFile, "TEXT", Value(""));
    return true;
}

bool upgradeConsequenceTable(db::Database& projectDb)
{
    namespace t = schema::Consequence;
    // a project without the table loads as before; its runs fail on their own
    if (!projectDb.hasTable(t::table))
        return false;
    bool appended = false;
    if (!projectDb.hasField(t::table, t::cutDistance)) {
        projectDb.addField(t::table, t::cutDistance, "REAL", Value(0));
        appended = true;
    }
    if (!projectDb.hasField(t::table, t::cutZones)) {
        // Given no default value, unlike cutDistance's 0.
        projectDb.addField(t::table, t::cutZones, "INTEGER");
        appended = true;
    }
    return appended;
}

bool upgradeHazardSourceTable(db::Database& projectDb)
{
    namespace t = schema::HazardSource;
    // cell[8] stands for cells 8 to 10, which are appended together below, each holding falseValue
    // in existing rows.
    if (projectDb.hasField(t::table, t::cell[8]))
        return false;
    for (int k = 8; k <= 10; ++k)
        projectDb.addField(t::table, t::cell[k], "INTEGER", Value(db::falseValue));
    return true;
}

} // namespace quarnel
