// The tests' whole-database comparison: a failing "wrote nothing" reports where the two
// differ in a few lines, however large the databases are.

#include "platform/db/database.h"
#include "support/databasecomparison.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using quarnel::db::Database;
using quarnel::db::Value;
using namespace quarnel::test;

namespace {

//! A database like a computed project's: many rows, each holding a long cloud profile.
Database profiles(const TempFolder& folder, const char* name)
{
    // Each call builds the same tables and rows, so two calls differ only in file name and compare
    // equal until a case changes one of them.
    Database db = Database::open(folder / name, "abc123XYZ      ", Database::OpenMode::CreateIfMissing);
    db.execute("CREATE TABLE 扩散结果 (sgqjID INTEGER, 云团范围1 TEXT)");
    db.execute("CREATE TABLE 事故情景 (id INTEGER, jindu INTEGER)");
    std::string profile;
    // The profile is 2000 pieces like "3.5,6.25|" for i = 3, some tens of kilobytes in all, so a
    // report that printed a whole field could never stay under the 400 characters checked below.
    for (int i = 0; i < 2000; ++i)
        profile += std::to_string(i) + ".5," + std::to_string(2 * i) + ".25|";
    // All 600 inserts are committed together by commit() below, before the database is returned.
    Database::Transaction writing(db);
    for (int i = 0; i < 300; ++i) {
        db.execute("INSERT INTO 扩散结果 VALUES (?, ?)", {Value(i), Value(profile)});
        db.execute("INSERT INTO 事故情景 VALUES (?, 1)", {Value(i)});
    }
    writing.commit();
    return db;
}

std::size_t lineCount(const std::string& text)
{
    // Counts newline characters plus one, so a text with no newline is one line and "a\nb" is two;
    // an empty report also counts as one.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

TEST(DatabaseComparison, ADifferenceInOneRowIsReportedInAFewLines)
{
    TempFolder folder;
    Database before = profiles(folder, "before.db");
    Database after = profiles(folder, "after.db");
    // Two fresh builds must compare equal, so that in each case below the difference found comes
    // only from its one SQL statement.
    EXPECT_TRUE(sameDatabase(databaseContents(before), databaseContents(after)));

    // Ids are inserted from 0, so sgqjID 250 is the 251st row in rowid order, which the report
    // counts from 1; 事故情景 starts with 300 rows, so one insert makes 301.
    struct Case {
        const char* what;
        const char* sql;
        const char* says; //!< what the report must name
    } cases[] = {
        {"one field of a long row", "UPDATE 扩散结果 SET 云团范围1 = 云团范围1 || '9,9|' WHERE sgqjID = 250",
         "table 扩散结果, row 251 in rowid order, column 云团范围1"},
        {"a field of a short row", "UPDATE 事故情景 SET jindu = 4 WHERE id = 3", "column jindu"},
        {"a row more", "INSERT INTO 事故情景 VALUES (300, 1)", "300 rows before, 301 after"},
        {"a table more", "CREATE TABLE 新表 (a)", "table 新表 is new"},
    };
    // The unchanged side is read once and compared against every changed database.
    const DatabaseContents unchanged = databaseContents(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh database, with the case description as its file name, keeps one case's change
        // from carrying into the next.
        Database changed = profiles(folder, c.what);
        changed.execute(c.sql);
        const ::testing::AssertionResult same = sameDatabase(unchanged, databaseContents(changed));
        // Stops this case if the contents still compare equal, since there would be no report to
        // check.
        ASSERT_FALSE(same);
        const std::string report = same.message();
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
        // The report must name the difference in at most three lines and under 400 characters,
        // even though the changed field is tens of kilobytes long.
        EXPECT_LE(lineCount(report), 3u) << report;
        EXPECT_LT(report.size(), 400u) << "never the whole texts";
    }
}

TEST(DatabaseComparison, FileBytesReportTheirFirstDifference)
{
    // Five million equal bytes with one changed at index 4,000,000; the report gives that index as
    // its byte number, so positions are counted from 0.
    const std::string before(5'000'000, 'x');
    std::string after = before;
    after[4'000'000] = 'y';
    EXPECT_TRUE(sameBytes(before, before));
    const ::testing::AssertionResult same = sameBytes(before, after);
    ASSERT_FALSE(same);
    const std::string report = same.message();
    EXPECT_NE(report.find("the first difference at byte 4000000"), std::string::npos) << report;
    EXPECT_LT(report.size(), 400u);
    // A length difference is reported by giving both sizes, here 5000000 and 10.
    const ::testing::AssertionResult shorter = sameBytes(before, before.substr(0, 10));
    ASSERT_FALSE(shorter);
    EXPECT_NE(std::string(shorter.message()).find("5000000 bytes before, 10 after"), std::string::npos);
}
