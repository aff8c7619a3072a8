// The statements of the Insert window whose text is fixed.
#include "offers/SentenciasInsert.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

using namespace sentencias;

const std::vector<UnidadNegocio> kDosUnidades = {{"1", "Casa central Rosario"}, {"   2", "Sucursal Funes"}};

TEST(SentenciasInsert, TheLoadButtonBindsTheOpenLinesWithOneQuantityPerUnit)
{
    EXPECT_EQ(grillaCarga(42, aliasCantidades(kDosUnidades)),
              "SELECT IdArticulo,DescripcionArticulo,Presentacion,Marca,Costo,Precio,MupAnterior,PrecioOferta,MupActual "
              " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [   2 - Sucursal Funes]"
              "  from V_MV_VOLANDA where finalizado=0 and idinsert =42");
    EXPECT_EQ(grillaCarga(42, aliasCantidades({})),
              "SELECT IdArticulo,DescripcionArticulo,Presentacion,Marca,Costo,Precio,MupAnterior,PrecioOferta,MupActual "
              "  from V_MV_VOLANDA where finalizado=0 and idinsert =42");
}

TEST(SentenciasInsert, OpeningAStoredInsertBindsAllItsLines)
{
    EXPECT_EQ(grillaInsert(123, aliasCantidades(kDosUnidades)),
              "SELECT IDARTICULO, DESCRIPCIONARTICULO,PRESENTACION,MARCA,COSTO,PRECIO,MUPANTERIOR,PRECIOOFERTA,MUPACTUAL "
              " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [   2 - Sucursal Funes]"
              " FROM V_MV_Volanda WHERE IDInsert=123");
    EXPECT_EQ(grillaInsert(123, aliasCantidades({})),
              "SELECT IDARTICULO, DESCRIPCIONARTICULO,PRESENTACION,MARCA,COSTO,PRECIO,MUPANTERIOR,PRECIOOFERTA,MUPACTUAL "
              " FROM V_MV_Volanda WHERE IDInsert=123");
}

TEST(SentenciasInsert, ADescriptionCannotCloseTheColumnName)
{
    EXPECT_EQ(aliasCantidades({{"9", "Depósito [norte]"}}), " , Cantidad1 as [9 - Depósito [norte]]]");
}

TEST(SentenciasInsert, TheDeletionRemovesReservationLinesAndUnitsInOneBatchEntry)
{
    EXPECT_EQ(borraInsert(42), " DELETE v_mv_ctrol_cpte WHERE TC='FRIN' and SUCURSAL='0001' AND NUMERO='00000042'\r\n"
                               " DELETE FROM V_MV_Volanda WHERE IDInsert=42\r\n"
                               " DELETE FROM V_MV_Volanda_Uneg WHERE IDInsert=42");
}

TEST(SentenciasInsert, TextsAreQuotedWithApostrophesDoubled)
{
    EXPECT_EQ(grabaUNegocio(7, "0001", "1','x'); DELETE FROM V_MV_VOLANDA; --"),
              "DELETE V_MV_VOLANDA_UNEG WHERE IDINSERT=7\r\n"
              "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (7,'0001',"
              "'1'',''x''); DELETE FROM V_MV_VOLANDA; --')");
    EXPECT_EQ(reserva(44, "PC01|O'BRIEN"), "INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA,USUARIO) "
                                           "VALUES('FRIN','0001','00000044','X','PC01|O''BRIEN')");
    EXPECT_EQ(liberaReservas("PC01|O'BRIEN"),
              "UPDATE v_mv_ctrol_cpte SET usuario=NULL WHERE TC='FRIN' and usuario='PC01|O''BRIEN'");
    EXPECT_EQ(unidadesDeLista("D'A "), "SELECT TOP 1 * FROM V_MV_VOLANDA_UNEG WHERE IDLISTA='D''A '");
}

TEST(SentenciasInsert, NumbersHaveEightDigits)
{
    EXPECT_EQ(ochoDigitos(1), "00000001");
    EXPECT_EQ(ochoDigitos(40001), "00040001");
    EXPECT_EQ(ochoDigitos(99999999), "99999999");
}

} // namespace
} // namespace kvo
