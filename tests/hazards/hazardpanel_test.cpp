// The hazard-source panel driven by control names: category layouts, loading, adding,
// copying, discarding, saving and deleting sources.
#include "hazardwindow.h"

#include "map/mappicture.h"

using hazards::test::HazardWindow;
using quarnel::DialogAnswer;
using quarnel::db::Value;

using HazardPanel = HazardWindow;

namespace {

// The expected layout of the hazard-source fields for one category.
struct LayoutCase {
    const char* category;
    const char* rows; //!< rows 0..9 shown: Y or -
    // Whether the Cmbrqtype list is shown.
    bool containment;
    // Whether the Framebujian frame is shown.
    bool framebujian;
    // The expected text of caption 8, which every category sets.
    const char* caption8;
    // The expected text of caption 1, or nullptr where row 1 is hidden and its text goes
    // unchecked.
    const char* caption1;
};

} // namespace

// Picking each of the ten categories in Combwxy must show exactly the rows its string marks.
// Caption i and text box i are compared for each row.
TEST_F(HazardPanel, EveryCategoryLaysOutItsFields)
{
    const LayoutCase cases[] = {
        {"柱形罐", "YYYYYYYYYY", true, true, "储罐数量(个)：", "储罐内部气压(MPa)"},
        {"球形罐", "YYYYYYYYYY", true, true, "储罐数量(个)：", "储罐内部气压(MPa)"},
        {"卧罐", "YYYYYYYYYY", true, true, "储罐数量(个)：", "储罐内部气压(MPa)"},
        {"爆炸品箱包", "---YY-Y-YY", false, false, "包装物数(个)：", nullptr},
        {"长压力管道", "YYYY-YYYYY", false, false, "相同管道根数：", "管道工作压力(MPa)"},
        {"锅炉", "-Y-YYYY-YY", false, false, "相同锅炉数量(个)：", "锅炉设计压力(MPa)"},
        {"压力钢瓶", "-Y-YYYY-YY", true, false, "相同钢瓶数量：", "钢瓶最高工作压力(MPa)"},
        {"连续进料工艺装置", "YYYYYYYYYY", true, true, "相同装置数量：", "装置内部气压(MPa)"},
        {"间歇进料工艺装置", "YYYYYYYYYY", true, true, "相同装置数量：", "装置内部气压(MPa)"},
        {"压力容器", "-Y-YYYY-YY", false, false, "相同容器数量(个)：", "设计压力(MPa)"},
    };
    for (const auto& c : cases) {
        pick("Combwxy", QString::fromUtf8(c.category));
        for (int i = 0; i < 10; ++i) {
            const bool shown = c.rows[i] == 'Y';
            EXPECT_EQ(!caption(i)->isHidden(), shown) << c.category << " label " << i;
            // Box 6 is skipped here because it is hidden for every category, which the next check
            // asserts on its own.
            if (i != 6) {
                EXPECT_EQ(!text(i)->isHidden(), shown) << c.category << " box " << i;
            }
        }
        EXPECT_TRUE(text(6)->isHidden()) << "the substance number is never shown";
        EXPECT_EQ(!control("Cmbrqtype")->isHidden(), c.containment) << c.category;
        EXPECT_EQ(!control("Framebujian")->isHidden(), c.framebujian) << c.category;
        EXPECT_EQ(caption(8)->text(), QString::fromUtf8(c.caption8)) << c.category;
        if (c.caption1) {
            EXPECT_EQ(caption(1)->text(), QString::fromUtf8(c.caption1)) << c.category;
        }
        // Picking a category alone, even 长压力管道, leaves hazardIsPipeline false. The pipeline tests
        // set it by loading a stored source.
        EXPECT_FALSE(window->hazardIsPipeline);
    }
}

