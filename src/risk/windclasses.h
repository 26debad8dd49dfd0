#pragma once
// The wind-class table: the joint probability of a wind direction (16, the rows
// of the wind rose) and a wind-speed class (three, the weather cases 0..2 of the
// cloud records), with the calm share beside it. Built from the weather panel
// as it stands on screen; speeds below 1.2 m/s are raised to 1.2 and the cell
// text "1.2" is written into the panel input, for the window to show.

#include "calc/weatherpanelinput.h"

#include <array>

namespace quarnel::risk {

//! How the upper speed class is set: it only serves to split each direction's
//! frequency between the classes, and the two risk steps set it differently.
enum class UpperClassRule {
    //! Individual risk: a spread below 1 m/s raises the largest speed by 0.5;
    //! S2 = 1.5 × largest rounded to 0.1 with halves up.
    IndividualRisk,
    //! Societal risk: a spread below 1 m/s doubles the largest speed; S2 = 2 × largest, not rounded.
    SocietalRisk,
};

struct WindClassTable {
    //! P(c, d): class c = 0..2 (low, middle, high), direction d = 1..16; d = 0 stays 0.
    //! A probability (fraction, not percent).
    std::array<std::array<float, 17>, 3> probability{};
    //! Calm frequency / 100 (the calm weather case 3).
    float calmFraction = 0;
    //! The speed classes S0, S1, S2 the split used [m/s].
    float speeds[3] = {0, 0, 0};
};

//! Builds the table from `panel` (rows 1 .. rows − 2 of the wind rose are the
//! directions, row 17 the calm row) and writes "1.2" into the speed cells it raises.
//! A direction whose observation count N is 0 gets 0 in all three classes.
WindClassTable buildWindClassTable(calc::WeatherPanelInput& panel,
                                   UpperClassRule rule = UpperClassRule::IndividualRisk);

} // namespace quarnel::risk
