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
// Both risk steps and the checks before them read a route through the one rule of
// routeForRisk, so that a route the one leaves out is never counted by the other. Neither the
// assessed region nor the route's length decides whether a route counts: a route far off the
// region contributes what reaches it, and the work of a long route is bounded by the number of
// pieces it is cut into.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::geometry {

struct SourceRoute {
    std::vector<float> xs;  //!< its points as the stored text (危险源.xy) reads, world metres
    std::vector<float> ys;
    double length = 0;      //!< L_route, the sum of its segment lengths [m]; above 0
};

//! Reads a stored route. nullopt when it cannot be laid out: a coordinate that does not read as
//! a number or is not finite, fewer than two points, or a length that is 0.
std::optional<SourceRoute> readSourceRoute(const std::string& text);

//! Why a route cannot be laid out.
enum class RouteFault {
    None,
    Unreadable, //!< a coordinate that is no finite number, or fewer than two points
    NoLength,   //!< every point at the same place
};

//! A route as the risk steps take it: the route, or the fault that leaves its source out.
struct RouteForRisk {
    std::optional<SourceRoute> route;
    RouteFault fault = RouteFault::None;
};

//! The one route rule of both risk steps: the stored route read, and refused only when it
//! cannot be laid out or has no length.
RouteForRisk routeForRisk(const std::string& text);

//! The middle of one piece of a route [world m].
struct RoutePiece {
    float x = 0;
    float y = 0;
};

//! A route cut into pieces of equal length.
struct RoutePieces {
    std::vector<RoutePiece> middles; //!< in order along the route from its first point
    double share = 0;                //!< piece length / L_route = 1 / n
};

//! The most pieces a route is cut into. It bounds the work and the memory of one route, whatever
//! its length: a route that pieces of the length asked for would cut into more is cut into this
//! many longer ones, and still counted. At the smallest grid step of individual risk (2 m) that
//! takes a route of 20 000 km; at the 25 m pieces of societal risk, one of 250 000 km.
inline constexpr double maxRoutePieces = 1e7;

//! Cuts the route into n = min(⌈L_route / ℓmax⌉, maxRoutePieces) pieces of equal length
//! (ℓmax > 0 the longest piece asked for), measured along the route in double precision; a
//! piece's middle is the route point at half the piece's length, so it may lie on any segment.
//! Empty only when ℓmax is no positive length or the route has no length.
RoutePieces cutRoute(const SourceRoute& route, double maxPieceLength);

//! The pieces a cut takes between two questions of a stoppable cut.
inline constexpr std::size_t piecesPerStopQuestion = 256;

//! cutRoute for a run the analyst may stop: cutting the most pieces a route is cut into takes a
//! good part of a second, on a busy machine several, so `stopRequested` is asked after every
//! piecesPerStopQuestion pieces, and its first true answer ends the cut: nullopt, no piece.
std::optional<RoutePieces> cutRoute(const SourceRoute& route, double maxPieceLength,
                                    const std::function<bool()>& stopRequested);

} // namespace quarnel::geometry
