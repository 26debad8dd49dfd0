#include "calc/resultcheck.h"

#include "calc/cataloguesubstance.h"
#include "calc/checkedsources.h"
#include "calc/consequencesteps.h"
#include "map/geometry/pointlist.h"
#include "models/modelreach.h"
#include "models/poolfireclass.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quarnel::calc {

namespace Scenario = db::schema::Scenario;
namespace Dispersion = db::schema::Dispersion;

std::optional<int> storedWeatherCase(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    const std::optional<double> number = storedNumber(value);
    // the speed classes 0 to 2 and calm 3, whole numbers as the consequence step writes them
    if (!number || *number != std::trunc(*number) || !(*number >= 0 && *number <= 3))
        return std::nullopt;
    return static_cast<int>(*number);
}

namespace {

//! The current cloud records (扩散结果, yselect set) the risk steps compute with: each tied to
//! its scenario as the steps tie it, by the whole number its sgqjID reads as (toInt64), and
//! through the scenario to a hazard source that exists. Rows of no such scenario are never
//! read by the steps and are left out here.
struct CurrentCloud {
    std::int64_t scenario = 0;
    std::int64_t source = 0;
    db::Value mode, weatherCase, ignition, centre;
    std::array<db::Value, 4> outlines;
};

std::vector<CurrentCloud> currentClouds(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::unordered_map<std::int64_t, std::string> categories = sourceCategories(projectDb, tableSuffix);
    std::unordered_map<std::int64_t, std::int64_t> sourceOfScenario;
    {
        const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
        db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Scenario::scenarioId) + ", " +
                                             db::quoteIdentifier(Scenario::sourceId) + " FROM " + scenarios);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (!rows.field(1).isNull() && categories.count(rows.field(1).toInt64()))
                sourceOfScenario[rows.field(0).toInt64()] = rows.field(1).toInt64();
    }
    std::string columns = db::quoteIdentifier(Dispersion::scenarioId) + ", " +
                          db::quoteIdentifier(Dispersion::disasterMode) + ", " +
                          db::quoteIdentifier(Dispersion::weatherCase) + ", " +
                          db::quoteIdentifier(Dispersion::ignitionProbability) + ", " +
                          db::quoteIdentifier(Dispersion::cloudCentre);
    for (int j = 0; j < 4; ++j)
        columns += ", " + db::quoteIdentifier(Dispersion::cloudExtent[j]);
    // the steps' own choice of the current records
    db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " +
                                         db::quoteIdentifier(std::string(Dispersion::table) + tableSuffix) + " WHERE " +
                                         db::quoteIdentifier(Dispersion::selected) + "<>0 ORDER BY rowid");
    std::vector<CurrentCloud> clouds;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const auto owner = sourceOfScenario.find(rows.field(0).toInt64());
        if (owner == sourceOfScenario.end())
            continue;
        CurrentCloud cloud;
        cloud.scenario = owner->first;
        cloud.source = owner->second;
        cloud.mode = rows.field(1);
        cloud.weatherCase = rows.field(2);
        cloud.ignition = rows.field(3);
        cloud.centre = rows.field(4);
        for (std::size_t j = 0; j < 4; ++j)
            cloud.outlines[j] = rows.field(5 + static_cast<int>(j));
        clouds.push_back(std::move(cloud));
    }
    return clouds;
}

} // namespace

std::string checkCloudWeatherCases(db::Database& projectDb, const std::string& tableSuffix)
{
    std::unordered_set<std::int64_t> refused;
    // 0 to 3, not Null: the step writes the case of its loop over the four cases on every record
    for (const CurrentCloud& cloud : currentClouds(projectDb, tableSuffix))
        if (!storedWeatherCase(cloud.weatherCase))
            refused.insert(cloud.source);
    return sourcesRefusal(projectDb, tableSuffix, refused, unreasonableConsequencesMessage);
}

