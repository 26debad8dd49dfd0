#pragma once
// The open project: its database and folder, and loading another one in its place.
// The main window's state points at the database held here.

#include "app/projectview.h"
#include "platform/db/database.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quarnel {

struct LoadOutcome {
    //! The window's contents, when the project was loaded.
    std::optional<ProjectView> view;
    //! The project was made by an older version: its hazard sources got their new
    //! component switches at this load (shown once the load has succeeded; a refused load
    //! appends nothing).
    bool oldProjectUpgraded = false;
    //! The older version's map picture could not be copied in: the message shown once the
    //! project is loaded (the map counts as missing).
    std::optional<std::string> pictureCopyFailure;
    //! Why the load failed, for the log.
    std::string failure;
    //! Why the load failed, in the analyst's words: the table and column at fault, or the
    //! database file's failure explained; shown after the load's failure message.
    std::string reason;
    bool loaded() const { return view.has_value(); }
};

class ProjectSession {
public:
    explicit ProjectSession(std::string databaseKey) : key_(std::move(databaseKey)) {}

    //! A project has been loaded and its database is open.
    bool isOpen() const { return database_.isOpen(); }
    //! The open project's database, or null.
    db::Database* database() { return database_.isOpen() ? &database_ : nullptr; }
    //! The open (or last loaded) project's folder and database file.
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& databasePath() const { return databasePath_; }

    //! Closes the project database; the folder and path stay known, so that the project
    //! can be loaded again after a failed command.
    void close() { database_.close(); }
    //! Forgets the project altogether (the no-project state).
    void forget();

    //! Opens `projectDatabase` (refusing a database or engine file that is a link),
    //! upgrades old schemas and reads the window's contents. On success the session holds
    //! the new project, and the files a killed write left in its folder are removed; on
    //! failure it holds no open database and still names the project loaded before, if any.
    LoadOutcome load(const std::filesystem::path& projectDatabase);

private:
    std::string key_;
    db::Database database_;
    std::filesystem::path folder_;
    std::filesystem::path databasePath_;
};

} // namespace quarnel
