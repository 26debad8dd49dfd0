/*
 * Tests the conversion of classic "description|pattern" filter texts into Qt filters, the
 * ScriptedDialogs test double and QtDialogs' document opener. ScriptedDialogs answers each dialog
 * from a queue of scripted answers and records every dialog it shows. It fails the test when a
 * dialog arrives unscripted, when the kind, text or button does not match, or when a scripted
 * entry is still unused once the object is destroyed. QtDialogs hands a document to an external
 * opener program and reports success later, through the Qt event loop.
 */
#include "platform/dialogs.h"
#include "platform/qtdialogs.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace quarnel;
using quarnel::test::DialogKind;
using quarnel::test::ScriptedDialogs;

TEST(FileFilter, ClassicFiltersBecomeQtFilters)
{
    // Per the expectations, a pattern with no description becomes its own description, a bracketed
    // description is cut to the text before the bracket, and each pattern gets an upper-case twin,
    // e.g. "*.xls;*.doc" gives "*.xls *.XLS *.doc *.DOC". Entries are joined with ";;", and "*.*"
    // gets no twin.
    struct Case { const char* name; const char* classic; const char* qt; };
    const Case cases[] = {
        // filter texts as the program's commands write them
        {"project database", "*.mdb|*.mdb", "*.mdb (*.mdb *.MDB)"},
        {"bracketed description", "*.bmp(*.bmp)|*.bmp", "*.bmp (*.bmp *.BMP)"},
        {"two patterns in one entry", "*.XLS;*.DOC|*.xls;*.doc", "*.XLS;*.DOC (*.xls *.XLS *.doc *.DOC)"},
        {"two entries", "Pictures|*.jpg|All|*.*", "Pictures (*.jpg *.JPG);;All (*.*)"},
        {"pattern without description", "*.dxf", "*.dxf (*.dxf *.DXF)"},
        {"empty", "", ""},
    };
    // The case name goes into the failure message, so a failing case can be told apart from the
    // rest.
    for (const auto& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.classic)).toStdString(), c.qt) << c.name;
}

TEST(ScriptedDialogs, AnswersFromTheQueueAndRecordsEveryText)
{
    ScriptedDialogs dialogs;
    // The five answers are used in the order the dialogs are shown below; the text given with a
    // message answer is here a part of the message shown, e.g. "删除" inside "确定要删除该危险源吗？".
    dialogs.answerMessage(DialogAnswer::Yes, QStringLiteral("删除"));
    dialogs.expectMessage(QStringLiteral("完毕"));
    dialogs.answerInput(QStringLiteral("63965.58,192963.29"));
    dialogs.answerSaveFile(std::nullopt);
    dialogs.answerColour(QColor(Qt::red));

    EXPECT_TRUE(dialogs.askYesNo(QStringLiteral("确定要删除该危险源吗？")));
    dialogs.inform(QStringLiteral("个人风险等值线文件生成完毕："));
    EXPECT_EQ(dialogs.inputText(QStringLiteral("坐标"), {}, {}), QStringLiteral("63965.58,192963.29"));
    EXPECT_EQ(dialogs.saveFileName({}, QStringLiteral("/tmp"), QStringLiteral("*.bmp(*.bmp)|*.bmp"),
                                   QStringLiteral("x.bmp")),
              std::nullopt);
    EXPECT_EQ(dialogs.chooseColor(Qt::white), QColor(Qt::red));

    // Every one of the five queued answers was used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    // messages() holds only message-box texts; the input, save-file and colour dialogs appear in
    // shown() but not here.
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("确定要删除该危险源吗？"), QStringLiteral("个人风险等值线文件生成完毕：")}));
    // One record per dialog, in the order shown: index 0 is askYesNo with Yes/No buttons, and
    // index 3 is the save-file dialog, which keeps the proposed file name.
    ASSERT_EQ(dialogs.shown().size(), 5u);
    EXPECT_EQ(dialogs.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.shown()[3].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs.shown()[3].fileName, QStringLiteral("x.bmp"));
}

