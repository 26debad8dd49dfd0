// The information document of an enterprise: attaching a copy into the project folder
// and opening it, driven through the button beside the enterprise list.
#include "basedatawindow.h"

#include "basedata/enterprisedocument.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using basedata::test::BaseDataWindow;
namespace fs = std::filesystem;

namespace {

// Writes the content byte for byte and replaces any earlier content, so readFile later compares
// exactly what the test put there.
void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Reads the whole file through its stream buffer. A file that cannot be opened reads as an empty
// string, so an expectation fails instead of throwing.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Converts through the narrow native string, the same form in which the expected dialog and
// document paths are compared.
QString qpath(const fs::path& path) { return QString::fromStdString(path.string()); }

//! Files of the folder whose names begin with "." (a staged copy left behind would show here).
int hiddenFiles(const fs::path& folder)
{
    int count = 0;
    // Looks only at the folder's direct entries, not into subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().starts_with(".") ? 1 : 0;
    }
    return count;
}

}  // namespace

// Each test starts with two enterprises, so Listqy row 1 is first and row 2 is second, with row 0
// the whole-region item. Documents are chosen from a Docs folder outside the project.
class EnterpriseDocument : public BaseDataWindow {
protected:
    void SetUp() override
    {
        BaseDataWindow::SetUp();
        first = addEnterprise("甲化工厂");
        second = addEnterprise("乙化工厂");
        // Chosen files live outside the project folder, so an attach has to make a real copy and
        // cannot find the file already in place.
        sources = outside.path() / "Docs";
        fs::create_directories(sources);
    }
    //! Opens the project and selects enterprise row `row` of Listqy.
    void openAndSelect(int row)
    {
        openProject();
        pick(control<QListWidget>("Listqy"), row);
    }
    // The button's text is its mode: "加载企业信息" attaches a document and "调出企业信息" opens the recorded
    // one.
    QString caption() { return control<QPushButton>("CMDSHEET")->text(); }
    // Reads the 信息文件 column of the enterprise with this id, the bare name its copy was stored
    // under.
    std::string recorded(int id)
    {
        return db().scalar("SELECT 信息文件 FROM 企业 WHERE id=?", {id}).toText();
    }
    fs::path folder() const { return project.folder(); }

    int first = 0;
    int second = 0;
    quarnel::test::TempFolder outside;
    fs::path sources;
};

TEST_F(EnterpriseDocument, AttachingCopiesUnderTheUpperCasedNameAndOpensTheCopy)
{
    // The dialog's answer is queued before the click, because the click shows the open-file dialog
    // and takes the queued answer.
    writeFile(sources / "report.xls", "new report");
    openAndSelect(1);
    EXPECT_EQ(caption(), QStringLiteral("加载企业信息"));
    dialogs.answerOpenFile(qpath(sources / "report.xls"));
    click("CMDSHEET");

    ASSERT_EQ(dialogs.shown().size(), 1u);
    // Only one dialog is shown: the open-file dialog, filtered to xls and doc in either case,
    // starting in the project folder with no preset name.
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("*.XLS;*.DOC|*.xls;*.doc"));
    EXPECT_EQ(dialogs.shown()[0].folder, window->projectFolder);
    EXPECT_EQ(dialogs.shown()[0].fileName, QString());
    // Only the name part is upper-cased, so report.xls arrives as REPORT.XLS with its content
    // unchanged, and the chosen file is not moved.
    EXPECT_EQ(readFile(folder() / "REPORT.XLS"), "new report");
    EXPECT_TRUE(fs::exists(sources / "report.xls")) << "the chosen file stays where it was";
    // After the attach the record holds the bare name, the caption turns to "open" and the copy
    // itself is opened at once, with no hidden staged file left.
    EXPECT_EQ(recorded(first), "REPORT.XLS");
    EXPECT_EQ(caption(), QStringLiteral("调出企业信息"));
    EXPECT_EQ(dialogs.openedDocuments(), QStringList{qpath(folder() / "REPORT.XLS")});
    EXPECT_EQ(hiddenFiles(folder()), 0);

    // opened again through the caption's other state
    click("CMDSHEET");
    // openedDocuments records every opening in order, so the second click adds a second entry for
    // the same copy without showing any dialog.
    ASSERT_EQ(dialogs.openedDocuments().size(), 2);
    EXPECT_EQ(dialogs.openedDocuments().back(), qpath(folder() / "REPORT.XLS"));
}

