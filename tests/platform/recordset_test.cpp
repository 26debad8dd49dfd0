#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using quarnel::db::Database;
using quarnel::db::DbError;
using quarnel::db::Recordset;
using quarnel::db::Value;
using quarnel::test::TempFolder;

namespace {

class RecordsetTest : public testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(folder / "r.db", "k", Database::OpenMode::CreateIfMissing);
        db.execute("CREATE TABLE 危险源 (id INTEGER PRIMARY KEY AUTOINCREMENT, qyid INTEGER, "
                   "危险源名称 TEXT, cell8 INTEGER DEFAULT 0, x1 REAL)");
        // inserted out of id order on purpose: reading follows rowid order
        const char* names[] = {"罐区A", "罐区B", "管道C"};
        for (int i = 0; i < 3; ++i)
            db.execute("INSERT INTO 危险源 (qyid, 危险源名称, x1) VALUES (?, ?, ?)",
                       {Value(i % 2 + 1), Value(names[i]), Value(10.5 * i)});
    }
    TempFolder folder;
    Database db;
};

} // namespace

TEST_F(RecordsetTest, FieldsByNameInAnyLetterCaseAndByPosition)
{
    auto rs = db.table("危险源");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.fieldCount(), 5) << "the rowid is not one of the fields";
    EXPECT_EQ(rs.field("QYID").toInt(), 1);
    EXPECT_EQ(rs.field("qyId").toInt(), 1);
    EXPECT_EQ(rs.field("ID").toInt(), 1);
    EXPECT_EQ(rs.field(2).toText(), "罐区A");
    EXPECT_EQ(rs.fieldName(2), "危险源名称");
    EXPECT_EQ(rs.fieldIndex("X1"), 4);
    EXPECT_EQ(rs.fieldIndex("nope"), -1);
    EXPECT_THROW(rs.field("nope"), DbError);
    EXPECT_THROW(rs.field(5), DbError);
}

TEST_F(RecordsetTest, MovesThroughRowsInRowidOrder)
{
    auto rs = db.table("危险源");
    EXPECT_FALSE(rs.bof());
    rs.moveLast();
    EXPECT_EQ(rs.field("危险源名称").toText(), "管道C");
    EXPECT_EQ(rs.rowid(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field("id"), DbError) << "no current row past the end";
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());

    auto empty = db.table("危险源", "qyid = ?", {Value(99)});
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    empty.moveLast();
    EXPECT_TRUE(empty.eof());
}

TEST_F(RecordsetTest, FindWithAPredicate)
{
    auto rs = db.table("危险源");
    auto inEnterprise2 = [](const Recordset& r) { return r.field("qyid").toInt() == 2; };
    EXPECT_TRUE(rs.findFirst(inEnterprise2));
    EXPECT_EQ(rs.field("危险源名称").toText(), "罐区B");
    EXPECT_FALSE(rs.findNext(inEnterprise2));
    EXPECT_EQ(rs.field("危险源名称").toText(), "罐区B") << "no match leaves the current row";
    auto inEnterprise1 = [](const Recordset& r) { return r.field("qyid").toInt() == 1; };
    EXPECT_TRUE(rs.findLast(inEnterprise1));
    EXPECT_EQ(rs.field("危险源名称").toText(), "管道C");
    EXPECT_TRUE(rs.findPrevious(inEnterprise1));
    EXPECT_EQ(rs.field("危险源名称").toText(), "罐区A");
}

TEST_F(RecordsetTest, EditWritesBackToItsRowOnly)
{
    auto rs = db.table("危险源");
    rs.moveNext();
    rs.edit();
    rs.setField("危险源名称", Value("改名'的"));
    rs.setField("CELL8", Value::boolean(true));
    EXPECT_EQ(rs.field("危险源名称").toText(), "改名'的") << "reads the edit buffer while editing";
    rs.update();
    EXPECT_EQ(rs.field("cell8").toInt(), -1);
    EXPECT_TRUE(rs.field("cell8").toBool());
    EXPECT_EQ(db.scalar("SELECT 危险源名称 FROM 危险源 WHERE id = 2").toText(), "改名'的");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 危险源 WHERE cell8 <> 0").toInt(), 1);

    rs.edit();
    rs.setField("x1", Value(99.0));
    rs.cancelUpdate();
    EXPECT_DOUBLE_EQ(rs.field("x1").toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT x1 FROM 危险源 WHERE id = 2").toDouble(), 10.5);
}

TEST_F(RecordsetTest, AddNewTakesDefaultsAndBecomesTheCurrentRow)
{
    auto rs = db.table("危险源");
    rs.addNew();
    rs.setField("危险源名称", Value("新源"));
    rs.update();
    EXPECT_EQ(rs.lastAddedRowid(), 4);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.field("id").toInt(), 4);
    EXPECT_EQ(rs.field("cell8").toInt(), 0) << "read back as stored, with the default";
    EXPECT_TRUE(rs.field("qyid").isNull());
}

TEST_F(RecordsetTest, RemoveDeletesTheCurrentRow)
{
    auto rs = db.table("危险源");
    rs.moveNext();
    rs.remove();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("危险源名称").toText(), "管道C") << "the next row becomes current";
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 危险源").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 危险源 WHERE id = 2").toInt(), 0);
}

TEST_F(RecordsetTest, QueryRowsAreReadOnly)
{
    auto rs = db.query("SELECT 危险源名称 AS name, qyid FROM 危险源 WHERE qyid = ? ORDER BY rowid", {Value(1)});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("NAME").toText(), "罐区A");
    EXPECT_THROW(rs.edit(), DbError);
    EXPECT_THROW(rs.addNew(), DbError);
    EXPECT_THROW(rs.rowid(), DbError);
}

TEST_F(RecordsetTest, WhereAndOrderOfATable)
{
    auto rs = db.table("危险源", "qyid = ?", {Value(1)}, "rowid DESC");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("危险源名称").toText(), "管道C");
    EXPECT_EQ(rs.rowid(), 3);
}
