// No failure leaves a command: each command below runs on a project from which a table
// or a column it reads has gone. It shows its message with the engine's reason (never
// the statement), and the window goes on: the next project opens. The analyst's choices
// in the lists and combo boxes are commands too.
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"

#include "platform/listselection.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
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
    const char* command; //!< the menu item or button, by its name; or the list or combo box chosen in
    const char* message; //!< the one message shown
    // a choice in a list or combo box:
    int item = 0;                         //!< the item the analyst chooses
    bool systemTable = false;             //!< the table that goes is the system database's
    void (*prepare)(Formtest&) = nullptr; //!< the analyst's way to the control, after the panel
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
// a table of the program folder's system database: no backup of the project mends it
#define SYSTEM_MISSING                                                                                    \
    "程序文件夹中的系统数据库（voxMDBsy.mdb）不完整：缺少所需的表或字段，或被其他程序改动过。"            \
    "请先用程序安装时的系统数据库替换它（例如重新安装程序）；项目本身不必替换"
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

//! The population-area record of the project's area, as the analyst reaches it: its owner
//! list holds the enterprise chosen in the enterprise list, and its fields are open for a
//! choice as its edit mode opens them (the edit mode's lock of the commands left out: the case
//! checks that the failure leaves no lock behind).
void toAreaRecordFields(Formtest& w)
{
    selectItem(w.Listqy, 1);
    w.mnu_dataren_Click();
    selectItem(w.Listren, 0);
    w.mnu_renms_Click();
    w.Framerenms->setEnabled(true);
}

// The analyst's choices: each handler reads a table that has gone. The choices of the
// consequence map switch the control events off while they fill the lists below them.
const CommandCase selectionCases[] = {
    {"enterprise list", 4, "mnu_datawxy", "危险源", nullptr, "Listqy", "操作出错：" MISSING "（no such table: 危险源）", 1},
    {"population-area list", 4, "mnu_dataren", "人口密度", nullptr, "Listren", "操作出错：" MISSING "（no such table: 人口密度）", 0},
    {"area owner", 4, nullptr, "区域属性", nullptr, "Cmbrss", "操作出错：" SYSTEM_MISSING "（no such table: 区域属性）", 0, true,
     toAreaRecordFields},
    {"area type", 4, nullptr, "区域属性", nullptr, "Cmbren", "操作出错：" SYSTEM_MISSING "（no such table: 区域属性）", 0, true,
     toAreaRecordFields},
    {"consequence map, enterprise", 4, "mnu_SGHG_x", "危险源", nullptr, "Cmbqysel", "操作出错：" MISSING "（no such table: 危险源）", 0},
    {"consequence map, hazard source", 4, "mnu_SGHG_x", "事故情景", nullptr, "Cmbwxy",
     "操作出错：" MISSING "（no such table: 事故情景）", 0},
    {"consequence map, scenario", 4, "mnu_SGHG_x", "事故后果", nullptr, "Cmbsgqjname",
     "操作出错：" MISSING "（no such table: 事故后果）", 0},
};
#undef MISSING
#undef SYSTEM_MISSING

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
    const QString name = QString::fromLatin1(c.command);
    auto* list = window->findChild<QListWidget*>(name);
    auto* box = window->findChild<QComboBox*>(name);
    const bool choice = list || box;
    const int enterprise = broken.addEnterprise("甲厂");
    PopulationAreaFields area;
    area.outline = "0,0|100,0|100,100|";
    area.area = 10000;
    broken.addPopulationArea(area);
    // the scenarios belong to a placed source (the steps refuse rows of no source); the choices
    // go down from the enterprise to that source, its scenarios and an outcome
    HazardSourceFields source;
    source.enterpriseId = enterprise;
    source.category = "柱形罐";
    source.x1 = 50;
    source.y1 = 50;
    const int sourceId = broken.addHazardSource(source);
    if (choice)
        system.addAreaType("居民区", 1, 1, 1);
    for (int i = 0; i < 2; ++i) {
        FieldValues row{{Scenario::sourceId, Value(sourceId)}, {Scenario::stage, Value(c.stage)}};
        if (choice)
            row.push_back({Scenario::failureMode, Value("完全破裂")});
        const auto scenario = broken.insert(Scenario::table, row);
        if (choice) {
            namespace Consequence = db::schema::Consequence;
            broken.insert(Consequence::table, {{Consequence::scenarioId, Value(scenario)},
                                               {Consequence::scenario, Value("完全破裂")},
                                               {Consequence::disasterMode, Value("池火")},
                                               {Consequence::selected, Value(db::trueValue)}});
        }
    }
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
    if (c.prepare)
        c.prepare(*window);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    db::Database& database = c.systemTable ? system.db() : *window->projectDb;
    if (c.column)
        dropColumn(database, c.table, c.column);
    else
        database.execute("DROP TABLE " + db::quoteIdentifier(c.table));
    dialogs.expectMessage(QString::fromUtf8(c.message));
    if (list) {
        ASSERT_LT(c.item, list->count());
        if (list->currentRow() != c.item)
            list->setCurrentRow(c.item); // the analyst's click or key moves the current row
        else
            emit list->itemClicked(list->item(c.item)); // the current row clicked again
    } else if (box) {
        ASSERT_LT(c.item, box->count());
        ASSERT_TRUE(box->isEnabled());
        box->setCurrentIndex(c.item);
        emit box->activated(c.item); // the analyst's choice from the drop-down
    } else if (auto* button = window->findChild<QPushButton*>(name)) {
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

//! The case's name as the test list shows it.
std::string caseName(const ::testing::TestParamInfo<CommandCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandFailures, ::testing::ValuesIn(commandCases), caseName);
INSTANTIATE_TEST_SUITE_P(Selections, CommandFailures, ::testing::ValuesIn(selectionCases), caseName);

} // namespace
} // namespace quarnel::test
