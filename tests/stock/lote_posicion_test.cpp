// The positions and lots dialog on the demo database: loading by mode, the merge of an earlier
// choice, the proposal, the cell check and the acceptance with its packed lists.
#include "StockFixture.h"
#include "stock/FrmLoteyPosicion.h"
#include "support/LocaleScope.h"
#include <algorithm>

namespace kvo::test {
namespace {

class LotePosicionTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // Warehouse 9: position P1 holds lot L1, P2 lot L2, and 3 lie outside any position.
        exec("INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION, IDDEPOSITO, ORDENINGRESO) VALUES "
             "('P1', 'Uno', '9', 1), ('P2', 'Dos', '9', 2)");
        exec("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION, NROLOTE, IDUNIDADBASE, SALDO) VALUES "
             "('9', '100156', 'P1', 'L1', 'UN', 5), ('9', '100156', 'P2', 'L2', 'UN', 3), "
             "('9', '100156', NULL, NULL, 'UN', 3)");
    }

    // The dialog as PidePosicionLote loads it.
    void carga(FrmLoteyPosicion& f, double cantidad, bool lote = true, const std::string& deposito = "9",
               const std::string& articulo = "100156")
    {
        f.Cantidad1 = cantidad;
        f.EsConsultaDePosicionLote = !f.PosicionesAnteriores.empty() || !f.LotesAnteriores.empty();
        f.EsPosicion = true;
        f.EsLote = lote;
        f.IUNIDAD = "UN";
        f.Articulo = articulo;
        f.Deposito = deposito;
        f.CargaDatos();
    }

    static std::vector<std::string> columna(const FrmLoteyPosicion& f, int c)
    {
        std::vector<std::string> v;
        for (int r = 1; r < f.MSFlexGrid1.Rows(); ++r)
            v.push_back(f.MSFlexGrid1.TextMatrix(r, c));
        return v;
    }
    using V = std::vector<std::string>;
};

TEST_F(LotePosicionTest, PositionsAndLotsLoadInLotAndEntryOrderWithTheWarehouseRowLast)
{
    exec("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION, NROLOTE, IDUNIDADBASE, SALDO) VALUES "
         "('2', '100156', NULL, NULL, 'UN', 4)");
    FrmLoteyPosicion f;
    carga(f, 10, true, "2");
    EXPECT_EQ(f.Caption, "Posiciones y Lotes (Deposito: 2)");
    EXPECT_EQ(columna(f, 0), (V{"F", "F", "F01", "DEPOSITO 2"}));
    EXPECT_EQ(columna(f, 1), (V{"L2406", "L2407", "L2407", ""}));
    EXPECT_EQ(columna(f, 2), (V{"UN", "UN", "UN", ""}));
    EXPECT_EQ(columna(f, 3), (V{"40", "6", "30", "4"}));
    EXPECT_EQ(columna(f, 4), (V{"0", "0", "0", "0"}));
    EXPECT_EQ(f.filaDeposito, 4);
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(0, 4), "CANT.");
    EXPECT_EQ(f.MSFlexGrid1.Row(), 4);
    EXPECT_EQ(f.MSFlexGrid1.Col(), 4);
    // "DISPONIBLE" is the longest text of its column: ten X at the fixed test width.
    EXPECT_EQ(f.MSFlexGrid1.ColWidth(3), 10 * 120);

    FrmLoteyPosicion p;
    carga(p, 10, false, "2");
    EXPECT_EQ(p.Caption, "Posiciones (Deposito: 2)");
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(0, 1), "");
    EXPECT_EQ(p.MSFlexGrid1.ColWidth(1), 0);
    // Without lots a position is one row: F holds both lots.
    EXPECT_EQ(columna(p, 0), (V{"F", "F01", "DEPOSITO 2"}));
    EXPECT_EQ(columna(p, 3), (V{"46", "30", "4"}));
    EXPECT_EQ(columna(p, 4), (V{"", "", "0"}));

    FrmLoteyPosicion nada;
    carga(nada, 1, true, "2", "100001");
    EXPECT_EQ(nada.MSFlexGrid1.Rows(), 1);
}

TEST_F(LotePosicionTest, AcceptancePacksTheRowsWithAQuantityAndTheWarehouseRowWithoutPositionOrLot)
{
    FrmLoteyPosicion f;
    carga(f, 5);
    ASSERT_EQ(columna(f, 0), (V{"P1", "P2", "DEPOSITO 9"}));
    f.MSFlexGrid1.setTextMatrix(1, 4, "2");
    f.MSFlexGrid1.setTextMatrix(3, 4, "3");
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Posiciones, "|P1*2|*3|");
    EXPECT_EQ(f.Lotes, "|L1||");

    FrmLoteyPosicion vacio;
    carga(vacio, 0);
    vacio.MSFlexGrid1.setTextMatrix(2, 4, "0,00");   // zero in another spelling packs nothing either
    vacio.MSFlexGrid1.setTextMatrix(3, 4, "0.0");
    vacio.CmdAceptar_Click();
    EXPECT_EQ(vacio.Posiciones, "|");
    EXPECT_EQ(vacio.Lotes, "|");

    FrmLoteyPosicion soloPosiciones;
    carga(soloPosiciones, 0, false);
    soloPosiciones.CmdAceptar_Click();
    EXPECT_EQ(soloPosiciones.Posiciones, "|");
    EXPECT_EQ(soloPosiciones.Lotes, "");
}

