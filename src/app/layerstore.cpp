#include "app/layerstore.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace quarnel {

namespace {

namespace t = db::schema::Layer;

//! Writes `value` into `field` of layer row `layer` when it differs from the stored value.
bool storeLayerField(db::Database& db, int layer, const char* field, std::int64_t value)
{
    db::Recordset rs = db.table(t::table, std::string(t::id) + "=?", {layer});
    if (rs.empty())
        return false;
    const db::Value& stored = rs[field];
    if (!stored.isNull() && stored.toInt64() == value)
        return false;
    db::Database::Transaction transaction(db);
    rs.edit();
    rs.setField(field, db::Value(static_cast<long long>(value)));
    rs.update();
    transaction.commit();
    return true;
}

} // namespace

bool storeLayerShown(db::Database& projectDb, int layer, int shown)
{
    return storeLayerField(projectDb, layer, t::shown, shown);
}

bool storeLayerColour(db::Database& projectDb, int layer, std::int64_t colour)
{
    return storeLayerField(projectDb, layer, t::colour, colour);
}

} // namespace quarnel
