#pragma once
// What the main window holds of the store: the system database, open from start-up to
// unload, and the session of the open project. The window's state points at both.

#include "app/projectsession.h"
#include "platform/db/database.h"

#include <string>

namespace quarnel {

class ProjectStore {
public:
    explicit ProjectStore(std::string databaseKey) : session(std::move(databaseKey)) {}
    db::Database systemDatabase;
    ProjectSession session;
};

} // namespace quarnel
