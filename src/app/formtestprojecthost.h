/*
 * Adapts one Formtest to both interfaces the project commands and the loader call, holding nothing
 * but a reference to the window, so each command builds a short-lived host on the stack.
 * Command-side methods read or reset window fields. On the load side, beginLoad turns control
 * events off; showProject fills the panels in stages and its finish step turns them back on.
 */
#pragma once
// The main window as the project commands and the loader see it.

#include "app/projectcommands.h"
#include "app/projectloader.h"

namespace quarnel {

class Formtest;
class ProjectStore;

class FormtestProjectHost final : public ProjectCommandHost, public ProjectLoadTarget {
public:
    explicit FormtestProjectHost(Formtest& window) : window_(window) {}

    // ProjectCommandHost
    Dialogs& dialogs() override;
    bool runActive() const override;
    bool mayDiscardRecordEdits() override;
    std::filesystem::path programFolder() const override;
    bool projectOpen() const override;
    std::filesystem::path projectFolder() const override;
    void closeProjectDatabase() override;
    void resetMapViewState() override;
    bool loadProject(const std::filesystem::path& projectDatabase) override;
    void reloadPreviousProject() override;
    void enableProjectFileCommands() override;

    // ProjectLoadTarget
    void beginLoad() override;
    void showProject(const ProjectView& view, ProjectSession& session) override;
    void showNoProject() override;

private:
    ProjectStore* store() const;
    void fillContourLevels(const ProjectView& view);
    void fillCriteria(const ProjectView& view);
    void fillWeather(const ProjectView& view);
    void fillMap(const MapView& map);
    void fillLists(const ProjectView& view);
    void fillLayers(const ProjectView& view);
    void finish();
    void showMapPicture(const MapView& map);
    void refreshMapView();

    // Not owned: the window must outlive every host built over it.
    Formtest& window_;
};

} // namespace quarnel
