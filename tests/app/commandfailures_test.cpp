// No failure leaves a command: each command below runs on a project from which a table
// or a column it reads has gone. It shows its message with the engine's reason (never
// the statement), and the window goes on: the next project opens.
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace quarnel::test {
namespace {

using db::Value;

struct CommandCase {
    const char* name;
    int stage;         //!< the stage of every scenario row
    const char* panel; //!< a menu item that opens the command's panel first, or nullptr
    const char* table; //!< the table that goes, or the table of the column that goes
    const char* column; //!< nullptr: the whole table goes
    const char* command; //!< the menu item or button, by its name
    const char* message; //!< the one message shown
};

// the test list shows the case's name, not its bytes (which hold addresses)
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// Messages: the step's "计算出错：", a command's own failure text, or the program's
// "操作出错：" where a command has none; each followed by the engine's failure explained,
// with the engine's words alone in brackets after it.
#define MISSING "数据库缺少所需的表或字段：项目文件不完整，或被其他程序改动过。请先用备份替换这个项目"
const CommandCase commandCases[] = {
    {"chain, release gate", 0, nullptr, "事故情景", nullptr, "mnu_XZfxgr", "计算出错：" MISSING "（no such table: 事故情景）"},
    {"chain, individual-risk step", 2, nullptr, "个人风险点", nullptr, "mnu_XZfxgr",
     "计算出错：" MISSING "（no such table: 个人风险点）"},
    {"chain, societal-risk gate", 3, nullptr, "人口密度", "人口数", "mnu_XZfxgr",
     "计算出错：" MISSING "（no field 人口数 in query）"},
    {"societal-risk panel", 4, nullptr, "企业", "企业名称", "mnu_huafxqx_x",
     "操作出错：" MISSING "（no such column: 企业名称）"},
    {"F-N curve", 4, "mnu_huafxqx_x", "厂内社会风险", nullptr, "Cmdshfxtu",
     "操作出错：" MISSING "（no such table: 厂内社会风险）"},
    {"criteria, discard", 4, "mnu_huafxqx_x", "社会风险标准", nullptr, "Cmdshfxbzc",
     "操作出错：" MISSING "（no such table: 社会风险标准）"},
    {"criteria, save", 4, "mnu_huafxqx_x", "社会风险标准", nullptr, "Cmdshfxbz",
     "社会风险标准存盘失败！" MISSING "（no such table: 社会风险标准）"},
    {"ranking gate", 4, nullptr, "事故情景", "jindu", "mnu_PLL_x", "操作出错：" MISSING "（no such column: jindu）"},
    {"contour panel", 4, nullptr, "风险等值", nullptr, "mnu_huafxdzx_x",
     "数据库读取失败！" MISSING "（no such table: 风险等值）"},
    {"contour tracing", 4, "mnu_huafxdzx_x", "个人风险点", nullptr, "Cmddzcz",
     "等值线追踪出错：" MISSING "（no such table: 个人风险点）"},
    {"emergency result", 4, nullptr, "应急能力", nullptr, "mnu_yjout",
     "数据库读取失败！" MISSING "（no such table: 应急能力）"},
};
#undef MISSING

//! Removes one column: the engine has no DROP COLUMN, so the table is copied without it.
void dropColumn(db::Database& database, const std::string& table, const std::string& column)
{
    std::string kept;
    for (const std::string& field : database.fieldNames(table)) {
        if (field == column)
            continue;
        kept += (kept.empty() ? "" : ", ") + db::quoteIdentifier(field);
    }
    const std::string name = db::quoteIdentifier(table);
    database.executeScript("CREATE TABLE kept_columns AS SELECT " + kept + " FROM " + name + "; DROP TABLE " + name +
                           "; ALTER TABLE kept_columns RENAME TO " + name + ";");
}

class CommandFailures : public FormtestFixture, public ::testing::WithParamInterface<CommandCase> {
protected:
    void TearDown() override
    {
        window->systemDb = nullptr; // the fixture's
        FormtestFixture::TearDown();
    }

    void openProject(FixtureProject& project)
    {
        dialogs.answerOpenFile(QString::fromStdString(project.databasePath().string()));
        menuItem(QStringLiteral("mnu_openpjxm"))->trigger();
    }

    FixtureSystem system;
    FixtureProject broken{"损坏的项目"};
    FixtureProject other{"另一个项目"};
};

TEST_P(CommandFailures, ShowTheReasonAndLeaveTheWindowUsable)
{
    const CommandCase& c = GetParam();
    namespace Scenario = db::schema::Scenario;
    broken.addEnterprise("甲厂");
    PopulationAreaFields area;
    area.outline = "0,0|100,0|100,100|";
    area.area = 10000;
    broken.addPopulationArea(area);
    for (int i = 0; i < 2; ++i)
        broken.insert(Scenario::table, {{Scenario::sourceId, Value(1)}, {Scenario::stage, Value(c.stage)}});
    broken.addMapPicture();
    broken.close();
    other.addMapPicture();
    other.close();
    window->systemDb = &system.db();
    window->show();
    openProject(broken);
    ASSERT_TRUE(window->projectOpen);
    ASSERT_NE(window->projectDb, nullptr);
    if (c.panel)
        menuItem(QString::fromLatin1(c.panel))->trigger();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    if (c.column)
        dropColumn(*window->projectDb, c.table, c.column);
    else
        window->projectDb->execute("DROP TABLE " + db::quoteIdentifier(c.table));
    dialogs.expectMessage(QString::fromUtf8(c.message));
    const QString name = QString::fromLatin1(c.command);
    if (auto* button = window->findChild<QPushButton*>(name)) {
        button->setEnabled(true); // as a change in the panel would
        button->click();
    } else {
        menuItem(name)->trigger();
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QString::fromUtf8(c.message));
    // no run is left behind (the status label keeps the project's hint)
    EXPECT_FALSE(window->runActive());
    EXPECT_FALSE(window->CMDBREAK->isVisible());
    EXPECT_FALSE(window->Progress1->isVisible());
    EXPECT_FALSE(window->Progress2->isVisible());
    EXPECT_TRUE(window->mnu_XZfx->menuAction()->isEnabled()) << "the commands are unlocked";
    EXPECT_TRUE(window->controlEventsEnabled);

    openProject(other);
    EXPECT_TRUE(window->projectOpen);
    EXPECT_EQ(window->projectDbPath, QString::fromStdString(other.databasePath().string()));
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandFailures, ::testing::ValuesIn(commandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
} // namespace quarnel::test
