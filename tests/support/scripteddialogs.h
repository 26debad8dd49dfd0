#pragma once
// Dialogs for tests: records every dialog shown and answers each from a queue
// of expected dialogs. A dialog nobody expected, or one of another kind or
// text than the next expected one, fails the running test and is answered
// with Cancel/No (nothing chosen); answers left unused when the object dies
// fail the test too. Nothing ever blocks.

#include "platform/dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace quarnel::test {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Colour };

//! One dialog as it was shown.
struct ShownDialog {
    DialogKind kind;
    QString text;   //!< message or prompt; for file dialogs the filter
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    QString folder;   //!< start folder of a file dialog
    QString fileName; //!< preset file name of a file dialog, default text of an input box
};

class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;

    // --- the script: each call queues the answer to the next dialog of that kind.
    // `textContains` (if not empty) must occur in the dialog's text.

    void answerMessage(DialogAnswer answer, const QString& textContains = {});
    //! An OK-only message box the test expects.
    void expectMessage(const QString& textContains) { answerMessage(DialogAnswer::Ok, textContains); }
    //! `text` empty optional: the analyst cancels.
    void answerInput(std::optional<QString> text, const QString& promptContains = {});
    void answerOpenFile(std::optional<QString> path);
    void answerSaveFile(std::optional<QString> path);
    void answerColour(std::optional<QColor> colour);

    //! Answers the script has not used yet.
    std::size_t pendingAnswers() const { return script_.size(); }
    //! Forget unused answers (so the destructor does not fail the test).
    void clearScript() { script_.clear(); }

    // --- what was shown
    const std::vector<ShownDialog>& shown() const { return shown_; }
    //! The texts of all message boxes, in order.
    QStringList messages() const;
    const QStringList& openedDocuments() const { return openedDocuments_; }
    //! What the desktop's opener reports for the next documents (true: an application
    //! took the document). The report comes at once, inside openDocument.
    void setOpenDocumentSucceeds(bool succeeds) { openSucceeds_ = succeeds; }

protected:
    DialogAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                         MessageIcon icon) override;
    std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                     const QString& defaultText) override;
    std::optional<QString> showOpenDialog(const QString& title, const QString& folder,
                                        const QString& filter, const QString& fileName) override;
    std::optional<QString> showSaveDialog(const QString& title, const QString& folder,
                                        const QString& filter, const QString& fileName) override;
    std::optional<QColor> showColourDialog(const QColor& initial, const QString& title) override;
    void openWithDesktop(const QString& path, std::function<void(bool opened)> whenFinished) override;

private:
    struct Answer {
        DialogKind kind;
        QString textContains;
        DialogAnswer button = DialogAnswer::Ok;
        std::optional<QString> text;
        std::optional<QColor> colour;
    };
    //! The next scripted answer when it fits `shown`, else a failure and nothing.
    std::optional<Answer> take(const ShownDialog& shown);

    std::deque<Answer> script_;
    std::vector<ShownDialog> shown_;
    QStringList openedDocuments_;
    bool openSucceeds_ = true;
};

const char* kindName(DialogKind kind);

} // namespace quarnel::test
