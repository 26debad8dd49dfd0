// The population-area list and its panel, driven by control names.
#include "basedatawindow.h"

#include "map/mappicture.h"

using basedata::test::BaseDataWindow;
using quarnel::DialogAnswer;
using quarnel::db::Value;

namespace {

// Fixture over the base-data window that finds the population-area controls by object name. Boxes
// "Textren(0)" to "Textren(4)" hold the name, head count, presence rate, thermal factor and blast
// factor, as the messages of SaveChecksInOrder show.
class PopulationAreaPanel : public BaseDataWindow {
protected:
    QListWidget* list() { return control<QListWidget>("Listren"); }
    QLineEdit* box(int i) { return control<QLineEdit>(QStringLiteral("Textren(%1)").arg(i)); }
    void fill(const QString& name, const QString& people)
    {
        box(0)->setText(name);
        box(1)->setText(people);
    }
    // Joins the five box texts with '|' so one comparison checks the whole panel, as in
    // "学校||0.24|0.5|0.5" where the head count is empty.
    QString boxTexts()
    {
        QStringList texts;
        for (int i = 0; i < 5; ++i) {
            texts << box(i)->text();
        }
        return texts.join(u'|');
    }
};

}  // namespace

TEST_F(PopulationAreaPanel, AddPublicAreaTakesTheTypeDefaultsAndItsOwnId)
{
    addArea("居民区", false);
    openProject();
    trigger("mnu_renADD");
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("新添加的人口区"));
    // populationAreaIds runs parallel to the list rows, and -1 marks the new row that is not yet
    // stored.
    EXPECT_EQ(window->populationAreaIds[1], -1);
    EXPECT_EQ(control<QPushButton>("Cmdeditrenms")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(control<QPushButton>("Cmdcloserenms")->text(), QStringLiteral("忽略"));
    // While a new area is being added, the buttons read 存盘 and 忽略 and Framerenname stays disabled
    // until the save.
    EXPECT_FALSE(control("Framerenname")->isEnabled());
    EXPECT_EQ(itemsOf(control<QComboBox>("Cmbren")), (QStringList{QStringLiteral("城镇居民区"), QStringLiteral("学校")}))
        << "public types for the public owner";

    pick(control<QComboBox>("Cmbren"), QStringLiteral("学校"));
    // Picking 学校 writes the type as the proposed name and the type's defaults into boxes 2 to 4,
    // leaving the head count empty.
    EXPECT_EQ(boxTexts(), QStringLiteral("学校||0.24|0.5|0.5")) << "the type proposes the name and its defaults";
    EXPECT_FALSE(control<QCheckBox>("Chkren")->isChecked());
    box(0)->setText(QStringLiteral(" 第一中学 "));
    box(1)->setText(QStringLiteral("1200"));
    click("Cmdeditrenms");

    EXPECT_TRUE(dialogs.shown().empty());
    auto rows = db().query("SELECT id, 名称, 人口数, 人员存在率, 类型, 厂内 FROM 人口密度 ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 2);
    rows.moveLast();
    // The name is stored as typed, blanks included, and the new id replaces the -1 in
    // populationAreaIds.
    EXPECT_EQ(rows.field(1).toText(), " 第一中学 ");
    EXPECT_DOUBLE_EQ(rows.field(2).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(rows.field(3).toDouble(), 0.24);
    EXPECT_EQ(rows.field(4).toText(), "学校");
    // 厂内 holds 0 for a public owner; the enterprise test below expects -1.
    EXPECT_EQ(rows.field(5), Value(0));
    EXPECT_EQ(window->populationAreaIds[1], rows.field(0).toInt());
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral(" 第一中学 ")) << "the name as stored";
    EXPECT_EQ(control<QPushButton>("Cmdeditrenms")->text(), QStringLiteral("修改"));
    EXPECT_TRUE(control("Framerenname")->isEnabled());

    // The first click enters editing and the second saves the stored row again. After this save
    // the list shows the name without its blanks.
    click("Cmdeditrenms");
    click("Cmdeditrenms");
    EXPECT_EQ(count("人口密度"), 2) << "saving again updates, never inserts";
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("第一中学"));
}

