#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvo::ado {

// An OLE DB connection text read into its parts. Keys are matched without regard to case and with
// blanks around them ignored ("Database =EMPRESA" is the database); a value may be quoted with
// "..." or '...' (the quote doubled inside) to hold a ";". The password never leaves this object
// in text form except through password() for the engine that checks it.
class ConnectionParams {
public:
    enum class Provider { SqlServer, Oracle, Jet, Other };

    static ConnectionParams parse(std::string_view text);

    Provider provider() const { return provider_; }
    const std::string& providerName() const { return providerName_; }   // as written ("SQLOLEDB")
    const std::string& server() const { return server_; }      // Server / Data Source (SQL Server)
    const std::string& database() const { return database_; }  // Database / Initial Catalog; Oracle's
                                                                // Data Source; the Jet file path
    const std::string& user() const { return user_; }          // UId / User Id
    const std::string& password() const { return password_; }  // Pwd / Password (Jet: the database
                                                                // password when one is given)
    // Any property by its key (case and blanks ignored); empty when absent.
    std::string property(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& properties() const { return props_; }

    // The engine that serves it: "sqlite" for a server text "sqlite" (any case) and for the Jet
    // provider, else "odbc".
    std::string engineName() const;

    // The text with every password value replaced by "********"; what Connection::ConnectionString
    // reports and what may be logged.
    static std::string masked(std::string_view text);
    // A value written so that it reads back whole (quoted when it holds ';', a quote or edge blanks).
    static std::string quoteValue(std::string_view value);
    static bool isPasswordKey(std::string_view key);

    // Overrides from Connection::Open's user and password arguments (ADO: they win when not empty).
    void setUser(std::string u) { user_ = std::move(u); }
    void setPassword(std::string p) { password_ = std::move(p); }

private:
    Provider provider_ = Provider::Other;
    std::string providerName_, server_, database_, user_, password_;
    std::vector<std::pair<std::string, std::string>> props_;   // keys normalised (trimmed, lower case)
};

} // namespace kvo::ado
