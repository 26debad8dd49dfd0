/*
 * Looks up fields, searches by moving the current row, and writes rows back. Rows and their rowids
 * sit in two parallel vectors indexed by position_. edit() copies the current row into buffer_ and
 * addNew() blanks it, with changed_ holding one flag per field. setField() fills the buffer, and
 * update() turns the flagged fields into a single UPDATE by rowid or a single INSERT through the
 * owning Database, then reads the stored row back. Writing back needs both a table name and a
 * Database.
 */
#include "platform/db/recordset.h"

#include "platform/db/database.h"

namespace quarnel::db {

int Recordset::fieldIndex(std::string_view name) const
{
    // A linear search in column order, so when two names match, the earlier column wins.
    for (std::size_t i = 0; i < fieldNames_.size(); ++i)
        if (sameFieldName(fieldNames_[i], name))
            return static_cast<int>(i);
    return -1;
}

std::size_t Recordset::resolvedIndex(std::string_view name) const
{
    const int index = fieldIndex(name);
    if (index < 0) {
        // For example, "no field Mw in 危险化学品", or "in query" for a recordset with no table.
        std::string where = table_.empty() ? std::string("query") : table_;
        throw DbError(DbError::Kind::MissingTableOrField, "no field " + std::string(name) + " in " + where, {},
                      databaseFile_);
    }
    return static_cast<std::size_t>(index);
}

const std::vector<Value>& Recordset::currentRow() const
{
    // While editing or adding, fields come from the buffer whatever the position, so a row begun
    // by addNew() on an empty recordset can be read before update().
    if (mode_ != EditMode::None)
        return buffer_;
    if (bof() || eof())
        throw DbError(DbError::Kind::Other, "no current row");
    return rows_[static_cast<std::size_t>(position_)];
}

const Value& Recordset::field(std::string_view name) const
{
    return currentRow()[resolvedIndex(name)];
}

const Value& Recordset::field(int index) const
{
    const auto& row = currentRow();
    // An index outside the row throws rather than reading past it.
    if (index < 0 || static_cast<std::size_t>(index) >= row.size())
        throw DbError(DbError::Kind::Other, "no field at position " + std::to_string(index));
    return row[static_cast<std::size_t>(index)];
}

std::int64_t Recordset::rowid() const
{
    requireTable("rowid");
    if (bof() || eof())
        throw DbError(DbError::Kind::Other, "no current row");
    return rowids_[static_cast<std::size_t>(position_)];
}

bool Recordset::scan(int from, int step, const Predicate& accept)
{
    const int saved = position_;
    const EditMode savedMode = mode_;
    mode_ = EditMode::None; // the predicate reads the stored rows, not an edit buffer
    // A start outside the rows runs no step: findNext on the last row and findLast on an empty
    // recordset both return false with the position unchanged.
    for (int i = from; i >= 0 && i < recordCount(); i += step) {
        position_ = i;
        // The position stays on the found row; the edit mode is restored whether or not a row is
        // found.
        if (accept(*this)) {
            mode_ = savedMode;
            return true;
        }
    }
    position_ = saved;
    mode_ = savedMode;
    return false;
}

bool Recordset::findFirst(const Predicate& accept) { return scan(0, 1, accept); }
bool Recordset::findNext(const Predicate& accept) { return scan(position_ + 1, 1, accept); }
bool Recordset::findLast(const Predicate& accept) { return scan(recordCount() - 1, -1, accept); }
bool Recordset::findPrevious(const Predicate& accept) { return scan(position_ - 1, -1, accept); }

void Recordset::requireTable(const char* operation) const
{
    // Both are needed: the table name to build the SQL and db_ to run it.
    if (table_.empty() || !db_)
        throw DbError(DbError::Kind::Other, std::string(operation) + ": the rows of a query cannot be written back");
}

void Recordset::edit()
{
    requireTable("edit");
    if (bof() || eof())
        throw DbError(DbError::Kind::Other, "edit: no current row");
    // Because the buffer starts as a copy, unchanged fields read their stored values; no field is
    // flagged yet.
    buffer_ = rows_[static_cast<std::size_t>(position_)];
    changed_.assign(fieldNames_.size(), false);
    mode_ = EditMode::Edit;
}

void Recordset::addNew()
{
    requireTable("addNew");
    // Only the fields set afterwards go into the INSERT, so the table's defaults fill the rest.
    buffer_.assign(fieldNames_.size(), Value());
    changed_.assign(fieldNames_.size(), false);
    mode_ = EditMode::Add;
}

void Recordset::setField(std::string_view name, const Value& value)
{
    if (mode_ == EditMode::None)
        throw DbError(DbError::Kind::Other, "setField without edit or addNew");
    const std::size_t index = resolvedIndex(name);
    buffer_[index] = value;
    changed_[index] = true;
}

std::vector<Value> Recordset::readRow(std::int64_t rowid) const
{
    // A row deleted since the recordset was read throws here.
    Recordset one = db_->table(table_, "rowid = ?", {Value(static_cast<long long>(rowid))}, {});
    if (one.empty())
        throw DbError(DbError::Kind::Other, "row " + std::to_string(rowid) + " of " + table_ + " is gone");
    return one.rows_.front();
}

void Recordset::update()
{
    if (mode_ == EditMode::None)
        throw DbError(DbError::Kind::Other, "update without edit or addNew");
    Params params;
    std::string columns;
    // For an edit that changed fields 0 and 2 this builds "x = ?, z = ?" (names quoted), and for a
    // new row "x, z". The params follow in the same order.
    for (std::size_t i = 0; i < fieldNames_.size(); ++i) {
        if (!changed_[i])
            continue;
        if (!columns.empty())
            columns += ", ";
        columns += quoteIdentifier(fieldNames_[i]);
        if (mode_ == EditMode::Edit)
            columns += " = ?";
        params.push_back(buffer_[i]);
    }
    if (mode_ == EditMode::Edit) {
        const std::int64_t id = rowids_[static_cast<std::size_t>(position_)];
        // An edit that changed nothing runs no UPDATE, but it still reloads the row from the
        // database.
        if (!params.empty()) {
            params.emplace_back(static_cast<long long>(id));
            db_->execute("UPDATE " + quoteIdentifier(table_) + " SET " + columns + " WHERE rowid = ?", params);
        }
        rows_[static_cast<std::size_t>(position_)] = readRow(id);
    } else {
        std::string sql = "INSERT INTO " + quoteIdentifier(table_);
        if (params.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string marks;
            for (std::size_t i = 0; i < params.size(); ++i)
                marks += i ? ", ?" : "?";
            sql += " (" + columns + ") VALUES (" + marks + ")";
        }
        db_->execute(sql, params);
        // Taken straight after the INSERT, before readRow runs another statement.
        lastAddedRowid_ = db_->lastInsertRowid();
        rows_.push_back(readRow(lastAddedRowid_));
        rowids_.push_back(lastAddedRowid_);
        // The new row is appended at the end, whatever the query's order.
        position_ = recordCount() - 1;
    }
    // This reset is reached only on success: if a statement or the read-back throws, the edit
    // stays open with its buffer, and the caller can retry or call cancelUpdate().
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

void Recordset::cancelUpdate()
{
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

void Recordset::remove()
{
    requireTable("remove");
    if (bof() || eof())
        throw DbError(DbError::Kind::Other, "remove: no current row");
    // Any open edit is dropped before the delete.
    cancelUpdate();
    const auto index = static_cast<std::size_t>(position_);
    db_->execute("DELETE FROM " + quoteIdentifier(table_) + " WHERE rowid = ?",
                 {Value(static_cast<long long>(rowids_[index]))});
    // Erased only after the DELETE has run. position_ is unchanged, so the following row becomes
    // current, or eof() holds when the last row was removed.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace quarnel::db
