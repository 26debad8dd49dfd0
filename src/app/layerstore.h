#pragma once
// The map layers' settings (table 图层, one row per layer: 0 enterprises, 1 population
// areas, 2 hazard sources) as the layer panel writes them: each change is stored at once.

#include <cstdint>

namespace quarnel::db {
class Database;
}

namespace quarnel {

//! Stores whether layer `layer` is shown (1 shown, 0 hidden, 2 grey) when the row holds
//! another value; a Null differs from every value. True when the row was written; false
//! when it already held the value or there is no such row. Throws on a database failure,
//! writing nothing.
bool storeLayerShown(db::Database& projectDb, int layer, int shown);

//! Stores the colour (blue-green-red) of layer `layer`, by the same rule.
bool storeLayerColour(db::Database& projectDb, int layer, std::int64_t colour);

} // namespace quarnel
