/*
 * Spreads the flash-fire and toxic cloud records of one scenario onto the risk grid.
 * walkCloudRecords picks the records of the requested mode and passes each one to flashFireRecord
 * or toxicRecord. Those two functions turn the record's weather case into weights from the
 * wind-class table. They hand the weights to the GridAccumulator either as centred circular bands
 * (through addBands) or as cloud outlines turned to one of the 16 wind directions (addCloudRisk).
 * The scenario's explosion table goes with the flash-fire records only.
 */
#include "risk/cloudoutcomes.h"

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/pointlist.h"

#include <cmath>

namespace quarnel::risk {

namespace {

// Lethality inside the toxic outlines 1..4.
constexpr float toxicLevelFactor[4] = {1.0f, 0.5f, 0.1f, 0.01f};
// Half of the π/8 spacing between neighbouring wind directions, passed to BuildCloudOutlines for
// every outline built here.
constexpr double halfSector = WindGeometry::pi / 16;

// The explosion levels scaled by one weight: a table for one placement (the placement thins
// its own copy).
BandTable scaled(const BandTable& levels, float weight)
{
    BandTable table;
    // Copies each radius and multiplies its value: radii {10, 20} with values {1, 0.5} and weight
    // 0.3 give values {0.3, 0.15}.
    for (int i = 0; i < levels.count(); ++i)
        table.add(levels.radius[static_cast<std::size_t>(i)], weight * levels.value[static_cast<std::size_t>(i)]);
    return table;
}

float classShare(const WindClassTable& wind, int c)
{
    float share = 0;
    // Sums directions 1..16 of class c (index 0 of the row is not read), which gives the class's
    // share over the whole compass.
    for (int k = 1; k <= 16; ++k)
        share += wind.probability[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
    return share;
}

// wk = P(c, k) / 2 + P(c, k − 1) / 4 + P(c, k + 1) / 4, directions 16 and 1 being neighbours.
float directionWeight(const WindClassTable& wind, int c, int k)
{
    const auto& p = wind.probability[static_cast<std::size_t>(c)];
    // Neighbours wrap around the compass, so k = 1 uses 16 and 2. With P(c,k) = 0.2 and neighbours
    // 0.1 and 0.3, the weight is 0.1 + 0.025 + 0.075 = 0.2.
    const int previous = k == 1 ? 16 : k - 1;
    const int next = k == 16 ? 1 : k + 1;
    return p[static_cast<std::size_t>(k)] / 2 + p[static_cast<std::size_t>(previous)] / 4 + p[static_cast<std::size_t>(next)] / 4;
}

void addBands(GridAccumulator& accumulator, BandTable bands, const CloudScenario& s, float centreX, float centreY)
{
    accumulator.addOutcomeRisk(bands, s.sourceX, s.sourceY, centreX, centreY, s.route);
}

void flashFireRecord(const CloudRecord& record, const CloudScenario& s, const WindClassTable& wind,
                     const WindGeometry& geometry, GridAccumulator& accumulator)
{
    const std::string& profile = record.outlines[1];
    const float p = s.frequency;
    // Calm has no direction, so the explosion and one fire circle both sit at the source. The
    // circle's radius is the greatest x of outlines[1], and its value is ignitionWeight·P·calm/8,
    // e.g. 0.5 · 1e-4 · 0.2 / 8 = 1.25e-6.
    if (record.weatherCase == 3) {
        if (!(wind.calmFraction > 0 && record.centreDistance > 0))
            return;
        addBands(accumulator, scaled(s.explosion, wind.calmFraction), s, s.sourceX, s.sourceY);
        BandTable circle;
        circle.add(geometry::MaxPointListX(profile), record.ignitionWeight * p * wind.calmFraction / 8);
        addBands(accumulator, circle, s, s.sourceX, s.sourceY);
        return;
    }
    if (record.weatherCase < 0 || record.weatherCase > 2)
        return; // no such weather case
    const int c = record.weatherCase;
    float fire = record.ignitionWeight * p;
    // A negligible fire or an absent profile removes only the outline part; the explosion for each
    // direction is still placed below.
    if (!(fire > 1e-12 && !profile.empty()))
        fire = 0;
    // Route sources weight the whole speed class by classShare, with the explosion and the fire
    // circle both centred on the source.
    if (s.route) {
        if (!(record.centreDistance > 0))
            return;
        const float share = classShare(wind, c);
        addBands(accumulator, scaled(s.explosion, share), s, s.sourceX, s.sourceY);
        const float reach = geometry::MaxPointListX(profile);
        if (reach > 0) {
            BandTable circle;
            circle.add(reach, record.ignitionWeight * p * share / 8);
            addBands(accumulator, circle, s, s.sourceX, s.sourceY);
        }
        return;
    }
    geometry::CloudOutlineTables outline;
    bool built = false;
    // For point sources, the explosion for direction k is weighted by P(c, k) alone, while the
    // fire outline gets the smoothed directionWeight.
    for (int k = 1; k <= 16; ++k) {
        const double angle = geometry.directionAngle(k);
        const float classProbability = wind.probability[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
        if (classProbability > 0 && record.centreDistance > 0) {
            // The centre drifts downwind along θk: source (0, 0), distance 100 m and θk = π give
            // about (−100, 0).
            const float cx = static_cast<float>(s.sourceX + record.centreDistance * std::cos(angle));
            const float cy = static_cast<float>(s.sourceY + record.centreDistance * std::sin(angle));
            addBands(accumulator, scaled(s.explosion, classProbability), s, cx, cy);
        }
        const float value = directionWeight(wind, c, k) * fire;
        if (value >= 1e-13) {
            // The outline depends only on the profile, so it is built once, at the first direction
            // that contributes, and then added rotated by each angle.
            if (!built) {
                const std::string profiles[1] = {profile};
                geometry::BuildCloudOutlines(profiles, outline, halfSector);
                built = true;
            }
            const float values[1] = {value};
            accumulator.addCloudRisk(outline, 1, values, s.sourceX, s.sourceY, angle);
        }
    }
}

void toxicRecord(const CloudRecord& record, const CloudScenario& s, const WindClassTable& wind,
                 const WindGeometry& geometry, GridAccumulator& accumulator)
{
    const float p = s.frequency;
    // Calm toxic case: one centred circle per present outline (three for routes, four for points),
    // valued P·factor·ignitionWeight·calm; route values are divided by 8 as well.
    if (record.weatherCase == 3) {
        const float calm = record.ignitionWeight * wind.calmFraction;
        if (!(calm > 0))
            return;
        BandTable circles;
        for (int j = 0; j < (s.route ? 3 : 4); ++j) {
            const std::string& outline = record.outlines[static_cast<std::size_t>(j)];
            if (outline.empty())
                continue;
            if (s.route) {
                circles.add(geometry::MaxPointListX(outline), p * toxicLevelFactor[j] * calm / 8);
            } else {
                circles.add(geometry::MaxPointListX(outline), p * toxicLevelFactor[j] * calm);
                // For point sources, the first circle below 1e-10 is removed and ends the list: P
                // = 1e-7 and calm = 0.005 give 5e-10, 2.5e-10, then 5e-11, so two circles remain.
                if (circles.value.back() < 1e-10) {
                    circles.radius.pop_back();
                    circles.value.pop_back();
                    break;
                }
            }
        }
        if (circles.count() > 0)
            addBands(accumulator, circles, s, s.sourceX, s.sourceY);
        return;
    }
    if (record.weatherCase < 0 || record.weatherCase > 2)
        return;
    const int c = record.weatherCase;
    const float weight = record.ignitionWeight * p;
    if (s.route) {
        const float share = classShare(wind, c);
        BandTable circles;
        for (int j = 0; j < 3; ++j) {
            const std::string& outline = record.outlines[static_cast<std::size_t>(j)];
            if (!outline.empty())
                circles.add(geometry::MaxPointListX(outline), weight * toxicLevelFactor[j] * share / 8);
        }
        if (circles.count() > 0)
            addBands(accumulator, circles, s, s.sourceX, s.sourceY);
        return;
    }
    // Absent outlines are skipped, but the first level below 1e-10 stops the collection; the kept
    // outlines are built together once.
    std::vector<std::string> profiles;
    std::vector<float> levels;
    for (int j = 0; j < 4; ++j) {
        const std::string& outline = record.outlines[static_cast<std::size_t>(j)];
        if (outline.empty())
            continue;
        const float level = weight * toxicLevelFactor[j];
        if (level < 1e-10)
            break;
        profiles.push_back(outline);
        levels.push_back(level);
    }
    if (levels.empty())
        return;
    geometry::CloudOutlineTables tables;
    geometry::BuildCloudOutlines(profiles, tables, halfSector);
    std::vector<float> values(levels.size());
    for (int k = 1; k <= 16; ++k) {
        const float w = directionWeight(wind, c, k);
        if (!(w > 0))
            continue;
        for (std::size_t i = 0; i < levels.size(); ++i)
            values[i] = w * levels[i];
        accumulator.addCloudRisk(tables, static_cast<int>(levels.size()), values, s.sourceX, s.sourceY,
                                 geometry.directionAngle(k));
    }
}

} // namespace

bool walkCloudRecords(const std::vector<CloudRecord>& records, const std::string& mode, const CloudScenario& scenario,
                      const WindClassTable& wind, const WindGeometry& geometry, GridAccumulator& accumulator,
                      calc::RunControl& control)
{
    // Every mode other than the flash-fire string is walked as toxic.
    const bool flashFire = mode == "闪火";
    for (const CloudRecord& record : records) {
        if (record.disasterMode != mode)
            continue;
        // Progress and stop are checked before each record of the mode. The final return also
        // catches a stop raised during the last record.
        if (control.appendDotAndYield(30, 17) || accumulator.stopped())
            return false;
        if (flashFire)
            flashFireRecord(record, scenario, wind, geometry, accumulator);
        else
            toxicRecord(record, scenario, wind, geometry, accumulator);
    }
    return !accumulator.stopped();
}

} // namespace quarnel::risk
