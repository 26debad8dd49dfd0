#pragma once
// The route of a route source as the risk steps lay it out (map/geometry/sourceroute.h holds
// the rule, the reading and the cut), and what a risk step says of a route it leaves out.

#include "map/geometry/sourceroute.h"

#include <cstdint>
#include <string>

namespace quarnel::risk {

using geometry::cutRoute;
using geometry::maxRoutePieces;
using geometry::readSourceRoute;
using geometry::RouteFault;
using geometry::routeForRisk;
using geometry::RouteForRisk;
using geometry::RoutePiece;
using geometry::RoutePieces;
using geometry::SourceRoute;

//! What a risk step shows, once, for a route source it leaves out (`fault` not None), naming the
//! source as hazards::sourceSubject does; the step goes on with the other sources.
std::string routeFaultMessage(RouteFault fault, std::int64_t sourceId, const std::string& sourceName);

} // namespace quarnel::risk
