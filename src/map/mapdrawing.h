#pragma once
// Which segments the map's outline drawings draw, worked out on plain numbers so that
// the window only paints them. Coordinates come in world metres and go out in picture
// units of the displayed picture.

#include "map/maptransform.h"

#include <vector>

namespace quarnel {

struct PictureSegment {
    PicturePoint from;
    PicturePoint to;
};

//! A point lies on the picture when 0 <= X <= width and 0 <= Y <= height (edges included).
bool liesOnPicture(PicturePoint p, float width, float height);

//! The segments of an outline or route drawn on the map's layers: a segment is drawn when
//! at least one of its ends lies on the picture (one that crosses it with both ends
//! outside is left out). `closed` adds the segment from the last point back to the
//! first, also for a single point (a segment of length 0).
std::vector<PictureSegment> layerOutlineSegments(const std::vector<float>& xs,
                                                 const std::vector<float>& ys, bool closed,
                                                 const MapTransform& transform, float width,
                                                 float height);

//! The segments of a harm-zone outline shifted by (dx, dy) metres: every segment, left to
//! the picture to clip; closed back to the first point only for more than two points.
std::vector<PictureSegment> zoneOutlineSegments(const std::vector<float>& xs,
                                                const std::vector<float>& ys, float dx,
                                                float dy, const MapTransform& transform);

//! Whether the circle of `radius` (picture units) around `centre` holds the whole picture
//! [0, width] × [0, height]: its outline then lies wholly off the picture, and the zone covers
//! every point of it.
bool circleEnclosesPicture(PicturePoint centre, double radius, float width, float height);

//! Whether the closed outline made of `segments` (each from the end of the one before) holds
//! the whole picture [0, width] × [0, height]: no segment touches the picture and its centre
//! lies inside (the outline winds around it, as the polygon kernel counts inside).
bool outlineEnclosesPicture(const std::vector<PictureSegment>& segments, float width, float height);

} // namespace quarnel
