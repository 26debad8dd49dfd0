/*
 * Builds the societal-risk harm zones of one scenario and hands each non-empty zone set to a sink.
 * ZoneBuilder hides the split between a point source (octagon and cloud texts placed at the
 * source) and a pipeline (ZoneOutline lists around the place of the harm, with the source offset
 * left to the counter). BuildScenarioHarmZones handles the fire and blast outcomes first, then the
 * toxic records, then the vapour-cloud explosion and the flash fire through the flash-fire
 * records. Every record of either cloud pass yields a dot through the run control, and a stop
 * returns at once, leaving the zone sets already handed over as they are.
 */
#include "risk/harmzones.h"

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/zoneoutlines.h"

#include <cmath>
#include <vector>

namespace quarnel::risk {

namespace {

// The sixteen wind rows split the circle into sectors of π/8 (22.5°); the half sector (11.25°) is
// how far BuildCloudOutlineText widens a point source's cloud to each side.
constexpr float sectorAngle = societalPi / 8;
constexpr float halfSectorAngle = societalPi / 16;

//! Zone frequencies of fire and blast rings must exceed this (tested on the outcome's
//! frequency, not on the ring's value).
constexpr float ringThreshold = 9e-10f;
//! Zone values of clouds must exceed this.
constexpr float cloudThreshold = 1e-10f;

// A vapour-cloud explosion ring kept by the threshold tests: its radius and its value scaled by
// the outcome's frequency, before the calm fraction or direction probability is applied.
struct Ring {
    float radius;
    float value;
};

// Holds references to the source and the sink, so both must outlive the builder; every method is
// const and only fills the zone set it is given.
class ZoneBuilder {
public:
    ZoneBuilder(const SourcePlace& source, ZoneSetSink& sink) : source_(source), sink_(sink) {}

    //! A ring of radius R around the source moved by (driftX, driftY): an octagon around the
    //! origin placed there; for a pipeline, placed there from every piece of the route.
    void addRing(ZoneSet& set, float radius, float driftX, float driftY, float value) const
    {
        // A pipeline keeps the octagon as a parsed outline around the origin, and dx, dy hold only
        // the drift because the counter adds each piece's middle itself.
        if (source_.isRoute()) {
            ZoneOutline ring;
            geometry::ParsePointList(geometry::CircleToOctagonText(radius, 0, 0), ring.xs, ring.ys);
            ring.value = value;
            // At most four outlines are kept, the same cap ZoneSet::add puts on a point source's
            // texts; count follows the outlines, not the texts.
            if (set.outlines.size() < set.zones.size())
                set.outlines.push_back(std::move(ring));
            set.count = static_cast<int>(set.outlines.size());
            set.alongRoute = true;
            set.dx = driftX;
            set.dy = driftY;
        } else {
            // A point source stores the octagon text around the origin; the source position plus
            // the drift goes into dx, dy, so each call overwrites the offset with that of the last
            // ring added.
            set.add(geometry::CircleToOctagonText(radius, 0, 0), value);
            set.dx = source_.x + driftX;
            set.dy = source_.y + driftY;
        }
    }

    void handOver(const ZoneSet& set) const
    {
        // A set where every ring or cloud failed its threshold has count 0 and is never handed
        // over.
        if (set.count > 0)
            sink_.handOver(set);
    }

    //! A cloud outline of a wind direction: for a point source the profile closed, widened by
    //! the half sector and turned to θ_j, placed at the source; for a pipeline the profile
    //! itself, closed and turned when the set is placed.
    void addCloud(ZoneSet& set, const std::string& profile, float theta, float value) const
    {
        // The bare profile is stored unclosed, unwidened and unturned; placeCloudSet closes and
        // turns it for the whole set.
        if (source_.isRoute()) {
            set.add(profile, value);
            return;
        }
        // The profile is copied so that the caller's cloud record stays unchanged; a text that
        // comes back empty adds no zone.
        std::string outline = profile;
        geometry::BuildCloudOutlineText(outline, halfSectorAngle, theta);
        if (!outline.empty())
            set.add(std::move(outline), value);
    }

