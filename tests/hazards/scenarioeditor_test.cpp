// The scenario list and editor: the frequency of an edited hole size, the checks, the
// stage and domino writes, and scenarios of one name edited one at a time.
#include "hazards/scenarioedit.h"

#include "hazardwindow.h"

#include <algorithm>
#include <functional>
#include <string>

using hazards::EditedRate;
using hazards::ScenarioEditInput;
using hazards::test::HazardWindow;
using quarnel::DialogAnswer;

namespace {

// A rate table built in code for the pure rate tests, which call scenarioEditRates with no window
// or database. The cases below read the first of the four rates as the small-hole rate and the
// last as the rupture rate. For example, the code-0 pipe cases read row 02 and give 1E-05 at size
// 1 and 4E-07 at size D.
hazards::FailureRateTable editorRates()
{
    hazards::FailureRateTable t;
    for (const char* id : {"01", "02", "03", "11", "12", "2", "3", "5", "6", "7"}) {
        t[id] = {1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07};
    }
    // A whole rupture of code 4 reads the last rate of this row, 6E-07.
    t["42"] = {8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07};
    // Only the last rate is set. The physical-explosion case reads this row and expects 5E-07.
    t["43"] = {0.0, 0.0, 0.0, 5.0E-07};
    return t;
}

// Fills ScenarioEditInput in its field order, with one unit and a factor of 1 by default.
ScenarioEditInput edit(const char* code, const char* name, float hole, float diameter, int units = 1,
                       float factor = 1)
{
    return {code, name, hole, diameter, units, factor};
}

} // namespace

// Each case must pass without a refusal, and must report the hole size the rate used and the
// frequency text the editor shows.
TEST(ScenarioEditRates, FrequencyOfAnEditedHoleSize)
{
    // from names where the expected figure comes from. hole is the size after any cap, so 150 with
    // D 100 becomes 100.
    struct Case {
        const char* from;
        ScenarioEditInput in;
        float hole;
        const char* frequency;
    } cases[] = {
        {"worked example: pipe D 80, size 40", edit("0", "管道中孔泄漏", 40, 80), 40, "6.73E-07"},
        {"hand-worked: 3 units, factor 0.1", edit("0", "管道中孔泄漏", 40, 80, 3, 0.1F), 40, "2.02E-07"},
        {"worked example: size 1 gives the small rate", edit("0", "管道小孔泄漏", 1, 80), 1, "1E-05"},
        {"worked example: size 2 gives the small rate", edit("0", "管道小孔泄漏", 2, 80), 2, "1E-05"},
        {"worked example: size D gives the rupture rate", edit("0", "管道完全破裂", 80, 80), 80, "4E-07"},
        {"worked example: capped at D", edit("0", "管道大孔泄漏", 150, 100), 100, "4E-07"},
        {"worked example: whole rupture keeps its size", edit("4", "容器整体破裂", 500, 100), 500, "6E-07"},
        {"worked example: physical explosion reads 43", edit("4", "容器物理爆炸", 500, 100), 100, "5E-07"},
        {"unit count 0", edit("2", "离心泵小孔泄漏", 10, 80, 0), 10, "0"},
    };
    // The 3-unit case scales the first one: 6.73E-07 × 3 × 0.1 gives 2.019E-07, shown as 2.02E-07.
    // A unit count of 0 gives a frequency of 0, not a refusal.
    const auto rates = editorRates();
    for (const auto& c : cases) {
        const EditedRate r = hazards::scenarioEditRates(c.in, rates);
        EXPECT_FALSE(r.refusal) << c.from;
        EXPECT_FLOAT_EQ(r.holeSize, c.hole) << c.from;
        EXPECT_EQ(r.frequencyText, c.frequency) << c.from;
    }
}

