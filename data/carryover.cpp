/*
 * Reads every user table of a database into memory by rowid. It compares the database in use
 * against the previous build's copy to find the rows the program changed or added, and replays
 * those edits onto a freshly built database. programWrites turns the two snapshots into RowEdits
 * plus labels of removed rows. carryInto runs a Carrier over each edit inside one outer
 * transaction, recording outcomes in a CarryReport. carriedNotice turns that report into the
 * message; the other two notices cover an unreadable old database or a missing previous copy.
 */
#include "carryover.h"

#include "platform/core/utf8text.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace quarnel::dbbuild {

using db::Database;
using db::Value;

namespace {

//! Lists in a message stop here: the rest is counted, not listed.
constexpr std::size_t listedAtMost = 20;

// Linear search that returns the position of `name` in `columns`, or -1 when it is absent. For
// example, {"a","b"} and "b" give 1. Callers treat a negative result as "the table lacks this
// column".
int columnIndex(const std::vector<std::string>& columns, const std::string& name)
{
    const auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

//! "危险化学品（序号 1535）" where the table has a key, "项目（第 2 行）" (its place in table
//! order) where it has none. Never a value: a row may hold the login record.
std::string rowLabel(const std::string& table, const TableContents& contents, std::int64_t rowid)
{
    if (!contents.keyColumn.empty())
        return table + "（" + contents.keyColumn + " " + std::to_string(rowid) + "）";
    // The place is 1-based in ascending rowid order, so rows with rowids 3, 7 and 9 give rowid 7
    // the place 2. Every caller passes a rowid that the table holds.
    const auto place = std::distance(contents.rows.begin(), contents.rows.find(rowid)) + 1;
    return table + "（第 " + std::to_string(place) + " 行）";
}

//! Whether `row` of `table` holds `values` in every one of `columns` the table has.
bool rowHolds(const TableContents& table, const std::vector<Value>& row, const std::vector<std::string>& columns,
              const std::vector<Value>& values)
{
    // Columns the table lacks are skipped, so a row is compared on the shared columns only; with
    // no shared column, every row matches. `values` must be parallel to `columns`.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int index = columnIndex(table.columns, columns[i]);
        if (index >= 0 && row[static_cast<std::size_t>(index)] != values[i])
            return false;
    }
    return true;
}

//! The rowids of the rows of `table` that hold `values` in `columns`.
std::vector<std::int64_t> rowsHolding(const TableContents& table, const std::vector<std::string>& columns,
                                      const std::vector<Value>& values)
{
    // The map is walked in rowid order, so the result comes out sorted ascending.
    std::vector<std::int64_t> found;
    for (const auto& [rowid, row] : table.rows)
        if (rowHolds(table, row, columns, values))
            found.push_back(rowid);
    return found;
}

// Applies RowEdits to the fresh database one at a time. now_ is a snapshot of the fresh database
// read once, then kept in step after each successful write, so later edits match or collide with
// rows that earlier edits updated or inserted.
class Carrier {
public:
    // readContents runs here, so constructing a Carrier can throw db::DbError.
    Carrier(Database& fresh, CarryReport& report) : fresh_(fresh), report_(report), now_(readContents(fresh)) {}

    void carry(const RowEdit& edit)
    {
        // An edit to a table the new build no longer has is only reported.
        const auto table = now_.find(edit.table);
        if (table == now_.end()) {
            report_.notCarried.push_back(edit.row + "：新版本的系统数据库中没有这张表");
            return;
        }
        if (edit.added)
            carryAdded(edit, table->second);
        else
            carryChanged(edit, table->second);
    }

private:
    //! Both builds key the table by the same column: the row is found by its key.
    static bool keyed(const RowEdit& edit, const TableContents& table)
    {
        // An empty key on either side, or a key column renamed between builds, falls back to
        // matching by values.
        return !edit.keyColumn.empty() && edit.keyColumn == table.keyColumn;
    }

