// The offer-price upsert that the Insert's finalisation writes ("if exists ... update ... else insert
// ..."), run as written on the embedded engine: for a price row that exists and one that does not,
// alone and in statement batches, with the rows read back afterwards.
#include "AccessFixture.h"
#include "data/GActualizarDatoScript.h"
#include "platform/ClsFunciones.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

struct Oferta {
    std::string lista = "0001";
    std::string nombre = "Minorista";
    std::string grupo;   // empty: the single-list form
    std::string articulo;
    std::string descripcion;
    std::string precio;   // the grid cell, as the workstation shows it
    std::string desde = "15/06/2024";
    std::string hasta = "30/06/2024";
    std::string insert = "123";
    int clase = 3;
};

// The statement exactly as finalisation builds it, piece by piece.
std::string upsert(const Oferta& o)
{
    DB_Dll& db = *gDB;
    auto q = [&](const std::string& v) { return db.SQLValue(Variant(v), "'").toText(); };
    const std::string art = q(ClsFunciones().FormatoClave(Variant(o.articulo), 25));
    const std::string lista = q(o.lista);
    const std::string precio = db.SQLValue(Variant(o.precio), "@").toText();
    const std::string k = std::to_string(o.clase);
    std::string t = " if Exists(Select * from @admin_v_ma_Precios where idarticulo=" + art + " and idlista=" + lista
        + ")" + "\r\n" + " Update @admin_v_ma_Precios set Precio" + k + "=" + precio + " , FhOfertaDesde=" + q(o.desde)
        + " , FhOfertaHasta=" + q(o.hasta) + " , Idinsert=" + q(o.insert) + " , DESDETRIGGER=0 " + " Where idlista="
        + lista + " and idarticulo=" + art + " else " + "\r\n";
    if (o.grupo.empty())
        return t + " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,IDARTICULO,DESCRIPCIONARTICULO,Precio" + k
            + ", FhOfertaDesde,FhOfertaHasta,IdInsert,DESDETRIGGER)" + " VALUES(" + lista + " ," + q(o.nombre) + " ,"
            + art + " ," + q(o.descripcion) + " ," + precio + " ," + q(o.desde) + " ," + q(o.hasta) + " ,"
            + q(o.insert) + " ,0 " + ")";
    return t + " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,GRUPO,IDARTICULO,DESCRIPCIONARTICULO,Precio" + k
        + ", FhOfertaDesde,FhOfertaHasta,IDInsert, DESDETRIGGER)" + " VALUES(" + lista + " ," + q(o.nombre) + " ,"
        + q(o.grupo) + " ," + art + " ," + q(o.descripcion) + " ," + precio + " ," + q(o.desde) + " ," + q(o.hasta)
        + " ," + q(o.insert) + " , 0 " + ")";
}

class OfferUpsert : public AccessDb {
protected:
    // One article's batch, as finalisation runs it: CR LF and the statements in one element.
    bool runBatch(const std::string& t)
    {
        LoteSentencias lote;
        lote.agrega("\r\n" + t);
        bool falla = false;
        long nativo = 0;
        std::string textoLote, textoError;
        GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
        return !falla;
    }
    std::string row(const std::string& lista, const std::string& articulo)
    {
        std::vector<std::string> r = column("SELECT IFNULL(NOMBRE,'-') || '|' || IFNULL(GRUPO,'-') || '|' || IFNULL(DESCRIPCIONARTICULO,'-') "
                    "|| '|' || IFNULL(PRECIO1,'-') || '|' || IFNULL(PRECIO3,'-') || '|' || "
                    "CONVERT(varchar(10), FHOFERTADESDE, 103) || '|' || CONVERT(varchar(10), FHOFERTAHASTA, 103) || '|' || "
                    "IFNULL(IDINSERT,'-') || '|' || DESDETRIGGER FROM V_MA_PRECIOS WHERE IDLISTA = '"
                    + lista + "' AND IDARTICULO = '" + articulo + "'");
        return r.empty() ? std::string() : r.front();
    }
    long rows() { return count("V_MA_PRECIOS"); }

