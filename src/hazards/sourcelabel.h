#pragma once
// How a message names a hazard source: by its name, or, for a source without one, by its id,
// so that no refusal lists an empty name the analyst cannot find.

#include <cstdint>
#include <string>

namespace hazards {

//! The label of a hazard source without a name, followed by its id.
inline constexpr const char* unnamedSourcePrefix = "(无名称)危险源";

//! The source as a message names it: its name without the spaces around it, or
//! unnamedSourcePrefix and `id` when that leaves nothing.
std::string sourceLabel(std::int64_t id, const std::string& name);

//! The source as the subject of a message that says "危险源" and its name: "危险源", `open`, the
//! label and `close` for a source with a name; the label alone for one without, which says
//! 危险源 itself.
std::string sourceSubject(std::int64_t id, const std::string& name, const char* open = "", const char* close = "");

} // namespace hazards
