#pragma once
// The tools of the map's interaction modes, keyed by the `mapMode` text.
//
// Formtest::buildMapTools fills the table once, at the window's construction:
//   "wxy"  placing a hazard source or drawing a pipeline route   (formtest_placingtool.cpp)
//   "qy"   drawing an enterprise boundary                          (formtest_outlinetools.cpp)
//   "ren"  drawing a population-area outline                      (formtest_outlinetools.cpp)
//   "cad"  the CAD reference point                                 (formtest_outlinetools.cpp)
//   "Grfx" the individual risk at the pointer                      (formtest_outlinetools.cpp)
//   "bili" the two-point pick of the scale calibration and of the layout registration: a
//          thin tool (formtest_maptools.cpp) over the pick's own procedures
//          (formtest_calibration.cpp): a left press takes a point, another button pans, a
//          move drags the measuring line, Esc restarts the pick, Enter does nothing.
// The empty mode has no tool: a press starts a pan and a move shows the world position; a
// mode without a tool is handled the same way, except that keys do nothing in any mode
// without a tool.

#include "map/maptool.h"

#include <QString>
#include <map>
#include <memory>

namespace quarnel {

class MapToolTable {
public:
    //! Gives `mode` its tool (replacing one it had; a null tool removes it).
    void set(const QString& mode, std::unique_ptr<MapTool> tool);
    //! The tool of `mode`, or null when the mode has none (the empty mode never has one).
    MapTool* find(const QString& mode) const;

private:
    std::map<QString, std::unique_ptr<MapTool>> m_tools;
};

} // namespace quarnel
