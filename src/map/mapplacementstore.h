#pragma once
// Storing what the analyst places and draws on the map: a hazard source's position or
// pipeline route and an enterprise's boundary. Each store writes one existing row and the
// calculation stage in one transaction; a missing row is never added (a row without a name
// would make the project unloadable), the store then writes nothing and answers false.
// (The outline of a population area goes through storePopulationAreaOutline.)

#include <optional>
#include <string>

namespace quarnel::db {
class Database;
}

namespace quarnel {

//! x1, y1 of hazard source `id` [world metres]; the stage of the first scenario row drops to
//! "consequences done" (Null to "release pending"), to "release done" when the source had no
//! position before (the consequence step left it out). False when there is no such row.
bool storeHazardSourcePoint(db::Database& db, int id, float x, float y);

//! xy := `route` (a point-list text) and x1, y1 := its first vertex, for hazard source `id`;
//! the stage drops as for a point, to "release done" also when it had no route before. False
//! when there is no such row.
bool storeHazardSourceRoute(db::Database& db, int id, const std::string& route, float x1, float y1);

//! The stored route of hazard source `id` (Null reads as empty); nothing when there is no row.
std::optional<std::string> storedHazardSourceRoute(db::Database& db, int id);

//! xy := `outline` for enterprise `id`; no stage changes. False when there is no such row.
bool storeEnterpriseBoundary(db::Database& db, int id, const std::string& outline);

} // namespace quarnel
