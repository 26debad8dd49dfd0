/*
 * Plain text helpers for naming population areas and enterprises. An on-site area's stored name is
 * its enterprise's name, a colon and the rest, so the naming functions split or build names on the
 * first ':'. Hazard types are stored as a digit string that converts to and from a fixed array of
 * ticks. No state is shared.
 */
#include "basedata/populationareaname.h"
#include "platform/core/texttrim.h"
#include "platform/core/utf8text.h"

namespace basedata {

using quarnel::characterCount;
using quarnel::trimBlanks;

namespace {
constexpr std::string_view kPlantTypePrefix = "厂区";
constexpr std::string_view kMajorHazardMarker = " ★";
}  // namespace

bool isPlantType(std::string_view typeName)
{
    return typeName.starts_with(kPlantTypePrefix);
}

std::optional<std::string> onSiteOwner(std::string_view areaName)
{
    const auto colon = areaName.find(':');
    // A colon at index 0 would give an empty owner, so ":Hall" counts as a public name.
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    return std::string(areaName.substr(0, colon));
}

std::string onSitePrefix(std::string_view enterpriseName)
{
    return trimBlanks(enterpriseName) + ":";
}

std::string toPopulationAreaName(std::string_view typedName, bool ownerIsEnterprise,
                                 std::string_view ownerText)
{
    const auto colon = typedName.find(':');
    if (ownerIsEnterprise) {
        if (colon == std::string_view::npos) {
            // Example: owner "Acme" and typed "Hall" give "Acme:Hall"; ownerText is used as
            // passed, without trimming.
            return std::string(ownerText) + ":" + std::string(typedName);
        }
        return std::string(typedName);
    }
    if (colon == std::string_view::npos) {
        return std::string(typedName);
    }
    // Only the first colon is dropped: a public "a:b:c" becomes "ab:c".
    return std::string(typedName.substr(0, colon)) + std::string(typedName.substr(colon + 1));
}

bool fitsPopulationAreaName(std::string_view name)
{
    // Counts characters, not bytes, so 50 Chinese characters (150 UTF-8 bytes) still fit.
    return characterCount(name) <= kMaxPopulationAreaNameLength;
}

std::string proposedAreaName(bool ownerIsEnterprise, std::string_view ownerText,
                             std::string_view typeName, std::string_view currentName)
{
    if (ownerIsEnterprise) {
        return std::string(ownerText) + ":" + std::string(typeName);
    }
    if (currentName.empty()) {
        return std::string(typeName);
    }
    return std::string(currentName);
}

std::string enterpriseHazardTypesCode(const EnterpriseHazardTicks& ticks)
{
    std::string code;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i]) {
            // Index i becomes the digit '0'+i: ticks at 1 and 4 give "14".
            code += static_cast<char>('0' + i);
        }
    }
    return code;
}

EnterpriseHazardTicks enterpriseHazardTicks(std::string_view code)
{
    EnterpriseHazardTicks ticks{};
    for (char c : code) {
        // Duplicates and other characters do no harm: "155x9" ticks only boxes 1 and 5.
        if (c >= '0' && c < static_cast<char>('0' + kEnterpriseHazardTypeCount)) {
            ticks[static_cast<std::size_t>(c - '0')] = true;
        }
    }
    return ticks;
}

std::string enterpriseListText(std::string_view name, std::string_view hazardTypesCode)
{
    std::string text(name);
    // Any non-empty code adds the marker, even one that holds no valid digit.
    if (!hazardTypesCode.empty()) {
        text += kMajorHazardMarker;
    }
    return text;
}

std::string wholeRegionItemText(int enterpriseCount)
{
    if (enterpriseCount <= 0) {
        return "还未添加任何企业";
    }
    return "全部企业(共" + std::to_string(enterpriseCount) + "家，★为重大危险源企业)";
}

}  // namespace basedata
