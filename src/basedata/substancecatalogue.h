#pragma once
// The substance catalogue (table 危险化学品 of the system database) as the substance
// browser reads, searches and corrects it: plain code over the database layer, no
// widgets.

#include "platform/db/recordset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::db {
class Database;
class Value;
}

namespace basedata {

//! How a search key is compared with the search column.
enum class SubstanceMatch { BeginsWith, EndsWith, Contains, Equals };

//! The comparison of operator-list item `index`: 0 begins with, 1 ends with,
//! 2 contains, any other index equals.
SubstanceMatch substanceMatchOfItem(int index);

//! The whole catalogue, table order, updatable.
quarnel::db::Recordset openSubstances(quarnel::db::Database& systemDb);

//! The column that item `item` of the search-column list searches: the catalogue's column
//! at position item + 1, since the list starts after 序号 (with no item chosen, -1, that is
//! 序号 itself). Throws std::out_of_range for an item beyond the catalogue's last column.
std::string searchColumnOfItem(quarnel::db::Database& systemDb, int item);

//! The rows whose column `column` matches `key`. The key is always a literal: the
//! pattern characters of the engine ("%", "_") in it stand for themselves, and Latin
//! letters match without regard to their case, in every comparison.
quarnel::db::Recordset searchSubstances(quarnel::db::Database& systemDb, const std::string& column,
                                        SubstanceMatch match, const std::string& key);

//! The LIKE pattern of a key, escaped with "\" (used with ESCAPE '\').
std::string substanceLikePattern(SubstanceMatch match, std::string_view key);

//! The text a field shows: Null as empty, a real number as the general text of a Single
//! (the catalogue's only real column, IDLH, is single precision), else the stored text.
std::string substanceFieldText(const quarnel::db::Value& value);

//! Moves `rows` to the first row whose 序号 is the number in `numberText`; false (the
//! current row unchanged) when the text is no whole number or no row has it.
bool findSubstanceNumber(quarnel::db::Recordset& rows, std::string_view numberText);

//! Whether the typed lower explosion limit is a number of 100 or more, which the save refuses
//! with its own message before any other check. A text that is no number is refused by the
//! save like that of every other box the steps read as a number (saveSubstanceProperties).
bool lowerExplosionLimitOfHundredOrMore(std::string_view trimmedText);

//! One property box: the column its tag names and its (trimmed) text.
struct SubstanceProperty {
    std::string column;
    std::string text;
};

//! A box whose value the column does not take, or no real substance has.
struct SubstanceSaveRefusal {
    std::size_t property = 0; //!< index into the entries given to saveSubstanceProperties
    std::string reason;       //!< why, after the caption of the box
};

//! Writes every entry into the current row of `rows`: an empty text as Null, a number
//! column (IDLH) as its number, rounded to single precision, any other column as the
//! text. A value a column does not take, a text that is no number or a number outside the
//! bound of a column the steps read as a number (catalogueTextRefusal: what the steps would
//! not compute as meant, what no real substance has), or probit coefficients given in part
//! (probitCoefficientsConsistent, naming the first missing one), refuses the save before
//! anything is written; the first such entry is the one named.
//! Throws DbError when the database refuses the write itself or there is no current row.
std::optional<SubstanceSaveRefusal> saveSubstanceProperties(quarnel::db::Database& systemDb,
                                                            quarnel::db::Recordset& rows,
                                                            const std::vector<SubstanceProperty>& entries);

}  // namespace basedata
