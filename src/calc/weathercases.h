#pragma once
// The four weather situations under which the consequence step disperses its
// clouds, derived from the weather panel as it stands on screen, and the grid
// step of the assessed region that the consequence step stores for the
// individual-risk step.

#include "calc/weatherpanelinput.h"

#include <array>
#include <string>

namespace quarnel::calc {

//! One weather situation: a wind speed and a Pasquill class as the digit "1" (A) to "5" (E).
struct WeatherCase {
    float speed = 0;       //!< m/s, single precision
    std::string stability; //!< "1".."5"
};

//! Cases 0 low wind, 1 middle, 2 high wind, 3 calm (1.0 m/s), and the annual mean temperature.
struct WeatherCases {
    std::array<WeatherCase, 4> cases;
    float meanTemperature = 0; //!< °C; 0 when the box is empty or not a number
};

//! Derives the cases from the panel. Speed cells of the directions that read below 1.2
//! (a cell that is not a number counts as empty) are rewritten as "1.2" in `panel.windRose`.
WeatherCases deriveWeatherCases(WeatherPanelInput& panel);

//! Frequencies [%] of the classes A to E.
using StabilityFrequencies = std::array<float, 5>;

//! The banded stability rule: the class a case of wind speed `speed` gets.
std::string stabilityCode(float speed, const StabilityFrequencies& frequencies);

//! The capital letter of a stability code: "1" gives "A", "5" gives "E".
std::string stabilityLetter(const std::string& code);

//! What the grid step depends on.
struct RegionGridInput {
    //! `规划点` rows 1 and 2 (0 where a row is missing).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    //! The enterprise list holds the whole-region entry and exactly one enterprise whose
    //! entry contains "运输".
    bool singleTransportEnterprise = false;
    //! Width and height of the map picture in its own units, and its units per metre.
    double pictureWidth = 0, pictureHeight = 0;
    float mapScale = 0;
};

//! The grid step [m] of the assessed region: 5 (2 for a lone transport enterprise),
//! enlarged when the grid would have more than 200000 nodes, 6..9 raised to 10.
//! A map scale of 0 or less leaves a missing upper corner at 0.
int regionGridStep(const RegionGridInput& input);

} // namespace quarnel::calc
