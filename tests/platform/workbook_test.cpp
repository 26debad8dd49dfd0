// The workbook layer: files made by libxlsxwriter are opened, filled and saved;
// what was saved is read back with Python's zipfile/xml reader (an independent
// reader) as well as with the layer itself.

#include "map/projectfiles.h"
#include "platform/workbook/reportworkbookexport.h"
#include "platform/workbook/workbook.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"
#include "support/xlsxreadback.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cmath>
#include <functional>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarnel;
using namespace quarnel::workbook;
using quarnel::test::readWorkbookIndependently;
using quarnel::test::ScriptedDialogs;
using quarnel::test::TempFolder;

namespace {

//! A template like the program's: a title, headings, a second sheet and a print area.
//! `withTexts` false makes a workbook without a shared-string table.
void makeTemplate(const std::filesystem::path& path, bool withTexts = true)
{
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* first = workbook_add_worksheet(book, "Sheet1");
    lxw_worksheet* second = workbook_add_worksheet(book, "Sheet2");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    format_set_border(bold, LXW_BORDER_THIN);
    if (withTexts) {
        worksheet_write_string(first, 0, 0, "标题", bold);
        worksheet_write_string(first, 1, 0, "危险源", bold);
        worksheet_write_string(first, 1, 1, "死亡半径", bold);
        worksheet_write_string(second, 0, 0, "second", nullptr);
    } else {
        worksheet_write_number(first, 0, 0, 1.5, bold);
    }
    worksheet_write_number(first, 1, 3, 7, bold);
    worksheet_print_area(first, 0, 0, 10, 6);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

std::size_t filesIn(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(CellReference, RowsAndColumnsBothWays)
{
    struct Case {
        std::int32_t row, column;
        const char* reference;
    } cases[] = {
        {1, 1, "A1"}, {3, 7, "G3"}, {32768, 26, "Z32768"}, {40000, 27, "AA40000"},
        {1048576, 16384, "XFD1048576"}, {2, 702, "ZZ2"}, {2, 703, "AAA2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cellReference(c.row, c.column), c.reference);
        const auto parsed = parseCellReference(c.reference);
        ASSERT_TRUE(parsed) << c.reference;
        EXPECT_EQ(parsed->first, c.row) << c.reference;
        EXPECT_EQ(parsed->second, c.column) << c.reference;
    }
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A1B", "ABCD1"})
        EXPECT_FALSE(parseCellReference(bad)) << bad;
}

TEST(Workbook, ReadsWhatLibxlsxwriterWrote)
{
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    Workbook book = Workbook::open(folder / "t.xlsx");
    EXPECT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetNames(), (std::vector<std::string>{"Sheet1", "Sheet2"}));
    Worksheet& sheet = book.sheet(1);
    EXPECT_EQ(sheet.value(1, 1).text, "标题");
    EXPECT_EQ(sheet.value(2, 2).text, "死亡半径");
    EXPECT_EQ(sheet.value(2, 4).kind, CellValue::Kind::Number);
    EXPECT_EQ(sheet.value(2, 4).number, 7);
    EXPECT_TRUE(sheet.value(5, 5).isEmpty());
    EXPECT_EQ(book.sheet("sheet2").value(1, 1).text, "second");
    EXPECT_THROW(book.sheet(3), WorkbookError);
    EXPECT_THROW(book.sheet(0), WorkbookError);
    EXPECT_THROW(book.sheet("Sheet3"), WorkbookError);
}

TEST(Workbook, FilledCopyReadsBackCellByCellWithAnIndependentReader)
{
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    Workbook book = Workbook::open(folder / "t.xlsx");
    Worksheet& sheet = book.sheet(1);
    sheet.setText(3, 1, "企业甲：液氯储罐");
    sheet.setText(3, 2, "  leading and trailing  ");
    sheet.setNumber(3, 4, 12.5);
    sheet.setNumber(3, 5, -1e-7);
    sheet.setText(3, 7, "/");
    sheet.setText(4, 7, "/"); // the same text again: one shared entry
    sheet.setText(2, 3, "重伤半径");   // between two template cells of row 2
    sheet.setText(1, 1, "事故后果表"); // replaces the template's title, keeps its style
    sheet.setText(5, 1, std::string("tab\tbell\x07") + "_x0041_");
    sheet.setFillColour(3, 4, 0x0000FF);  // red, value kept
    sheet.setFillColour(6, 2, 0xFF8000);  // an empty cell gets a fill
    sheet.setFillColour(2, 1, 0x00FF00);  // a styled heading keeps its border
    book.sheet(2).setName("企业PLL累计");
    book.sheet(2).setNumber(2, 2, 0.1 + 0.2);
    // rows written out of order land in row order
    sheet.setNumber(40000, 1, 40000);
    sheet.setNumber(32768, 1, 32768);
    sheet.setNumber(32767, 3, 32767);
    book.saveAs(folder / "copy.xlsx");

    const auto read = readWorkbookIndependently(folder / "copy.xlsx");
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.sheets.size(), 2u);
    const auto& s = read.sheets[0];
    EXPECT_EQ(s.name, "Sheet1");
    EXPECT_EQ(read.sheets[1].name, QStringLiteral("企业PLL累计"));
    EXPECT_EQ(s.cell("A3").text, QStringLiteral("企业甲：液氯储罐"));
    EXPECT_EQ(s.cell("B3").text, "  leading and trailing  ");
    EXPECT_EQ(s.cell("D3").type, "n");
    EXPECT_EQ(s.cell("D3").number, 12.5);
    EXPECT_EQ(s.cell("D3").fill, "FF0000");
    EXPECT_EQ(s.cell("E3").number, -1e-7);
    EXPECT_EQ(s.cell("G3").text, "/");
    EXPECT_EQ(s.cell("G4").text, "/");
    EXPECT_EQ(s.cell("C2").text, QStringLiteral("重伤半径"));
    EXPECT_EQ(s.cell("B2").text, QStringLiteral("死亡半径"));
    EXPECT_EQ(s.cell("A1").text, QStringLiteral("事故后果表"));
    EXPECT_EQ(s.cell("A5").text, QString::fromUtf8("tab\tbell\x07_x0041_"));
    EXPECT_EQ(s.cell("B6").fill, "0080FF");
    EXPECT_EQ(s.cell("A2").fill, "00FF00");
    EXPECT_EQ(s.cell("A2").text, QStringLiteral("危险源"));
    EXPECT_EQ(s.cell("A40000").number, 40000);
    EXPECT_EQ(s.cell("A32768").number, 32768);
    EXPECT_EQ(s.cell("C32767").number, 32767);
    EXPECT_EQ(read.sheets[1].cell("B2").number, 0.1 + 0.2) << "numbers are written to round-trip";

    // and our own reader, on the saved file
    Workbook again = Workbook::open(folder / "copy.xlsx");
    EXPECT_EQ(again.sheet(1).value(3, 1).text, "企业甲：液氯储罐");
    EXPECT_EQ(again.sheet(1).value(5, 1).text, std::string("tab\tbell\x07") + "_x0041_");
    EXPECT_EQ(again.sheet(1).fillColour(3, 4), 0x0000FFu);
    EXPECT_EQ(again.sheet(1).fillColour(3, 5), std::nullopt);
    EXPECT_EQ(again.sheet(1).lastRow(), 40000);
    EXPECT_EQ(again.sheet("企业PLL累计").value(1, 1).text, "second");
}

TEST(Workbook, WorkbookWithoutSharedStringsGetsInlineTexts)
{
    TempFolder folder;
    makeTemplate(folder / "t.xlsx", false);
    Workbook book = Workbook::open(folder / "t.xlsx");
    book.sheet(1).setText(2, 1, "内联");
    book.sheet(1).setText(2, 2, " ");
    book.save();

    const auto read = readWorkbookIndependently(folder / "t.xlsx");
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.sheets[0].cell("A2").text, QStringLiteral("内联"));
    EXPECT_EQ(read.sheets[0].cell("B2").text, " ");
    EXPECT_EQ(read.sheets[0].cell("A1").number, 1.5);
    EXPECT_EQ(Workbook::open(folder / "t.xlsx").sheet(1).value(2, 2).text, " ");
}

TEST(Workbook, RenameFollowsThePrintAreaAndRefusesBadNames)
{
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    Workbook book = Workbook::open(folder / "t.xlsx");
    for (const char* bad : {"", "a/b", "a[1]", "x:y", "Sheet2", "sheet2", "12345678901234567890123456789012"})
        EXPECT_THROW(book.sheet(1).setName(bad), WorkbookError) << bad;
    book.sheet(1).setName("后果 表");
    book.saveAs(folder / "renamed.xlsx");

    // the defined print area now names the new sheet
    Workbook again = Workbook::open(folder / "renamed.xlsx");
    EXPECT_EQ(again.sheet(1).name(), "后果 表");
    const auto read = readWorkbookIndependently(folder / "renamed.xlsx");
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("后果 表"));
    const std::string command = "/usr/bin/python3 -c \"import zipfile,sys; "
                                "w=zipfile.ZipFile(sys.argv[1]).read('xl/workbook.xml').decode(); "
                                "sys.exit(0 if \\\"'后果 表'!\\\" in w and 'Sheet1!' not in w else 1)\" "
                                + (folder / "renamed.xlsx").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << "the print area does not follow the rename";
}

