// Exchange rates of a day from ta_cotizacion.
#include "ArticulosDb.h"
#include "app/Cotizacion.h"
#include "support/DemoDatabase.h"
#include "support/FixedClock.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

class Cotizacion : public testing::Test {
protected:
    void SetUp() override
    {
        const char* filas[] = {
            // a day with three stamps: the last one of the day holds
            "('2024-03-01 10:30:00', 850.25, 910, 170, 21.5)",
            "('2024-03-01 15:00:00', 852.5, 912, NULL, 21.6)",
            "('2024-03-01 23:59:59', 853.75, 915.5, 172, 0)",
            // the next day only at midnight
            "('2024-03-02 00:00:00', 860, 920, 173, 21.7)",
            // a later day, so that the day in between has none
            "('2024-03-05 12:00:00', 870, 930, 175, 22)",
        };
        for (const char* fila : filas)
            db_.exec(std::string("INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3, Moneda4, Moneda5) VALUES ") + fila);
    }

    std::optional<Amount> cotizacion(std::string moneda, std::string fecha)
    {
        return ObtieneCotizacionMoneda(db_.db(), moneda, fecha);
    }

    ScriptedUi ui_;
    LocaleScope argentina_{argentineLocale()};
    ArticulosDb db_{testName() + ".db"};
};

Amount monto(const char* texto) { return *Amount::parse(texto); }

struct CotizacionCase {
    const char* moneda;
    const char* fecha;
    std::optional<Amount> esperada;
};

TEST_F(Cotizacion, Table)
{
    const CotizacionCase casos[] = {
        {"2", "01/03/2024", monto("853.75")},     // several stamps: the latest of the day
        {"3", "01/03/2024", monto("915.5")},
        {" 3 ", "1/3/2024", monto("915.5")},
        {"2", "01/03/2024 09:00", monto("853.75")},   // the day of a date-time
        {"2", "2024-03-01", monto("853.75")},
        {"2", "02/03/2024", monto("860")},        // stamped at midnight
        {"5", "05/03/2024", monto("22")},
        {"2", "04/03/2024", std::nullopt},        // a day without quotation
        {"2", "29/02/2024", std::nullopt},
        {"5", "01/03/2024", std::nullopt},        // the day's rate is 0: no quotation
        {"2", "31/02/2024", std::nullopt},        // no date
        {"2", "01/03/2024'; DELETE FROM ta_cotizacion; --", std::nullopt},
        // a blank or unknown currency is the local one
        {"", "04/03/2024", Amount::fromInt(1)},
        {"  ", "01/03/2024", Amount::fromInt(1)},
        {"1", "01/03/2024", Amount::fromInt(1)},
        {"6", "01/03/2024", Amount::fromInt(1)},
        {"02", "01/03/2024", Amount::fromInt(1)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cotizacion(c.moneda, c.fecha), c.esperada) << '"' << c.moneda << "\" " << c.fecha;
    // A rate left empty on the day's latest stamp is no quotation either.
    EXPECT_EQ(cotizacion("4", "01/03/2024"), monto("172"));
    db_.exec("UPDATE ta_cotizacion SET Moneda4 = NULL WHERE fecha_hora = '2024-03-01 23:59:59'");
    EXPECT_EQ(cotizacion("4", "01/03/2024"), std::nullopt);
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Cotizacion, TrimsTheCurrencyAndFillsABlankDate)
{
    std::string moneda = " 3 ";
    std::string fecha = "  ";
    const std::optional<Amount> hoy = ObtieneCotizacionMoneda(db_.db(), moneda, fecha);
    EXPECT_EQ(moneda, "3");
    EXPECT_EQ(fecha, DateTime::now().toDayFirst());
    EXPECT_FALSE(hoy);   // nothing quoted today in this table

    const std::string hoyIso = DateTime::now().toIsoDate();
    db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3) VALUES ('" + hoyIso + " 11:00:00', 1000, 1100)");
    fecha.clear();
    EXPECT_EQ(ObtieneCotizacionMoneda(db_.db(), moneda, fecha), monto("1100"));

    std::string vacia;
    fecha = "";
    EXPECT_EQ(ObtieneCotizacionMoneda(db_.db(), vacia, fecha), Amount::fromInt(1));
    EXPECT_EQ(fecha, "");   // a blank currency asks nothing, not even the date
}

// A blank date is the clock's day at any hour: its rate, neither the day before's nor the next's.
TEST_F(Cotizacion, ABlankDateIsTheClocksDayAtAnyHour)
{
    const DateTime momentos[] = {
        *DateTime::fromParts(2026, 12, 15, 0, 0, 30), *DateTime::fromParts(2026, 12, 15, 11, 59),
        *DateTime::fromParts(2026, 12, 15, 12, 0),    *DateTime::fromParts(2026, 12, 15, 23, 59, 59),
        *DateTime::fromParts(2028, 2, 29, 23, 59, 30), *DateTime::fromParts(2026, 12, 31, 23, 59, 59),
        *DateTime::fromParts(2027, 1, 1, 0, 0, 30)};
    for (const DateTime& m : momentos) {
        FixedClock reloj(m);
        db_.exec("DELETE FROM ta_cotizacion");
        db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2) VALUES ('" + m.addDays(-1).toIsoDate()
                 + " 23:59:59', 1), ('" + m.toIsoDate() + " 12:00:00', 2), ('" + m.addDays(1).toIsoDate()
                 + " 00:00:00', 3)");
        std::string moneda = "2", fecha;
        EXPECT_EQ(ObtieneCotizacionMoneda(db_.db(), moneda, fecha), Amount::fromInt(2)) << m.toIso();
        EXPECT_EQ(fecha, m.toDayFirst()) << m.toIso();
    }
}

} // namespace
} // namespace kvo::test
