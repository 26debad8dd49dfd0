/*
 * Lays out the in-memory risk grid from the region corners and the requested step, reads those
 * corners, and writes a finished grid to the risk-point table. layoutRiskGrid computes only the
 * geometry and zeroes every value. storeRiskGrid walks the values column by column, in
 * RiskGrid::index order, so table rows follow nodes.
 */
#include "risk/riskgrid.h"

#include "calc/runcontrol.h"
#include "calc/storeddatacheck.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <stdexcept>

namespace quarnel::risk {

namespace {

namespace RiskPoint = db::schema::RiskPoint;

// Int((extent + 50) / s) + 1, as a count that may be negative for a corner 2 before corner 1.
double lastIndexFor(float extent, int step)
{
    // For example, a width of 1000 m at step 10 gives Int(1050 / 10) + 1 = 106. Columns 0..106
    // then span the origin, 30 m before x1, to x1 + 1030.
    const float padded = extent + 50.0f;
    return numtext::intFloor(static_cast<double>(padded) / step) + 1;
}

} // namespace

RiskGrid layoutRiskGrid(const GridLayoutInput& input, std::size_t maxNodes)
{
    float x2 = input.x2;
    float y2 = input.y2;
    if (x2 == 0)
        x2 = static_cast<float>(input.mapWidth);
    if (y2 == 0)
        y2 = static_cast<float>(input.mapHeight);
    const float width = x2 - input.x1;
    const float height = y2 - input.y1;

    // A step that is not a positive number cannot size a grid: the smallest allowed step.
    long requested = input.requestedStep;
    if (requested <= 0)
        requested = 2;
    if (requested > 1'000'000)
        requested = 1'000'000;
    int step = static_cast<int>(requested);

    double nx = lastIndexFor(width, step);
    double ny = lastIndexFor(height, step);
    // This test counts nx·ny, not (nx+1)(ny+1). For example, a 10000 m square at step 10 gives nx
    // = ny = 1006. The step then becomes Int(√333.3) + 1 = 19, which gives nx = ny = 529.
    if (nx * ny > 300000) {
        const double enlarged = numtext::intFloor(std::sqrt(static_cast<double>(width) * height / 300000)) + 1;
        // A negative width·height makes the root NaN, and the step then stays as requested.
        if (std::isfinite(enlarged) && enlarged < 1e6)
            step = static_cast<int>(enlarged);
    }
    // These rules apply after any enlargement, so an enlarged 6..9 also becomes 10.
    if (step > 5 && step < 10)
        step = 10;
    if (step < 2)
        step = 2;
    nx = lastIndexFor(width, step);
    ny = lastIndexFor(height, step);
    // The first test also catches NaN. Passing every test bounds nx and ny by maxNodes, which
    // keeps the int casts below in range.
    if (!(nx >= 0 && ny >= 0) || !std::isfinite(nx) || !std::isfinite(ny) || (nx + 1) * (ny + 1) > static_cast<double>(maxNodes))
        throw std::length_error("the region cannot be covered by a grid");

    RiskGrid grid;
    grid.step = step;
    grid.lastColumn = static_cast<int>(nx);
    grid.lastRow = static_cast<int>(ny);
    grid.originX = input.x1 - 3.0f * static_cast<float>(step);
    grid.originY = input.y1 - 3.0f * static_cast<float>(step);
    grid.values.assign(static_cast<std::size_t>(grid.columns()) * static_cast<std::size_t>(grid.rows()), 0.0f);
    return grid;
}

void readRegionCorners(db::Database& project, GridLayoutInput& input)
{
    // the corners as stored: no map size stands in for a corner 2 of 0 here, the layout does that
    const calc::AssessedRegion region = calc::readAssessedRegion(project, 0, 0);
    input.x1 = static_cast<float>(region.x1);
    input.y1 = static_cast<float>(region.y1);
    input.x2 = static_cast<float>(region.x2);
    input.y2 = static_cast<float>(region.y2);
}

StoreResult storeRiskGrid(db::Database& project, const RiskGrid& grid, calc::RunControl& control)
{
    control.setStatusText("个人风险计算结果正在存盘，请稍候.....");

    std::vector<std::int64_t> rowids;
    {
        // The rowids are read and the recordset is closed before the transaction opens.
        db::Recordset existing = project.query(std::string("SELECT rowid FROM ") + RiskPoint::table + " ORDER BY rowid");
        rowids.reserve(static_cast<std::size_t>(existing.recordCount()));
        for (existing.moveFirst(); !existing.eof(); existing.moveNext())
            rowids.push_back(existing.field(0).toInt64());
    }

    const std::string columns = db::quoteIdentifier(RiskPoint::x) + "=?, " + db::quoteIdentifier(RiskPoint::y) + "=?, "
                                + db::quoteIdentifier(RiskPoint::risk) + "=?, " + db::quoteIdentifier(RiskPoint::selected) + "=?";
    db::Database::Transaction transaction(project);
    db::Database::RepeatedStatement overwrite(project, std::string("UPDATE ") + RiskPoint::table + " SET " + columns
                                                          + " WHERE rowid=?");
    db::Database::RepeatedStatement append(project, std::string("INSERT INTO ") + RiskPoint::table + " ("
                                                       + db::quoteIdentifier(RiskPoint::x) + ", " + db::quoteIdentifier(RiskPoint::y)
                                                       + ", " + db::quoteIdentifier(RiskPoint::risk) + ", "
                                                       + db::quoteIdentifier(RiskPoint::selected) + ") VALUES (?, ?, ?, ?)");
    std::size_t next = 0;
    db::Params overwriteParams(5);
    db::Params appendParams(4);
    const float step = static_cast<float>(grid.step);
    float x = grid.originX;
    for (int i = 0; i <= grid.lastColumn; ++i) {
        // The stop is checked once per column, before that column is written. Returning then
        // leaves the transaction uncommitted.
        if (control.appendDotAndYield(50, 36))
            return StoreResult::Stopped; // the transaction rolls back: no row of this grid stays current
        float y = grid.originY;
        for (int j = 0; j <= grid.lastRow; ++j) {
            const float value = grid.at(i, j);
            // This check comes before the clamp: NaN > 0 is false, so a NaN would otherwise be
            // stored as 0.
            if (!std::isfinite(value))
                throw std::domain_error("个人风险计算结果不是有效数字"); // rolls the store back
            const float risk = value > 0 ? value : 0.0f;
            // Node k = i·(ny+1)+j takes the k-th existing row, and the remaining nodes are
            // inserted. Rows past the last node are left as they were.
            if (next < rowids.size()) {
                overwriteParams[0] = db::Value(x);
                overwriteParams[1] = db::Value(y);
                overwriteParams[2] = db::Value(risk);
                overwriteParams[3] = db::Value::boolean(true);
                overwriteParams[4] = db::Value(static_cast<long long>(rowids[next++]));
                overwrite.run(overwriteParams);
            } else {
                appendParams[0] = db::Value(x);
                appendParams[1] = db::Value(y);
                appendParams[2] = db::Value(risk);
                appendParams[3] = db::Value::boolean(true);
                append.run(appendParams);
            }
            // y is summed in float one step at a time, so it may differ from nodeY(j), which
            // rounds once.
            y += step;
        }
        x += step;
    }
    transaction.commit();
    return StoreResult::Stored;
}

} // namespace quarnel::risk
