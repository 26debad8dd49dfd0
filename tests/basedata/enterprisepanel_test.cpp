// The enterprise list and its description panel, driven by control names.
#include "basedatawindow.h"

#include "basedata/enterprisestore.h"
#include "map/mappicture.h"
#include "platform/picturebox.h"

using basedata::test::BaseDataWindow;
using quarnel::DialogAnswer;
using quarnel::db::Value;

using EnterprisePanel = BaseDataWindow;

// Listqy holds the whole-region item at row 0 and then one row per enterprise, so the added item
// lands at row 2 after 甲厂.
TEST_F(EnterprisePanel, AddAndSaveKeepsTheNameAsTypedAndCountsTheRegion)
{
    addEnterprise("甲厂");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    trigger("mnu_qyADD");
    EXPECT_EQ(list->item(list->count() - 1)->text(), QStringLiteral("新添加的企业"));
    EXPECT_EQ(list->currentRow(), 2);
    // A -1 in enterpriseIds marks an item not yet saved, and its save inserts a row rather than
    // updating one.
    EXPECT_EQ(window->enterpriseIds[2], -1);
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(control<QPushButton>("Cmdcloseqy")->text(), QStringLiteral("忽略"));
    // While editing, the sources frame and the project commands in Pictleft stay disabled until
    // the save or discard.
    EXPECT_FALSE(control("Framewxyname")->isEnabled());
    EXPECT_FALSE(control("Pictleft")->isEnabled()) << "the project commands are locked";
    EXPECT_FALSE(control("Frameqy")->isHidden());

    // Leading and trailing spaces and an apostrophe check that an inserted name is stored exactly
    // as typed and survives quoting.
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral(" O'Brien 化工 "));
    // The type holds the digits of the ticked boxes in index order, so boxes 2 and 0 give "02"
    // whatever order they are ticked in.
    control<QCheckBox>("Checkqy(2)")->setChecked(true);
    control<QCheckBox>("Checkqy(0)")->setChecked(true);
    click("Cmdeditqy");

    EXPECT_TRUE(dialogs.shown().empty());
    auto rows = db().query("SELECT id, 企业名称, 危险源类型 FROM 企业 ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 2);
    rows.moveLast();
    EXPECT_EQ(rows.field(1).toText(), " O'Brien 化工 ") << "an added name is stored as typed";
    EXPECT_EQ(rows.field(2).toText(), "02");
    // The id kept for the row is the one SQLite gave this insert, and it replaces the -1.
    EXPECT_EQ(window->enterpriseIds[2], rows.field(0).toInt()) << "the id of the insert itself";
    // A non-empty type appends " ★" after the name. There are two spaces here because the typed
    // name ends in one, and the region item's count rises to 2.
    EXPECT_EQ(list->item(2)->text(), QStringLiteral(" O'Brien 化工  ★"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("全部企业(共2家，★为重大危险源企业)"));
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("修改"));
    EXPECT_EQ(control<QPushButton>("Cmdcloseqy")->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(control("Framewxyname")->isEnabled());
    EXPECT_TRUE(control("Pictleft")->isEnabled());

    // Edited again, the name is stored trimmed, without the marker when no box is ticked.
    click("Cmdeditqy");
    control<QCheckBox>("Checkqy(2)")->setChecked(false);
    control<QCheckBox>("Checkqy(0)")->setChecked(false);
    click("Cmdeditqy");
    EXPECT_EQ(db().scalar("SELECT 企业名称 FROM 企业 WHERE id=?", {window->enterpriseIds[2]}).toText(),
              "O'Brien 化工");
    EXPECT_EQ(db().scalar("SELECT 危险源类型 FROM 企业 WHERE id=?", {window->enterpriseIds[2]}).toText(), "");
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("O'Brien 化工"));
    // enterpriseIds[2] now holds a real id, so the second save updates the row instead of
    // inserting one.
    EXPECT_EQ(count("企业"), 2) << "a second save never inserts again";
}

