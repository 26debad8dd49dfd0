#pragma once
// Blanks cut from both ends of a text. Two meanings live side by side and each caller
// keeps its own: the panels' and the stored names' trim cuts spaces only; the checks and
// the store of the hazard-source panel and the weather cases also cut tabs.

#include <string>
#include <string_view>

namespace quarnel {

//! The text without leading and trailing spaces (' ' only; a tab stays).
std::string trimBlanks(std::string_view text);

//! The text without leading and trailing spaces and tabs (" \t"; other white space stays).
std::string trimSpaceAndTab(std::string_view text);

//! Whether the text holds nothing but spaces and tabs (the empty text too): what
//! trimSpaceAndTab leaves empty.
bool isSpaceAndTabOnly(std::string_view text);

} // namespace quarnel
