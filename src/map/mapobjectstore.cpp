/*
 * Reads what the map draws from the project database: the outline texts of enterprises and
 * population areas that are not empty, hazard source marks, and enterprise names with their
 * boundaries. Each reader walks a recordset from its first row to its last. marksOf is shared by
 * both hazardSourceMarks overloads, which differ only in how rows are chosen: one queries by qyid,
 * the other filters every row through a SourceLayerScope.
 */
#include "map/mapobjectstore.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <functional>

namespace quarnel {

namespace sc = db::schema;

namespace {

bool hasText(const db::Value& v)
{
    // Null and empty text both count as no text, so outlinesOf skips an empty outline.
    return !v.isNull() && !v.toText().empty();
}

std::string textOrEmpty(const db::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

std::vector<std::string> outlinesOf(db::Database& db, const char* table, const char* field)
{
    std::vector<std::string> outlines;
    db::Recordset rs = db.table(table);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const db::Value& xy = rs[field];
        if (hasText(xy))
            outlines.push_back(xy.toText());
    }
    return outlines;
}

} // namespace

std::vector<std::string> enterpriseOutlines(db::Database& db)
{
    return outlinesOf(db, sc::Enterprise::table, sc::Enterprise::outline);
}

std::vector<std::string> populationAreaOutlines(db::Database& db)
{
    return outlinesOf(db, sc::PopulationArea::table, sc::PopulationArea::outline);
}

namespace {

// Rows that fail shown or have a Null category are skipped. A Null route becomes empty text, and a
// Null x1 or y1 leaves the mark's default coordinate.
std::vector<HazardSourceMark> marksOf(db::Recordset& rs, const std::function<bool(const db::Value&)>& shown)
{
    std::vector<HazardSourceMark> marks;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!shown(rs[sc::HazardSource::enterpriseId]))
            continue;
        const db::Value& category = rs[sc::HazardSource::category];
        if (category.isNull())
            continue;
        HazardSourceMark mark;
        mark.category = category.toText();
        mark.route = textOrEmpty(rs[sc::HazardSource::route]);
        const db::Value& x = rs[sc::HazardSource::x1];
        const db::Value& y = rs[sc::HazardSource::y1];
        if (!x.isNull())
            mark.x = static_cast<float>(x.toDouble());
        if (!y.isNull())
            mark.y = static_cast<float>(y.toDouble());
        marks.push_back(std::move(mark));
    }
    return marks;
}

} // namespace

std::vector<HazardSourceMark> hazardSourceMarks(db::Database& db, std::optional<int> enterpriseId)
{
    db::Recordset rs = enterpriseId ? db.table(sc::HazardSource::table, "qyid=?", {*enterpriseId})
                                    : db.table(sc::HazardSource::table);
    // The query has already narrowed the rows, so the filter passes each one; without an id, every
    // row is read.
    return marksOf(rs, [](const db::Value&) { return true; });
}

void SourceLayerScope::add(std::optional<int> enterpriseId)
{
    // Adding no id widens the scope to every enterprise, and nothing here narrows it again.
    if (enterpriseId)
        enterprises.insert(*enterpriseId);
    else
        everyEnterprise = true;
}

std::vector<HazardSourceMark> hazardSourceMarks(db::Database& db, const SourceLayerScope& scope)
{
    db::Recordset rs = db.table(sc::HazardSource::table);
    return marksOf(rs, [&](const db::Value& enterpriseId) {
        if (scope.everyEnterprise)
            return true;
        // An enterprise id that is Null or does not fit an int is outside the scope unless
        // everyEnterprise is set.
        const std::optional<int> id = enterpriseId.isNull() ? std::nullopt : enterpriseId.toIntIfFits();
        return id && scope.enterprises.count(*id) > 0;
    });
}

std::vector<EnterpriseNameAndBoundary> enterpriseNamesAndBoundaries(db::Database& db)
{
    std::vector<EnterpriseNameAndBoundary> rows;
    // Rows come in rowid order, with Null names or boundaries read as empty text.
    db::Recordset rs = db.query(std::string("SELECT ") + sc::Enterprise::name + ", " + sc::Enterprise::outline +
                                " FROM " + sc::Enterprise::table + " ORDER BY rowid");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({textOrEmpty(rs[sc::Enterprise::name]), textOrEmpty(rs[sc::Enterprise::outline])});
    return rows;
}

} // namespace quarnel
