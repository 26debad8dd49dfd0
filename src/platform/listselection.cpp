#include "platform/listselection.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QObject>
#include <QSignalBlocker>

namespace quarnel {

namespace {

// Lives as a child of the control, so the handler dies with it.
class ClickBinding : public QObject {
public:
    ClickBinding(QObject* control, ClickHandler h, CommandGuard g)
        : QObject(control), handler(std::move(h)), guard(std::move(g))
    {
        setObjectName(QStringLiteral("quarnel_click_binding"));
    }
    ClickHandler handler;
    CommandGuard guard;
    //! The current row changed under a mouse press; the release that follows is the same click.
    bool rowChangedByPress = false;
    QMetaObject::Connection connections[2];
};

ClickBinding* bindingOf(QObject* control)
{
    return control->findChild<ClickBinding*>(QStringLiteral("quarnel_click_binding"),
                                             Qt::FindDirectChildrenOnly);
}

ClickBinding* replaceBinding(QObject* control, ClickHandler handler, CommandGuard guard)
{
    if (ClickBinding* old = bindingOf(control)) {
        for (auto& c : old->connections)
            QObject::disconnect(c);
        delete old;
    }
    return new ClickBinding(control, std::move(handler), std::move(guard));
}

bool run(ClickBinding* binding)
{
    if (!binding || !binding->handler)
        return false;
    // copy: the handler may rebind the control while it runs
    ClickHandler handler = binding->handler;
    handler();
    return true;
}

//! The analyst's choice: the handler as a command, through the guard.
void runChosen(ClickBinding* binding)
{
    if (!binding->handler)
        return;
    // copies: the handler may rebind the control while it runs
    ClickHandler handler = binding->handler;
    CommandGuard guard = binding->guard;
    if (guard)
        guard(handler);
    else
        handler();
}

} // namespace

void bindClickHandler(QComboBox* box, ClickHandler handler, CommandGuard guard)
{
    ClickBinding* binding = replaceBinding(box, std::move(handler), std::move(guard));
    binding->connections[0] = QObject::connect(box, &QComboBox::activated, binding,
                                               [binding](int) { runChosen(binding); });
}

void bindClickHandler(QListWidget* list, ClickHandler handler, CommandGuard guard)
{
    ClickBinding* binding = replaceBinding(list, std::move(handler), std::move(guard));
    binding->connections[0] =
        QObject::connect(list, &QListWidget::currentRowChanged, binding, [binding](int row) {
            if (row < 0)
                return;
            binding->rowChangedByPress = QApplication::mouseButtons() != Qt::NoButton;
            runChosen(binding);
        });
    binding->connections[1] =
        QObject::connect(list, &QListWidget::itemClicked, binding, [binding](QListWidgetItem*) {
            if (binding->rowChangedByPress) {
                binding->rowChangedByPress = false;
                return;
            }
            runChosen(binding);
        });
}

bool selectItem(QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        return false;
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
    run(bindingOf(box));
    return true;
}

bool selectItem(QListWidget* list, int index)
{
    if (index < 0 || index >= list->count())
        return false;
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index);
        if (ClickBinding* binding = bindingOf(list))
            binding->rowChangedByPress = false;
    }
    run(bindingOf(list));
    return true;
}

void clearSelection(QComboBox* box)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(-1);
}

void clearSelection(QListWidget* list)
{
    const QSignalBlocker quiet(list);
    list->setCurrentRow(-1);
    list->clearSelection();
}

bool raiseClick(QComboBox* box) { return run(bindingOf(box)); }
bool raiseClick(QListWidget* list) { return run(bindingOf(list)); }

} // namespace quarnel
