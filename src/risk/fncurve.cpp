/*
 * Reads the selected societal-risk result rows for one hazard-source scope and one population
 * scope, folds them into cumulative F-N points, and maps those points onto the chart's log-log
 * frame as step lines. readFnRows feeds accumulateFnCurve, whose points fnCurveLines places
 * through FnChartGeometry. criterionLine and the label helpers use the same frame together with
 * the scroll-bar positions held in FnCriteria. Criteria are read from the first row of 社会风险标准 and
 * written to every row.
 */
#include "risk/fncurve.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace quarnel::risk {

namespace {

namespace Result = db::schema::SocietalRisk;
namespace Enterprise = db::schema::Enterprise;
namespace Criterion = db::schema::SocietalCriterion;

float log10Single(float v)
{
    // log10 is taken through natural logarithms in double and then narrowed to float. A value of 0
    // gives −infinity and a negative value gives NaN, which yOf clamps.
    return static_cast<float>(std::log(static_cast<double>(v)) / std::log(10.0));
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::optional<std::vector<FnRow>> readFnRows(db::Database& projectDb, int sourceScope, PopulationScope population)
{
    std::string where = std::string(" WHERE ") + Result::selected + "<>0";
    db::Params params;
    std::optional<std::string> ownAreas; // "name:" of the enterprise's own areas
    // A scope k ≥ 1 moves to row k−1 of the enterprises in rowid order; k above the row count
    // yields nullopt. A scope of 0 or below means the whole region.
    if (sourceScope > 0) {
        db::Recordset enterprises = projectDb.query(std::string("SELECT ") + Enterprise::id + ", " + Enterprise::name +
                                                    " FROM " + Enterprise::table + " ORDER BY rowid");
        if (sourceScope > enterprises.recordCount())
            return std::nullopt;
        enterprises.moveTo(sourceScope - 1);
        where += std::string(" AND ") + Result::enterpriseId + "=?";
        params.push_back(enterprises.field(0));
        const db::Value& name = enterprises.field(1);
        // A null enterprise name leaves the prefix as just ":".
        ownAreas = (name.isNull() ? std::string() : name.toText()) + ":";
    }
    // For the whole region the onSite column alone separates off-site people. For one enterprise
    // the area-name prefix below decides instead, so the column test is not added here.
    if (population == PopulationScope::OffSite && !ownAreas)
        where += std::string(" AND ") + Result::onSite + "=0";
    // OnSite adds the column test in both scopes; for one enterprise the name-prefix check below
    // also applies.
    if (population == PopulationScope::OnSite)
        where += std::string(" AND ") + Result::onSite + "<>0";

    db::Recordset rows = projectDb.query(std::string("SELECT ") + Result::deaths + ", " + Result::probability + ", " +
                                             Result::area + " FROM " + Result::table + where + " ORDER BY " +
                                             Result::deaths + " DESC, rowid",
                                         params);
    std::vector<FnRow> selected;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Everybody keeps every row, so only the two site scopes filter by area name.
        if (ownAreas && population != PopulationScope::Everybody) {
            // an area without a name is neither the enterprise's own nor outside it
            const db::Value& area = rows.field(2);
            if (area.isNull())
                continue;
            const bool own = startsWith(area.toText(), *ownAreas);
            if (own != (population == PopulationScope::OnSite))
                continue;
        }
        selected.push_back({static_cast<float>(rows.field(0).toDouble()), static_cast<float>(rows.field(1).toDouble())});
    }
    return selected;
}

std::vector<FnPoint> accumulateFnCurve(std::span<const FnRow> rows)
{
    std::vector<FnPoint> points;
    auto append = [&points](float deaths, float frequency) {
        // The frequency is formatted as "0.00e+" and parsed back, which rounds it to three
        // significant figures, e.g. 1.2345e-6 becomes 1.23e-6.
        points.push_back({deaths, static_cast<float>(numtext::val(numtext::format(frequency, "0.00e+")))});
    };
    float sum = 0;
    bool started = false;
    float previous = 0;
    for (const FnRow& row : rows) {
        // Rows with N ≤ 0, NaN N, or non-finite probability are skipped before they can start a
        // group.
        if (!(row.deaths > 0) || !std::isfinite(row.probability))
            continue;
        if (!started) {
            previous = row.deaths;
            started = true;
        }
        // Rows come in descending N and sum is never reset, so each emitted point holds F of N or
        // more. Example: (10, 1e-6), (10, 2e-6), (5, 1e-6) gives (10, 3e-6) and then (5, 4e-6).
        if (row.deaths != previous) {
            // Groups reached while the running sum is still not above 0 emit no point.
            if (sum > 0)
                append(previous, sum);
            previous = row.deaths;
        }
        sum += row.probability;
    }
    if (sum > 0)
        append(previous, sum);
    else
        points.clear();
    return points;
}

float FnChartGeometry::xOf(float deaths) const
{
    return originX + decadeWidth * log10Single(deaths);
}

float FnChartGeometry::yOf(float frequency) const
{
    // Adding 9 puts F = 1E-9 on originY; for example F = 1E-6 gives v = 3 and y = 5040 − 1800 =
    // 3240. Smaller F, zero, or NaN are clamped to originY.
    float v = log10Single(frequency) + 9;
    if (!(v > 0))
        v = 0;
    return originY - decadeHeight * v;
}

ChartLine criterionLine(const FnChartGeometry& chart, float frequency, int exponent)
{
    return {chart.originX, chart.yOf(frequency), chart.originX + static_cast<float>(exponent) * chart.decadeWidth,
            chart.originY};
}

std::vector<ChartLine> fnCurveLines(const FnChartGeometry& chart, std::span<const FnPoint> points)
{
    std::vector<ChartLine> lines;
    if (points.empty())
        return lines;
    // Points run from the largest N leftwards; the first one drops straight to the N axis.
    float xp = chart.xOf(points[0].deaths);
    float yp = chart.yOf(points[0].frequency);
    lines.push_back({xp, yp, xp, chart.originY});
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float xq = chart.xOf(points[i].deaths);
        const float yq = chart.yOf(points[i].frequency);
        lines.push_back({xp, yp, xp, yq});
        lines.push_back({xp, yq, xq, yq});
        xp = xq;
        yp = yq;
    }
    // The last point's run ends on the F axis at originX, which is N = 1.
    lines.push_back({xp, yp, chart.originX, yp});
    return lines;
}

