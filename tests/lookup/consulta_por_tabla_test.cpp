// The fields of a lookup by table name, and the lookup it runs.
#include "LookupFixture.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// One table name with the three fields expected for it: the one shown, the one returned and the
// extra one.
struct Row {
    const char* tabla;
    const char* mostrado;
    const char* devuelto;
    const char* extra;
};

void expectRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        // CamposPorTabla takes the name by reference and may rewrite it, so it gets a copy and the
        // row's own text stays for the failure message.
        std::string tabla = r.tabla;
        auto campos = CamposPorTabla(tabla);
        // Stops at the first name without fields, as the next line reads the optional's value.
        ASSERT_TRUE(campos.has_value()) << r.tabla;
        EXPECT_EQ(*campos, (CamposConsulta{r.mostrado, r.devuelto, r.extra})) << r.tabla;
    }
}

// Names with fields of their own that the general rules would not give. P_MA_Clientes, for
// example, returns IDCLIENTE, while MA_CLIENTES, matched by its prefix, returns Codigo. The last
// two rows show that the case of the name does not matter.
TEST(CamposPorTabla, FixedRows)
{
    expectRows({
        {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
        {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", ""},
        {"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO", ""},
        {"V_ta_PoliticaPrecios", "Descripcion", "codigo", ""},
        {"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", ""},
        {"P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
        {"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
        {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
        {"MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
        {"MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
        {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"ta_usuarios", "NOMBRE", "NOMBRE", ""},
    });
    // These names all stand for one view: besides giving its fields, the call replaces the
    // caller's table name with VT_TA_Cpte, so the lookup then reads from that view.
    for (const char* name : {"TA_COMPROBANTES", "V_TA_Cpte", "ta_comprobantes", "V_TA_CPTE"}) {
        std::string tabla = name;
        EXPECT_EQ(CamposPorTabla(tabla), (CamposConsulta{"Descripcion", "Codigo", ""})) << name;
        EXPECT_EQ(tabla, "VT_TA_Cpte") << name;
    }
}

// The returned field is mostly "ID" plus the name without its prefix and plural s: V_TA_Bancos
// gives "Bancos", then "Banco", then IDBanco. The letters keep the case of the given name, so
// v_ta_bancos gives IDbanco. Some names do not follow this: V_TA_Cajas and P_TA_Areas keep their
// s, the TipoArticulo tables give IDTIPO, and V_TA_CPRA_VTA gives IDCOND_CPRA_VTA. A change to the
// general rule must leave these as they are.
TEST(CamposPorTabla, NamesWhoseReturnedFieldIsDerivedFromTheName)
{
    expectRows({
        {"V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
        {"v_ta_bancos", "DESCRIPCION", "IDbanco", ""},
        {"V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta", ""},
        {"V_TA_MotivoCpra", "DESCRIPCION", "IDMotivoCpra", ""},
        {"V_TA_Deposito", "DESCRIPCION", "IDDeposito", ""},
        {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        {"V_TA_Tareas", "DESCRIPCION", "IDTarea", ""},
        {"V_TA_Unidad", "DESCRIPCION", "IDUnidad", ""},
        {"V_TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"V_TA_MotivoStock", "DESCRIPCION", "IDMotivoStock", ""},
        {"V_TA_CATEGORIA", "DESCRIPCION", "IDCATEGORIA", ""},
        {"V_TA_DESTINO", "DESCRIPCION", "IDDESTINO", ""},
        {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", ""},
        {"V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
        {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"P_TA_NIVELESTUDIO", "Descripcion", "IDNIVELESTUDIO", ""},
        {"P_TA_CONOCIMIENTOS", "Descripcion", "IDCONOCIMIENTO", ""},
        {"P_TA_Categorizacion", "Descripcion", "IDCategorizacion", ""},
        {"P_TA_CentroMedico", "Descripcion", "IDCentroMedico", ""},
        {"P_TA_FormasDePago", "Descripcion", "IDFormasDePago", ""},
        {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        {"P_TA_ZONARESIDENCIA", "Descripcion", "IDZONARESIDENCIA", ""},
        {"P_TA_ObraSocial", "Descripcion", "IDObraSocial", ""},
        {"P_TA_MotivoEgreso", "Descripcion", "IDMotivoEgreso", ""},
        {"P_TA_Grupos", "Descripcion", "IDGrupo", ""},
        {"P_TA_EstadoBusqueda", "Descripcion", "IDEstadoBusqueda", ""},
        {"P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", ""},
        {"P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        {"P_TA_ESTADOPOSTULANTE", "Descripcion", "IDESTADOPOSTULANTE", ""},
        {"P_TA_Parentesco", "Descripcion", "IDParentesco", ""},
        {"P_TA_EstadoCivil", "Descripcion", "IDEstadoCivil", ""},
        {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        {"TA_Categoria", "DESCRIPCION", "IDCategoria", ""},
        {"TA_Deposito", "DESCRIPCION", "IDDeposito", ""},
        {"TA_MotivoStock", "DESCRIPCION", "IDMotivoStock", ""},
        {"TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"ta_rubros", "DESCRIPCION", "IDrubro", ""},
        {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"ma_articulos", "DESCRIPCION", "IDarticulo", "DESCRIPCION"},
    });
}

// Names without a row of their own fall back on their prefix: TA_ tables show DESCRIPCION and
// return CODIGO. Among the MA_ names, those of persons and firms show Razon_Social and the others
// Descripcion. MA_CLIENTES differs from its group only in the extra field, Codigo_sucursal.
// [MA_CAJAS] is matched with its brackets.
TEST(CamposPorTabla, RulesByPrefixForAnyOtherName)
{
    expectRows({
        {"TA_MONEDAS", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"ta_provincias", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"MA_PROVEEDORES", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_VENDEDORES", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_TRANSPORTES", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CONTACTOS", "Razon_Social", "Codigo", "Razon_Social"},
        {"ma_agentes", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_LOCALIDADES", "Descripcion", "Codigo", "Descripcion"},
        {"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        {"[MA_CAJAS]", "nombre", "Codigo", "nombre"},
        {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
    });
    // Names that no rule covers give no fields and are left untouched. The empty name and "M" are
    // shorter than any prefix, so the prefix checks must cope with short text.
    for (const char* name : {"VT_CLIENTES", "VT_PROVEEDORES", "[MA_BANCOS]", "MV_ASIENTOS", "V_MV_STOCK", "XX", "", "M"}) {
        std::string tabla = name;
        EXPECT_FALSE(CamposPorTabla(tabla).has_value()) << name;
        EXPECT_EQ(tabla, name);
    }
}

class PorTabla : public test::LookupFixture {
protected:
    // The four arguments as the lookup leaves them, since ConsultaPorTabla answers by changing
    // them in place.
    struct Outcome {
        std::string tabla, mostrado, devuelto, extra;
    };
    Outcome run(const std::string& tabla, bool sinMascaras, const std::string& where = {},
                const std::string& mostrado = {}, const std::string& devuelto = {})
    {
        // The marker text in `extra` shows whether the call replaced it: it is overwritten when
        // the table has known fields and survives when it has none.
        Outcome o{tabla, mostrado, devuelto, "extra del llamador"};
        ConsultaPorTabla(o.tabla, o.mostrado, o.devuelto, o.extra, sinMascaras, where);
        return o;
    }
};

// The masks are not switched on and the caller did not ask to go without them, so no dialog opens.
// The fields are still filled in, but the returned one is emptied: left at "IDPERCEPCION", it
// would look to the caller like a chosen value.
TEST_F(PorTabla, WithoutMasksAndWithoutAskingNoLookupRunsAndNothingIsChosen)
{
    Outcome o = run("V_TA_PERCEPCION", false);
    EXPECT_EQ(o.mostrado, "DESCRIPCION");
    EXPECT_EQ(o.extra, "");
    EXPECT_EQ(o.devuelto, "");   // no column name passed off as a choice
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(PorTabla, WithoutMasksThePlainSelectRunsAndTheChoiceComesBack)
{
    esperaLista([](test::ScriptedListDialog& d) {
        // Without a condition the statement ends in a blank, right where the WHERE part would go.
        EXPECT_EQ(d.SQL, "select DESCRIPCION,IDRubro from V_TA_Rubros ");
        EXPECT_EQ(d.CampoDevuelto, "IDRubro");
        test::Filas f = test::ejecuta(d.SQL);
        ASSERT_EQ(f.filas.size(), 6u);
        // The second row's code is the choice. The column is found although its name is written in
        // another case here.
        d.ValorDevuelto = f.columna("IDRUBRO").at(1);
    });
    Outcome o = run("V_TA_Rubros", true);
    EXPECT_EQ(o.devuelto, "2");
    EXPECT_EQ(o.mostrado, "DESCRIPCION");

    esperaLista([](test::ScriptedListDialog& d) {
        // The caller's condition comes without the word WHERE, which the lookup adds.
        EXPECT_EQ(d.SQL, "select DESCRIPCION,IDRubro from V_TA_Rubros WHERE IDRUBRO IN ('1', '3')");
        EXPECT_EQ(test::ejecuta(d.SQL).filas.size(), 2u);
        // An empty choice must come back as empty text, not as the field name IDRubro that the
        // argument held during the call.
        d.ValorDevuelto = "";
    });
    EXPECT_EQ(run("V_TA_Rubros", true, "IDRUBRO IN ('1', '3')").devuelto, "");
}

TEST_F(PorTabla, ABlankDisplayFieldShowsEveryColumn)
{
    // No rule covers VT_PAISES, so the fields used are those the caller passes. The table has to
    // exist for the statement to open below.
    exec("CREATE TABLE VT_PAISES (CODIGO VARCHAR(3), NOMBRE VARCHAR(30))");
    esperaLista([](test::ScriptedListDialog& d) {
        // The blank display field turns into " * ", and the return field is added after it, so
        // CODIGO is in the result twice.
        EXPECT_EQ(d.SQL, "select  * ,CODIGO from VT_PAISES ");
        EXPECT_TRUE(test::ejecuta(d.SQL).abierta);
    });
    Outcome o = run("VT_PAISES", true, {}, "", "CODIGO");
    EXPECT_EQ(o.extra, "extra del llamador");
    // With both fields blank there is no second part, and no comma either.
    esperaLista([](test::ScriptedListDialog& d) { EXPECT_EQ(d.SQL, "select  *  from VT_PAISES "); });
    run("VT_PAISES", true);
}

TEST_F(PorTabla, WithTheMasksTheRecordServesAndCustomersReturnTheirCode)
{
    // The default masks are written before the service is pointed at the file, so the lookup finds
    // its records there.
    ArchivoMascaras::escribe(rutaMascaras(), mascarasPorDefecto());
    mascarasEnUso();
    esperaLista([](test::ScriptedListDialog& d) {
        // The columns, the row limit, the condition and the order come from the mask record. No
        // rule covers VT_CLIENTES, so the fields cannot come from the table name.
        EXPECT_EQ(d.SQL, "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE "
                         "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL");
        EXPECT_EQ(d.CampoDevuelto, "CODIGO");
        d.ValorDevuelto = "CL0004";
    });
    Outcome o = run("VT_CLIENTES", false);
    EXPECT_EQ(o.devuelto, "CL0004");
    // Without fields for the table, the caller's display field and extra text are left as they
    // were.
    EXPECT_EQ(o.mostrado, "");
    EXPECT_EQ(o.extra, "extra del llamador");

    // A table without record gets the plain select, with the condition.
    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_EQ(d.SQL, "select DESCRIPCION,IDRubro from V_TA_Rubros WHERE IDRUBRO = '5'");
        EXPECT_EQ(test::ejecuta(d.SQL).filas.size(), 1u);
        d.ValorDevuelto = "5";
    });
    EXPECT_EQ(run("V_TA_Rubros", false, "IDRUBRO = '5'").devuelto, "5");

    // A record's own condition and the caller's both apply.
    esperaLista([](test::ScriptedListDialog& d) {
        // The caller's condition stands in brackets, so an OR inside it could not change the
        // meaning of what is joined to it.
        EXPECT_EQ(d.SQL, "SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  WHERE  "
                         "(UnidadNegocio = '2')  ORDER BY Descripcion");
        EXPECT_EQ(test::ejecuta(d.SQL).filas.size(), 1u);
    });
    // The callback makes no choice, so the result is empty here too.
    EXPECT_EQ(run("V_TA_Deposito", false, "UnidadNegocio = '2'").devuelto, "");
}

// Cancelling empties the returned value, but the table name stays rewritten to the view that was
// read.
TEST_F(PorTabla, CancellingReturnsTheEmptyText)
{
    ArchivoMascaras::escribe(rutaMascaras(), mascarasPorDefecto());
    mascarasEnUso();
    esperaLista([](test::ScriptedListDialog& d) { d.ValorDevuelto = ""; });
    Outcome o = run("TA_COMPROBANTES", false);
    EXPECT_EQ(o.tabla, "VT_TA_Cpte");
    EXPECT_EQ(o.devuelto, "");
}

// Table and field names go into the statement as they are and cannot be quoted like values, so
// each must be a plain name. The first call fails on the table and the second on the return field.
// No dialog is expected: a refused name ends in a message and an empty result.
TEST_F(PorTabla, ANameThatIsNoNameIsRefused)
{
    ui_.expectMessage("no es un nombre");
    Outcome o = run("V_TA_RUBROS; DELETE FROM V_TA_RUBROS", true, {}, "DESCRIPCION", "IDRUBRO");
    EXPECT_EQ(o.devuelto, "");
    ui_.expectMessage("\"IDRUBRO FROM V_TA_RUBROS --\" no es un nombre");
    run("VT_X", true, {}, "DESCRIPCION", "IDRUBRO FROM V_TA_RUBROS --");
    // All six rows are still there, so the second statement inside the table name was not run.
    EXPECT_EQ(test::ejecuta("SELECT * FROM V_TA_RUBROS").filas.size(), 6u);
}

} // namespace
} // namespace kvo
