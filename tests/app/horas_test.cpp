/*
 * Checks the conversion between hour texts and minutes in both directions. HoraAMinutos reads a
 * text or a pair of boxes; MinutosAHora writes a text and can also hand back hours and remainder
 * through two reference arguments. A round trip ties the two together for three separators. The
 * test of the separator setting needs the database and login of AppFixture; the others run on
 * plain values.
 */
#include "AppFixture.h"
#include "app/Horas.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct HoraCase {
    const char* texto;
    double minutos;
};

TEST(HoraAMinutos, HoursColonMinutes)
{
    // With the flag set, neither side of the colon is limited to clock values: 30:15 is 30*60+15 =
    // 1815 and 0:90 is 90. A point means decimal hours, so 1.5 is 90. A third part is ignored:
    // 1:2:3 gives 62.
    const HoraCase casos[] = {
        {"1:30", 90}, {"1.5", 90}, {"", 0}, {":45", 45}, {"30:15", 1815}, {"8", 480},
        {" 1 : 05 ", 65}, {"2:", 120}, {"abc", 0}, {"0:90", 90}, {"1:2:3", 62},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(HoraAMinutos(c.texto, "", "", true), c.minutos) << c.texto;
}

TEST(HoraAMinutos, WithoutTheFlag)
{
    // A date before the time adds nothing: 10:15 is 615 with or without it. An empty text falls to
    // the boxes, 2*60+15 = 135.
    EXPECT_DOUBLE_EQ(HoraAMinutos("08:30", "", "", false), 510);          // a time of day
    EXPECT_DOUBLE_EQ(HoraAMinutos("01/02/2020 10:15", "", "", false), 615);
    EXPECT_DOUBLE_EQ(HoraAMinutos("30:15", "", "", false), 1815);          // no time of day
    EXPECT_DOUBLE_EQ(HoraAMinutos("", "2", "15", false), 135);             // the two boxes
    EXPECT_DOUBLE_EQ(HoraAMinutos(" ", "0", "0", false), 0);
}

// What MinutosAHora writes with each configured separator reads back to the same minutes.
TEST(HorasYMinutos, RoundTripWithTheConfiguredSeparator)
{
    for (const char* separador : {":", ".", "h"}) {
        // These minutes are exact in two decimals of an hour, such as 75 as 1.25; 20 minutes would
        // become .33 and read back as 19.8.
        for (double minutos : {0.0, 45.0, 75.0, 90.0, 1440.0, 1815.0}) {
            int32_t h = -1, r = -1;
            const std::string texto = MinutosAHora(minutos, h, r, separador);
            EXPECT_DOUBLE_EQ(HoraAMinutos(texto, "", "", true, separador), minutos)
                << texto << " with separator " << separador;
        }
    }
}

struct MinutoCase {
    double minutos;
    const char* separador;
    const char* texto;
    int32_t horas, resto;   // -1: left unchanged
};

TEST(MinutosAHora, Table)
{
    // Minutes are rounded half to even before the split: 90.5 gives 90, and 91.5 gives 92, hence
    // 01:32. Hours run past 24, and a negative time carries its sign in both parts. The point form
    // has no zero before the point and leaves both outputs alone.
    const MinutoCase casos[] = {
        {0, ":", "00:00", 0, 0},
        {75, ":", "01:15", 1, 15},
        {1439, ":", "23:59", 23, 59},
        {1815, ":", "30:15", 30, 15},
        {90.5, ":", "01:30", 1, 30},
        {91.5, ":", "01:32", 1, 32},
        {-75, ":", "-01:-15", -1, -15},
        {75, " ", "01:15", 1, 15},    // blank setting
        {75, "", "01:15", 1, 15},
        {75, "h", "01h15", 1, 15},
        {90, ".", "1.50", -1, -1},
        {30, ".", ".50", -1, -1},
        {0, ".", ".00", -1, -1},
        {600, ".", "10.00", -1, -1},
        {7.5, ".", ".12", -1, -1},    // 0.125 h, half to even
        {-30, ".", "-.50", -1, -1},
    };
    for (const auto& c : casos) {
        int32_t h = -1, r = -1;
        EXPECT_EQ(MinutosAHora(c.minutos, h, r, c.separador), c.texto) << c.minutos << " '" << c.separador << "'";
        EXPECT_EQ(h, c.horas) << c.minutos;
        EXPECT_EQ(r, c.resto) << c.minutos;
    }
}

using SeparadorConfigurado = test::AppFixture;

// Without a separator of its own the text takes the SeparadorHora setting, read at every call.
TEST_F(SeparadorConfigurado, MinutosAHoraReadsTheSetting)
{
    connect("ADMIN", test::kClaveAdmin);
    struct Case { const char* valor; const char* texto; };
    for (const Case& c : {Case{nullptr, "01:15"}, Case{" ", "01:15"}, Case{"h", "01h15"}, Case{".", "1.25"}}) {
        // The row is removed first, so the nullptr case runs without one and the others find only
        // their own value.
        exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'SeparadorHora'");
        if (c.valor)
            exec(std::string("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('SeparadorHora', '") + c.valor + "')");
        int32_t h = -1, r = -1;
        EXPECT_EQ(MinutosAHora(75, h, r), c.texto) << (c.valor ? c.valor : "(sin fila)");
    }
}

TEST(MinutosAHora, OutOfRangeIsAnError)
{
    int32_t h = 0, r = 0;
    // 1e300 does not fit the 32-bit hours and NaN has no integer value. The second call uses the
    // point, so the decimal form is covered too.
    EXPECT_THROW(MinutosAHora(1e300, h, r, ":"), std::overflow_error);
    EXPECT_THROW(MinutosAHora(std::numeric_limits<double>::quiet_NaN(), h, r, "."), std::overflow_error);
}

} // namespace
} // namespace kvo
