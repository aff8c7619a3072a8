// Lines without a price and amounts past their limit, typed and added in the real window.
#include "VentanaInsertFixture.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "offers/FrmFiltrosCarga.h"
#include <QApplication>

namespace kvo::test {
namespace {

class VentanaSinPrecio : public VentanaInsert {
protected:
    void sinCotizacionHoy()
    {
        const std::string hoy = DateTime::now().datePart().toDayFirst();
        const std::string manana = DateTime::now().datePart().addDays(1).toDayFirst();
        exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + hoy + "' AND FECHA_HORA < '" + manana + "'");
    }
    void filtros(const std::string& familias)
    {
        user_->expectModal("FrmFiltrosCarga", [familias](ModalDialog& d) {
            auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
            f.caja("Familias").Text = familias;
            f.CmdAceptar_Click();
        });
    }
};

// F6 on a new Insert, family 0101, with no dollar quotation today: the peso articles come priced and
// 900001 comes waiting for the quotation, as the closing message says.
TEST_F(VentanaSinPrecio, F6WithoutTheDaysQuotationAddsEveryArticleAndNamesTheOneThatWaits)
{
    sinCotizacionHoy();
    abre();
    cargaNueva();
    filtros("0101");
    user_->expectMessage("Se agregaron satisfactoriamente 12 Items\r\nAgregados sin precio hasta que se cargue la "
                         "cotización del día de Dólares estadounidenses: 900001");
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 12);
    const int r = filaDe("900001");
    ASSERT_GT(r, 0);
    EXPECT_TRUE(sqltext::trim(celdas().TextMatrix(r, 6)).empty()) << "no price shown: it waits";
    EXPECT_TRUE(scalar("SELECT Precio FROM V_MV_VOLANDA WHERE IDInsert = 4 AND TRIM(IdArticulo) = '900001'").isNull());
    const int peso = filaDe("100001");
    ASSERT_GT(peso, 0);
    EXPECT_EQ(linea(peso, "Precio"),
              scalar("SELECT Precio FROM V_MV_VOLANDA WHERE IDInsert = 4 AND TRIM(IdArticulo) = '100001'").toText());
    EXPECT_GT(scalar("SELECT Precio FROM V_MV_VOLANDA WHERE IDInsert = 4 AND TRIM(IdArticulo) = '100001'").toAmount(),
              Amount());
}

// Completar copies a markup down the list: a line whose cost waits for the day's quotation takes
// the markup and no offer (none can be worked out), and the closing message names it.
TEST_F(VentanaSinPrecio, CompletarNamesTheLinesThatWaitForTheirQuotation)
{
    sinCotizacionHoy();
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, MupAnterior, PrecioOferta, MupActual, "
         "IDInsert) VALUES ('900001', 'Aceite de oliva importado', NULL, NULL, NULL, NULL, NULL, 2)");
    abreInsert("2");
    const int espera = filaDe("900001");
    ASSERT_GT(espera, 1);
    clic(1, 9);
    celdas().setRowSel(espera);
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!\r\nSin oferta hasta que se cargue la cotización del día, que espera su "
                         "costo: 900001");
    hijo<QPushButton>("cmdCompletar")->click();
    VentanaInsert::espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().text,
              "Proceso Finalizado!!!\r\nSin oferta hasta que se cargue la cotización del día, que espera su costo: 900001");
    EXPECT_EQ(gFunciones->TextoAMoneda(linea(espera, "MupActual")), gFunciones->TextoAMoneda(linea(1, "MupActual")));
    EXPECT_TRUE(scalar("SELECT PrecioOferta FROM V_MV_VOLANDA WHERE IDInsert = 2 AND IdArticulo = '900001'").isNull());
    EXPECT_TRUE(sqltext::trim(celdas().TextMatrix(espera, 8)).empty()) << "the window shows what is stored";

    // A quantity has no pair: copied over the same lines, nothing waits.
    clic(1, 10);
    celdas().setRowSel(espera);
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    hijo<QPushButton>("cmdCompletar")->click();
    VentanaInsert::espera();
    EXPECT_EQ(user_->shown().back().text, "Proceso Finalizado!!!");
}

// Completar copies an offer down the list and the database refuses it on the line whose cost waits
// for the quotation: that line keeps what it stored, and the closing message names no line as taking
// the copy without its pair.
TEST_F(VentanaSinPrecio, CompletarNamesNoLineWhoseCopyWasRefused)
{
    sinCotizacionHoy();
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, MupAnterior, PrecioOferta, MupActual, "
         "IDInsert) VALUES ('900001', 'Aceite de oliva importado', NULL, NULL, NULL, NULL, NULL, 2)");
    exec("CREATE TRIGGER RECHAZA_900001 BEFORE UPDATE OF PrecioOferta ON V_MV_VOLANDA WHEN TRIM(NEW.IdArticulo) = "
         "'900001' BEGIN SELECT RAISE(ABORT, 'oferta rechazada'); END");
    abreInsert("2");
    const int espera = filaDe("900001");
    ASSERT_GT(espera, 1);
    clic(1, 8);
    celdas().setRowSel(espera);
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage("oferta rechazada");
    user_->expectMessage("Proceso Finalizado!!!");
    hijo<QPushButton>("cmdCompletar")->click();
    VentanaInsert::espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().text, "Proceso Finalizado!!!");
    EXPECT_TRUE(scalar("SELECT PrecioOferta FROM V_MV_VOLANDA WHERE IDInsert = 2 AND IdArticulo = '900001'").isNull());
    EXPECT_TRUE(sqltext::trim(celdas().TextMatrix(espera, 8)).empty()) << "the window shows what is stored";
}

} // namespace
} // namespace kvo::test
