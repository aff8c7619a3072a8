#pragma once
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

} // namespace kvo::ado
