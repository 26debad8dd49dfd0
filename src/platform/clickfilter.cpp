#include "platform/clickfilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quarnel {

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* control, std::function<void()> h) : QObject(control), handler(std::move(h)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease && pressed) {
            pressed = false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
                handler();
        }
        return false;
    }

    std::function<void()> handler;
    bool pressed = false;
};

class KeyReleaseFilter : public QObject {
public:
    KeyReleaseFilter(QWidget* control, std::function<void(int)> h) : QObject(control), handler(std::move(h)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                handler(key->key());
        }
        return false;
    }

    std::function<void(int)> handler;
};

} // namespace

void onKeyRelease(QWidget* control, std::function<void(int key)> handler)
{
    control->installEventFilter(new KeyReleaseFilter(control, std::move(handler)));
}

void onClick(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(new ClickFilter(control, std::move(handler)));
}

} // namespace quarnel