TEST(ScriptedDialogs, UnexpectedDialogFailsTheTestAndChoosesNothing)
{
    ScriptedDialogs dialogs;
    // Starts as Yes, so the check below proves an unscripted box returned No rather than leaving
    // the value untouched.
    DialogAnswer answer = DialogAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = dialogs.message(QStringLiteral("确定吗？"), {}, MessageButtons::YesNo,
                                                     MessageIcon::Question),
                            "unexpected message box");
    EXPECT_EQ(answer, DialogAnswer::No);
    // Starts as "x" for the same reason: an unscripted open-file dialog must return nullopt.
    std::optional<QString> path = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(path = dialogs.openFileName({}, {}, QStringLiteral("*.mdb|*.mdb"), {}),
                            "unexpected open-file dialog");
    EXPECT_EQ(path, std::nullopt);
    // Unscripted dialogs are still recorded in shown().
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST(ScriptedDialogs, WrongTextKindOrButtonFailsTheTest)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("数据库打开失败"));
    // The failure message names the text that was expected; clearScript empties the queue so the
    // next part starts with nothing scripted.
    EXPECT_NONFATAL_FAILURE(dialogs.inform(QStringLiteral("另一个消息")), "数据库打开失败");
    dialogs.clearScript();

    dialogs.answerInput(QStringLiteral("1"));
    // An input answer is queued but a message box comes, so the kind mismatch fails the test.
    EXPECT_NONFATAL_FAILURE(dialogs.inform(QStringLiteral("x")), "expected input box");
    dialogs.clearScript();

    dialogs.answerMessage(DialogAnswer::Yes);
    // Yes is scripted for an inform box, which offers only OK, so the answer is not one of its
    // buttons.
    EXPECT_NONFATAL_FAILURE(dialogs.inform(QStringLiteral("OK only")), "not a button");
}

TEST(ScriptedDialogs, UnusedAnswerFailsTheTestAtTheEnd)
{
    // The unused-entry check runs when the object is destroyed, so its whole lifetime sits inside
    // the block that catches the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("计算完毕"));
        },
        "was never shown");
}

TEST(ScriptedDialogs, DocumentsAreRecordedNotOpened)
{
    ScriptedDialogs dialogs;
    std::vector<bool> reports;
    auto note = [&reports](bool opened) { reports.push_back(opened); };
    // Documents are only recorded. The callback, when one is given, gets the success value set by
    // setOpenDocumentSucceeds, which is true until it is changed.
    dialogs.openDocument(QStringLiteral("/p/事故后果表.xlsx"), note);
    dialogs.setOpenDocumentSucceeds(false);
    dialogs.openDocument(QStringLiteral("/p/b.doc"), note);
    dialogs.openDocument(QStringLiteral("/p/c.doc")); // nobody waits for the report
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    // All three paths are recorded, including the one passed without a callback.
    EXPECT_EQ(dialogs.openedDocuments().size(), 3);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The opener's exit status decides the report: 0 means opened; a nonzero exit or a program that
// cannot be started means not opened.
TEST(QtDialogs, TheDesktopsOpenerIsWatchedWithoutBlocking)
{
    struct Case {
        const char* name;
        const char* opener;
        bool opened;
    } cases[] = {
        {"an opener that exits with 0", "/bin/true", true},
        {"an opener that fails, as xdg-open without a method", "/bin/false", false},
        {"no opener installed", "/nonexistent/xdg-open", false},
    };
    for (const auto& c : cases) {
        QtDialogs dialogs;
        dialogs.setDocumentOpener(QString::fromUtf8(c.opener));
        std::optional<bool> report;
        dialogs.openDocument(QStringLiteral("/p/事故后果表OK.xlsx"), [&report](bool opened) { report = opened; });
        // An empty report right after the call shows the callback is never run before openDocument
        // returns.
        EXPECT_FALSE(report.has_value()) << c.name << ": the call returns before the opener has ended";
        // the event loop brings the report; the bound only keeps a lost report from hanging the suite
        QElapsedTimer waited;
        waited.start();
        // Each pass waits up to 100 ms for events; the loop ends when the report arrives or after
        // 60 seconds.
        while (!report && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        ASSERT_TRUE(report.has_value()) << c.name;
        EXPECT_EQ(*report, c.opened) << c.name;
    }
}
