// One running copy per user.
#include "app/formtest.h"
#include "app/modukey.h"
#include "app/singleinstance.h"
#include "support/buildfolders.h"
#include "support/scripteddialogs.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quarnel;

// The first lock on a fresh path is taken, so refuseSecondCopy lets that copy go on and returns
// true; a second lock on the same path is refused with exactly one message box, titled Quarnel and
// with only an Ok button.
TEST(SingleInstance, SecondCopyIsRefusedWithTheProgramsMessage)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quarnel.lock"));
    test::ScriptedDialogs dialogs;
    SingleInstanceLock first(path);
    EXPECT_TRUE(refuseSecondCopy(first, dialogs));

    // A second lock object on the same lock file stands for a second copy started by the same
    // user.
    SingleInstanceLock second(path);
    dialogs.expectMessage(QStringLiteral("Quarnel在运行中, 不允许再次调用!"));
    EXPECT_FALSE(refuseSecondCopy(second, dialogs));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Quarnel"));
    EXPECT_EQ(dialogs.shown()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(first.held()); // the running copy is not touched
}

TEST(SingleInstance, LockIsFreeAgainWhenTheFirstCopyEnds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quarnel.lock"));
    {
        SingleInstanceLock first(path);
        ASSERT_TRUE(first.acquire());
    }
    SingleInstanceLock second(path);
    EXPECT_TRUE(second.acquire());
}

TEST(SingleInstance, DefaultLockLivesInTheUsersRuntimeFolder)
{
    // Only the file name is checked, since the runtime folder differs from user to user.
    EXPECT_TRUE(SingleInstanceLock::defaultLockPath().endsWith(QStringLiteral("/Quarnel.lock")));
}

TEST(Placement, TheWholeFrameFillsTheScreensAvailableArea)
{
    test::ScriptedDialogs dialogs;
    Formtest window(dialogs, QString::fromStdString(test::programFolder().string()));
    ASSERT_TRUE(window.Form_Load());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // After placement, the frame and not just the client area must match the screen's available
    // geometry.
    placeOverScreen(window, *screen);
    EXPECT_EQ(window.frameGeometry(), screen->availableGeometry());

    // a window manager's title bar of 20 pixels and borders of 1: the client area leaves room
    // for them, so that the frame's bottom is not below the screen's
    struct Case {
        const char* screen;
        QRect available;
        QRect client;
    };
    // The margins are left, top, right, bottom: a 20-pixel title bar above and 1-pixel borders
    // elsewhere.
    const QMargins frame(1, 20, 1, 1);
    const Case cases[] = {
        {"1366 x 768", {0, 0, 1366, 768}, {1, 20, 1364, 747}},
        {"1600 x 1000 with a panel of 30 at the top", {0, 30, 1600, 970}, {1, 50, 1598, 949}},
    };
    for (const Case& c : cases) {
        const QRect client = clientAreaOverScreen(c.available, frame);
        EXPECT_EQ(client, c.client) << c.screen;
        // Adding the frame back to the client must give the available area exactly, so no edge
        // lies off the screen.
        EXPECT_EQ(client.marginsAdded(frame), c.available) << c.screen;
    }
}
