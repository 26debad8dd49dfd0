// The consequence table workbook: the gate, the rows and their order, the radius
// texts, and the saved file read back cell by cell with an independent reader.

#include "calc/consequencetable.h"
#include "calc/resultcheck.h"
#include "models/modelreach.h"
#include "platform/core/numtext.h"
#include "platform/db/recordset.h"
#include "platform/workbook/reportworkbookexport.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/tempfolder.h"
#include "support/textdifference.h"
#include "support/xlsxreadback.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <iterator>

using namespace quarnel;
using quarnel::test::FixtureProject;
using quarnel::test::readWorkbookIndependently;

namespace {

//! Radii as the consequence step stores them: Single values.
db::Value single(double v) { return db::Value(static_cast<float>(v)); }

struct ConsequenceProject {
    FixtureProject project;
    int enterprise = 0, source1 = 0, source2 = 0;
    std::int64_t scenario1 = 0, scenario2 = 0;

    // Stage 2 is the value the gate treats as calculated, as GateReadsTheFirstScenarioRow shows.
    // Only scenario1 takes the argument; scenario2 is always at stage 2, so ConsequenceProject(1)
    // gives a project whose first scenario row alone is uncalculated.
    explicit ConsequenceProject(int stage = 2)
    {
        enterprise = project.addEnterprise("甲化工");
        quarnel::test::HazardSourceFields fields;
        fields.enterpriseId = enterprise;
        fields.name = "液氯储罐";
        // `fields` is reused for the second source, so any field other than enterpriseId and name
        // carries over from the first source unchanged.
        source1 = project.addHazardSource(fields);
        fields.enterpriseId = 999; // its enterprise was deleted
        fields.name = "输气管道";
        source2 = project.addHazardSource(fields);
        scenario1 = project.insert("事故情景", {{"id", source1}, {"失效模式", "完全破裂"}, {"jindu", stage}});
        scenario2 = project.insert("事故情景", {{"id", source2}, {"失效模式", "中孔泄漏"}, {"jindu", 2}});
    }

    // Inserts one 事故后果 row. `current` fills yselect, and readConsequenceTable leaves out rows
    // whose yselect is false. The radii are db::Value so a test can store values other than
    // Singles. The source is passed as text and matched by name, not by id.
    void addOutcome(const std::string& source, std::int64_t scenario, const std::string& scenarioName,
                    const std::string& mode, db::Value death, db::Value injury, db::Value light, db::Value domino,
                    bool current = true)
    {
        project.insert("事故后果", {{"危险源名称", source}, {"ID", scenario}, {"事故情景", scenarioName},
                                    {"灾害模式", mode}, {"死亡半径", death}, {"重伤半径", injury},
                                    {"轻伤半径", light}, {"多米诺半径", domino},
                                    {"yselect", db::Value(current ? db::trueValue : db::falseValue)}});
    }

    //! The worked rows: a pool fire, a flash fire, a toxic cloud, an earlier run's row.
    void addWorkedOutcomes()
    {
        // As truncated to whole metres: death 12.99 gives 12, serious injury 1 gives 1, and light
        // injury 0.75 becomes "/" (see WholeMetreTexts and row 5 of the workbook test).
        addOutcome("液氯储罐", scenario1, "完全破裂", "池火", single(12.99), single(1), single(0.75), single(0));
        addOutcome("液氯储罐", scenario1, "完全破裂", "闪火:1.5m/s,F", single(40.5), single(0), single(0), single(0));
        addOutcome("输气管道", scenario2, "中孔泄漏", "中毒:4.9m/s,D", single(88.2), single(120.7), single(300.01),
                   single(0));
        // Its 500 m death radius would sort it first if it were read, so any test that sees 88.2
        // first also shows this row was dropped.
        addOutcome("液氯储罐", scenario1, "完全破裂", "池火", single(500), single(400), single(300), single(200),
                   false);
    }
};

} // namespace

