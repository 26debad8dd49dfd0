#include "app/systemdatabase.h"

#include "platform/core/numtext.h"
#include "platform/db/rebuildnotice.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

db::Database openSystemDatabase(const fs::path& programFolder, const std::string& key)
{
    return db::Database::open(programFolder / schema::systemDatabaseFile, key);
}

std::optional<std::string> takeRebuildNotice(const fs::path& programFolder)
{
    // a note of a few lines per rebuild; more is cut, with a mark, at a character's start
    constexpr std::size_t shownAtMost = 64 * 1024;
    const fs::path file = db::rebuildNoticeFile(programFolder / schema::systemDatabaseFile);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    bool cut = false;
    {
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        char chunk[4096];
        while (text.size() <= shownAtMost) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            text.append(chunk, static_cast<std::size_t>(n));
        }
        if (text.size() > shownAtMost) {
            std::size_t end = shownAtMost;
            while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end;
            text.resize(end);
            cut = true;
        }
    }
    std::error_code ec;
    fs::remove(file, ec); // shown once; a note that cannot be removed is shown again
    if (cut)
        text += "\n……";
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
