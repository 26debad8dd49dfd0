#pragma once
// LoadProject: makes a project the open one and shows it, or, when it cannot be loaded,
// says so once and brings the window back to the project it showed before (or to the
// no-project state), so that the window never works on a closed database.

#include "app/projectsession.h"

#include <QString>

#include <filesystem>

namespace quarnel {

class Dialogs;

//! The failure message of every load.
inline constexpr const char* projectLoadFailedMessage = "数据库打开失败！";
//! The project label without a project.
inline constexpr const char* noProjectCaption = "请新建或打开项目！";
//! The two lines the map area shows when the project has no map picture.
inline constexpr const char* missingMapLine1 = "现状缺少地图图片！";
inline constexpr const char* missingMapLine2 = "请点击菜单[信息管理]->[地图管理]->[加载新的地图图片]！";
//! The project label's text before the project folder.
inline constexpr const char* currentProjectPrefix = "当前项目：";

//! Where a loaded project is shown: the main window, or a recording stand-in in tests.
class ProjectLoadTarget {
public:
    virtual ~ProjectLoadTarget() = default;
    virtual Dialogs& dialogs() = 0;
    //! The program folder, where Save as builds its copies.
    virtual std::filesystem::path programFolder() const = 0;
    //! Before reading: the control handlers ignore what is filled from here on.
    virtual void beginLoad() = 0;
    //! Fills the window from a loaded project (the session holds it open).
    virtual void showProject(const ProjectView& view, ProjectSession& session) = 0;
    //! No project: the label asks for one, the project commands are locked.
    virtual void showNoProject() = 0;
};

//! The message of a load that failed: "数据库打开失败！" and the reason.
QString loadFailureText(const LoadOutcome& outcome);

//! Loads `projectDatabase` into `session` and shows it; a loaded project's folder loses what
//! killed writes left in it (ProjectSession::load), and, when it lies in the program folder,
//! the program folder the build folders that killed Save as commands left there
//! (removeLeftoverSaveAsBuildFolders: never one that a running Save as holds). On failure shows
//! "数据库打开失败！" with the reason, then loads the session's previous project again (silently, unless it
//! fails as well) or shows the no-project state. Returns whether `projectDatabase` was loaded.
bool loadProjectInto(ProjectSession& session, const std::filesystem::path& projectDatabase, ProjectLoadTarget& target);

} // namespace quarnel