TEST_F(LotePosicionTest, AnEarlierChoiceIsMergedByPositionAndLot)
{
    FrmLoteyPosicion f;
    f.PosicionesAnteriores = "|p1*2|P2*3|*1|P9*4|";
    f.LotesAnteriores = "|l1|L2||L9|";
    carga(f, 6);
    EXPECT_EQ(columna(f, 4), (V{"2", "3", "1"}));

    // The lot must match too in the lots merge.
    FrmLoteyPosicion otroLote;
    otroLote.PosicionesAnteriores = "|P1*2|";
    otroLote.LotesAnteriores = "|L2|";
    carga(otroLote, 2);
    EXPECT_EQ(columna(otroLote, 4), (V{"0", "0", "0"}));
}

TEST_F(LotePosicionTest, AnEarlierQuantityOutsideAnyPositionGetsAWarehouseRowWhenThereIsNone)
{
    exec("DELETE FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO = '9' AND IDPOSICION IS NULL");
    FrmLoteyPosicion f;
    f.PosicionesAnteriores = "|P1*2|*1|";
    f.LotesAnteriores = "|L1||";
    carga(f, 3);
    EXPECT_EQ(columna(f, 0), (V{"P1", "P2", "DEPOSITO 9"}));
    EXPECT_EQ(columna(f, 3), (V{"5", "3", "0"}));
    EXPECT_EQ(columna(f, 4), (V{"2", "0", "1"}));
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Posiciones, "|P1*2|*1|");

    // Without an earlier quantity there, the last position row stays a position row.
    FrmLoteyPosicion g;
    carga(g, 3);
    g.MSFlexGrid1.setTextMatrix(2, 4, "3");
    g.CmdAceptar_Click();
    EXPECT_EQ(g.Posiciones, "|P2*3|");
    EXPECT_EQ(g.Lotes, "|L2|");
}

TEST_F(LotePosicionTest, TheWarehouseBalanceIsConvertedIntoTheLineUnitLikeThePositions)
{
    // 100155: a box (CJ) holds 12 units.
    exec("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION, NROLOTE, IDUNIDADBASE, SALDO) VALUES "
         "('9', '100155', 'P1', 'L1', 'UN', 24), ('9', '100155', NULL, NULL, 'UN', 24)");
    FrmLoteyPosicion f;
    f.Cantidad1 = 1;
    f.EsPosicion = f.EsLote = true;
    f.IUNIDAD = "CJ";
    f.Articulo = "100155";
    f.Deposito = "9";
    f.CargaDatos();
    ASSERT_EQ(f.MSFlexGrid1.Rows(), 3);
    EXPECT_NE(f.MSFlexGrid1.TextMatrix(1, 3), "24");
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(2, 3), f.MSFlexGrid1.TextMatrix(1, 3));
}

TEST_F(LotePosicionTest, TheProposalFillsRowsInGridOrderUpToTheirStock)
{
    const struct {
        double cantidad;
        V esperado;
    } casos[] = {{7, {"5", "2", "0"}}, {5, {"5", "0", "0"}}, {20, {"5", "3", "3"}}, {0.5, {"0,5", "0", "0"}}};
    LocaleScope ar(argentineLocale());
    for (const auto& c : casos) {
        FrmLoteyPosicion f;
        carga(f, c.cantidad);
        f.Toolbar1_ButtonClick(3);
        EXPECT_EQ(columna(f, 4), c.esperado) << c.cantidad;
        EXPECT_EQ(f.MSFlexGrid1.Row(), 3);
        EXPECT_EQ(f.MSFlexGrid1.Col(), 4);
    }
    // One data row takes the whole quantity, whatever its stock.
    exec("DELETE FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO = '9' AND IDPOSICION IS NOT NULL");
    FrmLoteyPosicion uno;
    carga(uno, 8);
    uno.Toolbar1_ButtonClick(3);
    EXPECT_EQ(columna(uno, 4), (V{"8"}));
}

