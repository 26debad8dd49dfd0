/*
 * Each show override packs what the program asked for into a ShownDialog and hands it to take,
 * which records it and matches it against the front of the queued script. A dialog that fits
 * consumes its answer; one that does not adds a test failure and gets no answer, which each show
 * method turns into a cancel or a fallback button. The destructor reports the answers still
 * queued. Documents opened with the desktop are only recorded, and their callback is given the
 * preset outcome at once.
 */
#include "support/scripteddialogs.h"

#include "support/textdifference.h"

#include <gtest/gtest.h>

namespace quarnel::test {

// Names used in failure messages; the final return covers a value outside the enum's listed kinds.
const char* kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message box";
    case DialogKind::Input: return "input box";
    case DialogKind::OpenFile: return "open-file dialog";
    case DialogKind::SaveFile: return "save-file dialog";
    case DialogKind::Colour: return "colour dialog";
    }
    return "dialog";
}

ScriptedDialogs::~ScriptedDialogs()
{
    // An answer left after a mismatch in take also stays queued, so a wrong dialog shows up both
    // as its own failure and here.
    for (const Answer& unused : script_) {
        ADD_FAILURE() << "expected " << kindName(unused.kind) << " containing "
                      << shortened(unused.textContains.toStdString()) << " was never shown";
    }
}

void ScriptedDialogs::answerMessage(DialogAnswer answer, const QString& textContains)
{
    script_.push_back({DialogKind::Message, textContains, answer, {}, {}});
}

void ScriptedDialogs::answerInput(std::optional<QString> text, const QString& promptContains)
{
    script_.push_back({DialogKind::Input, promptContains, DialogAnswer::Ok, std::move(text), {}});
}

void ScriptedDialogs::answerOpenFile(std::optional<QString> path)
{
    script_.push_back({DialogKind::OpenFile, {}, DialogAnswer::Ok, std::move(path), {}});
}

void ScriptedDialogs::answerSaveFile(std::optional<QString> path)
{
    script_.push_back({DialogKind::SaveFile, {}, DialogAnswer::Ok, std::move(path), {}});
}

void ScriptedDialogs::answerColour(std::optional<QColor> colour)
{
    script_.push_back({DialogKind::Colour, {}, DialogAnswer::Ok, {}, colour});
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const ShownDialog& d : shown_) {
        if (d.kind == DialogKind::Message)
            texts << d.text;
    }
    return texts;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const ShownDialog& shown)
{
    // Recorded before any check, so shown() also lists dialogs that failed to match.
    shown_.push_back(shown);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(shown.kind) << ": " << shortened(shown.text.toStdString());
        return std::nullopt;
    }
    // Copied out, because pop_front below destroys the front element.
    Answer next = script_.front();
    if (next.kind != shown.kind) {
        ADD_FAILURE() << "expected " << kindName(next.kind) << " containing " << shortened(next.textContains.toStdString())
                      << ", but got " << kindName(shown.kind) << ": " << shortened(shown.text.toStdString());
        return std::nullopt;
    }
    // An empty textContains matches any text, since QString::contains finds an empty string
    // everywhere.
    if (!shown.text.contains(next.textContains)) {
        ADD_FAILURE() << "expected " << kindName(next.kind) << " containing "
                      << shortened(next.textContains.toStdString()) << ", but the one shown does not: "
                      << missingPartDifference(shown.text.toStdString(), next.textContains.toStdString());
        return std::nullopt;
    }
    // Popped only on a full match; after a mismatch the same answer stays in front for the next
    // dialog.
    script_.pop_front();
    return next;
}

DialogAnswer ScriptedDialogs::showMessage(const QString& text, const QString& title,
                                      MessageButtons buttons, MessageIcon)
{
    const auto answer = take({DialogKind::Message, text, title, buttons, {}, {}});
    // nothing chosen: the button Esc would give
    DialogAnswer fallback = DialogAnswer::Cancel;
    if (buttons == MessageButtons::Ok)
        fallback = DialogAnswer::Ok;
    else if (buttons == MessageButtons::YesNo)
        fallback = DialogAnswer::No;
    if (!answer)
        return fallback;
    const DialogAnswer a = answer->button;
    // YesNoCancel accepts Yes, No or Cancel; any button set not listed here offers nothing, so its
    // answer always fails.
    const bool offered = (buttons == MessageButtons::Ok && a == DialogAnswer::Ok)
        || (buttons == MessageButtons::OkCancel && (a == DialogAnswer::Ok || a == DialogAnswer::Cancel))
        || (buttons == MessageButtons::YesNo && (a == DialogAnswer::Yes || a == DialogAnswer::No))
        || (buttons == MessageButtons::YesNoCancel && a != DialogAnswer::Ok);
    // The unfitting answer was already taken from the queue, so it is not reported again by the
    // destructor.
    if (!offered) {
        ADD_FAILURE() << "scripted answer is not a button of the message box " << shortened(text.toStdString());
        return fallback;
    }
    return a;
}

std::optional<QString> ScriptedDialogs::showInputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    // The prompt is matched as the text and the default text rides in fileName; an answer queued
    // without text returns nullopt, which reads as cancelled.
    const auto answer = take({DialogKind::Input, prompt, title, MessageButtons::OkCancel, {}, defaultText});
    if (!answer)
        return std::nullopt;
    return answer->text;
}

std::optional<QString> ScriptedDialogs::showOpenDialog(const QString& title, const QString& folder,
                                                     const QString& filter, const QString& fileName)
{
    // The filter, not the title, is matched, but answerOpenFile queues an empty textContains, so
    // any filter fits.
    const auto answer = take({DialogKind::OpenFile, filter, title, MessageButtons::OkCancel, folder, fileName});
    if (!answer)
        return std::nullopt;
    return answer->text;
}

std::optional<QString> ScriptedDialogs::showSaveDialog(const QString& title, const QString& folder,
                                                     const QString& filter, const QString& fileName)
{
    const auto answer = take({DialogKind::SaveFile, filter, title, MessageButtons::OkCancel, folder, fileName});
    if (!answer)
        return std::nullopt;
    return answer->text;
}

std::optional<QColor> ScriptedDialogs::showColourDialog(const QColor& initial, const QString& title)
{
    // The initial colour's name goes into fileName; there is no text, so only an empty
    // textContains can match.
    const auto answer = take({DialogKind::Colour, {}, title, MessageButtons::OkCancel, {}, initial.name()});
    if (!answer)
        return std::nullopt;
    return answer->colour;
}

void ScriptedDialogs::openWithDesktop(const QString& path, std::function<void(bool opened)> whenFinished)
{
    openedDocuments_ << path;
    // Called before openWithDesktop returns, so the test sees its effect synchronously.
    if (whenFinished)
        whenFinished(openSucceeds_);
}

} // namespace quarnel::test
