#pragma once
#include "data/ado/Engine.h"
#include "data/ado/odbc/OdbcHandle.h"
#include <memory>
#include <string>
#include <vector>

namespace kvo::ado::odbc {

// The server engine: SQL Server through FreeTDS, Oracle through an Oracle ODBC driver, or any
// ODBC driver named in the connection text, over the unixODBC driver manager.
class OdbcEngine : public Engine {
public:
    OdbcEngine();
    std::string_view name() const override { return "odbc"; }
    std::unique_ptr<EngineSession> open(const ConnectionParams& params, const OpenOptions& options) override;

    // The driver names of the ODBC installation (odbcinst.ini).
    std::vector<std::string> installedDrivers() const;

private:
    std::shared_ptr<OdbcHandle> environment_;
};

// Makes the ODBC engine the one that serves server connections; called once at start-up.
void registerOdbcEngine();

} // namespace kvo::ado::odbc