// wholeMetres truncates toward zero and gives nullopt for anything below one metre, for zero, for
// negatives and for NaN. The 12.99 case goes through float first: 12.99f is just under 12.99, and
// it still truncates to 12.
TEST(ConsequenceTable, WholeMetreTexts)
{
    struct Case {
        const char* source;
        double radius;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"worked example 0.75", 0.75, std::nullopt},
        {"worked example 1", 1, 1},
        {"worked example 12.99 as stored (Single)", double(12.99f), 12},
        {"worked example 0", 0, std::nullopt},
        {"negative", -3.5, std::nullopt},
        {"NaN never reaches a cell", std::nan(""), std::nullopt},
        {"hand-worked 300.01", double(300.01f), 300},
    };
    // The case's text is the failure message, so a failing line names its example.
    for (const auto& c : cases)
        EXPECT_EQ(wholeMetres(c.radius), c.expected) << c.source;
}

// Three gate outcomes. With no 事故情景 rows the result is NoScenario. When the first scenario row's
// jindu is below stage 2 or is NULL, the result is NotCalculated, even if a later row is at stage
// 2. Otherwise the result is Ready.
TEST(ConsequenceTable, GateReadsTheFirstScenarioRow)
{
    {
        FixtureProject empty;
        EXPECT_EQ(consequenceTableGate(empty.db()), ConsequenceTableGate::NoScenario);
        EXPECT_EQ(consequenceTableGateMessage(ConsequenceTableGate::NoScenario),
                  QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    }
    {
        ConsequenceProject stageOne(1); // first row at stage 1, the second at 2
        EXPECT_EQ(consequenceTableGate(stageOne.project.db()), ConsequenceTableGate::NotCalculated);
        EXPECT_EQ(consequenceTableGateMessage(ConsequenceTableGate::NotCalculated),
                  QStringLiteral("现状事故后果没有计算，不能输出事故后果表！"));
    }
    {
        ConsequenceProject emptyStage;
        // Only scenario1 loses its stage. scenario2 stays at 2, so this checks that NULL is read
        // as not calculated, not skipped.
        emptyStage.project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE sgqjid=?", {emptyStage.scenario1});
        EXPECT_EQ(consequenceTableGate(emptyStage.project.db()), ConsequenceTableGate::NotCalculated);
    }
    ConsequenceProject ready;
    EXPECT_EQ(consequenceTableGate(ready.project.db()), ConsequenceTableGate::Ready);
}

TEST(ConsequenceTable, RowsInDeathRadiusOrderWithTheirEnterprise)
{
    ConsequenceProject p;
    p.addWorkedOutcomes();
    // a tie keeps the stored order
    p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "BLEVE", single(40.5), single(60), single(80), single(90));
    const auto rows = readConsequenceTable(p.project.db());
    ASSERT_EQ(rows.size(), 4u) << "the earlier run's row is left out";
    EXPECT_EQ(rows[0].source, "输气管道") << "a source whose enterprise is gone keeps its name alone";
    EXPECT_EQ(rows[0].mode, "中毒:4.9m/s,D");
    EXPECT_EQ(rows[1].source, "甲化工：液氯储罐");
    EXPECT_EQ(rows[1].mode, "闪火:1.5m/s,F");
    EXPECT_EQ(rows[2].mode, "BLEVE");
    EXPECT_EQ(rows[3].mode, "池火");
    EXPECT_EQ(rows[3].scenario, "完全破裂");
    // radii hold the stored Single widened to double, not the truncated figure.
    EXPECT_EQ(rows[3].radii[0], double(12.99f));
}

