#include "app/projectloader.h"

#include "app/projectfolders.h"
#include "app/projectschema.h"
#include "platform/dialogs.h"

#include <QDebug>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

//! One attempt: the warning of an old project is due when its fields were appended, which
//! happens only at a load that succeeded.
LoadOutcome attempt(ProjectSession& session, const fs::path& projectDatabase, ProjectLoadTarget& target)
{
    target.beginLoad();
    LoadOutcome outcome = session.load(projectDatabase);
    if (outcome.loaded() && outcome.pictureCopyFailure)
        target.dialogs().inform(QString::fromStdString(*outcome.pictureCopyFailure));
    if (outcome.loaded() && outcome.oldProjectUpgraded)
        target.dialogs().inform(QString::fromUtf8(oldProjectWarning));
    if (outcome.loaded()) {
        // a Save as killed halfway left its build folder beside the folder it was making;
        // Save as builds only in the program folder, so a folder of that name elsewhere is
        // not the program's
        const fs::path program = target.programFolder();
        if (isProgramFolder(session.folder().parent_path(), program))
            removeLeftoverSaveAsBuildFolders(program);
    } else {
        qWarning().noquote() << "project not loaded:" << QString::fromStdString(projectDatabase.string()) << "-"
                             << QString::fromStdString(outcome.failure);
    }
    return outcome;
}

} // namespace

QString loadFailureText(const LoadOutcome& outcome)
{
    return QString::fromUtf8(projectLoadFailedMessage) + QString::fromStdString(outcome.reason);
}

bool loadProjectInto(ProjectSession& session, const fs::path& projectDatabase, ProjectLoadTarget& target)
{
    const fs::path previous = session.databasePath();
    LoadOutcome outcome = attempt(session, projectDatabase, target);
    if (outcome.loaded()) {
        target.showProject(*outcome.view, session);
        return true;
    }
    target.dialogs().inform(loadFailureText(outcome));
    if (!previous.empty() && previous != projectDatabase) {
        LoadOutcome again = attempt(session, previous, target);
        if (again.loaded()) {
            target.showProject(*again.view, session);
            return false;
        }
        target.dialogs().inform(loadFailureText(again));
    }
    session.forget();
    target.showNoProject();
    return false;
}

} // namespace quarnel
