// The totals dialog's receipt and accounting helpers on the demo database.
#include "DialogoFixture.h"

namespace kvo::test {
namespace {

class Recibo : public DialogoFixture {};

TEST_F(Recibo, AccountingTypesNumberingAndDiscounts)
{
    using F = FrmMvVentasTotales;
    setting("EQU_NC", "  NCC ");
    EXPECT_EQ(F::ObtieneEQCpteCont(" nc "), "NCC");
    EXPECT_EQ(F::ObtieneEQCpteCont("FCC"), "");
    EXPECT_EQ(F::FNTC(), "CB");
    setting("TIPOREGFACTURACION", " V ");
    EXPECT_EQ(F::ObtieneTipoRegCont(), " V ");

    setting("NUM_FC", "  ");
    EXPECT_EQ(F::NumerarEnBaseA("FC"), "FC");
    setting("NUM_FC", " FA ");
    EXPECT_EQ(F::NumerarEnBaseA("FC"), "FA");

    EXPECT_EQ(F::ImporteMenosPorcDto(amt("100"), 10), amt("90"));
    EXPECT_EQ(F::ImporteMenosPorcDto(amt("100"), 0), amt("100"));
    EXPECT_EQ(F::ImporteMenosPorcDto(Amount(), 10), Amount());
    EXPECT_EQ(F::ImportePorcentajeDto(amt("33.33"), 33.333), amt("11.1099"));

    GridModel g;
    g.setRows(2);
    g.setCols(4);
    for (int c = 0; c < 4; ++c)
        g.setTextMatrix(1, c, "x");
    F::BlanqueaFila(g, 1, 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "x");
    EXPECT_EQ(g.TextMatrix(1, 3), "");
    F::BlanqueaFila(g, 1);
    EXPECT_EQ(g.TextMatrix(1, 0), "");
}

TEST_F(Recibo, AFixedAssetAccountGivesItsDepreciationAccounts)
{
    exec("INSERT INTO MA_CUENTAS (Codigo, Descripcion, BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio) "
         "VALUES ('1.5.01', 'Rodados', 1, '1.5.91', '5.2.10')");
    std::string acum = "?", ejer = "?";
    EXPECT_TRUE(FrmMvVentasTotales::EsBiendeUso(std::string("1.5.01\0", 7) + " ", &acum, &ejer));
    EXPECT_EQ(acum, "1.5.91");
    EXPECT_EQ(ejer, "5.2.10");
    EXPECT_FALSE(FrmMvVentasTotales::EsBiendeUso("9'9", &acum, &ejer));
    EXPECT_EQ(acum, "");
    EXPECT_EQ(ejer, "");
}

// The receipt's branch, number and letter for the customer of the form: the letter from the VAT
// conditions, the number from the receipt books; a field the form lacks is not written, and a form
// without a customer with a VAT condition is refused and left as it was.
TEST_F(Recibo, AReceiptIsNumberedForItsCustomer)
{
    exec("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, Letras, UNEGOCIO, Externo, Modificanumeracion, "
         "SISTEMA, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, "
         "B_ULTIMO_NRO) VALUES ('CB', 0, 'Recibos', 'AB', NULL, 0, 0, 'VENTAS', 3, 1, 9999, 42, 3, 1, 9999, 7)");
    const auto forma = [](std::initializer_list<std::pair<const char*, const char*>> campos) {
        std::vector<TextBox> f;
        for (const auto& [dataField, texto] : campos) {
            TextBox t;
            t.Index = static_cast<int>(f.size());
            t.DataField = dataField;
            t.Text = texto;
            f.push_back(t);
        }
        return f;
    };
    struct Caso { const char* cuenta; const char* mensaje; std::vector<std::string> esperado; };
    const Caso casos[] = {
        {"CLI001 ", "", {"?", "CLI001 ", "0003", "00000042", "A"}},
        {"cli002", "", {"?", "cli002", "0003", "00000007", "B"}},
        {"  ", "Debe informar la Cuenta del Cliente para numerar el Recibo", {"?", "  ", "?", "?", "?"}},
        {"X'1", "La Cuenta X'1 no tiene Condición de IVA: no se puede numerar el Recibo", {"?", "X'1", "?", "?", "?"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        std::vector<TextBox> recibo =
            forma({{"OTRO", "?"}, {"CABCUENTA", c.cuenta}, {"SUCURSAL", "?"}, {"NUMERO", "?"}, {"LETRA", "?"}});
        if (*c.mensaje)
            user_->expectMessage(c.mensaje);
        EXPECT_EQ(FrmMvVentasTotales::AsignarNumeroComprobante(recibo), !*c.mensaje);
        std::vector<std::string> textos;
        for (const TextBox& t : recibo)
            textos.push_back(t.Text);
        EXPECT_EQ(textos, c.esperado);
    }

    // A form without a number field: the others are written, nothing else.
    std::vector<TextBox> recibo = forma({{"OTRO", "?"}, {"CABCUENTA", "CLI001"}, {"LETRA", ""}});
    EXPECT_TRUE(FrmMvVentasTotales::AsignarNumeroComprobante(recibo));
    EXPECT_EQ(recibo[0].Text, "?");
    EXPECT_EQ(recibo[2].Text, "A");

    // Books used up: the numbering says so and the receipt keeps what it showed.
    exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = A_NRO_HASTA, X_ULTIMO_NRO = X_NRO_HASTA "
         "WHERE CODIGO = 'CB'");
    recibo = forma({{"CABCUENTA", "CLI001"}, {"SUCURSAL", "?"}, {"NUMERO", "?"}, {"LETRA", "?"}});
    user_->expectMessage("Todos los talonarios del comprobante CB se encuentran utilizados");
    EXPECT_FALSE(FrmMvVentasTotales::AsignarNumeroComprobante(recibo));
    EXPECT_EQ(recibo[1].Text + recibo[2].Text + recibo[3].Text, "???");
}

} // namespace
} // namespace kvo::test