    void placeCloudSet(ZoneSet& set, float theta) const
    {
        // Turns the collected texts into outlines, turns each by θ and clears the texts, so after
        // this call only outlines describe the set; the offset is zero because a cloud does not
        // drift away from the piece here.
        if (source_.isRoute()) {
            set.outlines = PrepareRouteZoneOutlines(std::span(set.zones).first(static_cast<std::size_t>(set.count)),
                                                    std::span(set.values).first(static_cast<std::size_t>(set.count)));
            for (ZoneOutline& outline : set.outlines)
                TurnZoneOutline(outline, theta);
            set.zones = {};
            set.count = static_cast<int>(set.outlines.size());
            set.alongRoute = true;
            set.dx = 0;
            set.dy = 0;
        } else {
            // The point source's texts are already turned, so placing them only means moving them
            // to the source.
            set.dx = source_.x;
            set.dy = source_.y;
        }
    }

private:
    const SourcePlace& source_;
    ZoneSetSink& sink_;
};

// An outcome with its switch off adds nothing. Example: weight 0.5 and frequency 1e-6 give F =
// 5e-7, above the threshold, so radii 1..3 give rings worth 5e-7, 5e-8 and 5e-9; a missing weight
// makes F zero and no set is handed over.
void fireOrBlast(const OutcomeFields& outcome, float frequency, HarmKind kind, const ZoneBuilder& builder)
{
    if (!outcome.on)
        return;
    const float F = outcome.weight.value_or(0) * frequency;
    ZoneSet set;
    set.kind = kind;
    for (int k = 1; k <= 3; ++k) {
        const std::optional<float>& radius = outcome.radius[static_cast<std::size_t>(k - 1)];
        // The threshold is tested on F, not on the ring's value, so a ring below it is kept
        // whenever F passes; a missing or non-positive radius skips only that ring.
        if (radius && *radius > 0 && F > ringThreshold)
            builder.addRing(set, *radius, 0, 0, RadiusLevelFactor[k] * F);
    }
    builder.handOver(set);
}

} // namespace

void ZoneSet::add(std::string zone, float value)
{
    // A fifth zone is dropped silently; count is the index of the next free slot.
    if (count >= static_cast<int>(zones.size()))
        return;
    zones[static_cast<std::size_t>(count)] = std::move(zone);
    values[static_cast<std::size_t>(count)] = value;
    ++count;
}

float SocietalWind::directionAngle(int j) const
{
    // Rows step clockwise from θ0: j = 1 gives θ0, and j = 5 gives θ0 − 4·π/8 = θ0 − π/2.
    return theta0 - static_cast<float>(j - 1) * sectorAngle;
}

float SocietalWind::probability(int j, int k) const
{
    if (k < 0 || k > 2)
        return 0;
    // Directions wrap: j = 0 reads column 16 ((−1 + 16) % 16 + 1) and j = 17 reads column 1; a
    // speed class outside 0..2 has probability 0.
    const int d = (j - 1 + 16) % 16 + 1;
    return classes.probability[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)];
}

float SocietalWind::smoothed(int j, int k) const
{
    // The weights 1/2, 1/4 and 1/4 sum to 1, so smoothing moves probability between neighbouring
    // directions without changing the total over all sixteen.
    return probability(j, k) / 2 + probability(j - 1, k) / 4 + probability(j + 1, k) / 4;
}