// The rates that feed a logarithm must be present and above zero, and the hole and diameter must
// meet their minimums. Each failure returns a refusal text instead of a frequency.
TEST(ScenarioEditRates, RatesThatCannotTakeALogarithmAreRefused)
{
    auto rates = editorRates();
    // Each change breaks one row: row 02 gets a zero rupture rate, row 6 loses its small rate, and
    // row 7 is removed.
    rates["02"].rupture = 0.0;
    rates["6"].small = std::nullopt;
    rates.erase("7");
    const std::string message = hazards::incompleteRatesMessage;
    struct Case {
        const char* from;
        ScenarioEditInput in;
        std::string refusal;
    } cases[] = {
        {"zero rupture rate", edit("0", "管道中孔泄漏", 40, 80), message},
        {"missing small rate", edit("6", "换热器中孔泄漏", 40, 80), message},
        {"missing row", edit("7", "塔器中孔泄漏", 40, 80), message},
        {"hole below 1 mm", edit("0", "管道中孔泄漏", 0.5F, 30), "泄漏孔尺寸必须不小于1mm，才能计算失效概率！"},
        {"diameter of 2 mm", edit("2", "离心泵中孔泄漏", 1.5F, 2), "管道直径必须大于2mm，才能计算失效概率！"},
    };
    for (const auto& c : cases) {
        // value_or turns an unrefused result into the text none, so a case that computes a
        // frequency fails visibly.
        EXPECT_EQ(hazards::scenarioEditRates(c.in, rates).refusal.value_or("none"), c.refusal) << c.from;
    }
}

using ScenarioEditor = HazardWindow;

// Scenarios are told apart by their id in scenarioIds, not by their list text. Editing one of two
// rows with the same name must therefore write only that row.
TEST_F(ScenarioEditor, SameNamedScenariosAreEditedOneAtATime)
{
    // a continuous unit with both compressors: two scenarios of each compressor name
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    pick("Combwxy", QStringLiteral("连续进料工艺装置"));
    text(3)->setText(QStringLiteral("压缩单元"));
    text(6)->setText("1201");
    text(0)->setText("150");
    text(4)->setText("20");
    text(7)->setText("2");
    component(0)->setChecked(true);
    // Boxes 5 and 8 add the two compressors, each of which gives a 压缩机中孔泄漏 row.
    component(5)->setChecked(true);
    component(8)->setChecked(true);
    click("Cmdeditwxyms");
    ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
    const QStringList items = itemsOf("Listsgqj");
    const int first = items.indexOf(QStringLiteral("压缩机中孔泄漏"));
    const int second = items.lastIndexOf(QStringLiteral("压缩机中孔泄漏"));
    ASSERT_GE(first, 0);
    // lastIndexOf differs from indexOf only when the name appears twice.
    ASSERT_NE(first, second) << "both compressors give a row of this name";

    trigger("mnu_sgqj");
    pick(window->Listsgqj, second);
    // Box 8 of the scenario panel holds the hole size, here 25.
    EXPECT_EQ(leak(8)->text(), "25");
    click("Cmdeditsg");
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("存盘"));
    // The list is disabled while editing, so the selection cannot move to another scenario before
    // the save.
    EXPECT_FALSE(window->Listsgqj->isEnabled());
    // Box 10 holds the release amount.
    leak(10)->setText("1234");
    click("Cmdeditsg");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
    // scenarioIds maps list rows to stored ids in list order.
    const int secondId = window->scenarioIds[static_cast<std::size_t>(second)];
    const int firstId = window->scenarioIds[static_cast<std::size_t>(first)];
    EXPECT_EQ(count("SELECT 泄漏量kg FROM 事故情景 WHERE sgqjid=?", {secondId}), 1234);
    EXPECT_TRUE(db().scalar("SELECT 泄漏量kg FROM 事故情景 WHERE sgqjid=?", {firstId}).isNull())
        << "the other scenario of the same name is untouched";
    // A typed release value sets jindu to 1 for the edited row alone, and jisuan of 风险等值 is 0
    // after the save.
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {secondId}), 1);
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {firstId}), 0);
    EXPECT_EQ(count("SELECT jisuan FROM 风险等值"), 0);
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("修改"));
    // Saving ends edit mode, so Pictleft is enabled again.
    EXPECT_TRUE(control("Pictleft")->isEnabled());
}

