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

} // namespace
} // namespace kvo::test