// Data starts at row 3, below the title in row 1 and the headers in row 2. Columns A–C hold
// source, scenario and mode. D–G hold the death, serious-injury, light-injury and domino radii as
// whole metres, or "/" when wholeMetres gives nothing. Each radius cell is also checked for its
// type, number or string, and not only for its value.
TEST(ConsequenceTable, WorkbookReadsBackCellByCell)
{
    ConsequenceProject p;
    p.addWorkedOutcomes();
    workbook::Workbook book =
        workbook::Workbook::open(test::programFolder() / std::filesystem::path(consequenceTableTemplateName));
    // Sheet index 1 of the program's workbook is what the independent reader returns as
    // sheets.at(0).
    fillConsequenceTable(book.sheet(1), readConsequenceTable(p.project.db()));
    const auto saved = p.project.folder() / std::filesystem::path(consequenceTableCopyName);
    book.saveAs(saved);

    const auto read = readWorkbookIndependently(saved);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const auto& sheet = read.sheets.at(0);
    EXPECT_EQ(sheet.cell("A1").text, QStringLiteral("事故后果表")) << "the template's title stays";
    EXPECT_EQ(sheet.cell("D2").text, QStringLiteral("死亡半径(m)"));
    struct Expected {
        const char* ref;
        const char* text;  // nullptr: a number
        double number;
    } cells[] = {
        {"A3", "输气管道", 0}, {"B3", "中孔泄漏", 0}, {"C3", "中毒:4.9m/s,D", 0},
        {"D3", nullptr, 88}, {"E3", nullptr, 120}, {"F3", nullptr, 300}, {"G3", "/", 0},
        {"A4", "甲化工：液氯储罐", 0}, {"B4", "完全破裂", 0}, {"C4", "闪火:1.5m/s,F", 0},
        {"D4", nullptr, 40}, {"E4", "/", 0}, {"F4", "/", 0}, {"G4", "/", 0},
        {"A5", "甲化工：液氯储罐", 0}, {"C5", "池火", 0},
        {"D5", nullptr, 12}, {"E5", nullptr, 1}, {"F5", "/", 0}, {"G5", "/", 0},
    };
    for (const auto& c : cells) {
        const auto cell = sheet.cell(QString::fromLatin1(c.ref));
        if (c.text) {
            EXPECT_EQ(cell.type, "s") << c.ref;
            EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.ref;
        } else {
            EXPECT_EQ(cell.type, "n") << c.ref;
            EXPECT_EQ(cell.number, c.number) << c.ref;
        }
    }
    // Three current rows fill rows 3–5, so row 6 has no cell at all.
    EXPECT_EQ(sheet.cell("A6").type, "none") << "no row beyond the current outcomes";
}

namespace {

//! `rows` filled into a copy of the template in the project folder, saved, and read back by a
//! reader other than the program's.
auto filledTableReadBack(ConsequenceProject& p, const std::vector<ConsequenceTableRow>& rows)
{
    // Each call saves over the same copy name in the project folder, so a later call replaces the
    // earlier file.
    workbook::Workbook book =
        workbook::Workbook::open(test::programFolder() / std::filesystem::path(consequenceTableTemplateName));
    fillConsequenceTable(book.sheet(1), rows);
    const auto saved = p.project.folder() / std::filesystem::path(consequenceTableCopyName);
    book.saveAs(saved);
    return readWorkbookIndependently(saved);
}

} // namespace

