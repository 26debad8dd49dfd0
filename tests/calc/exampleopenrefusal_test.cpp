// Why a copy of the example is refused, in the analyst's words: a project the load refuses
// says, after "数据库打开失败！", which table and column hold what the window cannot take;
// a gap of the program folder's system database is named as such, not blamed on the project.
#include "exampleregionfixture.h"

#include "app/projectloader.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quarnel::test {
namespace {

struct RefusalCase {
    const char* id;
    std::string sql;     //!< run on the example's database before it is opened
    std::string message; //!< the whole message the open shows
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.id;
}

class ExampleOpenRefusal : public ExampleRegionFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExampleOpenRefusal, SaysWhichTableAndColumnAfterTheLoadsMessage)
{
    const RefusalCase& c = GetParam();
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.executeScript(c.sql);
    }
    dialogs.answerOpenFile(QString::fromStdString(program.exampleDatabase().string()));
    dialogs.expectMessage(QString::fromUtf8(projectLoadFailedMessage));
    window->mnu_openpjxm_Click();
    EXPECT_FALSE(window->projectOpen);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_SAME_TEXT(dialogs.messages().front().toStdString(), std::string(projectLoadFailedMessage) + c.message);
}

const std::string missingTable = "数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。请先用备份替换这个项目";

const RefusalCase refusalCases[] = {
    {"HazardSourceId0",
     "UPDATE 事故情景 SET id=0 WHERE id=(SELECT min(id) FROM 危险源); "
     "UPDATE 危险源 SET id=0 WHERE id=(SELECT min(id) FROM 危险源)",
     "危险源.id 中有小于1的编号"},
    {"ScenarioKeyBeyond32Bits", "UPDATE 事故情景 SET sgqjid=4294967297 WHERE sgqjid=(SELECT max(sgqjid) FROM 事故情景)",
     "事故情景.sgqjid 中有不是32位整数的编号"},
    {"CriterionOf500", "UPDATE 社会风险标准 SET 风险1=500", "社会风险标准.风险1 中的值不在1到100之间"},
    {"ContourLevelWithoutValue", "UPDATE 风险等值 SET \"3线值\"=NULL", "风险等值.3线值 中没有值"},
    {"NoContourRow", "DELETE FROM 风险等值", "表 风险等值 中没有记录"},
    {"LayerColourText", "UPDATE 图层 SET 颜色='红' WHERE rowid=(SELECT min(rowid) FROM 图层)",
     "图层.颜色 中的值不是数字"},
    {"NoLayerTable", "DROP TABLE 图层", missingTable + "（no such table: 图层）"},
};

INSTANTIATE_TEST_SUITE_P(CopiesOfTheExample, ExampleOpenRefusal, ::testing::ValuesIn(refusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.id); });

// The substance catalogue is the program folder's: when its table is gone, the message says
// that the system database is incomplete, and does not send the analyst to a backup of the
// project, which holds no catalogue.
TEST_F(ExampleRegionFixture, AMissingTableOfTheSystemDatabaseIsNamedAsTheProgramFolders)
{
    openExample();
    system().execute("DROP TABLE 危险化学品");
    const auto before = dialogs.messages().size();
    dialogs.expectMessage(QStringLiteral("系统数据库（voxMDBsy.mdb）不完整"));
    window->mnu_XZfxgr_Click();
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    const std::string shown = dialogs.messages().back().toStdString();
    EXPECT_NE(shown.find("程序文件夹中的系统数据库（voxMDBsy.mdb）不完整"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("备份替换这个项目"), std::string::npos) << shown;
    EXPECT_NE(shown.find("危险化学品"), std::string::npos) << "the missing table is named: " << shown;
}

} // namespace
} // namespace quarnel::test
