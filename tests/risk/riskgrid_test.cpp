/*
 * Exercises the individual-risk grid: how layoutRiskGrid picks the step, margin, origin and last
 * column and row from the stored step, two corners and map size, and how storeRiskGrid writes
 * every node into the 个人风险点 table. Stored rows are reused in table order and then appended to, and
 * each written row is marked with a non-zero yselect. A stop requested through the run control, or
 * a failing write, must leave no row marked and the table as it was before the store. The grid
 * tests need no database; the store tests each start from a fresh fixture project.
 */
#include "risk/riskgrid.h"

#include "calc/runcontrol.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quarnel::risk {
namespace {

// Each case is traced through the rules seen here: the origin lies three steps before corner 1,
// and the last column is Int((x2 − x1 + 50) / step + 1). For example, case 1 gives 970 = 1000 − 30
// and 206 = 2050 / 10 + 1, and in the same way its last row is 1050 / 10 + 1 = 106. A step of 19
// over 10000 m gives Int(10050 / 19 + 1) = 529.
TEST(RiskGridLayout, SizeAndStepRules)
{
    struct Case {
        const char* name;
        GridLayoutInput input;
        int step, lastColumn, lastRow;
        float originX, originY;
    };
    const Case cases[] = {
        {"worked example: corners (1000, 2000) and (3000, 3000), step 10", {10, 1000, 2000, 3000, 3000, 0, 0}, 10, 206, 106, 970, 1970},
        {"worked example: (0, 0) to (10000, 10000) enlarges the step to 19", {10, 0, 0, 10000, 10000, 0, 0}, 19, 529, 529, -57, -57},
        {"worked example: a step of 7 becomes 10", {7, 0, 0, 100, 100, 0, 0}, 10, 16, 16, -30, -30},
        {"worked example: a step of 5 stays", {5, 0, 0, 100, 100, 0, 0}, 5, 31, 31, -15, -15},
        {"worked example: a step of 1 becomes 2", {1, 0, 0, 100, 100, 0, 0}, 2, 76, 76, -6, -6},
        {"a stored step of 0 falls back to 2", {0, 0, 0, 100, 100, 0, 0}, 2, 76, 76, -6, -6},
        {"a negative stored step falls back to 2", {-20, 0, 0, 100, 100, 0, 0}, 2, 76, 76, -6, -6},
        {"worked example: no second corner takes the map's size (8000 / 2 = 4000)", {100, 0, 0, 0, 0, 4000, 3000}, 100, 41, 31, -300, -300},
        {"a corner 2 with y only: x from the map", {50, 10, 20, 0, 1020, 2000, 900}, 50, 41, 22, -140, -130},
    };
    for (const Case& c : cases) {
        const RiskGrid grid = layoutRiskGrid(c.input);
        EXPECT_EQ(grid.step, c.step) << c.name;
        EXPECT_EQ(grid.lastColumn, c.lastColumn) << c.name;
        EXPECT_EQ(grid.lastRow, c.lastRow) << c.name;
        EXPECT_FLOAT_EQ(grid.originX, c.originX) << c.name;
        EXPECT_FLOAT_EQ(grid.originY, c.originY) << c.name;
        EXPECT_EQ(grid.values.size(), static_cast<std::size_t>(grid.columns()) * grid.rows()) << c.name;
    }
}

TEST(RiskGridLayout, CoarseStepsEndShortOfTheSecondCorner)
{
    // step 30 over 1000 m: the last column lies at x1 − 3s + Int(1050 / 30 + 1) × s = −90 + 36 × 30 = 990
    const RiskGrid coarse = layoutRiskGrid({30, 0, 0, 1000, 1000, 0, 0});
    // Step 30 ends at 990, short of the corner. Step 16 ends at −48 + Int(1050 / 16 + 1) × 16 =
    // −48 + 66 × 16 = 1008, past it.
    EXPECT_LT(coarse.nodeX(coarse.lastColumn), 1000.0f);
    const RiskGrid fine = layoutRiskGrid({16, 0, 0, 1000, 1000, 0, 0});
    EXPECT_GT(fine.nodeX(fine.lastColumn), 1000.0f);
}

TEST(RiskGridLayout, ARegionNoGridCanCoverIsRefused)
{
    // Both inputs must raise std::length_error rather than give a grid: a region too long to
    // cover, and corners in the wrong order.
    EXPECT_THROW(layoutRiskGrid({10, 0, 0, 1e8f, 1, 0, 0}), std::length_error) << "a thin region of 10^8 m";
    EXPECT_THROW(layoutRiskGrid({10, 5000, 5000, 100, 100, 0, 0}), std::length_error) << "corner 2 before corner 1";
}

struct StoredRow {
    double x, y, risk;
    bool selected;
};

// Reads every row of 个人风险点 in the order the recordset returns it, so tests can check the order in
// which the store wrote them.
std::vector<StoredRow> storedRows(db::Database& db)
{
    std::vector<StoredRow> rows;
    db::Recordset rs = db.table("个人风险点");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({rs["x"].toDouble(), rs["y"].toDouble(), rs["risk"].toDouble(), rs["yselect"].toBool()});
    return rows;
}

RiskGrid smallGrid()
{
    RiskGrid grid = layoutRiskGrid({10, 0, 0, 10, 0, 0, 0}); // 3 steps of margin: columns -30 .. 30
    // Every node is 0 except node (1, 2) at 2.5e-6 and node (2, 0) at −1. These check that
    // positive values are kept and non-positive ones stored as 0.
    for (int i = 0; i <= grid.lastColumn; ++i)
        for (int j = 0; j <= grid.lastRow; ++j)
            grid.at(i, j) = (i == 1 && j == 2) ? 2.5e-6f : (i == 2 && j == 0 ? -1.0f : 0.0f);
    return grid;
}

TEST(RiskGridStore, EveryNodeIsWrittenInTableOrderAndMarkedCurrent)
{
    test::FixtureProject project;
    const RiskGrid grid = smallGrid();
    // three old rows from an earlier, smaller grid: overwritten first, then rows are appended
    for (int n = 0; n < 3; ++n)
        project.insert("个人风险点", {{"x", 1.0}, {"y", 1.0}, {"risk", 9.0}, {"yselect", -1}});
    calc::SilentRunControl control;
    ASSERT_EQ(storeRiskGrid(project.db(), grid, control), StoreResult::Stored);
    const std::vector<StoredRow> rows = storedRows(project.db());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(grid.columns() * grid.rows()));
    std::size_t n = 0;
    // Rows follow the grid column by column, so node (i, j) is row i × rows + j. Each is at the
    // origin plus i and j steps, and each is marked current.
    for (int i = 0; i <= grid.lastColumn; ++i) {
        for (int j = 0; j <= grid.lastRow; ++j, ++n) {
            EXPECT_FLOAT_EQ(rows[n].x, -30.0f + 10 * i);
            EXPECT_FLOAT_EQ(rows[n].y, -30.0f + 10 * j);
            EXPECT_TRUE(rows[n].selected);
        }
    }
    const std::size_t marked = static_cast<std::size_t>(1 * grid.rows() + 2);
    EXPECT_FLOAT_EQ(rows[marked].risk, 2.5e-6f);
    EXPECT_EQ(rows[static_cast<std::size_t>(2 * grid.rows())].risk, 0) << "a value not above 0 is stored as 0";
    EXPECT_EQ(rows[0].risk, 0) << "a zero node is stored too";
    // The run control is consulted once per column, which is what a stop after a number of yields
    // counts against.
    EXPECT_EQ(control.yields(), grid.columns()) << "one yield per column";
}