// A zone cut at the models' reach is known only up to there: its radius cell says so. A toxic
// radius is the farthest its level reaches, so one at the reach was cut there; a flash fire's
// radius is twice its cloud's centre, so its cloud row (the half-LEL outline the map draws)
// tells.
TEST(ConsequenceTable, ARadiusCutAtTheModelsReachSaysSoInItsCell)
{
    // Toxic row: its serious and light radii sit exactly at the reach, so those two are marked
    // cut, while its 2000 m death radius is not. The second toxic row stops at 9999998, short of
    // the reach, and nothing is marked. The flash rows take their mark from the cloud rows
    // inserted below.
    ConsequenceProject p;
    const double reach = quarn2::farthestReach;
    // The reach is written with numtext::singleText so that the outline's last point matches it as
    // text.
    const std::string reachText = numtext::singleText(static_cast<float>(reach));
    p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "中毒扩散:静风,E类", single(2000), single(reach), single(reach),
                 single(0));
    p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "中毒扩散:1.5m/s,F类", single(9999998), single(0), single(0),
                 single(0));
    p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "闪火:1.5m/s,F类", single(1.2e7), single(0), single(0), single(0));
    p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "闪火:4.9m/s,D类", single(1.1e7), single(0), single(0), single(0));
    p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "池火", single(80), single(0), single(0), single(0));
    // Cloud rows store their outline in 云团范围2 as "x,y|" points. Each cloud's wind speed and
    // stability are set to pair it with one flash-fire row.
    auto cloud = [&](int weatherCase, const char* stability, double speed, const std::string& halfLel) {
        p.project.insert("扩散结果", {{"qyID", p.enterprise}, {"sgqjID", p.scenario1}, {"灾害模式", "闪火"},
                                      {"风向", weatherCase}, {"大气稳定度", stability}, {"风速", single(speed)},
                                      {"云团范围2", halfLel}, {"yselect", db::trueValue}});
    };
    // The 1.5 m/s cloud's last point lies at the reach, so the 闪火:1.5m/s,F类 row is expected to be
    // cut. The 4.9 m/s cloud ends at 9999998, so its row is not.
    cloud(1, "6", 1.5, "0,0|3000000,1999|" + reachText + ",0|");
    cloud(0, "4", 4.9, "0,0|3000000,1999|9999998,0|");

    const auto rows = readConsequenceTable(p.project.db());
    ASSERT_EQ(rows.size(), 5u);
    // Listed in sorted order: 1.2e7, 1.1e7, 9999998, 2000 and 80 m death radii.
    struct Expected {
        const char* mode;
        bool cut[3];
    } expected[] = {
        {"闪火:1.5m/s,F类", {true, false, false}},
        {"闪火:4.9m/s,D类", {false, false, false}},
        {"中毒扩散:1.5m/s,F类", {false, false, false}},
        {"中毒扩散:静风,E类", {false, true, true}},
        {"池火", {false, false, false}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(expected[r].mode);
        ASSERT_EQ(rows[r].mode, expected[r].mode);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rows[r].cut[i], expected[r].cut[i]) << "radius " << i;
        // cut has a fourth slot for the domino radius. No case here sets it.
        EXPECT_FALSE(rows[r].cut[3]) << "no cloud has a domino zone";
    }

    const auto read = filledTableReadBack(p, rows);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const auto& sheet = read.sheets.at(0);
    // A cut radius becomes a text cell, "≥" plus its whole metres plus the 计算截断 suffix, instead of
    // a number.
    EXPECT_EQ(sheet.cell("D3").text, QStringLiteral("≥12000000（计算截断）"));
    EXPECT_EQ(sheet.cell("D4").type, "n");
    EXPECT_EQ(sheet.cell("D4").number, 11000000);
    EXPECT_EQ(sheet.cell("D5").number, 9999998) << "a level that ended before the reach";
    EXPECT_EQ(sheet.cell("D6").number, 2000);
    EXPECT_EQ(sheet.cell("E6").text, QStringLiteral("≥10000000（计算截断）"));
    EXPECT_EQ(sheet.cell("F6").text, QStringLiteral("≥10000000（计算截断）"));
    EXPECT_EQ(sheet.cell("G6").text, QStringLiteral("/"));
}

// A cloud whose march was cut stores where (截断距离) and which of its zones may reach beyond the
// cut (截断伤害区): only those are known only up to the cut, whatever their radius, and a zone that
// ended before the cut shows its plain figure. A row of an older version, without 截断伤害区
// (Null), marks every zone of a cut cloud and a toxic zone at the models' reach, as that version
// showed them; a fire marks nothing.
TEST(ConsequenceTable, EachZoneACutCloudMayTakeFartherIsMarkedAndNoOther)
{
    ConsequenceProject p;
    // Unlike addOutcome, this also writes 截断距离 and 截断伤害区.
    auto outcome = [&](const char* mode, double death, double injury, double light, db::Value cut, db::Value zones) {
        p.project.insert("事故后果", {{"危险源名称", "液氯储罐"}, {"ID", p.scenario1}, {"事故情景", "完全破裂"},
                                      {"灾害模式", mode}, {"死亡半径", single(death)}, {"重伤半径", single(injury)},
                                      {"轻伤半径", single(light)}, {"多米诺半径", single(0)}, {"截断距离", cut},
                                      {"截断伤害区", zones}, {"yselect", db::trueValue}});
    };
    // Traced from the expectations, 截断伤害区 reads as one bit per zone. Here 4 marks only the
    // light-injury zone (index 2), and 1 on the flash row marks only its death zone (index 0).
    outcome("中毒扩散:静风,E类", 133730, 140390, 141710, single(143442), db::Value(4));
    outcome("闪火:静风,E类", 120000, 0, 0, single(130000), db::Value(1));
    // Cut at 100000, but 0 marks no zone, so every radius shows its plain figure.
    outcome("中毒扩散:2m/s,D类", 99000, 99500, 99800, single(100000), db::Value(0));
    outcome("闪火:2m/s,D类", 90000, 0, 0, single(100000), db::Value(0));
    // Null on a cut cloud marks all three zones.
    outcome("中毒扩散:5.3m/s,C类", 8000, 8500, 8800, single(9000), db::Value());
    // Null with no cut falls back to the reach test: only the light zone, which sits at the reach,
    // is marked.
    outcome("中毒扩散:2.6m/s,D类", 7000, 7500, quarn2::farthestReach, single(0), db::Value());
    outcome("中毒扩散:3.6m/s,D类", 6000, 6500, 6800, single(0), db::Value(0));
    // A fire is never marked, even with a cut and all zone bits set.
    outcome("池火", 80, 90, 100, single(5000), db::Value(7));

    const auto rows = readConsequenceTable(p.project.db());
    ASSERT_EQ(rows.size(), 8u);
    struct Expected {
        const char* mode;
        bool cut[3];
    } expected[] = {
        {"中毒扩散:静风,E类", {false, false, true}},   {"闪火:静风,E类", {true, false, false}},
        {"中毒扩散:2m/s,D类", {false, false, false}},  {"闪火:2m/s,D类", {false, false, false}},
        {"中毒扩散:5.3m/s,C类", {true, true, true}},   {"中毒扩散:2.6m/s,D类", {false, false, true}},
        {"中毒扩散:3.6m/s,D类", {false, false, false}}, {"池火", {false, false, false}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(expected[r].mode);
        ASSERT_EQ(rows[r].mode, expected[r].mode);
        EXPECT_FALSE(rows[r].damagedCut);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rows[r].cut[i], expected[r].cut[i]) << "radius " << i;
    }
    // The empty string from damagedCutRefusal means no row was refused.
    EXPECT_EQ(damagedCutRefusal(p.project.db(), rows), "");

    const auto read = filledTableReadBack(p, rows);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const auto& sheet = read.sheets.at(0);
    // 133730 is below the 143442 cut, and its bit is clear, so it stays a number.
    EXPECT_EQ(sheet.cell("D3").number, 133730) << "a death zone that ended before the cut";
    EXPECT_EQ(sheet.cell("F3").text, QStringLiteral("≥141710（计算截断）"));
    EXPECT_EQ(sheet.cell("D4").text, QStringLiteral("≥120000（计算截断）"));
    EXPECT_EQ(sheet.cell("D5").number, 99000);
}

