/*
 * Runs ValidaRangoFechas over a table of from and to texts, checking for each pair both the answer
 * and the message the operator sees. A refusal must show exactly one message, an accepted range
 * none.
 */
#include "app/ValidaRangoFechas.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct RangoCase {
    const char* desde;
    const char* hasta;
    const char* mensaje;   // nullptr: accepted without a message
};

TEST(ValidaRangoFechas, Table)
{
    const char* mayor = "Fecha desde mayor a hasta, corrija el campo y vuelva a intentarlo";
    const char* desdeMal = "La Fecha Desde es incorrecta";
    const char* hastaMal = "El valor de la Fecha Hasta es Incorrecto";
    // A blank end leaves the range open, and equal dates pass. With both ends wrong only the from
    // date is reported. 31/12/19 before 01/01/2020 shows that dates are compared, not their text.
    const RangoCase casos[] = {
        {"", "", nullptr},
        {"   ", "  ", nullptr},
        {"01/02/2020", "01/02/2020", nullptr},
        {"01/02/2020", "02/02/2020", nullptr},
        {"02/02/2020", "01/02/2020", mayor},
        {"31/12/19", "01/01/2020", nullptr},
        {"x", "01/02/2020", desdeMal},
        {"x", "y", desdeMal},
        {"31/02/2020", "", desdeMal},
        {"01/02/2020", "y", hastaMal},
        {"", "32/01/2020", hastaMal},
        {"", "01/02/2020", nullptr},
        {"01/02/2020", "", nullptr},
        // Two-digit years as the user means them (the clock is fixed in 2026): 29 and 30 both this century.
        {"01/12/29", "31/01/30", nullptr},
        {"31/01/30", "01/12/29", mayor},
        // A date pasted with a no-break space around it.
        {"\xc2\xa0" "01/02/2020", "02/02/2020\xc2\xa0", nullptr},
    };
    for (const auto& c : casos) {
        // A new scripted user for each row, so that shown() holds that row's messages alone.
        test::ScriptedUi ui;
        if (c.mensaje)
            ui.expectMessage(c.mensaje);
        EXPECT_EQ(ValidaRangoFechas(c.desde, c.hasta), c.mensaje == nullptr) << c.desde << " - " << c.hasta;
        // An ASSERT, because shown()[0] is read below and must exist.
        ASSERT_EQ(ui.shown().size(), c.mensaje ? 1u : 0u);
        if (c.mensaje) {
            EXPECT_EQ(ui.shown()[0].text, c.mensaje);
            EXPECT_EQ(ui.shown()[0].title, "Aviso al Operador");
        }
    }
}

} // namespace
} // namespace kvo