    void carryChanged(const RowEdit& edit, TableContents& table)
    {
        std::int64_t target = 0;
        if (keyed(edit, table)) {
            if (!table.rows.contains(edit.key)) {
                report_.notCarried.push_back(edit.row + "：新版本中已没有这一行");
                return;
            }
            target = edit.key;
        } else {
            // The previous build's whole row is looked up in the new build over their shared
            // columns, and exactly one match is required. Zero matches means the build changed or
            // removed the row; two identical rows make the target ambiguous, so nothing is
            // written.
            const auto matches = rowsHolding(table, edit.previousColumns, edit.previousRow);
            if (matches.empty()) {
                report_.notCarried.push_back(edit.row + "：新版本中找不到这一行（新版本删除或修改了它）");
                return;
            }
            if (matches.size() > 1) {
                report_.notCarried.push_back(edit.row + "：新版本中有多行与之相同，无法确定是哪一行");
                return;
            }
            target = matches.front();
        }
        // This is a reference into now_, so the snapshot row can be updated in place once the
        // write succeeds.
        std::vector<Value>& row = table.rows.at(target);
        std::vector<std::string> columns;
        db::Params values;
        std::vector<std::string> keptAgainstBuild;
        // This is set once any edited column exists in the new table, even if no value needs
        // writing. The row then still counts as carried.
        bool inEffect = false;
        for (std::size_t i = 0; i < edit.columns.size(); ++i) {
            const int index = columnIndex(table.columns, edit.columns[i]);
            if (index < 0) {
                report_.notCarried.push_back(edit.row + "的 " + edit.columns[i] + "：新版本的表中没有这一列");
                continue;
            }
            inEffect = true;
            const Value& built = row[static_cast<std::size_t>(index)];
            if (built == edit.values[i])
                continue;
            // the analyst's correction stands, also where the new build changed the value too
            if (built != edit.before[i])
                keptAgainstBuild.push_back(edit.row + "的 " + edit.columns[i]);
            // Suppose before is 18, the program wrote 18.02, and the build now holds 18.015. The
            // build's value differs from before, so the cell is listed as kept against the build,
            // and 18.02 is written. Had the build still held 18, it would be written silently.
            columns.push_back(edit.columns[i]);
            values.push_back(edit.values[i]);
        }
        if (!columns.empty()) {
            // The result looks like UPDATE "t" SET "a" = ?, "b" = ? WHERE rowid = ?, with the
            // rowid bound after the values.
            std::string sql = "UPDATE " + db::quoteIdentifier(edit.table) + " SET ";
            for (std::size_t i = 0; i < columns.size(); ++i)
                sql += (i == 0 ? "" : ", ") + db::quoteIdentifier(columns[i]) + " = ?";
            sql += " WHERE rowid = ?";
            db::Params params = values;
            params.emplace_back(static_cast<long long>(target));
            // On a refused write, the return skips updating the snapshot, the keptAgainstBuild
            // entries and the row count.
            if (!write(edit, sql, params))
                return;
            for (std::size_t i = 0; i < columns.size(); ++i)
                row[static_cast<std::size_t>(columnIndex(table.columns, columns[i]))] = values[i];
            report_.keptAgainstBuild.insert(report_.keptAgainstBuild.end(), keptAgainstBuild.begin(),
                                            keptAgainstBuild.end());
        }
        // The row is counted even when every value already matched and nothing was written.
        if (inEffect)
            ++report_.carriedRows[edit.table];
    }

    void carryAdded(const RowEdit& edit, TableContents& table)
    {
        std::vector<std::string> columns;
        db::Params values;
        // A column missing from the new table is reported only when the program's value there was
        // non-null, since a Null loses nothing.
        for (std::size_t i = 0; i < edit.columns.size(); ++i) {
            if (columnIndex(table.columns, edit.columns[i]) >= 0) {
                columns.push_back(edit.columns[i]);
                values.push_back(edit.values[i]);
            } else if (!edit.values[i].isNull()) {
                report_.notCarried.push_back(edit.row + "的 " + edit.columns[i] + "：新版本的表中没有这一列");
            }
        }
        if (columns.empty())
            return;
        // When the key is already taken, the edit counts as carried only if that row holds the
        // same values. Otherwise the key belongs to a different row, which is reported and never
        // overwritten.
        if (keyed(edit, table) && table.rows.contains(edit.key)) {
            if (rowHolds(table, table.rows.at(edit.key), columns, values))
                ++report_.carriedRows[edit.table]; // the new build has the very row
            else
                report_.notCarried.push_back(edit.row + "：新版本中" + table.keyColumn + " " +
                                             std::to_string(edit.key) + " 已是另一行");
            return;
        }
        // Without a key, an existing row with equal values means the row is already there;
        // inserting it again would duplicate it.
        if (!keyed(edit, table) && !rowsHolding(table, columns, values).empty()) {
            ++report_.carriedRows[edit.table]; // the new build has the very row
            return;
        }
        // Each column gets one placeholder, so two columns give INSERT INTO "t" ("a", "b") VALUES
        // (?, ?).
        std::string sql = "INSERT INTO " + db::quoteIdentifier(edit.table) + " (";
        std::string marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i == 0 ? "" : ", ") + db::quoteIdentifier(columns[i]);
            marks += i == 0 ? "?" : ", ?";
        }
        sql += ") VALUES (" + marks + ")";
        if (!write(edit, sql, values))
            return;
        // The snapshot gains the inserted values at their table positions, under the rowid the
        // engine assigned.
        std::vector<Value> row(table.columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            row[static_cast<std::size_t>(columnIndex(table.columns, columns[i]))] = values[i];
        table.rows[fresh_.lastInsertRowid()] = std::move(row);
        ++report_.carriedRows[edit.table];
    }

