#include "app/projectloadwrites.h"

#include "app/projectschema.h"
#include "map/pictureimport.h"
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

bool commitLoadWrites(db::Database& projectDb, const fs::path& projectFolder, const MapRecordRepairs& repairs)
{
    namespace t = schema::Map;
    const auto qtPath = [](const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.native())); };
    std::optional<PictureImport> copy;
    if (!repairs.copyFrom.empty() && repairs.pictureName) {
        // read and checked again: only a picture is copied, and never over another file
        copy.emplace(qtPath(repairs.copyFrom), qtPath(projectFolder), QString::fromStdString(*repairs.pictureName),
                     false);
        if (!copy->ok())
            throw std::runtime_error("the map picture " + repairs.copyFrom.string() +
                                     " cannot be copied into the project folder");
    }

    db::Database::Transaction transaction(projectDb);
    const bool oldProject = upgradeLoadedProject(projectDb);
    if (repairs.pictureName || repairs.scaleOfTen) {
        auto rs = projectDb.table(t::table);
        if (rs.empty())
            throw std::runtime_error(std::string(t::table) + " has no row to repair");
        rs.edit();
        if (repairs.pictureName)
            rs.setField(t::picture, Value(*repairs.pictureName));
        if (repairs.scaleOfTen)
            rs.setField(t::scale, Value(10));
        rs.update();
    }
    if (copy && !copy->commit())
        throw std::runtime_error("the map picture cannot be put into the project folder");
    transaction.commit();
    if (copy)
        copy->keep();
    return oldProject;
}

} // namespace quarnel
