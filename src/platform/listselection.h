#pragma once
// Lists and combo boxes whose click handler runs both for the analyst's choice
// and for a selection made by code. Selecting an item from code always runs
// the handler, also when that item is selected already; a handler that must
// ignore code-made selections tests the window's `controlEventsEnabled`.

#include <functional>

class QComboBox;
class QListWidget;

namespace quarnel {

using ClickHandler = std::function<void()>;
//! Runs the handler of an analyst's choice as a command: no failure leaves it (the window's
//! runCommand).
using CommandGuard = std::function<void(const ClickHandler&)>;

//! Connects the analyst's choice of an item to `handler`, run through `guard`, and
//! remembers the handler for selectItem. A combo box clicks on every choice from its
//! drop-down (also of the current item); a list clicks when its current row changes and
//! when the current row is clicked again. Binding again replaces both.
//! selectItem and raiseClick run the handler without the guard: a failure inside a command
//! that selects an item ends that command, which goes on with nothing half-filled.
void bindClickHandler(QComboBox* box, ClickHandler handler, CommandGuard guard);
void bindClickHandler(QListWidget* list, ClickHandler handler, CommandGuard guard);

//! Makes `index` the selected item and runs the bound click handler, also when
//! `index` was selected already. An index outside the items selects nothing
//! and runs no handler. Returns whether an item was selected.
bool selectItem(QComboBox* box, int index);
bool selectItem(QListWidget* list, int index);

//! Leaves no item selected (list index −1) without running the handler.
void clearSelection(QComboBox* box);
void clearSelection(QListWidget* list);

//! Runs the bound handler of the control as its click would; false when none is bound.
bool raiseClick(QComboBox* box);
bool raiseClick(QListWidget* list);

} // namespace quarnel
