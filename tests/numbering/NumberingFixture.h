#pragma once
// A copy of the demo database on the shared main object gDB, with the numbering tables emptied so
// that each test lays out just the books, movements and accounts it is about.
#include "support/ScriptedUi.h"
#include "platform/Variant.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvo::test {

// One numbering book with the columns of one letter.
struct Libro {
    std::string codigo = "FC";
    int talonario = 1;
    std::string letras = "'A'";     // SQL literal (NULL allowed)
    std::string unegocio = "NULL";  // SQL literal
    std::string externo = "NULL";
    std::string modifica = "0";
    std::string sistema = "'VENTAS'";
    std::string letra = "A";
    std::string sucursal = "1";
    std::string desde = "1";
    std::string hasta = "1000";
    std::string ultimo = "1";
    std::string vence = "NULL";     // SQL literal of a date
};

class NumberingDb : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void exec(const std::string& sql);
    // The first column of every row, as text.
    static std::vector<std::string> column(const std::string& sql) { return columnOf(sql); }
    static std::string scalar(const std::string& sql);
    static void libro(const Libro& l, const std::string& tabla = "V_TA_CPTE");
    static void config(const std::string& clave, const std::string& valor);

    ScriptedUi ui_;
    std::string file_;
};

} // namespace kvo::test