TEST(RiskGridStore, ASmallerGridLeavesTheExtraRowsStale)
{
    test::FixtureProject project;
    // 200 older rows marked 0 outnumber the grid's nodes. The store overwrites the first rows with
    // nodes, marks only those, and neither deletes nor marks the rest.
    for (int n = 0; n < 200; ++n)
        project.insert("个人风险点", {{"x", 1.0}, {"y", 1.0}, {"risk", 9.0}, {"yselect", 0}});
    const RiskGrid grid = smallGrid();
    calc::SilentRunControl control;
    ASSERT_EQ(storeRiskGrid(project.db(), grid, control), StoreResult::Stored);
    const std::vector<StoredRow> rows = storedRows(project.db());
    ASSERT_EQ(rows.size(), 200u);
    const std::size_t nodes = static_cast<std::size_t>(grid.columns() * grid.rows());
    for (std::size_t n = 0; n < rows.size(); ++n)
        EXPECT_EQ(rows[n].selected, n < nodes) << "row " << n;
}

int currentRows(db::Database& db)
{
    return static_cast<int>(db.scalar("SELECT count(*) FROM 个人风险点 WHERE yselect<>0").toInt64());
}

TEST(RiskGridStore, AStopDuringTheStoreLeavesNoRowCurrent)
{
    test::FixtureProject project;
    const RiskGrid grid = smallGrid();
    calc::SilentRunControl control;
    // A stop after three column yields interrupts the store while rows are being appended to an
    // empty table.
    control.stopAfterYields(3);
    EXPECT_EQ(storeRiskGrid(project.db(), grid, control), StoreResult::Stopped);
    EXPECT_EQ(currentRows(project.db()), 0);
    // The store rolls back as a whole, so the table is empty again.
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 个人风险点").toInt64(), 0) << "the rows written so far are rolled back";
}

TEST(RiskGridStore, AWriteFailingInTheMiddleLeavesNoRowCurrent)
{
    test::FixtureProject project;
    for (int n = 0; n < 10; ++n)
        project.insert("个人风险点", {{"x", 1.0}, {"y", 1.0}, {"risk", 9.0}, {"yselect", 0}});
    // the disk "fills up" once the store has got past its overwritten rows and into its appends
    project.db().execute("CREATE TRIGGER full BEFORE INSERT ON 个人风险点 WHEN NEW.x > 0 "
                         "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    // The first columns have x from −30 up to 0, so the ten reused rows and the first appends
    // pass. The trigger only blocks inserts, and the first append of a node with x > 0 aborts, in
    // a later column.
    const RiskGrid grid = smallGrid();
    calc::SilentRunControl control;
    // The database error is passed on to the caller, not turned into a store result.
    EXPECT_THROW(storeRiskGrid(project.db(), grid, control), db::DbError);
    EXPECT_EQ(currentRows(project.db()), 0);
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 个人风险点 WHERE risk=9").toInt64(), 10)
        << "the overwritten rows are back as they were";
}

} // namespace
} // namespace quarnel::risk
