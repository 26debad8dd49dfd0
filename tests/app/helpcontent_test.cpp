// The help that F1 opens tells a newcomer what is there: every menu command the window
// shows, and the files the program writes under their real names.
#include "calc/consequencetable.h"
#include "map/mappicture.h"
#include "platform/core/numtext.h"
#include "risk/riskreadout.h"
#include "risk/societalrisk.h"
#include "support/formtestfixture.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
    for (const auto& entry : fs::directory_iterator(test::programFolder() / "help")) {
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

// The help's table of the menus lists each menu's entries: every entry a window shows in a
// menu of the bar stands in that menu's row under the caption the window gives it, as one
// item of the row's list (not merely somewhere in the help: "关闭程序" holds "关闭").
TEST_F(HelpContent, TheMenuTableListsEachMenusEntriesByTheirCaptions)
{
    const QString html = QString::fromStdString(helpHtml());
    const qsizetype start = html.indexOf(QStringLiteral("<h2>菜单的组织</h2>"));
    ASSERT_GE(start, 0);
    const QString table = html.mid(start, html.indexOf(QStringLiteral("</table>"), start) - start);
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    static const QRegularExpression separators(QStringLiteral("[、，（）；]"));
    std::map<QString, QStringList> items; // menu → the items of the first sentence of its row
    for (auto match = row.globalMatch(table); match.hasNext();) {
        const auto m = match.next();
        const QString list = m.captured(2).section(QStringLiteral("。"), 0, 0);
        QStringList listed;
        for (const QString& item : list.split(separators, Qt::SkipEmptyParts))
            listed << item.trimmed();
        items[m.captured(1)] = listed;
    }
    int menus = 0;
    for (QAction* action : window->menuBar()->actions()) {
        if (!action->isVisible() || action->menu() == nullptr)
            continue;
        const QString menu = plainCaption(action->text());
        ++menus;
        ASSERT_TRUE(items.count(menu)) << menu.toStdString() << " has no row in the help's menu table";
        QStringList entries;
        visibleCaptions(action->menu()->actions(), entries);
        for (const QString& entry : entries)
            EXPECT_TRUE(items[menu].contains(entry))
                << "the row of " << menu.toStdString() << " does not list " << entry.toStdString() << ": "
                << items[menu].join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_GE(menus, 4) << "文件, 信息管理, 风险评估 and 帮助";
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

    // the example of the format is a text the read-out writes: its number written back as the
    // read-out writes it gives the same text
    static const QRegularExpression example(QStringLiteral("格式如 ([-+.0-9A-Za-z]+)"));
    const auto match = example.match(QString::fromStdString(section));
    ASSERT_TRUE(match.hasMatch()) << "the section shows an example of the format";
    const std::string shown = match.captured(1).toStdString();
    const std::optional<float> number = numtext::parseSingle(shown);
    ASSERT_TRUE(number) << shown;
    EXPECT_EQ(numtext::format(*number, "0.00E+"), shown) << "the read-out never writes " << shown;
}

//! The help's text cut into sentences; a table cell or a paragraph ends a sentence too.
QStringList helpSentences(const QString& html)
{
    static const QRegularExpression end(QStringLiteral("。|</td>|</p>|</li>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList sentences;
    for (const QString& piece : html.split(end, Qt::SkipEmptyParts))
        sentences << QString(piece).remove(tag).trimmed();
    return sentences;
}

// The lists' pop-up menus open on the release of any mouse button, the left one included: the
// help says so wherever it tells how they open, not "单击鼠标右键" alone.
TEST_F(HelpContent, TheListsMenusOpenOnAnyMouseButtonAsTheHelpSays)
{
    const struct {
        const char* list;
        const char* menu;
    } lists[] = {{"Listqy", "mnu_qy"}, {"Listwxy", "mnu_wxy"}, {"Listren", "mnu_ren"}};
    window->EnableMainCommands(true); // as a project's load leaves them: the lists answer the mouse
    for (const auto& each : lists) {
        QWidget* viewport = control<QListWidget>(QString::fromLatin1(each.list))->viewport();
        auto* menu = control<QMenu>(QString::fromLatin1(each.menu));
        ASSERT_FALSE(menu->isVisible()) << each.menu;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        EXPECT_TRUE(menu->isVisible()) << "the left button over " << each.list << " opens " << each.menu;
        menu->hide();
    }

    int told = 0;
    for (const QString& sentence : helpSentences(QString::fromStdString(helpHtml()))) {
        const bool namesAMenu = sentence.contains(QStringLiteral("快捷菜单")) ||
                                sentence.contains(QStringLiteral("企业菜单")) ||
                                sentence.contains(QStringLiteral("危险源菜单")) ||
                                sentence.contains(QStringLiteral("人口区域菜单"));
        if (!namesAMenu || !(sentence.contains(QStringLiteral("弹出")) || sentence.contains(QStringLiteral("打开"))))
            continue;
        ++told;
        EXPECT_TRUE(sentence.contains(QStringLiteral("任一鼠标键"))) << "tells of one button only: " << sentence.toStdString();
    }
    EXPECT_GE(told, 2) << "the help tells how the menus open";
}

// What the map shows where the CAD reference point was picked: the pointer's marker stroke,
// in the colour the window draws it; the datum cross is in the DXF drawing only.
TEST_F(HelpContent, TheHelpSaysWhatTheMapKeepsAtTheCadPoint)
{
    const std::string html = helpHtml();
    const auto start = html.find("name=\"contour-export\"");
    ASSERT_NE(start, std::string::npos);
    const QString section = QString::fromStdString(html.substr(start, html.find("<h2>", start) - start));
    const struct {
        QColor colour;
        const char* name;
    } colours[] = {{Qt::blue, "蓝色"}, {Qt::green, "绿色"}, {Qt::red, "红色"}, {Qt::black, "黑色"}};
    QString marker;
    for (const auto& each : colours)
        if (window->Linebd->color() == each.colour)
            marker = QString::fromUtf8(each.name);
    ASSERT_FALSE(marker.isEmpty()) << "the marker stroke has a colour of the table";
    EXPECT_TRUE(section.contains(marker + QStringLiteral("短斜线")))
        << "the help does not say that the " << marker.toStdString() << " marker stroke stays at the picked point";
}

TEST(MakeExample, BuildsOnlyWhatTheProgramFolderNeeds)
{
    // `make -n` lists the commands without running them; every build it makes must name its
    // target, or the test programs are compiled too
    QProcess make;
    make.start(QStringLiteral("make"), {QStringLiteral("-n"), QStringLiteral("-C"), QString::fromStdString(test::sourceFolder().string()),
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
