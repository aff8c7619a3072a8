// Means-of-payment accounts: the list and the four classifications.
#include "NumberingFixture.h"
#include "numbering/MediosDePago.h"

namespace kvo::test {
namespace {

class PaymentAccounts : public NumberingDb {
protected:
    // The accounts differ in just what the tests separate: 110107 and 110301 are both CH but only
    // the first has view BC, 110102 has BC with TJ, and short codes or means of payment are
    // missing both as NULL and as empty text.
    void SetUp() override
    {
        NumberingDb::SetUp();
        exec("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, Moneda) VALUES "
             "('110101', 'EF', 'Caja ', 'ef ', NULL, '1'), "
             "('110102', 'TJ', 'Tarjeta Visa', 'TJ', 'BC', '1'), "
             "('110107', 'BC7', 'Banco 7 cuenta corriente', 'CH', 'BC', '1'), "
             "('110301', 'CH', 'Valores a depositar', 'CH', NULL, '1'), "
             "('210501', 'RG', 'Retencion Ganancias', 'RG', NULL, '1'), "
             "('110103', 'US', 'Caja dolares', 'EF', NULL, '2'), "
             "('110199', NULL, 'Caja sin codigo corto', 'EF', NULL, '1'), "
             "('410101', '', 'Ventas', '', NULL, '1'), "
             "('410102', 'VT', 'Ventas contado', NULL, NULL, '1')");
    }
};

// An account needs both a means of payment and a short code. That drops 110199, whose code is
// NULL, and the two sales accounts, which have no means.
TEST_F(PaymentAccounts, TheListHasEveryMeansWithAShortCodeInCodeOrder)
{
    std::string detalle = "previo";
    std::string codigos = "previo";
    // The separator goes before each item, the first included, so the text begins with " , ".
    // Codes and accounts run in the same order and can be paired by position.
    EXPECT_EQ(ast::ListaCuentasMedioDePago(detalle, codigos), " , BC7 , CH , EF , RG , TJ , US");
    EXPECT_EQ(codigos, " , 110107 , 110301 , 110101 , 210501 , 110102 , 110103");
    // Descriptions are listed as stored, so "Caja " keeps its blank; the classifications below
    // return it trimmed.
    EXPECT_EQ(detalle, "BC7: Banco 7 cuenta corriente\r\nCH: Valores a depositar\r\nEF: Caja \r\nRG: Retencion "
                       "Ganancias\r\nTJ: Tarjeta Visa\r\nUS: Caja dolares\r\n");
    // With no accounts, all three results must be emptied and not keep the earlier list.
    exec("DELETE FROM MA_CUENTAS");
    EXPECT_EQ(ast::ListaCuentasMedioDePago(detalle, codigos), "");
    EXPECT_EQ(detalle, "");
    EXPECT_EQ(codigos, "");
}

TEST_F(PaymentAccounts, ClassificationsByTypedCode)
{
    struct Case {
        const char* tecleado;
        bool efectivo, banco, cheque, tarjeta;
        const char* descripcion;
    };
    // EF and RG count as cash, TJ as card and CH as cheque. BC7 is both bank and cheque; CH lacks
    // the BC view and is a cheque account only.
    const Case cases[] = {
        {"EF", true, false, false, false, "Caja"},         // "ef " counts as cash
        {"US", true, false, false, false, "Caja dolares"},
        {"RG", true, false, false, false, "Retencion Ganancias"},
        {"TJ", false, false, false, true, "Tarjeta Visa"},  // BC and TJ: a card, not a bank cheque account
        {"BC7", false, true, true, false, "Banco 7 cuenta corriente"},
        {"CH", false, false, true, false, "Valores a depositar"},
        {"VT", false, false, false, false, "Ventas contado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        std::string d1 = "x", d2 = "x", d3 = "x", d4 = "x", codigo;
        EXPECT_EQ(ast::EsCuentaEfectivoORetencion(c.tecleado, d1, ""), c.efectivo);
        EXPECT_EQ(ast::EsCuentaBancoCheque(c.tecleado, codigo, "", d2), c.banco);
        EXPECT_EQ(ast::EsCuentaCheque(c.tecleado, d3, ""), c.cheque);
        EXPECT_EQ(ast::EsCuentaTarjeta(c.tecleado, d4, ""), c.tarjeta);
        // The description is filled in whenever the account is found, even by a test that answers
        // false: VT fails all four and still returns "Ventas contado".
        for (const std::string& d : {d1, d2, d3, d4})
            EXPECT_EQ(d, c.descripcion);
    }
    std::string codigo;
    std::string descripcion;
    EXPECT_TRUE(ast::EsCuentaBancoCheque("BC7", codigo, "", descripcion));
    EXPECT_EQ(codigo, "110107");
}

// The four tests treat a miss differently, and callers see it in the description: the cash test
// clears it, while the cheque and card tests leave the previous text.
TEST_F(PaymentAccounts, AccountCodesEmptyAndUnknownTexts)
{
    std::string d = "previo";
    // The account code is accepted for cash only (second try of the account search).
    EXPECT_TRUE(ast::EsCuentaEfectivoORetencion("110101", d, ""));
    d = "previo";
    EXPECT_FALSE(ast::EsCuentaCheque("110301", d, ""));
    EXPECT_EQ(d, "previo");
    // With the typed code empty, the account passed last is looked up, so 110301 is now accepted
    // although typing it failed.
    EXPECT_TRUE(ast::EsCuentaCheque("", d, "110301"));   // a code given decides
    d = "previo";
    EXPECT_FALSE(ast::EsCuentaTarjeta("110102", d, ""));
    // Nothing to look up, or nothing found.
    d = "previo";
    EXPECT_FALSE(ast::EsCuentaEfectivoORetencion("   ", d, ""));
    EXPECT_EQ(d, "");
    d = "previo";
    EXPECT_FALSE(ast::EsCuentaEfectivoORetencion("ZZ", d, ""));
    EXPECT_EQ(d, "");
    d = "previo";
    EXPECT_FALSE(ast::EsCuentaTarjeta("  ", d, ""));
    EXPECT_EQ(d, "previo");
    // Blanks are an optional code to the bank-cheque test: the account with a blank one is found.
    std::string codigo;
    // The two blanks match the empty short code of 410101, not the NULL one of 110199. The answer
    // is false, yet code and description are those of the account found.
    EXPECT_FALSE(ast::EsCuentaBancoCheque("  ", codigo, "", d));
    EXPECT_EQ(d, "Ventas");
    EXPECT_EQ(codigo, "410101");
}

} // namespace
} // namespace kvo::test
