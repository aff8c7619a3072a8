// Offer pricing in the Insert window: the offer by discount and the totals per business unit, on
// the demo Inserts (2 open on Minorista, with VAT included; 1 finalised on the group SUCURSALES).
#include "InsertFixture.h"
#include "PricingDb.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "offers/ArticulosGrid.h"

namespace kvo::test {
namespace {

class PreciosVentana : public InsertFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        InsertFixture::SetUp();
        if (GetParam())
            argentina_.emplace(argentineLocale());
    }
    void TearDown() override
    {
        InsertFixture::TearDown();
        argentina_.reset();
    }

    void abre(const std::string& numero)
    {
        w_->txtFields[campo::Numero].Text = numero;
        w_->CampoValida(w_->txtFields[campo::Numero], true);
    }
    // TOTALES (fila 1) or RENTABILIDAD (fila 2) of a business unit.
    std::string total(int fila, int unidad) const { return w_->GridTotales.TextMatrix(fila, unidad); }
    // Offer and markup of the Insert's stored lines, in their order.
    std::vector<std::string> lineas(int numero)
    {
        std::vector<std::string> out;
        auto rs = gDB->gCnn.Execute("SELECT PrecioOferta, MupActual FROM V_MV_VOLANDA WHERE IDInsert = "
                                    + std::to_string(numero) + " ORDER BY ID");
        for (; !rs->Eof(); rs->MoveNext())
            out.push_back(rs->Fields(0L).Value().toAmount().toPlainString() + " "
                          + rs->Fields(1L).Value().toAmount().toPlainString());
        return out;
    }
    // The grid cell of an article's column.
    std::string celda(const std::string& articulo, int columna)
    {
        GridModel& g = w_->KvoDbGrid1.MsFlexGrid();
        for (int r = 1; r < g.Rows(); ++r)
            if (recorta(g.TextMatrix(r, 1)) == articulo)
                return g.TextMatrix(r, columna);
        return "(no está)";
    }

    std::optional<LocaleScope> argentina_;
};

INSTANTIATE_TEST_SUITE_P(Regional, PreciosVentana, testing::Values(false, true), nombreRegional);

TEST_P(PreciosVentana, TotalsFollowTheInsertOpened)
{
    arranca();
    abre("2");
    // Minorista includes VAT: the margin is of the offers without their 21 %.
    EXPECT_EQ(total(1, 1), regional("442945.80"));
    EXPECT_EQ(total(2, 1), regional("42266.15"));
    EXPECT_EQ(total(1, 2), regional("221472.90"));
    EXPECT_EQ(total(2, 2), regional("21133.08"));
    // Another Insert: its own figures, not the previous ones.
    std::string nuevo = "nuevo";
    w_->Vorbex1_click(nuevo);
    abre("1");
    EXPECT_EQ(total(1, 1), regional("147292.20"));
    EXPECT_EQ(total(2, 1), regional("20295.84"));
    EXPECT_EQ(total(1, 2), regional("53633.94"));
    EXPECT_EQ(total(2, 2), regional("8140.44"));
}

TEST_P(PreciosVentana, AnInsertOfTwoPagesIsTotalledWhole)
{
    // 2,500 more lines on Insert 2: each sells 1.5 at 10.01 over a cost of 7 in unit 1, and one in
    // two also 1 in unit 2.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
         "INSERT INTO V_MV_VOLANDA (IdArticulo, Costo, Precio, PrecioOferta, Cantidad1, Cantidad2, IDInsert, IdLista, "
         "Finalizado) SELECT printf('9%05d', i), 7, 11, 10.01, 1.5, i % 2, 2, '0001', 0 FROM n");
    arranca();
    abre("2");
    EXPECT_GT(w_->KvoDbGrid1.UltimaPagina(), 1);
    EXPECT_EQ(total(1, 1), regional("480483.30"));
    // 10.01 is 8.2727 without VAT (the default rate: the articles are not in the master).
    EXPECT_EQ(total(2, 1), regional("47038.65"));
    EXPECT_EQ(total(1, 2), regional("233985.40"));
    EXPECT_EQ(total(2, 2), regional("22723.95"));
}

TEST_P(PreciosVentana, DiscountOnEveryLineWithTheGridAndTotalsLoadedAgain)
{
    exec("UPDATE V_MV_VOLANDA SET Precio = 200, Costo = 100 WHERE IDInsert = 2 AND IdArticulo = '100002'");
    arranca();
    abre("2");
    ASSERT_TRUE(w_->ChkConIVa);   // Minorista includes VAT
    user_->expectInput("0", "un valor mayor a 0 y menor a 100");
    user_->expectMessage("Descuento Incorrecto");
    w_->CmdDescuento_Click();
    EXPECT_EQ(gFunciones->TextoAMoneda(celda("100002", 8)), monto("3470.57"));

    user_->expectInput(regional("12.5"));
    w_->CmdDescuento_Click();
    // 175 on a cost of 100, over the net price 144.63: 44.63 %.
    EXPECT_EQ(lineas(2), (std::vector<std::string>{"175 44.63", "2911.87 4.8552", "6652.36 1.2397"}));
    EXPECT_EQ(gFunciones->TextoAMoneda(celda("100002", 8)), monto("175"));
    EXPECT_EQ(gFunciones->TextoAMoneda(celda("100002", 9)), monto("44.63"));
    EXPECT_EQ(total(1, 1), regional("262940.52"));
}

TEST_P(PreciosVentana, SettingsAreReadWithTheStoredPointWhateverTheWorkstation)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = '10.5' WHERE CLAVE = 'piva'");
    exec("UPDATE TA_CONFIGURACION SET VALOR = '2.0' WHERE CLAVE = 'CantidadDecimalesArticulos'");
    arranca();
    EXPECT_EQ(w_->mTasaIVA, 10.5f);
    EXPECT_EQ(w_->mDecimalesArticulos, monto("2"));
}

TEST_P(PreciosVentana, AFinalisedInsertTakesNoDiscount)
{
    arranca();
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    const std::vector<std::string> antes = lineas(1);
    user_->expectMessage("El Insert: 00000001 Ya esta finalizado\r\nNO puede modificar");   // and no question for a discount
    w_->CmdDescuento_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(lineas(1), antes);
}

TEST_P(PreciosVentana, ALineThatCannotBeWrittenLeavesTheInsertAsItWas)
{
    exec("CREATE TRIGGER NoEscribe BEFORE UPDATE ON V_MV_VOLANDA WHEN NEW.IdArticulo = '100006' "
         "BEGIN SELECT RAISE(ABORT, 'línea bloqueada'); END");
    arranca();
    abre("2");
    const std::vector<std::string> antes = lineas(2);
    user_->expectInput("10");
    user_->expectMessage("línea bloqueada");
    w_->CmdDescuento_Click();
    EXPECT_EQ(lineas(2), antes);
    EXPECT_EQ(gFunciones->TextoAMoneda(celda("100002", 8)), monto("3470.57"));
}

} // namespace
} // namespace kvo::test