TEST_F(ScenarioEditor, HoleSizeChangeRecomputesAndSendsBackToRelease)
{
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    text(6)->setText("1201");
    text(0)->setText("80");
    text(8)->setText("2");
    component(0)->setChecked(true);
    click("Cmdeditwxyms");
    ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
    // jisuan starts at -1 so that the later check can see the save reset it.
    db().execute("UPDATE 风险等值 SET jisuan=-1");
    trigger("mnu_sgqj");
    const int row = itemsOf("Listsgqj").indexOf(QStringLiteral("管道中孔泄漏"));
    ASSERT_GE(row, 0);
    pick(window->Listsgqj, row);
    // A leak scenario shows the leak-amount label.
    EXPECT_EQ(control<QLabel>("Lblxianshi(28)")->text(), QStringLiteral("泄漏总量(kg)："));
    const int id = window->scenarioIds[static_cast<std::size_t>(row)];

    click("Cmdeditsg");
    // A non-numeric vapour-cloud value is refused, and the editor stays in edit mode.
    leak(6)->setText("abc");
    dialogs.expectMessage(QStringLiteral("蒸气云质量是数值，您输入的不符合要求！请修改它。"));
    click("Cmdeditsg");
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("存盘"));
    // An empty box counts as no value, so clearing it lets the next save through.
    leak(6)->setText("");
    leak(8)->setText("40");
    // Changing the size to 40 at D 80 gives 6.73E-07 per unit, as in the first rate case. Two
    // units give 1.346E-06, shown as 1.35E-06.
    click("Cmdeditsg");
    // row "02" of the fixture: L 1e-5, R 4e-7, two units
    EXPECT_EQ(leak(0)->text(), "1.35E-06");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 失效概率 FROM 事故情景 WHERE sgqjid=?", {id}).toDouble(),
                     1.35E-06);
    // A changed size sets jindu back to 0, so the release step computes this row again, and jisuan
    // is reset from -1 to 0.
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {id}), 0) << "the release is computed again";
    EXPECT_EQ(count("SELECT jisuan FROM 风险等值"), 0);

    // discarding reloads the row and writes nothing
    click("Cmdeditsg");
    // Cmddelsg discards the edit and reloads the stored row, so the typed 999 disappears and the
    // column stays Null.
    leak(10)->setText("999");
    click("Cmddelsg");
    EXPECT_EQ(leak(10)->text(), "");
    EXPECT_TRUE(db().scalar("SELECT 泄漏量kg FROM 事故情景 WHERE sgqjid=?", {id}).isNull());

    // no mode ticked: a reminder, and every mode stored off
    click("Cmdeditsg");
    // With every mode unticked the save still goes ahead after a reminder. The five mode columns
    // summing to 0 shows that none is stored as ticked.
    for (int k = 0; k < 5; ++k) {
        mode(k)->setChecked(false);
    }
    dialogs.expectMessage(QStringLiteral("提醒：灾害模式没有选择！"));
    click("Cmdeditsg");
    EXPECT_EQ(count("SELECT \"云爆/LEF\"+BLEVE+池火+有毒扩散+整体爆炸 FROM 事故情景 WHERE sgqjid=?", {id}), 0);
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {id}), 0)
        << "size unchanged, no release value typed: the pending release stays pending";
}

