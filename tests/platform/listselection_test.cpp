#include "platform/listselection.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace quarnel;

TEST(ListSelection, CodeSelectionRunsTheComboHandlerEveryTime)
{
    QComboBox box;
    box.addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    std::vector<int> seen;
    bindClickHandler(&box, [&] { seen.push_back(box.currentIndex()); });

    EXPECT_TRUE(selectItem(&box, 2));
    EXPECT_TRUE(selectItem(&box, 2)); // the same item again still clicks
    EXPECT_TRUE(selectItem(&box, 0));
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 0}));
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST(ListSelection, CodeSelectionRunsTheListHandlerEveryTime)
{
    QListWidget list;
    list.addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    std::vector<int> seen;
    bindClickHandler(&list, [&] { seen.push_back(list.currentRow()); });

    EXPECT_TRUE(selectItem(&list, 1));
    EXPECT_TRUE(selectItem(&list, 1));
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
}

TEST(ListSelection, OutOfRangeAndClearingRunNoHandler)
{
    QComboBox box;
    box.addItem(QStringLiteral("常温"));
    QListWidget list;
    list.addItem(QStringLiteral("甲"));
    int clicks = 0;
    bindClickHandler(&box, [&] { ++clicks; });
    bindClickHandler(&list, [&] { ++clicks; });

    EXPECT_FALSE(selectItem(&box, 1));
    EXPECT_FALSE(selectItem(&box, -1));
    EXPECT_FALSE(selectItem(&list, 5));
    selectItem(&list, 0);
    clearSelection(&list);
    clearSelection(&box);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(ListSelection, AnalystChoiceRunsTheHandlerOnceAndRebindingReplacesIt)
{
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    int first = 0, second = 0;
    bindClickHandler(&box, [&] { ++first; });
    emit box.activated(1); // what the drop-down emits on the analyst's choice
    bindClickHandler(&box, [&] { ++second; });
    emit box.activated(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    int listClicks = 0;
    bindClickHandler(&list, [&] { ++listClicks; });
    list.setCurrentRow(1); // keyboard or any change of the current row
    emit list.itemClicked(list.item(1)); // a click on the current row again
    EXPECT_EQ(listClicks, 2);
}

TEST(ListSelection, HandlerCanSeeAGuardFlagAndSkip)
{
    // The window's handlers test controlEventsEnabled themselves; the helper never skips.
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    bool controlEventsEnabled = false;
    int acted = 0, called = 0;
    bindClickHandler(&box, [&] {
        ++called;
        if (controlEventsEnabled)
            ++acted;
    });
    selectItem(&box, 1);
    controlEventsEnabled = true;
    selectItem(&box, 1);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(raiseClick(&box));
    EXPECT_EQ(called, 3);
}