TEST(Workbook, SinglesAreWrittenAsTheirShortestDecimal)
{
    struct Case {
        const char* name;
        float value;
        double readBack; // the shortest decimal of the single, read as a number
    } cases[] = {
        {"a PLL sum", 4.308e-4f, 4.308e-4},
        {"a tenth", 0.1f, 0.1},
        {"a third", 1.0f / 3.0f, 0.33333334},
        {"a whole number", 16777216.0f, 16777216},
        {"the largest single", 3.4028235e38f, 3.4028235e38},
        {"the smallest normal single", 1.17549435e-38f, 1.1754944e-38},
        {"a negative value", -2.5e-7f, -2.5e-7},
        {"zero", 0.0f, 0},
    };
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    Workbook book = Workbook::open(folder / "t.xlsx");
    int row = 3;
    for (const auto& c : cases)
        book.sheet(1).setSingle(row++, 2, c.value);
    EXPECT_THROW(book.sheet(1).setSingle(row, 2, std::nanf("")), WorkbookError);
    EXPECT_THROW(book.sheet(1).setSingle(row, 2, -INFINITY), WorkbookError);
    book.saveAs(folder / "singles.xlsx");

    const auto read = readWorkbookIndependently(folder / "singles.xlsx");
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    row = 3;
    for (const auto& c : cases) {
        const auto cell = read.sheets.at(0).cell("B" + QString::number(row++));
        EXPECT_EQ(cell.type, QStringLiteral("n")) << c.name;
        EXPECT_EQ(cell.number, c.readBack) << c.name;
        EXPECT_EQ(static_cast<float>(cell.number), c.value) << c.name << ": it reads back as the same single";
    }
    EXPECT_EQ(read.sheets.at(0).cell("B" + QString::number(row)).type, QStringLiteral("none"));
}

