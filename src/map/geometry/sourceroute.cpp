#include "map/geometry/sourceroute.h"

#include "map/geometry/pointlist.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quarnel::geometry {

namespace {

//! The route read with its length, or the fault of a route that cannot be laid out.
RouteFault readRoute(const std::string& text, SourceRoute& route)
{
    try {
        ParsePointList(text, route.xs, route.ys);
    } catch (const PointListError&) {
        return RouteFault::Unreadable;
    }
    if (route.xs.size() < 2)
        return RouteFault::Unreadable;
    double length = 0;
    for (std::size_t p = 0; p < route.xs.size(); ++p) {
        if (!std::isfinite(route.xs[p]) || !std::isfinite(route.ys[p]))
            return RouteFault::Unreadable;
        if (p > 0)
            length += std::hypot(static_cast<double>(route.xs[p]) - route.xs[p - 1],
                                 static_cast<double>(route.ys[p]) - route.ys[p - 1]);
    }
    // finite singles give a finite sum of lengths; 0 only when every point is the first
    if (!(length > 0))
        return RouteFault::NoLength;
    if (!std::isfinite(length))
        return RouteFault::Unreadable;
    route.length = length;
    return RouteFault::None;
}

} // namespace

std::optional<SourceRoute> readSourceRoute(const std::string& text)
{
    SourceRoute route;
    if (readRoute(text, route) != RouteFault::None)
        return std::nullopt;
    return route;
}

RouteForRisk routeForRisk(const std::string& text)
{
    RouteForRisk read;
    SourceRoute route;
    read.fault = readRoute(text, route);
    if (read.fault == RouteFault::None)
        read.route = std::move(route);
    return read;
}

namespace {

//! The cut of both forms; `stopRequested` (may be null) ends it when it answers true.
std::optional<RoutePieces> cutPieces(const SourceRoute& route, double maxPieceLength,
                                     const std::function<bool()>* stopRequested)
{
    RoutePieces pieces;
    if (!(maxPieceLength > 0) || !(route.length > 0) || !std::isfinite(route.length) || route.xs.size() < 2)
        return pieces;
    // a length that is a whole number of pieces up to rounding is that number, not one more
    const double wanted = route.length / maxPieceLength;
    const double n = std::clamp(std::ceil(wanted * (1 - 1e-12)), 1.0, maxRoutePieces);
    const std::size_t count = static_cast<std::size_t>(n);
    const double pieceLength = route.length / n;
    pieces.share = 1 / n;
    pieces.middles.reserve(count);

    std::size_t segment = 1;  // the segment from point segment − 1 to point segment
    double segmentStart = 0;  // distance along the route to its first point
    double segmentLength = std::hypot(static_cast<double>(route.xs[1]) - route.xs[0],
                                      static_cast<double>(route.ys[1]) - route.ys[0]);
    for (std::size_t k = 0; k < count; ++k) {
        if (stopRequested && k > 0 && k % piecesPerStopQuestion == 0 && (*stopRequested)())
            return std::nullopt;
        const double along = (static_cast<double>(k) + 0.5) * pieceLength;
        // the middles only move forward: walk on to the segment that holds this one
        while (along > segmentStart + segmentLength && segment + 1 < route.xs.size()) {
            segmentStart += segmentLength;
            ++segment;
            segmentLength = std::hypot(static_cast<double>(route.xs[segment]) - route.xs[segment - 1],
                                       static_cast<double>(route.ys[segment]) - route.ys[segment - 1]);
        }
        const double ax = route.xs[segment - 1];
        const double ay = route.ys[segment - 1];
        const double t = segmentLength > 0 ? std::min(1.0, (along - segmentStart) / segmentLength) : 0;
        pieces.middles.push_back({static_cast<float>(ax + (route.xs[segment] - ax) * t),
                                  static_cast<float>(ay + (route.ys[segment] - ay) * t)});
    }
    return pieces;
}

} // namespace

RoutePieces cutRoute(const SourceRoute& route, double maxPieceLength)
{
    return *cutPieces(route, maxPieceLength, nullptr);
}

std::optional<RoutePieces> cutRoute(const SourceRoute& route, double maxPieceLength,
                                    const std::function<bool()>& stopRequested)
{
    return cutPieces(route, maxPieceLength, stopRequested ? &stopRequested : nullptr);
}

} // namespace quarnel::geometry
