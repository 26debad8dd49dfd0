#pragma once
// A stand-in for the main window around the project commands: a program folder of its
// own (a copy of the built template), a real project session, scripted dialogs, and a
// record of what the window was asked to show.

#include "app/projectcommands.h"
#include "app/projectloader.h"
#include "app/projectsession.h"
#include "support/fixtureproject.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <functional>
#include <string>
#include <vector>

namespace quarnel::test {

class StoreHost : public ProjectCommandHost, public ProjectLoadTarget {
public:
    StoreHost() : session(databaseKey())
    {
        std::filesystem::copy_file(quarnel::test::programFolder() / "voxdba.mdb", program / "voxdba.mdb");
    }

    // ProjectCommandHost
    Dialogs& dialogs() override { return scripted; }
    bool runActive() const override { return running; }
    bool mayDiscardRecordEdits() override
    {
        ++editQuestions;
        return discardEdits;
    }
    std::filesystem::path programFolder() const override { return program.path(); }
    bool projectOpen() const override { return open; }
    std::filesystem::path projectFolder() const override { return session.folder(); }
    void closeProjectDatabase() override
    {
        calls.push_back("close");
        session.close();
        if (afterClose)
            afterClose();
    }
    void resetMapViewState() override { calls.push_back("reset"); }
    bool loadProject(const std::filesystem::path& projectDatabase) override
    {
        calls.push_back("load");
        if (beforeLoad)
            beforeLoad(projectDatabase);
        return loadProjectInto(session, projectDatabase, *this);
    }
    void reloadPreviousProject() override
    {
        calls.push_back("reload");
        loadProjectInto(session, session.databasePath(), *this);
    }
    void enableProjectFileCommands() override { fileCommandsEnabled = true; }

    // ProjectLoadTarget
    void beginLoad() override { controlEventsEnabled = false; }
    void showProject(const ProjectView& view, ProjectSession& shown) override
    {
        open = true;
        controlEventsEnabled = true;
        shownFolder = shown.folder();
        label = std::string(currentProjectPrefix) + shown.folder().string();
        enterprises.clear();
        for (const auto& item : view.enterprises)
            enterprises.push_back(item.text);
        mapPrompt = !view.map.hasPicture();
    }
    void showNoProject() override
    {
        open = false;
        shownFolder.clear();
        label = noProjectCaption;
        enterprises.clear();
    }

    TempFolder program;
    ProjectSession session;
    ScriptedDialogs scripted;
    bool running = false;
    //! The answer to "give up the record edit?" and how often it was asked.
    bool discardEdits = true;
    int editQuestions = 0;
    bool open = false;
    bool controlEventsEnabled = false;
    bool fileCommandsEnabled = false;
    bool mapPrompt = false;
    std::filesystem::path shownFolder;
    std::string label = noProjectCaption;
    std::vector<std::string> enterprises;
    std::vector<std::string> calls;
    //! Runs right after the project database was closed (to make a copy fail).
    std::function<void()> afterClose;
    //! Runs when a command hands a project database to the loader, before the load (which
    //! tidies the folder) sees it: what the command made, as it made it.
    std::function<void(const std::filesystem::path&)> beforeLoad;
};

} // namespace quarnel::test