TEST(Workbook, RefusesWhatNoFileMayHold)
{
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    Workbook book = Workbook::open(folder / "t.xlsx");
    Worksheet& sheet = book.sheet(1);
    EXPECT_THROW(sheet.setNumber(3, 1, std::nan("")), WorkbookError);
    EXPECT_THROW(sheet.setNumber(3, 1, INFINITY), WorkbookError);
    EXPECT_THROW(sheet.setText(0, 1, "x"), WorkbookError);
    EXPECT_THROW(sheet.setText(1, 0, "x"), WorkbookError);
    EXPECT_THROW(sheet.setText(maxRow + 1, 1, "x"), WorkbookError);
    EXPECT_THROW(sheet.setText(1, maxColumn + 1, "x"), WorkbookError);
    EXPECT_TRUE(sheet.value(3, 1).isEmpty()) << "a refused value leaves the cell as it was";
}

TEST(Workbook, OpenFailsOnWhatIsNoWorkbook)
{
    TempFolder folder;
    EXPECT_THROW(Workbook::open(folder / "missing.xlsx"), WorkbookError);
    std::ofstream(folder / "text.xlsx") << "not a zip archive";
    EXPECT_THROW(Workbook::open(folder / "text.xlsx"), WorkbookError);
    // a zip archive that is no workbook
    const std::string command = "/usr/bin/python3 -c \"import zipfile,sys; "
                                "zipfile.ZipFile(sys.argv[1],'w').writestr('a.txt','x')\" "
                                + (folder / "other.xlsx").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_THROW(Workbook::open(folder / "other.xlsx"), WorkbookError);
}

