/*
 * Sweeps a pipeline cloud's zone outlines along its route and counts each swept position.
 * PrepareRouteZoneOutlines closes up to four profiles into mirrored outlines.
 * BuildPipelineSegmentBands turns them to the wind, sweeps each along the segment at `position`,
 * then advances `position`. CountRouteZoneFatalities repeats that call until `position` becomes −1
 * and turns each band into point-list text for the counter. The same `bands` vector is reused and
 * rewritten on every call.
 */
#include "risk/routezonefatalities.h"

#include "calc/runcontrol.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/polygonkernel.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarnel::risk {

namespace {

constexpr float routePi = 3.1415926f;

float cutToHundredths(float v)
{
    // Cuts down to the hundredth below, e.g. 12.349 → 1234.9 → 1234 → 12.34.
    return numtext::intFloor(v * 100.0f) / 100.0f;
}

} // namespace

std::vector<ZoneOutline> PrepareRouteZoneOutlines(std::span<const std::string> profiles,
                                                  std::span<const float> values)
{
    std::vector<ZoneOutline> rows;
    bool anyLine = false;
    // At most four profiles are read, and never more than both spans hold.
    const std::size_t count = std::min<std::size_t>({profiles.size(), values.size(), 4});
    for (std::size_t k = 0; k < count; ++k) {
        if (profiles[k].find('|') == std::string::npos)
            continue;
        ZoneOutline row;
        geometry::ParsePointList(profiles[k], row.xs, row.ys);
        row.value = values[k];
        // A two-point profile gets a fixed bulge 1 to 1.5 m wide, e.g. (0,0),(40,2) becomes x
        // 0,10,20,30,40 with y 0,1,1.5,1,2.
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
        // An outline of fewer than three points stays open and unmirrored.
        if (n < 3)
            continue;
        row.xs.reserve(2 * n - 2);
        row.ys.reserve(2 * n - 2);
        // Appends the inner points backwards with y negated, so the two ends are not repeated: n =
        // 5 appends indices 3, 2, 1, giving 8 = 2n − 2 points. Because n ≥ 3, i starts at 1 or
        // more, and the unsigned loop stops after i = 1.
        for (std::size_t i = n - 2; i >= 1; --i) {
            const float x = row.xs[i];
            const float y = row.ys[i];
            row.xs.push_back(x);
            row.ys.push_back(-y);
        }
    }
    return rows;
}

