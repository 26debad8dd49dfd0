#include "hazards/sourcelabel.h"

#include "platform/core/texttrim.h"

namespace hazards {

std::string sourceLabel(std::int64_t id, const std::string& name)
{
    std::string label = quarnel::trimBlanks(name);
    return label.empty() ? unnamedSourcePrefix + std::to_string(id) : label;
}

} // namespace hazards
