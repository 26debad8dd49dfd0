#pragma once
// Every message box, input box, file and colour dialog the program shows, and
// opening a document with the desktop's application, go through this one
// interface. The program uses QtDialogs; tests use ScriptedDialogs, which
// answers from a queue and never blocks.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace quarnel {

//! The buttons of a message box.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

//! The symbol a message box shows beside its text.
enum class MessageIcon { None, Information, Question, Warning, Critical };

//! The button the analyst chose. Closing a box with Esc or its close box
//! answers Cancel where there is a Cancel button, No for Yes/No, Ok for OK only.
enum class DialogAnswer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    //! Shows a modal message box and returns the chosen button.
    //! An empty title stands for the program's name.
    DialogAnswer message(const QString& text, const QString& title = {},
                         MessageButtons buttons = MessageButtons::Ok,
                         MessageIcon icon = MessageIcon::None)
    {
        return showMessage(text, title, buttons, icon);
    }

    //! Asks for one line of text; empty optional when the analyst cancels.
    std::optional<QString> inputText(const QString& prompt, const QString& title = {},
                                     const QString& defaultText = {})
    {
        return showInputBox(prompt, title, defaultText);
    }

    //! Asks for an existing file to open. `filter` is written the classic way,
    //! pairs of description and patterns separated by "|":
    //! "*.XLS;*.DOC|*.xls;*.doc" or "*.bmp(*.bmp)|*.bmp". `fileName` presets the
    //! name, `folder` the start folder. Empty optional when cancelled.
    std::optional<QString> openFileName(const QString& title, const QString& folder,
                                        const QString& filter, const QString& fileName = {})
    {
        return showOpenDialog(title, folder, filter, fileName);
    }

    //! Asks for a file to save to; arguments as for openFileName.
    std::optional<QString> saveFileName(const QString& title, const QString& folder,
                                        const QString& filter, const QString& fileName = {})
    {
        return showSaveDialog(title, folder, filter, fileName);
    }

    //! Asks for a colour; empty optional when cancelled.
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title = {})
    {
        return showColourDialog(initial, title);
    }

    //! Hands a document to the application the desktop registers for it and returns at
    //! once: the window stays usable while the desktop's opener works. `whenFinished`
    //! (when given) learns later, from the event loop, whether the opener succeeded
    //! (false: it could not be started, failed or found no application for the file).
    //! It is never called after this object is gone.
    void openDocument(const QString& path, std::function<void(bool opened)> whenFinished = {})
    {
        openWithDesktop(path, std::move(whenFinished));
    }

    //! An OK-only box, its answer of no interest.
    void inform(const QString& text, const QString& title = {},
                MessageIcon icon = MessageIcon::None)
    {
        showMessage(text, title, MessageButtons::Ok, icon);
    }
    //! A Yes/No question; true only for Yes.
    bool askYesNo(const QString& text, const QString& title = {},
                  MessageIcon icon = MessageIcon::Question)
    {
        return showMessage(text, title, MessageButtons::YesNo, icon) == DialogAnswer::Yes;
    }

protected:
    // The implementations; callers use the public functions above, which hold the defaults.
    virtual DialogAnswer showMessage(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon icon) = 0;
    virtual std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                                const QString& defaultText) = 0;
    virtual std::optional<QString> showOpenDialog(const QString& title, const QString& folder,
                                                  const QString& filter, const QString& fileName) = 0;
    virtual std::optional<QString> showSaveDialog(const QString& title, const QString& folder,
                                                  const QString& filter, const QString& fileName) = 0;
    virtual std::optional<QColor> showColourDialog(const QColor& initial, const QString& title) = 0;
    virtual void openWithDesktop(const QString& path, std::function<void(bool opened)> whenFinished) = 0;
};

//! Turns a classic filter ("desc|patterns|desc|patterns", patterns separated
//! by ";") into Qt's form ("desc (p1 p2);;desc (p3)"). A description that
//! already names its patterns in brackets keeps them once.
QString qtFileFilter(const QString& classicFilter);

} // namespace quarnel
