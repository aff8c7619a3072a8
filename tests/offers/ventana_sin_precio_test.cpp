// Lines without a price and amounts past their limit, typed and added in the real window.
#include "VentanaInsertFixture.h"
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

} // namespace
} // namespace kvo::test
