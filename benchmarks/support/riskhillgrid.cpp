/*
 * Builds an individual-risk grid from the hazard sources placed in the project and stores it as
 * the current rows of 个人风险点, all in one transaction. Each source adds a hill of risk that falls
 * off with the square of the distance, and each node stores the sum over all sources. After the
 * grid is stored, the stage and the contour settings are set, so readers take the grid as a
 * finished calculation.
 */
#include "support/riskhillgrid.h"

#include "platform/db/recordset.h"

#include <cmath>
#include <vector>

namespace quarnel::bench {

namespace {

struct Source {
    float x;
    float y;
    float peak;
};

} // namespace

long storeRiskHillGrid(db::Database& db, float step, float size)
{
    std::vector<Source> sources;
    {
        db::Recordset rows = db.query("SELECT x1, y1 FROM 危险源 WHERE x1 IS NOT NULL ORDER BY rowid");
        int i = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++i)
            sources.push_back({static_cast<float>(rows.field(0).toDouble()),
                               static_cast<float>(rows.field(1).toDouble()),
                               static_cast<float>(std::pow(10.0, -3 - (i % 4)))});
    }
    long nodes = 0;
    db::Database::Transaction tx(db);
    db.execute("UPDATE 个人风险点 SET yselect=0");
    db::Database::RepeatedStatement insert(db, "INSERT INTO 个人风险点 (x, y, risk, yselect) VALUES (?, ?, ?, -1)");
    // Both axes run from -3·step to size+50-3·step; for step 8 and size 4000 that is about 507
    // values per axis, about 257 000 nodes. Float accumulation can shift the last value.
    for (float x = -3 * step; x <= size + 50 - 3 * step; x += step)
        for (float y = -3 * step; y <= size + 50 - 3 * step; y += step) {
            float risk = 0;
            for (const Source& s : sources) {
                const float d2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
                // A source more than 500 m from a node adds nothing to it.
                if (d2 < 250000)
                    risk += s.peak * std::exp(-d2 / 20000.0f);
            }
            insert.run({x, y, risk});
            ++nodes;
        }
    db.execute("UPDATE 事故情景 SET jindu=3");
    db.execute("UPDATE 风险等值 SET 间隔=8, \"1线选\"=1, \"2线选\"=1, \"3线选\"=1, \"4线选\"=1, \"5线选\"=1, "
               "\"1线值\"='1E-4', \"2线值\"='1E-5', \"3线值\"='1E-6', \"4线值\"='1E-7', \"5线值\"='1E-8'");
    tx.commit();
    return nodes;
}

} // namespace quarnel::bench
