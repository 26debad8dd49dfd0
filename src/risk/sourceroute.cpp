/*
 * Turns a route fault into the one-line message a risk step shows for a route source it leaves
 * out; None gives an empty text.
 */
#include "risk/sourceroute.h"

#include "hazards/sourcelabel.h"

namespace quarnel::risk {

std::string routeFaultMessage(RouteFault fault, std::int64_t sourceId, const std::string& sourceName)
{
    const std::string source = hazards::sourceSubject(sourceId, sourceName);
    switch (fault) {
    case RouteFault::None:
        break;
    case RouteFault::NoLength:
        return source + "的管线走向长度为0，未参加计算！";
    case RouteFault::Unreadable:
        return source + "的管线走向无法读取，未参加计算！";
    }
    return {};
}

} // namespace quarnel::risk
