#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kvo::ado {

class Connection;

// The embedded engine has no logins of its own: it checks user and password against the table
// KVO_CREDENCIALES(usuario, hash) of the database (libsodium's salted, slow password hash).
// A database without that table refuses every login; only Connection::OpenForSetup gets in.

// Sets (or adds) a user's password on an open SQLite connection; creates the table when missing.
void setUserPassword(Connection& cn, std::string_view user, std::string_view password);
// The stored form of a password (for tests and tools): libsodium's crypto_pwhash_str text.
std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view storedHash, std::string_view password);
// The password checks run so far in this program and the cost of the last hash checked (its
// algorithm, version and limits, "$argon2id$v=19$m=...,t=...,p=..."): what a refused login cost,
// seen without timing it.
struct PasswordChecks {
    unsigned long long count = 0;
    std::string lastCost;
};
PasswordChecks passwordChecks();
// The work of the hashes made from now on (a stored hash carries its own, for the check). The
// program keeps libsodium's interactive limits; the test programs, which log in thousands of
// times, take its least.
void setHashWork(unsigned long long opsLimit, size_t memLimit);

} // namespace kvo::ado
