#include "app/projectsession.h"

#include "app/projectfolders.h"
#include "app/projectschema.h"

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
        db::Database candidate = db::Database::open(projectDatabase, key_);
        const fs::path folder = projectFolderOf(projectDatabase);
        // each group of fields is appended all together or not at all: a half-upgraded
        // table would never be repaired, since only its test field is looked for
        {
            db::Database::Transaction tx(candidate);
            upgradeEnterpriseTable(candidate);
            tx.commit();
        }
        {
            db::Database::Transaction tx(candidate);
            outcome.oldProjectUpgraded = upgradeHazardSourceTable(candidate);
            tx.commit();
        }
        outcome.view = readProjectView(candidate, folder);
        database_ = std::move(candidate);
        folder_ = folder;
        databasePath_ = projectDatabase;
    } catch (const std::exception& e) {
        outcome.view.reset();
        outcome.failure = e.what();
    }
    return outcome;
}

} // namespace quarnel
