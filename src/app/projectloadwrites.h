#pragma once
// The writes a project load owes the project, made only once the whole project has been read
// successfully: a load that is refused leaves the database and the project folder as they were.

#include "app/projectview.h"
#include "platform/db/database.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quarnel {

//! What commitLoadWrites did.
struct LoadWrites {
    //! The old-project warning is due.
    bool oldProject = false;
    //! The analyst's message when an older version's map picture could not be copied in:
    //! the stored path then stays and the map counts as missing; empty otherwise.
    std::optional<std::string> pictureCopyFailure;
};

//! In one transaction: the schema upgrades (upgradeLoadedProject) and the repairs of the map
//! record; an older version's picture (exactly the bytes the load checked) is written into
//! the project folder beside its free name first and renamed to it only as the last step
//! before the commit (it is removed again when the commit fails); a file that took the name
//! meanwhile is never replaced. A copy that fails writes neither the file nor the name, and
//! says so in pictureCopyFailure; the other writes are made. Throws on a database failure,
//! leaving the database and the folder unchanged.
LoadWrites commitLoadWrites(db::Database& projectDb, const std::filesystem::path& projectFolder,
                            const MapRecordRepairs& repairs);

} // namespace quarnel