TEST_F(PopulationAreaPanel, AnAdditionBeyondTheLargestKeyIsRefusedAndNothingWritten)
{
    // a project edited outside the program: the next key of 人口密度 would be 2³¹
    openProject();
    // Rewriting the sqlite_sequence row sets the last AUTOINCREMENT key to 2147483647, the largest
    // 32-bit signed int, so the next insert would need 2147483648.
    db().execute("DELETE FROM sqlite_sequence WHERE name='人口密度'");
    db().execute("INSERT INTO sqlite_sequence (name, seq) VALUES ('人口密度', 2147483647)");
    trigger("mnu_renADD");
    pick(control<QComboBox>("Cmbren"), QStringLiteral("学校"));
    fill(QStringLiteral("第一中学"), QStringLiteral("1200"));
    dialogs.expectMessage(QString::fromUtf8(quarnel::db::idRangeMessage));
    click("Cmdeditrenms");
    // The refusal writes no row and leaves the sequence at 2147483647. The new row stays unsaved
    // with id -1.
    EXPECT_EQ(count("人口密度"), 0);
    EXPECT_EQ(db().scalar("SELECT seq FROM sqlite_sequence WHERE name='人口密度'").toInt64(), 2147483647LL);
    EXPECT_EQ(control<QPushButton>("Cmdeditrenms")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(window->populationAreaIds[static_cast<std::size_t>(list()->count() - 1)], -1);
}

TEST_F(PopulationAreaPanel, EnterpriseOwnerProposesThePrefixedPlantName)
{
    addEnterprise("化工厂");
    openProject();
    pick(control<QListWidget>("Listqy"), 1);
    trigger("mnu_renADD");
    // Choosing the enterprise in Cmbrss switches the types to the plant types and proposes
    // "化工厂:厂区办公楼" with Chkren ticked.
    pick(control<QComboBox>("Cmbrss"), QStringLiteral("化工厂"));
    EXPECT_EQ(itemsOf(control<QComboBox>("Cmbren")),
              (QStringList{QStringLiteral("厂区办公楼"), QStringLiteral("厂区生产区")}));
    EXPECT_EQ(box(0)->text(), QStringLiteral("化工厂:厂区办公楼"));
    EXPECT_TRUE(control<QCheckBox>("Chkren")->isChecked());
    EXPECT_EQ(box(2)->text(), QStringLiteral("0.47"));
    box(0)->setText(QStringLiteral("控制室"));
    box(1)->setText(QStringLiteral("12"));
    click("Cmdeditrenms");
    // The typed "控制室" has no ':', so the owner's prefix goes in front, as toPopulationAreaName
    // does for an enterprise owner.
    EXPECT_EQ(db().scalar("SELECT 名称 FROM 人口密度").toText(), "化工厂:控制室");
    EXPECT_EQ(db().scalar("SELECT 厂内 FROM 人口密度"), Value(-1));
}

TEST_F(PopulationAreaPanel, ShowingAnAreaSetsOwnerTypeAndOutline)
{
    addEnterprise("化工厂");
    addArea("居民区", false);
    // The third argument is the outline: points written as "x,y", each ended by '|', here three
    // corners.
    addArea("化工厂:办公楼", true, "100,100|200,100|200,200|");
    openProject();
    pick(control<QListWidget>("Listqy"), 1);
    pick(list(), 1);
    // The boxes show the name, head count 100 and 1 for each rate and factor as addArea stored
    // them; the owner combo moves to the enterprise at index 1.
    EXPECT_EQ(boxTexts(), QStringLiteral("化工厂:办公楼|100|1|1|1"));
    EXPECT_EQ(control<QComboBox>("Cmbrss")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("Cmbren")->currentText(), QStringLiteral("厂区办公楼"));
    ASSERT_FALSE(window->LineDK.empty());
    EXPECT_TRUE(window->LineDK[0]->isVisible()) << "the outline is drawn";

    pick(list(), 0);
    EXPECT_EQ(control<QComboBox>("Cmbrss")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("Cmbren")->currentText(), QStringLiteral("城镇居民区"));
    // After switching to the area without an outline, none of the lines drawn for the previous
    // area stay visible.
    for (const auto* line : window->LineDK) {
        EXPECT_FALSE(line->isVisible()) << "an area without outline shows none";
    }
}

TEST_F(PopulationAreaPanel, SaveChecksInOrder)
{
    struct Case {
        const char* name;
        const char* texts[5];
        const char* expected;
    };
    // Each case fills all five boxes so that a save must refuse with its own message. Examples are
    // 1.0001 just over 1, 100000001 one person over the limit, and -5 below zero. After each
    // refusal the row must stay unsaved with id -1 and the button still 存盘.
    const Case cases[] = {
        {"presence rate empty", {"居民区", "10", " ", "1", "1"}, "全天人员存在率： 没有填写！"},
        {"head count no number", {"居民区", "十", "1", "1", "1"}, "人口总数必须填写！请填写。"},
        {"51 characters",
         {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", "1", "1",
          "1", "1"},
         "人口区域名称字数太多！请修改。"},
        {"factor no number", {"居民区", "1 0", "0.5", "abc", "1"}, "热辐射抵消系数：必须在0和1之间！"},
        {"fuzz: presence rate 2", {"居民区", "10", "2", "1", "1"}, "全天人员存在率：必须在0和1之间！"},
        {"fuzz: blast factor -1", {"居民区", "10", "1", "1", "-1"}, "冲击波抵消系数：必须在0和1之间！"},
        {"thermal factor just above 1", {"居民区", "10", "1", "1.0001", "0"}, "热辐射抵消系数：必须在0和1之间！"},
        {"fuzz: a huge exponent", {"居民区", "10", "1e99999999999999999999", "1", "1"},
         "全天人员存在率：必须在0和1之间！"},
        // more people than any place holds, or fewer than none
        {"head count 1e38", {"居民区", "1e38", "1", "1", "1"}, "区域内总人数：必须在0和100000000之间！"},
        {"head count 100000001", {"居民区", "100000001", "1", "1", "1"}, "区域内总人数：必须在0和100000000之间！"},
        {"head count −5", {"居民区", "-5", "1", "1", "1"}, "区域内总人数：必须在0和100000000之间！"},
    };
    openProject();
    for (const auto& c : cases) {
        trigger("mnu_renADD");
        pick(control<QComboBox>("Cmbren"), QStringLiteral("城镇居民区"));
        for (int i = 0; i < 5; ++i) {
            box(i)->setText(QString::fromUtf8(c.texts[i]));
        }
        dialogs.expectMessage(QString::fromUtf8(c.expected));
        click("Cmdeditrenms");
        EXPECT_EQ(count("人口密度"), 0) << c.name;
        EXPECT_EQ(window->populationAreaIds[static_cast<std::size_t>(list()->count() - 1)], -1) << c.name;
        EXPECT_EQ(control<QPushButton>("Cmdeditrenms")->text(), QStringLiteral("存盘")) << c.name;
        // Discarding the unsaved addition removes its row, so every case starts again from an
        // empty list.
        click("Cmdcloserenms");
        EXPECT_EQ(list()->count(), 0) << c.name;
    }
    // 50 characters are accepted, the most people an area may hold, and the ends of the factors' range.
    trigger("mnu_renADD");
    pick(control<QComboBox>("Cmbren"), QStringLiteral("城镇居民区"));
    fill(QString(50, QChar(u'区')), QStringLiteral("100000000"));
    box(2)->setText(QStringLiteral("0"));
    // Box 3 with blanks round its 1 and box 4 written as "1.0" show that such texts are accepted
    // as numbers.
    box(3)->setText(QStringLiteral(" 1 "));
    box(4)->setText(QStringLiteral("1.0"));
    click("Cmdeditrenms");
    EXPECT_EQ(count("人口密度"), 1);
}

TEST_F(PopulationAreaPanel, PublicOwnerJoinsAnOnSiteName)
{
    // With no enterprise picked in Listqy the owner is public. Saving this on-site name unchanged
    // therefore removes its ':', as toPopulationAreaName does for a public owner.
    addArea("化工厂:办公楼", true);
    openProject();
    pick(list(), 0);
    click("Cmdeditrenms");
    click("Cmdeditrenms");
    EXPECT_EQ(db().scalar("SELECT 名称 FROM 人口密度").toText(), "化工厂办公楼")
        << "without the enterprise selected the owner is public";
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("化工厂办公楼"));
}

