#include "map/mapdrawing.h"

#include <algorithm>

namespace quarnel {

bool liesOnPicture(PicturePoint p, float width, float height)
{
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

std::vector<PictureSegment> layerOutlineSegments(const std::vector<float>& xs,
                                                 const std::vector<float>& ys, bool closed,
                                                 const MapTransform& transform, float width,
                                                 float height)
{
    std::vector<PictureSegment> segments;
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0)
        return segments;
    const auto keep = [&](PicturePoint a, PicturePoint b) {
        if (liesOnPicture(a, width, height) || liesOnPicture(b, width, height))
            segments.push_back({a, b});
    };
    const PicturePoint first = transform.toPicture(xs[0], ys[0]);
    PicturePoint previous = first;
    for (std::size_t i = 1; i < n; ++i) {
        const PicturePoint q = transform.toPicture(xs[i], ys[i]);
        keep(previous, q);
        previous = q;
    }
    if (closed)
        keep(previous, first);
    return segments;
}

std::vector<PictureSegment> zoneOutlineSegments(const std::vector<float>& xs,
                                                const std::vector<float>& ys, float dx,
                                                float dy, const MapTransform& transform)
{
    std::vector<PictureSegment> segments;
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n < 2)
        return segments;
    const auto at = [&](std::size_t i) { return transform.toPicture(xs[i] + dx, ys[i] + dy); };
    const PicturePoint first = at(0);
    PicturePoint previous = first;
    for (std::size_t i = 1; i < n; ++i) {
        const PicturePoint q = at(i);
        segments.push_back({previous, q});
        previous = q;
    }
    if (n > 2)
        segments.push_back({previous, first});
    return segments;
}

} // namespace quarnel
