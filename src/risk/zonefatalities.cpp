/*
 * Counts the people that harm zones reach in each population area and turns them into result rows
 * and potential loss of life. A zone outline is moved to the harm's place and laid over every area
 * whose box meets it. The overlap is measured in vertical strips, and a matching share of the
 * area's people is counted, weighted by presence and protection. count writes one row for each
 * reach of a fixed-place source. countAlongRoute repeats the zones at each route piece and merges
 * the rows before writing them.
 */
#include "risk/zonefatalities.h"

#include "calc/runcontrol.h"
#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"
#include "platform/core/utf8text.h"

#include <algorithm>
#include <cmath>

namespace quarnel::risk {

namespace {

//! Length shared by two sorted, disjoint lists of stretches.
float sharedLength(const std::vector<geometry::LineStretch>& a, const std::vector<geometry::LineStretch>& b)
{
    // Walks both lists like a merge, dropping whichever stretch ends first. For example,
    // [0,5],[8,10] against [3,9] shares 2 + 1 = 3.
    float shared = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const float low = std::max(a[i].low, b[j].low);
        const float high = std::min(a[i].high, b[j].high);
        if (high > low)
            shared += high - low;
        if (a[i].high < b[j].high)
            ++i;
        else
            ++j;
    }
    return shared;
}

//! A zone of this many points or more is tested for a stop before each area.
constexpr std::size_t largeZonePoints = 4096;

} // namespace

HarmKind harmKindFromText(std::string_view text)
{
    // Any other text, an empty one included, counts as fire.
    if (text == "爆炸")
        return HarmKind::Blast;
    if (text == "中毒")
        return HarmKind::Toxic;
    return HarmKind::Fire;
}

const char* harmKindText(HarmKind kind)
{
    switch (kind) {
    case HarmKind::Blast:
        return "爆炸";
    case HarmKind::Toxic:
        return "中毒";
    case HarmKind::Fire:
        break;
    }
    return "火灾";
}

float protectionFactor(const PopulationArea& area, HarmKind kind, float sourceX, float sourceY)
{
    // Toxic harm ignores the area's stored factors: it uses 0.01 on site and 0.5 off site,
    // wherever the source lies.
    if (kind == HarmKind::Toxic)
        return area.onSite ? 0.01f : 0.5f;
    if (sourceX == 0 && sourceY == 0)
        return 1; // zones already in world metres: no source point to judge by
    const int n = static_cast<int>(area.xs.size());
    if (geometry::PointInPolygonVertical(sourceX, sourceY, n, area.xs, area.ys))
        return 1; // people in the area where the outcome starts are not shielded from it
    // The value is multiplied by the factor, so a lower factor means more shielding and 1 leaves
    // the value as it is.
    return kind == HarmKind::Blast ? area.blastProtection : area.heatProtection;
}

float ZoneAreaOverlap(std::span<const float> zoneXs, std::span<const float> zoneYs,
                      const geometry::PolygonBox& zoneBox, const PopulationArea& area,
                      std::vector<geometry::LineStretch>& zoneStretches,
                      std::vector<geometry::LineStretch>& areaStretches)
{
    const int zoneCount = static_cast<int>(std::min(zoneXs.size(), zoneYs.size()));
    const int areaCount = static_cast<int>(area.xs.size());
    const float x0 = std::max(area.box.minX, zoneBox.minX);
    const float x1 = std::min(area.box.maxX, zoneBox.maxX);
    const float width = x1 - x0;
    // Takes about 50 columns across the shared width, at least 1 m apart. For example, 1230 m
    // gives a step of 24. A negative width leaves no column and an overlap of 0.
    float step = numtext::intFloor(width / 50);
    if (step < 1)
        step = 1;
    float overlap = 0;
    // Each column adds its shared length times the step, a strip estimate of the common area; the
    // first column is at x0 + step.
    for (float x = x0 + step; x <= x1; x += step) {
        geometry::VerticalLineStretches(x, zoneCount, zoneXs, zoneYs, zoneStretches);
        if (!zoneStretches.empty()) {
            geometry::VerticalLineStretches(x, areaCount, area.xs, area.ys, areaStretches);
            const float shared = sharedLength(zoneStretches, areaStretches);
            if (shared > 0)
                overlap += shared * step;
        }
        if (x + step == x)
            break; // coordinates too large for the step: no further column can be told apart
    }
    return overlap;
}

