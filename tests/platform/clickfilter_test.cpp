#include "platform/clickfilter.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFocusEvent>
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

TEST(KeyStrokeFilter, AKeyPressedAndReleasedOnTheControlButNotARepeatOrALoneRelease)
{
    struct Event {
        QEvent::Type type;
        int key;
        bool repeat = false;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<int> strokes;
    };
    const Case cases[] = {
        {"press and release", {{QEvent::KeyPress, Qt::Key_A}, {QEvent::KeyRelease, Qt::Key_A}}, {Qt::Key_A}},
        {"a held key repeats: one stroke",
         {{QEvent::KeyPress, Qt::Key_A}, {QEvent::KeyPress, Qt::Key_A, true}, {QEvent::KeyRelease, Qt::Key_A, true},
          {QEvent::KeyRelease, Qt::Key_A}},
         {Qt::Key_A}},
        {"a release alone: the key that closed a dialog", {{QEvent::KeyRelease, Qt::Key_Escape}}, {}},
        {"the release of another key than the one pressed",
         {{QEvent::KeyPress, Qt::Key_A}, {QEvent::KeyRelease, Qt::Key_Return}}, {}},
        {"a press whose release went elsewhere, then a lone release",
         {{QEvent::KeyPress, Qt::Key_Tab}, {QEvent::FocusOut, 0}, {QEvent::KeyRelease, Qt::Key_Tab}}, {}},
        {"one stroke, then a lone release",
         {{QEvent::KeyPress, Qt::Key_A}, {QEvent::KeyRelease, Qt::Key_A}, {QEvent::KeyRelease, Qt::Key_A}},
         {Qt::Key_A}},
    };
    for (const Case& c : cases) {
        QLabel target;
        std::vector<int> keys;
        onKeyStroke(&target, [&](int key) { keys.push_back(key); });
        for (const Event& e : c.events) {
            if (e.type == QEvent::FocusOut) {
                QFocusEvent focus(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(&target, &focus);
                continue;
            }
            QKeyEvent key(e.type, e.key, Qt::NoModifier, QString(), e.repeat);
            QApplication::sendEvent(&target, &key);
        }
        EXPECT_EQ(keys, c.strokes) << c.name;
    }
}
