/*
 * Names a hazard source in messages: its trimmed name, or the unnamed prefix and id when the name
 * is blank.
 */
#include "hazards/sourcelabel.h"

#include "platform/core/texttrim.h"

namespace hazards {

std::string sourceLabel(std::int64_t id, const std::string& name)
{
    std::string label = quarnel::trimBlanks(name);
    return label.empty() ? unnamedSourcePrefix + std::to_string(id) : label;
}

std::string sourceSubject(std::int64_t id, const std::string& name, const char* open, const char* close)
{
    // The fallback label already says 危险源, so no brackets wrap it.
    if (quarnel::trimBlanks(name).empty())
        return sourceLabel(id, name);
    return std::string("危险源") + open + sourceLabel(id, name) + close;
}

} // namespace hazards