TEST(Workbook, FailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    makeTemplate(locked / "copy.xlsx", false);
    const auto sizeBefore = std::filesystem::file_size(locked / "copy.xlsx");
    ::chmod(locked.c_str(), 0555);

    Workbook book = Workbook::open(folder / "t.xlsx");
    book.sheet(1).setText(3, 1, "new");
    EXPECT_THROW(book.saveAs(locked / "copy.xlsx"), WorkbookError);
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(filesIn(locked), 1u) << "a temporary file was left";
    EXPECT_EQ(std::filesystem::file_size(locked / "copy.xlsx"), sizeBefore);
    EXPECT_EQ(book.path(), folder / "t.xlsx") << "a failed save does not move the workbook";
}

TEST(Workbook, SaveOverATargetThatIsAFolderFailsCleanly)
{
    TempFolder folder;
    makeTemplate(folder / "t.xlsx");
    std::filesystem::create_directory(folder / "busy.xlsx");
    std::ofstream(folder / "busy.xlsx" / "inside") << "x";
    Workbook book = Workbook::open(folder / "t.xlsx");
    EXPECT_THROW(book.saveAs(folder / "busy.xlsx"), WorkbookError);
    EXPECT_EQ(filesIn(folder.path()), 2u) << "a temporary file was left";
}

// ---------------------------------------------------------------------------

namespace {

struct ExportFolders {
    TempFolder program, project;
    ReportWorkbookSpec spec(CopyPolicy policy) const
    {
        return {QStringLiteral("表.xlsx"), QStringLiteral("表OK.xlsx"), policy, QStringLiteral("表.xlsx不存在,不能输出表！ ")};
    }
    std::filesystem::path copy() const { return project / "表OK.xlsx"; }
    //! The project folder holding a database and, when given, a document.
    ProjectFiles files(const std::string& document = {}) const
    {
        ProjectFiles files{project.path(), projectDatabaseFiles("voxdball.mdb"), {}, {}, {}};
        if (!document.empty())
            files.held.push_back({document, "企业信息文档"});
        return files;
    }
};

} // namespace

TEST(ReportWorkbookExport, MissingTemplateShowsItsMessageOnly)
{
    ExportFolders f;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("表.xlsx不存在,不能输出表！ "));
    bool filled = false;
    EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(CopyPolicy::KeepExistingCopy),
                                   [&](Workbook&) { filled = true; }),
              ReportWorkbookOutcome::TemplateMissing);
    EXPECT_FALSE(filled);
    EXPECT_EQ(filesIn(f.project.path()), 0u);
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
}

