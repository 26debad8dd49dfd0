// The questionnaire form and the result export, driven through the main window with a
// project open and scripted dialogs.
#include "emergency/formyjnl.h"
#include "emergency/questionnairewindow.h"
#include "platform/flexgrid.h"
#include "support/fixtureproject.h"
#include "support/databasecomparison.h"
#include "support/foldersnapshot.h"
#include "support/formtestfixture.h"
#include "support/programfoldercopy.h"
#include "support/xlsxreadback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <map>

namespace emergency = quarnel::emergency;
using quarnel::emergency::FormYJNL;
using quarnel::db::Value;
namespace fs = std::filesystem;

namespace {

// Each test gets FormtestFixture's window and scripted dialogs plus a fresh fixture project.
// Expected messages and answers are queued before the call that shows them.
class Questionnaire : public quarnel::test::FormtestFixture {
protected:
    //! Opens `project` in the window as the file menu's loader does.
    void load(quarnel::test::FixtureProject& project)
    {
        // The project gets its map picture and is closed before LoadProject, so everything the
        // test wrote is on disk when the window opens the database file.
        project.addMapPicture();
        project.close();
        window->projectDbPath = QString::fromStdString(project.databasePath().string());
        ASSERT_TRUE(window->LoadProject());
    }
    FormYJNL* openForm()
    {
        // The menu handler shows the form and openQuestionnaire finds it. EXPECT is used instead
        // of ASSERT because gtest's fatal assertions work only in functions returning void.
        window->mnu_yjdc_Click();
        FormYJNL* form = emergency::openQuestionnaire(*window);
        EXPECT_NE(form, nullptr);
        return form;
    }
    Value score(const char* code)
    {
        // Reads one stored score by indicator code. Tests compare the Value itself, not a
        // converted number.
        return project.db().scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码=?", {code});
    }
    //! The analyst clicks a leaf row's score cell and chooses item `item` of the list.
    void choose(FormYJNL& form, int row, int item)
    {
        // Column 1 holds the scores. GridYJ_Click places the list over the current cell and
        // Cmbyj_Click copies the chosen item into it, so the cell must be made current first.
        form.GridYJ->setCurrentCell(row, 1);
        form.GridYJ_Click();
        form.Cmbyj->setCurrentIndex(item);
        form.Cmbyj_Click();
    }
    // Delivers pending deferred deletes. A form that closed during the test is then destroyed, and
    // a QPointer to it becomes null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    quarnel::test::FixtureProject project;
};

}  // namespace

// C11's leaves are all 3 while C12 has C122 at 0, so only the first box is ticked. The 19 boxes,
// one per group, only show completion and are disabled.
TEST_F(Questionnaire, LoadShowsTheGroupsAndTheirCompletion)
{
    project.db().execute("UPDATE 应急能力 SET 得分=3 WHERE 上级代码='C11'");
    project.db().execute("UPDATE 应急能力 SET 得分=3 WHERE 上级代码='C12'");
    project.db().execute("UPDATE 应急能力 SET 得分=0 WHERE 指标代码='C122'");
    load(project);
    FormYJNL* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("应急能力调查"));
    EXPECT_EQ(form->ChckNL.size(), 19u);
    EXPECT_TRUE(form->ChckNL[0]->isChecked()) << "every leaf of 危险辨识 is scored";
    EXPECT_FALSE(form->ChckNL[1]->isChecked()) << "one leaf of 风险评价 is at 0";
    EXPECT_FALSE(form->ChckNL[0]->isEnabled());
    // The group frame and the score list stay hidden until a group label is clicked.
    EXPECT_TRUE(form->FrameNL->isHidden());
    EXPECT_TRUE(form->Cmbyj->isHidden());
    EXPECT_EQ(form->LblC[2][3]->text(), QStringLiteral("应急疏散和避难"));
    EXPECT_EQ(form->LblC[3].size(), 3u);
    EXPECT_EQ(form->Cmbyj->count(), 6);
    EXPECT_EQ(form->Cmbyj->itemText(3), QStringLiteral("3有一定能力"));
    // Row 0 of the grid is a header, so leaves start at row 1.
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 0, 1), QStringLiteral("能力描述"));
}

