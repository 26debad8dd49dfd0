#pragma once
// The route of a route source (a long pressure pipeline) as the risk steps lay it out.
//
// A route source's scenario frequency is per year for the whole route, like every other
// scenario's, and each outcome happens at one place along the route, every place equally
// likely. So the risk steps count a route outcome as the length-weighted average of the same
// outcome placed along the route: the route is cut into equal pieces measured from its first
// point, the outcome is placed at the middle of every piece as it would be at a point source,
// and every value placed is multiplied by the piece's share of the route (piece length /
// L_route). The cuts do not depend on the stored points, so neither do the figures; a route
// whose length cannot be known is not calculated at all rather than counted with a made-up
// share.
//
// Both risk steps read a route through the one rule of routeForRisk, so that a route the one
// step leaves out is never counted by the other, and say why in the same words.


#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::risk {

struct SourceRoute {
    std::vector<float> xs;  //!< its points as the stored text (危险源.xy) reads, world metres
    std::vector<float> ys;
    double length = 0;      //!< L_route, the sum of its segment lengths [m]; above 0
};

//! Reads a stored route. nullopt when it cannot be laid out: a coordinate that does not read as
//! a number or is not finite, fewer than two points, or a length that is 0 or not finite.
std::optional<SourceRoute> readSourceRoute(const std::string& text);

//! Why a risk step leaves a route source out.
enum class RouteFault {
    None,
    Unreadable, //!< a coordinate that is no finite number, or fewer than two points
    NoLength,   //!< every point at the same place
    TooLong,    //!< longer than maxRouteRegionDiagonals diagonals of the assessed region
};

//! A route longer than this many diagonals of the assessed region is no route an analyst drew
//! over the region's map; counting it would cut it into pieces by the million, nearly all far
//! off the region, so both risk steps refuse it.
inline constexpr double maxRouteRegionDiagonals = 100;

//! A route as the risk steps take it: the route, or the fault that leaves its source out.
struct RouteForRisk {
    std::optional<SourceRoute> route;
    RouteFault fault = RouteFault::None;
};

//! The one route rule of both risk steps: the stored route read, and refused when it cannot be
//! laid out, has no length, or is longer than maxRouteRegionDiagonals × `regionDiagonal`, the
//! diagonal of the assessed region (calc::AssessedRegion::diagonal).
RouteForRisk routeForRisk(const std::string& text, double regionDiagonal);

//! The middle of one piece of a route [world m].
struct RoutePiece {
    float x = 0;
    float y = 0;
};

//! A route cut into n = ⌈L_route / ℓmax⌉ pieces of equal length.
struct RoutePieces {
    std::vector<RoutePiece> middles; //!< in order along the route from its first point
    double share = 0;                //!< piece length / L_route = 1 / n
};

//! The most pieces a route is cut into: a route that would need more (millions of kilometres at
//! the grid step) is no route an analyst drew, and is refused like one that cannot be read.
inline constexpr double maxRoutePieces = 1e7;

//! Cuts the route into equal pieces of at most `maxPieceLength` metres (ℓmax > 0), measured
//! along the route in double precision; a piece's middle is the route point at half the
//! piece's length, so it may lie on any segment. Empty when the route would need more than
//! maxRoutePieces pieces or ℓmax is no positive length.
RoutePieces cutRoute(const SourceRoute& route, double maxPieceLength);

//! What a risk step shows, once, for a route source it leaves out (`fault` not None), naming the
//! source as hazards::sourceSubject does; the step goes on with the other sources.
std::string routeFaultMessage(RouteFault fault, std::int64_t sourceId, const std::string& sourceName);

} // namespace quarnel::risk