// Names are trimmed before the empty check, so three spaces count as no name. The panel stays in
// save mode and the item stays unsaved.
TEST_F(EnterprisePanel, EmptyNameIsRefusedAndNothingWritten)
{
    openProject();
    trigger("mnu_qyADD");
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("   "));
    dialogs.expectMessage(QStringLiteral("企业名称： 没有填写！"));
    click("Cmdeditqy");
    EXPECT_EQ(count("企业"), 0);
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(window->enterpriseIds.back(), -1);
}

TEST_F(EnterprisePanel, AnAdditionBeyondTheLargestKeyIsRefusedAndNothingWritten)
{
    // a project edited outside the program: the next key of 企业 would be 2³¹
    openProject();
    // sqlite_sequence holds the last key SQLite handed out for an AUTOINCREMENT table. The row is
    // deleted and inserted because an empty 企业 may not have one yet.
    db().execute("DELETE FROM sqlite_sequence WHERE name='企业'");
    db().execute("INSERT INTO sqlite_sequence (name, seq) VALUES ('企业', 2147483647)");
    trigger("mnu_qyADD");
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("乙厂"));
    dialogs.expectMessage(QString::fromUtf8(quarnel::db::idRangeMessage));
    click("Cmdeditqy");
    EXPECT_EQ(count("企业"), 0);
    // The sequence is unchanged, so the refused addition left no trace in it.
    EXPECT_EQ(db().scalar("SELECT seq FROM sqlite_sequence WHERE name='企业'").toInt64(), 2147483647LL);
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(window->enterpriseIds.back(), -1);
}

// 乙厂 has type "1", so it shows ★ and ticks Checkqy(1).
TEST_F(EnterprisePanel, DiscardingAnAdditionRemovesTheItem)
{
    addEnterprise("甲厂");
    addEnterprise("乙厂", "1");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    trigger("mnu_qyADD");
    // In edit mode Cmdcloseqy reads "忽略" and discards the unsaved item.
    click("Cmdcloseqy");
    EXPECT_EQ(itemsOf(list), (QStringList{QStringLiteral("全部企业(共2家，★为重大危险源企业)"),
                                           QStringLiteral("甲厂"), QStringLiteral("乙厂 ★")}));
    // With the added row gone, the selection falls to the last remaining row, 乙厂, and the panel
    // shows it.
    EXPECT_EQ(list->currentRow(), 2) << "the last remaining item is selected";
    EXPECT_TRUE(control("Frameqy")->isHidden());
    EXPECT_TRUE(control("Pictleft")->isEnabled());
    EXPECT_EQ(control<QCheckBox>("Checkqy(1)")->isChecked(), true) << "the selection showed 乙厂";
}

// The stored name has spaces around it, and its type is "035".
TEST_F(EnterprisePanel, SelectionFillsThePanelAndTheOwnerBox)
{
    const int plant = addEnterprise("  化工厂 ", "035");
    addSource(plant, "储罐1");
    addEnterprise("乙厂");
    openProject();
    pick(control<QListWidget>("Listqy"), 1);
    // The text box shows the name exactly as stored, spaces included.
    EXPECT_EQ(control<QLineEdit>("TextQY(0)")->text(), QStringLiteral("  化工厂 "));
    // Type "035" ticks boxes 0, 3 and 5 of the six and leaves the others clear.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(control<QCheckBox>(QStringLiteral("Checkqy(%1)").arg(i))->isChecked(), i == 0 || i == 3 || i == 5)
            << i;
    }
    EXPECT_EQ(itemsOf(control<QListWidget>("Listwxy")), QStringList{QStringLiteral("储罐1")});
    // Cmbrss offers the common area plus the selected enterprise under its trimmed name. With the
    // whole-region item selected, only the common area remains and the layout and document buttons
    // are disabled.
    EXPECT_EQ(itemsOf(control<QComboBox>("Cmbrss")), (QStringList{QStringLiteral("公共区域"), QStringLiteral("化工厂")}));
    EXPECT_TRUE(control("CMDbuju")->isEnabled());
    EXPECT_EQ(control<QPushButton>("CMDSHEET")->text(), QStringLiteral("加载企业信息"));

    pick(control<QListWidget>("Listqy"), 0);
    EXPECT_EQ(itemsOf(control<QComboBox>("Cmbrss")), QStringList{QStringLiteral("公共区域")});
    EXPECT_FALSE(control("CMDbuju")->isEnabled());
    EXPECT_FALSE(control("CMDSHEET")->isEnabled());
}

