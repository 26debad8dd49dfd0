/*
 * Makes the writes a successful load owes the project. An older version's map picture is first
 * prepared from the checked bytes. Then one outer transaction runs the schema upgrades and repairs
 * the map's first record: a scale of 10 and the picture's name. The name sits in its own nested
 * transaction with the copy's commit, so the two stand or fall together. The copy is kept only
 * after the outer commit has gone through.
 */
#include "app/projectloadwrites.h"

#include "app/projectschema.h"
#include "map/pictureimport.h"
#include "map/storedpicturename.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QFile>

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;
namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

LoadWrites commitLoadWrites(db::Database& projectDb, const fs::path& projectFolder, const MapRecordRepairs& repairs)
{
    namespace t = schema::Map;
    // Turns a path into a QString through Qt's file-name decoding of its native bytes, so a folder
    // name that is not UTF-8 still reaches the picture import intact.
    const auto qtPath = [](const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.native())); };
    LoadWrites done;
    std::optional<PictureImport> copy;
    // Whether the record gets the new picture name; it drops to false when the copy cannot even be
    // prepared, so the stored path stays.
    bool pictureName = repairs.pictureName.has_value();
    // With a free name but no source file, only the name is written and no file is copied.
    if (!repairs.copyFrom.empty() && repairs.pictureName) {
        // exactly the bytes the load read and checked; never over another file
        copy.emplace(repairs.pictureBytes, repairs.picture, qtPath(projectFolder),
                     QString::fromStdString(*repairs.pictureName), false);
        if (!copy->ok()) {
            copy.reset();
            pictureName = false;
            done.pictureCopyFailure = pictureCopyFailedMessage(PictureOwner::map(), *repairs.pictureName);
        }
    }

    db::Database::Transaction transaction(projectDb);
    done.oldProject = upgradeLoadedProject(projectDb);
    if (pictureName || repairs.scaleOfTen) {
        auto rs = projectDb.table(t::table);
        // An empty map table aborts the whole load; the throw leaves the outer transaction
        // uncommitted.
        if (rs.empty())
            throw std::runtime_error("表 " + std::string(t::table) + " 中没有记录");
        if (repairs.scaleOfTen) {
            rs.edit();
            rs.setField(t::scale, Value(10));
            rs.update();
        }
        if (pictureName) {
            // the name and the copy together: a copy that fails leaves the stored path
            db::Database::Transaction picture(projectDb);
            rs.edit();
            rs.setField(t::picture, Value(*repairs.pictureName));
            rs.update();
            // Rolling back only the nested transaction undoes just the name; the scale repair and
            // the upgrades still commit with the outer transaction. Without a copy the name is
            // committed alone.
            if (copy && !copy->commit()) {
                picture.rollback();
                done.pictureCopyFailure = pictureCopyFailedMessage(PictureOwner::map(), *repairs.pictureName);
            } else {
                picture.commit();
            }
        }
    }
    transaction.commit();
    if (copy)
        copy->keep();
    return done;
}

} // namespace quarnel
