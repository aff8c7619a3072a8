// The statements of the Insert window whose text is fixed.
#include "offers/SentenciasInsert.h"
#include "support/LocaleScope.h"
#include "platform/Locale.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

using namespace sentencias;

// Pins the exact SQL text returned by the Insert window's builders, and the form a typed cell
// takes before it is bound. Column aliases made from the list of business units are spliced into
// both grid queries, so they carry their own leading comma. Some builders write values into the
// text, quoting the textual ones, while the cell updates leave question marks to be bound in a
// fixed order. The comparisons are literal, so letter case and spacing count as much as the words.
const std::vector<UnidadNegocio> kDosUnidades = {{"1", "Casa central Rosario"}, {"   2", "Sucursal Funes"}};

TEST(SentenciasInsert, TheLoadButtonBindsTheOpenLinesWithOneQuantityPerUnit)
{
    EXPECT_EQ(grillaCarga(42, aliasCantidades(kDosUnidades)),
              "SELECT IdArticulo,DescripcionArticulo,Presentacion,Marca,Costo,Precio,MupAnterior,PrecioOferta,MupActual "
              " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [   2 - Sucursal Funes]"
              "  from V_MV_VOLANDA where finalizado=0 and idinsert =42");
    // Without units the alias text is empty and the query is still well formed, because the comma
    // belongs to the aliases and not to the fixed columns.
    EXPECT_EQ(grillaCarga(42, aliasCantidades({})),
              "SELECT IdArticulo,DescripcionArticulo,Presentacion,Marca,Costo,Precio,MupAnterior,PrecioOferta,MupActual "
              "  from V_MV_VOLANDA where finalizado=0 and idinsert =42");
}

TEST(SentenciasInsert, OpeningAStoredInsertBindsAllItsLines)
{
    // Unlike the load query, this one has no finalizado=0 condition, so the lines of a finalised
    // Insert are selected too.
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
    // A closing bracket inside a bracketed name is doubled, so "[norte]" ends in two and a third
    // closes the alias. The unit's code is 9 yet its column is Cantidad1: the number comes from
    // the position in the list.
    EXPECT_EQ(aliasCantidades({{"9", "Depósito [norte]"}}), " , Cantidad1 as [9 - Depósito [norte]]]");
}

TEST(SentenciasInsert, TheDeletionRemovesReservationLinesAndUnitsInOneBatchEntry)
{
    // The reservation is matched by its eight-digit text '00000042', the lines and units by the
    // plain number 42.
    EXPECT_EQ(borraInsert(42), " DELETE v_mv_ctrol_cpte WHERE TC='FRIN' and SUCURSAL='0001' AND NUMERO='00000042'\r\n"
                               " DELETE FROM V_MV_Volanda WHERE IDInsert=42\r\n"
                               " DELETE FROM V_MV_Volanda_Uneg WHERE IDInsert=42");
}

TEST(SentenciasInsert, TextsAreQuotedWithApostrophesDoubled)
{
    // The three apostrophes in the unit's text become six, so the whole of it, DELETE included,
    // stays inside one literal.
    EXPECT_EQ(grabaUNegocio(7, "0001", "1','x'); DELETE FROM V_MV_VOLANDA; --"),
              "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (7,'0001',"
              "'1'',''x''); DELETE FROM V_MV_VOLANDA; --')");
    EXPECT_EQ(reserva(44, "PC01|O'BRIEN"), "INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA,USUARIO) "
                                           "VALUES('FRIN','0001','00000044','X','PC01|O''BRIEN')");
    // The owner is part of the condition, so a release leaves a reservation held under another
    // name as it is.
    EXPECT_EQ(liberaReserva(44, "PC01|O'BRIEN"), "UPDATE v_mv_ctrol_cpte SET usuario=NULL WHERE TC='FRIN' AND "
                                                 "SUCURSAL='0001' AND NUMERO='00000044' and usuario='PC01|O''BRIEN'");
    EXPECT_EQ(reservasDe("PC01|O'BRIEN"), "SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC='FRIN' and usuario='PC01|O''BRIEN'");
    EXPECT_EQ(unidadesDeLista("D'A "), "SELECT TOP 1 * FROM V_MV_VOLANDA_UNEG WHERE IDLISTA='D''A '");
}

TEST(SentenciasInsert, NumbersHaveEightDigits)
{
    EXPECT_EQ(ochoDigitos(1), "00000001");
    EXPECT_EQ(ochoDigitos(40001), "00040001");
    EXPECT_EQ(ochoDigitos(99999999), "99999999");
}

