#include "emergency/indicatortree.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace quarnel::emergency {

using db::Database;
using db::Recordset;
using db::Value;
namespace Tree = db::schema::EmergencyIndicator;

//! The root of the tree.
constexpr const char* kRootCode = "00";

namespace {

std::string selectAll()
{
    return std::string("SELECT ") + db::quoteIdentifier(Tree::code) + ","
           + db::quoteIdentifier(Tree::parentCode) + "," + db::quoteIdentifier(Tree::description) + ","
           + db::quoteIdentifier(Tree::score) + "," + db::quoteIdentifier(Tree::weight) + " FROM "
           + db::quoteIdentifier(Tree::table);
}

std::vector<IndicatorRow> readRows(Recordset rows)
{
    std::vector<IndicatorRow> tree;
    tree.reserve(static_cast<std::size_t>(rows.recordCount()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        IndicatorRow row;
        row.code = rows.field(0).toText();
        row.parent = rows.field(1).toText();
        row.description = rows.field(2).toText();
        row.score = static_cast<float>(rows.field(3).toDouble());
        row.weight = rows.field(4).toDouble();
        tree.push_back(std::move(row));
    }
    return tree;
}

}  // namespace

std::string capabilityScoreText(float score)
{
    const double whole = numtext::roundToEven(static_cast<double>(score));
    if (whole >= 0 && whole < static_cast<double>(capabilityScoreTexts.size())) {
        return capabilityScoreTexts[static_cast<std::size_t>(whole)];
    }
    return numtext::doubleText(whole);
}

std::vector<IndicatorRow> loadIndicatorTree(Database& db)
{
    return readRows(db.query(selectAll() + " ORDER BY rowid"));
}

std::vector<IndicatorRow> loadGroups(Database& db)
{
    return readRows(db.query(selectAll() + " WHERE substr(" + db::quoteIdentifier(Tree::parentCode)
                             + ",1,1)='B' ORDER BY rowid"));
}

std::vector<bool> groupCompletion(Database& db)
{
    std::vector<bool> complete;
    for (const IndicatorRow& group : loadGroups(db)) {
        const Value unscored = db.scalar("SELECT count(*) FROM " + db::quoteIdentifier(Tree::table) + " WHERE "
                                             + db::quoteIdentifier(Tree::score) + "=0 AND "
                                             + db::quoteIdentifier(Tree::parentCode) + "=?",
                                         {group.code});
        complete.push_back(unscored.toInt() == 0);
    }
    return complete;
}

std::vector<IndicatorRow> loadGroupLeaves(Database& db, const std::string& groupCode)
{
    return readRows(db.query(selectAll() + " WHERE " + db::quoteIdentifier(Tree::parentCode) + "=? ORDER BY rowid",
                             {groupCode}));
}

std::optional<std::string> codeOfDescription(Database& db, const std::string& description)
{
    Recordset rows = db.query(selectAll() + " WHERE " + db::quoteIdentifier(Tree::description)
                                  + "=? ORDER BY rowid LIMIT 1",
                              {description});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.field(0).toText();
}

void saveGroupScores(Database& db, const std::string& groupCode, const std::vector<int>& scores)
{
    const std::string update = "UPDATE " + db::quoteIdentifier(Tree::table) + " SET "
                               + db::quoteIdentifier(Tree::score) + "=? WHERE "
                               + db::quoteIdentifier(Tree::code) + "=?";
    Database::Transaction transaction(db);
    for (std::size_t i = 0; i < scores.size(); ++i) {
        db.execute(update, {scores[i], groupCode + std::to_string(i + 1)});
    }
    db.execute(update, {0, std::string(kRootCode)});
    transaction.commit();
}

}  // namespace quarnel::emergency