    //! One row's write, all or nothing: a value the new build's table refuses (a constraint)
    //! leaves the row out and lists it.
    bool write(const RowEdit& edit, const std::string& sql, const db::Params& params)
    {
        // Each row write gets its own Transaction, opened while carryInto's outer one is live.
        Database::Transaction row(fresh_);
        try {
            fresh_.execute(sql, params);
            row.commit();
            return true;
        } catch (const db::DbError& e) {
            // Only constraint errors are absorbed. Any other DbError propagates out of carryInto
            // before its commit.
            if (e.kind() != db::DbError::Kind::Constraint)
                throw;
            row.rollback();
            report_.notCarried.push_back(edit.row + "：新库拒绝写入（" + e.reason() + "）");
            return false;
        }
    }

    Database& fresh_;
    CarryReport& report_;
    DatabaseContents now_;
};

// For 25 items, the first 20 are listed, each indented by two spaces, followed by one line with
// the total of 25.
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < listedAtMost; ++i)
        text += "  " + items[i] + "\n";
    if (items.size() > listedAtMost)
        text += "  ……共 " + std::to_string(items.size()) + " 项\n";
    return text;
}

// This forms the first line of every notice.
std::string heading(const std::string& databaseName)
{
    return "系统数据库“" + databaseName + "”已在程序构建时重新生成。\n";
}

// This forms the last line of every notice.
std::string keptLine(const std::string& keptAs)
{
    return "原系统数据库已原样保存在程序文件夹中，文件名为“" + keptAs + "”。\n";
}

} // namespace

DatabaseContents readContents(Database& database)
{
    std::vector<std::string> names;
    {
        // ESCAPE '!' makes the underscore literal, so only names beginning "sqlite_" are excluded.
        auto tables = database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                     "name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name");
        for (tables.moveFirst(); !tables.eof(); tables.moveNext())
            names.push_back(tables.field(0).toText());
    }
    DatabaseContents contents;
    for (const std::string& name : names) {
        TableContents table;
        auto info = database.query("PRAGMA table_info(" + db::quoteIdentifier(name) + ")");
        int keyColumns = 0;
        std::string integerKey;
        for (info.moveFirst(); !info.eof(); info.moveNext()) {
            const std::string column = info.field("name").toText();
            table.columns.push_back(column);
            // pk is positive for each primary-key column, and composite keys mark several columns.
            // The type is compared after ASCII upper-casing, so "integer" counts too.
            if (info.field("pk").toInt() > 0) {
                ++keyColumns;
                if (upperAscii(info.field("type").toText()) == "INTEGER")
                    integerKey = column;
            }
        }
        // only a single INTEGER PRIMARY KEY is the rowid itself
        if (keyColumns == 1)
            table.keyColumn = integerKey;
        // The rowid is selected first; the field loop starts at 1, so the stored values exclude it
        // and line up with table.columns.
        std::string sql = "SELECT rowid";
        for (const std::string& column : table.columns)
            sql += ", " + db::quoteIdentifier(column);
        sql += " FROM " + db::quoteIdentifier(name) + " ORDER BY rowid";
        auto rows = database.query(sql);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            std::vector<Value> values;
            values.reserve(table.columns.size());
            for (int i = 1; i < rows.fieldCount(); ++i)
                values.push_back(rows.field(i));
            table.rows.emplace(rows.field(0).toInt64(), std::move(values));
        }
        contents.emplace(name, std::move(table));
    }
    return contents;
}