TEST(ConsequenceTable, MoreRowsThanASixteenBitRowNumberHolds)
{
    ConsequenceProject p;
    // 33000 rows pass 32767, the largest signed 16-bit value, so row numbers above it are checked.
    constexpr int count = 33000; // rows 3 to 33002
    {
        db::Database::Transaction transaction(p.project.db());
        for (int i = 0; i < count; ++i)
            p.addOutcome("液氯储罐", p.scenario1, "完全破裂", "池火" + std::to_string(i), single(count - i + 0.5),
                         single(1), single(0), single(0));
        transaction.commit();
    }
    workbook::Workbook book =
        workbook::Workbook::open(test::programFolder() / std::filesystem::path(consequenceTableTemplateName));
    fillConsequenceTable(book.sheet(1), readConsequenceTable(p.project.db()));
    const auto saved = p.project.folder() / "big.xlsx";
    book.saveAs(saved);

    const auto read = readWorkbookIndependently(saved);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const auto& sheet = read.sheets.at(0);
    // The rows checked are 32767, 32768 and 32769 on either side of the 16-bit limit, plus the
    // first and the last row.
    for (int row : {3, 32767, 32768, 32769, count + 2}) {
        const int i = row - 3;
        const QString r = QString::number(row);
        EXPECT_EQ(sheet.cell("C" + r).text, QString::fromStdString("池火" + std::to_string(i))) << row;
        EXPECT_EQ(sheet.cell("D" + r).number, count - i) << row;
    }
    // Row count+3, here 33003, is one past the last data row.
    EXPECT_EQ(sheet.cell(QStringLiteral("A%1").arg(count + 3)).type, "none");
}

// ---------------------------------------------------------------------------
// the menu command

namespace {

// Points the fixture's window at a project. The project is a local of the test body and is gone by
// TearDown, so TearDown clears projectDb before the base teardown.
class ConsequenceTableCommand : public test::FormtestFixture {
protected:
    void open(ConsequenceProject& p)
    {
        window->projectDb = &p.project.db();
        window->projectFolder = QString::fromStdString(p.project.folder().string());
    }
    void TearDown() override
    {
        window->projectDb = nullptr;
        FormtestFixture::TearDown();
    }
};

} // namespace