// A copy is named by its file name only, so two enterprises that choose the same name share one
// file. Attaching for the second one overwrites what the first recorded too.
TEST_F(EnterpriseDocument, AttachingOverAnExistingCopyReplacesTheSharedCopy)
{
    writeFile(folder() / "REPORT.XLS", "old report");
    db().execute("UPDATE 企业 SET 信息文件='REPORT.XLS' WHERE id=?", {first});
    // "Report.Xls" differs only in case and still maps to REPORT.XLS.
    writeFile(sources / "Report.Xls", "new report");
    openAndSelect(2);
    dialogs.answerOpenFile(qpath(sources / "Report.Xls"));
    click("CMDSHEET");
    EXPECT_EQ(readFile(folder() / "REPORT.XLS"), "new report");
    EXPECT_EQ(recorded(second), "REPORT.XLS");
    EXPECT_EQ(recorded(first), "REPORT.XLS") << "both enterprises now open the new document";
    EXPECT_EQ(hiddenFiles(folder()), 0);
}

// Names that clash with the project's own files get a "-2" suffix: the map picture MAP.BMP, a
// layout drawing recorded in 布局图, and the project database's name.
TEST_F(EnterpriseDocument, ADocumentNeverTakesTheFileOfAPictureOrOfTheProjectDatabase)
{
    writeFile(folder() / "PLAN.BMP", "the second enterprise's drawing");
    db().execute("UPDATE 企业 SET 布局图='PLAN.BMP' WHERE id=?", {second});
    openAndSelect(1); // the map picture MAP.BMP comes with the project
    const std::string map = readFile(folder() / "MAP.BMP");

    struct Case {
        int row;            //!< the enterprise's row in Listqy
        const char* chosen; //!< the file name chosen, in the folder of the chosen documents
        const char* stored; //!< the name the copy gets
    };
    // Worked case 2: case 1 recorded MAP-2.BMP for the first enterprise. The second enterprise
    // choosing MAP.bmp therefore also lands on MAP-2.BMP and overwrites that shared copy.
    const Case cases[] = {
        {1, "map.bmp", "MAP-2.BMP"},           // the regional map's name
        {2, "MAP.bmp", "MAP-2.BMP"},           // the same name: the shared copy is replaced
        {1, "Plan.bmp", "PLAN-2.BMP"},         // a layout drawing's name
        {1, "voxdball.mdb", "VOXDBALL-2.MDB"}, // the project database's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::string content = std::string("document chosen as ") + c.chosen;
        writeFile(sources / c.chosen, content);
        pick(control<QListWidget>("Listqy"), c.row);
        // After a successful attach the caption reads "open". Resetting the text sends the next
        // click back into attach mode.
        control<QPushButton>("CMDSHEET")->setText(QStringLiteral("加载企业信息")); // attach, not open
        dialogs.answerOpenFile(qpath(sources / c.chosen));
        // Counted before the click so that each case checks for exactly one new opening.
        const auto openedBefore = dialogs.openedDocuments().size();
        click("CMDSHEET");
        EXPECT_EQ(recorded(c.row == 1 ? first : second), c.stored);
        EXPECT_EQ(readFile(folder() / c.stored), content);
        ASSERT_EQ(dialogs.openedDocuments().size(), openedBefore + 1) << "the copy is opened";
        EXPECT_EQ(dialogs.openedDocuments().back(), qpath(folder() / c.stored));
    }
    // This record was left by case 2.
    EXPECT_EQ(recorded(second), "MAP-2.BMP");
    // The clashing originals keep their content, and the database still holds its two enterprise
    // rows, so none of them was overwritten by a copy.
    EXPECT_EQ(readFile(folder() / "MAP.BMP"), map);
    EXPECT_EQ(readFile(folder() / "PLAN.BMP"), "the second enterprise's drawing");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 企业").toInt(), 2) << "the project database is the project's";
    EXPECT_EQ(db().scalar("SELECT 布局图 FROM 企业 WHERE id=?", {second}).toText(), "PLAN.BMP");
    EXPECT_EQ(hiddenFiles(folder()), 0);
}

