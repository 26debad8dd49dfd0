#pragma once
// The individual-risk grid: single-precision risk per year at the nodes of a square grid over
// the assessed region, laid out from the region corners and the requested step, held in memory
// for one run and stored once at its end as the rows of 个人风险点.

#include <cstddef>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::calc {
class RunControl;
}

namespace quarnel::risk {

struct RiskGrid {
    //! Effective step s, a whole number of metres, at least 2.
    int step = 2;
    //! World position of node (0, 0) [m].
    float originX = 0;
    float originY = 0;
    //! Highest column index nx and row index ny.
    int lastColumn = 0;
    int lastRow = 0;
    //! Risk per year, column by column: node (i, j) at i × (ny + 1) + j.
    std::vector<float> values;

    int columns() const { return lastColumn + 1; }
    int rows() const { return lastRow + 1; }
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(i) * static_cast<std::size_t>(rows()) + j; }
    float& at(int i, int j) { return values[index(i, j)]; }
    float at(int i, int j) const { return values[index(i, j)]; }
    float* column(int i) { return values.data() + index(i, 0); }
    //! World x of column i as the accumulation routines take it: x0 + i × s, rounded once to single.
    float nodeX(int i) const { return static_cast<float>(static_cast<double>(originX) + static_cast<double>(i) * step); }
    float nodeY(int j) const { return static_cast<float>(static_cast<double>(originY) + static_cast<double>(j) * step); }
};

struct GridLayoutInput {
    //! `风险等值.间隔` as read, a whole number of metres; not above 0 falls back to 2.
    long requestedStep = 10;
    //! Corner 1 and corner 2 from 规划点 (0 where a row is missing) [m].
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    //! Map size [m]: picture width and height over mapScale.
    double mapWidth = 0, mapHeight = 0;
};

//! Lays the grid out over the region: corner 2 defaults to the map size, nx = Int((W + 50) / s) + 1,
//! the step is enlarged to Int(√(W·H / 300000)) + 1 above 300000 nodes, steps 6..9 become 10 and
//! steps below 2 become 2; the origin lies 3 steps before corner 1. Every value starts at 0.
//! A region so large that even the enlarged step leaves more than `maxNodes` nodes (a corner far
//! off the map) is refused with std::length_error rather than allocated.
RiskGrid layoutRiskGrid(const GridLayoutInput& input, std::size_t maxNodes = 4'000'000);

//! The corners of the region from 规划点 (rows 1 and 2 in table order; 0 where missing).
void readRegionCorners(db::Database& project, GridLayoutInput& input);

enum class StoreResult { Stored, Stopped };

//! Writes the grid into 个人风险点 in one transaction: rows are overwritten in table order and
//! appended when they run out, every written row is marked current (yselect True), x and y are
//! summed in single precision one step per column and row, and a value not above 0 is stored as 0.
//! The status label shows the storing text and a dot per column (cut from 50 to 36 characters);
//! the event loop runs once per column. A stop pressed during the store, a failure of the
//! database (DbError, rethrown) or a value that is no finite number (std::domain_error: no NaN
//! or infinity is ever stored) rolls it back: no row of the grid is then marked current.
StoreResult storeRiskGrid(db::Database& project, const RiskGrid& grid, calc::RunControl& control);

} // namespace quarnel::risk