// The first command writes 事故后果表OK.xlsx, hands it to the desktop and sets currentStateEditing. A
// second command reuses the file that exists and opens it again without refilling it, so D3 keeps
// the 88 from the first fill.
TEST_F(ConsequenceTableCommand, FillsOnceThenShowsTheSameCopy)
{
    ConsequenceProject p;
    p.addWorkedOutcomes();
    open(p);
    window->mnu_hgbiao_x_Click();
    const auto copy = p.project.folder() / std::filesystem::path("事故后果表OK.xlsx");
    ASSERT_TRUE(std::filesystem::exists(copy));
    ASSERT_EQ(dialogs.openedDocuments().size(), 1);
    EXPECT_EQ(dialogs.openedDocuments()[0], QString::fromStdString(copy.string()));
    EXPECT_TRUE(window->currentStateEditing);

    // results edited since: the existing copy is shown unchanged
    p.project.db().execute("UPDATE 事故后果 SET 死亡半径=? WHERE 灾害模式=?", {single(1000), "池火"});
    window->mnu_hgbiao_x_Click();
    ASSERT_EQ(dialogs.openedDocuments().size(), 2);
    EXPECT_EQ(readWorkbookIndependently(copy).sheets.at(0).cell("D3").number, 88);
}

// When the desktop cannot open the file, the message gives the copy's full path. The table is
// still written.
TEST_F(ConsequenceTableCommand, ATableTheDesktopCannotOpenSaysWhereItIs)
{
    ConsequenceProject p;
    p.addWorkedOutcomes();
    open(p);
    const auto copy = p.project.folder() / std::filesystem::u8path(consequenceTableCopyName);
    dialogs.setOpenDocumentSucceeds(false); // no application for .xlsx on this desktop
    dialogs.expectMessage(QStringLiteral("文件已生成，但无法自动打开：") + QString::fromStdString(copy.string()));
    window->mnu_hgbiao_x_Click();
    EXPECT_SAME_TEXT(dialogs.messages(),
                     QStringList{QStringLiteral("文件已生成，但无法自动打开：") + QString::fromStdString(copy.string())});
    EXPECT_EQ(readWorkbookIndependently(copy).sheets.at(0).cell("A3").text, QStringLiteral("输气管道"))
        << "the table is written";
}

// The empty project is set on the window by hand because open() takes a ConsequenceProject. Each
// gate shows its own message, and neither gate writes a copy or opens anything.
TEST_F(ConsequenceTableCommand, GatesShowTheirMessagesAndLeaveNothing)
{
    FixtureProject empty;
    window->projectDb = &empty.db();
    window->projectFolder = QString::fromStdString(empty.folder().string());
    dialogs.expectMessage(QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    window->mnu_hgbiao_x_Click();

    ConsequenceProject p(1);
    open(p);
    dialogs.expectMessage(QStringLiteral("现状事故后果没有计算，不能输出事故后果表！"));
    window->mnu_hgbiao_x_Click();
    EXPECT_FALSE(std::filesystem::exists(p.project.folder() / std::filesystem::path("事故后果表OK.xlsx")));
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
}

// If a folder or a symlink already holds the copy's name, the command refuses with a message that
// starts with the quoted name. It leaves the entry in place and never writes through a link to its
// target.
TEST_F(ConsequenceTableCommand, AFolderOrALinkOfTheTablesNameIsRefusedByName)
{
    ConsequenceProject p;
    p.addWorkedOutcomes();
    open(p);
    const auto copy = p.project.folder() / std::filesystem::u8path(consequenceTableCopyName);
    test::TempFolder outside;
    std::ofstream(outside / "other.xlsx") << "another program's file";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(copy); }, "”是一个文件夹"},
        {"a link to an outside file", [&] { std::filesystem::create_symlink(outside / "other.xlsx", copy); },
         "”不是可以替换的普通文件"},
    };
    // Each case makes its entry, runs the command, then removes the entry so the next case starts
    // clear. For the link, only the link is removed.
    for (const Case& c : cases) {
        c.make();
        dialogs.expectMessage(QStringLiteral("“") + QString::fromUtf8(consequenceTableCopyName) + QString::fromUtf8(c.says));
        window->mnu_hgbiao_x_Click();
        EXPECT_EQ(dialogs.pendingAnswers(), 0u) << c.what << ": the refusal is shown";
        EXPECT_TRUE(dialogs.openedDocuments().isEmpty()) << c.what << ": nothing is handed to the desktop";
        std::error_code error;
        // symlink_status checks the link itself rather than its target, and the error_code form
        // reports failure instead of throwing.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(copy, error))) << c.what << ": it stays";
        std::filesystem::remove(copy);
    }
    // The link's target keeps its own contents, so nothing was written through the link.
    std::ifstream kept(outside / "other.xlsx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "another program's file");
}