// Only the modes listed in 可选灾害模式 can be ticked, and the amount label follows the failure mode.
TEST_F(ScenarioEditor, AllowedModesAndAmountCaptions)
{
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields f;
    f.enterpriseId = qy;
    const int id = project.addHazardSource(f);
    // The exposure row allows modes 0 and 3 and stores 云爆/LEF as -1, which loads as mode 0 ticked.
    // The physical-explosion row sets neither.
    project.insert("事故情景", {{"id", id}, {"失效模式", "物质整体暴露"}, {"部件ID", "9"}, {"可选灾害模式", "03"},
                                {"云爆/LEF", -1}});
    project.insert("事故情景", {{"id", id}, {"失效模式", "容器物理爆炸"}, {"部件ID", "4"}});
    openProject();
    showEnterprise(1);
    trigger("mnu_sgqj");
    // The exposure row is shown second in the list.
    pick(window->Listsgqj, 1);
    EXPECT_EQ(control<QLabel>("Lblxianshi(28)")->text(), QStringLiteral("暴露总量(kg)："));
    EXPECT_TRUE(mode(0)->isChecked());
    EXPECT_FALSE(mode(3)->isChecked());
    for (int k = 0; k < 5; ++k) {
        // isEnabledTo asks about each box relative to Framesgzh, so the answer does not depend on
        // whether the frame itself is enabled outside edit mode.
        EXPECT_EQ(mode(k)->isEnabledTo(control("Framesgzh")), k == 0 || k == 3) << k;
    }
    pick(window->Listsgqj, 0);
    EXPECT_EQ(control<QLabel>("Lblxianshi(28)")->text(), QStringLiteral("总容积(m3)："));
    EXPECT_FALSE(mode(0)->isChecked()) << "a Null mode loads unticked";
}

namespace {

//! The stored row as one text, to see that a refused save leaves it as it was.
std::string rowSnapshot(quarnel::db::Database& db, int scenarioId)
{
    // Reads the columns the editor writes, plus jindu. A Null becomes the text Null, so a change
    // between Null and 0 shows up.
    const auto row = db.query("SELECT 失效概率, \"泄漏速率kg/s\", 蒸气云质量kg, 液池面积m, 泄漏尺寸mm, "
                              "\"蒸发率(kg/s)\", 泄漏量kg, 池火, 有毒扩散, jindu FROM 事故情景 WHERE sgqjid=?",
                              {scenarioId});
    std::string text;
    for (int i = 0; i < row.fieldCount(); ++i) {
        text += (row.field(i).isNull() ? "Null" : row.field(i).toText()) + ";";
    }
    return text;
}

} // namespace