TEST_F(EnterprisePanel, WholeRegionItemIsNeverEdited)
{
    addEnterprise("甲厂");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    pick(list, 1);
    // The description panel is opened for 甲厂 before row 0 is selected. Editing is then refused
    // with a message, and item 0's text, the button mode and the project commands stay as they
    // were.
    window->mnu_QYms_Click();
    pick(list, 0);
    const QString itemZero = list->item(0)->text();
    dialogs.expectMessage(QStringLiteral("请先在企业列表中选择要修改的企业！"));
    click("Cmdeditqy");
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("修改"));
    EXPECT_EQ(list->item(0)->text(), itemZero);
    EXPECT_TRUE(control("Pictleft")->isEnabled());
}

TEST_F(EnterprisePanel, ADatabaseRefusalKeepsTheEditOpen)
{
    addEnterprise("甲厂");
    openProject();
    pick(control<QListWidget>("Listqy"), 1);
    // The trigger aborts every update of 企业, so the save fails with the input-format message
    // followed by SQLite's error text.
    db().executeScript(
        "CREATE TRIGGER refuse BEFORE UPDATE ON 企业 BEGIN SELECT RAISE(ABORT, 'the row is locked'); END;");
    click("Cmdeditqy");
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("新名"));
    dialogs.expectMessage(QStringLiteral("输入的信息格式不符合要求！the row is locked"));
    click("Cmdeditqy");
    // The list keeps the old name, and the panel stays in save mode with project commands locked,
    // so the input can be corrected and saved again.
    EXPECT_EQ(control<QListWidget>("Listqy")->item(1)->text(), QStringLiteral("甲厂"));
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("存盘"));
    EXPECT_FALSE(control("Pictleft")->isEnabled());
}

TEST_F(EnterprisePanel, ASaveIntoAProjectThatCannotBeWrittenSaysSoAndBlamesNoInput)
{
    addEnterprise("甲厂");
    openProject();
    pick(control<QListWidget>("Listqy"), 1);
    click("Cmdeditqy");
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("新名"));
    // the project database is replaced while the project is open (as a renewed example is)
    const std::filesystem::path file = project.databasePath();
    std::filesystem::path moved = file;
    moved += ".moved";
    std::filesystem::rename(file, moved);
    std::filesystem::copy_file(moved, file);
    dialogs.expectMessage(QStringLiteral("项目数据无法存盘！数据库文件无法写入："));
    // A single message is shown: the cannot-write text, ending in SQLite's own wording in
    // full-width brackets, and no input-format message.
    click("Cmdeditqy");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().endsWith(QStringLiteral("（attempt to write a readonly database）")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("存盘")) << "the edit stays open";
}

