#pragma once
#include "data/ado/ConnectionParams.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kvo::ado {

class EngineSession;

// How a connection is being opened.
struct OpenOptions {
    long connectionTimeout = 15;   // seconds
    long commandTimeout = 30;      // seconds, 0 = no limit
    // Only the database creation tool sets this: the file is created when missing, and the
    // credential check is skipped (a new database has no users yet). Never set from connection text.
    bool setupMode = false;
};

// A database engine: opens sessions from parsed connection parameters. Adding an engine means one
// more implementation of Engine and EngineSession, registered under its name.
class Engine {
public:
    virtual ~Engine() = default;
    virtual std::string_view name() const = 0;
    // Opens a session or throws DbException (login refused: NativeError 18456, SQLState 28000).
    virtual std::unique_ptr<EngineSession> open(const ConnectionParams& params, const OpenOptions& options) = 0;

    // The engines by name ("sqlite" is built in; the ODBC engine registers as "odbc" when the
    // program starts). Register from ordinary start-up code, not a static initialiser: an unused
    // object file of a static library is never linked in.
    static void registerEngine(std::string name, std::function<std::unique_ptr<Engine>()> factory);
    // The engine of that name, made on first use and kept; null when none is registered.
    static Engine* find(std::string_view name);
};

} // namespace kvo::ado