ZoneFatalityCounter::ZoneFatalityCounter(const std::vector<PopulationArea>& areas, SocietalRiskRows& results,
                                         calc::RunControl& run)
    : areas_(areas), results_(results), run_(run), stop_(run, 1)
{
    allAreas_.resize(areas_.size());
    for (std::size_t a = 0; a < areas_.size(); ++a)
        allAreas_[a] = a;
}

bool ZoneFatalityCounter::progressDot()
{
    const std::string text = run_.statusText() + ".";
    const std::string cut = cutStatusText(text, 40, 15);
    run_.setStatusText(cut);
    // the event loop runs only when the row of dots starts again
    if (cut == text)
        return false;
    run_.yieldNow();
    return run_.stopRequested();
}

bool ZoneFatalityCounter::progressDots()
{
    for (int k = 0; k < 4; ++k)
        if (progressDot())
            return true;
    return false;
}

template <class Reached>
bool ZoneFatalityCounter::countZone(std::span<const std::size_t> areas, const geometry::PolygonBox& zoneBox,
                                    float value, float sourceX, float sourceY, HarmKind kind, bool pollStop,
                                    Reached&& reached)
{
    for (const std::size_t a : areas) {
        // With pollStop set, a stop ends the zone between areas; rows already reported for earlier
        // areas stay written.
        if (pollStop && stop_())
            return false;
        if (!toCount_[a])
            continue;
        const PopulationArea& area = areas_[a];
        // v is the zone's value scaled by the share of time people are present, and then by the
        // protection factor.
        float v = value * area.presence;
        const float people = area.people;
        // An area with no people is passed by here only when v is also tiny; otherwise inZone
        // comes out as 0 below and skips it there.
        if (!(people > 0) && v < 1e-10f)
            continue;
        if (area.xs.size() < 3)
            continue;
        v = v * protectionFactor(area, kind, sourceX, sourceY);
        if (v < 1e-10f || !std::isfinite(v))
            continue;
        if (area.box.minX > zoneBox.maxX || area.box.maxX < zoneBox.minX || area.box.maxY < zoneBox.minY ||
            area.box.minY > zoneBox.maxY)
            continue;
        const float overlap = ZoneAreaOverlap(zoneXs_, zoneYs_, zoneBox, area, zoneStretches_, areaStretches_);
        if (!(overlap > 0))
            continue;
        if (!area.area || *area.area == 0)
            continue;
        float inZone = 0;
        float expected = 0;
        // An overlap of at least the measured area counts everyone. Otherwise deaths are the
        // proportional share rounded up, and `expected` keeps it unrounded. For example, 100
        // people with 305 of 1000 m² give expected 30.5 and inZone 31.
        if (overlap >= *area.area) {
            inZone = people;
            expected = people;
        } else {
            expected = people * (overlap / *area.area);
            const float whole = numtext::intFloor(expected);
            inZone = whole < expected ? whole + 1 : expected;
        }
        if (!(inZone > 0))
            continue;
        if (inZone >= people)
            toCount_[a] = 0; // the whole population counted: later zones pass the area by
        // The callback gets the area index, the weighted value, the whole deaths and the unrounded
        // expected count; the caller decides what to write.
        reached(Reach{a, v, inZone, expected});
    }
    return true;
}

