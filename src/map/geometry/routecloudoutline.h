#pragma once
// The area a cloud covers while its source moves along a pipeline route: the cloud outline,
// turned to the wind, is swept along each straight segment of the route, and the swept areas
// of consecutive segments are joined one by one into one outline.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::geometry {

//! The two points at which two outlines cross, as FindPolygonIntersections finds them.
//! nextA / nextB are the indices of the vertices that follow a crossing on polygon A and B;
//! nextA is -1 for a crossing that was not found.
struct PolygonCrossings {
    int nextA1 = -1;
    int nextA2 = -1;
    int nextB1 = -1;
    int nextB2 = -1;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

//! A closed polygon of single-precision vertices (the last joins the first).
struct Outline {
    std::vector<float> xs;
    std::vector<float> ys;
    int size() const { return static_cast<int>(xs.size()); }
};

//! The two crossing points at which outline B is joined onto outline A: the first is found
//! walking A's edges forward (the last crossing on the first crossed edge of A whose x and y
//! both differ from the first found), the second walking A's and B's edges backward (edge 0
//! of either is not tested then), on a different edge of B. Edges are crossed when their
//! lines meet inside both edges' boxes rounded to hundredths; crossing points lie on the
//! 0.01 grid; overlapping parallel edges meet at the start of their common part.
PolygonCrossings FindPolygonIntersections(const Outline& a, const Outline& b);

//! Joins outline b onto outline a at the crossings FindPolygonIntersections finds: a's
//! vertices before the first crossing, the first crossing, b's vertices from the one after
//! it up to the second crossing, the second crossing, and a's vertices after it to a's end
//! (running past b's last vertex goes on at b's vertex 0). False, joined unspecified, when
//! a crossing is missing or both crossings lie on the same edge of a (the walk would never
//! end there).
bool JoinOutlinesAtCrossings(const Outline& a, const Outline& b, Outline& joined);

//! Outline in world metres of the area covered when the profile (a cloud profile), closed
//! and turned by rotation (radians, counterclockwise from east), is placed anywhere along the
//! route (a point-list text). Segments whose swept polygon does not cross the outline built
//! so far twice, crosses it twice on the same edge, or does not add vertices, are left out.
//! Vertices are cut down to the 0.01 grid and written as the general text of a single.
//! The empty text for a route of fewer than two points or a profile without points.
//! A coordinate that is not a number throws PointListError.
std::string BuildRouteCloudOutline(std::string_view profile, double rotation, std::string_view route);

} // namespace quarnel::geometry
