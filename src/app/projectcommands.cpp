#include "app/projectcommands.h"

#include "app/projectfolders.h"
#include "platform/db/schema.h"
#include "platform/dialogs.h"

#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

QString pathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

//! What is wrong with a typed name that cannot become a project folder; nothing when it can.
const char* nameRefusalReason(const std::string& name)
{
    switch (checkProjectName(name)) {
    case ProjectNameProblem::None:
    case ProjectNameProblem::Empty:
        break;
    case ProjectNameProblem::NotASingleName:
        if (name.find_first_of("/\\") != std::string::npos)
            return nameHasSeparatorReason;
        if (!isReservedProjectName(name)) // "." and ".." are hidden names too
            return nameHasControlCharacterReason;
        break;
    }
    return isReservedProjectName(name) ? nameIsHiddenReason : nullptr;
}

//! Asks until the name is free and can be a folder's; the folder to make, or nothing when
//! the command ends (cancelled, empty, or a folder that cannot be looked at, which is reported).
std::optional<fs::path> askProjectFolder(ProjectCommandHost& host, const QString& title, const QString& defaultText)
{
    // each answer is an act of the analyst: the loop ends with the analyst's cancel
    for (;;) {
        const auto answer = host.dialogs().inputText(QStringLiteral("项目名称："), title, defaultText);
        if (!answer || answer->isEmpty())
            return std::nullopt;
        const std::string name = answer->toStdString(); // exactly as typed, not trimmed
        if (const char* reason = nameRefusalReason(name)) {
            host.dialogs().inform(QString::fromUtf8(badProjectNameMessage) + QString::fromUtf8(reason));
            continue;
        }
        const fs::path folder = candidateProjectFolder(host.programFolder(), name);
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (status.type() == fs::file_type::not_found)
            return folder;
        if (error == std::errc::filename_too_long) {
            host.dialogs().inform(QString::fromUtf8(badProjectNameMessage) + QString::fromUtf8(nameTooLongReason));
            continue;
        }
        if (error) {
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
    SaveAsBuildFolder build(host.programFolder(), error);
    if (build.path().empty()) {
        host.dialogs().inform(QString::fromUtf8(badProjectNameMessage));
        return;
    }
    const fs::path source = host.projectFolder();
    struct stat sourceStatus {};
    // the copy is never more open than the project it copies; unknown, it is private
    const mode_t sourceMode = ::stat(source.c_str(), &sourceStatus) == 0 ? sourceStatus.st_mode : S_IRWXU;
    host.closeProjectDatabase();
    if (!copyProjectFiles(source, build.path(), error)) {
        build.remove();
        host.dialogs().inform(QString::fromUtf8(saveAsCopyFailedMessage));
        // the copied project was closed for the copy: bring it back
        host.reloadPreviousProject();
        return;
    }
    if (!build.putInPlace(*folder, sourceMode, error)) {
        // the name was taken meanwhile: the copy is not put over it, and the folder is kept
        build.remove();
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
