#include "risk/sourceroute.h"

#include "map/geometry/pointlist.h"

#include <algorithm>
#include <cmath>

namespace quarnel::risk {

std::optional<SourceRoute> readSourceRoute(const std::string& text)
{
    SourceRoute route;
    try {
        geometry::ParsePointList(text, route.xs, route.ys);
    } catch (const geometry::PointListError&) {
        return std::nullopt;
    }
    if (route.xs.size() < 2)
        return std::nullopt;
    double length = 0;
    for (std::size_t p = 0; p < route.xs.size(); ++p) {
        if (!std::isfinite(route.xs[p]) || !std::isfinite(route.ys[p]))
            return std::nullopt;
        if (p > 0)
            length += std::hypot(static_cast<double>(route.xs[p]) - route.xs[p - 1],
                                 static_cast<double>(route.ys[p]) - route.ys[p - 1]);
    }
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    route.length = length;
    return route;
}

RoutePieces cutRoute(const SourceRoute& route, double maxPieceLength)
{
    RoutePieces pieces;
    if (!(maxPieceLength > 0) || !(route.length > 0) || route.xs.size() < 2)
        return pieces;
    // a length that is a whole number of pieces up to rounding is that number, not one more
    const double wanted = route.length / maxPieceLength;
    if (!(wanted <= maxRoutePieces))
        return pieces;
    const double n = std::max(1.0, std::ceil(wanted * (1 - 1e-12)));
    const std::size_t count = static_cast<std::size_t>(n);
    const double pieceLength = route.length / n;
    pieces.share = 1 / n;
    pieces.middles.reserve(count);

    std::size_t segment = 1;  // the segment from point segment − 1 to point segment
    double segmentStart = 0;  // distance along the route to its first point
    double segmentLength = std::hypot(static_cast<double>(route.xs[1]) - route.xs[0],
                                      static_cast<double>(route.ys[1]) - route.ys[0]);
    for (std::size_t k = 0; k < count; ++k) {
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

std::string unreadableRouteMessage(const std::string& sourceName)
{
    return "危险源" + sourceName + "的管线走向无法读取，未参加计算！";
}

} // namespace quarnel::risk
