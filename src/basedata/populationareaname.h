#pragma once
// Naming and ownership rules of population areas and enterprises, as plain text
// functions. Texts are UTF-8; lengths count characters, not bytes.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace basedata {

//! True for an area type of the plant (on-site) kind: its name begins with "厂区".
bool isPlantType(std::string_view typeName);

//! The owning enterprise's name of an area name: the text before its first ":",
//! when that ":" stands after the first character; nothing for a public name.
std::optional<std::string> onSiteOwner(std::string_view areaName);

//! The prefix every on-site area of an enterprise carries: the trimmed name and ":".
std::string onSitePrefix(std::string_view enterpriseName);

//! Puts a typed name into the stored form. With an enterprise owner a name
//! without ":" gets the owner's name and ":" in front (a name that already holds
//! a ":" is kept, whatever its prefix); with the public owner the first ":" is
//! removed and the two parts are joined.
std::string toPopulationAreaName(std::string_view typedName, bool ownerIsEnterprise,
                                 std::string_view ownerText);

//! The longest stored name, prefix and ":" included.
inline constexpr std::size_t kMaxPopulationAreaNameLength = 50;

//! True when the name fits the stored name's length.
bool fitsPopulationAreaName(std::string_view name);

//! The name the choice of a type proposes: for an enterprise owner always the
//! owner's name, ":" and the type; for the public owner the type, but only when
//! the name box is empty; otherwise the current name stays.
std::string proposedAreaName(bool ownerIsEnterprise, std::string_view ownerText,
                             std::string_view typeName, std::string_view currentName);

//! Number of enterprise hazard-type boxes.
inline constexpr std::size_t kEnterpriseHazardTypeCount = 6;
using EnterpriseHazardTicks = std::array<bool, kEnterpriseHazardTypeCount>;

//! The stored code of the ticked boxes: their index digits in ascending order.
std::string enterpriseHazardTypesCode(const EnterpriseHazardTicks& ticks);

//! The boxes a stored code ticks; characters other than the digits 0 to 5 are ignored.
EnterpriseHazardTicks enterpriseHazardTicks(std::string_view code);

//! The list text of an enterprise: its name, with " ★" behind a major-hazard one.
std::string enterpriseListText(std::string_view name, std::string_view hazardTypesCode);

//! The text of the whole-region item of the enterprise list.
std::string wholeRegionItemText(int enterpriseCount);

}  // namespace basedata
