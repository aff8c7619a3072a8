// A stored Insert that another user deletes while this one still shows it: every command that would
// write to it says that it no longer exists and who deleted it, and writes nothing.
#include "ArticulosFixture.h"
#include "offers/SentenciasInsert.h"
#include <functional>

namespace kvo::test {
namespace {

class InsertBorrado : public ArticulosFixture {
protected:
    // The rows of an Insert still stored: its lines and its business-unit row.
    long filas(int n)
    {
        const std::string i = std::to_string(n);
        return count("SELECT (SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = " + i
                     + ") + (SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG WHERE IdInsert = " + i + ")");
    }
};

// The user has loaded the new Insert 4; another user's Borrar deletes it (its rows gone, the
// deletion noted as his program notes it, or not noted on a database without the table); then this
// user gives a command that writes.
TEST_F(InsertBorrado, EveryCommandThatWritesToADeletedInsertSaysSoAndWritesNothing)
{
    std::string grabar = "GRABAR";
    struct Comando {
        const char* que;
        const char* pregunta;   // answered Yes before the command says anything else
        std::function<void()> haz;
    };
    const Comando comandos[] = {
        {"Grabar", "¿Está seguro que desea Grabar El Insert: 00000004 ?", [&] { w_->Vorbex1_click(grabar); }},
        {"una línea nueva", nullptr, [&] { escribe(lineaNueva(), 1, "100009"); }},
        {"Agregar artículos", nullptr, [&] { w_->CmdOpcion_Click(0); }},
        {"Finalizar", nullptr,
         [&] {
             w_->ChkFinalizar = true;
             w_->ChkFinalizar_Click();
             EXPECT_FALSE(w_->ChkFinalizar);
         }},
    };
    struct Borrado {
        const char* que;
        std::vector<std::string> sentencias;
        const char* aviso;
    };
    const Borrado borrados[] = {
        {"anotado",
         {"INSERT INTO V_MV_VOLANDA_BORRADOS (IdInsert, Usuario, Fecha) VALUES (4, 'PC09|ADMIN', '15/12/26 09:12')"},
         "El Insert 00000004 ya no existe: lo eliminó el usuario PC09|ADMIN el 15/12/26 09:12.\r\nNo se grabó nada."},
        {"sin la tabla que lo anota", {"DROP TABLE V_MV_VOLANDA_BORRADOS"},
         "El Insert 00000004 ya no existe: otro usuario lo eliminó.\r\nNo se grabó nada."},
    };
    for (const Borrado& b : borrados) {
        for (const std::string& sentencia : b.sentencias)
            exec(sentencia);
        for (const Comando& c : comandos) {
            SCOPED_TRACE(std::string(b.que) + ", " + c.que);
            arranca("VENTAS1", kClaveVentas1);
            nuevoInsert();
            ASSERT_EQ(w_->txtFields[campo::Numero].Text, "00000004");
            ASSERT_EQ(filas(4), 1);
            // The next Insert, stored meanwhile by another user, is no row of this one.
            exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (5, '0001', '1')");
            exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100009', 5)");
            exec("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN' AND NUMERO = '00000004'");
            exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 4");
            exec("DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4");
            if (c.pregunta)
                user_->expectMessage(c.pregunta, mb::Yes);
            user_->expectMessage(b.aviso);
            c.haz();
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(user_->shown().back().text, b.aviso);
            EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
            EXPECT_EQ(filas(4), 0) << "nothing of it written back";
            EXPECT_FALSE(w_->mNuevo) << "the document stays as it is shown";
            EXPECT_EQ(filas(5), 2);
            exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 5");
            exec("DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 5");
        }
    }
}

// A new Insert not yet loaded has nothing stored to be deleted: Grabar goes on as always.
TEST_F(InsertBorrado, ANewInsertNotYetLoadedIsNoDeletedOne)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000004 ?", mb::Yes);
    user_->expectMessage("Insert 00000004 grabado correctamente.");
    std::string grabar = "GRABAR";
    w_->Vorbex1_click(grabar);
    EXPECT_TRUE(user_->allAnswered());
}

// Borrar notes who deleted the Insert and when; the note of an earlier deletion of the number gives
// way to it.
TEST_F(InsertBorrado, BorrarNotesWhoDeletedTheInsertAndWhen)
{
    exec("INSERT INTO V_MV_VOLANDA_BORRADOS (IdInsert, Usuario, Fecha) VALUES (2, 'CAJA01|VENTAS1', '01/12/26 08:00')");
    arranca();
    abre("2");
    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    std::string borrar = "BORRAR";
    w_->Vorbex1_click(borrar);
    EXPECT_EQ(filas(2), 0);
    EXPECT_EQ(scalar("SELECT Usuario || ' ' || Fecha FROM V_MV_VOLANDA_BORRADOS WHERE IdInsert = 2").toText(),
              "PC01|ADMIN 15/12/26 09:30");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_BORRADOS"), 1);
    EXPECT_TRUE(user_->allAnswered());

    // A database without the table deletes all the same.
    exec("DROP TABLE V_MV_VOLANDA_BORRADOS");
    user_->expectMessage("Desea modificarlo?", mb::Yes);   // Insert 3 is reserved by CAJA01|VENTAS1
    abre("3");
    ASSERT_TRUE(w_->mModificar);
    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    w_->Vorbex1_click(borrar);
    EXPECT_EQ(filas(3), 0);
    EXPECT_TRUE(user_->allAnswered());
}

} // namespace
} // namespace kvo::test
