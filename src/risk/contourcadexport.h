#pragma once
// The individual-risk contours as a CAD drawing: the answer that places the map in
// the CAD drawing's coordinates, and the drawing itself (one polyline per contour of a
// drawn level, as the map shows it, in the level's colour, shifted by the CAD offset,
// and a small green cross at the reference point).

#include "platform/core/dxfwriter.h"
#include "risk/contourlevels.h"
#include "risk/contourpaths.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

//! The file the export writes into the project folder.
inline constexpr const char* contourCadFileName = "个人风险等值线（CAD）.dxf";

//! The refusals of drawing or exporting the contours.
inline constexpr const char* noContourLevelChosenMessage =
    "没有选择要绘制的风险等值线，请到风险值工具条中进行选择！";
inline constexpr const char* contourLevelNotTracedMessage = "您选择的风险等值线还未追踪过，请先进行等值线追踪！";
inline constexpr const char* noTracedContoursMessage = "没有您要求的等值线！";

//! The levels a drawing or a CAD export draws (drawingLevels), or the refusal when none
//! is chosen or a chosen level has not been traced at its value.
struct DrawnContourLevels {
    std::vector<ContourLevel> levels;
    std::optional<std::string> refusal;
};
DrawnContourLevels drawnContourLevels(const ContourSettings& settings);

//! What an answer to "the CAD coordinates of this point" says.
struct CadPointAnswer {
    enum class Outcome {
        Cancelled,  //!< empty: the export is given up
        AskAgain,   //!< no comma, or a piece before or after it is empty: asked again silently
        NotANumber, //!< a piece is not a number: `message` is shown and the box asked again
        Point,      //!< (x, y) read
    };
    Outcome outcome = Outcome::Cancelled;
    float x = 0;
    float y = 0;
    std::string message;
};

//! Reads an answer as typed, already stripped of surrounding white space: "x,y" with a
//! full-width comma read as a comma; x is what stands before the first comma, y all after.
CadPointAnswer readCadPointAnswer(const std::string& answer);

//! A stored colour (blue-green-red as a number) as red, green and blue.
DxfWriter::Rgb cadColour(float colour);

//! The drawing on layer "risk": for each level in its order, every contour of that level
//! (contourLines, `step` the grid step [m]) as a polyline of line weight 211 in the level's
//! colour, closed where the contour is, its vertices shifted by (offsetX, offsetY); then the
//! green cross of ±5 m around (datumX, datumY).
DxfWriter contourCadDrawing(const ContourCurveSet& set, const std::vector<ContourLevel>& levels, float step,
                            double offsetX, double offsetY, double datumX, double datumY);

//! Where the drawing lies in the CAD drawing's coordinates [m]: the shift of every map
//! point, and the reference point the green cross marks.
struct CadPlacement {
    double offsetX = 0;
    double offsetY = 0;
    double datumX = 0;
    double datumY = 0;
};

//! How a CAD export ended: the message the analyst is shown, and the file when it was written.
struct ContourCadExport {
    bool written = false;
    std::filesystem::path file;
    std::string message;
};

//! The CAD export: refused (nothing written) when drawnContourLevels refuses, no curve is
//! stored, or the file's name is a folder or a file the project or the program in
//! `programFolder` holds (exportTargetRefusal); else the drawing (contourCadDrawing) goes into
//! contourCadFileName in `projectFolder` by the project-folder write routine, so an older file
//! is replaced only by a complete one. `writing` is called once the drawing is about to be
//! made. Never throws: a failure to read the project or to write the file ends with its message.
ContourCadExport exportContourCad(db::Database& projectDb, const std::filesystem::path& projectFolder,
                                  const std::filesystem::path& programFolder, const CadPlacement& placement,
                                  const std::function<void()>& writing = {});

} // namespace quarnel::risk