namespace {

//! The box of the points, and whether there are at least three of them (an outline).
bool outlineBox(const std::vector<float>& xs, const std::vector<float>& ys, geometry::PolygonBox& box)
{
    for (std::size_t j = 0; j < xs.size(); ++j) {
        if (j == 0) {
            box = {xs[0], xs[0], ys[0], ys[0]};
        } else {
            box.minX = std::min(box.minX, xs[j]);
            box.maxX = std::max(box.maxX, xs[j]);
            box.minY = std::min(box.minY, ys[j]);
            box.maxY = std::max(box.maxY, ys[j]);
        }
    }
    return xs.size() >= 3;
}

bool boxesMeet(const geometry::PolygonBox& a, const geometry::PolygonBox& b)
{
    return !(a.minX > b.maxX || a.maxX < b.minX || a.maxY < b.minY || a.minY > b.maxY);
}

} // namespace

void ZoneFatalityCounter::count(std::span<const std::string> zones, std::span<const float> values, float sourceX,
                                float sourceY, HarmKind kind, float& pll)
{
    const std::size_t n = areas_.size();
    toCount_.assign(n, 1);
    const std::size_t zoneCount = std::min<std::size_t>({zones.size(), values.size(), 4});
    for (std::size_t k = 0; k < zoneCount; ++k) {
        const bool usable = [&] {
            if (zones[k].empty())
                return false;
            // Zone points are stored relative to the source and moved to its place: for example,
            // (10, 0) for a source at (500, 300) becomes (510, 300).
            geometry::ParsePointList(zones[k], zoneXs_, zoneYs_);
            for (std::size_t j = 0; j < zoneXs_.size(); ++j) {
                zoneXs_[j] += sourceX;
                zoneYs_[j] += sourceY;
            }
            // A zone that is empty or has fewer than three points is skipped but still adds a
            // progress dot.
            return zoneXs_.size() >= 3;
        }();
        if (usable) {
            geometry::PolygonBox zoneBox;
            outlineBox(zoneXs_, zoneYs_, zoneBox);
            if (n == 0)
                return;
            // laying a zone of many thousand points over an area takes a good part of a second
            const bool largeZone = zoneXs_.size() >= largeZonePoints;
            const bool whole = countZone(allAreas_, zoneBox, values[k], sourceX, sourceY, kind, largeZone,
                                         [&](const Reach& r) {
                                             const PopulationArea& area = areas_[r.area];
                                             results_.write(area.name, r.value, r.deaths, area.onSite);
                                             // PLL adds the value times the unrounded expected
                                             // deaths: for example, 1e-5 per year times 30.5 adds
                                             // 3.05e-4.
                                             pll = pll + r.value * r.expected;
                                         });
            // A stop during a large zone ends the call; the rows already written for earlier areas
            // and zones stay.
            if (!whole)
                return;
        }
        if (progressDot())
            return;
    }
}