// A table new in `current` is compared against the empty noTable, so all its rows become added
// edits. previousIndex maps each current column to its position in the previous table, or -1.
ProgramWrites programWrites(const DatabaseContents& current, const DatabaseContents& previous)
{
    static const TableContents noTable;
    ProgramWrites writes;
    for (const auto& [name, table] : current) {
        const auto found = previous.find(name);
        const TableContents& before = found == previous.end() ? noTable : found->second;
        std::vector<int> previousIndex;
        for (const std::string& column : table.columns)
            previousIndex.push_back(columnIndex(before.columns, column));
        for (const auto& [rowid, values] : table.rows) {
            RowEdit edit;
            edit.table = name;
            edit.row = rowLabel(name, table, rowid);
            edit.key = rowid;
            edit.keyColumn = table.keyColumn;
            const auto previousRow = before.rows.find(rowid);
            // A row is added when the previous build had no row with that rowid.
            edit.added = previousRow == before.rows.end();
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                // a column the previous build did not have (added by an upgrade at start-up)
                // held nothing there
                const Value was = edit.added || previousIndex[i] < 0
                                      ? Value()
                                      : previousRow->second[static_cast<std::size_t>(previousIndex[i])];
                // For changed rows, only differing columns are kept; added rows keep every column.
                // For example, previous (1,'a',5) and current (1,'a',6) give one column, with
                // value 6 and before 5.
                if (!edit.added && values[i] == was)
                    continue;
                edit.columns.push_back(table.columns[i]);
                edit.values.push_back(values[i]);
                edit.before.push_back(was);
            }
            // An unchanged row yields no edit.
            if (edit.columns.empty())
                continue;
            if (!edit.added) {
                edit.previousColumns = before.columns;
                edit.previousRow = previousRow->second;
            }
            writes.edits.push_back(std::move(edit));
        }
        // A removed row is labelled from the previous table, where the rowid still exists.
        for (const auto& [rowid, values] : before.rows)
            if (!table.rows.contains(rowid))
                writes.removed.push_back(rowLabel(name, before, rowid));
    }
    // Whole tables the previous build had but the database lacks are listed by name.
    for (const auto& [name, table] : previous)
        if (!current.contains(name))
            writes.removed.push_back("表 " + name);
    return writes;
}

int CarryReport::carriedTotal() const
{
    int total = 0;
    for (const auto& [table, rows] : carriedRows)
        total += rows;
    return total;
}

CarryReport carryInto(Database& fresh, const ProgramWrites& writes)
{
    CarryReport report;
    // A single commit covers all edits and is reached only if no Carrier call throws.
    Database::Transaction all(fresh);
    Carrier carrier(fresh, report);
    for (const RowEdit& edit : writes.edits)
        carrier.carry(edit);
    all.commit();
    return report;
}

std::string carriedNotice(const std::string& databaseName, const ProgramWrites& writes, const CarryReport& report,
                          const std::string& keptAs)
{
    // The order is: heading, carried counts, kept-against-build values, not carried items, removed
    // items, and the kept line.
    std::string text = heading(databaseName);
    if (report.carriedTotal() > 0) {
        text += "原系统数据库中由程序写入的内容已转入新库：";
        bool first = true;
        for (const auto& [table, rows] : report.carriedRows) {
            // Tables appear in the map's name order, joined by 、, as in "A 3 行、B 1 行".
            text += (first ? "" : "、") + table + " " + std::to_string(rows) + " 行";
            first = false;
        }
        text += "。\n";
    }
    if (!report.keptAgainstBuild.empty())
        text += "以下数值新版本也作了修改，新库中保留的是原系统数据库中的值：\n" + listed(report.keptAgainstBuild);
    if (!report.notCarried.empty())
        text += "以下内容未能转入新库，请对照原系统数据库核查：\n" + listed(report.notCarried);
    if (!writes.removed.empty())
        text += "以下内容在原系统数据库中已被删除，新库中仍是新版本的内容：\n" + listed(writes.removed);
    return text + keptLine(keptAs);
}

std::string unreadableNotice(const std::string& databaseName, const std::string& reason, const std::string& keptAs)
{
    // Only the heading, the reason and the kept name go in, since nothing was carried.
    return heading(databaseName) + "原系统数据库无法读取（" + reason + "），其中的内容没有转入新库。\n" +
           keptLine(keptAs);
}

std::string undecidableNotice(const std::string& databaseName, const std::string& keptAs)
{
    // This is used when the old database differs from the new build and no previous copy exists,
    // so nothing was carried.
    return heading(databaseName) +
           "原系统数据库与新版本不同，但缺少上次构建的副本，无法分辨其中哪些是程序写入的，因此没有转入新库。"
           "如曾在程序中修改过系统数据（如物质的数据），请对照原系统数据库在新库中重新录入。\n" +
           keptLine(keptAs);
}

} // namespace quarnel::dbbuild
