#include "platform/db/database.h"

#include "platform/db/projectfilelayer.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/db/statement.h"

#include <limits>
#include <utility>

namespace quarnel::db {

std::string quoteIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool sameFieldName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

namespace {

// A literal for a column default; values here come from our own code, never from input.
std::string defaultLiteral(const Value& v)
{
    if (v.isText()) {
        std::string out = "'";
        for (char c : v.toText()) {
            if (c == '\'')
                out += '\'';
            out += c;
        }
        return out + "'";
    }
    return v.toText();
}

} // namespace

Database Database::open(const std::filesystem::path& file, std::string_view key, OpenMode mode, Links links)
{
    // every file of this program is keyed; an empty key would read as "not encrypted"
    if (key.empty())
        throw DbError(DbError::Kind::NotADatabaseOrWrongKey, "no database key", file.string());
    Database db;
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    const std::string name = file.string();
    const char* layer = nullptr;
    if (links == Links::Refuse) {
        layer = projectFileLayer();
        // each file that is a link (or a journal, log or index with another name) is named here;
        // the layer's opens refuse what appears after this look
        refuseEngineFileLinks(name);
        beforeProjectFileOpen(name);
    }
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &handle, flags, layer);
    db.handle_ = handle; // closed by the destructor on any failure below
    if (rc != SQLITE_OK) {
        // a link made since the look above is named as such (the failed connection has no
        // file name to look at)
        if (links == Links::Refuse && (rc & 0xff) == SQLITE_CANTOPEN)
            refuseEngineFileLinks(name);
        throwDbError(handle, rc, name);
    }
    rc = sqlite3_key(handle, key.data(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK)
        throwDbError(handle, rc, name);
    sqlite3_busy_timeout(handle, 5000);
    // The key is only tried at the first read: read the schema now, so that a wrong key or
    // a file that is not a database fails at open with a clear reason.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwDbError(handle, rc, name);
    db.path_ = file;
    return db;
}

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)),
      savepointCounter_(other.savepointCounter_)
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        savepointCounter_ = other.savepointCounter_;
    }
    return *this;
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    path_.clear();
}

int Database::execute(std::string_view sql, const Params& params)
{
    Statement statement(handle_, sql);
    statement.bind(params);
    while (statement.step()) {
    }
    return sqlite3_changes(handle_);
}

Database::RepeatedStatement::RepeatedStatement(Database& db, std::string_view sql)
    : db_(&db), statement_(std::make_unique<Statement>(db.handle(), sql))
{
}

Database::RepeatedStatement::~RepeatedStatement() = default;

int Database::RepeatedStatement::run(const Params& params)
{
    statement_->reset();
    statement_->bind(params);
    while (statement_->step()) {
    }
    return sqlite3_changes(db_->handle());
}

void Database::executeScript(std::string_view sql)
{
    if (!handle_)
        throw DbError(DbError::Kind::Other, "database is not open");
    const std::string text(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            refuseEngineFileLinks(databaseFileOf(handle_));
        throw DbError(errorKind(rc, reason), reason, {}, databaseFileOf(handle_));
    }
}

Value Database::scalar(std::string_view sql, const Params& params)
{
    Statement statement(handle_, sql);
    statement.bind(params);
    if (statement.step() && statement.columnCount() > 0)
        return statement.column(0);
    return {};
}

Recordset Database::query(std::string_view sql, const Params& params)
{
    Statement statement(handle_, sql);
    statement.bind(params);
    Recordset rs;
    rs.db_ = this;
    rs.databaseFile_ = databaseFileOf(handle_);
    const int columns = statement.columnCount();
    for (int i = 0; i < columns; ++i)
        rs.fieldNames_.push_back(statement.columnName(i));
    while (statement.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(statement.column(i));
        rs.rows_.push_back(std::move(row));
    }
    return rs;
}

Recordset Database::table(std::string_view table, std::string_view where, const Params& params,
                          std::string_view orderBy)
{
    std::string sql = "SELECT rowid, * FROM " + quoteIdentifier(table);
    if (!where.empty())
        sql += " WHERE " + std::string(where);
    if (!orderBy.empty())
        sql += " ORDER BY " + std::string(orderBy);
    Statement statement(handle_, sql);
    statement.bind(params);
    Recordset rs;
    rs.db_ = this;
    rs.databaseFile_ = databaseFileOf(handle_);
    rs.table_ = std::string(table);
    const int columns = statement.columnCount();
    for (int i = 1; i < columns; ++i)
        rs.fieldNames_.push_back(statement.columnName(i));
    while (statement.step()) {
        rs.rowids_.push_back(statement.column(0).toInt64());
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(columns - 1));
        for (int i = 1; i < columns; ++i)
            row.push_back(statement.column(i));
        rs.rows_.push_back(std::move(row));
    }
    return rs;
}

std::int64_t Database::lastInsertRowid() const
{
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

IdRangeError::IdRangeError() : std::runtime_error(idRangeMessage) {}

int Database::insertedId() const
{
    const std::int64_t id = lastInsertRowid();
    if (id > std::numeric_limits<int>::max() || id < std::numeric_limits<int>::min())
        throw IdRangeError();
    return static_cast<int>(id);
}

int Database::changes() const
{
    return handle_ ? sqlite3_changes(handle_) : 0;
}

Database::ContentStamp Database::contentStamp()
{
    ContentStamp stamp;
    if (!handle_)
        return stamp;
    stamp.connection = handle_;
    // counts rows written also in a transaction later rolled back: a needless reload at worst
    stamp.ownChanges = sqlite3_total_changes(handle_);
    stamp.otherCommits = scalar("PRAGMA data_version").toInt64();
    stamp.schemaVersion = scalar("PRAGMA schema_version").toInt64();
    return stamp;
}

bool Database::hasTable(std::string_view table)
{
    return scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                  {Value(table)})
               .toInt64()
        > 0;
}

