// A value with an apostrophe reaches every statement of the numbering services quoted: each one
// runs and finds nothing.
#include "NumberingFixture.h"
#include "numbering/Asientos.h"
#include "numbering/Cheques.h"
#include "numbering/MediosDePago.h"
#include "numbering/NumberingSql.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "numbering/PlanCuentas.h"
#include "numbering/ProximoNumero.h"
#include "numbering/Talonarios.h"
#include "numbering/ValidaNumero.h"

namespace kvo::test {
namespace {

class Apostrophes : public NumberingDb {};

TEST_F(Apostrophes, EveryBuilderQuotesItsValues)
{
    const std::string v = "O'Brien";
    // This book gives the statements a row they could hit by mistake.
    libro({.codigo = "FC"});

    // The services take these as variables and may change them, so the branch and the letter are
    // set again before the calls that depend on them.
    std::string sucursal = "*0'1", numero, letra = "A", hasta;
    bool modifica = false;
    EXPECT_TRUE(ast::Obtener_Nro_Comprobante_Contable("F'", sucursal, numero, letra, modifica, "", "U'", hasta));
    EXPECT_EQ(numero, "00000001");   // no book of that type
    sucursal = "0'01";
    letra = "X";
    EXPECT_TRUE(ast::Obtener_Nro_Comprobante("P'E", sucursal, numero, letra, modifica, true, "", ""));
    EXPECT_TRUE(ast::Obtener_Nro_Comprobante("V'J", sucursal, numero, letra, modifica, true, "", ""));
    std::string asiento;
    EXPECT_FALSE(ast::ExisteAsientoComprobante(v, v, v, v, asiento, v, true));
    sucursal = "0001";
    // Branch 0001, first number 00000001 and the letter X set above, run together.
    EXPECT_EQ(Stock::AsignarNumeroComprobante("P'E", sucursal, letra), "000100000001X");

    std::string mensaje;
    letra = "A";
    EXPECT_FALSE(ast::ValidaNumeroComprobante(v, "1", "5", letra, mensaje, ""));
    // A refused update must leave the caller's statement text as it was, hence a recognisable
    // value to start with.
    std::string sql = "previo";
    ui_.expectMessage("Error en grabación del Comprobante");
    EXPECT_FALSE(ast::ActualizaNumeracionComprobante(v, v, "1", "5", letra, true, sql, false, false));
    EXPECT_EQ(sql, "previo");

    std::string d, c;
    // The apostrophe goes in the first argument with the last one empty, then the other way round,
    // so both ways of asking about an account are tried.
    EXPECT_FALSE(ast::EsCuentaEfectivoORetencion(v, d, ""));
    EXPECT_FALSE(ast::EsCuentaEfectivoORetencion("", d, v));
    EXPECT_FALSE(ast::EsCuentaBancoCheque(v, c, "", d));
    EXPECT_FALSE(ast::EsCuentaCheque(v, d, ""));
    EXPECT_FALSE(ast::EsCuentaTarjeta("", d, v));
    EXPECT_EQ(ast::ObtieneTipoRegCont(v), "    ");
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(3), Variant(2024), Variant(v)), 1);

    // The heading "1" fills the one-digit first level, and the two digits of the second are the
    // bank's part: account 1'7 is heading 1 and bank '7.
    config("TituloBancos", "1");
    config("Digitos_Capitulo", "1");
    config("Digitos_SubCapitulo", "2");
    EXPECT_EQ(ast::ObtieneBancoDeCuenta(Variant("1'7")), "'7");
    // Longer than the heading, the value is taken for an account, and no chequebook names it. The
    // lone apostrophe below is short enough to be a bank and is joined to the heading.
    EXPECT_EQ(ast::ObtieneCuentaBanco(v, false, false), "");
    EXPECT_EQ(ast::ObtieneCuentaBanco("'", false, false), "1'");
    ui_.expectMessage("No hay Chequeras Habilitadas ");
    EXPECT_FALSE(ast::ValidaChequera(v, v, "1", true));
    EXPECT_FALSE(ast::ExisteChequeFirmado(v, Variant(v)));
    ado::Recordset cheques;
    EXPECT_FALSE(ast::ExisteChequeEnCartera(v, Variant(v), cheques));
    // A scripted message that never appeared would still be pending here.
    EXPECT_TRUE(ui_.allAnswered());
}

TEST_F(Apostrophes, EveryStatementTextRunsAndFindsNothing)
{
    using namespace numsql;
    const std::string v = "O'Brien";
    libro({.codigo = "FC"});
    // The period " 2024" has the leading blank that periodoParaSentencia gives it.
    const std::vector<std::string> consultas = {
        sondeoSucursal(v, filtroSucursal(v)), talonarios(v, ""), talonariosUnidad(v, v, ""), talonariosTodos(v),
        talonariosSucursal(v, "A", "1"), talonarioActual(v, 1), talonarioParaGrabar(v, 1), talonarioSistema(v, v, 1),
        talonariosTipo(v), existeId("MV_VIAJES", v, v), maximoId("V_MV_STOCK", v, v, v), maximoAsientos(v, v, v),
        maximoCompras(v, v, v), asientoComprobante(v, v, v, v, v, true), stockExisteId(v, v), stockMaximoId(v, v, v),
        subdiarioComprobante(v), subdiario(v), proximoAsiento("3", " 2024", v), chequerasDeCuenta(v),
        chequerasDeCuentaBanco(v), chequerasDeBanco(v), chequerasBancoSerie(v, v), chequerasBanco(v),
        chequeFirmado(v, v), chequesFirmadosSerie(v, v),
        chequesEnCarteraSerie(v, v), chequeEnCartera(v, v)};
    for (const std::string& sql : consultas) {
        ado::Recordset rs;
        // An unquoted apostrophe would end its literal early and make the statement fail to open.
        // The assertion stops the test there, as the next check needs an open recordset.
        ASSERT_NO_THROW(rs.Open(gDB->SS_TSinonimos(sql), gDB->gCnn)) << sql;
        // Nothing found: no row, or the one row of a maximum over no rows.
        EXPECT_TRUE(rs.Eof() || rs.Fields(0L).Value().isNull()) << sql;
    }
    // The four forms of avanzaTalonario carry neither optional value, the first, the second, and
    // both.
    const std::vector<std::string> sentencias = {
        borraControl(v, v, v, v),
        avanzaTalonario("A", "5", v, 1),
        avanzaTalonario("A", "5", v, 1, v),
        avanzaTalonario("A", "5", v, 1, "", v),
        avanzaTalonario("A", "5", v, 1, v, v),
    };
    for (const std::string& sql : sentencias) {
        // Starting at -1 keeps a count that was never filled in from passing as 0 rows changed.
        long cambiadas = -1;
        gDB->EjecutaConsultaSQL(sql, &cambiadas);
        EXPECT_EQ(gDB->gCnn.Errors().Count(), 0) << sql;
        EXPECT_EQ(cambiadas, 0) << sql;
    }
    // The FC book still has its initial 1: no statement moved it to 5.
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "1");
}

} // namespace
} // namespace kvo::test
