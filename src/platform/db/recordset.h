#pragma once
// The rows of a query held in memory, with a current row that moves; the form the stored
// procedures of this program read tables in. A recordset opened on a table knows each
// row's rowid, so an edited or added row is written back to exactly that row.

#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::db {

class Database;

class Recordset {
public:
    using Predicate = std::function<bool(const Recordset&)>;

    Recordset() = default;

    //! Rows, in the order of the query.
    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    //! Past the last row / before the first row (both hold on an empty recordset).
    bool eof() const { return position_ >= recordCount(); }
    bool bof() const { return position_ < 0 || rows_.empty(); }
    int position() const { return position_; }

    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = recordCount() - 1; if (rows_.empty()) position_ = 0; }
    void moveNext() { if (position_ < recordCount()) ++position_; }
    void movePrevious() { if (position_ >= 0) --position_; }
    //! Moves to row `index` (0-based); outside the rows leaves eof() or bof() true.
    void moveTo(int index) { position_ = index; }

    int fieldCount() const { return static_cast<int>(fieldNames_.size()); }
    const std::string& fieldName(int index) const { return fieldNames_.at(static_cast<std::size_t>(index)); }
    //! Position of a field, looked up without regard to letter case; -1 when there is none.
    int fieldIndex(std::string_view name) const;
    bool hasField(std::string_view name) const { return fieldIndex(name) >= 0; }

    //! A field of the current row (of the edit buffer while editing). Throws DbError for a
    //! field that does not exist or when there is no current row.
    const Value& field(std::string_view name) const;
    const Value& field(int index) const;
    const Value& operator[](std::string_view name) const { return field(name); }
    //! The rowid of the current row (recordsets opened on a table only).
    std::int64_t rowid() const;

    //! Finds a row the predicate accepts, starting at the first row / after the current row
    //! / at the last row / before the current row. When none is found the current row stays
    //! where it was and false is returned.
    bool findFirst(const Predicate& accept);
    bool findNext(const Predicate& accept);
    bool findLast(const Predicate& accept);
    bool findPrevious(const Predicate& accept);

    //! Begins changing the current row; setField() then update() writes the changed
    //! fields back to its rowid.
    void edit();
    //! Begins a new row; update() inserts it with the fields set (the others take their
    //! defaults) and makes it the current row.
    void addNew();
    void setField(std::string_view name, const Value& value);
    //! Writes the edit or the new row, then reads the row back as stored.
    void update();
    void cancelUpdate();
    bool editing() const { return mode_ != EditMode::None; }
    //! Deletes the current row from the table; the next row becomes the current one.
    void remove();
    //! The rowid given to the row added by the last update() of a new row.
    std::int64_t lastAddedRowid() const { return lastAddedRowid_; }

private:
    friend class Database;
    enum class EditMode { None, Edit, Add };

    const std::vector<Value>& currentRow() const;
    std::size_t resolvedIndex(std::string_view name) const;
    void requireTable(const char* operation) const;
    std::vector<Value> readRow(std::int64_t rowid) const;
    bool scan(int from, int step, const Predicate& accept);

    Database* db_ = nullptr;
    std::string databaseFile_; // for the failures it reports
    std::string table_; // empty: a read-only query
    std::vector<std::string> fieldNames_;
    std::vector<std::vector<Value>> rows_;
    std::vector<std::int64_t> rowids_;
    int position_ = 0;

    EditMode mode_ = EditMode::None;
    std::vector<Value> buffer_;
    std::vector<bool> changed_;
    std::int64_t lastAddedRowid_ = 0;
};

} // namespace quarnel::db