namespace {

//! A stored result as the risk steps read it (a single of toDouble): within [0, high] as a
//! single, or nothing; Null is nothing, the consequence step filling every field checked here.
std::optional<float> resultWithin(const db::Value& value, double high)
{
    if (value.isNull())
        return std::nullopt;
    const std::optional<double> number = storedNumber(value);
    if (!number || !numtext::fitsSingle(*number))
        return std::nullopt;
    const float single = static_cast<float>(*number);
    if (!(single >= 0 && single <= high))
        return std::nullopt;
    return single;
}

//! A bound of what a step writes as it stands once written as a single: 0.18 is 0.18000000715.
double singleBound(double bound)
{
    return static_cast<double>(static_cast<float>(bound));
}

//! A cloud profile as the risk steps read it: a point list whose every coordinate lies within
//! the models' reach, or Null where `mayBeNull`.
bool profileReadable(const db::Value& value, bool mayBeNull)
{
    if (value.isNull())
        return mayBeNull;
    const double far = quarn2::farthestReach;
    try {
        const geometry::PointList points = geometry::ParsePointList(value.toText());
        for (int i = 0; i < points.count(); ++i) {
            const float x = points.xs[static_cast<std::size_t>(i)];
            const float y = points.ys[static_cast<std::size_t>(i)];
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > far || std::fabs(y) > far)
                return false;
        }
        return true;
    } catch (const geometry::PointListError&) {
        return false;
    }
}

//! The outcome weights of one scenario may add up to 1 and no more, beyond the rounding of the
//! four singles the risk steps read (half a unit in the last place each, well within this).
constexpr double weightSumTolerance = 4 * static_cast<double>(std::numeric_limits<float>::epsilon());

} // namespace

