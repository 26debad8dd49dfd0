#pragma once
// The individual-risk contours as a CAD drawing: the answer that places the map in
// the CAD drawing's coordinates, and the drawing itself (one polyline per traced curve
// of a drawn level in the level's colour, shifted by the CAD offset, and a small green
// cross at the reference point).

#include "platform/core/dxfwriter.h"
#include "risk/contourlevels.h"
#include "risk/contourpaths.h"

#include <string>
#include <vector>

namespace quarnel::risk {

//! The file the export writes into the project folder.
inline constexpr const char* contourCadFileName = "个人风险等值线（CAD）.dxf";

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

//! The drawing on layer "risk": for each level in its order, every curve of that level
//! as a polyline of line weight 211 in the level's colour, its vertices shifted by
//! (offsetX, offsetY); then the green cross of ±5 m around (datumX, datumY).
DxfWriter contourCadDrawing(const ContourCurveSet& set, const std::vector<ContourLevel>& levels, double offsetX,
                            double offsetY, double datumX, double datumY);

} // namespace quarnel::risk
