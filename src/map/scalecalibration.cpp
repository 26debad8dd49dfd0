/*
 * Turns a typed real length into a new map scale, then rewrites every stored world coordinate so
 * that objects stay on the same picture spot. decideCalibration is pure: it parses the two texts
 * and returns a check with newScale and factor. rescaleProjectGeometry takes that factor and scale
 * and, in one transaction, rescales four tables through rescaleTable, lowers the first scenario's
 * stage and writes the scale into the map row. The helpers scaledNumber and scaledPointList
 * compute each new cell value, so a bad cell throws before the transaction commits.
 */
#include "map/scalecalibration.h"

#include "basedata/calcstage.h"
#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarnel {

namespace sc = db::schema;
using db::Value;

CalibrationDecision decideCalibration(std::string_view typedText, std::string_view shownText,
                                      float segmentLength, float mapZoom, float imageScale)
{
    CalibrationDecision decision;
    const std::optional<float> typedValue = numtext::parseSingle(typedText);
    const std::optional<float> shownValue = numtext::parseSingle(shownText);
    // If either text is not a single number, the default NotANumber is returned.
    if (!typedValue || !shownValue)
        return decision;
    const float typed = std::fabs(*typedValue);
    // Only the typed length loses its sign; the shown one is compared as parsed.
    if (typed == *shownValue) {
        decision.check = CalibrationCheck::Unchanged;
        return decision;
    }
    // without a scale to start from, or a length to scale by, every position would collapse
    if (typed == 0 || !(mapZoom > 0) || !(imageScale > 0) || !std::isfinite(segmentLength))
        return decision;
    // Worked example: a line of 200 picture units at zoom 2 typed as 50 m gives 200 / 2 / 50 = 2
    // units per metre; with imageScale 4 the factor is 4 / 2 = 2 and the check is Rescale. Typed
    // as 400 m it gives 0.25, below minimumCalibratedScale, so the check is ScaleTooSmall.
    const float newScale = segmentLength / mapZoom / typed;
    if (!std::isfinite(newScale))
        return decision;
    if (newScale < minimumCalibratedScale) {
        decision.check = CalibrationCheck::ScaleTooSmall;
        return decision;
    }
    decision.newScale = newScale;
    decision.factor = imageScale / newScale;
    decision.check = std::fabs(newScale - imageScale) <= 0.01f ? CalibrationCheck::WithinTolerance
                                                               : CalibrationCheck::Rescale;
    return decision;
}

namespace {

//! A stored number times a factor, or Null for Null. A product beyond the range of its
//! column throws: no infinity is ever stored.
Value scaledNumber(const Value& stored, double factor, bool single, const char* table, const char* field)
{
    if (stored.isNull())
        return Value();
    const std::optional<double> number = stored.toNumber();
    if (!number)
        throw std::runtime_error(std::string(table) + "." + field + " is not a number");
    // Single columns are multiplied and rounded in float, so a product above the float range
    // becomes infinite and is refused below instead of being stored.
    const double product = single ? static_cast<double>(static_cast<float>(*number) * static_cast<float>(factor))
                                  : *number * factor;
    const double written = single ? static_cast<double>(static_cast<float>(product)) : product;
    if (!std::isfinite(written))
        throw std::runtime_error(std::string(table) + "." + field + " is out of range after rescaling");
    return Value(written);
}

//! A point-list text with every coordinate × factor; Null and empty stay as they are.
Value scaledPointList(const Value& stored, float factor)
{
    if (stored.isNull())
        return Value();
    const std::string text = stored.toText();
    // An empty text is returned as stored and not passed to ScalePointList.
    if (text.empty())
        return stored;
    return Value(geometry::ScalePointList(text, factor));
}

struct ColumnRule {
    const char* field;
    enum Kind { Single, Double, PointList, SingleDivided } kind;
};

//! Rewrites the listed columns of every row of `table`, row by row in table order.
void rescaleTable(db::Database& projectDb, const char* table, const std::vector<ColumnRule>& columns,
                  float factor)
{
    // Builds "SELECT rowid, c1, c2 ... ORDER BY rowid" and "UPDATE table SET c1=?, c2=? WHERE
    // rowid=?" from the same column list, so the select's field c+1 and the update's placeholder c
    // refer to one column.
    std::string select = "SELECT rowid";
    std::string update = std::string("UPDATE ") + table + " SET ";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        select += std::string(", ") + db::quoteIdentifier(columns[c].field);
        update += (c ? ", " : "") + db::quoteIdentifier(columns[c].field) + "=?";
    }
    select += std::string(" FROM ") + table + " ORDER BY rowid";
    update += " WHERE rowid=?";