// A change of category rewrites the fields that depend on it. A boiler fills in water with number
// 4050 and disables the substance search; the next category takes the water away again.
TEST_F(HazardPanel, CategoryRulesForSubstanceStateAndComponents)
{
    auto* lblwzmc = control<QLabel>("lblwzmc");
    auto* find = button("Cmdfind");
    pick("Combwxy", "锅炉");
    EXPECT_EQ(lblwzmc->text(), QStringLiteral("水（蒸汽）"));
    EXPECT_EQ(text(6)->text(), "4050");
    QWidget* fields = control("Framewxyms"); // disabled outside edit mode: ask below it
    EXPECT_FALSE(find->isEnabledTo(fields));
    EXPECT_TRUE(component(4)->isChecked());
    pick("Combwxy", "柱形罐");
    EXPECT_EQ(text(6)->text(), "") << "the boiler's water leaves with it";
    EXPECT_EQ(lblwzmc->text(), QStringLiteral("(无)"));
    EXPECT_EQ(component(4)->text(), QStringLiteral("罐体本身"));

    // A pressure vessel sets 4053, and 压力钢瓶 keeps it. Leaving the vessel, unlike leaving the
    // boiler, clears nothing, and the search is enabled again.
    pick("Combwxy", "压力容器");
    EXPECT_EQ(text(6)->text(), "4053");
    pick("Combwxy", "压力钢瓶");
    EXPECT_EQ(text(6)->text(), "4053") << "only water is taken back";
    EXPECT_TRUE(find->isEnabledTo(fields));

    // Values typed into boxes 0 to 2 are cleared when the new category hides those rows.
    text(0)->setText("100");
    text(1)->setText("1.6");
    text(2)->setText("20");
    pick("Combwxy", "爆炸品箱包");
    EXPECT_EQ(text(0)->text(), "");
    EXPECT_EQ(text(1)->text(), "");
    EXPECT_EQ(text(2)->text(), "");
    EXPECT_EQ(window->hazardCategoryText(), QStringLiteral("爆炸品箱包"));
    // For 爆炸品箱包 the state list shows 2固态 only as placeholder text, with no item selected, and is
    // disabled. No component stays checked.
    auto* state = control<QComboBox>("Combstat");
    EXPECT_EQ(state->placeholderText(), QStringLiteral("2固态"));
    EXPECT_EQ(state->currentIndex(), -1);
    EXPECT_FALSE(state->isEnabledTo(fields));
    for (int k = 0; k < 11; ++k) {
        EXPECT_FALSE(component(k)->isChecked()) << k;
    }
    pick("Combwxy", "卧罐");
    // A tank category selects 0液态 again.
    EXPECT_EQ(state->currentText(), QStringLiteral("0液态"));

    // A long pipeline has only component 0 checked and every component disabled.
    pick("Combwxy", "长压力管道");
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(component(k)->isChecked(), k == 0) << k;
        EXPECT_FALSE(component(k)->isEnabledTo(fields)) << k;
    }
    // A continuous-feed unit enables every component except 4, which it relabels 装置本身 and leaves
    // unchecked.
    pick("Combwxy", "连续进料工艺装置");
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(component(k)->isEnabledTo(fields), k != 4) << k;
    }
    EXPECT_EQ(component(4)->text(), QStringLiteral("装置本身"));
    EXPECT_FALSE(component(4)->isChecked());

    // Components checked under one category survive a switch unless the new category disables
    // them, as the tank does with the pump, component 2.
    component(2)->setChecked(true);
    component(1)->setChecked(true);
    pick("Combwxy", "柱形罐");
    EXPECT_FALSE(component(2)->isChecked()) << "a tank has no pump";
    EXPECT_FALSE(component(2)->isEnabledTo(fields));
    EXPECT_TRUE(component(1)->isChecked()) << "the valve stays as it was";

    // This containment type shows TextXC and its label. A category without the containment list
    // hides them again and resets TextXC to 0.
    pick("Cmbrqtype", "配有泄漏气体自动消减设施");
    EXPECT_FALSE(control("TextXC")->isHidden());
    EXPECT_FALSE(control("Lblxianshi(42)")->isHidden());
    control<QLineEdit>("TextXC")->setText("3");
    pick("Combwxy", "锅炉");
    EXPECT_TRUE(control("TextXC")->isHidden());
    EXPECT_EQ(control<QLineEdit>("TextXC")->text(), "0");
}