// Areas belong to an enterprise by name: 化工厂:办公楼 goes with 化工厂. 化工厂:二分厂:罐区, though it starts with
// 化工厂:, belongs to 化工厂:二分厂 and survives.
TEST_F(EnterprisePanel, DeletionTakesAreasSourcesAndScenariosAndSelectsTheNext)
{
    const int first = addEnterprise("化工厂", "0");
    const int second = addEnterprise("化工厂:二分厂");
    addEnterprise("丙厂");
    addArea("化工厂:办公楼", true);
    addArea("化工厂:二分厂:罐区", true);
    addArea("居民区", false);
    const int s1 = addSource(first, "储罐1");
    const int s2 = addSource(first, "储罐2");
    const int s3 = addSource(second, "储罐3");
    addScenario(s1, Value(4));
    addScenario(s2, Value(4));
    addScenario(s3, Value(4));
    openProject();
    auto* list = control<QListWidget>("Listqy");
    pick(list, 1);

    // The confirmation names the list item's text, marker included, and a No answer leaves every
    // row.
    dialogs.answerMessage(DialogAnswer::No, QStringLiteral("确定要删除企业[化工厂 ★]吗？"));
    trigger("mnu_qydel");
    EXPECT_EQ(count("企业"), 3) << "No deletes nothing";

    dialogs.answerMessage(DialogAnswer::Yes, QStringLiteral("确定要删除企业[化工厂 ★]吗？"));
    trigger("mnu_qydel");
    // The delete takes the enterprise's two sources and their scenarios and leaves 储罐3's.
    // firstStage falls from 4 to 1.
    EXPECT_EQ(count("企业"), 2);
    EXPECT_EQ(count("危险源"), 1);
    EXPECT_EQ(count("事故情景"), 1);
    EXPECT_EQ(firstStage(), Value(1));
    EXPECT_EQ(itemsOf(control<QListWidget>("Listren")),
              (QStringList{QStringLiteral("化工厂:二分厂:罐区"), QStringLiteral("居民区")}));
    EXPECT_EQ(itemsOf(list), (QStringList{QStringLiteral("全部企业(共2家，★为重大危险源企业)"),
                                           QStringLiteral("化工厂:二分厂"), QStringLiteral("丙厂")}));
    // The enterprise that followed moves up to row 1 and is selected, with its sources shown.
    EXPECT_EQ(list->currentRow(), 1) << "the enterprise that followed is selected";
    EXPECT_EQ(window->enterpriseIds[1], second);
    EXPECT_EQ(itemsOf(control<QListWidget>("Listwxy")), QStringList{QStringLiteral("储罐3")});
}

// With no enterprise left, the list holds only the "还未添加任何企业" item, selected, and the sources list
// is hidden.
TEST_F(EnterprisePanel, DeletingTheOnlyEnterpriseLeavesTheEmptyRegion)
{
    addEnterprise("甲厂");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    pick(list, 1);
    dialogs.answerMessage(DialogAnswer::Yes);
    trigger("mnu_qydel");
    EXPECT_EQ(itemsOf(list), QStringList{QStringLiteral("还未添加任何企业")});
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(control("Listwxy")->isHidden());
}

