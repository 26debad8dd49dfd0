#pragma once
// A database file keyed with the deployment password (SQLCipher). Values typed by the
// analyst or read from a project file enter a statement only as bound values.

#include "platform/db/value.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace quarnel::db {

class Recordset;
class Statement;

//! The files the engine keeps beside a database: its rollback journal, and the log and the
//! index of its write-ahead mode. They are the database as much as the file itself is.
inline constexpr std::array<const char*, 3> engineFileSuffixes{"-journal", "-wal", "-shm"};

//! A failure of the database engine. what() names the engine's reason and, where one ran,
//! the statement (or file) in brackets, for logs; reason() is the engine's reason alone,
//! the words the analyst is shown (after an explanation, reasonText). Never the key.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        CannotOpen,
        NotADatabaseOrWrongKey,
        Constraint,
        Busy,                //!< busy or locked by another connection
        ReadOnly,            //!< a read-only file, or one replaced since it was opened
        Full,                //!< the disk is full
        Corrupt,             //!< a damaged file
        IoError,             //!< the file could not be read or written
        MissingTableOrField, //!< a table or column the statement names is not there
        Link,                //!< the database file or one of the engine's files beside it is a link
                             //!< (or a journal or log with another name)
    };
    //! `databaseFile`: the file of the connection that failed, where known (it tells the
    //! system database's gaps from a project's).
    DbError(Kind kind, const std::string& reason, const std::string& context = {}, std::string databaseFile = {})
        : std::runtime_error(context.empty() ? reason : reason + " [" + context + "]"), kind_(kind), reason_(reason),
          databaseFile_(std::move(databaseFile))
    {
    }
    Kind kind() const { return kind_; }
    const std::string& reason() const { return reason_; }
    const std::string& databaseFile() const { return databaseFile_; }

private:
    Kind kind_;
    std::string reason_;
    std::string databaseFile_;
};

//! The refusal of an insert whose row got a key beyond 2³¹ − 1: the program keeps ids in an
//! int, and a project holding a larger one would not open again. The insert's transaction
//! is to be rolled back.
class IdRangeError : public std::runtime_error {
public:
    IdRangeError();
};
inline constexpr const char* idRangeMessage =
    "项目中的记录编号已达上限（2147483647），不能再添加记录，本次存盘没有写入任何内容！";

//! The text of a failure as the analyst sees it: a database error's reason() without the
//! statement (for the common engine failures, a Chinese explanation and what to do first,
//! with the engine's words in brackets after it), a file error's description without its
//! paths, any other failure's own description; never empty.
std::string reasonText(const std::exception& error);

//! The failure is the database file's, not the values written: it is read-only or was
//! replaced, busy, full, damaged, unreadable, or lacks a table or column.
bool isStorageFailure(const std::exception& error);

//! A stored value that cannot be read: the table and the column, then the reason.
std::string unreadableValueText(std::string_view table, std::string_view column, const std::exception& error);

//! The message of a save that failed: "项目数据无法存盘！" and the reason when the database
//! file is at fault (isStorageFailure), otherwise "输入的信息格式不符合要求！" and the reason.
std::string saveFailureText(const std::exception& error);

using Params = std::vector<Value>;

class Database {
public:
    enum class OpenMode { Existing, CreateIfMissing };
    //! Whether the database may be reached through a link.
    enum class Links {
        Follow,
        //! A project's database: the file and the engine's files beside it (-journal, -wal,
        //! -shm) are refused at open when they are links, and a journal, log or log index
        //! when it has other names (a hard link) (DbError::Kind::Link, naming the file). The
        //! engine itself opens every file of the connection, then and later (the journal of
        //! each write), without following a link and refuses a journal, log or index with
        //! other names, so that no write lands outside the folder even when a link appears
        //! after the look.
        Refuse,
    };

    Database() = default;
    //! Opens `file` with `key` and reads its schema at once, so that a wrong key or a file
    //! that is not a database fails here (DbError::Kind::NotADatabaseOrWrongKey) and not at
    //! the first query. An existing file is required unless `mode` says otherwise.
    static Database open(const std::filesystem::path& file, std::string_view key,
                         OpenMode mode = OpenMode::Existing, Links links = Links::Follow);

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool isOpen() const { return handle_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    void close();

    //! Runs one statement with bound values; returns the number of rows it changed.
    int execute(std::string_view sql, const Params& params = {});
    //! Runs several statements without parameters (schema scripts).
    void executeScript(std::string_view sql);
    //! The first column of the first row, or Null when there is no row.
    Value scalar(std::string_view sql, const Params& params = {});
    //! All rows of a query, read-only; fields by name or position.
    Recordset query(std::string_view sql, const Params& params = {});
    //! The rows of a table, each with its rowid, so that edits are written back.
    //! `where` is an SQL condition with ? placeholders for `params`, or empty for all rows;
    //! `orderBy` defaults to rowid: table order is rowid order. Both are written by the
    //! program itself; a value from input goes into `params`, never into them.
    Recordset table(std::string_view table, std::string_view where = {}, const Params& params = {},
                    std::string_view orderBy = "rowid");

    std::int64_t lastInsertRowid() const;
    //! The key of the row inserted last, as the program keeps it; throws IdRangeError when it
    //! lies beyond 2³¹ − 1 (the counter of the table had reached its end).
    int insertedId() const;
    int changes() const;

    //! What a cache of the file's contents compares to know whether it is still current:
    //! any row written by this connection, any commit by another connection and any change
    //! of the schema (a table dropped or created) gives a stamp unequal to the one before.
    struct ContentStamp {
        const sqlite3* connection = nullptr;
        std::int64_t ownChanges = 0;
        std::int64_t otherCommits = 0;
        std::int64_t schemaVersion = 0;
        bool operator==(const ContentStamp&) const = default;
    };
    ContentStamp contentStamp();

    //! Schema helpers. Table names compare without regard to letter case, as the engine
    //! does; field names compare exactly (a stored "idlh" is not "IDLH").
    bool hasTable(std::string_view table);
    bool hasField(std::string_view table, std::string_view field);
    std::vector<std::string> fieldNames(std::string_view table);
    //! Appends a column; `declaredType` is e.g. "REAL"; a Null default adds none.
    void addField(std::string_view table, std::string_view field, std::string_view declaredType,
                  const Value& defaultValue = {});

    //! All or nothing: nothing is written unless commit() is called before the end of the
    //! scope. Nested transactions are savepoints inside the outer one.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void commit();
        void rollback();

    private:
        Database* db_;
        std::string name_;
        bool done_ = false;
    };

    //! One statement prepared once and run many times, each run with its own bound values:
    //! the bulk writes of result rows (inside a Transaction).
    class RepeatedStatement {
    public:
        RepeatedStatement(Database& db, std::string_view sql);
        RepeatedStatement(const RepeatedStatement&) = delete;
        RepeatedStatement& operator=(const RepeatedStatement&) = delete;
        ~RepeatedStatement();
        //! Runs the statement with `params`; returns the number of rows it changed.
        int run(const Params& params);

    private:
        Database* db_;
        std::unique_ptr<Statement> statement_;
    };

    //! The engine handle, for the layer's own classes.
    sqlite3* handle() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
    std::filesystem::path path_;
    int savepointCounter_ = 0;
};

//! An identifier written for SQL: double-quoted, inner quotes doubled. For table and
//! field names of our own schema, never for values.
std::string quoteIdentifier(std::string_view name);

//! Field-name comparison without regard to ASCII letter case (Chinese names compare exactly).
bool sameFieldName(std::string_view a, std::string_view b);

} // namespace quarnel::db