// The frame is enabled and the panel shown by hand so that clicks act as in edit mode. The valve
// (component 1) needs the pipe (component 0): each click shows the message, the valve click checks
// the pipe, and unchecking the pipe unchecks the valve.
TEST_F(HazardPanel, ValveNeedsAnAttachedPipe)
{
    pick("Combwxy", "连续进料工艺装置");
    control("Framewxyms")->setEnabled(true);
    window->Framewxy->setVisible(true);
    component(1)->setChecked(false);
    dialogs.expectMessage(QStringLiteral("没有附属管道，不可以选择阀门！"));
    component(1)->click();
    EXPECT_TRUE(component(0)->isChecked()) << "checking the valve checks the pipe";
    dialogs.expectMessage(QStringLiteral("没有附属管道，不可以选择阀门！"));
    component(0)->click();
    EXPECT_FALSE(component(1)->isChecked()) << "unchecking the pipe unchecks the valve";
    EXPECT_FALSE(component(0)->isChecked());
}

// The temperature and pressure editors write their stored values into boxes 5 and 1. A typed 25 is
// copied on key-up, 常温 stores 0.01 and 常压 stores 0.
TEST_F(HazardPanel, AmbientEditorsFillTheStoredBoxes)
{
    auto* temperature = control<QComboBox>("Cmbwd");
    temperature->setEditText("25");
    window->Cmbwd_KeyUp(0);
    EXPECT_EQ(text(5)->text(), "25");
    pick("Cmbwd", "常温");
    EXPECT_EQ(text(5)->text(), "0.01");
    pick("CmbYL", "常压");
    EXPECT_EQ(text(1)->text(), "0");
}

// A stored row is shown through the same editors in reverse. 连续进料 appears as the full category
// text, 0.01 as 常温, number 1201 as its substance name, cell2 = -1 as component 2 checked and the
// diameter 80 in box 0.
TEST_F(HazardPanel, LoadingAStoredSource)
{
    const int qy = project.addEnterprise("甲厂");
    const auto id = project.insert("危险源", {{"qyid", qy},
                                              {"危险源名称", "反应装置"},
                                              {"危险源类别", "连续进料"},
                                              {"介质状态", "1气态"},
                                              {"物质编号", 1201},
                                              {"内部温度", 0.01},
                                              {"内部压力", 1.6},
                                              {"管道直径mm", 80.0},
                                              {"孔初始离上方液位高度", -2.5},
                                              {"cell0", -1},
                                              {"cell2", -1},
                                              {"x1", 300.0},
                                              {"y1", 200.0}});
    project.insert("事故情景", {{"id", id}, {"失效模式", "管道中孔泄漏"}, {"部件ID", "0"}, {"泄漏尺寸mm", 25.0}});
    project.insert("事故情景", {{"id", id}, {"失效模式", "离心泵小孔泄漏"}, {"部件ID", "2"}, {"泄漏尺寸mm", 5.0}});
    project.insert("事故情景", {{"id", id}, {"失效模式", "管道小孔泄漏"}, {"部件ID", "0"}, {"泄漏尺寸mm", 5.0}});
    openProject();
    showEnterprise(1);
    ASSERT_EQ(itemsOf("Listwxy"), QStringList{QStringLiteral("反应装置")});
    EXPECT_EQ(window->hazardCategoryText(), QStringLiteral("连续进料工艺装置"));
    EXPECT_EQ(control<QComboBox>("Combstat")->currentText(), QStringLiteral("1气态"));
    EXPECT_EQ(control<QComboBox>("Cmbwd")->currentText(), QStringLiteral("常温"));
    EXPECT_EQ(control<QComboBox>("CmbYL")->currentText(), QStringLiteral("1.6"));
    // A negative 孔初始离上方液位高度 selects containment item 2 and puts its magnitude, 2.5, in TextXC.
    EXPECT_EQ(control<QComboBox>("Cmbrqtype")->currentIndex(), 2);
    EXPECT_EQ(control<QLineEdit>("TextXC")->text(), "2.5");
    EXPECT_FALSE(control("TextXC")->isHidden());
    EXPECT_EQ(control<QLabel>("lblwzmc")->text(), QStringLiteral("汽油"));
    EXPECT_TRUE(component(2)->isChecked());
    EXPECT_EQ(text(0)->text(), "80");
    EXPECT_EQ(itemsOf("Listsgqj"), (QStringList{QStringLiteral("管道小孔泄漏"), QStringLiteral("管道中孔泄漏"),
                                                QStringLiteral("离心泵小孔泄漏")}))
        << "by component code, then hole size";
    // scenarioIds runs parallel to Listsgqj, so its first id belongs to 管道小孔泄漏. Lblxielou shows
    // the first scenario.
    ASSERT_EQ(window->scenarioIds.size(), 3U);
    EXPECT_EQ(window->scenarioIds[0], db().scalar("SELECT sgqjid FROM 事故情景 WHERE 失效模式='管道小孔泄漏'").toInt());
    EXPECT_EQ(control<QLabel>("Lblxielou")->text(), QStringLiteral("管道小孔泄漏"));
    EXPECT_FLOAT_EQ(window->hazardPosX, 300) << "world metres";
    EXPECT_FALSE(window->hazardIsPipeline);
}

