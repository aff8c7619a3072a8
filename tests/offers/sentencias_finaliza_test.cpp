// The statements that publish an Insert's offers, as sent to the database.
#include "offers/SentenciasFinaliza.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

KVO_TESTS_WITHOUT_QT;

using namespace sentencias;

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

TEST(SentenciasFinaliza, OneListUpdatesItsRowOrInsertsOneInOfferClass3)
{
    EXPECT_EQ(upsertLista(3, precio()),
              " if Exists(Select * from @admin_v_ma_Precios where idarticulo='100001                   ' and idlista='0001')\r\n"
              " Update @admin_v_ma_Precios set Precio3=1848.77 , FhOfertaDesde='01/11/2026' , FhOfertaHasta='30/11/2026'"
              " , Idinsert='123' , DESDETRIGGER=0  Where idlista='0001' and idarticulo='100001                   ' else \r\n"
              " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,IDARTICULO,DESCRIPCIONARTICULO,Precio3, "
              "FhOfertaDesde,FhOfertaHasta,IdInsert,DESDETRIGGER) VALUES('0001' ,'Minorista' ,'100001                   ' "
              ",'Aceite de girasol 900 ml' ,1848.77 ,'01/11/2026' ,'30/11/2026' ,'123' ,0 )");
}

TEST(SentenciasFinaliza, AListOfAGroupAlsoNamesTheGroupInANewRow)
{
    PrecioArticuloLista p = precio();
    p.idLista = "0004";
    p.nombre = "Sucursal Centro";
    p.grupo = "SUCURSALES";
    EXPECT_EQ(upsertGrupo(3, p),
              " if Exists(Select * from @admin_v_ma_Precios where idarticulo='100001                   ' and idlista='0004')\r\n"
              " Update @admin_v_ma_Precios set Precio3=1848.77 , FhOfertaDesde='01/11/2026' , FhOfertaHasta='30/11/2026'"
              " , Idinsert='123' , DESDETRIGGER=0  Where idlista='0004' and idarticulo='100001                   ' else \r\n"
              " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,GRUPO,IDARTICULO,DESCRIPCIONARTICULO,Precio3, "
              "FhOfertaDesde,FhOfertaHasta,IDInsert, DESDETRIGGER) VALUES('0004' ,'Sucursal Centro' ,'SUCURSALES' "
              ",'100001                   ' ,'Aceite de girasol 900 ml' ,1848.77 ,'01/11/2026' ,'30/11/2026' ,'123' , 0 )");
    EXPECT_EQ(listasDelGrupo(),
              "Select v_ma_Precios.idlista,v_ma_Precios.nombre,v_ma_Precios.moneda from v_ma_Precioscab inner join v_ma_Precios on "
              "v_ma_precioscab.idlista=v_ma_Precios.idlista  where v_ma_Precios.idarticulo=? and v_ma_Precioscab.grupo=?");
}

TEST(SentenciasFinaliza, TheMarkTakesTheNumberWithoutItsZeros)
{
    EXPECT_EQ(marcaFinalizado(123), "UPDATE v_mv_volanda set finalizado=1 where idinsert=123");
}

// An apostrophe in a description, a list name or a typed date stays inside its literal.
TEST(SentenciasFinaliza, ApostrophesInValuesAreDoubled)
{
    PrecioArticuloLista p = precio();
    p.nombre = "Lista d'Oro";
    p.descripcion = "Vino D'Angelo";
    p.desde = "1/11/2026' --";
    p.grupo = "O'Higgins";
    for (const std::string& s : {upsertLista(5, p), upsertGrupo(5, p)}) {
        EXPECT_NE(s.find("'Lista d''Oro'"), std::string::npos) << s;
        EXPECT_NE(s.find("'Vino D''Angelo'"), std::string::npos) << s;
        EXPECT_NE(s.find("FhOfertaDesde='1/11/2026'' --'"), std::string::npos) << s;
    }
    EXPECT_NE(upsertGrupo(5, p).find(",'O''Higgins' ,"), std::string::npos);
}

} // namespace
} // namespace kvo
