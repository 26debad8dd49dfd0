#pragma once
// Counting a cloud of a pipeline: the outcome may start anywhere along the route, so its
// zones are moved along the route one segment at a time. For each segment every zone
// becomes the band it sweeps while its source moves from the segment's first vertex to its
// second, and that position is counted like a point outcome with zones in world metres.

#include "risk/sourceroute.h"
#include "risk/zonefatalities.h"

#include <span>
#include <string>
#include <vector>

namespace quarnel::calc {
class RunControl;
}

namespace quarnel::risk {

//! A closed zone outline (or a band) with its value.
struct ZoneOutline {
    std::vector<float> xs;
    std::vector<float> ys;
    float value = 0;
};

//! The zone outlines of profiles 0..3 (cloud profiles: the upper half, x downwind), each
//! closed by its mirror image; profiles without "|" are left out, so rows close up. A
//! profile of exactly two points, the second (R, y), first becomes five: the first,
//! (R/4, 1), (R/2, 1.5), (3R/4, 1), (R, y) [m]. Empty when no profile has two points.
std::vector<ZoneOutline> PrepareRouteZoneOutlines(std::span<const std::string> profiles,
                                                  std::span<const float> values);

//! The bands of all rows for the segment at `position` of the route (points xs, ys), the
//! zones turned by windAngle (radians, counter-clockwise); the position then moves to the
//! next segment, or to −1 after the last.
//!
//! A row's value is the outcome's frequency anywhere on the route, per year; a segment hands
//! over its share by length, segment length / routeLength (L_route, m). Row m − 1 also takes
//! the part of row m that its band's edge cuts off, c × value(m) / L_route with the chord c
//! (m) along the segment: value out(m − 1) = (value(m − 1) + c × value(m) / L_route) ×
//! segment length / L_route, with the uncorrected value(m); the last row has no correction.
//! So the values that all segments of a straight route hand over for a row sum to the
//! outcome's own value and its correction, however many points the route is stored with.
void BuildPipelineSegmentBands(std::span<const ZoneOutline> rows, float windAngle,
                               std::span<const float> routeXs, std::span<const float> routeYs,
                               double routeLength, int& position, std::vector<ZoneOutline>& bands);

//! Counts the zone profiles of a pipeline cloud at every segment of the route with `counter`:
//! one count per segment, each with the segment's share of the values, the results' row and
//! pll carried from segment to segment. A progress dot after every segment but the last; a
//! stop ends the sweep.
void CountRouteZoneFatalities(std::span<const std::string> profiles, std::span<const float> values,
                              float windAngle, const SourceRoute& route, HarmKind kind,
                              ZoneFatalityCounter& counter, float& pll, calc::RunControl& run);

//! A band's points as a point-list text: each coordinate cut down to hundredths
//! (Int(v × 100) / 100) and written as the general text of a single.
std::string BandText(const ZoneOutline& band);

} // namespace quarnel::risk