// A chosen file that already is the copy under its target name is recorded and opened without
// being copied onto itself.
TEST_F(EnterpriseDocument, ChoosingTheCopyItselfCopiesNothing)
{
    writeFile(folder() / "PLAN.DOC", "plan");
    openAndSelect(1);
    dialogs.answerOpenFile(qpath(folder() / "PLAN.DOC"));
    click("CMDSHEET");
    EXPECT_EQ(readFile(folder() / "PLAN.DOC"), "plan");
    EXPECT_EQ(recorded(first), "PLAN.DOC");
    EXPECT_EQ(caption(), QStringLiteral("调出企业信息"));
    EXPECT_EQ(dialogs.openedDocuments().size(), 1);
}

// Each failure here shows one message and leaves the old copy, the attach caption and the record
// untouched, opening nothing.
TEST_F(EnterpriseDocument, AFailedAttachLeavesRecordCaptionAndOldCopy)
{
    writeFile(folder() / "REPORT.XLS", "old report");
    db().execute("UPDATE 企业 SET 信息文件='OLD.XLS' WHERE id=?", {first});
    writeFile(sources / "report.xls", "new report");
    openAndSelect(1);
    // The caption follows whether the recorded file exists in the project folder, not merely
    // whether a name is recorded.
    ASSERT_EQ(caption(), QStringLiteral("加载企业信息")) << "OLD.XLS is not in the project folder";

    struct Case {
        const char* name;
        std::function<void()> arrange;
        fs::path chosen;
    };
    // The third case moves the row to id 99, so the window's stored id matches no row and the
    // record update has nothing to change. It runs last, so the moved row affects no other case.
    const Case cases[] = {
        {"the chosen file has gone", [] {}, sources / "missing.xls"},
        {"a folder chosen", [] {}, sources},
        {"the enterprise row has gone", [&] { db().execute("UPDATE 企业 SET id=99 WHERE id=?", {first}); },
         sources / "report.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        dialogs.answerOpenFile(qpath(c.chosen));
        dialogs.expectMessage(QStringLiteral("企业信息文件加载失败！"));
        click("CMDSHEET");
        EXPECT_EQ(readFile(folder() / "REPORT.XLS"), "old report");
        EXPECT_EQ(caption(), QStringLiteral("加载企业信息"));
        EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
        EXPECT_EQ(hiddenFiles(folder()), 0) << "no staged copy is left behind";
    }
    // No row, including the moved one, ever recorded REPORT.XLS.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 企业 WHERE 信息文件='REPORT.XLS'").toInt(), 0);
}

// A directory occupying REPORT.XLS keeps the copy from taking its name. The attach fails, the
// record stays empty and the directory with its content is untouched.
TEST_F(EnterpriseDocument, ACopyThatCannotTakeItsNameLeavesTheRecord)
{
    fs::create_directories(folder() / "REPORT.XLS" / "inside");
    writeFile(sources / "report.xls", "new report");
    openAndSelect(1);
    dialogs.answerOpenFile(qpath(sources / "report.xls"));
    dialogs.expectMessage(QStringLiteral("企业信息文件加载失败！"));
    click("CMDSHEET");
    EXPECT_EQ(recorded(first), "");
    EXPECT_TRUE(fs::is_directory(folder() / "REPORT.XLS" / "inside"));
    EXPECT_EQ(hiddenFiles(folder()), 0);
}

// The first enterprise already owns REPORT.XLS and the second attaches a file of the same name, so
// the new copy would replace the shared one.
TEST_F(EnterpriseDocument, AFailingCommitKeepsTheOldDocument)
{
    writeFile(folder() / "REPORT.XLS", "old report");
    db().execute("UPDATE 企业 SET 信息文件='REPORT.XLS' WHERE id=?", {first});
    writeFile(sources / "report.xls", "new report");
    // a deferred foreign key that the row's update breaks: the commit itself fails
    db().executeScript(
        "CREATE TABLE 父 (id INTEGER PRIMARY KEY);"
        "CREATE TABLE 子 (父id INTEGER REFERENCES 父(id) DEFERRABLE INITIALLY DEFERRED);"
        "CREATE TRIGGER 企业改 AFTER UPDATE ON 企业 BEGIN INSERT INTO 子 VALUES (99); END;");
    // Every update of 企业 inserts a 子 row that points at a missing 父 row. Because the key is
    // deferred, the check fails at commit rather than at the update statement.
    openAndSelect(2);
    window->projectDb->executeScript("PRAGMA foreign_keys = ON;");
    dialogs.answerOpenFile(qpath(sources / "report.xls"));
    dialogs.expectMessage(QStringLiteral("企业信息文件加载失败！"));
    click("CMDSHEET");
    // When the commit fails, the replaced file has to be back in place so the first enterprise
    // still opens its old document.
    EXPECT_EQ(readFile(folder() / "REPORT.XLS"), "old report") << "the first enterprise's document is kept";
    EXPECT_EQ(recorded(first), "REPORT.XLS");
    EXPECT_EQ(recorded(second), "");
    EXPECT_EQ(caption(), QStringLiteral("加载企业信息"));
    EXPECT_TRUE(dialogs.openedDocuments().isEmpty());
    EXPECT_EQ(hiddenFiles(folder()), 0) << "no staged or set-aside copy is left behind";
}

TEST_F(EnterpriseDocument, CancelledDialogChangesNothing)
{
    openAndSelect(1);
    // An empty answer cancels the dialog, so nothing is copied or recorded.
    dialogs.answerOpenFile(std::nullopt);
    click("CMDSHEET");
    EXPECT_EQ(caption(), QStringLiteral("加载企业信息"));
    EXPECT_EQ(recorded(first), "");
}

// Opening uses the recorded value only as the bare name of an existing file in the project folder.
// A path with separators, an absolute path, a missing file and a NULL value all make the click do
// nothing.
TEST_F(EnterpriseDocument, OpeningUsesOnlyABareNameInTheProjectFolder)
{
    writeFile(outside.path() / "SECRET.XLS", "elsewhere");
    writeFile(folder() / "REPORT.XLS", "report");
    db().execute("UPDATE 企业 SET 信息文件='REPORT.XLS' WHERE id=?", {first});
    openAndSelect(1);
    // The record is changed below without reselecting, so each click takes the open path. shown()
    // staying empty shows that no attach dialog appears either.
    ASSERT_EQ(caption(), QStringLiteral("调出企业信息"));

    struct Case {
        const char* name;
        quarnel::db::Value recorded;
    };
    const Case cases[] = {
        {"a relative path out of the folder", quarnel::db::Value("../SECRET.XLS")},
        {"an absolute path", quarnel::db::Value((outside.path() / "SECRET.XLS").string())},
        {"a deleted copy", quarnel::db::Value("GONE.XLS")},
        {"no document recorded", quarnel::db::Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE 企业 SET 信息文件=? WHERE id=?", {c.recorded, first});
        click("CMDSHEET");
        EXPECT_TRUE(dialogs.openedDocuments().isEmpty()) << "a click does nothing";
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(EnterpriseDocument, ADocumentNoApplicationTakesIsReported)
{
    writeFile(folder() / "REPORT.XLS", "report");
    db().execute("UPDATE 企业 SET 信息文件='REPORT.XLS' WHERE id=?", {first});
    openAndSelect(1);
    // Makes the next document opening report failure, as when no application takes the file. The
    // message appears and the caption stays in open mode.
    dialogs.setOpenDocumentSucceeds(false);
    dialogs.expectMessage(QStringLiteral("打开文件失败！"));
    click("CMDSHEET");
    EXPECT_EQ(caption(), QStringLiteral("调出企业信息"));
}

TEST(EnterpriseDocumentName, OnlyTheFileNameIsUpperCased)
{
    // Either separator ends the folder part. Chinese characters have no upper case and stay as
    // they are.
    EXPECT_EQ(basedata::documentTargetName("/home/analyst/Docs/report.xls"), "REPORT.XLS");
    EXPECT_EQ(basedata::documentTargetName("C:\\Docs\\plan.doc"), "PLAN.DOC");
    EXPECT_EQ(basedata::documentTargetName("企业资料.xls"), "企业资料.XLS");
}
