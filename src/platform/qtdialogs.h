#pragma once
// The program's dialogs: Qt's modal boxes over the main window, documents
// opened through the desktop.

#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace quarnel {

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    //! The window the dialogs are modal to.
    void setParentWindow(QWidget* parent) { parent_ = parent; }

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
    bool openWithDesktop(const QString& path) override;

private:
    QString titleOrProgramName(const QString& title) const;

    QPointer<QWidget> parent_;
};

} // namespace quarnel