// LblC_Click(1, 2) opens 风险控制. Its three leaves C131 to C133 fill grid rows 1 to 3; C131 was
// stored as 3 and the other two are still 0.
TEST_F(Questionnaire, AGroupIsScoredSavedAndReloaded)
{
    project.db().execute("UPDATE 应急能力 SET 得分=3 WHERE 指标代码='C131'");
    project.db().execute("UPDATE 应急能力 SET 得分=2.5 WHERE 指标代码='00'");
    load(project);
    FormYJNL* form = openForm();
    form->LblC_Click(1, 2);
    EXPECT_FALSE(form->FrameNL->isHidden());
    EXPECT_EQ(form->FrameNL->title(), QStringLiteral("风险控制"));
    ASSERT_EQ(form->GridYJ->rowCount(), 4);
    EXPECT_EQ(form->GridYJ->currentRow(), 2) << "the second leaf is current after loading a group";
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 1, 0), QStringLiteral("安全设施与防护措施"));
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 1, 1), QStringLiteral("3有一定能力"));
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 2, 1), QStringLiteral("0没有填写"));

    // choosing the text the cell holds changes nothing
    choose(*form, 1, 3);
    // The save button's caption tracks changes: 关闭 while the grid matches the store, 存盘 once a
    // cell differs.
    EXPECT_FALSE(form->Cmbyj->isHidden());
    EXPECT_EQ(form->CMDsave->text(), QStringLiteral("关闭"));
    choose(*form, 2, 5);
    EXPECT_EQ(form->CMDsave->text(), QStringLiteral("存盘"));
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 2, 1), QStringLiteral("5完全有能力"));

    // another group (the same one too) is refused while the grid holds changes
    for (const auto& [capability, index] : {std::pair{2, 0}, std::pair{1, 2}}) {
        // Both clicks, on another group and on 风险控制 itself, show the message and leave the frame
        // and grid unchanged.
        dialogs.expectMessage(QStringLiteral("您对数据已做了修改，请先存盘！"));
        form->LblC_Click(capability, index);
        EXPECT_EQ(form->FrameNL->title(), QStringLiteral("风险控制"));
        EXPECT_EQ(quarnel::cellText(form->GridYJ, 2, 1), QStringLiteral("5完全有能力"));
    }

    // saved with one leaf still at 0: all leaves written, the root reset, the box unticked
    form->CMDsave->click();
    EXPECT_EQ(form->CMDsave->text(), QStringLiteral("关闭"));
    // The save writes every leaf of the group, including C133 at 0, and resets the root from 2.5
    // to 0.
    EXPECT_EQ(score("C131"), Value(3.0));
    EXPECT_EQ(score("C132"), Value(5.0));
    EXPECT_EQ(score("C133"), Value(0.0));
    EXPECT_EQ(score("00"), Value(0.0));
    // A group box is ticked only when every leaf of its group is above 0.
    EXPECT_FALSE(form->ChckNL[2]->isChecked());

    choose(*form, 3, 4);
    form->CMDsave->click();
    EXPECT_EQ(score("C133"), Value(4.0));
    EXPECT_TRUE(form->ChckNL[2]->isChecked()) << "the saved group is complete";

    // the scores come back when the form is loaded again
    QPointer<FormYJNL> closing = form;
    // With nothing unsaved, the button reads 关闭 and closes the form.
    form->CMDsave->click();
    settle();
    EXPECT_TRUE(closing.isNull());
    form = openForm();
    EXPECT_TRUE(form->ChckNL[2]->isChecked());
    form->LblC_Click(1, 2);
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 2, 1), QStringLiteral("5完全有能力"));
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 3, 1), QStringLiteral("4很有能力"));
}

