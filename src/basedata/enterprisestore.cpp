#include "basedata/enterprisestore.h"

#include "basedata/calcstage.h"
#include "basedata/populationareaname.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <system_error>

#include <stdexcept>

namespace basedata {

using quarnel::trimBlanks;

using quarnel::db::Database;
using quarnel::db::Params;
using quarnel::db::Recordset;
namespace Enterprise = quarnel::db::schema::Enterprise;
namespace HazardSource = quarnel::db::schema::HazardSource;
namespace PopulationArea = quarnel::db::schema::PopulationArea;
namespace Scenario = quarnel::db::schema::Scenario;
using std::string;

namespace {

EnterpriseRecord readEnterprise(const Recordset& rows)
{
    const auto text = [&rows](const char* field) {
        return rows.hasField(field) ? rows.field(field).toText() : std::string();
    };
    EnterpriseRecord record;
    record.id = rows.field(Enterprise::id).toInt();
    record.name = text(Enterprise::name);
    record.hazardTypes = text(Enterprise::hazardTypes);
    record.boundary = text(Enterprise::outline);
    record.layoutFile = text(Enterprise::layoutDrawing);
    record.documentFile = text(Enterprise::infoFile);
    return record;
}

}  // namespace

std::optional<EnterpriseRecord> findEnterprise(Database& db, int id)
{
    auto rows = db.query(string("SELECT * FROM ") + Enterprise::table + " WHERE " + Enterprise::id + "=?", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    return readEnterprise(rows);
}

std::vector<EnterpriseRecord> listEnterprises(Database& db)
{
    std::vector<EnterpriseRecord> result;
    auto rows = db.query(string("SELECT * FROM ") + Enterprise::table + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.push_back(readEnterprise(rows));
    }
    return result;
}

std::vector<IdAndName> listHazardSources(Database& db, std::optional<int> enterpriseId)
{
    const string select =
        string("SELECT ") + HazardSource::id + ", " + HazardSource::name + " FROM " + HazardSource::table;
    auto rows = enterpriseId ? db.query(select + " WHERE " + HazardSource::enterpriseId + "=? ORDER BY " +
                                            HazardSource::id,
                                        {*enterpriseId})
                             : db.query(select + " ORDER BY rowid");
    std::vector<IdAndName> result;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.push_back({rows.field(0).toInt(), rows.field(1).toText()});
    }
    return result;
}

int insertEnterprise(Database& db, const std::vector<BoundText>& texts, const std::string& hazardTypes)
{
    std::string columns;
    std::string marks;
    Params params;
    for (const auto& [column, text] : texts) {
        columns += quarnel::db::quoteIdentifier(column) + ",";
        marks += "?,";
        params.emplace_back(text);
    }
    params.emplace_back(hazardTypes);
    Database::Transaction transaction(db);
    db.execute(string("INSERT INTO ") + Enterprise::table + " (" + columns + Enterprise::hazardTypes + ") VALUES (" +
                   marks + "?)",
               params);
    const int id = db.insertedId();
    transaction.commit();
    return id;
}

void updateEnterprise(Database& db, int id, const std::vector<BoundText>& texts,
                      const std::string& hazardTypes)
{
    std::string assignments;
    Params params;
    for (const auto& [column, text] : texts) {
        assignments += quarnel::db::quoteIdentifier(column) + "=?,";
        params.emplace_back(text);
    }
    params.emplace_back(hazardTypes);
    params.emplace_back(id);
    db.execute(string("UPDATE ") + Enterprise::table + " SET " + assignments + Enterprise::hazardTypes + "=? WHERE " +
                   Enterprise::id + "=?",
               params);
}

bool enterpriseNameTaken(Database& db, const std::string& name, std::optional<int> exceptId)
{
    const std::string wanted = trimBlanks(name);
    for (const auto& enterprise : listEnterprises(db)) {
        if ((!exceptId || enterprise.id != *exceptId) && trimBlanks(enterprise.name) == wanted) {
            return true;
        }
    }
    return false;
}

void deleteEnterprise(Database& db, int id)
{
    Database::Transaction transaction(db);

    const auto enterprises = listEnterprises(db);
    std::string ownPrefix;
    for (const auto& enterprise : enterprises) {
        if (enterprise.id == id) {
            ownPrefix = onSitePrefix(enterprise.name);
            if (enterpriseNameTaken(db, enterprise.name, id)) {
                throw std::runtime_error(kNamesakeDeleteRefused);
            }
        }
    }

    if (!ownPrefix.empty()) {
        // The prefix is compared as plain text: no character of a name is a wildcard.
        auto areas = db.query(string("SELECT ") + PopulationArea::id + ", " + PopulationArea::name + " FROM " +
                              PopulationArea::table + " WHERE " + PopulationArea::onSite + "<>0 ORDER BY rowid");
        for (areas.moveFirst(); !areas.eof(); areas.moveNext()) {
            const std::string name = areas.field(1).toText();
            if (!name.starts_with(ownPrefix)) {
                continue;
            }
            bool ownedByLongerName = false;
            for (const auto& other : enterprises) {
                const std::string otherPrefix = onSitePrefix(other.name);
                if (other.id != id && otherPrefix.size() > ownPrefix.size() &&
                    name.starts_with(otherPrefix)) {
                    ownedByLongerName = true;
                }
            }
            if (!ownedByLongerName) {
                db.execute(string("DELETE FROM ") + PopulationArea::table + " WHERE " + PopulationArea::id + "=?",
                           {areas.field(0).toInt()});
            }
        }
    }

    // The scenarios of the enterprise's sources go first, while the sources still name them.
    db.execute(string("DELETE FROM ") + Scenario::table + " WHERE " + Scenario::sourceId + " IN (SELECT " +
                   HazardSource::id + " FROM " + HazardSource::table + " WHERE " + HazardSource::enterpriseId + "=?)",
               {id});
    db.execute(string("DELETE FROM ") + HazardSource::table + " WHERE " + HazardSource::enterpriseId + "=?", {id});
    db.execute(string("DELETE FROM ") + Enterprise::table + " WHERE " + Enterprise::id + "=?", {id});
    lowerFirstScenarioStage(db, kStageReleaseDone);
    transaction.commit();
}

bool isBareFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

bool projectFileExists(const std::filesystem::path& folder, const std::string& name)
{
    if (folder.empty() || !isBareFileName(name)) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(folder / std::filesystem::path(name), error);
}

}  // namespace basedata
