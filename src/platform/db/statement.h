#pragma once
// A prepared statement with bound values; internal to the database layer.

#include "platform/db/database.h"

#include <sqlite3.h>

namespace quarnel::db {

class Statement {
public:
    Statement(sqlite3* handle, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bind(const Params& params);
    //! Makes the statement ready to run again (bindings are replaced by the next bind()).
    void reset();
    //! One step: true while a row is available.
    bool step();
    int columnCount() const;
    std::string columnName(int index) const;
    Value column(int index) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3* handle_;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
};

//! The file of the connection's main database, or "" (a connection in memory).
std::string databaseFileOf(sqlite3* handle);
//! `file` is a link (lstat: a link is not followed).
bool isLink(const char* file);
//! `file` is a regular file that has other names too (hard links; lstat).
bool hasOtherNames(const char* file);
//! Throws DbError::Kind::Link naming the first of `database`, its -journal, -wal and -shm
//! that is a link, or the first -journal, -wal or -shm that has other names; nothing when
//! none is.
void refuseEngineFileLinks(const std::string& database);
[[noreturn]] void throwDbError(sqlite3* handle, int code, std::string_view context);
//! The kind of an engine failure by its result code and the engine's message (a missing
//! table or column shows only in the message).
DbError::Kind errorKind(int code, std::string_view message);

} // namespace quarnel::db
