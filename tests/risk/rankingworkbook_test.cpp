// The ranking workbook: the table read from the loss of life of the hazard sources, and
// the command that fills a copy of the template, read back cell by cell with a reader
// other than our own.
#include "app/formtest.h"
#include "platform/core/workbooktemplates.h"
#include "platform/db/schema.h"
#include "risk/rankingworkbook.h"
#include "platform/workbook/workbook.h"
#include "risk/societalrisk.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/programfoldercopy.h"
#include "support/xlsxreadback.h"

#include <QListWidget>

#include <filesystem>

namespace quarnel::test {
namespace {

using db::Value;
namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;
namespace fs = std::filesystem;

//! Enterprises 甲厂, 乙厂 and 丙厂 (no sources); sources of PLL 3.0E-4, 1.2E-3, 0 and one
//! whose enterprise does not exist.
void addRankingProject(FixtureProject& project)
{
    // The ids of the first two enterprises are kept for their sources; 丙厂 gets none, so its sum
    // must come out as 0.
    const int a = project.addEnterprise("甲厂");
    const int b = project.addEnterprise("乙厂");
    project.addEnterprise("丙厂");
    // The fixture adds the source by its fields, and its pll is then written straight into the
    // source table by the returned id.
    auto source = [&project](int enterprise, const std::string& name, double pll) {
        HazardSourceFields fields;
        fields.enterpriseId = enterprise;
        fields.name = name;
        const int id = project.addHazardSource(fields);
        project.db().execute(std::string("UPDATE ") + Source::table + " SET pll=? WHERE id=?", {pll, id});
    };
    source(a, "储罐1", 3.0e-4);
    source(b, "球罐", 1.2e-3);
    // A pll of 0 keeps this source out of the ranking but still counts it into 甲厂's sum.
    source(a, "储罐2", 0);
    // The id 99 matches none of the three enterprises added above, so the label falls back to the
    // source's own name.
    source(99, "孤立管道", 5e-5);
}

TEST(RankingTable, RankedSourcesAndSumsPerEnterprise)
{
    FixtureProject project;
    addRankingProject(project);
    const risk::RankingTable table = risk::readRankingTable(project.db());
    // Four sources were added, and the one with pll 0 is dropped. The rest are ordered by
    // descending pll: 1.2e-3, 3.0e-4, 5e-5.
    ASSERT_EQ(table.sources.size(), 3u) << "a source without risk is not ranked";
    EXPECT_EQ(table.sources[0].label, "乙厂：球罐");
    EXPECT_EQ(table.sources[0].pll, 1.2e-3);
    EXPECT_EQ(table.sources[1].label, "甲厂：储罐1");
    EXPECT_EQ(table.sources[2].label, "孤立管道") << "no enterprise of its id: its own name only";
    // Enterprises come in the order they were added, whether or not they have sources. The
    // orphan's 5e-5 is in none of the sums.
    ASSERT_EQ(table.enterprises.size(), 3u);
    EXPECT_EQ(table.enterprises[0].name, "甲厂");
    // The sums are floats: 3.0e-4 + 0 for 甲厂, 1.2e-3 for 乙厂.
    EXPECT_FLOAT_EQ(table.enterprises[0].pll, 3.0e-4f);
    EXPECT_FLOAT_EQ(table.enterprises[1].pll, 1.2e-3f);
    EXPECT_EQ(table.enterprises[2].pll, 0) << "an enterprise without sources";
}

// 4.0e-4 + 3.08e-5 summed in single precision gives a float whose widened double is not 4.308e-4.
// The workbook must still show 4.308e-4.
TEST(RankingWorkbook, ASingleSumReadsBackAsTheProgramHoldsIt)
{
    FixtureProject project;
    const int a = project.addEnterprise("甲厂");
    project.addEnterprise("乙厂");
    for (double pll : {4.0e-4, 3.08e-5}) {
        HazardSourceFields fields;
        fields.enterpriseId = a;
        fields.name = "储罐";
        const int id = project.addHazardSource(fields);
        project.db().execute(std::string("UPDATE ") + Source::table + " SET pll=? WHERE id=?", {pll, id});
    }
    const risk::RankingTable table = risk::readRankingTable(project.db());
    ASSERT_EQ(table.enterprises[0].pll, 4.308e-4f) << "the single-precision sum";
    ASSERT_NE(static_cast<double>(table.enterprises[0].pll), 4.308e-4) << "which as a double has other digits";

    // The template comes from the program folder. The filled book is saved into the project folder
    // and read back by the independent reader.
    workbook::Workbook book = workbook::Workbook::open(programFolder() / fs::u8path(rankingTemplateFile));
    risk::fillRankingWorkbook(book, table, true);
    const fs::path saved = project.folder() / "pll.xlsx";
    book.saveAs(saved);
    const ReadBackWorkbook read = readWorkbookIndependently(saved);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // "n" is a numeric cell, not text holding the digits.
    EXPECT_EQ(read.sheets[1].cell("B2").type, QStringLiteral("n"));
    EXPECT_EQ(read.sheets[1].cell("B2").number, 4.308e-4) << "the shortest decimal of the single";
    // B3 of the sums sheet is 乙厂, which has no sources.
    EXPECT_EQ(read.sheets[1].cell("B3").number, 0);
    // Row 3 is the first ranked row, under the template's headings on row 2. The larger source,
    // 4.0e-4, ranks first and is written as its stored double.
    EXPECT_EQ(read.sheets[0].cell("B3").number, 4.0e-4) << "the stored value as stored";
}

class RankingCommand : public FormtestFixture {
protected:
    // The window's database pointers are cleared before the base fixture's TearDown. The window
    // then holds no pointer into this fixture's project or system when it is torn down.
    void TearDown() override
    {
        window->projectDb = nullptr;
        window->systemDb = nullptr;
        FormtestFixture::TearDown();
    }
    // The project is closed after its map picture is added, so LoadProject opens the database file
    // itself. A failing ASSERT only returns from this helper, so the calling test goes on.
    void openProject()
    {
        Formtest& w = *window;
        w.systemDb = &system.db();
        w.projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(w.LoadProject());
    }
    // This is where the command writes its filled copy of the template. Its existence tells
    // whether the command got past its gates.
    fs::path copyPath() const { return project.folder() / fs::u8path(risk::rankingWorkbookFile); }
    FixtureProject project;
    FixtureSystem system;
};

// Each gate shows its message and stops before any copy is made. First there are no sources at
// all. Then a scenario at stage 3 is not taken as a finished risk calculation, while the passing
// tests use stage 4.
TEST_F(RankingCommand, Gates)
{
    openProject();
    dialogs.expectMessage(QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    window->mnu_PLL_x_Click();
    project.insert(Scenario::table, {{Scenario::sourceId, Value(1)}, {Scenario::stage, Value(3)}});
    dialogs.expectMessage(QStringLiteral("没有经过风险计算，不能输出风险排序表！"));
    window->mnu_PLL_x_Click();
    EXPECT_FALSE(fs::exists(copyPath()));
}

TEST_F(RankingCommand, FilledReadBackCellByCellThenShownUnchanged)
{
    addRankingProject(project);
    // A scenario of source 1 at stage 4 lets the command past the risk-calculation gate.
    project.insert(Scenario::table, {{Scenario::sourceId, Value(1)}, {Scenario::stage, Value(4)}});
    openProject();
    window->mnu_PLL_x_Click();
    ASSERT_TRUE(fs::exists(copyPath()));
    // The copy is opened exactly once for display.
    ASSERT_EQ(dialogs.openedDocuments().size(), 1u);

    const ReadBackWorkbook book = readWorkbookIndependently(copyPath());
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 2u);
    const ReadBackSheet& ranking = book.sheets[0];
    EXPECT_EQ(ranking.name, QStringLiteral("危险源PLL排序表"));
    // Ranked rows start at row 3 in descending pll. The orphan source is on row 5 under its bare
    // name.
    EXPECT_EQ(ranking.cell("A3").text, QStringLiteral("乙厂：球罐"));
    EXPECT_DOUBLE_EQ(ranking.cell("B3").number, 1.2e-3);
    EXPECT_EQ(ranking.cell("A4").text, QStringLiteral("甲厂：储罐1"));
    EXPECT_DOUBLE_EQ(ranking.cell("B4").number, 3.0e-4);
    EXPECT_EQ(ranking.cell("A5").text, QStringLiteral("孤立管道"));
    EXPECT_DOUBLE_EQ(ranking.cell("B5").number, 5e-5);
    EXPECT_EQ(ranking.cell("A6").type, QStringLiteral("none")) << "nothing below the last source";
    EXPECT_EQ(ranking.cell("A2").text, QStringLiteral("危险源")) << "the template's headings stay";
    const ReadBackSheet& sums = book.sheets[1];
    EXPECT_EQ(sums.name, QStringLiteral("企业PLL累计"));
    EXPECT_EQ(sums.cell("A1").text, QStringLiteral("企业名称"));
    EXPECT_EQ(sums.cell("B1").text, QStringLiteral("PLL累计"));
    // The expected names and totals are in the order the enterprises were added, starting on row 2
    // under the headings on row 1.
    const char* names[] = {"甲厂", "乙厂", "丙厂"};
    const double totals[] = {3.0e-4, 1.2e-3, 0};
    for (int i = 0; i < 3; ++i) {
        const QString row = QString::number(i + 2);
        EXPECT_EQ(sums.cell("A" + row).text, QString::fromUtf8(names[i]));
        // The tolerance allows for the single-precision sums, which differ from these doubles in
        // their last digits.
        EXPECT_NEAR(sums.cell("B" + row).number, totals[i], 1e-10) << "single-precision sum";
    }

    // a second command shows the copy as it is, whatever the table holds now
    window->projectDb->execute(std::string("UPDATE ") + Source::table + " SET pll=0");
    // The copy already exists, so the command shows it again instead of refilling it. The zeroed
    // pll values therefore do not show up, and a second opened document is counted.
    window->mnu_PLL_x_Click();
    EXPECT_EQ(readWorkbookIndependently(copyPath()).sheets[0].cell("A3").text, QStringLiteral("乙厂：球罐"));
    EXPECT_EQ(dialogs.openedDocuments().size(), 2u);
}

// With one enterprise the fill leaves the template's second sheet alone. Its name stays Sheet2 and
// it gets no headings, unlike the 企业PLL累计 sheet written for two or more enterprises.
TEST_F(RankingCommand, OneEnterpriseLeavesTheSecondSheetAlone)
{
    const int a = project.addEnterprise("甲厂");
    HazardSourceFields fields;
    fields.enterpriseId = a;
    fields.name = "储罐1";
    const int id = project.addHazardSource(fields);
    project.db().execute(std::string("UPDATE ") + Source::table + " SET pll=2e-5 WHERE id=?", {id});
    project.insert(Scenario::table, {{Scenario::sourceId, Value(id)}, {Scenario::stage, Value(4)}});
    openProject();
    window->mnu_PLL_x_Click();
    const ReadBackWorkbook book = readWorkbookIndependently(copyPath());
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].cell("A3").text, QStringLiteral("甲厂：储罐1"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("Sheet2"));
    EXPECT_EQ(book.sheets[1].cell("A1").type, QStringLiteral("none"));
}

TEST(RankingCommandFailure, UnfilledWorkbookLeavesNoCopy)
{
    // a template without its second sheet cannot take the sums of two enterprises
    ProgramFolderCopy program;
    // The ranking template in a copied program folder is replaced by another workbook from the
    // program folder.
    const fs::path templatePath = program / fs::u8path(rankingTemplateFile);
    fs::remove(templatePath);
    fs::copy_file(programFolder() / fs::u8path("事故后果表.xlsx"), templatePath);
    ScriptedDialogs dialogs;
    // The window is built on the copied folder, so the command finds the replaced template.
    Formtest window(dialogs, program.qpath());
    ASSERT_TRUE(window.Form_Load());
    FixtureProject project;
    FixtureSystem system;
    addRankingProject(project);
    project.insert(Scenario::table, {{Scenario::sourceId, Value(1)}, {Scenario::stage, Value(4)}});
    window.systemDb = &system.db();
    window.projectDbPath = QString::fromStdString(project.databasePath().string());
    project.addMapPicture();
    project.close();
    ASSERT_TRUE(window.LoadProject());
    // The fill fails on the replaced template, and the command reports an Excel output error.
    dialogs.expectMessage(QStringLiteral("输出Excel表出错！"));
    window.mnu_PLL_x_Click();
    // Had a copy been left behind, a later command would skip filling and show the unfilled
    // workbook as its result.
    EXPECT_FALSE(fs::exists(project.folder() / fs::u8path(risk::rankingWorkbookFile)))
        << "no copy that a later command would show as the result";
    // Locals are destroyed in reverse order, so system and project go before window. The window's
    // pointers to their databases are cleared first.
    window.projectDb = nullptr;
    window.systemDb = nullptr;
}

} // namespace
} // namespace quarnel::test
