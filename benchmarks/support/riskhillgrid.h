#pragma once
// A stored individual-risk grid for the benchmarks of what reads it (contour tracing, the
// read-out at the pointer): the grid a region of `size` metres gets at `step` metres, with
// a hill of risk around every placed hazard source of the project, as the latest
// calculation (yselect -1). A region of 4 km at 8 m holds about 260 000 nodes.

#include "platform/db/database.h"

namespace quarnel::bench {

//! Stores the grid into 个人风险点 (earlier rows are kept with yselect 0), sets the stage to
//! "individual risk done" and the contour settings to step 8 with five levels. Returns the
//! number of nodes stored.
long storeRiskHillGrid(db::Database& db, float step, float size);

} // namespace quarnel::bench
