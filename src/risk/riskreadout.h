#pragma once
// The individual risk at a point of the map, read from the stored grid.

#include <string>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

//! The text of the read-out label for the world point (x, y): the risk of the grid
//! node at the smallest x at or east of the point and, in that column, the smallest y
//! at or north of it, formatted "0.00E+", when that node lies within one grid step
//! `step` [m] in both directions; otherwise "没有风险!". A node far away is never
//! shown as the risk at the point.
std::string riskReadout(db::Database& db, float x, float y, int step);

} // namespace quarnel::risk