void BuildPipelineSegmentBands(std::span<const ZoneOutline> rows, float windAngle, std::span<const float> routeXs,
                               std::span<const float> routeYs, double routeLength, int& position,
                               std::vector<ZoneOutline>& bands)
{
    // Each band takes its row's value and an empty outline before any check, so an early return
    // still leaves one band per row.
    bands.resize(rows.size());
    for (std::size_t m = 0; m < rows.size(); ++m) {
        bands[m].value = rows[m].value;
        bands[m].xs.clear();
        bands[m].ys.clear();
    }
    const int last = static_cast<int>(std::min(routeXs.size(), routeYs.size())) - 1;
    // `position` must name a segment that has a following vertex: three route points give last =
    // 2, so only positions 0 and 1 are valid. Otherwise `position` becomes −1 and the values keep
    // no share.
    if (position < 0 || position >= last || !(routeLength > 0) || !std::isfinite(routeLength)) {
        position = -1;
        return;
    }
    const std::size_t p = static_cast<std::size_t>(position);
    const float dx = routeXs[p + 1] - routeXs[p];
    const float dy = routeYs[p + 1] - routeYs[p];
    float a;
    // atan covers only −π/2..π/2, so π is added when the segment heads west. A vertical segment
    // takes ±π/2.
    if (dx == 0) {
        a = dy > 0 ? routePi / 2 : -routePi / 2;
    } else {
        a = std::atan(dy / dx);
        if (dx < 0)
            a += routePi;
    }
    const float cosA = std::cos(a);
    const float sinA = std::sin(a);
    const float cosW = std::cos(windAngle);
    const float sinW = std::sin(windAngle);
    // Projecting the segment on its own heading gives its length along u, e.g. (3, 4) → 5.
    const float length = dx * cosA + dy * sinA;
    // the segment's share of the route, the same measure as the route's length
    const double share = std::hypot(static_cast<double>(routeXs[p + 1]) - routeXs[p],
                                    static_cast<double>(routeYs[p + 1]) - routeYs[p])
                         / routeLength;

    std::vector<float> us;
    std::vector<float> ws;
    float previousExtreme = 0;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const ZoneOutline& row = rows[m];
        const std::size_t n = row.xs.size();
        us.resize(n);
        ws.resize(n);
        // The extremes start at index 0 with w = 0, so another point is taken only when its w lies
        // strictly beyond 0 on that side.
        std::size_t largest = 0;
        std::size_t smallest = 0;
        float largestW = 0;
        float smallestW = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // turned to the wind, then into the segment's frame
            const float X = row.xs[i] * cosW - row.ys[i] * sinW;
            const float Y = row.xs[i] * sinW + row.ys[i] * cosW;
            us[i] = X * cosA + Y * sinA;
            ws[i] = -X * sinA + Y * cosA;
            if (ws[i] > largestW) {
                largestW = ws[i];
                largest = i;
            }
            if (ws[i] < smallestW) {
                smallestW = ws[i];
                smallest = i;
            }
        }
        // The chord of row m's outline at the extreme of row m − 1 moves part of row m's value
        // into row m − 1. That value is still unscaled here, because the shares are applied only
        // at the end.
        if (m > 0) {
            const float chord = geometry::PolygonChordAtX(previousExtreme, static_cast<int>(n), us, ws);
            if (chord > 0)
                bands[m - 1].value =
                    static_cast<float>(bands[m - 1].value + static_cast<double>(chord) * bands[m].value / routeLength);
        }
        // On equal magnitudes, smallestW is kept.
        previousExtreme = std::fabs(smallestW) < std::fabs(largestW) ? largestW : smallestW;
        // An empty row still sets previousExtreme to 0 for the next row, but it gets no band.
        if (n == 0)
            continue;

        ZoneOutline& band = bands[m];
        auto take = [&](std::size_t i, float shift) {
            const float u = us[i] + shift;
            const float w = ws[i];
            band.xs.push_back(u * cosA - w * sinA + routeXs[p]);
            band.ys.push_back(u * sinA + w * cosA + routeYs[p]);
        };
        // The band walks the outline in index order from the smallest to the largest w at the
        // segment's start, then back from largest to smallest shifted by `length` along u. This
        // closes it around both end positions, and each extreme point appears once per end.
        for (std::size_t i = smallest;; i = (i + 1) % n) {
            take(i, 0);
            if (i == largest)
                break;
        }
        for (std::size_t i = largest;; i = (i + 1) % n) {
            take(i, length);
            if (i == smallest)
                break;
        }
    }
    // Each share is applied once, after the chord corrections.
    for (ZoneOutline& band : bands)
        band.value = static_cast<float>(band.value * share);
    // With last = 2, position 1 becomes 2 > 1, so −1 marks that no segment is left.
    ++position;
    if (position > last - 1)
        position = -1;
}

std::string BandText(const ZoneOutline& band)
{
    std::string text;
    for (std::size_t i = 0; i < band.xs.size(); ++i)
        geometry::appendSinglePoint(text, cutToHundredths(band.xs[i]), cutToHundredths(band.ys[i]));
    return text;
}

void CountRouteZoneFatalities(std::span<const std::string> profiles, std::span<const float> values,
                              float windAngle, const SourceRoute& route, HarmKind kind,
                              ZoneFatalityCounter& counter, float& pll, calc::RunControl& run)
{
    const std::vector<ZoneOutline> rows = PrepareRouteZoneOutlines(profiles, values);
    if (rows.empty())
        return;
    const geometry::PointList points = geometry::ParsePointList(route.text);
    if (points.count() < 2)
        return; // a route of one point has no segment to sweep
    std::vector<ZoneOutline> bands;
    std::array<std::string, 4> zones;
    std::array<float, 4> zoneValues{};
    int position = 0;
    for (;;) {
        BuildPipelineSegmentBands(rows, windAngle, points.xs, points.ys, route.length, position, bands);
        // The counter always takes four zones. A band of two points or fewer is passed as empty
        // text, but its value is still passed.
        for (std::size_t k = 0; k < 4; ++k) {
            zones[k].clear();
            zoneValues[k] = k < bands.size() ? bands[k].value : 0;
            if (k < bands.size() && bands[k].xs.size() > 2)
                zones[k] = BandText(bands[k]);
        }
        // pll builds up over the segments.
        counter.count(zones, zoneValues, 0, 0, kind, pll);
        if (position == -1)
            return;
        // The −1 check comes first, so no dot follows the last segment. A true result, a stop,
        // ends the sweep.
        if (run.appendDotAndYield(30, 17))
            return;
    }
}

} // namespace quarnel::risk
