#pragma once
// No failure leaves a command. The window runs every menu item, button and list
// command through runCommand: a failure the handler lets through (the database, a
// file, a workbook) ends that command with a message in the program's words and the
// reason (never a statement), and the window goes on.

#include <QString>

#include <exception>
#include <functional>

namespace quarnel {

class Dialogs;

//! The message of a command that failed without a failure text of its own, before the
//! reason.
inline const QString commandFailedPrefix = QStringLiteral("操作出错：");

//! The reason of a failure as the analyst reads it: a database error's reason without
//! its statement, a file error's description without its paths, any other failure's
//! own text.
QString failureReason(const std::exception& error);

//! Runs `command`. A failure it lets through is shown as commandFailedPrefix + the
//! reason; returns false then, true when the command ended by itself.
bool runCommand(Dialogs& dialogs, const std::function<void()>& command);

} // namespace quarnel
