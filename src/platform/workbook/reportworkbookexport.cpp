#include "platform/workbook/reportworkbookexport.h"

#include "platform/dialogs.h"

#include <QCursor>
#include <QGuiApplication>

namespace quarnel::workbook {

namespace {

//! The busy pointer for the lifetime of the object.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

ReportWorkbookOutcome exportReportWorkbook(Dialogs& dialogs, const std::filesystem::path& programFolder,
                                           const ProjectFiles& project, const ReportWorkbookSpec& spec,
                                           const FillRoutine& fill)
{
    const auto templatePath = programFolder / toPath(spec.templateName);
    const auto copyPath = project.folder / toPath(spec.copyName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(templatePath, error)) {
        dialogs.message(spec.missingTemplateMessage);
        return ReportWorkbookOutcome::TemplateMissing;
    }
    // a folder or a link of the copy's name would be handed to the desktop as the table, or
    // removed by a failed fill
    if (const auto refusal = exportTargetRefusal(copyPath, project, ExportTarget::FixedWorkbook)) {
        dialogs.message(QString::fromStdString(*refusal));
        return ReportWorkbookOutcome::TargetRefused;
    }

    std::optional<BusyPointer> busy(std::in_place);
    auto show = [&](ReportWorkbookOutcome shown) {
        busy.reset();
        // the workbook is written whatever the desktop makes of it: a failed open says where it is
        const QString path = toQString(std::filesystem::absolute(copyPath, error));
        dialogs.openDocument(path, [&dialogs, path](bool opened) {
            if (!opened)
                dialogs.message(workbookNotOpenedMessage + path);
        });
        return shown;
    };

    if (spec.policy == CopyPolicy::KeepExistingCopy && std::filesystem::exists(copyPath, error))
        return show(ReportWorkbookOutcome::ShownExisting);

    std::optional<Workbook> book;
    try {
        book.emplace(Workbook::open(templatePath));
    } catch (const std::exception&) {
        busy.reset();
        dialogs.message(cannotOpenWorkbookMessage);
        return ReportWorkbookOutcome::CannotOpen;
    }

    try {
        fill(*book);
        book->saveAs(copyPath);
    } catch (...) {
        // an older copy would be shown as this table by the next command
        std::filesystem::remove(copyPath, error);
        busy.reset();
        dialogs.message(workbookFailedMessage);
        return ReportWorkbookOutcome::FillFailed;
    }
    return show(ReportWorkbookOutcome::Shown);
}

} // namespace quarnel::workbook