// A cut that no consequence run writes is damage, and 事故后果表 says so: a 截断距离 that is no
// number, negative, infinite or beyond the models' reach, or nearer than a radius of its own
// zones (1e-300 on zones of 80 km, 500 written on rows of a cloud followed to its end); a
// 截断伤害区 that is no whole number of the outcome's zones, or that marks a zone of a cloud
// that was not cut. Each is refused naming its hazard source, with the advice to compute the
// consequences anew; no copy is made. The same rows with a cut a run writes make the table.
TEST_F(ConsequenceTableCommand, ACutNoRunWritesIsRefusedByItsSource)
{
    // Each case adds one extra row with an 80000 m death radius whose cut or zone value is one no
    // run writes. The refusal is the shared message plus the source's name. Every case then
    // repairs the row, cut 100000 with the death zone open, and expects the table to be made.
    struct Case {
        const char* what;
        const char* mode;
        db::Value cut, zones;
    };
    const Case cases[] = {
        {"a distance that is a text", "中毒扩散:静风,E类", db::Value("abc"), db::Value(1)},
        {"a negative distance", "中毒扩散:静风,E类", single(-1), db::Value(1)},
        {"an infinite distance", "中毒扩散:静风,E类", db::Value(std::numeric_limits<double>::infinity()), db::Value(1)},
        {"1e300", "中毒扩散:静风,E类", db::Value(1e300), db::Value(1)},
        {"beyond the reach", "中毒扩散:静风,E类", db::Value(2e7), db::Value(1)},
        {"1e-300, nearer than the zones", "中毒扩散:静风,E类", db::Value(1e-300), db::Value(1)},
        {"500 on a cloud followed to its end", "中毒扩散:静风,E类", single(500), db::Value(0)},
        {"500 on a flash fire", "闪火:静风,E类", single(500), db::Value(1)},
        {"zones 8", "中毒扩散:静风,E类", single(100000), db::Value(8)},
        {"zones -1", "中毒扩散:静风,E类", single(100000), db::Value(-1)},
        {"zones 1.5", "中毒扩散:静风,E类", single(100000), db::Value(1.5)},
        {"zones that are a text", "中毒扩散:静风,E类", single(100000), db::Value("x")},
        {"a zone of a cloud not cut", "中毒扩散:静风,E类", single(0), db::Value(1)},
        {"a flash fire's serious-injury zone", "闪火:静风,E类", single(100000), db::Value(2)},
    };
    const QString refusal = QString::fromUtf8(calc::unreasonableConsequencesMessage) + QStringLiteral("液氯储罐");
    // dialogs belongs to the fixture and keeps its list across iterations, so `opened` counts the
    // opens made so far.
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh project each time. Each copy is checked not to exist in its own folder.
        ConsequenceProject p;
        p.addWorkedOutcomes();
        p.project.insert("事故后果", {{"危险源名称", "液氯储罐"}, {"ID", p.scenario1}, {"事故情景", "完全破裂"},
                                      {"灾害模式", c.mode}, {"死亡半径", single(80000)}, {"重伤半径", single(0)},
                                      {"轻伤半径", single(0)}, {"多米诺半径", single(0)}, {"截断距离", c.cut},
                                      {"截断伤害区", c.zones}, {"yselect", db::trueValue}});
        open(p);
        dialogs.expectMessage(refusal);
        window->mnu_hgbiao_x_Click();
        EXPECT_EQ(dialogs.pendingAnswers(), 0u) << "the refusal is shown";
        EXPECT_FALSE(std::filesystem::exists(p.project.folder() / std::filesystem::u8path(consequenceTableCopyName)));
        EXPECT_EQ(dialogs.openedDocuments().size(), opened) << "nothing is handed to the desktop";

        // what a run writes instead: the cut beyond its zones, the death zone open
        p.project.db().execute("UPDATE 事故后果 SET 截断距离=?, 截断伤害区=1 WHERE 死亡半径=?",
                               {single(100000), single(80000)});
        window->mnu_hgbiao_x_Click();
        ASSERT_EQ(dialogs.openedDocuments().size(), ++opened) << "the table is made";
        // p ends with this iteration, so the window must not keep its database.
        window->projectDb = nullptr;
    }
}

