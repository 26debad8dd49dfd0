#pragma once
// What the map's drawing modes compute from the points the analyst pressed: the fixed
// vertex order of a stored outline, and the text of a route or outline in world metres.
// Plain C++, no window.

#include "map/maptransform.h"

#include <string>
#include <vector>

namespace quarnel {

//! The order in which an outline's vertices (picture units, in drawing order) are stored:
//! from the vertex with the smallest picture X (among equal X the one drawn last), first
//! towards the neighbour that lies further north (smaller picture Y; forwards in drawing
//! order when both lie level), each vertex once. A convex outline thus runs clockwise with
//! y pointing north. Empty for no vertices.
std::vector<int> outlineStoreOrder(const std::vector<PicturePoint>& vertices);

//! The same order for vertices in world metres (y north): the smallest x starts (among equal
//! x the one drawn last), first towards the neighbour with the greater y.
std::vector<int> outlineStoreOrder(const std::vector<WorldPoint>& vertices);

//! A world coordinate as stored in a route or outline: rounded to two decimals by the
//! "0.00" text and read back as a single-precision number.
float roundedCoordinate(float metres);

//! The point-list text of the picture points (in the order given), each converted to world
//! metres by `transform`, rounded by roundedCoordinate and written as the shortest text of
//! its single value ("12.35,7|"). `world`, when given, receives the rounded points.
std::string roundedPointListText(const std::vector<PicturePoint>& points, const MapTransform& transform,
                                 std::vector<WorldPoint>* world = nullptr);

//! The point-list text of points already in world metres, rounded and written as above.
//! `rounded`, when given, receives the rounded points.
std::string roundedPointListText(const std::vector<WorldPoint>& points, std::vector<WorldPoint>* rounded = nullptr);

} // namespace quarnel
