#include "app/loginpassword.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <sodium.h>

#include <stdexcept>
#include <string>

namespace quarnel::login {

namespace t = db::schema::Login;
using db::Value;

std::optional<std::string> encodePasswordOldWay(std::string_view prefix, std::string_view password)
{
    std::string text(prefix);
    text += password;
    std::string encoded;
    encoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const unsigned raised = code + static_cast<unsigned>(i + 1);
        if (code > 0x7F || raised > 0x7F)
            return std::nullopt;
        encoded.push_back(static_cast<char>(raised));
    }
    return encoded;
}

bool isPasswordHash(std::string_view stored)
{
    return stored.starts_with(crypto_pwhash_argon2id_STRPREFIX) ||
           stored.starts_with(crypto_pwhash_argon2i_STRPREFIX);
}

namespace {

void initialiseSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("the password library cannot be initialised");
}

} // namespace

std::string hashPassword(std::string_view password)
{
    initialiseSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("the password hash cannot be made (out of memory)");
    return std::string(hash);
}

std::string storedLoginText(db::Database& systemDb)
{
    db::Recordset rs = systemDb.table(t::table);
    if (rs.empty() || rs[t::password].isNull())
        return {};
    return rs[t::password].toText();
}

namespace {

bool hashMatches(const std::string& stored, std::string_view typed)
{
    initialiseSodium();
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

} // namespace

bool checkLoginPassword(db::Database& systemDb, std::string_view prefix, std::string_view typed)
{
    const std::string stored = storedLoginText(systemDb);
    if (typed.empty())
        return stored.empty();
    if (stored.empty())
        return false;
    if (isPasswordHash(stored))
        return hashMatches(stored, typed);
    const std::optional<std::string> encoded = encodePasswordOldWay(prefix, typed);
    if (!encoded || *encoded != stored)
        return false;
    // the old reversible form is replaced as soon as the password is known
    try {
        storeLoginPassword(systemDb, typed);
    } catch (const std::exception&) {
        // accepted all the same; the next check rewrites it
    }
    return true;
}

void storeLoginPassword(db::Database& systemDb, std::string_view password)
{
    const std::string hash = hashPassword(password);
    db::Database::Transaction transaction(systemDb);
    db::Recordset rs = systemDb.table(t::table);
    if (rs.empty())
        rs.addNew();
    else
        rs.edit();
    rs.setField(t::password, Value(hash));
    rs.update();
    transaction.commit();
}

} // namespace quarnel::login
