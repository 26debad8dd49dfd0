#include "platform/listselection.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace quarnel;

namespace {

//! A guard that runs the handler as it is.
const CommandGuard direct = [](const ClickHandler& handler) { handler(); };

} // namespace

TEST(ListSelection, CodeSelectionRunsTheComboHandlerEveryTime)
{
    QComboBox box;
    box.addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    std::vector<int> seen;
    bindClickHandler(&box, [&] { seen.push_back(box.currentIndex()); }, direct);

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
    bindClickHandler(&list, [&] { seen.push_back(list.currentRow()); }, direct);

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
    bindClickHandler(&box, [&] { ++clicks; }, direct);
    bindClickHandler(&list, [&] { ++clicks; }, direct);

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
    bindClickHandler(&box, [&] { ++first; }, direct);
    emit box.activated(1); // what the drop-down emits on the analyst's choice
    bindClickHandler(&box, [&] { ++second; }, direct);
    emit box.activated(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    int listClicks = 0;
    bindClickHandler(&list, [&] { ++listClicks; }, direct);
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
    bindClickHandler(
        &box,
        [&] {
            ++called;
            if (controlEventsEnabled)
                ++acted;
        },
        direct);
    selectItem(&box, 1);
    controlEventsEnabled = true;
    selectItem(&box, 1);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(raiseClick(&box));
    EXPECT_EQ(called, 3);
}

TEST(ListSelection, TheAnalystsChoiceRunsThroughTheGuardAndACodeSelectionDoesNot)
{
    // the guard stands for the window's runCommand: it catches what the handler lets through
    int guarded = 0;
    std::vector<std::string> failures;
    const CommandGuard guard = [&](const ClickHandler& handler) {
        ++guarded;
        try {
            handler();
        } catch (const std::exception& error) {
            failures.push_back(error.what());
        }
    };
    const auto failing = [] { throw std::runtime_error("no such table"); };

    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    bindClickHandler(&box, failing, guard);
    emit box.activated(1);

    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    bindClickHandler(&list, failing, guard);
    list.setCurrentRow(1);                // currentRowChanged
    emit list.itemClicked(list.item(1)); // the current row clicked again
    EXPECT_EQ(guarded, 3);
    EXPECT_EQ(failures.size(), 3u);

    // a selection made by a command fails inside that command, which the guard around it ends
    EXPECT_THROW(selectItem(&box, 0), std::runtime_error);
    EXPECT_THROW(selectItem(&list, 0), std::runtime_error);
    EXPECT_THROW(raiseClick(&box), std::runtime_error);
    EXPECT_EQ(guarded, 3);
}