// The pipeline is stored with only x1/y1 and x2/y2. On first load its route text is built as
// "x,y|" per point and written back to xy; two points give one visible segment.
TEST_F(HazardPanel, LegacyPipelineGetsItsRouteOnFirstLoad)
{
    const int qy = project.addEnterprise("甲厂");
    const auto id = project.insert("危险源", {{"qyid", qy},
                                              {"危险源名称", "输气管线"},
                                              {"危险源类别", "长压力管道"},
                                              {"x1", 10.0},
                                              {"y1", 20.0},
                                              {"x2", 110.5},
                                              {"y2", 40.0}});
    openProject();
    showEnterprise(1);
    EXPECT_TRUE(window->hazardIsPipeline);
    EXPECT_EQ(db().scalar("SELECT xy FROM 危险源 WHERE id=?", {static_cast<int>(id)}).toText(), "10,20|110.5,40|");
    EXPECT_EQ(window->hazardRouteText, QStringLiteral("10,20|110.5,40|"));
    ASSERT_GE(window->LineGD.size(), 2U);
    EXPECT_TRUE(window->LineGD[0]->isVisible()) << "one segment";
    EXPECT_FALSE(window->LineGD[1]->isVisible());
}

// Adding puts a placeholder entry with id -1 in the list and enters edit mode. The button reads 存盘
// and the map picture stays disabled until the save.
TEST_F(HazardPanel, AddingAndSavingAStorageTankGeneratesItsScenarios)
{
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    EXPECT_EQ(itemsOf("Listwxy"), QStringList{QStringLiteral("新添加的危险源")});
    ASSERT_EQ(window->hazardIds.size(), 1U);
    EXPECT_EQ(window->hazardIds[0], -1);
    // Box 9 starts at 10 for a new source.
    EXPECT_EQ(text(9)->text(), "10");
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("存盘"));
    EXPECT_FALSE(control("Pictleft")->isEnabled());

    text(3)->setText(" 汽油罐 ");
    text(6)->setText("1201");
    text(0)->setText("150");
    text(4)->setText("500");
    component(0)->setChecked(true);
    component(4)->setChecked(true);
    // With the pipe (0) and the tank itself (4) checked, the save inserts the row and replaces -1
    // with its id. It also creates four pipe and four container scenarios.
    click("Cmdeditwxyms");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
    ASSERT_EQ(count("SELECT count(*) FROM 危险源"), 1);
    const int id = db().scalar("SELECT id FROM 危险源").toInt();
    EXPECT_EQ(window->hazardIds[0], id);
    // The list keeps the name as typed, spaces included.
    EXPECT_EQ(itemsOf("Listwxy"), QStringList{QStringLiteral(" 汽油罐 ")});
    EXPECT_TRUE(db().scalar("SELECT x1 FROM 危险源").isNull()) << "placed on the map later";
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改"));
    EXPECT_TRUE(control("Pictleft")->isEnabled());
    EXPECT_EQ(itemsOf("Listsgqj"),
              (QStringList{QStringLiteral("管道小孔泄漏"), QStringLiteral("管道中孔泄漏"), QStringLiteral("管道大孔泄漏"),
                           QStringLiteral("管道完全破裂"), QStringLiteral("容器小孔泄漏"), QStringLiteral("容器中孔泄漏"),
                           QStringLiteral("容器大孔泄漏"), QStringLiteral("容器整体破裂")}));
    EXPECT_EQ(window->scenarioIds.size(), 8U);

    // a second save updates the same row, trimmed, with a fresh scenario set
    click("Cmdeditwxyms");
    // The click above enters edit mode again and this one saves. The scenarios are replaced, not
    // added to, so there are still 8 rather than 16.
    click("Cmdeditwxyms");
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1);
    EXPECT_EQ(db().scalar("SELECT 危险源名称 FROM 危险源").toText(), "汽油罐");
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景"), 8);
}