// Each case edits one box of one stored scenario. It then expects either a refusal with its
// message and an unchanged row, or a save that stores the typed value.
TEST_F(ScenarioEditor, RefusesWhatAScenarioCannotHold)
{
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields f;
    f.enterpriseId = qy;
    f.category = "柱形罐";
    f.substanceNumber = 1201;
    f.pipeDiameter = 100;
    const int source = project.addHazardSource(f);
    // Every row starts with a frequency of 1e-5, pool fire ticked and jindu 2, so a refused save
    // that touched any of these would show in the snapshot.
    const auto addRow = [&](const char* name, const char* code, double hole) {
        return static_cast<int>(project.insert("事故情景", {{"id", source},
                                                             {"失效模式", name},
                                                             {"部件ID", code},
                                                             {"泄漏尺寸mm", hole},
                                                             {"失效概率", 1e-5},
                                                             {"可选灾害模式", "2"},
                                                             {"池火", -1},
                                                             {"jindu", 2}}));
    };
    addRow("管道中孔泄漏", "0", 25);
    addRow("容器整体破裂", "4", 100);
    addRow("物质整体暴露", "9", 500);
    openProject();
    showEnterprise(1);
    trigger("mnu_sgqj");

    // A frequency must be at least 0 and below 1, so 1 is refused and 0.99 is saved. 1e39 is
    // beyond the single-precision range. A hole is held to 0–10000 unless its scenario recomputes
    // the frequency; there, a size below 1 gives the rate refusal instead.
    struct Case {
        const char* what;
        const char* row;
        int box;
        const char* text;
        const char* message; //!< nullptr: saved
    } cases[] = {
        {"a frequency of -2e43", "容器整体破裂", 0, "-2e43", "泄漏概率 超出允许范围（不小于0且小于1）！"},
        {"a frequency of 1e308", "容器整体破裂", 0, "1e308", "泄漏概率 超出允许范围（不小于0且小于1）！"},
        {"a frequency of once a year", "容器整体破裂", 0, "1", "泄漏概率 超出允许范围（不小于0且小于1）！"},
        {"a frequency just below 1", "容器整体破裂", 0, "0.99", nullptr},
        {"a frequency of 0", "容器整体破裂", 0, "0", nullptr},
        {"no frequency", "容器整体破裂", 0, "", nullptr},
        {"a negative release rate", "容器整体破裂", 5, "-1", "泄漏速率(kg/s) 超出允许范围（不小于0）！"},
        {"a vapour rate beyond the single range", "容器整体破裂", 9, "1e39", "蒸发速率(kg/s) 超出允许范围（不小于0）！"},
        {"a negative cloud", "容器整体破裂", 6, "-0.5", "蒸气云质量(kg) 超出允许范围（不小于0）！"},
        {"a negative pool", "容器整体破裂", 7, "-2", "液池面积(m2) 超出允许范围（不小于0）！"},
        {"a negative amount", "容器整体破裂", 10, "-3", "泄漏总量(kg) 超出允许范围（不小于0）！"},
        {"the amount as its label is loaded", "物质整体暴露", 10, "-3", "暴露总量(kg) 超出允许范围（不小于0）！"},
        {"release values of 0", "容器整体破裂", 10, "0", nullptr},
        {"a release rate", "容器整体破裂", 5, "12.5", nullptr},
        {"a negative hole that is not recomputed", "物质整体暴露", 8, "-1", "泄漏孔尺寸mm 超出允许范围（0～10000）！"},
        {"a whole rupture keeps its size above D", "容器整体破裂", 8, "20000", "泄漏孔尺寸mm 超出允许范围（0～10000）！"},
        {"a hole of 10 m", "容器整体破裂", 8, "10000", nullptr},
        {"a hole below 1 mm keeps its own message", "管道中孔泄漏", 8, "0.5",
         "泄漏孔尺寸必须不小于1mm，才能计算失效概率！"},
        {"a negative hole that is recomputed", "管道中孔泄漏", 8, "-3", "泄漏孔尺寸必须不小于1mm，才能计算失效概率！"},
    };
    for (const auto& c : cases) {
        const int row = itemsOf("Listsgqj").indexOf(QString::fromUtf8(c.row));
        ASSERT_GE(row, 0) << c.row;
        pick(window->Listsgqj, row);
        const int id = window->scenarioIds[static_cast<std::size_t>(row)];
        const std::string before = rowSnapshot(db(), id);
        click("Cmdeditsg");
        leak(c.box)->setText(QString::fromUtf8(c.text));
        if (c.message) {
            dialogs.expectMessage(QString::fromUtf8(c.message));
        }
        const std::size_t shownBefore = dialogs.shown().size();
        click("Cmdeditsg");
        // No scripted answer may be left over, which proves the expected message really appeared.
        ASSERT_EQ(dialogs.pendingAnswers(), 0U) << c.what;
        if (c.message) {
            ASSERT_EQ(dialogs.shown().size(), shownBefore + 1) << c.what;
            EXPECT_EQ(dialogs.shown().back().text, QString::fromUtf8(c.message)) << c.what;
            EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("存盘")) << c.what;
            EXPECT_EQ(rowSnapshot(db(), id), before) << c.what << ": nothing written";
            // A refused save stays in edit mode. Cmddelsg discards the edit, so the next case
            // starts from the stored row.
            click("Cmddelsg");
        } else {
            EXPECT_EQ(dialogs.shown().size(), shownBefore) << c.what;
            EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("修改")) << c.what;
            // Looks up the stored column that the edited box writes, in the same box table the
            // editor uses.
            const auto& boxes = hazards::scenarioTextBoxes();
            const char* column = std::find_if(boxes.begin(), boxes.end(), [&c](const hazards::ScenarioTextBox& b) {
                                     return b.index == c.box;
                                 })->column;
            const auto stored = db().scalar(std::string("SELECT \"") + column + "\" FROM 事故情景 WHERE sgqjid=?", {id});
            // An empty box stores Null, as the no-frequency case expects.
            if (*c.text == '\0') {
                EXPECT_TRUE(stored.isNull()) << c.what;
            } else {
                EXPECT_DOUBLE_EQ(stored.toDouble(), std::stod(c.text)) << c.what;
            }
        }
    }
}

