// The choice of a numbering book: book order, used-up and expired books, forcing of branch and
// letter, work orders, business units, and the failures the caller can tell.
#include "NumberingFixture.h"
#include "app/SessionValues.h"
#include "numbering/Talonarios.h"
#include "numbering/ValidaNumero.h"

namespace kvo::test {
namespace {

struct Propuesta {
    bool ok = false;
    std::string sucursal, numero = "previo", letra, hasta = "previo";
    bool modifica = false;
    int16_t talonario = -1;   // the book proposed from; -1 when none was
};

class BookChoice : public NumberingDb {
protected:
    static Propuesta propone(const std::string& tc, std::string sucursal = "", std::string letra = "A",
                             const std::string& fecha = "", const std::string& unegocio = "")
    {
        Propuesta p;
        p.sucursal = std::move(sucursal);
        p.letra = std::move(letra);
        p.ok = ast::Obtener_Nro_Comprobante_Contable(tc, p.sucursal, p.numero, p.letra, p.modifica, fecha, unegocio,
                                                     p.hasta, &p.talonario);
        return p;
    }
};

TEST_F(BookChoice, AUsedUpBookIsPassedOverForTheNextOne)
{
    libro({.talonario = 1, .hasta = "1000", .ultimo = "1000"});
    libro({.talonario = 2, .sucursal = "2", .desde = "1001", .hasta = "2000", .ultimo = "1500"});
    const Propuesta p = propone("FC", "", " A ");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.sucursal, "0002");
    EXPECT_EQ(p.numero, "00001500");
    EXPECT_EQ(p.hasta, "00002000");
    EXPECT_EQ(p.letra, "A");
    EXPECT_EQ(p.talonario, 2);
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BookChoice, AllBooksUsedUpIsToldNamingTheTypeTwiceAndProposesNothing)
{
    libro({.codigo = "NC", .hasta = "1000", .ultimo = "1000"});
    libro({.codigo = "NC", .talonario = 2, .ultimo = "NULL"});   // an empty next number counts as used up
    ui_.expectMessage("Todos los talonarios del comprobante NC se encuentran utilizados, debe dar de alta un nuevo "
                      "talonario para el comprobante NC");
    const Propuesta p = propone("NC", "0003", "A ");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.numero, "");
    EXPECT_EQ(p.sucursal, "0003");
    EXPECT_EQ(p.letra, "A");
    EXPECT_EQ(p.hasta, "previo");
    EXPECT_EQ(p.talonario, -1);
}

TEST_F(BookChoice, ExpiryIsComparedAsDates)
{
    libro({.talonario = 1, .vence = "'2024-03-31'"});
    // Day-first 01/04/2024 is after the expiry although its text sorts before it.
    Propuesta p = propone("FC", "", "A", "01/04/2024");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.numero, "");
    EXPECT_TRUE(ui_.shown().empty());   // expired books give no message
    p = propone("FC", "", "A", "31/03/2024");
    EXPECT_TRUE(p.ok);
    p = propone("FC", "", "A", "");
    EXPECT_TRUE(p.ok);
}

TEST_F(BookChoice, ProposalValuesFromTheBook)
{
    libro({.codigo = "RC", .letras = "'B'", .modifica = "NULL", .letra = "B", .ultimo = "0"});
    Propuesta p = propone("RC", "", "A");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.letra, "B");            // the book does not issue A: its first letter
    EXPECT_EQ(p.numero, "00000001");    // next number 0
    EXPECT_EQ(p.sucursal, "0001");
    EXPECT_TRUE(p.modifica);            // empty flag reads as yes

    // A book not yet used proposes its first number, never one below its range.
    struct Caso { const char* ultimo; const char* numero; };
    for (const Caso& c : {Caso{"0", "00001001"}, Caso{"5", "00001001"}, Caso{"1001", "00001001"},
                          Caso{"1500", "00001500"}}) {
        SCOPED_TRACE(c.ultimo);
        exec("DELETE FROM V_TA_CPTE WHERE CODIGO = 'RD'");
        libro({.codigo = "RD", .desde = "1001", .hasta = "5000", .ultimo = c.ultimo});
        p = propone("RD", "", "A");
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(p.numero, c.numero);
        std::string letra = p.letra, mensaje;
        EXPECT_TRUE(ast::ValidaNumeroComprobante("RD", p.sucursal, p.numero, letra, mensaje, ""));
    }

    libro({.codigo = "RX", .letras = "'X'", .modifica = "0", .letra = "X", .ultimo = "5"});
    p = propone("RX", "", "");          // blank letter is X
    EXPECT_EQ(p.letra, "X");
    EXPECT_EQ(p.numero, "00000005");
    EXPECT_FALSE(p.modifica);
}

