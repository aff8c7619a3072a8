#pragma once
#include "data/ado/Engine.h"

namespace kvo::ado::sqlite {

// The embedded engine: a SQLite file per connection. The database text names the file (relative
// to the program folder). SQLite has no logins, so the engine checks user and password against
// KVO_CREDENCIALES and refuses a wrong or unknown one as a server refuses a login (18456, 28000).
// A database without that table is refused too: only the creation tool (setup mode) gets in.
class SqliteEngine : public Engine {
public:
    std::string_view name() const override { return "sqlite"; }
    std::unique_ptr<EngineSession> open(const ConnectionParams& params, const OpenOptions& options) override;
};

} // namespace kvo::ado::sqlite
