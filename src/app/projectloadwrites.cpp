#include "app/projectloadwrites.h"

#include "app/projectschema.h"
#include "map/storedpicturename.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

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
    std::optional<StagedFileCopy> copy;
    if (!repairs.copyFrom.empty() && repairs.pictureName)
        copy.emplace(repairs.copyFrom, projectFolder / fs::path(*repairs.pictureName));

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
    if (copy)
        copy->place();
    transaction.commit();
    if (copy)
        copy->keep();
    return oldProject;
}

} // namespace quarnel
