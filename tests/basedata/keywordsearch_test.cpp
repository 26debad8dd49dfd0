// Finding enterprises and population areas by keyword: the wildcard match itself and
// the find panel of the main window.
#include "basedatawindow.h"

#include "basedata/keywordsearch.h"

#include <QLabel>

using basedata::test::BaseDataWindow;

// findKeywordItem returns the index of the first item, from the start index on, where the key
// matches anywhere in the text, or -1 if none does. Letters keep their case. ? is one character, #
// one digit, * any run, and [..] a set with ! for negation and ranges. "[[]" is a literal bracket,
// "[" or an unclosed set matches nothing, and a lone "]" is literal.
TEST(KeywordMatch, WildcardsOfTheKeyKeepTheirMeaning)
{
    const std::vector<std::string> items = {"全部企业(共4家)", "甲化工厂", "乙化工厂 ★", "Abc厂3号", "abc厂", "[旧]仓库"};
    struct Case {
        const char* name;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"plain part of a name, lowest index", "化工", 1},
        {"second enterprise", "乙", 2},
        {"letter case counts", "abc", 4},
        {"upper case finds only upper case", "ABC", -1},
        {"# is any digit", "#", 3},
        {"? is any character", "?", 1},
        {"* inside the key", "甲*厂", 1},
        {"a set of characters", "[乙丙]化", 2},
        {"a negated set", "[!甲]化工", 2},
        {"a range", "[a-b]bc", 4},
        {"a bracket as a literal through a set", "[[]旧", 5},
        {"a lone opening bracket matches nothing", "[", -1},
        {"an unclosed set matches nothing", "厂[", -1},
        {"a closing bracket alone is literal", "]", 5},
        {"no such text", "丁", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(basedata::findKeywordItem(items, 1, c.key), c.expected) << c.name;
    }
    // The start index decides whether item 0 takes part; from 1 the whole-region text is skipped.
    EXPECT_EQ(basedata::findKeywordItem(items, 0, "全部"), 0);
    EXPECT_EQ(basedata::findKeywordItem(items, 1, "全部"), -1) << "the search starts where it is told";
    // An empty list finds nothing, even for a key that matches any character.
    EXPECT_EQ(basedata::findKeywordItem({}, 0, "?"), -1);
}

using KeywordSearch = BaseDataWindow;

// The search starts at row 1, so the region item "全部企业(共4家…)" is never a hit, and # finds Abc厂3号
// rather than the count in row 0.
TEST_F(KeywordSearch, FindsEnterprisesFromTheFirstEnterpriseOn)
{
    addEnterprise("甲化工厂");
    addEnterprise("乙化工厂", "1");
    addEnterprise("Abc厂3号");
    addEnterprise("abc厂");
    openProject();
    auto* list = control<QListWidget>("Listqy");
    trigger("mnu_qyfind");
    EXPECT_FALSE(control("Frfindqy")->isHidden());
    EXPECT_FALSE(control("Pictshuxing")->isHidden());
    EXPECT_EQ(control<QPushButton>("Cmdfdqy")->text(), QStringLiteral("查找企业"));

    struct Case {
        const char* name;
        const char* key;
        int expectedRow; // -1: "not found", the selection stays
    };
    const Case cases[] = {
        {"lowest index of two", "化工", 1},
        {"the same key again", "化工", 1},
        {"a marked enterprise", "乙", 2},
        {"letter case counts", "abc", 4},
        {"upper case letter", "ABC", -1},
        {"any digit (the region item's count is never searched)", "#", 3},
        {"any character", "?", 1},
        {"the whole-region item is never found", "全部企业", -1},
        {"malformed pattern", "[", -1},
    };
    auto* key = control<QLineEdit>("Textfindqy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from row 0, and a miss leaves the selection there after the message.
        list->setCurrentRow(0);
        key->setText(QString::fromUtf8(c.key));
        if (c.expectedRow < 0) {
            dialogs.expectMessage(QStringLiteral("没有找到符合关键字的企业名称！"));
        }
        click("Cmdfdqy");
        EXPECT_EQ(list->currentRow(), c.expectedRow < 0 ? 0 : c.expectedRow);
        if (c.expectedRow > 0) {
            // The found enterprise fills the panel as a manual pick does, so its name box shows
            // the name without the " ★" marker.
            EXPECT_EQ(control<QLineEdit>("TextQY(0)")->text(),
                      list->item(c.expectedRow)->text().remove(QStringLiteral(" ★")))
                << "the found enterprise is shown as a pick by hand shows it";
        }
        EXPECT_EQ(key->text(), QString::fromUtf8(c.key)) << "the key stays";
    }
}

