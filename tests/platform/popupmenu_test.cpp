// The list pop-up menu of the panels: entries enabled as told, the default entry, and the
// place by the list, its frame and its pane; a greyed list shows none.
#include "platform/popupmenu.h"

#include "platform/twipsgeometry.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>

#include <utility>

using namespace quarnel;

namespace {

struct ListInPane : ::testing::Test {
    QWidget window;
    QWidget* pane = new QWidget(&window);
    QWidget* frame = new QWidget(pane);
    QListWidget* list = new QListWidget(frame);
    QMenu menu{&window};
    QAction* first = menu.addAction(QStringLiteral("在图上标定位置"));
    QAction* second = menu.addAction(QStringLiteral("删除"));
    QAction* third = menu.addAction(QStringLiteral("添加"));

    void SetUp() override
    {
        window.resize(600, 500);
        setTwipsGeometry(pane, 0, 840, 3855, 5000);
        setTwipsGeometry(frame, 120, 20, 3600, 4000);
        setTwipsGeometry(list, 120, 300, 3440, 3300);
        window.show();
    }
    void TearDown() override { menu.hide(); }
};

} // namespace

TEST_F(ListInPane, EntriesAreEnabledAsToldAndTheMenuShowsAtThePointer)
{
    second->setEnabled(false);
    popUpListMenu(window, menu, *list, 305, 600, {{first, false}, {second, true}, {third, true}}, second);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    EXPECT_TRUE(third->isEnabled());
    EXPECT_EQ(menu.defaultAction(), second);
    ASSERT_TRUE(menu.isVisible()) << "shown without waiting";
    // 305 + 120 + 120 + 0 + 100 twips across, 600 + 300 + 20 + 840 + 100 down: 43 and 124 pixels
    EXPECT_EQ(menu.pos(), window.mapToGlobal(QPoint(43, 124)));
}

TEST_F(ListInPane, WithoutADefaultEntryTheMenuKeepsItsOwn)
{
    menu.setDefaultAction(third);
    popUpListMenu(window, menu, *list, 5, 0, {{first, true}});
    EXPECT_EQ(menu.defaultAction(), third);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(menu.pos(), window.mapToGlobal(QPoint(23, 84)));
}

TEST_F(ListInPane, AGreyedListShowsNoMenu)
{
    const std::pair<QWidget*, const char*> greyed[] = {{list, "the list"}, {frame, "its frame"}, {pane, "its pane"}};
    for (const auto& [widget, name] : greyed) {
        widget->setEnabled(false);
        popUpListMenu(window, menu, *list, 5, 0, {{first, false}});
        EXPECT_FALSE(menu.isVisible()) << name << " greyed";
        EXPECT_TRUE(first->isEnabled()) << "the entries stay as they were";
        widget->setEnabled(true);
    }
    popUpListMenu(window, menu, *list, 5, 0, {{first, true}});
    EXPECT_TRUE(menu.isVisible()) << "enabled again, the list shows its menu";
}