// LblC_Click(5, 3) opens the group whose first leaf is C541. Choosing item 2 leaves an unsaved
// change, which closing has to ask about.
TEST_F(Questionnaire, ClosingWithUnsavedScoresAsksFirst)
{
    load(project);
    FormYJNL* form = openForm();
    form->LblC_Click(5, 3);
    choose(*form, 1, 2);
    QPointer<FormYJNL> guard = form;

    dialogs.answerMessage(quarnel::DialogAnswer::No, QStringLiteral("当前修改尚未存盘，是否放弃修改？"));
    // Answering 否 makes close() return false, so the form and its change stay.
    EXPECT_FALSE(form->close());
    settle();
    ASSERT_FALSE(guard.isNull()) << "on 否 the form stays open";
    EXPECT_EQ(form->CMDsave->text(), QStringLiteral("存盘"));

    dialogs.answerMessage(quarnel::DialogAnswer::Yes, QStringLiteral("当前修改尚未存盘，是否放弃修改？"));
    // Answering 是 closes the form without saving, so C541 keeps its 0.
    EXPECT_TRUE(form->close());
    settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(score("C541"), Value(0.0)) << "the discarded score was never written";
}

// Loading another project destroys an open form without asking, even with unsaved changes. A form
// opened afterwards reads and writes only the new project: item 1 saved for C111 appears there,
// while the first project keeps 0.
TEST_F(Questionnaire, LoadingAnotherProjectUnloadsTheForm)
{
    quarnel::test::FixtureProject other("另一项目");
    load(project);
    FormYJNL* form = openForm();
    form->LblC_Click(1, 0);
    choose(*form, 1, 4);
    QPointer<FormYJNL> guard = form;

    load(other);
    settle();
    EXPECT_TRUE(guard.isNull()) << "scores read from one project are never saved into another";
    EXPECT_TRUE(dialogs.shown().empty()) << "a project load does not ask";
    form = openForm();
    form->LblC_Click(1, 0);
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 1, 1), QStringLiteral("0没有填写"));
    choose(*form, 1, 1);
    form->CMDsave->click();
    EXPECT_EQ(other.db().scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码='C111'"), Value(1.0));
    EXPECT_EQ(score("C111"), Value(0.0));
}

// Every leaf is 4 except C432. The export therefore stops at the message, before any roll-up, copy
// or opening.
TEST_F(Questionnaire, ExportIsRefusedWhileALeafIsUnscored)
{
    project.db().execute("UPDATE 应急能力 SET 得分=4 WHERE length(指标代码)=4");
    project.db().execute("UPDATE 应急能力 SET 得分=0 WHERE 指标代码='C432'");
    load(project);
    dialogs.expectMessage(QStringLiteral("请先填写应急能力调查表！"));
    window->mnu_yjout_Click();
    EXPECT_EQ(score("C43"), Value(0.0)) << "no score changes";
    EXPECT_FALSE(fs::exists(project.folder() / "应急能力评价结果.xlsx"));
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
}

