/*
 * Reads a whole database into text tables, then compares two such snapshots or two byte strings
 * and reports only the first difference. databaseContents lists the tables from sqlite_master by
 * name and reads each table's rows in rowid order. sameDatabase checks the table names in both
 * directions, then each table's columns, then its values cell by cell, then its row count. So when
 * one table is shorter, the rows the two share are compared before the length. Every value it
 * reports goes through excerpt, which keeps the message short and never splits a UTF-8 character.
 */
#include "support/databasecomparison.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace quarnel::test {

namespace {

constexpr std::size_t excerptLength = 80;

// A UTF-8 continuation byte has the bit pattern 10xxxxxx, the range 0x80 to 0xBF, so it never
// starts a character.
bool continuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

//! About excerptLength bytes of `text` from `from`, cut at whole UTF-8 characters and marked
//! where it was cut.
std::string excerpt(const std::string& text, std::size_t from = 0)
{
    // An offset can land inside a multi-byte character, for example the first mismatch found by
    // sameBytes. This loop steps back to that character's lead byte.
    while (from > 0 && from < text.size() && continuationByte(text[from]))
        --from;
    // An offset at or past the end, as when one text is a prefix of the other, shows as empty
    // quotes.
    if (from >= text.size())
        return "\"\"";
    std::size_t end = std::min(text.size(), from + excerptLength);
    // Moves the cut back until the last character shown is whole. The end > from test stops it
    // from passing the start.
    while (end < text.size() && end > from && continuationByte(text[end]))
        --end;
    const std::string shown = text.substr(from, end - from);
    std::string quoted = "\"" + shown + "\"";
    if (from > 0)
        quoted = "…" + quoted;
    // The total size is shown only when bytes remain after the shown part.
    if (from + shown.size() < text.size())
        quoted += "… (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

std::string rowNumber(std::size_t index)
{
    // Rows are counted from 1: index 0 reads "row 1 in rowid order".
    return "row " + std::to_string(index + 1) + " in rowid order";
}

} // namespace

DatabaseContents databaseContents(db::Database& database)
{
    DatabaseContents contents;
    db::Recordset tables = database.query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    for (tables.moveFirst(); !tables.eof(); tables.moveNext()) {
        const std::string name = tables.field(0).toText();
        DatabaseContents::Table& table = contents.tables[name];
        // The name is quoted because it comes from the database and may hold any characters.
        db::Recordset rows = database.query("SELECT * FROM " + db::quoteIdentifier(name) + " ORDER BY rowid");
        for (int i = 0; i < rows.fieldCount(); ++i)
            table.columns.push_back(rows.fieldName(i));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            std::vector<std::string>& row = table.rows.emplace_back();
            for (int i = 0; i < rows.fieldCount(); ++i)
                row.push_back(rows.field(i).isNull() ? std::string("Null") : rows.field(i).toText());
        }
    }
    return contents;
}

::testing::AssertionResult sameDatabase(const DatabaseContents& expected, const DatabaseContents& actual)
{
    // A missing table is reported before a new one, and both before any content.
    for (const auto& [name, table] : expected.tables)
        if (!actual.tables.count(name))
            return ::testing::AssertionFailure() << "table " << name << " is gone";
    for (const auto& [name, table] : actual.tables)
        if (!expected.tables.count(name))
            return ::testing::AssertionFailure() << "table " << name << " is new";
    for (const auto& [name, before] : expected.tables) {
        const DatabaseContents::Table& after = actual.tables.at(name);
        // Names and order must both match. Only the two column counts are reported.
        if (before.columns != after.columns)
            return ::testing::AssertionFailure() << "table " << name << ": its columns changed ("
                                                 << before.columns.size() << " before, " << after.columns.size()
                                                 << " after)";
        // Only the rows both sides have are compared cell by cell. A changed value therefore
        // outranks a changed row count.
        const std::size_t common = std::min(before.rows.size(), after.rows.size());
        for (std::size_t r = 0; r < common; ++r) {
            // before.columns is safe to use for both rows, because the column lists were just
            // found equal.
            for (std::size_t c = 0; c < before.columns.size(); ++c) {
                if (before.rows[r][c] == after.rows[r][c])
                    continue;
                return ::testing::AssertionFailure()
                       << "table " << name << ", " << rowNumber(r) << ", column " << before.columns[c] << ":\n"
                       << "  before: " << excerpt(before.rows[r][c]) << "\n"
                       << "  after:  " << excerpt(after.rows[r][c]);
            }
        }
        // Reached only when every shared row matches. The first extra or missing row is then index
        // `common`.
        if (before.rows.size() != after.rows.size())
            return ::testing::AssertionFailure() << "table " << name << ": " << before.rows.size() << " rows before, "
                                                 << after.rows.size() << " after; the first of the difference is "
                                                 << rowNumber(common);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameBytes(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // std::mismatch with both ends gives the first differing position. For a prefix it gives the
    // shorter length: "abc" against "abcd" gives 3, and the "abc" side then shows as "".
    const auto offset = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first - expected.begin());
    return ::testing::AssertionFailure() << expected.size() << " bytes before, " << actual.size()
                                         << " after; the first difference at byte " << offset << ":\n"
                                         << "  before: " << excerpt(expected, offset) << "\n"
                                         << "  after:  " << excerpt(actual, offset);
}

} // namespace quarnel::test
