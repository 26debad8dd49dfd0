#pragma once
// The cloud zones of a pipeline: the profiles of a cloud closed into outlines around their
// origin, which the societal-risk step turns to the wind direction and places at every piece
// of the route.

#include <span>
#include <string>
#include <vector>

namespace quarnel::risk {

//! A closed zone outline with its value.
struct ZoneOutline {
    std::vector<float> xs;
    std::vector<float> ys;
    float value = 0;
};

//! The zone outlines of profiles 0..3 (cloud profiles: the upper half, x downwind), each
//! closed by its mirror image; profiles without "|" are left out, so rows close up. A
//! profile of exactly two points, the second (R, y), first becomes five: the first,
//! (R/4, 1), (R/2, 1.5), (3R/4, 1), (R, y) [m]. Empty when no profile has two points. A
//! coordinate that is not a number throws PointListError.
std::vector<ZoneOutline> PrepareRouteZoneOutlines(std::span<const std::string> profiles,
                                                  std::span<const float> values);

//! Turns every point counter-clockwise by `angle` (radians) about the origin.
void TurnZoneOutline(ZoneOutline& outline, float angle);

} // namespace quarnel::risk
