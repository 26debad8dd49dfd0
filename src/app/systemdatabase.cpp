#include "app/systemdatabase.h"

#include "platform/core/numtext.h"
#include "platform/db/rebuildnotice.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace fs = std::filesystem;
namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

db::Database openSystemDatabase(const fs::path& programFolder, const std::string& key)
{
    return db::Database::open(programFolder / schema::systemDatabaseFile, key);
}

namespace {

//! `text` without the first `part` in it (a note whose claim no longer holds).
std::string without(std::string text, const std::string& part)
{
    if (part.empty())
        return text;
    const std::size_t at = text.find(part);
    if (at != std::string::npos)
        text.erase(at, part.size());
    return text;
}

//! What the files say about a renewal of the system database that stopped during its end:
//! where the program's writes are. Empty when the note it was about to leave says it.
std::string unfinishedRebuildText(const fs::path& database, const db::UnfinishedRebuild& rebuild,
                                  db::RebuildEnd end)
{
    const std::string name = database.filename().string();
    const std::string interrupted = "系统数据库“" + name + "”的重新生成（程序构建时）未完成就中断了";
    std::error_code ec;
    switch (end) {
    case db::RebuildEnd::InPlace:
        return {};
    case db::RebuildEnd::NotInPlace:
        return interrupted + "：程序使用的仍是原系统数据库，程序写入过的内容都在其中。下次构建程序时会重新生成它。\n";
    case db::RebuildEnd::DatabaseMissing:
        if (!rebuild.kept.empty() && fs::is_regular_file(fs::symlink_status(database.parent_path() / rebuild.kept, ec)))
            return interrupted + "，程序文件夹中已没有这个文件：原系统数据库连同程序写入过的内容原样保存为“" +
                   rebuild.kept + "”。下次构建程序时会把它放回原处再重新生成。\n";
        return interrupted + "，程序文件夹中已没有这个文件。请重新构建程序。\n";
    }
    return {};
}

} // namespace

std::optional<std::string> takeRebuildNotice(const fs::path& programFolder)
{
    // a note of a few lines per rebuild; more is cut, with a mark, at a character's start
    constexpr std::size_t shownAtMost = 64 * 1024;
    const fs::path database = programFolder / schema::systemDatabaseFile;
    const fs::path file = db::rebuildNoticeFile(database);
    std::string text;
    if (std::optional<std::string> note = db::readBuildNote(file, shownAtMost + 1)) {
        text = std::move(*note);
        std::error_code ec;
        fs::remove(file, ec); // shown once; a note that cannot be removed is shown again
        if (text.size() > shownAtMost) {
            std::size_t end = shownAtMost;
            while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end;
            text.resize(end);
            text += "\n……";
        }
    }
    // a renewal stopped during its end: the note it was about to leave holds only once the new
    // database is in use, and what the files say is added. The record stays for the next build.
    const std::optional<std::string> record = db::readBuildNote(db::unfinishedRebuildFile(database));
    if (const auto rebuild = record ? db::parseUnfinishedRebuild(*record) : std::nullopt) {
        const db::RebuildEnd end = db::rebuildEndOf(database);
        std::string added = unfinishedRebuildText(database, *rebuild, end);
        if (end != db::RebuildEnd::InPlace)
            text = without(std::move(text), rebuild->note);
        else if (text.find(rebuild->note) == std::string::npos)
            added = rebuild->note;
        if (!added.empty())
            text += (text.empty() ? "" : "\n") + added;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back(); // a message box would show a line end as an empty line
    if (text.empty())
        return std::nullopt;
    return text;
}

bool addIdlhColumn(db::Database& systemDb)
{
    if (systemDb.hasField(schema::Substance::table, schema::Substance::idlh))
        return false;
    // New rows take True (-1) by default; rows already there hold no value.
    db::Database::Transaction tx(systemDb);
    systemDb.addField(schema::Substance::table, schema::Substance::idlh, "REAL", Value(db::trueValue));
    systemDb.execute(std::string("UPDATE ") + db::quoteIdentifier(schema::Substance::table) + " SET "
                     + db::quoteIdentifier(schema::Substance::idlh) + " = NULL");
    tx.commit();
    return true;
}

float convertedHeatProtection(double old)
{
    const float x = static_cast<float>(old * 10 + 0.00001);
    const auto text = numtext::format(x, "0.0000");
    return numtext::parseSingle(text).value_or(x);
}

namespace {

bool upgradeRecorded(db::Database& systemDb)
{
    if (!systemDb.hasTable(schema::Upgrade::table))
        return false;
    return systemDb
               .scalar(std::string("SELECT count(*) FROM ") + db::quoteIdentifier(schema::Upgrade::table) + " WHERE "
                           + db::quoteIdentifier(schema::Upgrade::name) + " = ?",
                       {Value(areaTypeScaleUpgrade)})
               .toInt()
        > 0;
}

int convertOldAreaTypes(db::Database& systemDb, db::Recordset& rows)
{
    namespace t = schema::AreaType;
    db::Database::Transaction tx(systemDb);
    int converted = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const Value& heat = rows.field(t::heatProtection);
        if (heat.isNull() || !(heat.toDouble() < 0.1))
            continue;
        rows.edit();
        rows.setField(t::heatProtection, Value(static_cast<double>(convertedHeatProtection(heat.toDouble()))));
        rows.setField(t::blastProtection, Value(0.5));
        rows.update();
        ++converted;
    }
    namespace u = schema::Upgrade;
    systemDb.executeScript(std::string("CREATE TABLE IF NOT EXISTS ") + db::quoteIdentifier(u::table) + " ("
                           + db::quoteIdentifier(u::name) + " TEXT NOT NULL UNIQUE, " + db::quoteIdentifier(u::time)
                           + " TEXT)");
    systemDb.execute(std::string("INSERT INTO ") + db::quoteIdentifier(u::table) + " (" + db::quoteIdentifier(u::name)
                         + ", " + db::quoteIdentifier(u::time) + ") VALUES (?, datetime('now'))",
                     {Value(areaTypeScaleUpgrade)});
    tx.commit();
    return converted;
}

} // namespace

AreaTypeListing listAreaTypes(db::Database& systemDb)
{
    AreaTypeListing listing;
    auto rows = systemDb.table(schema::AreaType::table);
    for (; !rows.eof(); rows.moveNext())
        listing.names.push_back(rows.field(0).toText());
    try {
        if (!upgradeRecorded(systemDb))
            listing.convertedRows = convertOldAreaTypes(systemDb, rows);
    } catch (const db::DbError& e) {
        listing.upgradeError = e.what();
        listing.convertedRows = 0;
    }
    return listing;
}

} // namespace quarnel