TEST_F(ScenarioEditor, ARecomputedFrequencyIsCheckedAsItWillBeStored)
{
    // a count no save accepts, written by another program: 200 000 pipes at 1e-5 per year
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields f;
    f.enterpriseId = qy;
    f.category = "柱形罐";
    f.substanceNumber = 1201;
    f.pipeDiameter = 100;
    // 200 000 units at 1e-5 a year give a frequency of 2 once it is recomputed.
    f.unitCount = 200000;
    const int source = project.addHazardSource(f);
    const int id = static_cast<int>(project.insert(
        "事故情景", {{"id", source}, {"失效模式", "管道小孔泄漏"}, {"部件ID", "0"}, {"泄漏尺寸mm", 5.0},
                     {"失效概率", 1e-5}, {"池火", -1}, {"jindu", 0}}));
    openProject();
    showEnterprise(1);
    trigger("mnu_sgqj");
    pick(window->Listsgqj, 0);
    click("Cmdeditsg");
    // Size 1 reads the small rate, 1e-5 per unit, so the recomputed frequency of 2 is refused
    // because it is not below 1.
    leak(8)->setText("1");
    dialogs.expectMessage(QStringLiteral("泄漏概率 超出允许范围（不小于0且小于1）！"));
    click("Cmdeditsg");
    EXPECT_EQ(leak(0)->text(), "2") << "the recomputed frequency shows";
    // The refusal writes nothing, so the stored 1e-5 stays.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 失效概率 FROM 事故情景 WHERE sgqjid=?", {id}).toDouble(), 1e-5);
    // The editor stays in edit mode, so the analyst can correct the values.
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("存盘"));
}

TEST_F(ScenarioEditor, AnEditThatTypesNoReleaseValueLeavesThePendingRowToTheReleaseStep)
{
    // a gasoline-like liquid the release step can calculate
    system.addSubstance(2001, "试验液体", {{"Mw", "100"}, {"W_no", "31001"}, {"ytmd", "0.74"}, {"Tb", "80"},
                                            {"Cp", "2200"}, {"Hv", "350000"}, {"Hc", "43000"}});
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields f;
    f.enterpriseId = qy;
    f.category = "柱形罐";
    f.substanceNumber = 2001;
    const int source = project.addHazardSource(f);
    // All three rows are pending, with jindu 0, modes 2 and 3 allowed and pool fire ticked. Only
    // the edit made to each row differs.
    const auto addRow = [&](const char* name, double hole) {
        return static_cast<int>(project.insert("事故情景", {{"id", source},
                                                             {"失效模式", name},
                                                             {"部件ID", "4"},
                                                             {"泄漏尺寸mm", hole},
                                                             {"失效概率", 1e-5},
                                                             {"连续泄漏？", -1},
                                                             {"可选灾害模式", "23"},
                                                             {"池火", -1},
                                                             {"jindu", 0}}));
    };
    const int modeOnly = addRow("容器小孔泄漏", 5);
    const int frequencyOnly = addRow("容器中孔泄漏", 25);
    const int typedAmount = addRow("容器大孔泄漏", 100);
    openProject();
    showEnterprise(1);
    trigger("mnu_sgqj");
    // Picks the named row, enters edit mode, applies the change and saves, with no dialog allowed.
    const auto edit = [&](const char* name, const std::function<void()>& change) {
        pick(window->Listsgqj, itemsOf("Listsgqj").indexOf(QString::fromUtf8(name)));
        click("Cmdeditsg");
        change();
        click("Cmdeditsg");
        ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
        ASSERT_EQ(button("Cmdeditsg")->text(), QStringLiteral("修改"));
    };
    edit("容器小孔泄漏", [&] { mode(3)->setChecked(true); });
    edit("容器中孔泄漏", [&] { leak(0)->setText("2.5E-06"); });
    edit("容器大孔泄漏", [&] { leak(10)->setText("1234"); });
    // A change to the mode or the frequency alone keeps jindu at 0; only the typed amount sets it
    // to 1.
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {modeOnly}), 0);
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {frequencyOnly}), 0);
    EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {typedAmount}), 1) << "typed release values stay";

    // An empty returned text means the release step ran without an error.
    ASSERT_EQ(window->CalcLeakRelease(true), QString());
    for (int id : {modeOnly, frequencyOnly}) {
        EXPECT_GT(db().scalar("SELECT 泄漏量kg FROM 事故情景 WHERE sgqjid=?", {id}).toDouble(), 0)
            << "the release step computes the row";
        EXPECT_EQ(count("SELECT jindu FROM 事故情景 WHERE sgqjid=?", {id}), 1);
    }
    // The mode ticked in the editor and the frequency typed there survive the release step, and
    // the typed amount is not overwritten.
    EXPECT_EQ(count("SELECT 有毒扩散 FROM 事故情景 WHERE sgqjid=?", {modeOnly}), -1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 失效概率 FROM 事故情景 WHERE sgqjid=?", {frequencyOnly}).toDouble(), 2.5E-06);
    EXPECT_EQ(count("SELECT 泄漏量kg FROM 事故情景 WHERE sgqjid=?", {typedAmount}), 1234);
}

