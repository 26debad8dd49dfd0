// One running copy per user.
#include "app/formtest.h"
#include "app/modukey.h"
#include "app/singleinstance.h"
#include "platform/core/twips.h"
#include "support/scripteddialogs.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quarnel;

TEST(SingleInstance, SecondCopyIsRefusedWithTheProgramsMessage)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quarnel.lock"));
    test::ScriptedDialogs dialogs;
    SingleInstanceLock first(path);
    EXPECT_TRUE(refuseSecondCopy(first, dialogs));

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
    EXPECT_TRUE(SingleInstanceLock::defaultLockPath().endsWith(QStringLiteral("/Quarnel.lock")));
}

TEST(Placement, WindowCoversTheScreenWidthAndItsHeightLess100Twips)
{
    test::ScriptedDialogs dialogs;
    Formtest window(dialogs, QStringLiteral(QUARNEL_PROGRAM_DIR));
    ASSERT_TRUE(window.Form_Load());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    placeOverScreen(window, *screen);
    EXPECT_EQ(window.frameGeometry().topLeft(), screen->geometry().topLeft());
    EXPECT_EQ(window.frameGeometry().width(), screen->geometry().width());
    EXPECT_EQ(window.frameGeometry().height(), screen->geometry().height() - twipsToWholePixels(100));
}