TEST(SentenciasInsert, AnEditedCellIsOneUpdateOfThisInsertsLine)
{
    // The values, then the line's ID and the Insert's number, are bound: one text for every line.
    EXPECT_EQ(actualizaCampos({"CANTIDAD2"}), "UPDATE V_MV_VOlanda SET CANTIDAD2 = ? WHERE ID = ? AND IDinsert =?");
    // Marks follow the order of the fields, then come the line's ID and the Insert's number: two
    // fields make four marks.
    EXPECT_EQ(actualizaCampos({"PrecioOferta", "MUPACTUAL"}),
              "UPDATE V_MV_VOlanda SET PrecioOferta = ?, MUPACTUAL = ? WHERE ID = ? AND IDinsert =?");
    EXPECT_EQ(std::string(kCondicionLineaMarcada), "ID= ? AND IDinsert =?");
    EXPECT_EQ(condicionLinea(57, 123), "ID= 57 AND IDinsert =123");
    EXPECT_EQ(borraLinea(57, 123), "DELETE V_Mv_volanda WHERE ID = 57 AND IDInsert =123");
}

TEST(SentenciasInsert, AnOfferTypedWithADecimalCommaIsStoredAsItsAmount)
{
    test::LocaleScope argentina(argentineLocale());
    // Amounts count ten-thousandths, so 12.50 is 125000 units; in "1.250,5" the point only groups
    // thousands, which gives 1250.5.
    EXPECT_EQ(valorCampo("PrecioOferta", "12,50"), Variant(Amount::fromUnits(125000)));
    EXPECT_EQ(valorCampo("MupActual", "13,8432"), Variant(Amount::fromUnits(138432)));
    EXPECT_EQ(valorCampo("PrecioOferta", "1.250,5"), Variant(Amount::fromUnits(12505000)));
    // A cell holds what the user typed: under a decimal comma "1.500" is fifteen hundred.
    EXPECT_EQ(valorCampo("Cantidad2", "1.500"), Variant(Amount::fromInt(1500)));
}

TEST(SentenciasInsert, CellValuesTakeTheFormOfTheirField)
{
    struct Caso {
        const char* campo;
        const char* texto;
        Variant valor;
    };
    // Blank input depends on the field: a cost becomes zero, an article code stays an empty text,
    // a description becomes null. Field names match in any letter case, surrounding blanks go, and
    // an apostrophe stays single.
    const Caso casos[] = {
        {"Cantidad10", " 7 ", Amount::fromInt(7)},
        {"costo", "", Amount()},
        {"IDARTICULO", "", std::string()},
        {"DESCRIPCIONarticulo", " ", Variant::null()},
        {"MARCA", "Vino D'Angelo", "Vino D'Angelo"},
        {"idarticulo", " 100001 ", "100001"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(valorCampo(c.campo, c.texto), c.valor) << c.campo << " [" << c.texto << "]";
}

TEST(SentenciasInsert, TheTenQuantitiesAreTheOnlyQuantityFields)
{
    for (const char* campo : {"Cantidad1", "CANTIDAD10", "cantidad5", "CaNtIdAd9"})
        EXPECT_TRUE(esCantidad(campo)) << campo;
    // Reading the digits as a number would not be enough: "Cantidad01" would give 1 and yet is
    // refused, as is a trailing space.
    for (const char* campo : {"Cantidad0", "Cantidad11", "Cantidad", "Cantidad01", "CantidadX", "Cantidad1 ", "Cantidad 1",
                              "Costo", "Cantida1", ""})
        EXPECT_FALSE(esCantidad(campo)) << campo;
}

TEST(SentenciasInsert, ANewLineNamesItsTwentyEightColumnsInOrder)
{
    std::string nombres;
    for (const std::string& n : columnasLinea())
        nombres += n + ",";
    // Joining the names lets one comparison cover spelling, letter case and order: nine fields,
    // ten quantities and nine more make the 28.
    EXPECT_EQ(nombres, "IdArticulo,DescripcionArticulo,Presentacion,marca,Costo,Precio,MupANTERIOR,preciooferta,MupActual,"
                       "Cantidad1,Cantidad2,Cantidad3,Cantidad4,Cantidad5,Cantidad6,Cantidad7,Cantidad8,Cantidad9,Cantidad10,"
                       "IDInsert,Fechacarga,VigenciaDesde,Vigenciahasta,Observaciones,IdLista,Grupo,Finalizado,Usuario,");
    EXPECT_EQ(columnasLinea().size(), 28u);
}

} // namespace
} // namespace kvo