// Each refused save shows its message and writes nothing. First comes the missing substance, then
// a count of 5e9, which is above 32767.
TEST_F(HazardPanel, RefusedAndFailingSavesWriteNothingAndStayInEditMode)
{
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    component(0)->setChecked(true);
    dialogs.expectMessage(QStringLiteral("存储物质没有填写！"));
    click("Cmdeditwxyms");
    text(6)->setText("1201");
    text(0)->setText("150");
    text(8)->setText("5e9");
    dialogs.expectMessage(QStringLiteral("储罐数量(个) 超出允许范围（1～32767）！"));
    click("Cmdeditwxyms");
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 0);

    text(8)->setText("1");
    // The trigger makes every scenario insert fail, so the save fails partway through writing.
    project.db().executeScript(
        "CREATE TRIGGER full BEFORE INSERT ON 事故情景 BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    dialogs.expectMessage(QStringLiteral("输入的信息格式不符合要求！"));
    // Taking the message count before the click lets the next check see exactly one new message
    // from the failing save.
    const auto messagesBefore = dialogs.messages().size();
    click("Cmdeditwxyms");
    ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1) << "the failing save shows a message";
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("disk full"))) << "with the reason";
    // The failure leaves no row, the placeholder id -1 and edit mode, with 忽略 still offering to
    // discard the entry.
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 0) << "the insert is rolled back with the scenarios";
    EXPECT_EQ(window->hazardIds[0], -1);
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(button("Cmdclosewxyms")->text(), QStringLiteral("忽略"));

    project.db().executeScript("DROP TRIGGER full;");
    click("Cmdeditwxyms");
    // Once the trigger is dropped, the same pending edit saves and inserts a single row.
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 1) << "a retried save inserts one row";
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改"));
}

// Copying adds a "(复制)" entry with id -1, filled from the selected source. Discarding it removes
// the entry and selects the original again. Saving a copy inserts a new row with the original's
// position and category.
TEST_F(HazardPanel, CopyKeepsThePositionAndDiscardRemovesTheRow)
{
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields f;
    f.enterpriseId = qy;
    f.name = "储罐A";
    f.category = "卧罐";
    f.substanceNumber = 1201;
    f.x1 = 1500.5;
    f.y1 = 2500.25;
    project.addHazardSource(f);
    // cell0 and cell4 at -1 mark components 0 and 4 as checked, the same way cell2 does in the
    // loading test.
    project.db().execute("UPDATE 危险源 SET cell0=-1, cell4=-1");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxycopy");
    EXPECT_EQ(itemsOf("Listwxy"), (QStringList{QStringLiteral("储罐A"), QStringLiteral("储罐A(复制)")}));
    ASSERT_EQ(window->hazardIds.size(), 2U);
    EXPECT_EQ(window->hazardIds[1], -1);
    EXPECT_EQ(text(3)->text(), QStringLiteral("储罐A(复制)"));
    click("Cmdclosewxyms");
    EXPECT_EQ(itemsOf("Listwxy"), QStringList{QStringLiteral("储罐A")});
    EXPECT_EQ(window->Listwxy->currentRow(), 0);
    // The discarded copy was never written, so the table still holds only the original.
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 0 + 1);

    trigger("mnu_wxycopy");
    click("Cmdeditwxyms");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
    ASSERT_EQ(count("SELECT count(*) FROM 危险源"), 2);
    auto copy = db().query("SELECT * FROM 危险源 ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(copy.field("危险源名称").toText(), "储罐A(复制)");
    EXPECT_EQ(copy.field("x1").toDouble(), 1500.5);
    EXPECT_EQ(copy.field("y1").toDouble(), 2500.25);
    EXPECT_EQ(copy.field("危险源类别").toText(), "卧罐");
    EXPECT_NE(window->hazardIds[1], -1);
}