std::string checkConsequenceResults(db::Database& projectDb, const std::string& tableSuffix)
{
    const double far = quarn2::farthestReach;
    const std::unordered_map<std::int64_t, std::string> categories = sourceCategories(projectDb, tableSuffix);
    std::unordered_set<std::int64_t> refused;

    // the outcome weights and harm radii of every scenario row, each with the largest value its
    // outcome writes
    std::vector<std::string> weights;
    const double largestWeights[4] = {largestExplosionWeight, largestPoolFireWeight, largestBleveWeight,
                                      largestVapourCloudWeight};
    std::vector<std::string> radii;
    std::vector<std::pair<int, int>> radiusLevels; // the group and the radius's level, 1 to 5
    for (int group = 0; group < 4; ++group) {
        const std::string prefix = Scenario::outcomeGroups[group];
        weights.push_back(prefix + Scenario::outcomeWeightSuffix);
        // the vapour cloud explosion reads five radii, the others four
        for (int k = 1; k <= (group == 3 ? 5 : 4); ++k) {
            radii.push_back(prefix + Scenario::outcomeRadiusSuffix + std::to_string(k));
            radiusLevels.emplace_back(group, k);
        }
    }
    std::string columns = db::quoteIdentifier(Scenario::sourceId) + ", " + db::quoteIdentifier(Scenario::scenarioId) +
                          ", " + db::quoteIdentifier(Scenario::poolArea);
    for (const std::string& column : weights)
        columns += ", " + db::quoteIdentifier(column);
    for (const std::string& column : radii)
        columns += ", " + db::quoteIdentifier(column);
    const std::string scenarios = db::quoteIdentifier(std::string(Scenario::table) + tableSuffix);
    // what the fires of each scenario took of its release (pool fire and fireball), by scenario
    std::unordered_map<std::int64_t, double> firesOf;
    {
        db::Recordset rows = projectDb.query("SELECT " + columns + " FROM " + scenarios);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.field(0).isNull() || !categories.count(rows.field(0).toInt64()))
                continue;
            // Not Null: the step sets every weight and radius of every scenario to 0 before its
            // outcomes write theirs (resetConsequenceResult).
            bool within = true;
            double weightSum = 0;
            double fires = 0;
            int field = 3;
            for (std::size_t k = 0; k < weights.size(); ++k) {
                // 0 up to what the outcome writes at most: an ignition probability (0.09, 0.18 on
                // a route) or the explosion's 1
                const std::optional<float> weight = resultWithin(rows.field(field++), singleBound(largestWeights[k]));
                within = within && weight;
                weightSum += weight.value_or(0);
                if (k == 1 || k == 2)
                    fires += weight.value_or(0);
            }
            // 1 at most together: an explosion is the only outcome of its rows (their only
            // allowed mode), and the other three take 0.18 at most each
            within = within && weightSum <= 1 + weightSumTolerance;
            // the pool fire's radii as its model writes them: level 1 at most where its scan ends
            // or the pool's own half diameter, the others before the scan's end; every other radius
            // a distance a model reached, within farthestReach
            const std::optional<double> poolArea = consequenceStepNumber(rows.field(2));
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const auto [group, level] = radiusLevels[k];
                double high = far;
                if (group == 1)
                    high = level == 1 && poolArea && numtext::fitsSingle(*poolArea)
                               ? quarn2::poolFireLevelOneReach(static_cast<float>(*poolArea))
                               : quarn2::poolFireScanEnd;
                within = resultWithin(rows.field(field++), high) && within;
            }
            if (!within)
                refused.insert(rows.field(0).toInt64());
            firesOf[rows.field(1).toInt64()] = fires;
        }
    }

    // the current cloud records
    std::map<std::tuple<std::int64_t, std::string, int>, int> recordsOf;
    // the largest weight of each scenario's flash-fire and toxic-cloud records
    std::map<std::int64_t, std::pair<double, double>> cloudWeightsOf;
    std::unordered_map<std::int64_t, std::int64_t> sourceOf;
    for (const CurrentCloud& cloud : currentClouds(projectDb, tableSuffix)) {
        // exactly "闪火" (the vapour-cloud outcome) or "中毒" (the toxic outcome): the step writes no other
        const std::string mode = cloud.mode.isText() ? cloud.mode.toText() : std::string();
        const bool flashFire = mode == flashFireMode;
        const bool known = flashFire || mode == toxicCloudMode;
        // not Null, 0 up to what the outcome writes: 0.09 of what the fires left on a flash fire,
        // what they left on a toxic cloud, on every record
        const std::optional<float> ignition =
            known ? resultWithin(cloud.ignition, singleBound(flashFire ? largestFlashFireWeight : largestToxicCloudWeight))
                  : std::nullopt;
        bool within = known && ignition;
        // 0 to farthestReach, not Null: half a flash fire's reach or a toxic cloud's, on every record
        within = within && resultWithin(cloud.centre, far);
        // a model's outline within its reach ("" for none), written on every record but 云团范围3
        // and 4 of a flash fire, which the step leaves as they were (Null on a new record)
        for (std::size_t j = 0; within && j < 4; ++j)
            within = profileReadable(cloud.outlines[j], j >= 2 && flashFire);
        // one per scenario, mode and weather case: the step writes each case once, after clearing
        // yselect on every earlier record (an unknown weather case is checkCloudWeatherCases')
        const std::optional<int> weatherCase = storedWeatherCase(cloud.weatherCase);
        if (known && weatherCase && ++recordsOf[{cloud.scenario, mode, *weatherCase}] > 1)
            within = false;
        if (!within)
            refused.insert(cloud.source);
        if (ignition) {
            auto& [flash, toxic] = cloudWeightsOf[cloud.scenario];
            (flashFire ? flash : toxic) = std::max(flashFire ? flash : toxic, static_cast<double>(*ignition));
            sourceOf[cloud.scenario] = cloud.source;
        }
    }
    // a scenario's fires, flash fire and toxic cloud share its release: together 1 at most
    for (const auto& [scenario, cloudWeights] : cloudWeightsOf) {
        const auto fires = firesOf.find(scenario);
        const double shared = (fires == firesOf.end() ? 0 : fires->second) + cloudWeights.first + cloudWeights.second;
        if (shared > 1 + weightSumTolerance)
            refused.insert(sourceOf[scenario]);
    }
    return sourcesRefusal(projectDb, tableSuffix, refused, unreasonableConsequencesMessage);
}

} // namespace quarnel::calc