TEST_F(LotePosicionTest, TheCellCheckRefusesANegativeQuantityAndMoreThanThePositionHolds)
{
    LocaleScope ar(argentineLocale());
    FrmLoteyPosicion f;
    carga(f, 5);
    f.MSFlexGrid1.setCurrentCell(1, 4);   // P1 holds 5
    f.TxtEdit.DataField = "Cantidad";
    const struct {
        const char* texto;
        const char* mensaje;   // nullptr: taken
    } casos[] = {{"-1", "La Cantidad no puede ser Menor a Cero"}, {"6", "No hay disponible para esa posicion"},
                 {"5", nullptr}, {"4,5", nullptr}, {"5,001", "No hay disponible"}};
    for (const auto& c : casos) {
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        f.TxtEdit.Text = c.texto;
        f.CampoValida(f.TxtEdit);
        EXPECT_EQ(f.mCampoInvalido, c.mensaje != nullptr) << c.texto;
    }
    EXPECT_EQ(user_->shown().front().title, "Aviso al Operador");
}

// A quantity refused in the editor is still there when Aceptar is pressed: the dialog refuses it
// again and stays open, never accepting the stored quantity the editor no longer shows.
TEST_F(LotePosicionTest, AcceptWithARefusedQuantityInTheEditorKeepsTheDialogOpen)
{
    FrmLoteyPosicion f;
    carga(f, 5);
    f.MSFlexGrid1.setTextMatrix(1, 4, "5");   // P1 holds 5
    f.MSFlexGrid1.setCurrentCell(1, 4);
    f.MsflexGridEdt('6');
    f.TxtEdit.Text = "6";
    user_->expectMessage("No hay disponible para esa posicion");
    f.CmdAceptar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_FALSE(f.aceptado);
    EXPECT_EQ(f.Posiciones, "");
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 4), "5");
}

TEST_F(LotePosicionTest, ASumOffTheQuantityIsAskedAboutAndTheDialogStaysOpenUnlessAdjusted)
{
    FrmLoteyPosicion f;
    carga(f, 4);
    f.MSFlexGrid1.setTextMatrix(1, 4, "5");
    user_->expectMessage("supera a la solicitada", mb::No).expectMessage("Debe Ajustar la suma de las cantidades a :4");
    f.CmdAceptar_Click();
    EXPECT_FALSE(f.aceptado);
    EXPECT_EQ(f.Cantidad1, 4);
    user_->expectMessage("supera a la solicitada", mb::Yes);
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Cantidad1, 5);
    EXPECT_EQ(f.Posiciones, "|P1*5|");

    FrmLoteyPosicion menor;
    carga(menor, 4);
    menor.MSFlexGrid1.setTextMatrix(2, 4, "3");
    user_->expectMessage("La suma de cantidades informadas es Menor a la cantidad solicitada ");
    menor.CmdAceptar_Click();
    EXPECT_FALSE(menor.aceptado);
    menor.MostrarForm = true;
    user_->expectMessage("Es Menor a la solicitada", mb::Yes);
    menor.CmdAceptar_Click();
    EXPECT_EQ(menor.Cantidad1, 3);
    EXPECT_EQ(menor.Posiciones, "|P2*3|");

    // Quantities are compared at four decimals: 0.1 and 0.2 make 0.3.
    FrmLoteyPosicion decimales;
    carga(decimales, 0.3);
    decimales.MSFlexGrid1.setTextMatrix(1, 4, "0.1");
    decimales.MSFlexGrid1.setTextMatrix(2, 4, "0.2");
    EXPECT_TRUE(decimales.ValidaCantidadCantidadPedida());
}

// A lot stored by another program with the list separator in it cannot go in the line's list:
// taking from its row is refused by name and the line keeps what it had.
TEST_F(LotePosicionTest, ALotHoldingTheSeparatorIsRefusedByNameAndNothingReturned)
{
    exec("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION, NROLOTE, IDUNIDADBASE, SALDO) VALUES "
         "('9', '100156', 'P2', 'A|B', 'UN', 2)");
    FrmLoteyPosicion f;
    f.Posiciones = "|P1*1|";
    f.Lotes = "|L1|";
    carga(f, 1);
    const V lotes = columna(f, 1);
    const int fila = static_cast<int>(std::find(lotes.begin(), lotes.end(), "A|B") - lotes.begin()) + 1;
    ASSERT_LT(fila, f.MSFlexGrid1.Rows());
    for (int r = 1; r < f.MSFlexGrid1.Rows(); ++r)
        f.MSFlexGrid1.setTextMatrix(r, 4, r == fila ? "1" : "0");
    user_->expectMessage("\"A|B\" no puede pasar a la línea");
    f.CmdAceptar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_FALSE(f.aceptado);
    EXPECT_EQ(f.Posiciones, "|P1*1|");
    EXPECT_EQ(f.Lotes, "|L1|");
}

TEST_F(LotePosicionTest, CodesWithAnApostropheAreQuotedSafely)
{
    exec("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION, NROLOTE, IDUNIDADBASE, SALDO) VALUES "
         "('9', 'A''1', 'P1', 'L1', 'UN', 2)");
    FrmLoteyPosicion f;
    carga(f, 1, true, "9", "A'1");
    EXPECT_EQ(columna(f, 0), (V{"P1"}));
    EXPECT_TRUE(user_->shown().empty());
}

} // namespace
} // namespace kvo::test
