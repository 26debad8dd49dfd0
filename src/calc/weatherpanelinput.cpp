/*
 * Reads the panel's grid cells by position without leaving the grid. cell returns one shared empty
 * string for any row or column out of range, and cellNumber reads that text after a leading "0",
 * so an empty cell gives 0.
 */
#include "calc/weatherpanelinput.h"

#include "platform/core/numtext.h"

namespace quarnel::calc {

const std::string& WeatherPanelInput::cell(const std::vector<std::vector<std::string>>& grid, int row,
                                           int column)
{
    static const std::string empty;
    if (row < 0 || row >= static_cast<int>(grid.size()))
        return empty;
    const auto& cells = grid[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size()))
        return empty;
    return cells[static_cast<std::size_t>(column)];
}

double WeatherPanelInput::cellNumber(const std::vector<std::vector<std::string>>& grid, int row, int column)
{
    return numtext::val("0" + cell(grid, row, column));
}

} // namespace quarnel::calc
