// Insert numbers, lines-less Inserts and a finalisation cut short, driven in the real window with the
// keyboard and the mouse; another program's writes reach the same database through its own session.
#include "VentanaInsertFixture.h"
#include "offers/SentenciasInsert.h"
#include <QApplication>
#include <QCheckBox>

namespace kvo::test {
namespace {

class VentanaNumeros : public VentanaInsert {
protected:
    std::string numero() { return caja(campo::Numero)->text().toStdString(); }
    void teclaEnFoco(Qt::Key k)
    {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), k);
        espera();
    }
};

// Past eight digits the proposal is the lowest free number below, and "&Cargar  >>>" takes it; a
// number another program publishes offers under meanwhile is never loaded.
TEST_F(VentanaNumeros, AtTheTopOfTheRangeTheProposalIsAFreeNumberBelowThatTheLoadTakes)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 99999999, 0)");
    abre();
    EXPECT_EQ(numero(), "00000004");
    cargaNueva();
    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 1);
    EXPECT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled());

    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
    teclaEnFoco(Qt::Key_F11);
    EXPECT_EQ(numero(), "00000005");
    exec("UPDATE V_MA_PRECIOS SET IDINSERT = 5 WHERE IDLISTA = '0001' AND IDARTICULO = '100002'");
    // Leaving the number box checks it again: the user is told, and the next number is proposed.
    user_->expectMessage("El número 00000005 tiene ofertas publicadas en las listas de precios y no puede usarse para un "
                         "Insert nuevo.");
    cargaNueva();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000006");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 5), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 6), 1);
}

// Loaded and saved (F8) before any line: the number is not proposed again; typed, it opens that
// Insert with its units, and loaded it takes its lines under its own number.
TEST_F(VentanaNumeros, AnInsertSavedBeforeAnyLineOpensByItsNumberAndTakesItsLines)
{
    abre();
    ASSERT_EQ(numero(), "00000004");
    cargaNueva();
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000004 ?", mb::Yes);
    user_->expectMessage("Insert 00000004 grabado correctamente.");
    teclaEnFoco(Qt::Key_F8);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000005");

    tecleaNumero("4");
    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(caja(campo::UNegocio)->text().toStdString(), "1,2");
    EXPECT_TRUE(caja(campo::VigenciaHasta)->isEnabled());
    ASSERT_TRUE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    EXPECT_EQ(reserva(4).toText(), propietario());
    caja(campo::VigenciaHasta)->setFocus();
    caja(campo::VigenciaHasta)->selectAll();
    QTest::keyClicks(caja(campo::VigenciaHasta), QString::fromStdString(DateTime::now().addDays(20).toDayFirst()));
    tecla(caja(campo::VigenciaHasta), Qt::Key_Return);
    QTest::mouseClick(hijo<QPushButton>("cmdFiltrar"), Qt::LeftButton);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000004");
    EXPECT_TRUE(vista().isEnabled());
    escribe(lineaVacia(), 1, "100003");
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 1);
    EXPECT_EQ(filas("V_MV_VOLANDA", 5), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 5), 0);
    EXPECT_EQ(scalar("SELECT VigenciaHasta FROM V_MV_VOLANDA WHERE IDInsert = 4").toDate().toDayFirst(),
              DateTime::now().addDays(20).toDayFirst());
}

// Cancelar on the finalisation's progress window says what stands published; F8 then promises no
// publication and says the Insert is not finalised, and nothing more is published.
TEST_F(VentanaNumeros, GrabarAfterACancelledFinalisationSaysWhatIsTrue)
{
    abreInsert("2");
    user_->watchProgress([](const std::string& t) { return t.find("\n2 de 3 Pagina: 1 de 1") != std::string::npos; });
    auto* finalizar = hijo<QCheckBox>("ChkFinalizar");
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002 ?", mb::Yes);
    user_->expectMessage("Se canceló la finalización del Insert 00000002: se publicó la oferta de 1 articulo en las "
                         "listas de precios.\r\nEl Insert 00000002 NO fue finalizado: vuelva a finalizarlo para "
                         "completar la publicación.");
    QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));
    espera();
    EXPECT_TRUE(user_->allAnswered());
    user_->watchProgress({});
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = 2"), 1);

    const std::string pendiente = "\r\nEl Insert 00000002 NO queda finalizado: se publicó la oferta de 1 articulo y "
                                  "grabar no publica las demás; vuelva a finalizarlo para completar la publicación.";
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000002 ?" + pendiente, mb::Yes);
    user_->expectMessage("Insert 00000002 grabado correctamente." + pendiente);
    clic(1, 8);
    teclaEnFoco(Qt::Key_F8);
    EXPECT_TRUE(user_->allAnswered());
    const auto& vistos = user_->shown();
    ASSERT_GE(vistos.size(), 2u);
    EXPECT_EQ(vistos[vistos.size() - 2].text, "¿Está seguro que desea Grabar El Insert: 00000002 ?" + pendiente);
    EXPECT_EQ(vistos.back().text, "Insert 00000002 grabado correctamente." + pendiente);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 0);
}

} // namespace
} // namespace kvo::test
