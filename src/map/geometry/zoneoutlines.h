#pragma once
// Harm-zone outlines around a point (an octagon for a circle) and around a pipeline route
// (a corridor), written as point-list texts in world metres (x east, y north). Outlines are
// closed implicitly: the first point is not repeated.
//
// Numbers are written with the general text: a value held in single precision with up to
// 7 significant digits, one in double precision with up to 15 (numtext).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::geometry {

//! The octagon standing for the circle of radius r around (x, y), from the west point
//! clockwise: (x - r, y), (x - h, y + h), (x, y + r), (x + h, y + h), (x + r, y),
//! (x + h, y - h), (x, y - r), (x - h, y - h), with h = r / 1.414 rounded to hundredths
//! ("0.00"). x - r and the like are single-precision sums; the sums with h are formed in
//! double precision (h is read back from its text) and written with up to 15 digits.
//! The empty text when r is not above 0.
std::string CircleToOctagonText(float r, float x, float y);

//! The corridor of half-width halfWidth around a route (a point-list text), every route point
//! first moved by (centreX - sourceX, centreY - sourceY). Straight edges at the half-width on
//! both sides, one point on the inner side of each bend, arc points on its outer side
//! (steps of halfWidth / 4), ends made of 45-degree points (at halfWidth / 1.414); every
//! corner floored to hundredths. The outline starts behind the first route point, runs along
//! the left side to the far end and comes back along the right side (clockwise).
//! Where a bend is so sharp that the inner crossing point would lie farther from the bend
//! than the shorter of its two segments, the inner side is cut off (bevelled) between the
//! ends of the two edges instead of running out to that point.
//! The empty text for a route of fewer than two points, for a half-width that is not a
//! positive finite number, and for a route whose outline would leave the range of the numbers.
//! A route coordinate that is not a number throws PointListError.
//! `stop`, when given, is asked at every segment of the route and every few points written:
//! once it answers true the build ends with the empty text (a route of many thousand points
//! takes seconds).
std::string BuildRouteCorridorText(float halfWidth, float sourceX, float sourceY, float centreX,
                                   float centreY, std::string_view route,
                                   const std::function<bool()>& stop = {});

//! The corridors of several half-widths around the same route (read once): element k is the
//! corridor of halfWidths[k]. All empty for a route of fewer than two points; after a stop
//! (as above) the corridor being built and all later ones are empty.
std::vector<std::string> BuildRouteCorridors(std::span<const float> halfWidths, float sourceX,
                                             float sourceY, float centreX, float centreY,
                                             std::string_view route, const std::function<bool()>& stop = {});

} // namespace quarnel::geometry
