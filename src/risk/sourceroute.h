#pragma once
// The route of a route source (a long pressure pipeline) as the risk steps lay it out.
//
// A route source's scenario frequency is per year for the whole route, like every other
// scenario's. Where the risk steps place an outcome along the route (the corridors of the
// individual risk, the segments of the societal risk's cloud sweep) they spread that frequency
// evenly by length, so they need the route's length; a route whose length cannot be known is
// not calculated at all rather than counted with a made-up share.

#include <optional>
#include <string>

namespace quarnel::risk {

struct SourceRoute {
    std::string text;  //!< the point-list text as stored (危险源.xy), world metres
    double length = 0; //!< L_route, the sum of its segment lengths [m]; above 0
};

//! Reads a stored route. nullopt when it cannot be laid out: a coordinate that does not read as
//! a number or is not finite, fewer than two points, or a length that is 0 or not finite.
std::optional<SourceRoute> readSourceRoute(const std::string& text);

//! What a risk step shows, once, for a route source whose route cannot be laid out; the step
//! leaves that source out and goes on with the others.
std::string unreadableRouteMessage(const std::string& sourceName);

} // namespace quarnel::risk