// A refused delete of the enterprise row also keeps every dependent area, source and scenario and
// the stage value, and the message is SQLite's bare error text.
TEST_F(EnterprisePanel, AFailingDeletionChangesNothing)
{
    const int plant = addEnterprise("化工厂");
    addArea("化工厂:办公楼", true);
    addScenario(addSource(plant, "储罐1"), Value(4));
    openProject();
    auto* list = control<QListWidget>("Listqy");
    pick(list, 1);
    db().executeScript("CREATE TRIGGER refuse BEFORE DELETE ON 企业 BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    dialogs.answerMessage(DialogAnswer::Yes);
    dialogs.expectMessage(QStringLiteral("locked"));
    trigger("mnu_qydel");
    EXPECT_EQ(count("人口密度"), 1);
    EXPECT_EQ(count("危险源"), 1);
    EXPECT_EQ(count("事故情景"), 1);
    EXPECT_EQ(firstStage(), Value(4));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(itemsOf(control<QListWidget>("Listren")), QStringList{QStringLiteral("化工厂:办公楼")});
}

// The popup's items are enabled from the current selection on a mouse release. With the
// whole-region item selected only add is offered, and with an enterprise selected delete and
// boundary are offered too.
TEST_F(EnterprisePanel, PopupOffersOnlyAddWithoutAnEnterpriseSelected)
{
    addEnterprise("甲厂");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    pick(list, 0);
    window->Listqy_MouseUp(Qt::LeftButton, Qt::NoModifier, 100, 100);
    EXPECT_TRUE(menuItem("mnu_qyADD")->isEnabled());
    EXPECT_FALSE(menuItem("mnu_qydel")->isEnabled());
    EXPECT_FALSE(menuItem("mnu_QYms")->isEnabled());
    EXPECT_FALSE(menuItem("mnu_qybd")->isEnabled());
    // The popup is hidden after each check so that the next release starts from a closed menu.
    control<QWidget>("mnu_qy")->hide();
    pick(list, 1);
    window->Listqy_MouseUp(Qt::RightButton, Qt::NoModifier, 100, 100);
    EXPECT_TRUE(menuItem("mnu_qydel")->isEnabled());
    EXPECT_TRUE(menuItem("mnu_qybd")->isEnabled());
    control<QWidget>("mnu_qy")->hide();
}

// The boundary is stored as x,y pairs each followed by "|". Three corners are read, and the
// outline closes back to the first, which gives four path points.
TEST_F(EnterprisePanel, BoundaryIsOutlinedInTheEnterpriseLayerColour)
{
    project.addEnterprise("甲厂", "", "10,10|30,10|30,20|");
    addEnterprise("乙厂");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    pick(list, 1);
    ASSERT_FALSE(window->LineDK.empty());
    EXPECT_TRUE(window->LineDK[0]->isVisible());
    EXPECT_EQ(window->LineDK[0]->pathPoints(), 4u) << "the three corners, closed";
    // The outline takes the back colour of the enterprise layer PicTC[0] and is drawn 3 wide.
    EXPECT_EQ(window->LineDK[0]->color(), window->PicTC[0]->backColor());
    EXPECT_EQ(window->LineDK[0]->borderWidth(), 3);

    // mnu_qybd_Click enters boundary drawing mode "qy". Picking another enterprise ends it and,
    // since 乙厂 has no boundary, hides every outline.
    window->mnu_qybd_Click();
    EXPECT_EQ(window->mapMode, QStringLiteral("qy"));
    pick(list, 2);
    EXPECT_EQ(window->mapMode, QString()) << "selecting an enterprise ends the drawing mode";
    for (const auto* line : window->LineDK) {
        EXPECT_FALSE(line->isVisible()) << "an enterprise without boundary shows none";
    }
}

TEST_F(EnterprisePanel, ANameAnotherEnterpriseHasIsRefused)
{
    // on-site areas belong to their enterprise by the name prefix: two "同名厂" would share them
    addEnterprise("同名厂");
    addEnterprise("乙厂");
    openProject();
    trigger("mnu_qyADD");
    // The check compares trimmed names, so " 同名厂 " still clashes with 同名厂.
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral(" 同名厂 "));
    dialogs.expectMessage(QStringLiteral("企业名称已存在，请重新输入！"));
    click("Cmdeditqy");
    EXPECT_EQ(count("企业"), 2) << "nothing written";
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("存盘")) << "still in edit mode";
    // Discards the refused addition so the rename can be tried on 乙厂.
    click("Cmdcloseqy");

    // renaming to another's name is refused too; keeping one's own name is not
    pick(control<QListWidget>("Listqy"), 2);
    click("Cmdeditqy");
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("同名厂"));
    dialogs.expectMessage(QStringLiteral("企业名称已存在，请重新输入！"));
    click("Cmdeditqy");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 企业 WHERE 企业名称='乙厂'").toInt(), 1);
    control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("乙厂"));
    click("Cmdeditqy");
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("修改"));
    // Only the two refusals produced messages, and saving 乙厂 under its own name is accepted and
    // ends the edit.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(EnterprisePanel, AnEnterpriseWithANamesakeIsNotDeleted)
{
    // fuzz: a project that already holds two enterprises of one name lost both one's areas
    addEnterprise("同名厂");
    addEnterprise("同名厂");
    addArea("同名厂:办公楼", true);
    addArea("同名厂:仓库", true);
    openProject();
    // The delete is refused up front with a message, leaving both rows and both shared areas.
    pick(control<QListWidget>("Listqy"), 1);
    dialogs.expectMessage(QStringLiteral("有同名企业，请先修改企业名称再删除！"));
    trigger("mnu_qydel");
    EXPECT_EQ(count("企业"), 2);
    EXPECT_EQ(count("人口密度"), 2);
    EXPECT_EQ(control<QListWidget>("Listqy")->count(), 3);
    // the store refuses it as well
    EXPECT_THROW(basedata::deleteEnterprise(db(), window->enterpriseIds[2]), std::runtime_error);
    EXPECT_EQ(count("人口密度"), 2);
}
