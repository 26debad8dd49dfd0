/*
 * Reads, searches and corrects the substance catalogue table through the database layer. A search
 * turns an operator-list item into a SubstanceMatch, a column-list item into a column name, and
 * the key into an equality or escaped LIKE condition over a fresh recordset. substanceFieldText
 * and findSubstanceNumber serve display and navigation on such a recordset.
 * saveSubstanceProperties converts and checks every entry first, asking the table's declared
 * column types which columns hold numbers. Only then does it edit the current row, so a refused
 * save writes nothing.
 */
#include "basedata/substancecatalogue.h"

#include "basedata/substancebounds.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace basedata {

using quarnel::db::Database;
using quarnel::db::DbError;
using quarnel::db::Recordset;
using quarnel::db::Value;
namespace Substance = quarnel::db::schema::Substance;

namespace {

//! Declared column types that give a column numeric affinity in the engine.
bool isNumberType(std::string type)
{
    // Upper-cases the declared type so the substring tests below match any letter case, e.g.
    // "varchar(20)" becomes "VARCHAR(20)".
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    // Text markers are tested first, so a type containing both CHAR and INT counts as text; an
    // empty declared type is also not numeric.
    if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos
        || type.find("CLOB") != std::string::npos || type.empty()) {
        return false;
    }
    // Any other type naming INT, REAL, FLOA, DOUB, NUM or DEC is numeric; anything else, such as
    // "BLOB", is not.
    return type.find("INT") != std::string::npos || type.find("REAL") != std::string::npos
           || type.find("FLOA") != std::string::npos || type.find("DOUB") != std::string::npos
           || type.find("NUM") != std::string::npos || type.find("DEC") != std::string::npos;
}

//! The columns of the substance table that hold numbers, by name.
std::vector<std::string> numberColumns(Database& systemDb)
{
    std::vector<std::string> columns;
    Recordset info = systemDb.query("PRAGMA table_info(" + quarnel::db::quoteIdentifier(Substance::table) + ")");
    for (info.moveFirst(); !info.eof(); info.moveNext()) {
        if (isNumberType(info.field("type").toText())) {
            columns.push_back(info.field("name").toText());
        }
    }
    return columns;
}

//! The entry of the first probit coefficient that is 0 or absent beside one that is given
//! (probitCoefficientsConsistent), each read as the steps read it; nothing when they are
//! consistent or no entry holds the missing one.
std::optional<std::size_t> inconsistentProbitCoefficient(const std::vector<SubstanceProperty>& entries)
{
    // The order here fixes index k in read and at: 0 is toxicA, 1 toxicB, 2 toxicN.
    const char* const columns[] = {Substance::toxicA, Substance::toxicB, Substance::toxicN};
    std::optional<double> read[3];
    std::optional<std::size_t> at[3];
    // When several entries name the same coefficient, at keeps the last of them, and read keeps
    // the last one that was not a placeholder.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (!quarnel::db::sameFieldName(entries[i].column, columns[k])) {
                continue;
            }
            at[k] = i;
            // A placeholder leaves the coefficient absent; a text parseNumber rejects leaves it
            // empty as well.
            if (!cataloguePlaceholder(entries[i].text)) {
                read[k] = quarnel::numtext::parseNumber(entries[i].text);
            }
        }
    }
    if (probitCoefficientsConsistent(read[0], read[1], read[2])) {
        return std::nullopt;
    }
    // Scans in A, B, N order so the first zero or absent coefficient is named; if no entry names
    // that coefficient, at[k] is empty and nothing is returned.
    for (int k = 0; k < 3; ++k) {
        if (!read[k] || *read[k] == 0) {
            return at[k];
        }
    }
    return std::nullopt;
}

}  // namespace

SubstanceMatch substanceMatchOfItem(int index)
{
    switch (index) {
    case 0:
        return SubstanceMatch::BeginsWith;
    case 1:
        return SubstanceMatch::EndsWith;
    case 2:
        return SubstanceMatch::Contains;
    default:
        return SubstanceMatch::Equals;
    }
}

Recordset openSubstances(Database& systemDb)
{
    return systemDb.table(Substance::table);
}

std::string searchColumnOfItem(Database& systemDb, int item)
{
    // Item -1 maps to position 0, and any lower item is clamped there too: item -5 gives max(-4,
    // 0) = 0.
    const auto position = static_cast<std::size_t>(std::max(item + 1, 0));
    return systemDb.fieldNames(Substance::table).at(position);
}