// The leaf scores give C11 a mean of 4 and C12 a mean of 5/3, with every other group at 5. The
// checked cells are B (root), D (capabilities) and F (groups), which are gradedCells' columns 2, 4
// and 6.
TEST_F(Questionnaire, ExportColoursTheGradeCells)
{
    // C11: 5, 4, 3 → 4 blue; C12: 1, 2, 2 → 1.666667 orange; everything else 5 → green
    project.db().execute("UPDATE 应急能力 SET 得分=5 WHERE length(指标代码)=4");
    // Each pair is a leaf code and the score written over the all-5 baseline.
    for (const auto& [code, value] : {std::pair{"C112", 4}, {"C113", 3}, {"C121", 1}, {"C122", 2}, {"C123", 2}}) {
        project.db().execute("UPDATE 应急能力 SET 得分=? WHERE 指标代码=?", {value, code});
    }
    load(project);
    window->mnu_yjout_Click();
    ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join(u'|').toStdString();
    const fs::path copy = project.folder() / "应急能力评价结果.xlsx";
    // A successful export opens exactly one document: its own copy in the project folder.
    ASSERT_EQ(dialogs.openedDocuments(), QStringList{QString::fromStdString(copy.string())});
    EXPECT_EQ(score("C11"), Value(4.0));
    EXPECT_NEAR(score("C12").toDouble(), 5.0 / 3, 1e-6);

    const auto read = quarnel::test::readWorkbookIndependently(copy);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const auto& sheet = read.sheets.at(0);
    // hand-worked: B1 = 4×0.25 + 1.666667×0.25 + 5×0.25 + 5×0.25 = 3.916667 (blue); every other
    // group 5, so B2 to B5 are 5 (B4's weights 0.3333, 0.3333, 0.3334) and the root
    // 0.2×3.916667 + 0.8×5 = 4.783333 (green)
    EXPECT_NEAR(score("B1").toDouble(), 3.916667, 1e-6);
    EXPECT_NEAR(score("00").toDouble(), 4.783333, 1e-5);
    // The fill texts as readWorkbookIndependently reports them for the grades used here.
    const QString blue = QStringLiteral("0000FF"), orange = QStringLiteral("FF8C01"), green = QStringLiteral("00FF00");
    std::map<QString, QString> expected = {{QStringLiteral("B2"), green}, {QStringLiteral("D2"), blue},
                                           {QStringLiteral("D6"), green}, {QStringLiteral("D10"), green},
                                           {QStringLiteral("D14"), green}, {QStringLiteral("D17"), green},
                                           {QStringLiteral("F2"), blue},  {QStringLiteral("F3"), orange}};
    // Rows 4 to 20 of column F are the groups after C11 and C12, all at 5.
    for (int row = 4; row <= 20; ++row) {
        expected[QStringLiteral("F%1").arg(row)] = green;
    }
    // One root, five capabilities and nineteen groups make 25 coloured cells.
    ASSERT_EQ(expected.size(), 25u);
    // every cell of the grade columns, coloured exactly where the map says
    for (const QChar column : {u'B', u'D', u'F'}) {
        // Rows 1 to 22 of each column are all checked, so any cell missing from the map must have
        // no fill.
        for (int row = 1; row <= 22; ++row) {
            const QString reference = column + QString::number(row);
            const auto found = expected.find(reference);
            EXPECT_EQ(sheet.cell(reference).fill, found == expected.end() ? QString() : found->second)
                << reference.toStdString();
        }
    }
    // the template's texts are kept
    EXPECT_EQ(sheet.cell(QStringLiteral("A2")).text, QStringLiteral("区域应急能力"));
    EXPECT_EQ(sheet.cell(QStringLiteral("C6")).text, QStringLiteral("应急准备能力"));
    EXPECT_EQ(sheet.cell(QStringLiteral("E2")).text, QStringLiteral("危险辨识"));
    EXPECT_EQ(sheet.cell(QStringLiteral("E20")).text, QStringLiteral("物资保障"));

    // a second export reuses the stored results: a group score changed by hand shows
    project.db().execute("UPDATE 应急能力 SET 得分=1 WHERE 指标代码='C54'");
    // Rolling up from the leaves again would bring C54 back to 5. The red fill on F20, the last
    // group's cell, shows that this export grades the stored group score.
    window->mnu_yjout_Click();
    const auto again = quarnel::test::readWorkbookIndependently(copy);
    ASSERT_TRUE(again.error.isEmpty());
    EXPECT_EQ(again.sheets.at(0).cell(QStringLiteral("F20")).fill, QStringLiteral("FF0000"));
    EXPECT_EQ(again.sheets.at(0).cell(QStringLiteral("F3")).fill, QStringLiteral("FF8C01"))
        << "every export starts from the template";
}

// Every leaf is 3, so the roll-up runs and stores C11 as 3 before the export reaches the folder
// blocking the workbook's name.
TEST_F(Questionnaire, AFailedExportLeavesNoFinishedLookingCopy)
{
    project.db().execute("UPDATE 应急能力 SET 得分=3 WHERE length(指标代码)=4");
    // a folder of the workbook's name: refused by name, nothing written over it
    fs::create_directories(project.folder() / "应急能力评价结果.xlsx" / "inside");
    load(project);
    // The message names the path as a folder. Nothing is opened, and the folder keeps its
    // contents.
    dialogs.expectMessage(QStringLiteral("“应急能力评价结果.xlsx”是一个文件夹"));
    window->mnu_yjout_Click();
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
    EXPECT_TRUE(fs::is_directory(project.folder() / "应急能力评价结果.xlsx" / "inside"));
    EXPECT_EQ(score("C11"), Value(3.0)) << "the roll-up stays written";
}

