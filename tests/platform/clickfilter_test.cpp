#include "platform/clickfilter.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace quarnel;

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(ClickFilter, PressAndReleaseInsideClickOnce)
{
    QLabel label(QStringLiteral("E(正东风)"));
    label.resize(60, 20);
    int clicks = 0;
    onClick(&label, [&] { ++clicks; });

    mouse(&label, QEvent::MouseButtonPress, {5, 5});
    mouse(&label, QEvent::MouseButtonRelease, {6, 6});
    EXPECT_EQ(clicks, 1);
    // released outside: no click
    mouse(&label, QEvent::MouseButtonPress, {5, 5});
    mouse(&label, QEvent::MouseButtonRelease, {500, 5});
    EXPECT_EQ(clicks, 1);
    // the right button does not click
    mouse(&label, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    mouse(&label, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    // a release without its press does not click
    mouse(&label, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(clicks, 1);
}

TEST(KeyReleaseFilter, EveryReleasedKeyButNotItsRepeats)
{
    QLabel target;
    std::vector<int> keys;
    onKeyRelease(&target, [&](int key) { keys.push_back(key); });
    QKeyEvent a(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    QApplication::sendEvent(&target, &a);
    QApplication::sendEvent(&target, &repeat);
    QApplication::sendEvent(&target, &press);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_A});
}