std::string substanceLikePattern(SubstanceMatch match, std::string_view key)
{
    // Each backslash, percent sign or underscore gets a backslash before it. For example, key
    // "5%_a" becomes "5\%\_a", and BeginsWith then yields "5\%\_a%".
    std::string escaped;
    escaped.reserve(key.size() + 2);
    for (const char c : key) {
        if (c == '\\' || c == '%' || c == '_') {
            escaped += '\\';
        }
        escaped += c;
    }
    // Equals falls through to the bare escaped key.
    switch (match) {
    case SubstanceMatch::BeginsWith:
        return escaped + "%";
    case SubstanceMatch::EndsWith:
        return "%" + escaped;
    case SubstanceMatch::Contains:
        return "%" + escaped + "%";
    case SubstanceMatch::Equals:
        break;
    }
    return escaped;
}

Recordset searchSubstances(Database& systemDb, const std::string& column, SubstanceMatch match,
                           const std::string& key)
{
    const std::string field = quarnel::db::quoteIdentifier(column);
    if (match == SubstanceMatch::Equals) {
        // NOCASE folds Latin letters only, as the engine's LIKE does
        return systemDb.table(Substance::table, field + " = ? COLLATE NOCASE", {Value(key)});
    }
    // The ESCAPE clause names the backslash that substanceLikePattern inserts, so an escaped "%"
    // or "_" matches only itself.
    return systemDb.table(Substance::table, field + " LIKE ? ESCAPE '\\'", {Value(substanceLikePattern(match, key))});
}

std::string substanceFieldText(const Value& value)
{
    if (value.isNull()) {
        return {};
    }
    // Reals are narrowed to float before formatting; NaN and infinities show as empty.
    if (value.isReal()) {
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            return {};
        }
        return quarnel::numtext::singleText(static_cast<float>(number));
    }
    return value.toText();
}

bool findSubstanceNumber(Recordset& rows, std::string_view numberText)
{
    const auto number = quarnel::numtext::parseNumber(numberText);
    // Rejects text that is no number or has a fraction: "12" searches, while "12.5" returns false
    // without moving.
    if (!number || *number != std::floor(*number)) {
        return false;
    }
    const Value wanted(static_cast<long long>(*number));
    return rows.findFirst([&wanted](const Recordset& row) {
        const Value& stored = row.field(0);
        // Compares numerically against column 0, so a stored 12 or 12.0 both match the key 12;
        // Null rows never match.
        return !stored.isNull() && stored.toNumber() && *stored.toNumber() == wanted.toDouble();
    });
}

bool lowerExplosionLimitOfHundredOrMore(std::string_view trimmedText)
{
    const auto number = quarnel::numtext::parseNumber(trimmedText);
    // Exactly 100 already counts; a text that does not parse gives false.
    return number && *number >= 100;
}

std::optional<SubstanceSaveRefusal> saveSubstanceProperties(Database& systemDb, Recordset& rows,
                                                            const std::vector<SubstanceProperty>& entries)
{
    if (rows.bof() || rows.eof()) {
        throw DbError(DbError::Kind::Other, "no current row");
    }
    // The number columns are read from the live schema on each save.
    const std::vector<std::string> numbers = numberColumns(systemDb);
    const auto holdsNumbers = [&numbers](const std::string& column) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [&column](const std::string& n) { return quarnel::db::sameFieldName(n, column); });
    };

    std::vector<Value> values;
    values.reserve(entries.size());
    // Entries are converted in order, and the first refusal returns its index before the row is
    // touched.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SubstanceProperty& entry = entries[i];
        // An empty text becomes a Null value whatever the column type, and it skips the bound
        // check.
        if (entry.text.empty()) {
            values.emplace_back();
        } else if (const auto outside = catalogueTextRefusal(entry.column, entry.text)) {
            // a number no real substance has, such as one typed in the neighbouring unit
            return SubstanceSaveRefusal{i, *outside};
        } else if (holdsNumbers(entry.column)) {
            // A text that does not parse, or parses to an infinity or NaN, refuses the save.
            const auto number = quarnel::numtext::parseSingle(entry.text);
            if (!number || !std::isfinite(*number)) {
                return SubstanceSaveRefusal{i, "数据类型转换错误。"};
            }
            values.emplace_back(*number);
        } else {
            values.emplace_back(entry.text);
        }
    }

    // The probit check runs only after every entry has converted, so an earlier conversion or
    // bound refusal takes precedence.
    if (const auto missing = inconsistentProbitCoefficient(entries)) {
        return SubstanceSaveRefusal{*missing, probitPartRefusal};
    }

    // values[i] lines up with entries[i]. Any exception while setting or updating cancels the edit
    // and is rethrown.
    rows.edit();
    try {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            rows.setField(entries[i].column, values[i]);
        }
        rows.update();
    } catch (...) {
        rows.cancelUpdate();
        throw;
    }
    return std::nullopt;
}

}  // namespace basedata