// Discarding the only, unsaved entry empties the list, hides the panel, clears its fields and
// re-enables the map picture.
TEST_F(HazardPanel, DiscardOnAnEmptyListClearsAndHidesThePanel)
{
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    text(3)->setText("临时");
    click("Cmdclosewxyms");
    EXPECT_EQ(window->Listwxy->count(), 0);
    EXPECT_TRUE(control("Framewxy")->isHidden());
    EXPECT_EQ(text(3)->text(), "");
    EXPECT_EQ(control<QLabel>("lblwzmc")->text(), QStringLiteral("(无)"));
    EXPECT_TRUE(control("Pictleft")->isEnabled());
}

// Deleting asks first, then removes the source together with its scenarios. It selects the entry
// now at the same position, or the new last one when the last entry was deleted.
TEST_F(HazardPanel, DeletionAsksAndSelectsTheNextSource)
{
    const int qy = project.addEnterprise("甲厂");
    std::vector<int> ids;
    for (const char* name : {"一", "二", "三"}) {
        quarnel::test::HazardSourceFields f;
        f.enterpriseId = qy;
        f.name = name;
        ids.push_back(project.addHazardSource(f));
    }
    project.insert("事故情景", {{"id", ids[2]}, {"失效模式", "管道小孔泄漏"}, {"jindu", 4}});
    openProject();
    showEnterprise(1);
    pick(window->Listwxy, 2);
    // Answering 否 leaves all three rows.
    dialogs.answerMessage(DialogAnswer::No, QStringLiteral("确定要删除该危险源吗？"));
    trigger("mnu_wxyDEL");
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 3);
    dialogs.answerMessage(DialogAnswer::Yes, QStringLiteral("确定要删除该危险源吗？"));
    trigger("mnu_wxyDEL");
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景"), 0);
    EXPECT_EQ(itemsOf("Listwxy"), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_EQ(window->Listwxy->currentRow(), 1) << "the new last entry";
    // hazardIds stays parallel to the list after each deletion.
    EXPECT_EQ(window->hazardIds, (std::vector<int>{ids[0], ids[1]}));
    pick(window->Listwxy, 0);
    dialogs.answerMessage(DialogAnswer::Yes);
    trigger("mnu_wxyDEL");
    EXPECT_EQ(window->hazardIds, std::vector<int>{ids[1]});
    EXPECT_EQ(window->Listwxy->currentRow(), 0);
}

// The list's only source is a pipeline shown with its route: deleted, no line of the route is
// left over the map.
TEST_F(HazardPanel, DeletingTheOnlyPipelineTakesItsRouteOffTheMap)
{
    // The three-point route draws two segments. Deleting the source hides both of them and the
    // source's map shape.
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields pipe;
    pipe.enterpriseId = qy;
    pipe.name = "输气管道";
    pipe.category = "长压力管道";
    pipe.route = "100,100|500,100|500,350|";
    pipe.x1 = 100;
    pipe.y1 = 100;
    project.addHazardSource(pipe);
    openProject();
    showEnterprise(1);
    pick(window->Listwxy, 0);
    ASSERT_TRUE(window->hazardIsPipeline);
    const auto shownLines = [&] {
        return std::count_if(window->LineGD.begin(), window->LineGD.end(),
                             [](const quarnel::MapOverlayLine* line) { return line->isVisible(); });
    };
    ASSERT_EQ(shownLines(), 2) << "the route's two segments";
    dialogs.answerMessage(DialogAnswer::Yes, QStringLiteral("确定要删除该危险源吗？"));
    trigger("mnu_wxyDEL");
    EXPECT_EQ(window->Listwxy->count(), 0);
    EXPECT_EQ(shownLines(), 0);
    EXPECT_FALSE(window->Shapewxy->isVisible());
}

