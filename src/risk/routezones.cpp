/*
 * Closes a cloud's profiles into mirrored zone outlines and turns outlines about their origin.
 * PrepareRouteZoneOutlines reads at most four profiles and mirrors each outline of three or more
 * points across the x axis. TurnZoneOutline then rotates every point of one outline in place.
 */
#include "risk/routezones.h"

#include "map/geometry/pointlist.h"

#include <algorithm>
#include <cmath>

namespace quarnel::risk {

std::vector<ZoneOutline> PrepareRouteZoneOutlines(std::span<const std::string> profiles,
                                                  std::span<const float> values)
{
    std::vector<ZoneOutline> rows;
    bool anyLine = false;
    const std::size_t count = std::min<std::size_t>({profiles.size(), values.size(), 4});
    for (std::size_t k = 0; k < count; ++k) {
        if (profiles[k].find('|') == std::string::npos)
            continue;
        ZoneOutline row;
        geometry::ParsePointList(profiles[k], row.xs, row.ys);
        row.value = values[k];
        if (row.xs.size() == 2) {
            const float R = row.xs[1];
            const float y = row.ys[1];
            row.xs = {row.xs[0], R / 4, R / 2, 3 * R / 4, R};
            row.ys = {row.ys[0], 1, 1.5f, 1, y};
        }
        anyLine = anyLine || row.xs.size() >= 2;
        rows.push_back(std::move(row));
    }
    if (!anyLine)
        return {};
    for (ZoneOutline& row : rows) {
        const std::size_t n = row.xs.size();
        if (n < 3)
            continue;
        row.xs.reserve(2 * n - 2);
        row.ys.reserve(2 * n - 2);
        // The inner points are appended backwards with y negated, giving 2n − 2 points, e.g. 8 for
        // n = 5.
        for (std::size_t i = n - 2; i >= 1; --i) {
            const float x = row.xs[i];
            const float y = row.ys[i];
            row.xs.push_back(x);
            row.ys.push_back(-y);
        }
    }
    return rows;
}

void TurnZoneOutline(ZoneOutline& outline, float angle)
{
    // The cosine and sine are taken in double once per call. Each point is turned in double and
    // rounded back to float, e.g. π/2 takes (1, 0) to about (0, 1).
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    for (std::size_t i = 0; i < outline.xs.size(); ++i) {
        const double x = outline.xs[i];
        const double y = outline.ys[i];
        outline.xs[i] = static_cast<float>(x * c - y * s);
        outline.ys[i] = static_cast<float>(x * s + y * c);
    }
}

} // namespace quarnel::risk
