#include "risk/sourceroute.h"

#include "map/geometry/pointlist.h"

#include <cmath>

namespace quarnel::risk {

std::optional<SourceRoute> readSourceRoute(const std::string& text)
{
    geometry::PointList points;
    try {
        points = geometry::ParsePointList(text);
    } catch (const geometry::PointListError&) {
        return std::nullopt;
    }
    if (points.count() < 2)
        return std::nullopt;
    double length = 0;
    for (int p = 0; p < points.count(); ++p) {
        const float x = points.xs[static_cast<std::size_t>(p)];
        const float y = points.ys[static_cast<std::size_t>(p)];
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        if (p > 0) {
            const double dx = static_cast<double>(x) - points.xs[static_cast<std::size_t>(p) - 1];
            const double dy = static_cast<double>(y) - points.ys[static_cast<std::size_t>(p) - 1];
            length += std::hypot(dx, dy);
        }
    }
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return SourceRoute{text, length};
}

std::string unreadableRouteMessage(const std::string& sourceName)
{
    return "危险源" + sourceName + "的管线走向无法读取，未参加计算！";
}

} // namespace quarnel::risk
