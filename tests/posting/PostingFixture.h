#pragma once
#include "support/ScriptedUi.h"
#include "support/SentenciasVistas.h"
#include "vouchers/Auditoria.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

struct sqlite3_stmt;

namespace kvo::test {

// A cell of the row `st` stands on as "column kind bytes": what reads the same may still differ
// here (a number's eight bytes, a text's own).
std::string celdaGuardada(sqlite3_stmt* st, int columna);

// A fresh copy of the demo database open as the main connection for each test, and a scripted user.
class PostingFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the test's database through the main connection.
    void exec(const std::string& sql);
    // An opening balance of the lot in the warehouse, in no position: a lot gives out no more
    // than it holds.
    void existencia(const std::string& articulo, const std::string& deposito, const std::string& lote,
                    double cantidad);
    // The session a stock entry is written in: user "operador", period 2024, and the audit clock
    // stopped at 14/12/2026 10:30:05 until the test ends.
    void sesionDeAsiento();

    std::optional<ScriptedUi> user_;
    std::string file_;
    EntornoAuditoria auditoria_;
};

} // namespace kvo::test
