#pragma once
// The program's dialogs: Qt's modal boxes over the main window, documents
// opened through the desktop.

#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace quarnel {

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);
    ~QtDialogs() override;

    //! The window the dialogs are modal to.
    void setParentWindow(QWidget* parent) { parent_ = parent; }
    //! The desktop's opener of documents, run with the document's path as its one
    //! argument; its exit status tells whether the document was opened. xdg-open by default.
    void setDocumentOpener(const QString& program) { opener_ = program; }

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
    QString titleOrProgramName(const QString& title) const;

    QPointer<QWidget> parent_;
    QString opener_ = QStringLiteral("xdg-open");
    //! The context of the openers' reports: gone with this object, so that no report
    //! arrives afterwards.
    std::unique_ptr<QObject> openerReports_;
};

} // namespace quarnel