TEST_F(PopulationAreaPanel, SaveLowersTheStageAndAFailureLeavesItAlone)
{
    addArea("居民区", false);
    // There are two scenarios at stage 4. The save lowers the one firstStage reads to 3, while the
    // last one keeps 4.
    addScenario(1, Value(4));
    addScenario(1, Value(4));
    openProject();
    pick(list(), 0);
    click("Cmdeditrenms");
    click("Cmdeditrenms");
    EXPECT_EQ(firstStage(), Value(3));
    EXPECT_EQ(db().scalar("SELECT jindu FROM 事故情景 ORDER BY rowid DESC LIMIT 1"), Value(4));

    db().execute("UPDATE 事故情景 SET jindu=4");
    // The trigger aborts every update of 事故情景, so the stage can no longer be lowered. The save
    // then shows the format message followed by the trigger's text, and the head count 999 is not
    // written, so the area and the stage change together or not at all.
    db().executeScript("CREATE TRIGGER refuse BEFORE UPDATE ON 事故情景 BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    click("Cmdeditrenms");
    box(1)->setText(QStringLiteral("999"));
    dialogs.expectMessage(QStringLiteral("输入的信息格式不符合要求！locked"));
    click("Cmdeditrenms");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 人口数 FROM 人口密度").toDouble(), 100) << "the record stays as it was";
    EXPECT_EQ(firstStage(), Value(4));
    EXPECT_EQ(control<QPushButton>("Cmdeditrenms")->text(), QStringLiteral("存盘"));
}

TEST_F(PopulationAreaPanel, DiscardOnAnEmptyListEmptiesAndHidesThePanel)
{
    openProject();
    trigger("mnu_renADD");
    fill(QStringLiteral("甲"), QStringLiteral("1"));
    click("Cmdcloserenms");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(boxTexts(), QStringLiteral("||||"));
    EXPECT_TRUE(control("Frameren")->isHidden());
    EXPECT_TRUE(control("Pictleft")->isEnabled());
}

TEST_F(PopulationAreaPanel, DeletionSelectsTheNeighbourAndLowersTheStage)
{
    addArea("甲", false);
    addArea("乙", false);
    addArea("丙", false);
    addScenario(1, Value(4));
    openProject();
    pick(list(), 1);
    dialogs.answerMessage(DialogAnswer::No, QStringLiteral("确定要删除该人口区域吗？"));
    trigger("mnu_renDEL");
    EXPECT_EQ(count("人口密度"), 3);

    // Deleting the middle row 乙 moves 丙 to row 1 and shows it in the boxes. The deletion also
    // lowers the first scenario's stage from 4 to 3.
    dialogs.answerMessage(DialogAnswer::Yes, QStringLiteral("确定要删除该人口区域吗？"));
    trigger("mnu_renDEL");
    EXPECT_EQ(itemsOf(list()), (QStringList{QStringLiteral("甲"), QStringLiteral("丙")}));
    EXPECT_EQ(list()->currentRow(), 1) << "the area that followed takes the place";
    EXPECT_EQ(box(0)->text(), QStringLiteral("丙"));
    EXPECT_EQ(firstStage(), Value(3));

    dialogs.answerMessage(DialogAnswer::Yes);
    trigger("mnu_renDEL");
    EXPECT_EQ(list()->currentRow(), 0) << "deleting the last row selects the new last one";
    dialogs.answerMessage(DialogAnswer::Yes);
    trigger("mnu_renDEL");
    // Deleting the only row left empties the list and every box.
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(boxTexts(), QStringLiteral("||||"));
}

TEST_F(PopulationAreaPanel, ARefusedDeletionShowsTheReasonOnly)
{
    addArea("甲", false);
    addScenario(1, Value(4));
    openProject();
    pick(list(), 0);
    // The trigger makes the DELETE fail with "in use". Only that reason is shown, and the area and
    // the stage both stay as they were.
    db().executeScript("CREATE TRIGGER refuse BEFORE DELETE ON 人口密度 BEGIN SELECT RAISE(ABORT, 'in use'); END;");
    dialogs.answerMessage(DialogAnswer::Yes);
    dialogs.expectMessage(QStringLiteral("in use"));
    trigger("mnu_renDEL");
    ASSERT_FALSE(dialogs.messages().isEmpty()) << "the refusal is shown";
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("in use"));
    EXPECT_EQ(list()->count(), 1);
    EXPECT_EQ(firstStage(), Value(4));
}

TEST_F(PopulationAreaPanel, PopupOffersOnlyAddOnAnEmptyList)
{
    openProject();
    // A mouse-up on the empty list opens the popup, where only adding is enabled.
    window->Listren_MouseUp(Qt::LeftButton, Qt::NoModifier, 50, 50);
    EXPECT_TRUE(menuItem("mnu_renADD")->isEnabled());
    for (const char* entry : {"mnu_renbd", "mnu_renms", "mnu_renDEL", "mnu_renfind"}) {
        EXPECT_FALSE(menuItem(entry)->isEnabled()) << entry;
    }
    // Hides the popup that the mouse-up opened.
    control<QWidget>("mnu_ren")->hide();
}
