// Chart-of-accounts levels, bank accounts and cheque checks.
#include "NumberingFixture.h"
#include "numbering/Cheques.h"
#include "numbering/PlanCuentas.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

class Banks : public NumberingDb {
protected:
    void SetUp() override
    {
        NumberingDb::SetUp();
        const char* niveles[][2] = {{"Digitos_Capitulo", "1"}, {"Digitos_SubCapitulo", "1"}, {"Digitos_Rubro", "2"},
                                    {"Digitos_SubRubro", "2"}, {"Digitos_Cuenta", "3"},      {"Digitos_SubCuenta", "3"}};
        for (const auto& [clave, valor] : niveles)
            config(clave, valor);
        config("TituloBancos", "1101");
        config("TITULOBANCOSDIFERIDO", "2101");
        exec("INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Numero_Desde, Numero_Hasta, CuentaBanco, "
             "CuentaBancoDiferido) VALUES "
             "('7', 'A', 1000, 1999, NULL, NULL), ('7', 'A', 3000, 3999, NULL, NULL), ('7', 'B', 5000, 5100, NULL, NULL), "
             "('11', 'A', 1, 500, '110155', ''), ('12', 'A', 1, 500, '110112', '210199')");
        exec("INSERT INTO V_ChequesFirmados (CUENTA, NroComprobanteBancario, Importe) VALUES ('210107', 'A-1001', 500)");
        exec("INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Cuenta) VALUES "
             "('7', 'B-55', 1250.5, '110301')");
    }
};