TEST_F(BookChoice, ForcedBranchRestrictsAndFallsBackWhenNoBookHasIt)
{
    libro({.talonario = 1, .letras = "'AB'", .sucursal = "1", .ultimo = "10"});
    libro({.talonario = 2, .letras = "'A'", .sucursal = "2", .ultimo = "20"});
    // Branch and letter forced: only the branch restricts, so the book without B is taken with its A.
    Propuesta p = propone("FC", "*0002", "*B");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.sucursal, "0002");
    EXPECT_EQ(p.letra, "A");
    EXPECT_EQ(p.numero, "00000020");
    // A forced branch no book has: every book.
    p = propone("FC", "*0009", "A");
    EXPECT_EQ(p.sucursal, "0001");
    EXPECT_EQ(p.numero, "00000010");
    // A forced letter alone restricts to the books that list it.
    libro({.talonario = 3, .letras = "'B'", .letra = "B", .sucursal = "3", .ultimo = "30"});
    p = propone("FC", "", "*B");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.sucursal, "0003");      // book 1 lists B, but its B columns are empty: used up
    EXPECT_EQ(p.numero, "00000030");
}

TEST_F(BookChoice, WorkOrdersTakeTheUsersBranchAndLetter)
{
    gUsuarioLogeado = "ADMIN";
    exec("UPDATE ta_usuarios SET sucot = '0002', letot = 'B' WHERE Nombre = 'ADMIN'");
    libro({.codigo = "OT", .talonario = 1, .letras = "'AB'", .letra = "B", .sucursal = "1", .ultimo = "10"});
    libro({.codigo = "OT", .talonario = 2, .letras = "'AB'", .letra = "A", .sucursal = "2", .ultimo = "20"});
    exec("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 2 WHERE TALONARIO = 2");
    exec("UPDATE V_TA_CPTE SET B_SUC_DEFAULT = 2, B_NRO_DESDE = 1, B_NRO_HASTA = 99, B_ULTIMO_NRO = 21 "
         "WHERE TALONARIO = 2");
    Propuesta p = propone("OT", "", "A");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.sucursal, "0002");
    EXPECT_EQ(p.letra, "B");
    EXPECT_EQ(p.numero, "00000021");
    // No book of the user's branch: every book of the type.
    exec("UPDATE ta_usuarios SET sucot = '0005' WHERE Nombre = 'ADMIN'");
    p = propone("OT", "", "A");
    EXPECT_EQ(p.sucursal, "0001");
    EXPECT_EQ(p.numero, "00000010");
    // "0000" means no work-order branch.
    exec("UPDATE ta_usuarios SET sucot = '0000' WHERE Nombre = 'ADMIN'");
    p = propone("OT", "", "A");
    EXPECT_EQ(p.letra, "A");
}

TEST_F(BookChoice, BusinessUnitWithoutBooksTakesEveryBookOfTheType)
{
    libro({.talonario = 1, .unegocio = "'1'", .sucursal = "1", .ultimo = "10"});
    libro({.talonario = 2, .unegocio = "'2'", .sucursal = "2", .ultimo = "20"});
    EXPECT_EQ(propone("FC", "", "A", "", "2").numero, "00000020");
    EXPECT_EQ(propone("FC", "", "A", "", "   2").numero, "00000020");
    // Unit 3 has no book; the forcing is dropped with the unit.
    const Propuesta p = propone("FC", "*0002", "A", "", "3");
    EXPECT_EQ(p.numero, "00000010");
}

TEST_F(BookChoice, ATypeWithoutBooksGetsZeroFilledDefaults)
{
    const Propuesta p = propone("PE", "", "A");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.sucursal, "0001");
    EXPECT_EQ(p.numero, "00000001");
    EXPECT_EQ(p.letra, "X");
    EXPECT_EQ(p.hasta, "previo");
    EXPECT_EQ(p.talonario, -1);
}

TEST_F(BookChoice, ALetterOutsideTheListIsRefusedBeforeAnyQuery)
{
    libro({});
    for (const char* letra : {"B,C", "*B,C", "Q", "A') OR ('1'='1"}) {
        ui_.expectMessage("La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M");
        const Propuesta p = propone("FC", "", letra);
        EXPECT_FALSE(p.ok) << letra;
        EXPECT_EQ(p.numero, "") << letra;
    }
}

TEST_F(BookChoice, AnErrorLeftThroughTheDialogProposesNothing)
{
    exec("DROP TABLE V_TA_CPTE");
    ui_.expectMessage("", mb::Abort);   // the recordset's own report
    ui_.expectMessage("", mb::Abort);   // the procedure's error dialog: leave
    const Propuesta p = propone("FC", "", "A");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.numero, "");
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_NE(ui_.shown()[1].title.find("Obtener_Nro_Comprobante_Contable"), std::string::npos) << ui_.shown()[1].title;
}

} // namespace
} // namespace kvo::test