// The program folder copy has no template, so the export cannot copy it. The roll-up is written
// first, so the stored scores stay and the root is above 0.
TEST_F(Questionnaire, AMissingTemplateIsReportedAfterTheRollUp)
{
    quarnel::test::ProgramFolderCopy program;
    fs::remove(program / "应急能力评价结果.xlsx");
    // The fixture's window is replaced with one that reads its program files from the copy.
    // Form_Load must succeed before the project is loaded.
    window = std::make_unique<quarnel::Formtest>(dialogs, program.qpath());
    ASSERT_TRUE(window->Form_Load());
    project.db().execute("UPDATE 应急能力 SET 得分=2 WHERE length(指标代码)=4");
    load(project);
    // The expected text includes the template's full path and a trailing space. Only this one
    // message may appear.
    dialogs.expectMessage(program.qpath() + QStringLiteral("/应急能力评价结果.xlsx,文件复制失败，不能输出表！ "));
    window->mnu_yjout_Click();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
    EXPECT_FALSE(fs::exists(project.folder() / "应急能力评价结果.xlsx"));
    EXPECT_EQ(score("C11"), Value(2.0)) << "the roll-up stays written";
    EXPECT_GT(score("00").toDouble(), 0) << "the next export reuses it";
}

// A project that lies in the program folder would have the result workbook written over the
// template of the same name: refused by name, the template stays as it was, nothing is shown.
TEST_F(Questionnaire, TheResultWorkbookNeverReplacesItsTemplate)
{
    quarnel::test::ProgramFolderCopy program;
    const fs::path workbookTemplate = program / "应急能力评价结果.xlsx";
    fs::remove(workbookTemplate); // a file of this folder, not a link to the build's
    fs::copy_file(quarnel::test::programFolder() / "应急能力评价结果.xlsx", workbookTemplate);
    // The template's bytes are taken before the export so they can be compared afterwards.
    const std::string before = quarnel::test::fileBytes(workbookTemplate);
    window = std::make_unique<quarnel::Formtest>(dialogs, program.qpath());
    ASSERT_TRUE(window->Form_Load());
    project.db().execute("UPDATE 应急能力 SET 得分=3 WHERE length(指标代码)=4");
    project.addMapPicture();
    project.close();
    // The project database and map picture are copied into the program folder. The project then
    // shares the template's folder, so the result workbook would take the template's path.
    for (const char* file : {"voxdball.mdb", "MAP.BMP"})
        fs::copy_file(project.folder() / file, program / file);
    window->projectDbPath = QString::fromStdString((program / "voxdball.mdb").string());
    ASSERT_TRUE(window->LoadProject());

    const QString says = QStringLiteral(
        "“应急能力评价结果.xlsx”是程序的表格模板，导出不能替换它。本项目在程序文件夹里，请把项目移到其他文件夹后再试！");
    dialogs.expectMessage(says);
    window->mnu_yjout_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{says});
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
    // Comparing against the bytes taken earlier shows the template file was left untouched.
    EXPECT_TRUE(quarnel::test::sameBytes(before, quarnel::test::fileBytes(workbookTemplate)));
}

// Text typed into the editable score list is never copied. The cell keeps 0没有填写, no change is
// marked and the list gains no item.
TEST_F(Questionnaire, TypedTextNeverReachesTheGrid)
{
    load(project);
    FormYJNL* form = openForm();
    form->LblC_Click(2, 0);
    form->GridYJ->setCurrentCell(1, 1);
    form->GridYJ_Click();
    EXPECT_EQ(form->Cmbyj->currentText(), QStringLiteral("0没有填写"));
    form->Cmbyj->setEditText(QStringLiteral("9满分"));
    form->Cmbyj_Click();
    EXPECT_EQ(quarnel::cellText(form->GridYJ, 1, 1), QStringLiteral("0没有填写"));
    EXPECT_EQ(form->CMDsave->text(), QStringLiteral("关闭"));
    EXPECT_EQ(form->Cmbyj->count(), 6) << "the list keeps its six scores";
    EXPECT_EQ(form->Cmbyj->insertPolicy(), QComboBox::NoInsert);

    // the score list placed over another leaf shows that leaf's score as its choice
    choose(*form, 2, 4);
    form->GridYJ->setCurrentCell(1, 1);
    form->GridYJ_Click();
    EXPECT_EQ(form->Cmbyj->currentIndex(), 0);
    form->GridYJ->setCurrentCell(2, 1);
    form->GridYJ_Click();
    EXPECT_EQ(form->Cmbyj->currentIndex(), 4);
}
