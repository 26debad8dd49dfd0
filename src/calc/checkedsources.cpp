/*
 * Helpers the stored-data checks share: a stored value's number, a refusal text that lists names,
 * a refusal naming given hazard sources, and each source's category. sourcesRefusal reads the
 * hazard source table chosen by the suffix and hands the labels it collects to listRefusal, so
 * both kinds of refusal join names the same way.
 */
#include "calc/checkedsources.h"

#include "hazards/sourcelabel.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace quarnel::calc {

namespace Source = db::schema::HazardSource;

std::optional<double> storedNumber(const db::Value& value)
{
    return value.toNumber();
}

std::string listRefusal(const char* message, const std::vector<std::string>& names)
{
    std::string text = message;
    // The separator goes before every name but the first, so message "M" with names {"a", "b"}
    // gives "Ma、b"; with no names the message stands alone.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += dataCheckNameSeparator;
        text += names[i];
    }
    return text;
}

std::string sourcesRefusal(db::Database& projectDb, const std::string& tableSuffix,
                           const std::unordered_set<std::int64_t>& refused, const char* message)
{
    // An empty set returns "" without querying the table.
    if (refused.empty())
        return {};
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    std::vector<std::string> names;
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::name) + " FROM " + sources + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const db::Value& id = rows.field(0);
        // Rows with a Null id, and ids not in the set, are passed over, and a Null name is
        // labelled as empty; a refused id with no row is never named, so the result is "" when
        // none exists.
        if (id.isNull() || !refused.count(id.toInt64()))
            continue;
        names.push_back(hazards::sourceLabel(id.toInt64(), rows.field(1).isNull() ? std::string() : rows.field(1).toText()));
    }
    return names.empty() ? std::string() : listRefusal(message, names);
}

std::unordered_map<std::int64_t, std::string> sourceCategories(db::Database& projectDb, const std::string& tableSuffix)
{
    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    std::unordered_map<std::int64_t, std::string> categories;
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::category) + " FROM " + sources);
    // Rows with a Null id are skipped; a later row with the same id overwrites the earlier
    // category.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (!rows.field(0).isNull())
            categories[rows.field(0).toInt64()] = rows.field(1).isNull() ? std::string() : rows.field(1).toText();
    return categories;
}

} // namespace quarnel::calc