TEST(ReportWorkbookExport, FillsSavesAndShowsThenShowsTheSameCopyAgain)
{
    ExportFolders f;
    makeTemplate(f.program / "表.xlsx");
    ScriptedDialogs dialogs;
    int fills = 0;
    auto fill = [&](Workbook& book) {
        ++fills;
        book.sheet(1).setText(3, 1, "第" + std::to_string(fills) + "次");
    };
    EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(CopyPolicy::KeepExistingCopy), fill),
              ReportWorkbookOutcome::Shown);
    EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(CopyPolicy::KeepExistingCopy), fill),
              ReportWorkbookOutcome::ShownExisting);
    EXPECT_EQ(fills, 1);
    ASSERT_EQ(dialogs.openedDocuments().size(), 2);
    EXPECT_EQ(dialogs.openedDocuments()[1], QString::fromStdString(f.copy().string()));
    EXPECT_EQ(readWorkbookIndependently(f.copy()).sheets.at(0).cell("A3").text, QStringLiteral("第1次"));

    // the replacing policy fills again every time
    EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(CopyPolicy::ReplaceCopy), fill),
              ReportWorkbookOutcome::Shown);
    EXPECT_EQ(readWorkbookIndependently(f.copy()).sheets.at(0).cell("A3").text, QStringLiteral("第2次"));
    EXPECT_EQ(Workbook::open(f.program / "表.xlsx").sheet(1).value(3, 1).isEmpty(), true) << "the template is untouched";
}

TEST(ReportWorkbookExport, FailingFillLeavesNoCopyThatLooksFinished)
{
    for (auto policy : {CopyPolicy::KeepExistingCopy, CopyPolicy::ReplaceCopy}) {
        ExportFolders f;
        makeTemplate(f.program / "表.xlsx");
        if (policy == CopyPolicy::ReplaceCopy)
            std::filesystem::copy_file(f.program / "表.xlsx", f.copy()); // an older copy
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("输出Excel表出错！"));
        EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(policy),
                                       [](Workbook& book) {
                                           book.sheet(1).setText(3, 1, "half");
                                           book.sheet(1).setNumber(4, 1, std::nan(""));
                                       }),
                  ReportWorkbookOutcome::FillFailed);
        EXPECT_FALSE(std::filesystem::exists(f.copy()));
        EXPECT_EQ(filesIn(f.project.path()), 0u);
        EXPECT_TRUE(dialogs.openedDocuments().isEmpty());

        // the next command fills afresh
        EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(policy),
                                       [](Workbook& book) { book.sheet(1).setText(3, 1, "whole"); }),
                  ReportWorkbookOutcome::Shown);
        EXPECT_EQ(readWorkbookIndependently(f.copy()).sheets.at(0).cell("A3").text, "whole");
    }
}

