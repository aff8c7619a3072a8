// The condition of the load filters dialog over the article master.
#include "offers/ArmaWhereFiltros.h"
#include "data/ado/Connection.h"
#include "data/ado/Recordset.h"
#include "support/DemoDatabase.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

KVO_TESTS_WITHOUT_QT;

// One row of the table: the boxes as filled in, the caller's leave to use the articles box, and
// the two results checked. The condition is compared character by character, so its outer blanks
// and the doubled blanks between parts count.
struct Caso {
    const char* nombre;
    CajasFiltro cajas;
    bool conArticulos;
    const char* where;
    const char* familias;   // the family box afterwards
};

// Fills the four code lists and the loan flag; the special filter and the articles box stay as
// CajasFiltro starts them, and a case that needs those sets them on the result.
CajasFiltro cajas(std::string familias, std::string marcas, std::string proveedores, std::string rubros,
                  bool sinComodato)
{
    CajasFiltro c;
    c.familias = std::move(familias);
    c.marcas = std::move(marcas);
    c.proveedores = std::move(proveedores);
    c.rubros = std::move(rubros);
    c.sinComodato = sinComodato;
    return c;
}

TEST(ArmaWhereFiltros, BuildsTheConditionOfTheBoxes)
{
    CajasFiltro especial = cajas("", "", "", "", false);
    especial.filtroEspecial = true;
    especial.especialName = "IdForm";
    especial.especial = "12, 15";
    // With a family added to the Especial boxes both lists compete: the condition expected has
    // idfamilia in ('01') and nothing on IdForm.
    CajasFiltro especialYFamilia = especial;
    especialYFamilia.familias = "01";
    CajasFiltro articulos = cajas("", "7", "", "", false);
    articulos.filtroArticulos = true;
    articulos.articulos = "100001,100002";
    // Keeps the codes in the box and turns off only its flag, so the row shows that the flag
    // decides and not the text.
    CajasFiltro articulosOcultos = articulos;
    articulosOcultos.filtroArticulos = false;

    // The loan condition stands bare when alone but in parentheses after others, since AND binds
    // tighter than OR: without them an article with EnComodato null would pass whatever its brand.
    // A family box of blanks adds no condition and keeps its blanks, while " 0101, 0102 ,01 03" is
    // rewritten as "0101,0102,0103".
    const Caso casos[] = {
        {"every box empty, loan condition", cajas("", "", "", "", true), true,
         " where EnComodato = 0 or EnComodato is null ", ""},
        {"every box empty, no loan condition", cajas("  ", " ", "", "", false), true, "", "  "},
        {"two brands and the loan condition", cajas("", "1,2", "", "", true), true,
         " where ltrim(IdTipo) in ('1','2')  and (EnComodato = 0 or EnComodato is null) ", ""},
        {"families typed with blanks", cajas(" 0101, 0102 ,01 03", "", "", "", false), true,
         " where idfamilia in ('0101','0102','0103') ", "0101,0102,0103"},
        {"families with brands", cajas("0101,0102", "2,19", "", "", false), true,
         " where idfamilia in ('0101','0102')  and ltrim(IdTipo) in ('2','19') ", "0101,0102"},
        {"suppliers and rubros after the families", cajas("01", "", "PR0001,PR0002", "1", true), true,
         " where idfamilia in ('01')  and CUENTAPROVEEDOR in ('PR0001','PR0002')  and ltrim(IdRubro) in ('1')  and "
         "(EnComodato = 0 or EnComodato is null) ",
         "01"},
        {"a code with an apostrophe", cajas("", "x') OR 1=1 --", "O'Neil", "", false), true,
         " where ltrim(IdTipo) in ('x'') OR 1=1 --')  and CUENTAPROVEEDOR in ('O''Neil') ", ""},
        {"the Especial list quoted", especial, true, " where IdForm in ('12','15') ", ""},
        {"the families replace the Especial list", especialYFamilia, true, " where idfamilia in ('01') ", "01"},
        {"the articles box when allowed and shown", articulos, true,
         " where ltrim(IdTipo) in ('7')  and ltrim(IdArticulo) in ('100001','100002') ", ""},
        {"the articles box left out by the caller", articulos, false, " where ltrim(IdTipo) in ('7') ", ""},
        {"the articles box left out while hidden", articulosOcultos, true, " where ltrim(IdTipo) in ('7') ", ""},
    };
    for (const Caso& caso : casos) {
        // A copy, because ArmaWhereFiltros can rewrite the family box it is given; the box is
        // checked after the call, on the same copy.
        CajasFiltro c = caso.cajas;
        EXPECT_EQ(ArmaWhereFiltros(c, caso.conArticulos), caso.where) << caso.nombre;
        EXPECT_EQ(c.familias, caso.familias) << caso.nombre;
    }
}

// The codes are compared trimmed on the left by the condition and on the right by the server's
// comparison: "1 ,2" typed chooses the articles "1,2" does, on the embedded engine too.
TEST(ArmaWhereFiltros, ABlankAfterACodeChoosesTheSameArticles)
{
    ado::Connection cn;
    cn.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + test::demoDatabase() + ";UId=x;Pwd=;");
    // The condition goes straight after the table name, so the statement relies on the blank it
    // starts with.
    auto articulos = [&](const char* marcas) {
        CajasFiltro c = cajas("", marcas, "", "", false);
        auto rs = cn.Execute("SELECT COUNT(*) FROM V_MA_ARTICULOS" + calificaIdTipo(ArmaWhereFiltros(c, true)));
        return rs->Fields(0L).Value().toInt();
    };
    // Without this check two counts of 0 would satisfy the equality below.
    EXPECT_GT(articulos("1,2"), 0);
    EXPECT_EQ(articulos("1 ,2"), articulos("1,2"));
}

TEST(ArmaWhereFiltros, TheBrandColumnIsQualifiedOutsideTheCodesOnly)
{
    EXPECT_EQ(calificaIdTipo(" where ltrim(IdTipo) in ('idtipo','2')  and (EnComodato = 0) "),
              " where ltrim(V_MA_ARTICULOS.IDTIPO) in ('idtipo','2')  and (EnComodato = 0) ");
    // The doubled apostrophe does not end the literal: the IDTIPO after O''Neil is still part of
    // the code and is kept, and the one past the closing apostrophe is qualified.
    EXPECT_EQ(calificaIdTipo(" where ltrim(IdTipo) in ('O''Neil IDTIPO') and IDTIPO is not null"),
              " where ltrim(V_MA_ARTICULOS.IDTIPO) in ('O''Neil IDTIPO') and V_MA_ARTICULOS.IDTIPO is not null");
}

} // namespace
} // namespace kvo