    db::Recordset rows = projectDb.query(select);
    db::Database::RepeatedStatement write(projectDb, update);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        db::Params values;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Value& stored = rows.field(static_cast<int>(c) + 1);
            const ColumnRule& rule = columns[c];
            switch (rule.kind) {
            case ColumnRule::Single:
                values.push_back(scaledNumber(stored, factor, true, table, rule.field));
                break;
            case ColumnRule::Double:
                // Areas scale by the factor squared: with factor 2 an area of 100 becomes 400.
                values.push_back(scaledNumber(stored, static_cast<double>(factor) * factor, false, table, rule.field));
                break;
            case ColumnRule::SingleDivided:
                // A per-metre value goes the other way: with factor 2 a layout scale of 3 becomes
                // 1.5.
                values.push_back(scaledNumber(stored, 1.0 / factor, true, table, rule.field));
                break;
            case ColumnRule::PointList:
                values.push_back(scaledPointList(stored, factor));
                break;
            }
        }
        // The rowid is pushed last to match the final placeholder, the one in the WHERE clause.
        values.push_back(Value(rows.field(0).toInt64()));
        write.run(values);
    }
}

} // namespace

void rescaleProjectGeometry(db::Database& projectDb, float factor, float newScale)
{
    // The negated comparisons also reject NaN, which would pass a plain <= 0 test.
    if (!(factor > 0) || !std::isfinite(factor) || !(newScale > 0) || !std::isfinite(newScale))
        throw std::invalid_argument("the rescale needs a positive, finite factor and scale");

    db::Database::Transaction transaction(projectDb);
    {
        namespace t = sc::HazardSource;
        rescaleTable(projectDb, t::table,
                     {{t::x1, ColumnRule::Single}, {t::y1, ColumnRule::Single}, {t::route, ColumnRule::PointList}},
                     factor);
    }
    {
        namespace t = sc::PopulationArea;
        // the area goes with the square of the lengths
        rescaleTable(projectDb, t::table, {{t::area, ColumnRule::Double}, {t::outline, ColumnRule::PointList}},
                     factor);
    }
    {
        namespace t = sc::Enterprise;
        rescaleTable(projectDb, t::table,
                     {{t::outline, ColumnRule::PointList},
                      {t::layoutLeft, ColumnRule::Single},
                      {t::layoutBottom, ColumnRule::Single},
                      {t::layoutScale, ColumnRule::SingleDivided}},
                     factor);
    }
    {
        namespace t = sc::RegionCorner;
        rescaleTable(projectDb, t::table, {{t::x, ColumnRule::Single}, {t::y, ColumnRule::Single}}, factor);
    }
    // positions changed: the individual and societal risk are computed again, the
    // consequence radii stay valid
    basedata::lowerFirstScenarioStage(projectDb, basedata::kStageConsequencesDone);
    // Every row of the map table gets the new scale; zero rows changed means the row is missing,
    // and the throw leaves the transaction uncommitted.
    if (projectDb.execute(std::string("UPDATE ") + sc::Map::table + " SET " + sc::Map::scale + "=?",
                          {Value(newScale)}) == 0)
        throw std::runtime_error(std::string(sc::Map::table) + " has no row");
    transaction.commit();
}

} // namespace quarnel
