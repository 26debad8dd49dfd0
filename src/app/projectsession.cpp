#include "app/projectsession.h"

#include "app/projectfolders.h"
#include "app/projectloadwrites.h"
#include "platform/core/replacingfile.h"

namespace fs = std::filesystem;

namespace quarnel {

void ProjectSession::forget()
{
    database_.close();
    folder_.clear();
    databasePath_.clear();
}

LoadOutcome ProjectSession::load(const fs::path& projectDatabase)
{
    LoadOutcome outcome;
    database_.close();
    try {
        // the project folder is the analyst's: its database is never reached through a link
        db::Database candidate =
            db::Database::open(projectDatabase, key_, db::Database::OpenMode::Existing, db::Database::Links::Refuse);
        const fs::path folder = projectFolderOf(projectDatabase);
        // everything is read first; the upgrades and repairs the load owes the project are
        // written together, and only when the load has succeeded
        ProjectView view = readProjectView(candidate, folder);
        const LoadWrites written = commitLoadWrites(candidate, folder, view.map.repairs);
        outcome.oldProjectUpgraded = written.oldProject;
        if (written.pictureCopyFailure) {
            // the map counts as missing: the prompt to load one is shown
            outcome.pictureCopyFailure = written.pictureCopyFailure;
            view.map.picture = QImage();
            view.map.pictureName.clear();
            view.map.picturePath.clear();
        }
        view.map.repairs = {};
        outcome.view = std::move(view);
        database_ = std::move(candidate);
        folder_ = folder;
        databasePath_ = projectDatabase;
    } catch (const std::exception& e) {
        outcome.view.reset();
        outcome.failure = e.what();
        outcome.reason = db::reasonText(e);
        return outcome;
    }
    // what a write killed halfway left behind; the project is not written meanwhile
    removeLeftoverWaitingFiles(folder_);
    return outcome;
}

} // namespace quarnel