TEST_F(ConsequenceTableCommand, FailingFillLeavesNoFinishedLookingCopy)
{
    ConsequenceProject p;
    p.addWorkedOutcomes();
    open(p);
    // the results table cannot be read: the fill fails half-way through the command
    p.project.db().execute("ALTER TABLE 事故后果 RENAME TO 事故后果旧");
    dialogs.expectMessage(QStringLiteral("输出Excel表出错！"));
    window->mnu_hgbiao_x_Click();
    const auto copy = p.project.folder() / std::filesystem::path("事故后果表OK.xlsx");
    // A copy left here would be reused unchanged by the next command (see
    // FillsOnceThenShowsTheSameCopy), so the failure must leave none.
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());

    // once the table is back, the next command fills the table (not an empty copy)
    p.project.db().execute("ALTER TABLE 事故后果旧 RENAME TO 事故后果");
    window->mnu_hgbiao_x_Click();
    ASSERT_TRUE(std::filesystem::exists(copy));
    // A3 holds the first worked row, so the copy was filled rather than reused.
    EXPECT_EQ(readWorkbookIndependently(copy).sheets.at(0).cell("A3").text, QStringLiteral("输气管道"));
}

TEST_F(ConsequenceTableCommand, MissingTemplateNamesTheProgramFolder)
{
    ConsequenceProject p;
    open(p);
    test::TempFolder emptyProgramFolder;
    // a window whose program folder lacks the template
    auto other = std::make_unique<Formtest>(dialogs, QString::fromStdString(emptyProgramFolder.path().string()));
    other->projectDb = &p.project.db();
    other->projectFolder = window->projectFolder;
    // The message is the program folder, "/", the template's name and a fixed text that ends in a
    // space.
    dialogs.expectMessage(QString::fromStdString(emptyProgramFolder.path().string())
                          + QStringLiteral("/事故后果表.xlsx不存在,不能输出表！ "));
    other->mnu_hgbiao_x_Click();
    // Cleared here because `other` does not pass through the fixture's TearDown.
    other->projectDb = nullptr;
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
}

TEST(ConsequenceTable, LibreOfficeReadsTheSavedTable)
{
    // The test runs only where soffice sits at this fixed path.
    if (!std::filesystem::exists("/usr/bin/soffice"))
        GTEST_SKIP() << "LibreOffice is not installed; the Python reader checks the file";
    ConsequenceProject p;
    p.addWorkedOutcomes();
    workbook::Workbook book =
        workbook::Workbook::open(test::programFolder() / std::filesystem::path(consequenceTableTemplateName));
    fillConsequenceTable(book.sheet(1), readConsequenceTable(p.project.db()));
    const auto saved = p.project.folder() / "table.xlsx";
    book.saveAs(saved);

    const QString folder = QString::fromStdString(p.project.folder().string());
    QProcess soffice;
    // A profile inside the project folder keeps the headless conversion off the user's own
    // LibreOffice profile. The CSV filter's options fix its separator, quoting and encoding, and
    // the output lands beside the saved table as table.csv.
    soffice.start(QStringLiteral("/usr/bin/soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/lo-profile"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"), folder,
                   QString::fromStdString(saved.string())});
    // The wait is 300000 ms, five minutes.
    ASSERT_TRUE(soffice.waitForFinished(300000)) << "LibreOffice did not finish";
    QFile csv(folder + QStringLiteral("/table.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << soffice.readAllStandardError().toStdString();
    // The CSV is read as UTF-8, and empty lines are dropped.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 5);
    // The title row has six empty fields after it, for columns B–G.
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("事故后果表,,,,,,"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("输气管道,中孔泄漏,\"中毒:4.9m/s,D\",88,120,300,/"));
    EXPECT_EQ(lines[3].trimmed(), QStringLiteral("甲化工：液氯储罐,完全破裂,\"闪火:1.5m/s,F\",40,/,/,/"));
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("甲化工：液氯储罐,完全破裂,池火,12,1,/,/"));
}
