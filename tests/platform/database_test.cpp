#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

using quarnel::db::Database;
using quarnel::db::DbError;
using quarnel::db::Value;
using quarnel::test::TempFolder;

namespace {

// Same form as the deployment key: nine letters and digits, then six blanks.
const std::string key = "abc123XYZ      ";

Database createDatabase(const TempFolder& folder, const char* name = "test.db")
{
    return Database::open(folder / name, key, Database::OpenMode::CreateIfMissing);
}

} // namespace

TEST(Database, ReopensWithTheSameKey)
{
    TempFolder folder;
    {
        Database db = createDatabase(folder);
        db.execute("CREATE TABLE t (a INTEGER)");
        db.execute("INSERT INTO t VALUES (?)", {Value(7)});
    }
    Database db = Database::open(folder / "test.db", key);
    EXPECT_EQ(db.scalar("SELECT a FROM t").toInt(), 7);
}

TEST(Database, RefusesAnotherKeyAtOpen)
{
    TempFolder folder;
    {
        Database db = createDatabase(folder);
        db.execute("CREATE TABLE t (a INTEGER)");
    }
    struct Case { const char* name; std::string key; };
    const Case cases[] = {
        {"other key", "wrong"},
        {"key without its trailing blanks", "abc123XYZ"},
        {"empty key", ""},
    };
    for (const auto& c : cases) {
        try {
            Database::open(folder / "test.db", c.key);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::NotADatabaseOrWrongKey) << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).find(key), std::string::npos) << "the key is never in a message";
        }
    }
}

TEST(Database, RefusesAFileThatIsNotADatabase)
{
    TempFolder folder;
    std::ofstream(folder / "text.mdb") << "just some text, long enough to be read as a first page of a file";
    EXPECT_THROW(Database::open(folder / "text.mdb", key), DbError);
}

TEST(Database, DoesNotCreateAMissingFileUnlessAsked)
{
    TempFolder folder;
    try {
        Database::open(folder / "missing.mdb", key);
        ADD_FAILURE() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::CannotOpen);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.mdb"));
}

TEST(Database, BoundValuesKeepQuotesUnicodeAndNulls)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE 企业 (id INTEGER PRIMARY KEY AUTOINCREMENT, 企业名称 TEXT, bili REAL, n INTEGER)");
    const std::string names[] = {
        "O'Brien \"quoted\"",
        "某化工厂'); DROP TABLE 企业; --",
        "石油化工（集团）有限公司",
        "trailing blanks   ",
        "",
    };
    for (const auto& name : names)
        db.execute("INSERT INTO 企业 (企业名称, bili, n) VALUES (?, ?, ?)", {Value(name), Value(2.5), Value()});
    auto rs = db.table("企业");
    ASSERT_EQ(rs.recordCount(), 5);
    for (const auto& name : names) {
        EXPECT_EQ(rs.field("企业名称").toText(), name);
        EXPECT_DOUBLE_EQ(rs.field("bili").toDouble(), 2.5);
        EXPECT_TRUE(rs.field("n").isNull());
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 企业 WHERE 企业名称 = ?", {Value(names[1])}).toInt(), 1);
}

TEST(Database, RefusesAWrongNumberOfBoundValues)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE t (a, b)");
    EXPECT_THROW(db.execute("INSERT INTO t VALUES (?, ?)", {Value(1)}), DbError);
    EXPECT_THROW(db.execute("INSERT INTO t VALUES (?, ?)", {Value(1), Value(2), Value(3)}), DbError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
}

TEST(Database, TransactionWithoutCommitWritesNothing)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE t (a INTEGER)");
    db.execute("INSERT INTO t VALUES (1)");
    try {
        Database::Transaction tx(db);
        db.execute("INSERT INTO t VALUES (2)");
        db.execute("UPDATE t SET a = 10 WHERE a = 1");
        db.execute("INSERT INTO no_such_table VALUES (3)"); // fails half-way
        tx.commit();
        ADD_FAILURE() << "the failing statement did not throw";
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT a FROM t").toInt(), 1);
}

