#pragma once
// The shared state of the main window: what the panels and procedures of every
// subsystem read and write through the window. Names are the window's own.

#include "map/mapobjectstore.h"
#include "map/maptransform.h"

#include <QString>
#include <memory>
#include <vector>

namespace quarnel::db {
class Database;
}
namespace quarn2 {
class Dispatch;
}

namespace quarnel {

struct FormtestState {
    // --- databases (opened by the project store)
    //! The system database voxMDBsy.mdb of the program folder, open from start-up to unload.
    db::Database* systemDb = nullptr;
    //! The open project's database voxdball.mdb in projectFolder; null without a project.
    db::Database* projectDb = nullptr;
    //! The project database the next load opens.
    QString projectDbPath;
    QString projectFolder;
    //! A project database has been loaded.
    bool projectOpen = false;

    // --- model objects of the library, created at start-up, kept to the end
    std::shared_ptr<quarn2::Dispatch> vaporModel;
    std::shared_ptr<quarn2::Dispatch> bleveModel;
    std::shared_ptr<quarn2::Dispatch> explosionModel;
    std::shared_ptr<quarn2::Dispatch> gasLeakModel;
    std::shared_ptr<quarn2::Dispatch> liquidLeakModel;
    std::shared_ptr<quarn2::Dispatch> poolFireModel;
    std::shared_ptr<quarn2::Dispatch> vesselBurstModel;
    std::shared_ptr<quarn2::Dispatch> toxicCloudModel;
    std::shared_ptr<quarn2::Dispatch> flammableCloudModel;

    // --- events and modes
    //! The list, combo and scroll handlers act only while True (Listqy re-arms it).
    bool controlEventsEnabled = false;
    //! Interaction mode of the map: "", "wxy", "qy", "ren", "bili", "cad", "Grfx".
    QString mapMode;
    //! The panels edit the current-situation table set.
    bool currentStateEditing = false;

    // --- map view [world metres, picture units per metre]
    //! The map area shows the regional map, not an enterprise layout drawing.
    bool regionalMapShown = false;
    //! World position of the picture's left and bottom edges [m].
    float mapOriginX = 0;
    float mapOriginY = 0;
    float mapZoom = 0;
    float imageScale = 0;
    float mapScale = 0;
    //! Whose hazard sources the map's source layer shows since the map was last refreshed: a
    //! redraw of the layers that keeps what is drawn over them draws these again.
    SourceLayerScope sourceLayerScope;
    //! File name (no folder, upper case) of the picture shown last: the regional map or a
    //! layout drawing.
    QString mapImagePath;
    //! A completed two-point pick calibrates the scale (else it registers a layout drawing).
    bool pickCalibratesScale = false;
    //! World points of the two reference points picked on the regional map for a layout
    //! registration, point 1 at index 0 [m].
    float layoutRefX[2] = {0, 0};
    float layoutRefY[2] = {0, 0};
    //! Last press on the map picture [twips of Pic1].
    float mouseDownX = 0;
    float mouseDownY = 0;
    int routeVertexCount = 0;
    int boundaryVertexCount = 0;
    //! World position of each route or outline vertex at its press [m]: the first
    //! routeVertexCount / boundaryVertexCount elements count. Held in metres, so that a zoom
    //! between two presses moves no vertex.
    std::vector<WorldPoint> routeVertices;
    std::vector<WorldPoint> boundaryVertices;

    // --- CAD export [drawing units]
    //! CAD-drawing coordinate minus world coordinate, added to every exported point.
    float cadOffsetX = 0;
    float cadOffsetY = 0;
    float cadDatumX = 0;
    float cadDatumY = 0;
    //! The next contour-map export writes a CAD drawing instead of a picture.
    bool cadExportArmed = false;

    // --- lists: the database id of each row
    std::vector<int> enterpriseIds;     //!< rows of Listqy; element 0 = 0 for the whole region
    std::vector<int> populationAreaIds; //!< rows of Listren
    std::vector<int> hazardIds;         //!< rows of Listwxy; −1 for a row not yet saved
    std::vector<int> scenarioIds;       //!< rows of Listsgqj: sgqjid of each scenario

    // --- hazard-source panel
    bool hazardIsPipeline = false;
    //! World position of the current source [m]; valid only while hazardPlaced.
    float hazardPosX = 0;
    float hazardPosY = 0;
    bool hazardPlaced = false;
    QString hazardRouteText;
    //! The last read of the selected source failed: the panel was emptied, and nothing can
    //! be edited, copied or placed from it until a read succeeds.
    bool hazardReadFailed = false;
    //! The same for the scenario editor and the selected scenario.
    bool scenarioReadFailed = false;

    // --- weather panel
    //! Highlighted wind-direction label 0..15, −1 none.
    int selectedWindDir = -1;
    //! A cell of a grid, row and column as the grid counts them (0 the labels).
    struct GridCell {
        int row = 0;
        int column = 0;
    };
    //! The cells the in-place editors `Txtfs` and `TxtDQ` stand over; an editor writes
    //! only there, wherever the grid's current cell has gone. Row 0 before the first placement.
    GridCell windEditorCell;
    GridCell stabilityEditorCell;

    // --- frame
    //! X of the press on the splitter strip [twips of the strip].
    float splitterDownX = 0;
    //! The program's help file.
    QString helpFile;
};

} // namespace quarnel