void ZoneFatalityCounter::countAlongRoute(std::span<const ZoneOutline> zones, float moveX, float moveY,
                                          const RoutePieces& pieces, HarmKind kind, float& pll)
{
    const std::size_t zoneCount = std::min<std::size_t>(zones.size(), 4);
    // The zones' box around the place of the harm, and the areas that any piece can reach:
    // most zone sets of a long route meet no area with people and are passed by whole.
    geometry::PolygonBox reach;
    bool anyZone = false;
    for (std::size_t k = 0; k < zoneCount; ++k) {
        geometry::PolygonBox box;
        if (!outlineBox(zones[k].xs, zones[k].ys, box))
            continue;
        if (!anyZone)
            reach = box;
        reach = {std::min(reach.minX, box.minX), std::max(reach.maxX, box.maxX), std::min(reach.minY, box.minY),
                 std::max(reach.maxY, box.maxY)};
        anyZone = true;
    }
    std::vector<std::size_t> candidates;
    if (anyZone && !pieces.middles.empty()) {
        geometry::PolygonBox along{pieces.middles[0].x, pieces.middles[0].x, pieces.middles[0].y, pieces.middles[0].y};
        for (const RoutePiece& middle : pieces.middles)
            along = {std::min(along.minX, middle.x), std::max(along.maxX, middle.x), std::min(along.minY, middle.y),
                     std::max(along.maxY, middle.y)};
        // The box of the piece middles, moved by moveX/moveY and widened by the zones' reach,
        // bounds every place a zone can lie. Only areas with people and an outline that meets it
        // become candidates.
        const geometry::PolygonBox routeReach{along.minX + moveX + reach.minX, along.maxX + moveX + reach.maxX,
                                              along.minY + moveY + reach.minY, along.maxY + moveY + reach.maxY};
        for (std::size_t a = 0; a < areas_.size(); ++a) {
            const PopulationArea& area = areas_[a];
            if (area.people > 0 && area.xs.size() >= 3 && boxesMeet(area.box, routeReach))
                candidates.push_back(a);
        }
    }

    // The rows of the call, merged by area and deaths in the order they first appear.
    struct MergedRow {
        std::size_t area;
        float deaths;
        double probability;
    };
    std::vector<MergedRow> merged;
    double lossOfLife = 0;
    toCount_.assign(areas_.size(), 1);
    calc::StopPoll stop(run_);
    // With no candidates the loop does not run, no row is written and the PLL is unchanged.
    for (std::size_t p = 0; p < pieces.middles.size() && !candidates.empty(); ++p) {
        if (stop())
            return; // nothing of a route counted in part
        const float placeX = pieces.middles[p].x + moveX;
        const float placeY = pieces.middles[p].y + moveY;
        const geometry::PolygonBox pieceReach{placeX + reach.minX, placeX + reach.maxX, placeY + reach.minY,
                                              placeY + reach.maxY};
        areasNear_.clear();
        for (const std::size_t a : candidates)
            if (boxesMeet(areas_[a].box, pieceReach))
                areasNear_.push_back(a);
        if (areasNear_.empty())
            continue;
        for (const std::size_t a : areasNear_)
            toCount_[a] = 1; // every piece counts the areas afresh
        for (std::size_t k = 0; k < zoneCount; ++k) {
            const ZoneOutline& zone = zones[k];
            zoneXs_.resize(zone.xs.size());
            zoneYs_.resize(zone.ys.size());
            // The zone outlines are moved to each piece's middle plus the move.
            for (std::size_t j = 0; j < zone.xs.size(); ++j) {
                zoneXs_[j] = zone.xs[j] + placeX;
                zoneYs_[j] = zone.ys[j] + placeY;
            }
            geometry::PolygonBox zoneBox;
            if (!outlineBox(zoneXs_, zoneYs_, zoneBox))
                continue;
            countZone(areasNear_, zoneBox, zone.value, placeX, placeY, kind, false, [&](const Reach& r) {
                // Each piece's reach is scaled by pieces.share: for example, a value of 1e-4 with
                // a share of 0.25 counts 2.5e-5.
                const double value = static_cast<double>(r.value) * pieces.share;
                lossOfLife += value * r.expected;
                const PopulationArea& area = areas_[r.area];
                // Rows match on equal deaths, on-site flag and name, not on area index, so two
                // areas with the same name and flag merge, and their probabilities add.
                auto same = std::find_if(merged.begin(), merged.end(), [&](const MergedRow& row) {
                    const PopulationArea& other = areas_[row.area];
                    return row.deaths == r.deaths && other.onSite == area.onSite && other.name == area.name;
                });
                if (same == merged.end())
                    merged.push_back({r.area, r.deaths, value});
                else
                    same->probability += value;
            });
        }
    }
    // Writing waits until every piece is counted and follows the order in which the rows first
    // appeared.
    for (const MergedRow& row : merged) {
        const PopulationArea& area = areas_[row.area];
        results_.write(area.name, static_cast<float>(row.probability), row.deaths, area.onSite);
    }
    // The route's PLL is summed in double and added once, then narrowed to float.
    pll = static_cast<float>(pll + lossOfLife);
    progressDots();
}

} // namespace quarnel::risk