void BuildScenarioHarmZones(const ScenarioOutcomes& scenario, std::span<const CloudRecord> clouds,
                            const SourcePlace& source, const SocietalWind& wind, ZoneSetSink& sink,
                            calc::RunControl& run)
{
    const ZoneBuilder builder(source, sink);
    const float f = scenario.frequency;
    const float calm = wind.classes.calmFraction;

    // The three ring outcomes come first and do not look at the cloud records.
    fireOrBlast(scenario.wholeExplosion, f, HarmKind::Blast, builder);
    fireOrBlast(scenario.fireball, f, HarmKind::Fire, builder);
    fireOrBlast(scenario.poolFire, f, HarmKind::Fire, builder);

    if (scenario.toxic) {
        for (const CloudRecord& cloud : clouds) {
            if (cloud.mode != "中毒")
                continue;
            // The dot and stop check are made before the record's fields are checked, so every
            // toxic record counts as one dot, even one without a weather case.
            if (run.appendDotAndYield(30, 17))
                return; // no further zone set of the scenario
            if (!cloud.weatherCase || !cloud.ignition)
                continue; // comparisons with an empty value fail: no zone
            const int k = *cloud.weatherCase;
            // Calm: the cloud is taken as a circle at the source with the outline's largest x as
            // radius, weighted by the calm fraction instead of a direction.
            if (k == 3) {
                const float F = *cloud.ignition * f * calm;
                ZoneSet set;
                set.kind = HarmKind::Toxic;
                for (int i = 1; i <= 4; ++i) {
                    const std::string& outline = cloud.outlines[static_cast<std::size_t>(i - 1)];
                    const float v = CloudLevelFactor[i] * F;
                    if (!outline.empty() && v > cloudThreshold)
                        builder.addRing(set, geometry::MaxPointListX(outline), 0, 0, v);
                }
                builder.handOver(set);
            } else if (k >= 0 && k <= 2) {
                // Each of the sixteen directions gives its own set; a stop between directions
                // leaves the earlier ones handed over.
                for (int j = 1; j <= 16; ++j) {
                    if (run.stopRequested())
                        return;
                    // A point source uses the smoothed probability, a pipeline the raw one, as the
                    // header explains.
                    const float weight = source.isRoute() ? wind.probability(j, k) : wind.smoothed(j, k);
                    const float Fj = *cloud.ignition * f * weight;
                    const float theta = wind.directionAngle(j);
                    ZoneSet set;
                    set.kind = HarmKind::Toxic;
                    for (int i = 1; i <= 4; ++i) {
                        const std::string& outline = cloud.outlines[static_cast<std::size_t>(i - 1)];
                        const float v = CloudLevelFactor[i] * Fj;
                        if (!outline.empty() && v > cloudThreshold)
                            builder.addCloud(set, outline, theta, v);
                    }
                    builder.placeCloudSet(set, theta);
                    builder.handOver(set);
                }
            }
        }
    }

    // The vapour-cloud part runs only when its switch is on, and its rings are gathered once for
    // all flash-fire records.
    if (!scenario.vapourCloud.on)
        return;
    std::vector<Ring> rings;
    const OutcomeFields& explosion = scenario.vapourCloud;
    if (explosion.weight) {
        const float V = *explosion.weight * f;
        // Unlike fireOrBlast, each ring is also tested on its own value, and radius fields 1..4
        // are read; a missing or zero radius skips only that field.
        if (V > ringThreshold) {
            for (int i = 1; i <= 4; ++i) {
                const std::optional<float>& radius = explosion.radius[static_cast<std::size_t>(i - 1)];
                if (!radius || *radius == 0)
                    continue;
                const float v = RadiusLevelFactor[i] * V;
                if (v > ringThreshold)
                    rings.push_back({*radius, v});
            }
        }
    }
    for (const CloudRecord& cloud : clouds) {
        if (cloud.mode != "闪火")
            continue;
        if (run.appendDotAndYield(30, 17))
            return;
        if (!cloud.weatherCase)
            continue;
        const int k = *cloud.weatherCase;
        // Only the second outline of a flash-fire record is used for the flash-fire zone.
        const std::string& flashOutline = cloud.outlines[1];
        // The explosion rings need a positive cloud centre even in calm, where they stay at the
        // source.
        const bool drifts = cloud.centre && *cloud.centre > 0;
        if (k == 3) {
            // The first kept ring has the largest value, so when it fails the calm test every
            // other ring would fail it too.
            if (!rings.empty() && calm * rings[0].value > cloudThreshold && drifts) {
                ZoneSet set;
                set.kind = HarmKind::Blast;
                for (const Ring& ring : rings)
                    builder.addRing(set, ring.radius, 0, 0, calm * ring.value);
                builder.handOver(set);
            }
            if (cloud.ignition) {
                // In calm the flash fire's weight is the calm fraction divided by 8, and it uses
                // the same circle rule as the calm toxic cloud.
                const float F = calm * *cloud.ignition * f / 8;
                if (F > cloudThreshold && !flashOutline.empty()) {
                    ZoneSet set;
                    set.kind = HarmKind::Toxic;
                    builder.addRing(set, geometry::MaxPointListX(flashOutline), 0, 0, F);
                    builder.handOver(set);
                }
            }
        } else if (k >= 0 && k <= 2) {
            for (int j = 1; j <= 16; ++j) {
                if (run.stopRequested())
                    return;
                const float theta = wind.directionAngle(j);
                // The explosion follows the cloud's centre downwind; its weight is the raw
                // direction probability for a point source as well, never the smoothed one.
                if (!rings.empty() && drifts) {
                    const float driftX = *cloud.centre * std::cos(theta);
                    const float driftY = *cloud.centre * std::sin(theta);
                    const float p = wind.probability(j, k);
                    ZoneSet set;
                    set.kind = HarmKind::Blast;
                    for (const Ring& ring : rings)
                        builder.addRing(set, ring.radius, driftX, driftY, p * ring.value);
                    builder.handOver(set);
                }
                if (cloud.ignition) {
                    // The flash fire is weighted and turned like a toxic outline: smoothed
                    // probability for a point source, raw for a pipeline.
                    const float weight = source.isRoute() ? wind.probability(j, k) : wind.smoothed(j, k);
                    const float Fj = *cloud.ignition * f * weight;
                    if (Fj > cloudThreshold && !flashOutline.empty()) {
                        ZoneSet set;
                        set.kind = HarmKind::Toxic;
                        builder.addCloud(set, flashOutline, theta, Fj);
                        builder.placeCloudSet(set, theta);
                        builder.handOver(set);
                    }
                }
            }
        }
    }
}

} // namespace quarnel::risk
