#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/foldersnapshot.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;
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
        std::string text;
    };
    const std::string missing = "数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。请先用备份替换这个项目";
    const Case cases[] = {
        {"missing table, brackets in the statement", "SELECT ' [x]' FROM gone WHERE a=' [y]'", 0, "no such table: gone",
         missing + "（no such table: gone）"},
        {"missing column", "SELECT b FROM t", 0, "no such column: b", missing + "（no such column: b）"},
        {"wrong number of values", "SELECT a FROM t WHERE a=?", 2, "statement expects 1 values, got 2",
         "statement expects 1 values, got 2"},
    };
    for (const Case& c : cases) {
        try {
            db.query(c.sql, quarnel::db::Params(c.values, Value(1)));
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(quarnel::db::reasonText(e), c.text) << c.name;
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.sql), std::string::npos) << c.name << ": the log keeps the statement";
        }
    }
    const std::filesystem::filesystem_error fileError("copy", folder / "a [1].bmp", folder / "b.bmp",
                                                      std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(quarnel::db::reasonText(fileError), std::make_error_code(std::errc::no_such_file_or_directory).message());
}

// The common engine failures, each met for real, are explained in Chinese with what to do
// first, and the engine's words follow in brackets; a save they end does not blame the input.
TEST(Database, CommonEngineFailuresAreExplainedWithTheEnginesWordsAfter)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string text;
        bool storage;
    };
    const Case cases[] = {
        {"the file was replaced while open",
         [&] {
             Database db = createDatabase(folder, "replaced.db");
             db.execute("CREATE TABLE t (a INTEGER)");
             std::filesystem::rename(folder / "replaced.db", folder / "moved.db");
             { std::ofstream(folder / "replaced.db") << "another file"; }
             db.execute("INSERT INTO t VALUES (1)");
         },
         "数据库文件无法写入：文件是只读的，或在打开之后被替换了（例如示例项目被重新生成）。"
         "请先重新打开项目；仍不行时，请确认项目文件夹和其中的文件可以写入（attempt to write a readonly database）",
         true},
        {"another connection holds the lock",
         [&] {
             Database holder = createDatabase(folder, "locked.db");
             holder.execute("CREATE TABLE t (a INTEGER)");
             Database other = Database::open(folder / "locked.db", key);
             holder.execute("BEGIN EXCLUSIVE");
             other.execute("PRAGMA busy_timeout = 0");
             other.execute("INSERT INTO t VALUES (1)");
         },
         "数据库正被其他程序使用（文件被锁定）。请先关闭其他打开了这个项目的程序，再重试（database is locked）", true},
        {"the disk is full",
         [&] {
             Database db = createDatabase(folder, "full.db");
             db.execute("CREATE TABLE t (a TEXT)");
             db.execute("PRAGMA max_page_count = " + std::to_string(db.scalar("PRAGMA page_count").toInt()));
             db.execute("INSERT INTO t VALUES (?)", {Value(std::string(100000, 'x'))});
         },
         "磁盘已满，数据库无法写入。请先清理出磁盘空间，再重试（database or disk is full）", true},
        {"a damaged file",
         [&] {
             {
                 Database db = createDatabase(folder, "damaged.db");
                 db.execute("CREATE TABLE t (a TEXT)");
                 db.execute("INSERT INTO t VALUES (?)", {Value(std::string(20000, 'x'))});
             }
             std::fstream file(folder / "damaged.db", std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(5000);
             file << std::string(4000, '\x5a');
             file.close();
             Database db = Database::open(folder / "damaged.db", key);
             db.scalar("SELECT length(a) FROM t");
         },
         "数据库文件已损坏，或不是本系统的数据库。请先用备份替换这个项目，或打开另一个项目（database disk image is malformed）", true},
        {"a missing column of a recordset",
         [&] {
             Database db = createDatabase(folder, "fields.db");
             db.execute("CREATE TABLE t (a INTEGER)");
             db.execute("INSERT INTO t VALUES (1)");
             db.table("t")["人口数"];
         },
         "数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。请先用备份替换这个项目（no field 人口数 in t）",
         true},
        {"a refused value",
         [&] {
             Database db = createDatabase(folder, "checked.db");
             db.execute("CREATE TABLE t (a INTEGER CHECK (a > 0))");
             db.execute("INSERT INTO t VALUES (-1)");
         },
         "CHECK constraint failed: t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
            ADD_FAILURE() << "no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(quarnel::db::reasonText(e), c.text);
            EXPECT_EQ(quarnel::db::saveFailureText(e),
                      (c.storage ? "项目数据无法存盘！" : "输入的信息格式不符合要求！") + c.text);
        }
    }
}