    LocaleScope argentina_{argentineLocale()};
};

TEST_F(OfferUpsert, AnExistingPriceRowGetsTheOfferAndKeepsItsOtherColumns)
{
    Oferta o;
    o.articulo = "100001";
    o.descripcion = "otra descripcion";
    o.precio = "1.999,50";
    const long before = rows();
    ASSERT_TRUE(runBatch(upsert(o)));
    EXPECT_EQ(row("0001", "100001"),
              "Minorista|-|Aceite de girasol Estrella del Plata 900 ml|2162.31|1999.5|15/06/2024|30/06/2024|123|0");
    EXPECT_EQ(rows(), before);
}

TEST_F(OfferUpsert, AMissingPriceRowIsInserted)
{
    Oferta o;
    o.lista = "0002";
    o.nombre = "Mayorista";
    o.articulo = "999999";
    o.descripcion = "Articulo sin precio";
    o.precio = "12,5";
    const long before = rows();
    ASSERT_TRUE(runBatch(upsert(o)));
    EXPECT_EQ(row("0002", "999999"), "Mayorista|-|Articulo sin precio|-|12.5|15/06/2024|30/06/2024|123|0");
    EXPECT_EQ(rows(), before + 1);
}

// Outside a batch the statement runs the same way.
TEST_F(OfferUpsert, AloneOutsideABatch)
{
    Oferta o;
    o.articulo = "100002";
    o.precio = "10";
    gDB->EjecutaConsultaSQL(upsert(o));
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    o.articulo = "888888";
    o.descripcion = "Nuevo";
    gDB->EjecutaConsultaSQL(upsert(o));
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    EXPECT_NE(row("0001", "100002").find("|10|15/06/2024|30/06/2024|123|0"), std::string::npos) << row("0001", "100002");
    EXPECT_EQ(row("0001", "888888"), "Minorista|-|Nuevo|-|10|15/06/2024|30/06/2024|123|0");
}

// A group: one upsert per list that prices the article, all in one transaction; with several
// articles' batches one after another, each commits on its own.
TEST_F(OfferUpsert, AGroupsListsInOneBatch)
{
    Oferta centro, norte;
    centro.lista = "0004";
    centro.nombre = "Sucursal Centro";
    norte.lista = "0005";
    norte.nombre = "Sucursal Norte";
    for (Oferta* o : {&centro, &norte}) {
        o->grupo = "SUCURSALES";
        o->articulo = "100001";
        o->precio = "2000";
    }
    exec("DELETE FROM V_MA_PRECIOS WHERE IDLISTA = '0005' AND IDARTICULO = '100001'");
    ASSERT_TRUE(runBatch(upsert(centro) + "\r\n" + upsert(norte)));
    EXPECT_EQ(row("0004", "100001"),
              "Sucursal Centro|SUCURSALES|Aceite de girasol Estrella del Plata 900 ml|2054.19|2000|15/06/2024|30/06/2024|123|0");
    EXPECT_EQ(row("0005", "100001"), "Sucursal Norte|SUCURSALES||-|2000|15/06/2024|30/06/2024|123|0");

    // The second article's batch fails on its second list: its first list is not touched.
    Oferta bueno = centro, malo = norte;
    bueno.articulo = malo.articulo = "100002";
    malo.nombre = std::string(60, 'x');   // NOMBRE is 50 characters long
    exec("DELETE FROM V_MA_PRECIOS WHERE IDLISTA = '0005' AND IDARTICULO = '100002'");
    const std::string antes = row("0004", "100002");
    ui_.expectMessage("El texto de NOMBRE es más largo de lo que la base de datos admite");
    EXPECT_FALSE(runBatch(upsert(bueno) + "\r\n" + upsert(malo)));
    EXPECT_EQ(row("0004", "100002"), antes);
    EXPECT_EQ(row("0005", "100002"), "");
}

} // namespace
} // namespace kvo::test