// Areas are searched from row 0, since Listren holds only the areas. Each case starts with row 2
// selected, and a miss leaves it there.
TEST_F(KeywordSearch, FindsPopulationAreasFromTheFirstItemOn)
{
    addArea("居民区A", false);
    addArea("学校1", false);
    addArea("甲化工厂:办公楼", true);
    openProject();
    auto* list = control<QListWidget>("Listren");
    trigger("mnu_renfind");
    EXPECT_EQ(control<QGroupBox>("Frfindqy")->title(), QStringLiteral("输入关键字查找人口区域"));
    EXPECT_EQ(control<QPushButton>("Cmdfdqy")->text(), QStringLiteral("查找区域"));
    struct Case {
        const char* name;
        const char* key;
        int expectedRow;
    };
    const Case cases[] = {
        {"the first area", "居民", 0},
        {"any digit", "#", 1},
        {"an on-site area by its owner", "化工厂:", 2},
        {"an unclosed set", "[办公", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quarnel::selectItem(list, 2);
        control<QLineEdit>("Textfindqy")->setText(QString::fromUtf8(c.key));
        if (c.expectedRow < 0) {
            dialogs.expectMessage(QStringLiteral("没有找到符合关键字的人员区域！"));
        }
        click("Cmdfdqy");
        EXPECT_EQ(list->currentRow(), c.expectedRow < 0 ? 2 : c.expectedRow);
        if (c.expectedRow >= 0) {
            EXPECT_EQ(control<QLineEdit>("Textren(0)")->text(),
                      list->item(c.expectedRow)->text())
                << "the found area is shown as a pick by hand shows it";
        }
    }
}

// The key is trimmed first, so spaces alone are refused. With no enterprise, a search reports no
// match, and exactly these two messages appear.
TEST_F(KeywordSearch, BlankKeyIsRefusedAndAnEmptyRegionFindsNothing)
{
    openProject();
    trigger("mnu_qyfind");
    control<QLineEdit>("Textfindqy")->setText(QStringLiteral("   "));
    dialogs.expectMessage(QStringLiteral("关键字没有输入！"));
    click("Cmdfdqy");
    control<QLineEdit>("Textfindqy")->setText(QStringLiteral("企业"));
    dialogs.expectMessage(QStringLiteral("没有找到符合关键字的企业名称！"));
    click("Cmdfdqy");
    EXPECT_EQ(dialogs.messages().size(), 2);
}

// Cancelling hides the find panel and the property area. Reopening in area mode keeps the old key
// and selects it so typing replaces it. Switching back to enterprise mode restores the enterprise
// title and button text and leaves no map mode.
TEST_F(KeywordSearch, PanelKeepsItsKeyAndModeBetweenOpenings)
{
    addEnterprise("甲化工厂");
    openProject();
    trigger("mnu_qyfind");
    auto* key = control<QLineEdit>("Textfindqy");
    // On the first opening there is no old key, so nothing is selected.
    EXPECT_TRUE(key->selectedText().isEmpty());
    key->setText(QStringLiteral("化工"));
    key->deselect();
    click("Cmdfdqycancel");
    EXPECT_TRUE(control("Frfindqy")->isHidden());
    EXPECT_TRUE(control("Pictshuxing")->isHidden());

    trigger("mnu_renfind");
    EXPECT_EQ(key->text(), QStringLiteral("化工"));
    EXPECT_EQ(key->selectedText(), QStringLiteral("化工")) << "an old key is selected for replacement";
    trigger("mnu_qyfind");
    EXPECT_EQ(control<QGroupBox>("Frfindqy")->title(), QStringLiteral("输入关键字查找企业"));
    EXPECT_EQ(control<QPushButton>("Cmdfdqy")->text(), QStringLiteral("查找企业"));
    EXPECT_TRUE(window->mapMode.isEmpty());
}