std::vector<std::string> Database::fieldNames(std::string_view table)
{
    std::vector<std::string> names;
    Statement statement(handle_, "PRAGMA table_info(" + quoteIdentifier(table) + ")");
    while (statement.step())
        names.push_back(statement.column(1).toText());
    return names;
}

bool Database::hasField(std::string_view table, std::string_view field)
{
    for (const auto& name : fieldNames(table))
        if (name == field)
            return true;
    return false;
}

void Database::addField(std::string_view table, std::string_view field, std::string_view declaredType,
                        const Value& defaultValue)
{
    std::string sql = "ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " + quoteIdentifier(field);
    if (!declaredType.empty())
        sql += " " + std::string(declaredType);
    if (!defaultValue.isNull())
        sql += " DEFAULT " + defaultLiteral(defaultValue);
    execute(sql);
}

Database::Transaction::Transaction(Database& db)
    : db_(&db), name_("quarnel_tx_" + std::to_string(++db.savepointCounter_))
{
    db_->execute("SAVEPOINT " + name_);
}

Database::Transaction::~Transaction()
{
    if (!done_) {
        try {
            rollback();
        } catch (...) {
            // a destructor must not throw; the engine rolls back on close anyway
        }
    }
}

void Database::Transaction::commit()
{
    if (done_)
        return;
    db_->execute("RELEASE " + name_);
    done_ = true;
}

void Database::Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    db_->execute("ROLLBACK TO " + name_);
    db_->execute("RELEASE " + name_);
}

namespace {

//! The failure is the program folder's system database's, not a project's.
bool ofSystemDatabase(const DbError& error)
{
    const std::string name = std::filesystem::path(error.databaseFile()).filename().string();
    return !name.empty() && sameFieldName(name, schema::systemDatabaseFile);
}

//! What a common engine failure means for the analyst and what to do first; nullptr for a
//! failure whose engine words say it best.
const char* explanation(const DbError& error)
{
    switch (error.kind()) {
    case DbError::Kind::ReadOnly:
        return "数据库文件无法写入：文件是只读的，或在打开之后被替换了（例如示例项目被重新生成）。"
               "请先重新打开项目；仍不行时，请确认项目文件夹和其中的文件可以写入";
    case DbError::Kind::CannotOpen:
        return "数据库文件无法打开：文件或项目文件夹已不在，或不能写入。"
               "请先确认项目文件夹仍在并且可以写入，再重新打开项目";
    case DbError::Kind::Busy:
        return "数据库正被其他程序使用（文件被锁定）。请先关闭其他打开了这个项目的程序，再重试";
    case DbError::Kind::Full:
        return "磁盘已满，数据库无法写入。请先清理出磁盘空间，再重试";
    case DbError::Kind::Corrupt:
    case DbError::Kind::NotADatabaseOrWrongKey:
        return "数据库文件已损坏，或不是本系统的数据库。请先用备份替换这个项目，或打开另一个项目";
    case DbError::Kind::IoError:
        return "读写数据库文件时出错：文件可能已被移走，或磁盘出了故障。请先确认项目文件夹仍在、磁盘正常，再重新打开项目";
    case DbError::Kind::MissingTableOrField:
        // a backup of the project cannot mend the program's own catalogue
        if (ofSystemDatabase(error))
            return "程序文件夹中的系统数据库（voxMDBsy.mdb）不完整：缺少所需的表或字段，或被其他程序改动过。"
                   "请先用程序安装时的系统数据库替换它（例如重新安装程序）；项目本身不必替换";
        return "数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。请先用备份替换这个项目";
    case DbError::Kind::Link:
        return "项目的数据库文件或数据库引擎在它旁边的文件是一个链接（或硬链接）：程序不经过链接读写项目的数据库，"
               "以免写到项目文件夹以外。请先删除这个链接（或换成它所指的文件本身；硬链接换成它的一份副本），再打开项目";
    case DbError::Kind::Other:
    case DbError::Kind::Constraint:
        return nullptr;
    }
    return nullptr;
}

} // namespace

std::string reasonText(const std::exception& error)
{
    std::string text;
    if (const auto* dbError = dynamic_cast<const DbError*>(&error)) {
        text = dbError->reason();
        if (const char* meaning = explanation(*dbError))
            return std::string(meaning) + "（" + (text.empty() ? std::string("未知错误") : text) + "）";
    } else if (const auto* fileError = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        text = fileError->code().message(); // what() would name the paths and the library's call
    } else {
        text = error.what();
    }
    return text.empty() ? std::string("未知错误") : text;
}

bool isStorageFailure(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const DbError*>(&error);
    return dbError != nullptr && explanation(*dbError) != nullptr;
}

std::string unreadableValueText(std::string_view table, std::string_view column, const std::exception& error)
{
    return "数据表“" + std::string(table) + "”的字段“" + std::string(column) + "”中有无法读取的值：" + reasonText(error);
}

std::string saveFailureText(const std::exception& error)
{
    return (isStorageFailure(error) ? "项目数据无法存盘！" : "输入的信息格式不符合要求！") + reasonText(error);
}

} // namespace quarnel::db
