// What holds an Insert's number (its lines, its units row, offers published under it): the proposal,
// the open and the load button read it the same way, and the proposal is always one the load takes.
#include "GuardasFinalizada.h"
#include "InsertFixture.h"
#include "data/SqlText.h"
#include "offers/ItemLista.h"
#include "offers/SentenciasInsert.h"
#include <string>
#include <vector>

namespace kvo {
namespace {

class NumerosOcupados : public test::InsertFixture {
protected:
    void comando(const char* palabra)
    {
        std::string p = palabra;
        w_->Vorbex1_click(p);
    }
    // Nothing stored under any number, nor reserved.
    // Every Insert gone, the finalised demo one too, which only a fixture may take away.
    void vacia()
    {
        test::sinGuardasDeFinalizada([&](const std::string& s) { exec(s); },
                                     [&](const std::string& s) { return todasLasFilas(s); }, [&] {
                                         exec("DELETE FROM V_MV_VOLANDA");
                                         exec("DELETE FROM V_MV_VOLANDA_UNEG");
                                     });
        exec("UPDATE V_MA_PRECIOS SET IDINSERT = NULL");
        exec("DELETE FROM V_MV_CTROL_CPTE");
    }
    static std::string linea(int64_t n)
    {
        return "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', " + std::to_string(n)
             + ", 0)";
    }
    static std::string unidades(int64_t n)
    {
        return "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (" + std::to_string(n) + ", '0001', '2')";
    }
    static std::string oferta(int64_t n, const char* articulo = "100002")
    {
        return "UPDATE V_MA_PRECIOS SET IDINSERT = " + std::to_string(n) + " WHERE IDLISTA = '0001' AND IDARTICULO = '"
             + articulo + "'";
    }
    static std::string tomado(int64_t n)
    {
        return "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','" + sentencias::ochoDigitos(n)
             + "','X','CAJA09|COMPRAS1')";
    }
};

// Each case: what the database holds, the number proposed, and the load button taking that number
// with the Insert's units row under it.
TEST_F(NumerosOcupados, TheProposalIsTheLowestFreeNumberAboveTheHighestElseBelowAndTheLoadTakesIt)
{
    arranca();
    struct Caso {
        const char* nombre;
        std::vector<std::string> datos;
        const char* propuesto;
    };
    const Caso casos[] = {
        {"nada guardado", {}, "00000001"},
        {"líneas hasta 41", {linea(40), linea(41)}, "00000042"},
        {"sólo la fila de unidades del 50", {linea(41), unidades(50)}, "00000051"},
        {"sólo ofertas publicadas del 60", {linea(41), unidades(50), oferta(60)}, "00000061"},
        {"ofertas de un número de más de 8 dígitos no cuentan", {linea(41), oferta(100000005)}, "00000042"},
        {"99999999 guardado: el primero libre abajo", {linea(1), linea(2), linea(99999999)}, "00000003"},
        {"un hueco abajo", {linea(1), linea(2), linea(4), linea(99999999)}, "00000003"},
        {"abajo, cada forma de estar en uso y una reserva",
         {linea(1), tomado(2), unidades(3), oferta(4), linea(99999999)},
         "00000005"},
        {"99999998 guardado: el último de 8 dígitos", {linea(99999998)}, "99999999"},
        {"99999998 guardado y 99999999 reservado", {linea(99999998), tomado(99999999)}, "00000001"},
        {"arriba: el más bajo libre sobre el mayor, salteando reservas", {linea(99999990), tomado(99999991)},
         "99999992"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia();
        for (const std::string& s : c.datos)
            exec(s);
        w_->Inicializa();
        ASSERT_EQ(numero(), c.propuesto);
        completaEncabezado("15/12/2026", "31/12/2026", "1");
        w_->cmdFiltrar_Click();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(numero(), c.propuesto) << "the load takes the number proposed";
        const int64_t n = std::stoll(c.propuesto);
        EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", n), 1);
        EXPECT_EQ(reserva(n).toText(), propietario());
        comando("NUEVO");
    }
}

// An Insert saved before any line has its units row only: it is not proposed again, it opens by its
// number with its list and units, and the load button loads it under that number.
TEST_F(NumerosOcupados, AnInsertSavedWithoutLinesOpensByItsNumberAndLoadsUnderIt)
{
    arranca();
    ASSERT_EQ(numero(), "00000004");
    const int grupo = static_cast<int>(w_->dpdLista.items.size()) - 1;   // SUCURSALES
    w_->seleccionaLista(grupo);
    completaEncabezado("15/12/2026", "31/12/2026", "2");
    w_->cmdFiltrar_Click();
    ASSERT_EQ(numero(), "00000004");
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000004 ?", mb::Yes);
    user_->expectMessage("Insert 00000004 grabado correctamente.");
    comando("GRABAR");
    ASSERT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 1);
    EXPECT_EQ(numero(), "00000005") << "a saved Insert's number is not proposed again";

    tipeaNumero("4");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_FALSE(w_->mNuevo);
    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(reserva(4).toText(), propietario());
    EXPECT_EQ(w_->caja("UNegocio").Text, "2");
    w_->seleccionaLista(0);
    w_->TxtFields_GotFocus(campo::Numero);
    tipeaNumero("4");   // opened again: the list shown is the Insert's own
    EXPECT_EQ(w_->dpdLista.ListIndex, grupo);
    EXPECT_TRUE(w_->cmdFiltrarEnabled) << "its header is completed and loaded again";
    EXPECT_TRUE(w_->caja("VigenciaHasta").Enabled);

    w_->caja("VigenciaHasta").Text = "30/12/2026";
    w_->caja("UNegocio").Text = "1,2";
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 5), 0) << "never renumbered";
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4").toText(), "SUCURSALES|1,2");
    EXPECT_FALSE(w_->cmdFiltrarEnabled);
    EXPECT_TRUE(w_->KvoDbGrid1.MsFlexGridEnabled());
    EXPECT_EQ(sqltext::trim(w_->KvoDbGrid1.SQL()),
              sentencias::grillaCarga(4, " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [2 - Sucursal Funes]"));