TEST(ReportWorkbookExport, ACopyNameThatIsNoPlainFileOrIsHeldByTheProjectIsRefused)
{
    TempFolder outside;
    const std::filesystem::path outsideFile = outside / "别人的.xlsx";
    makeTemplate(outsideFile);
    const auto outsideSize = std::filesystem::file_size(outsideFile);
    struct Case {
        const char* name;
        std::function<void(const ExportFolders&)> make;
        std::string document; //!< a document the project records
        const char* says;
    } cases[] = {
        {"a folder of the copy's name",
         [](const ExportFolders& f) {
             std::filesystem::create_directory(f.copy());
             std::ofstream(f.copy() / "inside") << "x";
         },
         {}, "”是一个文件夹"},
        {"an empty folder of the copy's name", [](const ExportFolders& f) { std::filesystem::create_directory(f.copy()); },
         {}, "”是一个文件夹"},
        {"a link to an outside workbook",
         [&](const ExportFolders& f) { std::filesystem::create_symlink(outsideFile, f.copy()); }, {}, "不是可以替换的普通文件"},
        {"a dangling link", [](const ExportFolders& f) { std::filesystem::create_symlink("/nowhere/x.xlsx", f.copy()); },
         {}, "不是可以替换的普通文件"},
        {"an enterprise's document of that name (letter case aside)",
         [](const ExportFolders& f) { std::ofstream(f.project / "表OK.XLSX") << "the document"; }, "表OK.XLSX",
         "”是本项目的企业信息文档"},
    };
    for (const Case& c : cases)
        for (auto policy : {CopyPolicy::KeepExistingCopy, CopyPolicy::ReplaceCopy}) {
            ExportFolders f;
            makeTemplate(f.program / "表.xlsx");
            c.make(f);
            const std::size_t filesBefore = filesIn(f.project.path());
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QString::fromStdString(c.says));
            bool filled = false;
            EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(c.document), f.spec(policy),
                                           [&](Workbook&) { filled = true; }),
                      ReportWorkbookOutcome::TargetRefused)
                << c.name;
            ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
            EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("“表OK.")))
                << c.name << ": the refusal names the file: " << dialogs.messages()[0].toStdString();
            EXPECT_FALSE(filled) << c.name;
            EXPECT_TRUE(dialogs.openedDocuments().isEmpty()) << c.name << ": nothing is handed to the desktop";
            EXPECT_EQ(filesIn(f.project.path()), filesBefore) << c.name;
            std::error_code error;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(f.copy(), error)) ||
                        std::filesystem::exists(f.project / "表OK.XLSX"))
                << c.name << ": what has the name stays";
        }
    EXPECT_EQ(std::filesystem::file_size(outsideFile), outsideSize);
}

TEST(ReportWorkbookExport, UnreadableTemplateAndNoApplication)
{
    ExportFolders f;
    std::ofstream(f.program / "表.xlsx") << "not a workbook";
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("缺少微软的Excel支持，不能输出！"));
    EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(CopyPolicy::KeepExistingCopy),
                                   [](Workbook&) {}),
              ReportWorkbookOutcome::CannotOpen);
    EXPECT_EQ(filesIn(f.project.path()), 0u);

}

TEST(ReportWorkbookExport, ACopyTheDesktopCannotOpenSaysWhereItIs)
{
    ExportFolders f;
    makeTemplate(f.program / "表.xlsx");
    const QString fullPath = QString::fromStdString(f.copy().string());
    ASSERT_TRUE(f.copy().is_absolute());
    struct Case {
        const char* name;
        CopyPolicy policy;
        ReportWorkbookOutcome outcome;
    } cases[] = {
        {"a freshly filled copy", CopyPolicy::KeepExistingCopy, ReportWorkbookOutcome::Shown},
        {"the existing copy", CopyPolicy::KeepExistingCopy, ReportWorkbookOutcome::ShownExisting},
        {"a copy filled again", CopyPolicy::ReplaceCopy, ReportWorkbookOutcome::Shown},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.setOpenDocumentSucceeds(false); // xdg-open: "no method available"
        dialogs.expectMessage(QStringLiteral("文件已生成，但无法自动打开：") + fullPath);
        EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(c.policy),
                                       [](Workbook& book) { book.sheet(1).setText(3, 1, "whole"); }),
                  c.outcome)
            << c.name;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
        EXPECT_EQ(dialogs.messages()[0], QStringLiteral("文件已生成，但无法自动打开：") + fullPath) << c.name;
        EXPECT_EQ(readWorkbookIndependently(f.copy()).sheets.at(0).cell("A3").text, "whole")
            << c.name << ": the complete copy stays";
    }

    // a desktop that opens the copy: nothing is said
    ScriptedDialogs dialogs;
    EXPECT_EQ(exportReportWorkbook(dialogs, f.program.path(), f.files(), f.spec(CopyPolicy::ReplaceCopy),
                                   [](Workbook&) {}),
              ReportWorkbookOutcome::Shown);
    EXPECT_EQ(dialogs.openedDocuments(), QStringList{fullPath});
    EXPECT_TRUE(dialogs.shown().empty());
}
