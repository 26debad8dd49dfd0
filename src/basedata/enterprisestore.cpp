#include "basedata/enterprisestore.h"

#include "basedata/calcstage.h"
#include "basedata/populationareaname.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <system_error>

namespace basedata {

using quarnel::db::Database;
using quarnel::db::Params;
using quarnel::db::Recordset;

namespace {

EnterpriseRecord readEnterprise(const Recordset& rows)
{
    const auto text = [&rows](const char* field) {
        return rows.hasField(field) ? rows.field(field).toText() : std::string();
    };
    EnterpriseRecord record;
    record.id = rows.field("id").toInt();
    record.name = text("企业名称");
    record.hazardTypes = text("危险源类型");
    record.boundary = text("xy");
    record.layoutFile = text("布局图");
    record.documentFile = text("信息文件");
    return record;
}

}  // namespace

std::optional<EnterpriseRecord> findEnterprise(Database& db, int id)
{
    auto rows = db.query("SELECT * FROM 企业 WHERE id=?", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    return readEnterprise(rows);
}

std::vector<EnterpriseRecord> listEnterprises(Database& db)
{
    std::vector<EnterpriseRecord> result;
    auto rows = db.query("SELECT * FROM 企业 ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.push_back(readEnterprise(rows));
    }
    return result;
}

std::vector<IdAndName> listHazardSources(Database& db, std::optional<int> enterpriseId)
{
    auto rows = enterpriseId
                    ? db.query("SELECT id, 危险源名称 FROM 危险源 WHERE qyid=? ORDER BY id", {*enterpriseId})
                    : db.query("SELECT id, 危险源名称 FROM 危险源 ORDER BY rowid");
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
    db.execute("INSERT INTO 企业 (" + columns + "危险源类型) VALUES (" + marks + "?)", params);
    return static_cast<int>(db.lastInsertRowid());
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
    db.execute("UPDATE 企业 SET " + assignments + "危险源类型=? WHERE id=?", params);
}

void deleteEnterprise(Database& db, int id)
{
    Database::Transaction transaction(db);

    const auto enterprises = listEnterprises(db);
    std::string ownPrefix;
    for (const auto& enterprise : enterprises) {
        if (enterprise.id == id) {
            ownPrefix = onSitePrefix(enterprise.name);
        }
    }

    if (!ownPrefix.empty()) {
        // The prefix is compared as plain text: no character of a name is a wildcard.
        auto areas = db.query("SELECT id, 名称 FROM 人口密度 WHERE 厂内<>0 ORDER BY rowid");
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
                db.execute("DELETE FROM 人口密度 WHERE id=?", {areas.field(0).toInt()});
            }
        }
    }

    db.execute("DELETE FROM 事故情景 WHERE id IN (SELECT id FROM 危险源 WHERE qyid=?)", {id});
    db.execute("DELETE FROM 危险源 WHERE qyid=?", {id});
    db.execute("DELETE FROM 企业 WHERE id=?", {id});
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