// The same for the scenario editor: a scenario whose read fails (the database locked by
// another program) shows nothing of the scenario shown before and cannot be edited until a
// read succeeds, so that scenario's values are never saved under the other.
TEST_F(ScenarioEditor, AFailedReadLeavesNothingOfAnotherScenarioToSave)
{
    // Two rows of one source with sizes 5 and 25, so a stale value would be visible.
    const int qy = project.addEnterprise("甲厂");
    quarnel::test::HazardSourceFields tank;
    tank.enterpriseId = qy;
    const int source = project.addHazardSource(tank);
    project.insert("事故情景", {{"id", source}, {"失效模式", "管道小孔泄漏"}, {"部件ID", "0"}, {"泄漏尺寸mm", 5.0}});
    project.insert("事故情景", {{"id", source}, {"失效模式", "管道中孔泄漏"}, {"部件ID", "0"}, {"泄漏尺寸mm", 25.0}});
    openProject();
    showEnterprise(1);
    trigger("mnu_sgqj");
    ASSERT_EQ(itemsOf("Listsgqj"), (QStringList{QStringLiteral("管道小孔泄漏"), QStringLiteral("管道中孔泄漏")}));
    ASSERT_EQ(leak(8)->text(), "5");
    // The stored sizes as one text, compared again after the refused edit.
    const std::string before = db().scalar("SELECT group_concat(泄漏尺寸mm) FROM 事故情景").toText();

    // With a zero timeout, the window's read fails at once instead of waiting for the lock.
    window->projectDb->execute("PRAGMA busy_timeout = 0"); // the other program holds it longer
    // The lock is taken through db(), so the window's read of the second scenario fails with the
    // lock message.
    db().execute("BEGIN EXCLUSIVE");
    dialogs.expectMessage(QStringLiteral("数据库正被其他程序使用（文件被锁定）"));
    pick(window->Listsgqj, 1);
    db().execute("COMMIT");
    // After the failed read, the hole size and Lblxielou are cleared and the edit button is
    // disabled. The first scenario's values therefore cannot be saved under the second.
    EXPECT_EQ(leak(8)->text(), QString()) << "the hole size of the scenario shown before";
    EXPECT_EQ(control<QLabel>("Lblxielou")->text(), QString());
    EXPECT_FALSE(button("Cmdeditsg")->isEnabled());
    dialogs.expectMessage(QStringLiteral("没有读出所选事故情景的数据"));
    // Calling the handler directly gets past the disabled button; it refuses with a message and
    // stays out of edit mode.
    window->Cmdeditsg_Click();
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("修改"));
    // Neither row is written.
    EXPECT_EQ(db().scalar("SELECT group_concat(泄漏尺寸mm) FROM 事故情景").toText(), before);

    // Once the lock is gone, picking the row again reads size 25 and enables editing.
    pick(window->Listsgqj, 1);
    EXPECT_EQ(leak(8)->text(), "25");
    EXPECT_TRUE(button("Cmdeditsg")->isEnabled());
}