TEST(Database, CommittedTransactionIsKeptAndNestedRollbackUndoesOnlyItsPart)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE t (a INTEGER)");
    {
        Database::Transaction outer(db);
        db.execute("INSERT INTO t VALUES (1)");
        {
            Database::Transaction inner(db);
            db.execute("INSERT INTO t VALUES (2)");
        } // rolled back
        outer.commit();
    }
    auto rs = db.query("SELECT a FROM t ORDER BY rowid");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).toInt(), 1);
    // after a rollback the next transaction works normally
    {
        Database::Transaction tx(db);
        db.execute("INSERT INTO t VALUES (3)");
        tx.rollback();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST(Database, LastInsertRowidIsTheNewRowsId)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT)");
    db.execute("INSERT INTO t (a) VALUES ('x')");
    db.execute("INSERT INTO t (a) VALUES ('y')");
    EXPECT_EQ(db.lastInsertRowid(), 2);
    db.execute("DELETE FROM t WHERE id = 2");
    db.execute("INSERT INTO t (a) VALUES ('z')");
    EXPECT_EQ(db.lastInsertRowid(), 3) << "an AutoNumber is never reused";
}

TEST(Database, SchemaHelpers)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, idlh REAL)");
    db.execute("INSERT INTO 危险化学品 (序号) VALUES (1535)");
    EXPECT_TRUE(db.hasTable("危险化学品"));
    EXPECT_FALSE(db.hasTable("企业"));
    EXPECT_TRUE(db.hasField("危险化学品", "idlh"));
    EXPECT_FALSE(db.hasField("危险化学品", "IDLH")) << "field names compare exactly";
    EXPECT_THROW(db.addField("危险化学品", "IDLH", "REAL"), DbError) << "the engine itself ignores case";

    db.addField("危险化学品", "布局图", "TEXT", Value(""));
    db.addField("危险化学品", "left", "REAL", Value(-100));
    db.addField("危险化学品", "说明", "TEXT", Value("it's"));
    db.addField("危险化学品", "无默认", "REAL");
    const std::vector<std::string> expected = {"序号", "idlh", "布局图", "left", "说明", "无默认"};
    EXPECT_EQ(db.fieldNames("危险化学品"), expected);
    auto rs = db.table("危险化学品");
    EXPECT_EQ(rs.field("布局图").toText(), "");
    EXPECT_FALSE(rs.field("布局图").isNull());
    EXPECT_DOUBLE_EQ(rs.field("left").toDouble(), -100);
    EXPECT_EQ(rs.field("说明").toText(), "it's");
    EXPECT_TRUE(rs.field("无默认").isNull());
}

TEST(Database, MovedDatabaseStaysOpenAndTheOldOneIsClosed)
{
    TempFolder folder;
    Database a = createDatabase(folder);
    Database b = std::move(a);
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(b.isOpen());
    EXPECT_THROW(a.execute("SELECT 1"), DbError);
    b.close();
    EXPECT_FALSE(b.isOpen());
}

// The analyst reads the engine's reason; the statement stays in what() for the log, even
// when the statement itself holds brackets.
TEST(Database, TheReasonOfAFailureNamesNoStatement)
{
    TempFolder folder;
    Database db = createDatabase(folder);
    db.execute("CREATE TABLE t (a INTEGER)");
    struct Case {
        const char* name;
        const char* sql;
        std::size_t values;
        const char* reason;
    };
    const Case cases[] = {
        {"missing table, brackets in the statement", "SELECT ' [x]' FROM gone WHERE a=' [y]'", 0, "no such table: gone"},
        {"missing column", "SELECT b FROM t", 0, "no such column: b"},
        {"wrong number of values", "SELECT a FROM t WHERE a=?", 2, "statement expects 1 values, got 2"},
    };
    for (const Case& c : cases) {
        try {
            db.query(c.sql, quarnel::db::Params(c.values, Value(1)));
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(quarnel::db::reasonText(e), c.reason) << c.name;
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.sql), std::string::npos) << c.name << ": the log keeps the statement";
        }
    }
    const std::filesystem::filesystem_error fileError("copy", folder / "a [1].bmp", folder / "b.bmp",
                                                      std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(quarnel::db::reasonText(fileError), std::make_error_code(std::errc::no_such_file_or_directory).message());
}
