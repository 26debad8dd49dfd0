#include "app/projectcommands.h"

#include "app/projectfolders.h"
#include "platform/db/schema.h"
#include "platform/dialogs.h"

#include <optional>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

QString pathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

//! Asks until the name is free; the folder to make, or nothing when the command ends
//! (cancelled, empty, or a name that is not a single folder name, which is reported).
std::optional<fs::path> askProjectFolder(ProjectCommandHost& host, const QString& title, const QString& defaultText)
{
    for (;;) {
        const auto answer = host.dialogs().inputText(QStringLiteral("项目名称："), title, defaultText);
        if (!answer || answer->isEmpty())
            return std::nullopt;
        const std::string name = answer->toStdString(); // exactly as typed, not trimmed
        if (checkProjectName(name) != ProjectNameProblem::None || isReservedProjectName(name)) {
            host.dialogs().inform(QString::fromUtf8(badProjectNameMessage));
            return std::nullopt;
        }
        const fs::path folder = candidateProjectFolder(host.programFolder(), name);
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (status.type() == fs::file_type::not_found)
            return folder;
        if (error) { // e.g. a name too long for the file system
            host.dialogs().inform(QString::fromUtf8(badProjectNameMessage));
            return std::nullopt;
        }
        host.dialogs().inform(pathText(folder) + QString::fromUtf8(projectExistsSuffix));
    }
}

//! Refused during a run, or when the analyst keeps an unsaved record edit.
bool refusedDuringRun(ProjectCommandHost& host)
{
    if (host.runActive()) {
        host.dialogs().inform(QString::fromUtf8(runActiveMessage));
        return true;
    }
    return !host.mayDiscardRecordEdits();
}

void loadInto(ProjectCommandHost& host, const fs::path& projectDatabase)
{
    if (host.projectOpen())
        host.closeProjectDatabase();
    host.resetMapViewState();
    host.loadProject(projectDatabase);
    if (host.projectOpen())
        host.enableProjectFileCommands();
}

} // namespace

void newProject(ProjectCommandHost& host)
{
    if (refusedDuringRun(host))
        return;
    const auto folder = askProjectFolder(host, QStringLiteral("新建"), QStringLiteral("项目"));
    if (!folder)
        return;
    std::error_code error;
    if (!createProjectFolder(*folder, error)) {
        host.dialogs().inform(QString::fromUtf8(badProjectNameMessage));
        return;
    }
    const TemplateCopy copied = copyProjectTemplate(host.programFolder(), *folder, error);
    if (copied != TemplateCopy::Copied) {
        // the folder was made by this command a moment ago: nothing of the analyst's is in it
        std::error_code ignored;
        fs::remove_all(*folder, ignored);
        host.dialogs().inform(QString::fromUtf8(copied == TemplateCopy::TemplateUnreadable ? templateUnreadableMessage
                                                                                           : badProjectNameMessage));
        return;
    }
    loadInto(host, projectDatabaseIn(*folder));
}

void openProject(ProjectCommandHost& host)
{
    if (refusedDuringRun(host))
        return;
    for (;;) {
        const auto chosen = host.dialogs().openFileName(
            QStringLiteral("打开项目"), pathText(host.programFolder()), QStringLiteral("*.mdb|*.mdb"),
            QString::fromUtf8(db::schema::projectDatabaseFile));
        if (!chosen)
            return;
        if (chosen->isEmpty())
            continue;
        const fs::path file = chosen->toStdString();
        if (!isProjectDatabaseFile(file)) {
            host.dialogs().inform(QString::fromUtf8(noProjectChosenMessage));
            continue;
        }
        loadInto(host, file);
        return;
    }
}

void saveProjectAs(ProjectCommandHost& host)
{
    if (refusedDuringRun(host))
        return;
    if (!host.projectOpen())
        return; // nothing to copy (the command is disabled until a project is open)
    const auto folder = askProjectFolder(host, QStringLiteral("另存"), QStringLiteral("项目另存"));
    if (!folder)
        return;
    // the copy is built under a hidden name and takes the project's name only when complete
    removeLeftoverSaveAsBuildFolders(host.programFolder());
    std::error_code error;
    const fs::path build = makeSaveAsBuildFolder(host.programFolder(), error);
    if (build.empty()) {
        host.dialogs().inform(QString::fromUtf8(badProjectNameMessage));
        return;
    }
    const fs::path source = host.projectFolder();
    host.closeProjectDatabase();
    if (!copyProjectFiles(source, build, error)) {
        removeSaveAsBuildFolder(build);
        host.dialogs().inform(QString::fromUtf8(saveAsCopyFailedMessage));
        // the copied project was closed for the copy: bring it back
        host.reloadPreviousProject();
        return;
    }
    if (!putSaveAsCopyInPlace(build, *folder, error)) {
        // the name was taken meanwhile: the copy is not put over it, and the folder is kept
        removeSaveAsBuildFolder(build);
        host.dialogs().inform(error == std::errc::file_exists
                                  ? pathText(*folder) + QString::fromUtf8(saveAsFolderExistsSuffix)
                                  : QString::fromUtf8(badProjectNameMessage));
        host.reloadPreviousProject();
        return;
    }
    host.resetMapViewState();
    host.loadProject(projectDatabaseIn(*folder));
    if (host.projectOpen())
        host.enableProjectFileCommands();
}

} // namespace quarnel
