#pragma once
// Makers of the interaction-mode tools of the main window's map (see maptooltable.h).

#include "map/maptool.h"

#include <QString>

#include <memory>

namespace quarnel {

class Formtest;

//! The hint when a position or an outline is drawn for a list row that is not stored yet.
inline const QString notStoredHint = QStringLiteral("提示：请先存盘，再在图上标定。");
//! Shows `text` in the window's hint label.
void showMapHint(Formtest& window, const QString& text);

//! "wxy": places the hazard source selected in Listwxy, or draws its pipeline route.
std::unique_ptr<MapTool> makePlacingTool(Formtest& window);

//! What an outline drawn on the map becomes.
enum class OutlineTarget {
    EnterpriseBoundary, //!< "qy": 企业.xy of the enterprise selected in Listqy
    PopulationArea,     //!< "ren": 人口密度.xy and mianji of the area selected in Listren
};
//! "qy" and "ren": draws a closed outline vertex by vertex; Enter stores it, Esc discards it.
std::unique_ptr<MapTool> makeOutlineTool(Formtest& window, OutlineTarget target);

//! "cad": a press of any button sets the CAD reference point; moves track the pointer as the
//! outline modes do; keys store no outline.
std::unique_ptr<MapTool> makeCadPointTool(Formtest& window);

//! "Grfx": moves show the individual risk at the pointer; presses do nothing, a drag never
//! pans and keys store no outline.
std::unique_ptr<MapTool> makeRiskReadoutTool(Formtest& window);

//! "bili": the two-point pick of the scale calibration and of the layout registration.
std::unique_ptr<MapTool> makeTwoPointPickTool(Formtest& window);

} // namespace quarnel
