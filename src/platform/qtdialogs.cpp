#include "platform/qtdialogs.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <memory>

namespace quarnel {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString startPath(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty())
        return fileName;
    return fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
}

std::optional<QString> chosenOrCancel(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QString QtDialogs::titleOrProgramName(const QString& title) const
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

DialogAnswer QtDialogs::showMessage(const QString& text, const QString& title,
                                MessageButtons buttons, MessageIcon icon)
{
    QMessageBox box(qtIcon(icon), titleOrProgramName(title), text, QMessageBox::NoButton, parent_);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    case QMessageBox::Cancel: return DialogAnswer::Cancel;
    default: break;
    }
    if (buttons == MessageButtons::YesNo)
        return DialogAnswer::No;
    return buttons == MessageButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
}

std::optional<QString> QtDialogs::showInputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(parent_, titleOrProgramName(title), prompt,
                                               QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::showOpenDialog(const QString& title, const QString& folder,
                                               const QString& filter, const QString& fileName)
{
    return chosenOrCancel(QFileDialog::getOpenFileName(parent_, title, startPath(folder, fileName),
                                                       qtFileFilter(filter)));
}

std::optional<QString> QtDialogs::showSaveDialog(const QString& title, const QString& folder,
                                               const QString& filter, const QString& fileName)
{
    return chosenOrCancel(QFileDialog::getSaveFileName(parent_, title, startPath(folder, fileName),
                                                       qtFileFilter(filter)));
}

std::optional<QColor> QtDialogs::showColourDialog(const QColor& initial, const QString& title)
{
    const QColor colour = QColorDialog::getColor(initial, parent_, title);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent), openerReports_(std::make_unique<QObject>()) {}

QtDialogs::~QtDialogs() = default;

void QtDialogs::openWithDesktop(const QString& path, std::function<void(bool opened)> whenFinished)
{
    // Launching the opener is not yet opening the document: xdg-open fails ("no method
    // available") when no application takes the file, and only its exit status says so.
    // The process has no parent: an application it runs in the foreground is not killed
    // when the window closes.
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto reported = std::make_shared<bool>(false);
    auto report = [process, reported, whenFinished = std::move(whenFinished)](bool opened) {
        if (*reported)
            return;
        *reported = true;
        process->deleteLater();
        if (whenFinished)
            whenFinished(opened);
    };
    // queued: the report always comes from the event loop, after this call has returned
    QObject::connect(
        process, &QProcess::finished, openerReports_.get(),
        [report](int exitCode, QProcess::ExitStatus status) { report(status == QProcess::NormalExit && exitCode == 0); },
        Qt::QueuedConnection);
    QObject::connect(
        process, &QProcess::errorOccurred, openerReports_.get(),
        [report](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                report(false);
        },
        Qt::QueuedConnection);
    process->start(opener_, {path});
}

} // namespace quarnel
