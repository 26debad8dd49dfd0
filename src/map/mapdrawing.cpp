/*
 * Works out, in picture units, which outline segments the map draws and whether a zone covers the
 * whole picture. layerOutlineSegments and zoneOutlineSegments map world points through the
 * MapTransform and chain them into segments; only the first of the two drops segments that have no
 * end on the picture. circleEnclosesPicture and outlineEnclosesPicture decide whether a zone holds
 * the whole picture while its outline stays off it. The outline test clips each segment against
 * the picture box and then counts the winding around the picture centre.
 */
#include "map/mapdrawing.h"

#include <algorithm>
#include <cmath>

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
    // Coordinates beyond the shorter of the two lists are ignored.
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
    // With a single point, previous is still first, which gives the zero-length closing segment.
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
    // The shift is added in world metres, before the transform.
    const auto at = [&](std::size_t i) { return transform.toPicture(xs[i] + dx, ys[i] + dy); };
    const PicturePoint first = at(0);
    PicturePoint previous = first;
    for (std::size_t i = 1; i < n; ++i) {
        const PicturePoint q = at(i);
        segments.push_back({previous, q});
        previous = q;
    }
    // Two points make one segment, and closing them would add the same segment reversed.
    if (n > 2)
        segments.push_back({previous, first});
    return segments;
}

bool circleEnclosesPicture(PicturePoint centre, double radius, float width, float height)
{
    if (!(radius > 0) || !std::isfinite(radius))
        return false;
    // A circle is convex, so holding all four corners means it holds the whole rectangle.
    for (const double cornerX : {0.0, double(width)})
        for (const double cornerY : {0.0, double(height)})
            if (std::hypot(cornerX - centre.x, cornerY - centre.y) > radius)
                return false;
    return true;
}

namespace {

//! Whether the segment from a to b has a point in the closed box [0, width] × [0, height]
//! (Liang-Barsky clipping).
bool segmentTouchesBox(PicturePoint a, PicturePoint b, double width, double height)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    double enter = 0, leave = 1;
    // p·t <= q for each of the box's four sides
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x), width - a.x, double(a.y), height - a.y};
    for (int k = 0; k < 4; ++k) {
        // A segment parallel to this side lies wholly outside when its start is beyond the side.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        // t is where the line meets this side. Negative p marks an entry and positive p an exit,
        // and the segment's part inside the box is [enter, leave] within [0, 1].
        const double t = q[k] / p[k];
        if (p[k] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace

bool outlineEnclosesPicture(const std::vector<PictureSegment>& segments, float width, float height)
{
    if (segments.size() < 3)
        return false;
    // An end that is not finite makes the outline count as not enclosing.
    for (const PictureSegment& s : segments)
        if (!std::isfinite(s.from.x) || !std::isfinite(s.from.y) || !std::isfinite(s.to.x) || !std::isfinite(s.to.y) ||
            segmentTouchesBox(s.from, s.to, width, height))
            return false;
    // nothing of the outline lies on the picture, so the picture lies wholly inside or wholly
    // outside it: its centre tells which (winding number of the closed outline around it)
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    int winding = 0;
    for (const PictureSegment& s : segments) {
        const double ax = s.from.x, ay = s.from.y, bx = s.to.x, by = s.to.y;
        // side is positive when the centre lies left of the segment. Upward crossings with the
        // centre on the left add one, and downward crossings with it on the right subtract one.
        const double side = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        if (ay <= cy) {
            if (by > cy && side > 0)
                ++winding;
        } else if (by <= cy && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

} // namespace quarnel