std::string defaultFnPictureName(int populationScope)
{
    // Scope 0 is off-site, 1 is on-site, and any other value means both.
    switch (populationScope) {
    case 0:
        return "厂外社会风险.bmp";
    case 1:
        return "厂内社会风险.bmp";
    default:
        return "厂内、外社会风险.bmp";
    }
}

std::string tolerableFrequencyLabel(int position)
{
    return numtext::format(1E-5f * static_cast<float>(position), "0.00E+");
}

std::string intolerableFrequencyLabel(int position)
{
    return numtext::format(1E-3f * static_cast<float>(position), "0.00E+");
}

int allowedPeopleBarPosition(int moved, int people1, int people2)
{
    // Example: people1 = 7, people2 = 7 with N1 moved gives 6. If N2 is moved instead, the result
    // is 8.
    if (moved == 0)
        return people1 >= people2 ? people2 - 1 : people1;
    return people2 <= people1 ? people1 + 1 : people2;
}

std::string deathsLabel(int exponent)
{
    return numtext::doubleText(std::pow(10.0, exponent));
}

float FnCriteria::tolerableFrequency() const
{
    return 1E-5f * static_cast<float>(risk1);
}

float FnCriteria::intolerableFrequency() const
{
    return 1E-3f * static_cast<float>(risk2);
}

void saveFnCriteria(db::Database& projectDb, const FnCriteria& criteria)
{
    // The UPDATE has no WHERE clause, so it sets every row of the table.
    projectDb.execute(std::string("UPDATE ") + Criterion::table + " SET " + Criterion::risk1 + "=?, " +
                          Criterion::risk2 + "=?, " + Criterion::people1 + "=?, " + Criterion::people2 + "=?",
                      {criteria.risk1, criteria.risk2, criteria.people1, criteria.people2});
}

std::optional<FnCriteria> readFnCriteria(db::Database& projectDb)
{
    db::Recordset rows = projectDb.query(std::string("SELECT ") + Criterion::risk1 + ", " + Criterion::risk2 + ", " +
                                         Criterion::people1 + ", " + Criterion::people2 + " FROM " + Criterion::table +
                                         " ORDER BY rowid LIMIT 1");
    // Only the first row by rowid is read.
    if (rows.empty())
        return std::nullopt;
    FnCriteria criteria;
    criteria.risk1 = rows.field(0).toInt();
    criteria.risk2 = rows.field(1).toInt();
    criteria.people1 = rows.field(2).toInt();
    criteria.people2 = rows.field(3).toInt();
    return criteria;
}

} // namespace quarnel::risk
