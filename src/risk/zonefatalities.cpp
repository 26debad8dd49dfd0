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
    if (kind == HarmKind::Toxic)
        return area.onSite ? 0.01f : 0.5f;
    if (sourceX == 0 && sourceY == 0)
        return 1; // zones already in world metres: no source point to judge by
    const int n = static_cast<int>(area.xs.size());
    if (geometry::PointInPolygonVertical(sourceX, sourceY, n, area.xs, area.ys))
        return 1; // people in the area where the outcome starts are not shielded from it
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
    float step = numtext::intFloor(width / 50);
    if (step < 1)
        step = 1;
    float overlap = 0;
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
            geometry::ParsePointList(zones[k], zoneXs_, zoneYs_);
            return zoneXs_.size() >= 3;
        }();
        if (usable) {
            geometry::PolygonBox zoneBox;
            for (std::size_t j = 0; j < zoneXs_.size(); ++j) {
                zoneXs_[j] += sourceX;
                zoneYs_[j] += sourceY;
                if (j == 0) {
                    zoneBox = {zoneXs_[0], zoneXs_[0], zoneYs_[0], zoneYs_[0]};
                } else {
                    zoneBox.minX = std::min(zoneBox.minX, zoneXs_[j]);
                    zoneBox.maxX = std::max(zoneBox.maxX, zoneXs_[j]);
                    zoneBox.minY = std::min(zoneBox.minY, zoneYs_[j]);
                    zoneBox.maxY = std::max(zoneBox.maxY, zoneYs_[j]);
                }
            }
            if (n == 0)
                return;
            // laying a zone of many thousand points over an area takes a good part of a second
            const bool largeZone = zoneXs_.size() >= largeZonePoints;
            for (std::size_t a = 0; a < n; ++a) {
                if (largeZone && stop_())
                    return;
                if (!toCount_[a])
                    continue;
                const PopulationArea& area = areas_[a];
                float v = values[k] * area.presence;
                const float people = area.people;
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
                results_.write(area.name, v, inZone, area.onSite);
                pll = pll + v * expected;
            }
        }
        if (progressDot())
            return;
    }
}

} // namespace quarnel::risk
