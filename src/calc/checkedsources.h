#pragma once
// What the checks of the stored data share: the hazard sources as they read them, and a refusal
// that names what it refuses.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quarnel::db {
class Database;
class Value;
}

namespace quarnel::calc {

//! How a refusal joins the names it lists.
inline constexpr const char* dataCheckNameSeparator = "、";

//! A stored number as the steps read it (db::Value::toDouble): a number column as it is, a text
//! only when the steps' reader takes it in full, so that the number checked is the number
//! computed with. Nothing for a text that is no number or holds more than one ("1.5D-1", which
//! the steps would read as 1.5).
std::optional<double> storedNumber(const db::Value& value);

//! The message followed by the names joined by "、".
std::string listRefusal(const char* message, const std::vector<std::string>& names);

//! The refusal `message` naming the hazard sources of `refused` (their ids) by
//! hazards::sourceLabel, in table order of 危险源 (`tableSuffix` selects the table set, "" or
//! "新建"); "" when none of them exists.
std::string sourcesRefusal(db::Database& projectDb, const std::string& tableSuffix,
                           const std::unordered_set<std::int64_t>& refused, const char* message);

//! The 危险源类别 of every hazard source by id (a Null read as "").
std::unordered_map<std::int64_t, std::string> sourceCategories(db::Database& projectDb, const std::string& tableSuffix);

} // namespace quarnel::calc
