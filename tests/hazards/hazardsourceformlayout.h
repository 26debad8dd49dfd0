#pragma once
// The hazard-source panel as a category lays it out, for tests of the save's checks: its
// captions, which boxes it shows (box 6, the substance number, is filled from the list and
// not typed) and its category text. The texts are each test's own.

#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcecheck.h"

namespace quarnel::test {

inline hazards::HazardSourceForm laidOutForm(hazards::Category k)
{
    hazards::HazardSourceForm f;
    const auto& layout = hazards::categoryLayout(k);
    for (std::size_t i = 0; i < hazards::textBoxCount; ++i) {
        f.captions[i] = layout.caption[i] ? layout.caption[i] : hazards::startCaptions()[i];
        f.shown[i] = layout.rowShown[i] && i != 6;
    }
    f.categoryText = layout.itemText;
    return f;
}

} // namespace quarnel::test
