/*
 * Writes and reads the regional map's row in the project database. importedPictureName picks a
 * collision-free name before an import. recordRegionalMapPicture stores that name with the scale
 * and places the file, all inside one transaction. reopenRegionalMap reads the row back into a
 * file path and a scale.
 */
#include "map/regionalmaprecord.h"

#include "map/pictureimport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace quarnel {

namespace sc = db::schema;

std::string importedPictureName(db::Database& projectDb, const std::string& importName, const fs::path& projectFolder,
                                const PictureOwner& owner)
{
    const std::optional<std::string> name =
        freePictureName(importName, readPicturesInUse(projectDb), owner, projectFolder);
    if (!name)
        throw std::runtime_error("no free name for the picture " + importName);
    return *name;
}

float recordRegionalMapPicture(db::Database& projectDb, PictureImport& import, bool clearRegionCorners)
{
    namespace t = sc::Map;
    db::Database::Transaction transaction(projectDb);
    db::Recordset map = projectDb.table(t::table);
    if (map.empty())
        throw std::runtime_error(std::string(t::table) + " has no row");
    const db::Value& stored = map[t::scale];
    // A Null scale reads as 0, so the default of 10 below covers both cases.
    float scale = stored.isNull() ? 0.0f : static_cast<float>(stored.toDouble());
    map.edit();
    if (scale == 0) {
        scale = 10;
        map.setField(t::scale, db::Value(10.0));
    }
    // the name goes into the first column, whatever it is called
    map.setField(map.fieldName(0), db::Value(import.fileName().toStdString()));
    map.update();
    if (clearRegionCorners)
        projectDb.execute(std::string("DELETE FROM ") + sc::RegionCorner::table);
    // The file is put in place only after every row write succeeded; throwing here leaves the
    // transaction uncommitted.
    if (!import.commit())
        throw std::runtime_error("the picture cannot be put into the project folder");
    transaction.commit();
    import.keep();
    return scale;
}

RegionalMapReopen reopenRegionalMap(db::Database& projectDb, const fs::path& projectFolder, float shownScale)
{
    namespace t = sc::Map;
    RegionalMapReopen reopen;
    db::Recordset map = projectDb.table(t::table);
    // With no row or no picture both fields stay empty, so the caller keeps its scale.
    if (map.empty() || map[t::picture].isNull())
        return reopen;
    const StoredPictureName resolved = resolveStoredPictureName(map[t::picture].toText(), projectFolder);
    // only the project folder's own file: an older version's path is brought in by a load
    if (resolved.usable && !resolved.copyIn)
        reopen.file = resolved.readFrom;
    // A Null stored scale falls back to the scale currently shown; only when that is also 0 is 10
    // written.
    float scale = shownScale;
    if (!map[t::scale].isNull())
        scale = static_cast<float>(map[t::scale].toDouble());
    if (scale == 0) {
        db::Database::Transaction transaction(projectDb);
        map.edit();
        map.setField(t::scale, db::Value(10.0));
        map.update();
        transaction.commit();
        scale = 10;
    }
    reopen.scale = scale;
    return reopen;
}

} // namespace quarnel