    // Borrar removes it whole, and its number is free again.
    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    comando("BORRAR");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
    EXPECT_EQ(numero(), "00000004");
}

// Offers published under a number with nothing else left of its Insert: typing it opens nothing and
// reserves nothing, and the load never writes there; the proposal goes past it.
TEST_F(NumerosOcupados, ANumberUnderPublishedOffersIsNeverANewInsert)
{
    exec(oferta(4));
    arranca();
    EXPECT_EQ(numero(), "00000005");
    user_->expectMessage("El número 00000004 tiene ofertas publicadas en las listas de precios y no puede usarse para un "
                         "Insert nuevo.");
    tipeaNumero("4");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(w_->mHayError);
    EXPECT_EQ(numero(), "00000005");
    EXPECT_TRUE(reserva(4).isEmpty());

    // Published while the number was proposed: the load passes over it.
    exec(oferta(5, "100003"));
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    w_->cmdFiltrar_Click();
    EXPECT_EQ(numero(), "00000006");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 5), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 6), 1);
}

// Another program deletes the lines-less Insert opened here: "&Cargar  >>>" says so and loads nothing,
// nor does it bring the units row back.
TEST_F(NumerosOcupados, ALinesLessInsertDeletedMeanwhileIsNotLoaded)
{
    exec(unidades(7));
    arranca();
    tipeaNumero("7");
    ASSERT_FALSE(w_->mNuevo);
    ASSERT_TRUE(w_->cmdFiltrarEnabled);
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    exec("DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 7");
    user_->expectMessage("El Insert 00000007 ya no existe: otro usuario lo eliminó.\r\nNo se grabó nada.");
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 7), 0);
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
    EXPECT_FALSE(w_->KvoDbGrid1.MsFlexGridEnabled());
}

} // namespace
} // namespace kvo
