#pragma once
// The one login password of the installation, kept in the first row of the system
// database's table 项目 (field 项目名称). No row, a Null or an empty value: no password is
// set, and exactly the empty password is accepted.
//
// The password is stored as an Argon2id hash (libsodium's crypto_pwhash_str). Records of
// older installations hold the old reversible encoding (each character of the deployment's
// prefix followed by the password, raised by its position); such a record is accepted the
// old way once and then rewritten as a hash.

#include <optional>
#include <string>
#include <string_view>

namespace quarnel::db {
class Database;
}

namespace quarnel::login {

//! The old encoding: with t = prefix followed by password, character i of the result
//! (counted from 1) has the code of t's character i plus i. Defined for ASCII only: a
//! character outside it, or a raised code beyond 127, gives nullopt (such a password was
//! never stored by an old installation in a form this system can read back).
std::optional<std::string> encodePasswordOldWay(std::string_view prefix, std::string_view password);

//! The text is a libsodium password hash (Argon2id, or Argon2i of an older libsodium).
bool isPasswordHash(std::string_view stored);

//! An Argon2id hash of the password with a fresh salt. Throws when it cannot be made.
std::string hashPassword(std::string_view password);

//! The stored text of the login record: "" when the table has no row or the value is Null.
std::string storedLoginText(db::Database& systemDb);

//! Whether `typed` (UTF-8) is the login password. An empty typed text is accepted exactly
//! when no password is set. A record in the old encoding that matches is rewritten as a hash
//! (when that write fails the password is still accepted, and the next check tries again).
bool checkLoginPassword(db::Database& systemDb, std::string_view prefix, std::string_view typed);

//! Stores `password` (UTF-8) as the login password: edits the first row, or adds one when
//! the table has none. Throws when it cannot be stored (nothing is changed then).
void storeLoginPassword(db::Database& systemDb, std::string_view password);

//! The least number of characters of a new password.
inline constexpr int minimumPasswordLength = 4;

} // namespace quarnel::login
