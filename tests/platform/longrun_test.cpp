#include "platform/longrun.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quarnel;

namespace {

struct Window {
    QPushButton stop{QStringLiteral("中断")};
    std::vector<bool> lockCalls;
    LongRunControl control{&stop, [this](bool enabled) { lockCalls.push_back(enabled); }};
    Window()
    {
        stop.setEnabled(false);
        stop.setVisible(false);
    }
};

} // namespace

TEST(LongRun, ShowsStopButtonLocksCommandsAndRestoresAtTheEnd)
{
    Window w;
    {
        LongRun run(w.control);
        EXPECT_TRUE(w.control.runActive());
        EXPECT_TRUE(w.stop.isEnabled());
        EXPECT_TRUE(w.stop.isVisibleTo(nullptr) || !w.stop.isHidden());
        EXPECT_EQ(w.lockCalls, std::vector<bool>{false});
    }
    EXPECT_FALSE(w.control.runActive());
    EXPECT_FALSE(w.stop.isEnabled());
    EXPECT_TRUE(w.stop.isHidden());
    EXPECT_EQ(w.lockCalls, (std::vector<bool>{false, true}));
}

TEST(LongRun, YieldLetsTheStopPressThroughAndANewRunClearsIt)
{
    Window w;
    QObject::connect(&w.stop, &QPushButton::pressed, [&] { w.control.requestBreak(); });
    {
        LongRun run(w.control);
        EXPECT_FALSE(run.yield());
        // the press arrives through the event loop, as the analyst's would
        QTimer::singleShot(0, &w.stop, [&] { emit w.stop.pressed(); });
        EXPECT_TRUE(run.yield());
        EXPECT_TRUE(run.stopRequested());
    }
    EXPECT_TRUE(w.control.breakRequested()); // the caller may still read it
    LongRun next(w.control);
    EXPECT_FALSE(w.control.breakRequested());
}

TEST(LongRun, AnErrorInsideTheRunStillRestores)
{
    Window w;
    try {
        LongRun run(w.control);
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(w.control.runActive());
    EXPECT_FALSE(w.stop.isEnabled());
    EXPECT_EQ(w.lockCalls, (std::vector<bool>{false, true}));
}

TEST(LongRun, NestedRunJoinsTheOuterOneAndUnlockingCanBeLeftOut)
{
    Window w;
    {
        LongRun outer(w.control, LongRun::Commands::LeaveAsTheyAre);
        {
            LongRun inner(w.control);
            inner.end();
            inner.end(); // a second end changes nothing
        }
        EXPECT_TRUE(w.control.runActive());
        EXPECT_TRUE(w.stop.isEnabled());
    }
    EXPECT_FALSE(w.control.runActive());
    EXPECT_TRUE(w.lockCalls.empty());
}
