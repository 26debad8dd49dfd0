#pragma once
// The weather panel as the calculation steps read it: the cell texts of the two
// grids, the three boxes and the terrain class, taken from the window at the start of a run (the
// steps derive their weather from what the panel shows, not from the stored
// table). A step that raises low speeds changes `windRose` and the window's
// handler writes the changed cells back into the grid.

#include <string>
#include <vector>

namespace quarnel::calc {

struct WeatherPanelInput {
    //! `gdqx`, cell texts [row][column]: row 0 headers, rows 1..16 the directions
    //! E, ESE, … ENE, row 17 calm; column 1 speed [m/s], column 2 frequency [%].
    std::vector<std::vector<std::string>> windRose;
    //! `GDdqwd`, cell texts [row][column]: rows 1..6 the classes A..F, column 1 frequency [%].
    std::vector<std::vector<std::string>> stability;
    std::string meanWindSpeed;   //!< `Textpjfs` [m/s]
    std::string meanTemperature; //!< `Textpjwd` [°C]
    std::string mapOffsetAngle;  //!< `Txtjiaodu` [degrees, west negative]
    //! `Combo4`: the list index of the terrain class (0..4), −1 when the box shows none (a project
    //! that stores none). The clouds' ground code is the index + 1.
    int terrainIndex = 0;

    //! The text of a cell, empty outside the grid.
    static const std::string& cell(const std::vector<std::vector<std::string>>& grid, int row, int column);
    //! The number read as VB reads "0" & text: an empty cell is 0, ".5" is 0.5.
    static double cellNumber(const std::vector<std::vector<std::string>>& grid, int row, int column);
};

} // namespace quarnel::calc