// The database is locked by another program while the analyst clicks another source: the
// read fails with its reason, and the panel shows nothing of the source shown before (whose
// values the list's new row would otherwise seem to hold); nothing can be edited, copied or
// placed from it until a read succeeds, so no source's values are ever saved under another.
TEST_F(HazardPanel, AFailedReadLeavesNothingOfAnotherSourceToSave)
{
    // Picking the second source while the test's connection holds an exclusive lock makes the
    // window's read of it fail.
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields cylinders;
    cylinders.enterpriseId = qy;
    cylinders.name = "液氯钢瓶库";
    cylinders.category = "压力钢瓶";
    cylinders.phase = "1气态";
    cylinders.pressure = 0.8;
    cylinders.x1 = 300;
    cylinders.y1 = 200;
    const int first = project.addHazardSource(cylinders);
    quarnel::test::HazardSourceFields boiler;
    boiler.enterpriseId = qy;
    boiler.name = "燃煤蒸汽锅炉";
    boiler.category = "锅炉";
    boiler.substanceNumber = 4050;
    const int second = project.addHazardSource(boiler);
    project.insert("事故情景", {{"id", first}, {"失效模式", "钢瓶小孔泄漏"}, {"jindu", 4}});
    project.insert("事故情景", {{"id", second}, {"失效模式", "锅炉爆炸"}, {"jindu", 4}});
    openProject();
    showEnterprise(1);
    pick(window->Listwxy, 0);
    ASSERT_EQ(text(3)->text(), QStringLiteral("液氯钢瓶库"));
    // The second source's stored category and scenario count. They are compared before and after
    // to show nothing was written to that source.
    const auto storedSecond = [&] {
        return db().query("SELECT * FROM 危险源 WHERE id=?", {second}).field("危险源类别").toText() + "|" +
               std::to_string(count("SELECT count(*) FROM 事故情景 WHERE id=?", {second}));
    };
    const std::string before = storedSecond();

    // With no busy wait, the window's read fails at once instead of waiting for the lock.
    window->projectDb->execute("PRAGMA busy_timeout = 0"); // the other program holds it longer
    db().execute("BEGIN EXCLUSIVE");
    dialogs.expectMessage(QStringLiteral("数据库正被其他程序使用（文件被锁定）"));
    pick(window->Listwxy, 1);
    // Committing right after the failed pick releases the lock, so later reads can succeed.
    db().execute("COMMIT");

    // Every box, the substance label, the pressure list and the scenario list are empty, and
    // editing is disabled. Nothing of the first source is left to be saved under the second.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(text(i)->text(), QString()) << "box " << i;
    }
    EXPECT_EQ(control<QLabel>("lblwzmc")->text(), QStringLiteral("(无)"));
    EXPECT_EQ(control<QComboBox>("CmbYL")->currentText(), QString());
    EXPECT_EQ(itemsOf("Listsgqj"), QStringList{}) << "the scenarios of neither source";
    EXPECT_FALSE(window->hazardIsPipeline);
    EXPECT_FALSE(button("Cmdeditwxyms")->isEnabled());

    // the handlers themselves refuse too, with a message that says why
    for (auto handler : {&quarnel::Formtest::Cmdeditwxyms_Click, &quarnel::Formtest::mnu_wxycopy_Click,
                         &quarnel::Formtest::mnu_wxybd_Click}) {
        // Each handler is called directly, bypassing its disabled control, and must show this
        // refusal.
        dialogs.expectMessage(QStringLiteral("没有读出所选危险源的数据"));
        (window.get()->*handler)();
    }
    // The caption 修改 shows edit mode was never entered, and the empty mapMode shows no placement
    // was started.
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改"));
    EXPECT_EQ(itemsOf("Listwxy"), (QStringList{QStringLiteral("液氯钢瓶库"), QStringLiteral("燃煤蒸汽锅炉")}));
    EXPECT_EQ(window->mapMode, QString());
    EXPECT_EQ(storedSecond(), before);

    // a read that succeeds shows the source and lets it be edited again
    pick(window->Listwxy, 1);
    EXPECT_EQ(text(3)->text(), QStringLiteral("燃煤蒸汽锅炉"));
    EXPECT_EQ(itemsOf("Listsgqj"), QStringList{QStringLiteral("锅炉爆炸")});
    EXPECT_TRUE(button("Cmdeditwxyms")->isEnabled());
    click("Cmdeditwxyms");
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("存盘"));
    // Every scripted answer was used.
    EXPECT_TRUE(dialogs.pendingAnswers() == 0);
}
