// The statements that publish an Insert's offers, as sent to the database.
#include "offers/SentenciasFinaliza.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Compares statement text and bound values with exact expectations, without running anything
// against a database. One sample offer feeds the upsert for a single list and the one for a list
// of a group; each returns its SQL and appends the values for its question marks to a vector the
// caller passes in. Text and vector must agree in count and order, so a change to one needs the
// matching change to the other.
KVO_TESTS_WITHOUT_QT;

using namespace sentencias;

// Six digits and 19 spaces; the padding is expected in the bound values too, so trimming the key
// would fail the comparisons.
const std::string kArticulo = "100001                   ";   // the 25-character key

PrecioArticuloLista precio()
{
    PrecioArticuloLista p;
    p.idLista = "0001";
    p.nombre = "Minorista";
    p.idArticulo = kArticulo;
    p.descripcion = "Aceite de girasol 900 ml";
    p.oferta = *Amount::parse("1848.77");
    p.desde = "01/11/2026";
    p.hasta = "30/11/2026";
    p.idInsert = 123;   // Insert 00000123
    return p;
}

// The values of a group's list after the offer, as each would be written in.
std::vector<std::string> escritos(const std::vector<Variant>& valores)
{
    std::vector<std::string> out;
    // Amounts print bare and other values between apostrophes, so a price bound as text would show
    // as '1848.77' and not match 1848.77.
    for (const Variant& v : valores)
        out.push_back(v.kind() == Variant::Kind::Amount ? v.toAmount().toPlainString() : "'" + v.toText() + "'");
    return out;
}

TEST(SentenciasFinaliza, OneListUpdatesItsRowOrInsertsOneInOfferClass3)
{
    std::vector<Variant> valores;
    EXPECT_EQ(upsertLista(3, precio(), valores),
              " if Exists(Select * from @admin_v_ma_Precios where idarticulo=? and idlista=?)\r\n"
              " Update @admin_v_ma_Precios set Precio3=? , FhOfertaDesde='01/11/2026' , FhOfertaHasta='30/11/2026'"
              " , Idinsert='123' , DESDETRIGGER=0  Where idlista=? and idarticulo=? else \r\n"
              " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,IDARTICULO,DESCRIPCIONARTICULO,Precio3, "
              "FhOfertaDesde,FhOfertaHasta,IdInsert,DESDETRIGGER) VALUES(? ,? ,? ,? ,? ,'01/11/2026' ,'30/11/2026' ,'123' ,0 )");
    const std::string articulo = "'" + kArticulo + "'";
    // Ten values for ten marks: two for the existence check, three for the UPDATE, five for the
    // INSERT. The check takes article then list, the UPDATE list then article.
    EXPECT_EQ(escritos(valores), (std::vector<std::string>{articulo, "'0001'", "1848.77", "'0001'", articulo, "'0001'",
                                                           "'Minorista'", articulo, "'Aceite de girasol 900 ml'",
                                                           "1848.77"}));
    EXPECT_EQ(valores[2].kind(), Variant::Kind::Amount);   // money is bound as an amount
    EXPECT_EQ(valores[9].kind(), Variant::Kind::Amount);
}

TEST(SentenciasFinaliza, AListOfAGroupAlsoNamesTheGroupInANewRow)
{
    PrecioArticuloLista p = precio();
    p.idLista = "0004";
    p.nombre = "Sucursal Centro";
    p.grupo = "SUCURSALES";
    std::vector<Variant> valores{Variant(std::string("antes"))};   // a list's values follow those before it
    // Spacing and case differ slightly from the single-list text (", 0 )" here, ",0 )" there), so
    // building both from one string would break an expectation.
    EXPECT_EQ(upsertGrupo(3, p, valores),
              " if Exists(Select * from @admin_v_ma_Precios where idarticulo=? and idlista=?)\r\n"
              " Update @admin_v_ma_Precios set Precio3=? , FhOfertaDesde='01/11/2026' , FhOfertaHasta='30/11/2026'"
              " , Idinsert='123' , DESDETRIGGER=0  Where idlista=? and idarticulo=? else \r\n"
              " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,GRUPO,IDARTICULO,DESCRIPCIONARTICULO,Precio3, "
              "FhOfertaDesde,FhOfertaHasta,IDInsert, DESDETRIGGER) VALUES(? ,? ,? ,? ,? ,? ,'01/11/2026' ,'30/11/2026' ,'123' , 0 )");
    const std::string articulo = "'" + kArticulo + "'";
    EXPECT_EQ(escritos(valores), (std::vector<std::string>{"'antes'", articulo, "'0004'", "1848.77", "'0004'", articulo,
                                                           "'0004'", "'Sucursal Centro'", "'SUCURSALES'", articulo,
                                                           "'Aceite de girasol 900 ml'", "1848.77"}));
    // Prices sit at 2 and 9 for a single list; here the value already in the vector moves both by
    // one, and the group moves the second by one more, giving 3 and 11.
    EXPECT_EQ(valores[3].kind(), Variant::Kind::Amount);
    EXPECT_EQ(valores[11].kind(), Variant::Kind::Amount);
    EXPECT_EQ(listasDelGrupo(),
              "Select v_ma_Precios.idlista,v_ma_Precios.nombre,v_ma_Precios.moneda from v_ma_Precioscab inner join v_ma_Precios on "
              "v_ma_precioscab.idlista=v_ma_Precios.idlista  where v_ma_Precios.idarticulo=? and v_ma_Precioscab.grupo=?");
}

TEST(SentenciasFinaliza, TheMarkTakesTheNumberWithoutItsZeros)
{
    EXPECT_EQ(marcaFinalizado(123), "UPDATE v_mv_volanda set finalizado=1 where idinsert=123");
}

// An apostrophe in a typed date stays inside its literal; one in a description, a list name or a
// group is bound as it is and never reaches the text.
TEST(SentenciasFinaliza, ApostrophesInValuesAreDoubledOrBound)
{
    PrecioArticuloLista p = precio();
    p.nombre = "Lista d'Oro";
    p.descripcion = "Vino D'Angelo";
    // Copied unchanged, the apostrophe would end the date's literal and the dashes would turn the
    // rest of that line into an SQL comment.
    p.desde = "1/11/2026' --";
    p.grupo = "O'Higgins";
    std::vector<Variant> lista, grupo;
    for (const std::string& s : {upsertLista(5, p, lista), upsertGrupo(5, p, grupo)}) {
        // The fragment searched for follows the apostrophe, so a name copied into the text with
        // its apostrophe doubled is caught as well.
        EXPECT_EQ(s.find("Oro"), std::string::npos) << s;
        EXPECT_EQ(s.find("Angelo"), std::string::npos) << s;
        EXPECT_EQ(s.find("Higgins"), std::string::npos) << s;
        EXPECT_NE(s.find("FhOfertaDesde='1/11/2026'' --'"), std::string::npos) << s;
    }
    EXPECT_EQ(lista[6].toText(), "Lista d'Oro");
    EXPECT_EQ(lista[8].toText(), "Vino D'Angelo");
    EXPECT_EQ(grupo[7].toText(), "O'Higgins");
}

} // namespace
} // namespace kvo
