#include "platform/db/statement.h"

#include <sys/stat.h>

namespace quarnel::db {

DbError::Kind errorKind(int code, std::string_view message)
{
    switch (code & 0xff) {
    case SQLITE_CANTOPEN: return DbError::Kind::CannotOpen;
    case SQLITE_NOTADB: return DbError::Kind::NotADatabaseOrWrongKey;
    case SQLITE_CONSTRAINT: return DbError::Kind::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbError::Kind::Busy;
    case SQLITE_READONLY: return DbError::Kind::ReadOnly;
    case SQLITE_FULL: return DbError::Kind::Full;
    case SQLITE_CORRUPT: return DbError::Kind::Corrupt;
    case SQLITE_IOERR: return DbError::Kind::IoError;
    case SQLITE_ERROR:
        if (message.starts_with("no such table") || message.starts_with("no such column") ||
            message.find("has no column named") != std::string_view::npos)
            return DbError::Kind::MissingTableOrField;
        return DbError::Kind::Other;
    default: return DbError::Kind::Other;
    }
}

std::string databaseFileOf(sqlite3* handle)
{
    const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    return file ? std::string(file) : std::string();
}

bool isLink(const char* file)
{
    struct stat status {};
    return ::lstat(file, &status) == 0 && S_ISLNK(status.st_mode);
}

bool hasOtherNames(const char* file)
{
    struct stat status {};
    return ::lstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1;
}

namespace {

//! The files the engine writes whatever they held: the journal and the log receive the
//! database's pages, the log's shared-memory index is emptied and written afresh.
bool engineWritesOver(const std::string& file, const std::string& database)
{
    return file == database + "-journal" || file == database + "-wal" || file == database + "-shm";
}

} // namespace

void refuseEngineFileLinks(const std::string& database)
{
    if (database.empty())
        return;
    std::vector<std::string> files{database};
    for (const char* suffix : engineFileSuffixes)
        files.push_back(database + suffix);
    for (const std::string& file : files) {
        const std::string shown = "“" + std::filesystem::path(file).filename().string() + "”";
        if (isLink(file.c_str()))
            throw DbError(DbError::Kind::Link, shown + "是一个链接", file, database);
        // under a name shared with another file, what the engine writes there would be
        // written into that file too
        if (engineWritesOver(file, database) && hasOtherNames(file.c_str()))
            throw DbError(DbError::Kind::Link, shown + "是一个硬链接（另有文件名指向同一个文件）", file, database);
    }
}

void throwDbError(sqlite3* handle, int code, std::string_view context)
{
    const std::string file = databaseFileOf(handle);
    // a file the engine could not open because it is a link (Database::Links::Refuse) is
    // named as such, not as a folder that is gone
    if ((code & 0xff) == SQLITE_CANTOPEN)
        refuseEngineFileLinks(file);
    const std::string reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
    throw DbError(errorKind(code, reason), reason, std::string(context), file);
}

Statement::Statement(sqlite3* handle, std::string_view sql) : handle_(handle), sql_(sql)
{
    if (!handle_)
        throw DbError(DbError::Kind::Other, "database is not open");
    const int rc = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!statement_)
        throw DbError(DbError::Kind::Other, "empty statement", sql_);
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::fail(int code) const
{
    throwDbError(handle_, code, sql_);
}

void Statement::bind(const Params& params)
{
    const int expected = sqlite3_bind_parameter_count(statement_);
    if (expected != static_cast<int>(params.size()))
        throw DbError(DbError::Kind::Other,
                      "statement expects " + std::to_string(expected) + " values, got "
                          + std::to_string(params.size()),
                      sql_);
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(statement_, i + 1);
        else if (v.isInteger())
            rc = sqlite3_bind_int64(statement_, i + 1, v.toInt64());
        else if (v.isReal())
            rc = sqlite3_bind_double(statement_, i + 1, v.toDouble());
        else {
            const std::string text = v.toText();
            rc = sqlite3_bind_text(statement_, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

void Statement::reset()
{
    sqlite3_reset(statement_);
}

bool Statement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

std::string Statement::columnName(int index) const
{
    const char* name = sqlite3_column_name(statement_, index);
    return name ? name : "";
}

Value Statement::column(int index) const
{
    switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(statement_, index)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(statement_, index));
    case SQLITE_NULL: return Value();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        const int size = sqlite3_column_bytes(statement_, index);
        return Value(std::string(text ? text : "", static_cast<std::size_t>(size)));
    }
    }
}

} // namespace quarnel::db
