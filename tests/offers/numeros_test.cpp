// Insert numbers: the proposal, the reservation at loading, the edit lock of a typed number and
// the reservation of a stored Insert that opens.
#include "InsertFixture.h"
#include "offers/ArticulosGrid.h"
#include "data/SqlText.h"
#include "offers/ItemLista.h"
#include "offers/SentenciasInsert.h"
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kvo {
namespace {

class NumerosInsert : public test::InsertFixture {
protected:
    // Types a number into the number box and leaves it with Enter.
    void tipeaNumero(const std::string& numero)
    {
        TextBox& caja = w_->txtFields[campo::Numero];
        w_->TxtFields_GotFocus(campo::Numero);
        caja.Text = numero;
        int enter = 13;
        w_->TxtFields_KeyDown(campo::Numero, enter, 0);
    }
    std::string numero() const { return w_->txtFields[campo::Numero].Text; }
};

TEST_F(NumerosInsert, TheProposalSkipsHeldNumbersAndTakesBackReleasedOnes)
{
    arranca();
    EXPECT_EQ(numero(), "00000004");   // Inserts 1 to 3 are stored; 3 is held by VENTAS1
    struct Caso {
        const char* nombre;
        std::vector<std::string> preparacion;
        const char* propuesto;
    };
    const Caso casos[] = {
        {"sin Inserts", {}, "00000001"},
        {"41 guardado, 42 y 43 tomados",
         {"INSERT INTO V_MV_VOLANDA (IDInsert, Finalizado) VALUES (41, 0)",
          "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000042','X','CAJA01|VENTAS1')",
          "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000043','X','CAJA02|COMPRAS1')"},
         "00000044"},
        {"41 guardado, 42 liberado",
         {"INSERT INTO V_MV_VOLANDA (IDInsert, Finalizado) VALUES (41, 0)",
          "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000042','X',NULL)"},
         "00000042"},
        {"más allá de 16 bits", {"INSERT INTO V_MV_VOLANDA (IDInsert, Finalizado) VALUES (40000, 0)"}, "00040001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec("DELETE FROM V_MV_VOLANDA");
        exec("DELETE FROM V_MV_CTROL_CPTE");
        for (const std::string& s : c.preparacion)
            exec(s);
        w_->Inicializa();
        EXPECT_EQ(numero(), c.propuesto);
    }
    EXPECT_TRUE(reserva(42).isEmpty());   // the released row of the last proposal but one went
}

TEST_F(NumerosInsert, AnotherUserReservingTheNumberFirstAdvancesTheLoadWithItsUnitsRow)
{
    arranca();
    ASSERT_EQ(numero(), "00000004");
    completaEncabezado("15/12/2026", "31/12/2026", "1,2");
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000004','X','CAJA09|VENTAS1')");

    w_->cmdFiltrar_Click();

    EXPECT_EQ(numero(), "00000005");
    EXPECT_EQ(reserva(5).toText(), propietario());
    EXPECT_EQ(reserva(4).toText(), "CAJA09|VENTAS1");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 5").toText(), "0001|1,2");
    EXPECT_EQ(sqltext::trim(w_->KvoDbGrid1.SQL()),
              sentencias::grillaCarga(5, " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [2 - Sucursal Funes]"));
    EXPECT_TRUE(w_->KvoDbGrid1.MsFlexGridEnabled());
    EXPECT_FALSE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_FALSE(w_->cmdFiltrarEnabled);
}

TEST_F(NumerosInsert, AReservationThatFindsNoFreeNumberWritesNothing)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    std::string lote;
    for (int n = 4; n < 1004; ++n)
        lote += "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','" + sentencias::ochoDigitos(n) + "','X','CAJA09|VENTAS1')\n";
    exec(lote);
    user_->expectMessage("los 1000 números siguientes al 00000004 están en uso", mb::Ok);

    w_->cmdFiltrar_Click();

    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + propietario() + "'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 3);
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
}

TEST_F(NumerosInsert, AFailureAfterTheReservationUndoesItAndStaysInHeaderEntry)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    exec("CREATE TRIGGER UNEG_RECHAZA BEFORE INSERT ON V_MV_VOLANDA_UNEG BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    user_->expectMessage("rechazado", mb::Abort);

    w_->cmdFiltrar_Click();

    EXPECT_TRUE(reserva(4).isEmpty());
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
    EXPECT_EQ(numero(), "00000004");
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_FALSE(w_->KvoDbGrid1.MsFlexGridEnabled());
}

TEST_F(NumerosInsert, TheUsersOwnReservationOnHisWorkstationIsHis)
{
    {
        SCOPED_TRACE("guardado y abierto otra vez");
        arranca("VENTAS1", test::kClaveVentas1);
        tipeaNumero("2");
        EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1");
        user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000002 ?", mb::Yes);
        user_->expectMessage("Insert 00000002 grabado correctamente.");
        std::string grabar = "GRABAR";
        w_->Vorbex1_click(grabar);
        EXPECT_TRUE(reserva(2).isNull()) << "saved and left: nobody finds it held";
        tipeaNumero("2");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_EQ(numero(), "00000002");
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1");
        EXPECT_TRUE(user_->allAnswered());
    }
    {
        // The demo's Insert 3 is held by VENTAS1 at CAJA01, as a program that ended without closing
        // leaves it: there it opens again, held as before.
        SCOPED_TRACE("programa terminado sin cerrar");
        pc_ = "CAJA01";
        arranca("VENTAS1", test::kClaveVentas1);
        const size_t avisos = user_->shown().size();
        tipeaNumero("3");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_EQ(numero(), "00000003");
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(reserva(3).toText(), "CAJA01|VENTAS1");
        EXPECT_EQ(user_->shown().size(), avisos) << "no question, no refusal";
    }
}

TEST_F(NumerosInsert, AHeldNumberAdvancesForAnOrdinaryUserAndAsksTheAdministrator)
{
    {
        SCOPED_TRACE("usuario común");
        pc_ = "CAJA02";
        arranca("VENTAS1", test::kClaveVentas1);
        user_->expectMessage("El usuario: CAJA01|VENTAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
        tipeaNumero("3");
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(numero(), "00000004");
        EXPECT_EQ(w_->foco(), "txtFields(0)");
    }
    {
        SCOPED_TRACE("administrador, No");
        pc_ = "PC01";
        arranca();
        user_->expectMessage("esta modificando este comprobante!\r\nDesea modificarlo?", mb::No);
        tipeaNumero("00000003");
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(numero(), "00000004");
    }
    {
        SCOPED_TRACE("administrador, Sí");
        user_->expectMessage("Desea modificarlo?", mb::Yes);
        tipeaNumero("3");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_TRUE(w_->mSinReserva);
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(numero(), "00000003");
        EXPECT_EQ(itemlista::nombreGrupo(w_->dpdLista.Text()), "Mayorista");
        EXPECT_EQ(reserva(3).toText(), "CAJA01|VENTAS1");   // nothing reserved over the holder
        EXPECT_EQ(w_->KvoDbGrid1.MsFlexGrid().Rows(), 3);
    }
}

TEST_F(NumerosInsert, AStoredInsertOpenedForEditingIsReservedUntilANewDocument)
{
    arranca();
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X',NULL)");
    tipeaNumero("2");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_EQ(reserva(2).toText(), propietario());   // the released row was taken over
    EXPECT_EQ(numero(), "00000002");
    EXPECT_FALSE(w_->mSinReserva);

    std::string nuevo = "NUEVO";
    w_->Vorbex1_click(nuevo);
    EXPECT_TRUE(reserva(2).isNull());
    EXPECT_EQ(numero(), "00000004");
}

TEST_F(NumerosInsert, AReleasedRowTakenMeanwhileCountsAsHeld)
{
    arranca("VENTAS1", test::kClaveVentas1);
    // Insert 2's reservation was released; another user takes it over just as this one tries to.
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X',NULL)");
    exec("CREATE TRIGGER TOMA_2 BEFORE UPDATE ON V_MV_CTROL_CPTE WHEN NEW.USUARIO LIKE 'PC01|%' BEGIN "
         "UPDATE V_MV_CTROL_CPTE SET USUARIO = 'CAJA07|COMPRAS1' WHERE NUMERO = OLD.NUMERO; SELECT RAISE(IGNORE); END");
    user_->expectMessage("El usuario: CAJA07|COMPRAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_EQ(numero(), "00000003");
    EXPECT_EQ(reserva(2).toText(), "CAJA07|COMPRAS1");
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
}

TEST_F(NumerosInsert, OnlyAWholeNumberOfUpToEightDigitsIsAnInsertsNumber)
{
    arranca("VENTAS1", test::kClaveVentas1);
    const long reservas = count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN'");
    // What reaches the box pasted, as users copy numbers from a list: each was rounded or read
    // into another Insert (2, 1, -1, 12, 100000000), which opened and was reserved.
    for (const char* pegado : {"1,5", "2,5", "1e3", "-1", "12.50", "99999999,999", "123456789", "0", "00000000", "2x"}) {
        SCOPED_TRACE(pegado);
        user_->expectMessage("El N° de Insert debe ser un número entero de 1 a 8 dígitos, mayor a 0.");
        tipeaNumero(pegado);
        EXPECT_TRUE(w_->mHayError);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_FALSE(w_->mModificar);
        EXPECT_FALSE(w_->KvoDbGrid1.MsFlexGridEnabled()) << "nothing opened";
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN'"), reservas) << "nothing reserved";
    }
    // With or without its zeros, blanks around it, a number is read whole.
    tipeaNumero(" 0002 ");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_EQ(numero(), "00000002");
    EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1");
}

// Two programs of VENTAS1 on the workstation PC01, each its own process on one database: the
// first opens Insert 2 and keeps running; the second is told it is being edited, as it would be of
// another user's, until the first is gone.
TEST_F(NumerosInsert, AReservationIsTheUsersOwnOnlyWhenTheProgramThatTookItIsGone)
{
    int senal[2];
    ASSERT_EQ(pipe(senal), 0);
    const pid_t primero = fork();
    ASSERT_GE(primero, 0);
    if (primero == 0) {
        close(senal[0]);
        arranca("VENTAS1", test::kClaveVentas1);
        tipeaNumero("2");
        const char listo = w_->mModificar && !w_->mHayError ? 'S' : 'N';
        (void)!write(senal[1], &listo, 1);
        for (;;)
            pause();   // still running, Insert 2 on screen
    }
    close(senal[1]);
    char listo = 0;
    ASSERT_EQ(read(senal[0], &listo, 1), 1);
    close(senal[0]);
    ASSERT_EQ(listo, 'S');
    ASSERT_EQ(reserva(2).toText(), "PC01|VENTAS1");

    arranca("VENTAS1", test::kClaveVentas1);
    user_->expectMessage("El usuario: PC01|VENTAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_FALSE(w_->mModificar);
    EXPECT_EQ(numero(), "00000003");
    // Its closing leaves the first program's reservation alone.
    std::string nuevo = "NUEVO";
    w_->Vorbex1_click(nuevo);
    EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1");

    // The first program is killed: what it held is the user's own again, and opens without a word.
    kill(primero, SIGKILL);
    int estado = 0;
    ASSERT_EQ(waitpid(primero, &estado, 0), primero);
    const size_t avisos = user_->shown().size();
    tipeaNumero("2");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_TRUE(w_->mModificar);
    EXPECT_EQ(numero(), "00000002");
    EXPECT_EQ(user_->shown().size(), avisos);
    EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1");
}

} // namespace
} // namespace kvo
