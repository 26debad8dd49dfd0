// The menu paths that the program's messages point the analyst to ("请点击菜单[信息管理]->
// [地图管理]->…", "请到[信息管理]->[人口分布信息]中…") name menus that the main window has,
// in that order from the menu bar. Every string of the program's source is scanned, so a
// message that names a menu that is not there fails here.
#include "support/formtestfixture.h"
#include "support/sourcetext.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

using MenuPath = std::vector<std::string>;

//! The string literals of a C++ source, comments left out. Literals written one after the
//! other are one text, as the compiler joins them; a literal that goes on with "->[" goes on
//! from the text before it (a prompt printed as two lines reads as one).
std::vector<std::string> sourceTexts(const std::string& code)
{
    std::vector<std::string> texts;
    for (const test::SourceLiteral& literal : test::splitSource(code).literals) {
        static const QRegularExpression goesOn(QStringLiteral("^\\s*->\\["));
        const bool continues = !texts.empty() && goesOn.match(QString::fromStdString(literal.text)).hasMatch();
        if ((literal.joinsPrevious || continues) && !texts.empty())
            texts.back() += literal.text;
        else
            texts.push_back(literal.text);
    }
    return texts;
}

//! The menu paths named in a text: bracketed captions joined by "->" (a "菜单" and blanks may
//! stand between a caption and its arrow), or a bracketed caption after 请点击, 请点击菜单 or
//! 请到. A lone bracket elsewhere, such as the keys [回车] and [ESC], names no menu.
std::vector<MenuPath> menuPathsIn(const std::string& text)
{
    static const QRegularExpression caption(QStringLiteral("^\\[([^\\[\\]]+)\\]"));
    static const QRegularExpression arrow(QStringLiteral("^(菜单)?\\s*->\\s*(?=\\[)"));
    static const QRegularExpression leadIn(QStringLiteral("(请点击|请点击菜单|请到)$"));
    const QString all = QString::fromStdString(text);
    std::vector<MenuPath> paths;
    qsizetype at = 0;
    while ((at = all.indexOf(QLatin1Char('['), at)) >= 0) {
        MenuPath path;
        qsizetype end = at;
        while (true) {
            const auto name = caption.match(all.mid(end));
            if (!name.hasMatch())
                break;
            path.push_back(name.captured(1).toStdString());
            end += name.capturedLength();
            const auto next = arrow.match(all.mid(end));
            if (!next.hasMatch())
                break;
            end += next.capturedLength();
        }
        const bool named = leadIn.match(all.left(at)).hasMatch();
        if (path.size() > 1 || (path.size() == 1 && named))
            paths.push_back(path);
        at = std::max(end, at + 1);
    }
    return paths;
}

//! A caption as the user reads it: the accelerator ("文件&F", "新建项目&New") left out.
std::string plainCaption(const QString& text)
{
    static const QRegularExpression accelerator(QStringLiteral("&[A-Za-z]+$"));
    return QString(text).remove(accelerator).toStdString();
}

//! Whether `path` leads from the menu bar through visible entries of the window's menus.
bool pathExists(const QMenuBar& bar, const MenuPath& path)
{
    QList<QAction*> level = bar.actions();
    for (std::size_t i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : level)
            if (action->isVisible() && plainCaption(action->text()) == path[i])
                found = action;
        if (found == nullptr)
            return false;
        if (i + 1 < path.size()) {
            if (found->menu() == nullptr)
                return false;
            level = found->menu()->actions();
        }
    }
    return true;
}

std::string joined(const MenuPath& path)
{
    std::string text;
    for (const std::string& caption : path)
        text += (text.empty() ? "[" : "->[") + caption + "]";
    return text;
}

} // namespace