TEST_F(Banks, LevelsAndTheBankPartOfAHeading)
{
    ast::CargaDigitosPlanCuentas();
    ast::CargaPosicionesPlanCuentas();
    EXPECT_EQ(ast::DigitosNivel, (std::array<int16_t, 7>{0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(ast::PosicionNivel, (std::array<int16_t, 7>{0, 1, 2, 4, 6, 9, 12}));
    EXPECT_EQ(ast::DigitosBanco("1101"), 2);
    EXPECT_EQ(ast::DigitosBanco(" "), 1);          // a missing heading reads as one blank
    EXPECT_EQ(ast::DigitosBanco("110101"), 3);
    config("Digitos_SubCapitulo", "0");            // two levels end at position 1: the first wins
    ast::CargaDigitosPlanCuentas();
    ast::CargaPosicionesPlanCuentas();
    EXPECT_EQ(ast::DigitosBanco("1"), 0);
    config("Digitos_Rubro", "2.5");                // rounded half to even
    ast::CargaDigitosPlanCuentas();
    EXPECT_EQ(ast::DigitosNivel[3], 2);
}

TEST_F(Banks, BankToAccountAndBack)
{
    EXPECT_EQ(ast::ObtieneBancoDeCuenta(Variant("110107")), "7");      // heading + 07, no chequebook
    EXPECT_EQ(ast::ObtieneBancoDeCuenta(Variant("210199")), "12");     // a chequebook's deferred account
    EXPECT_EQ(ast::ObtieneBancoDeCuenta(Variant("1")), "1");           // shorter than the bank part
    EXPECT_EQ(ast::ObtieneCuentaBanco("8", false, false), "110108");   // bank 8 has no chequebook
    EXPECT_EQ(ast::ObtieneCuentaBanco("0008", false, false), "110108");
    EXPECT_EQ(ast::ObtieneCuentaBanco("123", false, false), "110123"); // more digits than the part: the last ones
    EXPECT_EQ(ast::ObtieneCuentaBanco("8", true, false), "210108");    // deferred heading
    EXPECT_EQ(ast::ObtieneCuentaBanco("7", false, false), "");         // a chequebook without accounts
    EXPECT_EQ(ast::ObtieneCuentaBanco("12", false, false), "110112");
    EXPECT_EQ(ast::ObtieneCuentaBanco("12", true, false), "210199");
    EXPECT_EQ(ast::ObtieneCuentaBanco("11", true, false), "");         // the chequebook's, even empty
    EXPECT_EQ(ast::ObtieneCuentaBanco("8   ", false, false), "110108"); // a padded key
    // Longer than the heading, or said to be an account: answered back when a chequebook names it.
    EXPECT_EQ(ast::ObtieneCuentaBanco("110155", false, false), "110155");
    EXPECT_EQ(ast::ObtieneCuentaBanco("110199", false, false), "");
    EXPECT_EQ(ast::ObtieneCuentaBanco("12", false, true), "");
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Banks, IncoherentLevelsAreToldAndGiveNoAccount)
{
    config("TituloBancos", "11010");
    const std::string aviso = "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al "
                              "intentar asignar la cuenta Banco";
    ui_.expectMessage(aviso).expectMessage(aviso).expectMessage(aviso);
    EXPECT_EQ(ast::ObtieneCuentaBanco("8", false, false), "");         // not the bare heading
    EXPECT_EQ(ast::ObtieneCuentaBanco("12", false, false), "110112");  // a chequebook still answers
    EXPECT_EQ(ast::ObtieneBancoDeCuenta(Variant("110107")), "");
    EXPECT_EQ(ui_.shown().back().title, "Atención");
}

TEST_F(Banks, ChequebookRanges)
{
    EXPECT_TRUE(ast::ValidaChequera("7", "A", "1000", true));
    EXPECT_TRUE(ast::ValidaChequera(" 7 ", " A ", " 01999 ", true));
    EXPECT_TRUE(ast::ValidaChequera("7", "A", "3500", true));          // the second chequebook of the series
    EXPECT_TRUE(ui_.shown().empty());

    // Every range of the series is named, in the order read.
    ui_.expectMessage("Rangos Habilitados: \r\nSerie: A Desde: 1000 Hasta: 1999\r\nSerie: A Desde: 3000 Hasta: 3999");
    EXPECT_FALSE(ast::ValidaChequera("7", "A", "2500", true));
    EXPECT_EQ(ui_.shown().back().text,
              "Rangos Habilitados: \r\nSerie: A Desde: 1000 Hasta: 1999\r\nSerie: A Desde: 3000 Hasta: 3999");
    EXPECT_EQ(ui_.shown().back().title, "Atención!");
    EXPECT_FALSE(ast::ValidaChequera("7", "A", "2500", false));        // quiet
    // A number with decimals, or none, is in no chequebook, whatever the workstation's settings.
    for (const char* numero : {"1500,4", "15,4", "1.5", "1.500", "1500.0", "", "15A"})
        for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
            LocaleScope scope(s);
            EXPECT_FALSE(ast::ValidaChequera("7", "A", numero, false)) << numero << " with " << s.decimalSeparator;
        }
    // Numbers are compared as numbers, never as texts: "99" lies in 1-500, "15" not in 1000-1999.
    EXPECT_TRUE(ast::ValidaChequera("11", "A", "99", false));
    EXPECT_FALSE(ast::ValidaChequera("7", "A", "15", false));
    // A chequebook whose end is no whole number holds no number.
    exec("INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Numero_Desde, Numero_Hasta) VALUES ('13', 'A', 1, 1999.5)");
    EXPECT_FALSE(ast::ValidaChequera("13", "A", "5", false));
    // Nor one whose end is negative; a chequebook may end at 0.
    exec("INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Numero_Desde, Numero_Hasta) VALUES ('14', 'A', -10, 100), "
         "('15', 'A', 0, 0)");
    EXPECT_FALSE(ast::ValidaChequera("14", "A", "50", false));
    EXPECT_TRUE(ast::ValidaChequera("15", "A", "000", false));
    // Numbers beyond a double's precision are compared digit by digit.
    exec("INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Numero_Desde, Numero_Hasta) VALUES "
         "('7', 'Z', 10000000000000000, 10000000000000100)");
    EXPECT_TRUE(ast::ValidaChequera("7", "Z", "10000000000000100", false));
    EXPECT_FALSE(ast::ValidaChequera("7", "Z", "10000000000000101", false));
    EXPECT_FALSE(ast::ValidaChequera("7", "Z", "123456789012345678901234567890", false));

    // A series without chequebooks lists the bank's, in the reverse of the order read.
    ui_.expectMessage("Chequeras Habilitadas:\r\nSerie: Z Desde: 10000000000000000 Hasta: 10000000000000100\r\n"
                      "Serie: B Desde: 5000 Hasta: 5100\r\nSerie: A Desde: 3000 Hasta: "
                      "3999\r\nSerie: A Desde: 1000 Hasta: 1999\r\n");
    EXPECT_FALSE(ast::ValidaChequera("7", "C", "1000", false));
    ui_.expectMessage("No hay Chequeras Habilitadas ");
    EXPECT_FALSE(ast::ValidaChequera("9", "A", "1000", false));
    EXPECT_EQ(ui_.shown().back().text, "No hay Chequeras Habilitadas ");
}

TEST_F(Banks, IssuedAndPortfolioCheques)
{
    EXPECT_TRUE(ast::ExisteChequeFirmado(" 210107 ", Variant("A-1001 ")));
    EXPECT_FALSE(ast::ExisteChequeFirmado("210107", Variant("A-1002")));
    EXPECT_FALSE(ast::ExisteChequeFirmado("210107", Variant("B-1001")));
    EXPECT_FALSE(ast::ExisteChequeFirmado("210107", Variant("1001")));
    exec("INSERT INTO V_ChequesFirmados (CUENTA, NroComprobanteBancario, Importe) VALUES ('210107', 'C_1-015', 1), "
         "('210107', 'C-X', 1)");
    // A cheque number is its digits, leading zeros aside; a number with decimals is none.
    for (const char* cheque : {"A-01001", "A-001001", "a-1001", "C_1-15", "C-x"}) {
        SCOPED_TRACE(cheque);
        EXPECT_TRUE(ast::ExisteChequeFirmado("210107", Variant(cheque)));
    }
    for (const char* cheque : {"A-10010", "A-1001.5", "A-1001.0", "C%1-15", "CX1-15", "C-15"}) {
        SCOPED_TRACE(cheque);
        EXPECT_FALSE(ast::ExisteChequeFirmado("210107", Variant(cheque)));
    }
    ado::Recordset cheques;
    EXPECT_TRUE(ast::ExisteChequeEnCartera(" 7 ", Variant("B-55"), cheques));
    EXPECT_EQ(cheques.Fields("Cuenta").Value().toText(), "110301");
    EXPECT_EQ(cheques.Fields("Importe").Value().toAmount(), Amount::fromUnits(12505000));
    EXPECT_FALSE(ast::ExisteChequeEnCartera("7", Variant("B-56"), cheques));
    for (const char* cheque : {"B-055", "b-55", " B-0055 "}) {
        SCOPED_TRACE(cheque);
        EXPECT_TRUE(ast::ExisteChequeEnCartera("7", Variant(cheque), cheques));
        EXPECT_EQ(cheques.Fields("NroComprobanteBancario").Value().toText(), "B-55");
    }
    EXPECT_FALSE(ast::ExisteChequeEnCartera("7", Variant("B-550"), cheques));
}

// Cheque numbers are digit strings compared as such, whatever their length and the workstation's
// settings: "1.500" is no number under any of them, 17 digits overflow nothing.
TEST_F(Banks, ChequeNumbersAreComparedAsDigitStrings)
{
    struct Caso { const char* a; const char* b; bool mismo; };
    const Caso casos[] = {
        {"1500", "01500", true}, {" 15 ", "15", true}, {"0", "000", true}, {"", "0", false}, {" ", "000", false},
        {"12A", "12", false}, {"12", "12A", false}, {"12a", "12A", true},
        {"1.500", "1500", false}, {"1,5", "1.5", false}, {"1.5", "15", false}, {"1.5", "1.5", true},
        {"12345678901234567", "012345678901234567", true}, {"12345678901234567", "12345678901234568", false},
        {"99999999999999999999", "99999999999999999999", true},
    };
    for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
        LocaleScope scope(s);
        for (const Caso& c : casos)
            EXPECT_EQ(ast::MismoNumeroCheque(c.a, c.b), c.mismo) << c.a << " / " << c.b << " with " << s.decimalSeparator;
    }

    // The portfolio: a stored identity with a point, a series with "-" and a 17-digit cheque beside
    // the others of its series.
    exec("INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Cuenta) VALUES "
         "('7', 'A-1.500', 1, ''), ('7', 'X-2-77', 2, ''), ('7', 'D-12345678901234567', 3, ''), ('7', 'D-55', 4, '')");
    struct Busqueda { const char* cheque; const char* guardado; };   // guardado nullptr: not found
    const Busqueda busquedas[] = {
        {"A-1.500", "A-1.500"}, {"A-1500", nullptr}, {"A-1,5", nullptr}, {"A-1.5", nullptr},
        {"X-2-077", "X-2-77"}, {"X-77", nullptr}, {"X-2", nullptr},
        {"D-55", "D-55"}, {"D-56", nullptr}, {"D-012345678901234567", "D-12345678901234567"},
        {"B-55", "B-55"}, {"D-1002", nullptr},
    };
    for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
        LocaleScope scope(s);
        for (const Busqueda& b : busquedas) {
            SCOPED_TRACE(std::string(b.cheque) + " with " + s.decimalSeparator);
            ado::Recordset cheques;
            EXPECT_EQ(ast::ExisteChequeEnCartera("7", Variant(b.cheque), cheques), b.guardado != nullptr);
            if (b.guardado)
                EXPECT_EQ(cheques.Fields("NroComprobanteBancario").Value().toText(), b.guardado);
        }
    }
}

} // namespace
} // namespace kvo::test
