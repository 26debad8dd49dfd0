#include "platform/core/texttrim.h"

namespace quarnel {

namespace {

constexpr std::string_view spaceAndTab = " \t";

std::string trimmedOf(std::string_view text, std::string_view blanks)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::string trimBlanks(std::string_view text)
{
    return trimmedOf(text, " ");
}

std::string trimSpaceAndTab(std::string_view text)
{
    return trimmedOf(text, spaceAndTab);
}

bool isSpaceAndTabOnly(std::string_view text)
{
    return text.find_first_not_of(spaceAndTab) == std::string_view::npos;
}

} // namespace quarnel
