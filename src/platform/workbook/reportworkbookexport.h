#pragma once
// The one mechanism for report workbooks: copy a template of the program folder
// into the project folder, fill it, save it and show it with the desktop's
// application for .xlsx files.
//
//     ReportWorkbookSpec spec{"事故后果表.xlsx", "事故后果表OK.xlsx", CopyPolicy::KeepExistingCopy,
//                             programFolder + "/事故后果表.xlsx不存在,不能输出表！ "};
//     exportReportWorkbook(dialogs, programFolder, readProjectFiles(&projectDb, projectFolder, programFolder), spec,
//                          [&](Workbook& book) { fillMyTable(book.sheet(1)); });
//
// In this order:
// 1. A missing template shows `missingTemplateMessage` and ends (the pointer unchanged).
//    So does a copy path the project holds or that is no plain file (a folder, a link):
//    exportTargetRefusal's message, nothing written or shown.
// 2. The busy pointer is shown until the end.
// 3. With KeepExistingCopy and a copy present, that copy is shown unchanged.
// 4. The template is opened; when that fails: "缺少微软的Excel支持，不能输出！".
// 5. The fill routine fills the workbook in memory (it may take any sheet, by index
//    or name, and throw on failure), then the workbook is saved to the copy path
//    through a temporary file renamed into place only when complete. A failure of
//    the fill or the save shows "输出Excel表出错！" and leaves no new copy: a copy that
//    existed before (ReplaceCopy) is removed too, so no later command shows a
//    half-filled or outdated file as the table.
// 6. The copy is handed to the desktop's application through Dialogs, and the command
//    ends. When the desktop reports that it could not open the file, the analyst learns
//    where the complete copy lies: "文件已生成，但无法自动打开：" and its full path.

#include "platform/core/exporttarget.h"
#include "platform/workbook/workbook.h"

#include <QString>
#include <filesystem>
#include <functional>

namespace quarnel {
class Dialogs;
}

namespace quarnel::workbook {

enum class CopyPolicy {
    KeepExistingCopy, //!< an existing copy is shown unchanged; the template is filled only when none exists
    ReplaceCopy,      //!< the copy is filled from the template every time
};

struct ReportWorkbookSpec {
    QString templateName;           //!< file name in the program folder
    QString copyName;               //!< file name in the project folder
    CopyPolicy policy = CopyPolicy::KeepExistingCopy;
    QString missingTemplateMessage; //!< the whole text shown when the template is missing
};

enum class ReportWorkbookOutcome {
    Shown,           //!< freshly filled, saved and handed to the desktop
    ShownExisting,   //!< an existing copy handed to the desktop unchanged
    TemplateMissing,
    TargetRefused,   //!< the copy's name is held by the project or is no plain file
    CannotOpen,      //!< the template is no readable workbook
    FillFailed,      //!< the fill or the save failed; no copy left
};

//! Message of a template that cannot be opened as a workbook.
inline const QString cannotOpenWorkbookMessage = QStringLiteral("缺少微软的Excel支持，不能输出！");
//! Message of a failed fill or save.
inline const QString workbookFailedMessage = QStringLiteral("输出Excel表出错！");
//! Message of a complete copy the desktop could not open, followed by its full path.
inline const QString workbookNotOpenedMessage = QStringLiteral("文件已生成，但无法自动打开：");

using FillRoutine = std::function<void(Workbook&)>;

//! `project` holds the project folder the copy goes into and the files it must not replace.
ReportWorkbookOutcome exportReportWorkbook(Dialogs& dialogs, const std::filesystem::path& programFolder,
                                           const ProjectFiles& project, const ReportWorkbookSpec& spec,
                                           const FillRoutine& fill);

//! A file-system path from a QString, and back (UTF-8 on this platform).
inline std::filesystem::path toPath(const QString& text) { return std::filesystem::path(text.toStdString()); }
inline QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

} // namespace quarnel::workbook