// A project's database is never reached through a link: neither the file itself nor the
// files the engine keeps beside it. The link is refused at open with its name, and the
// file it names (here another project's database, or a name outside the folder) is left as
// it was.
TEST(Database, AProjectDatabaseOrAnEngineFileThatIsALinkIsRefusedAtOpen)
{
    struct Case {
        const char* name;
        const char* link; //!< beside test.db
        bool toOutsideDatabase; //!< else the link dangles
    };
    const Case cases[] = {
        {"the database is a link to another project's", "test.db", true},
        {"a dangling journal", "test.db-journal", false},
        {"a journal onto another file", "test.db-journal", true},
        {"a dangling write-ahead log", "test.db-wal", false},
        {"a dangling shared-memory file", "test.db-shm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder outside;
        fs::create_directory(folder / "p");
        {
            Database other = createDatabase(outside, "other.db");
            other.execute("CREATE TABLE t (a INTEGER)");
            other.execute("INSERT INTO t VALUES (1)");
        }
        const std::string otherBytes = quarnel::test::fileBytes(outside / "other.db");
        if (std::string(c.link) != "test.db") {
            Database own = createDatabase(folder, "p/test.db");
            own.execute("CREATE TABLE t (a INTEGER)");
        }
        const fs::path target = c.toOutsideDatabase ? outside / "other.db" : outside / "made.db";
        fs::create_symlink(target, folder / "p" / c.link);
        try {
            Database db = Database::open(folder / "p" / "test.db", key, Database::OpenMode::Existing,
                                         Database::Links::Refuse);
            db.execute("INSERT INTO t VALUES (2)");
            ADD_FAILURE() << "opened and written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Link) << e.what();
            EXPECT_NE(quarnel::db::reasonText(e).find(std::string("“") + c.link + "”是一个链接"), std::string::npos)
                << quarnel::db::reasonText(e);
        }
        EXPECT_TRUE(quarnel::test::fileBytes(outside / "other.db") == otherBytes) << "the other database was written";
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "made.db"))) << "nothing made outside";
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "p" / c.link))) << "the link itself stays";
    }
}

// A journal link that appears after the open is refused at the write that would create it:
// the write fails, naming the link, and nothing is made where it points.
TEST(Database, AJournalLinkMadeAfterTheOpenIsNotFollowedByAWrite)
{
    TempFolder folder;
    TempFolder outside;
    {
        Database db = createDatabase(folder);
        db.execute("CREATE TABLE t (a INTEGER)");
    }
    Database db = Database::open(folder / "test.db", key, Database::OpenMode::Existing, Database::Links::Refuse);
    EXPECT_EQ(db.execute("INSERT INTO t VALUES (1)"), 1) << "a write without a link goes through";
    fs::create_symlink(outside / "made", folder / "test.db-journal");
    try {
        db.execute("INSERT INTO t VALUES (2)");
        ADD_FAILURE() << "written through the link";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Link) << e.what();
        EXPECT_TRUE(quarnel::db::isStorageFailure(e));
        EXPECT_NE(quarnel::db::saveFailureText(e).find("“test.db-journal”是一个链接"), std::string::npos)
            << quarnel::db::saveFailureText(e);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "made")));
    fs::remove(folder / "test.db-journal");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1) << "the refused write left nothing";
}

// A table or column missing from the program folder's system database is no fault of the
// project: the text says which database is incomplete, not to replace the project.
TEST(Database, AGapOfTheSystemDatabaseIsNotBlamedOnTheProject)
{
    TempFolder folder;
    Database system = createDatabase(folder, "voxMDBsy.mdb");
    Database project = createDatabase(folder, "voxdball.mdb");
    auto textOf = [](Database& db, const char* sql) {
        try {
            db.scalar(sql);
        } catch (const DbError& e) {
            return quarnel::db::reasonText(e);
        }
        return std::string("no failure");
    };
    const std::string fromSystem = textOf(system, "SELECT count(*) FROM 危险化学品");
    EXPECT_NE(fromSystem.find("程序文件夹中的系统数据库（voxMDBsy.mdb）不完整"), std::string::npos) << fromSystem;
    EXPECT_EQ(fromSystem.find("备份替换这个项目"), std::string::npos) << fromSystem;
    EXPECT_NE(fromSystem.find("no such table: 危险化学品"), std::string::npos) << fromSystem;
    const std::string fromProject = textOf(project, "SELECT count(*) FROM 危险源");
    EXPECT_NE(fromProject.find("请先用备份替换这个项目"), std::string::npos) << fromProject;
    system.execute("CREATE TABLE t (a INTEGER)");
    system.execute("INSERT INTO t VALUES (1)");
    try {
        system.table("t")["IDLH"];
        ADD_FAILURE() << "a field that is not there";
    } catch (const DbError& e) {
        EXPECT_NE(quarnel::db::reasonText(e).find("系统数据库（voxMDBsy.mdb）不完整"), std::string::npos)
            << "a recordset's missing field too: " << quarnel::db::reasonText(e);
    }
}
