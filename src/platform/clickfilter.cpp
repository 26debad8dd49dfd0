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

class KeyStrokeFilter : public QObject {
public:
    KeyStrokeFilter(QWidget* control, std::function<void(int)> h) : QObject(control), handler(std::move(h)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // key events reach the control only while it has the focus
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                pressedKey = key->key();
            break;
        }
        case QEvent::KeyRelease: {
            // a release whose press went elsewhere (the key that closed a dialog) is no stroke
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat())
                break;
            const bool stroke = pressedKey != 0 && key->key() == pressedKey;
            pressedKey = 0;
            if (stroke)
                handler(key->key());
            break;
        }
        case QEvent::FocusOut:
        case QEvent::Hide:
            pressedKey = 0;
            break;
        default:
            break;
        }
        return false;
    }

    std::function<void(int)> handler;
    int pressedKey = 0; //!< the key pressed on the control and not yet released; 0 for none
};

} // namespace

void onKeyStroke(QWidget* control, std::function<void(int key)> handler)
{
    control->installEventFilter(new KeyStrokeFilter(control, std::move(handler)));
}

void onClick(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(new ClickFilter(control, std::move(handler)));
}

} // namespace quarnel
