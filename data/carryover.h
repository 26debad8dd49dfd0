#pragma once
// What the program wrote into a database that the build renews (the substance catalogue the
// analyst corrected, a login record), found by comparing the database in the program folder
// with the copy of what the previous build made, and carried into the freshly built one.
//
// A row counts as the program's when it differs from the previous build's row of the same
// rowid (the columns that differ are the program's edits) or when the previous build had no
// row of that rowid (the program added it). An edit is carried column by column onto the new
// build's row: the one of the same key where the table has an INTEGER PRIMARY KEY (序号),
// else the one row whose values equal the previous build's row, so that the build's own
// corrections of the other columns stay in effect. What cannot be carried is listed, never
// dropped without a word.

#include "platform/db/database.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quarnel::dbbuild {

//! One table: its columns in table order, the column that is the rowid (an INTEGER PRIMARY
//! KEY; empty when there is none) and every row by rowid.
struct TableContents {
    std::vector<std::string> columns;
    std::string keyColumn;
    std::map<std::int64_t, std::vector<db::Value>> rows;
    bool operator==(const TableContents&) const = default;
};

//! Every table of a database but the engine's own, by name.
using DatabaseContents = std::map<std::string, TableContents>;

//! Reads every row of every table. Throws db::DbError.
DatabaseContents readContents(db::Database& database);

//! A row of the program's: changed or added.
struct RowEdit {
    std::string table;
    std::string row; //!< the row as a reader finds it: its key, or its place in table order
    std::int64_t key = 0; //!< its rowid, the key where the table has one
    std::string keyColumn; //!< the table's key column, or empty
    bool added = false;
    //! The columns the program wrote and their values: every column of an added row, the
    //! changed ones of a changed row.
    std::vector<std::string> columns;
    std::vector<db::Value> values;
    //! What the previous build held in those columns (Null where it had no such column).
    std::vector<db::Value> before;
    //! The previous build's whole row (changed rows), to find its row in the new build.
    std::vector<std::string> previousColumns;
    std::vector<db::Value> previousRow;
};

//! What the program did to a database, against the previous build's copy.
struct ProgramWrites {
    std::vector<RowEdit> edits;
    //! Rows and tables the previous build made that the database no longer holds.
    std::vector<std::string> removed;
    bool empty() const { return edits.empty() && removed.empty(); }
};

ProgramWrites programWrites(const DatabaseContents& current, const DatabaseContents& previous);

//! What became of the program's writes in the new build.
struct CarryReport {
    //! Rows written into the new build, by table.
    std::map<std::string, int> carriedRows;
    //! Values the new build changed too ("危险化学品（序号 1535）的 Mw"): the program's value stands.
    std::vector<std::string> keptAgainstBuild;
    //! What was not carried, each with its reason.
    std::vector<std::string> notCarried;
    int carriedTotal() const;
};

//! Writes the program's edits into `fresh` (one transaction; a row the new build refuses
//! is left out and listed). Throws db::DbError when `fresh` cannot be read or written.
CarryReport carryInto(db::Database& fresh, const ProgramWrites& writes);

//! The message the program shows at its next start (and the build prints): what became of
//! the old database. `keptAs` is the file name it is kept under.
std::string carriedNotice(const std::string& databaseName, const ProgramWrites& writes, const CarryReport& report,
                          const std::string& keptAs);
//! The same when the old database could not be read (`reason`): nothing was carried.
std::string unreadableNotice(const std::string& databaseName, const std::string& reason, const std::string& keptAs);
//! The same when there was no copy of the previous build to tell the program's writes from
//! the build's, and the old database differs from the new build: nothing was carried.
std::string undecidableNotice(const std::string& databaseName, const std::string& keptAs);

} // namespace quarnel::dbbuild