TEST(MenuPathsInTexts, ArrowsAndLeadInsMakePathsAndKeysDoNot)
{
    struct Case {
        const char* text;
        std::vector<MenuPath> paths;
    };
    const Case cases[] = {
        {"请点击菜单[区域现状信息]->[地图管理]->[加载新的地图图片]！",
         {{"区域现状信息", "地图管理", "加载新的地图图片"}}},
        {"项目缺少地图图片，请点击[地图管理]菜单 ->[加载新的地图图片]！", {{"地图管理", "加载新的地图图片"}}},
        {"请点击[地图管理]菜单", {{"地图管理"}}},
        {"没有危险源！请到[基础信息]->[危险源信息]中添加危险源。", {{"基础信息", "危险源信息"}}},
        {"区域气象条件没有数据，请到[信息管理]->[区域气象信息]中输入！", {{"信息管理", "区域气象信息"}}},
        {"提示：请用鼠标在图上确定下一个点，[回车]存盘 或 [ESC]取消。", {}},
        {"[甲]->[乙] 然后 [丙]->[丁]", {{"甲", "乙"}, {"丙", "丁"}}},
        {"请点击确定或取消。", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(menuPathsIn(c.text), c.paths);
    }
}

TEST(MenuPathsInTexts, PromptPrintedAsTwoLinesReadsAsOneText)
{
    const std::string code = "Pic1->print(QStringLiteral(\"请点击[信息管理]->[地图管理]菜单\"));\n"
                             "Pic1->print(QStringLiteral(\" ->[加载新的地图图片]！\"));\n"
                             "// \"[注释]->[不算]\"\n"
                             "message(\"甲\" \"乙\"); char q = '\"'; long k = 1'000;\n";
    const auto texts = sourceTexts(code);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "请点击[信息管理]->[地图管理]菜单 ->[加载新的地图图片]！");
    EXPECT_EQ(texts[1], "甲乙");
}

using MenuPaths = quarnel::test::FormtestFixture;

TEST_F(MenuPaths, PathsMustLeadFromTheMenuBarThroughVisibleEntries)
{
    const QMenuBar& bar = *window->menuBar();
    EXPECT_TRUE(pathExists(bar, {"信息管理", "地图管理", "加载新的地图图片"}));
    EXPECT_TRUE(pathExists(bar, {"信息管理", "区域气象信息"}));
    EXPECT_TRUE(pathExists(bar, {"风险评估", "风险结果输出", "个人风险等值线"}));
    EXPECT_FALSE(pathExists(bar, {"地图管理"})) << "a submenu is not on the menu bar";
    EXPECT_FALSE(pathExists(bar, {"信息管理", "点火源信息"})) << "hidden";
    EXPECT_FALSE(pathExists(bar, {"应急能力评估", "应急能力调查"})) << "hidden";
    EXPECT_FALSE(pathExists(bar, {"地图管理", "信息管理"})) << "out of order";
    EXPECT_FALSE(pathExists(bar, {"信息管理", "区域气象信息", "地图缩放"})) << "a command holds no entries";
    EXPECT_FALSE(pathExists(bar, {"基础信息", "人口区域"}));
}

TEST_F(MenuPaths, EveryMessageOfTheProgramNamesMenusTheWindowHas)
{
    const fs::path sources = quarnel::test::sourceFolder() / "src";
    std::vector<std::pair<std::string, MenuPath>> found;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream code;
        code << in.rdbuf();
        for (const std::string& text : sourceTexts(code.str()))
            for (const MenuPath& path : menuPathsIn(text))
                found.emplace_back(entry.path().filename().string() + ": " + text, path);
    }
    const QMenuBar& bar = *window->menuBar();
    std::set<std::string> named;
    for (const auto& [where, path] : found) {
        EXPECT_TRUE(pathExists(bar, path)) << where << "\n  names " << joined(path);
        named.insert(joined(path));
    }
    // the scan reads the messages it is meant to check
    for (const char* known : {"[信息管理]->[地图管理]->[加载新的地图图片]", "[信息管理]->[人口分布信息]",
                              "[信息管理]->[企业与危险源信息]"})
        EXPECT_TRUE(named.count(known)) << known << " not found in the program's messages";
}
