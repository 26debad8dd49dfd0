// The help that F1 opens tells a newcomer what is there: every menu command the window
// shows, and the files the program writes under their real names.
#include "calc/consequencetable.h"
#include "platform/core/numtext.h"
#include "risk/riskreadout.h"
#include "risk/societalrisk.h"
#include "support/formtestfixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

//! Every .html page of the help folder in the program folder, one after the other.
std::string helpHtml()
{
    std::string all;
    for (const auto& entry : fs::directory_iterator(fs::path(QUARNEL_PROGRAM_DIR) / "help")) {
        if (entry.path().extension() != ".html")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

//! A caption as the user reads it: the accelerator ("文件&F", "新建项目&New") left out.
QString plainCaption(const QString& text)
{
    static const QRegularExpression accelerator(QStringLiteral("&[A-Za-z]+$"));
    return QString(text).remove(accelerator);
}

//! The captions of the visible entries of `actions` and of their visible submenus.
void visibleCaptions(const QList<QAction*>& actions, QStringList& out)
{
    for (QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        out << plainCaption(action->text());
        if (action->menu() != nullptr)
            visibleCaptions(action->menu()->actions(), out);
    }
}

} // namespace

using HelpContent = quarnel::test::FormtestFixture;

TEST_F(HelpContent, EveryVisibleMenuEntryIsNamedInTheHelp)
{
    QStringList captions;
    visibleCaptions(window->menuBar()->actions(), captions);
    // the pop-up menus of the lists (their own titles never show)
    for (const char* popup : {"mnu_wxy", "mnu_qy", "mnu_ren"})
        visibleCaptions(control<QMenu>(QString::fromLatin1(popup))->actions(), captions);
    ASSERT_GT(captions.size(), 30) << "the walk reaches the whole menu table";
    EXPECT_TRUE(captions.contains(QStringLiteral("确定实际距离"))) << "the captions as the window shows them";
    EXPECT_FALSE(captions.contains(QStringLiteral("应急能力调查"))) << "a hidden menu is not walked";

    const std::string html = helpHtml();
    ASSERT_FALSE(html.empty());
    for (const QString& caption : captions)
        EXPECT_NE(html.find(caption.toStdString()), std::string::npos) << caption.toStdString() << " is not in the help";
}

TEST_F(HelpContent, TheHelpNamesTheFilesTheProgramWrites)
{
    const std::string html = helpHtml();
    for (const char* name : {consequenceTableCopyName, risk::rankingWorkbookFile,
                             consequenceTableTemplateName, "个人风险等值线（CAD）.dxf", "make example"})
        EXPECT_NE(html.find(name), std::string::npos) << name << " is not in the help";
}

TEST_F(HelpContent, TheHelpSaysWhenEachTextOfThePointReadoutAppears)
{
    const std::string html = helpHtml();
    const auto start = html.find("name=\"risk-at-point\"");
    ASSERT_NE(start, std::string::npos);
    const std::string section = html.substr(start, html.find("<h2>", start) - start);
    // a node of zero risk answers with the number, not with the no-risk text
    const std::string zero = numtext::format(0.0f, "0.00E+");
    EXPECT_NE(section.find("“" + zero + "”"), std::string::npos) << zero << " is not explained";
    EXPECT_NE(section.find(std::string("“") + risk::noRiskText + "”"), std::string::npos);
}

TEST(MakeExample, BuildsOnlyWhatTheProgramFolderNeeds)
{
    // `make -n` lists the commands without running them; every build it makes must name its
    // target, or the test programs are compiled too
    QProcess make;
    make.start(QStringLiteral("make"), {QStringLiteral("-n"), QStringLiteral("-C"), QStringLiteral(QUARNEL_SOURCE_DIR),
                                        QStringLiteral("example"), QStringLiteral("BUILD_DIR=/nonexistent-build")});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(make.readAllStandardOutput()).split(QLatin1Char('\n'));
    int builds = 0;
    for (const QString& line : lines) {
        if (!line.contains(QStringLiteral("cmake --build")))
            continue;
        ++builds;
        EXPECT_TRUE(line.contains(QStringLiteral("--target"))) << "builds everything: " << line.toStdString();
    }
    EXPECT_GE(builds, 2) << "the program and the example";
}
