/*
 * Reads the enterprise and hazard-source tables in rowid order into a RankingTable and writes it
 * into a workbook. readRankingTable walks the enterprise rows twice. The first pass collects a
 * name per id and one zero entry per row. The second pass, after the sources are summed per id,
 * fills those entries in the same order.
 */
#include "risk/rankingworkbook.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/workbook/workbook.h"

#include <algorithm>
#include <unordered_map>

namespace quarnel::risk {

namespace {

namespace Source = db::schema::HazardSource;
namespace Enterprise = db::schema::Enterprise;

std::string textOf(const db::Value& value)
{
    return value.isNull() ? std::string() : value.toText();
}

} // namespace

RankingTable readRankingTable(db::Database& projectDb)
{
    RankingTable table;
    db::Recordset enterprises = projectDb.query(std::string("SELECT ") + Enterprise::id + ", " + Enterprise::name +
                                                " FROM " + Enterprise::table + " ORDER BY rowid");
    // the first enterprise row of an id names the sources of that id
    std::unordered_map<std::int64_t, std::string> names;
    // Every row gets an entry, a null id included, so that table.enterprises lines up index by
    // index with the rewound recordset below.
    for (enterprises.moveFirst(); !enterprises.eof(); enterprises.moveNext()) {
        const db::Value& id = enterprises.field(0);
        if (!id.isNull())
            names.emplace(id.toInt64(), textOf(enterprises.field(1)));
        table.enterprises.push_back({textOf(enterprises.field(1)), 0});
    }

    db::Recordset sources = projectDb.query(std::string("SELECT ") + Source::enterpriseId + ", " + Source::name +
                                            ", " + Source::pll + " FROM " + Source::table + " ORDER BY rowid");
    std::unordered_map<std::int64_t, float> sums;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        const db::Value& enterprise = sources.field(0);
        const double pll = sources.field(2).toDouble();
        // The sum is taken before the filter, so a source of 0 or below still counts. It is summed
        // in single precision, as EnterpriseLoss holds it.
        if (!enterprise.isNull())
            sums[enterprise.toInt64()] += static_cast<float>(pll);
        // Written as !(pll > 0) so that a NaN is dropped from the list along with 0 and negatives.
        if (!(pll > 0))
            continue;
        std::string label = textOf(sources.field(1));
        if (!enterprise.isNull()) {
            const auto found = names.find(enterprise.toInt64());
            if (found != names.end())
                label = found->second + "：" + label;
        }
        table.sources.push_back({std::move(label), pll});
    }
    // With equal losses, e.g. two of 0.5, the sources keep rowid order.
    std::stable_sort(table.sources.begin(), table.sources.end(),
                     [](const RankedSource& a, const RankedSource& b) { return a.pll > b.pll; });

    // Each row sharing an id gets that id's full sum. A null id, or one without sources, keeps 0.
    enterprises.moveFirst();
    for (std::size_t i = 0; i < table.enterprises.size(); ++i, enterprises.moveNext()) {
        const db::Value& id = enterprises.field(0);
        if (!id.isNull()) {
            const auto found = sums.find(id.toInt64());
            if (found != sums.end())
                table.enterprises[i].pll = found->second;
        }
    }
    return table;
}

// Rows 1 and 2 of sheet 1 are not written. Sheet 2 writes its own header in row 1.
void fillRankingWorkbook(workbook::Workbook& book, const RankingTable& table, bool enterpriseSheet)
{
    workbook::Worksheet& ranking = book.sheet(1);
    std::int32_t row = 3;
    for (const RankedSource& source : table.sources) {
        ranking.setText(row, 1, source.label);
        ranking.setNumber(row, 2, source.pll);
        ++row;
    }
    ranking.setName("危险源PLL排序表");
    if (!enterpriseSheet)
        return;
    workbook::Worksheet& sums = book.sheet(2);
    sums.setText(1, 1, "企业名称");
    sums.setText(1, 2, "PLL累计");
    row = 2;
    for (const EnterpriseLoss& enterprise : table.enterprises) {
        sums.setText(row, 1, enterprise.name);
        sums.setSingle(row, 2, enterprise.pll);
        ++row;
    }
    sums.setName("企业PLL累计");
}

} // namespace quarnel::risk
