#include "risk/riskreadout.h"

#include "platform/core/numtext.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>

namespace quarnel::risk {

namespace sc = db::schema;

RiskReadoutGrid RiskReadoutGrid::load(db::Database& db)
{
    struct Row {
        double x;
        double y;
        double risk;
    };
    std::vector<Row> rows;
    {
        // a text or an empty coordinate is no grid node
        db::Recordset rs = db.query(std::string("SELECT ") + sc::RiskPoint::x + ", " + sc::RiskPoint::y + ", " +
                                    sc::RiskPoint::risk + " FROM " + sc::RiskPoint::table + " WHERE " +
                                    sc::RiskPoint::selected + "<>0 AND typeof(" + sc::RiskPoint::x +
                                    ") IN ('integer', 'real') AND typeof(" + sc::RiskPoint::y +
                                    ") IN ('integer', 'real') ORDER BY rowid");
        rows.reserve(static_cast<std::size_t>(rs.recordCount()));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toDouble(), rs.field(1).toDouble(), rs.field(2).toDouble()});
    }
    // stable: among nodes at the same place the first in table order answers
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });

    RiskReadoutGrid grid;
    grid.nodes_.reserve(rows.size());
    for (const Row& row : rows) {
        if (grid.columns_.empty() || grid.columns_.back().x != row.x)
            grid.columns_.push_back({row.x, grid.nodes_.size(), grid.nodes_.size()});
        grid.nodes_.push_back({row.y, row.risk});
        grid.columns_.back().end = grid.nodes_.size();
    }
    return grid;
}

std::string RiskReadoutGrid::readout(float x, float y, int step) const
{
    if (step <= 0)
        return noRiskText;
    const double px = x;
    const double py = y;
    // the first column at or east of the point
    auto column = std::lower_bound(columns_.begin(), columns_.end(), px,
                                   [](const Column& c, double v) { return c.x < v; });
    // each column further east lies further away: once one is beyond the step, so is any
    // node that could answer
    for (; column != columns_.end() && !(column->x - px > step); ++column) {
        const auto first = nodes_.begin() + static_cast<std::ptrdiff_t>(column->begin);
        const auto last = nodes_.begin() + static_cast<std::ptrdiff_t>(column->end);
        const auto node = std::lower_bound(first, last, py, [](const Node& n, double v) { return n.y < v; });
        if (node == last)
            continue; // no node of this column at or north of the point: the next column answers
        if (node->y - py > step)
            return noRiskText;
        return numtext::format(static_cast<float>(node->risk), "0.00E+");
    }
    return noRiskText;
}

std::string RiskReadoutCache::readout(db::Database& db, float x, float y, int step)
{
    if (step <= 0)
        return noRiskText;
    const Key key{db.path(), db.contentStamp()};
    if (!grid_ || !(key == key_)) {
        grid_.reset();
        grid_ = RiskReadoutGrid::load(db);
        key_ = key;
    }
    return grid_->readout(x, y, step);
}

} // namespace quarnel::risk
