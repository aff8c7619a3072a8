/*
 * Makes and checks password hashes with libsodium and stores them per user through a Connection.
 * Hashing and checking both make sure the library has started. The work limits shape new hashes
 * only, while the check counter and last cost sit behind one mutex taken by the check and by their
 * reader.
 */
#include "data/ado/Credentials.h"
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include <mutex>
#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace kvo::ado {
namespace {

unsigned long long hashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
size_t hashMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::mutex checksMutex;
PasswordChecks checks;

// The hash's text up to its salt: the algorithm, version and limits it was made with.
std::string costOf(std::string_view hash)
{
    // Cuts before the fourth '$', the leading one included: "$argon2id$v=19$m=8,t=1,p=1$salt$hash"
    // gives "$argon2id$v=19$m=8,t=1,p=1". A text with fewer is kept whole.
    size_t end = 0;
    for (int field = 0; field < 3 && end != std::string_view::npos; ++field)
        end = hash.find('$', end + 1);
    return std::string(hash.substr(0, end));
}

void initSodium()
{
    // Runs once; sodium_init gives 1 when already started, so only a negative value is a failure.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not start");
}

} // namespace

std::string hashPassword(std::string_view password)
{
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), hashOps, hashMem) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool verifyPassword(std::string_view storedHash, std::string_view password)
{
    initSodium();
    {
        const std::lock_guard lock(checksMutex);
        // Counted before the hash is examined, so a malformed one counts too.
        ++checks.count;
        checks.lastCost = costOf(storedHash);
    }
    std::string hash(storedHash);   // NUL-terminated, as libsodium reads it
    // crypto_pwhash_STRBYTES includes the closing NUL, so a text that long cannot be one of its
    // hashes.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

PasswordChecks passwordChecks()
{
    const std::lock_guard lock(checksMutex);
    return checks;
}

void setHashWork(unsigned long long opsLimit, size_t memLimit)
{
    hashOps = opsLimit;
    hashMem = memLimit;
}

void setUserPassword(Connection& cn, std::string_view user, std::string_view password)
{
    cn.Execute("CREATE TABLE IF NOT EXISTS KVO_CREDENCIALES (usuario VARCHAR(128) NOT NULL PRIMARY KEY, "
               "hash VARCHAR(128) NOT NULL)");
    std::vector<Variant> params{Variant(std::string(user)), Variant(hashPassword(password))};
    cn.executeResult("INSERT INTO KVO_CREDENCIALES (usuario, hash) VALUES (?, ?) "
                     "ON CONFLICT(usuario) DO UPDATE SET hash = excluded.hash",
                     params);
}

} // namespace kvo::ado
