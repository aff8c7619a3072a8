#pragma once
#include "platform/Variant.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kvo::test {

// A fresh copy of the demo database (and of its statistics database) in the program folder for
// each test, with every shared object and session value back at its start.
class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements on the test's database (or on its statistics database) without the program.
    void exec(const std::string& sql, bool estadisticas = false);
    // Whether the database took the statement (a trigger or a constraint may refuse it).
    bool toma(const std::string& sql)
    {
        try {
            exec(sql);
            return true;
        } catch (...) {
            return false;
        }
    }
    // The first column of the first row; Empty when no row.
    Variant scalar(const std::string& sql, bool estadisticas = false);
    long count(const std::string& sql, bool estadisticas = false) { return static_cast<long>(scalar(sql, estadisticas).toInt()); }
    // Every column of the first row; none when no row.
    std::vector<Variant> fila(const std::string& sql);
    // Every column of every row.
    std::vector<std::vector<Variant>> todasLasFilas(const std::string& sql);
    // Closes the connections exec, scalar and fila keep (resetAll and the end of each test do too):
    // before the test reads or copies a database file as a file, so its log is in it.
    static void closeConnections();

    // The command text for a demo user on the test's database.
    std::string comando(const std::string& usuario, const std::string& password) const;
    // Opens the main connection as a demo user, as the start-up would.
    void connect(const std::string& usuario, const std::string& password);

    static void resetAll();

    std::optional<ScriptedUi> user_;   // plays the user; a prompt nobody announced fails the test
    std::string file_;        // the main database file (absolute)
    std::string statsFile_;   // KVO_ESTADISTICAS.db beside it
};

// The demo users' passwords.
inline constexpr const char* kClaveAdmin = "Admin.2024";
inline constexpr const char* kClaveVentas1 = "Ventas1.2024";
inline constexpr const char* kClaveVentas2 = "Ventas2.2024";
inline constexpr const char* kClaveEstadisticasPrueba = "clave-estadisticas";

} // namespace kvo::test
