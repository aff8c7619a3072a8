// The stored movements of a posting, every column of every row, and the batch text of a one-line
// grid.
#include "ActualizaStockFixture.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

// Expected rows are built from kLineaSimple through con, naming only the columns that differ. A
// column a test does not name must therefore still hold its base value.
class ActualizaStockFilasTest : public ActualizaStockFixture {
protected:
    // Every one of the 42 columns of each stored row against the expected ones.
    void compara(const std::vector<Fila>& reales, const std::vector<Fila>& esperadas)
    {
        // An ASSERT, because with fewer expected rows than stored ones the loop would index past
        // the end of esperadas.
        ASSERT_EQ(reales.size(), esperadas.size());
        for (size_t i = 0; i < reales.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            // The loop below visits only the columns the stored row has, so this count is what
            // reveals an absent one.
            EXPECT_EQ(reales[i].size(), 42u);
            for (const auto& [columna, valor] : reales[i]) {
                const auto e = esperadas[i].find(columna);
                // Ends the comparison before e is dereferenced for a column the expected row
                // lacks.
                ASSERT_NE(e, esperadas[i].end()) << columna;
                EXPECT_EQ(valor, e->second) << columna;
            }
        }
    }
    // `base` with the columns of `cambios` replaced.
    static Fila con(Fila base, const Fila& cambios)
    {
        // base is a copy, so the shared constant keeps its values from one test to the next.
        for (const auto& [c, v] : cambios)
            base[c] = v;
        return base;
    }
};

// Article keys padded with blanks, as the stored rows return them; the comparison is exact, so the
// padding counts.
const std::string kA1 = "A1                       ";
const std::string kA2 = "A2                       ";
const std::string kA3 = "A3                       ";

// A plain outgoing line of A2 from warehouse 1, as the fixture's grid holds it.
const ActualizaStockFixture::Fila kLineaSimple = {
    {"TC", "RM  "}, {"IDCOMPROBANTE", "000100000001X"}, {"IdComplemento", "0"}, {"Secuencia", "1"},
    {"Fecha", "2026-12-14"}, {"IdCaja", "1   "}, {"IdDeposito", "1   "}, {"IDDEPOSITO_DESTINO", "NULL"},
    {"IdArticulo", kA2}, {"Descripcion", "Articulo A2"}, {"NroLote", "NULL"}, {"ControladoPor", ""},
    {"IdOrigen", "NULL"}, {"NroSerie", "NULL"}, {"IdUnidad", "UN  "}, {"Cantidad", "-1"}, {"CantidadUD", "-1"},
    {"IdUnidadBase", "UN  "}, {"CuentaProveedor", "NULL"}, {"IdMotivoStock", "9   "}, {"PrecioVenta", "10"},
    {"Importe_S_Iva", "8.2645"}, {"Costo", "6"}, {"Impuestos", "0"}, {"DtoItem", "0"}, {"Tc_Origen", "NULL"},
    {"IdComprobante_Origen", "NULL"}, {"Id_Origen", "0"}, {"IVARI", "21"}, {"IVARNI", "0"}, {"IdTecnico", "NULL"},
    {"EQUIV_UDBASE", "1"}, {"IDINSERT", "0"}, {"IDCOMPULSA", "0"}, {"Oferta", "0"}, {"IdVendedor", ""},
    {"Importe_Ud", "10"}, {"Ud_Pr", "UN  "}, {"UNEGOCIO", "1   "}, {"ARTMONEDA", "1   "}, {"ARTCOTIZACION", "1"},
    {"EnComodato", "0"},
};

TEST_F(ActualizaStockFilasTest, DeliveryNoteInDirectMode)
{
    grilla(5);
    linea(1, "A1", "3");
    celda(1, PorcDtoArticulo, "5");
    celda(1, Lote_Origen, "OR");
    celda(1, ControladoPor, "CTRL 1");
    // Impuestos and ITC end up in one stored column: 1.5 + 0.5 = 2.
    celda(1, Impuestos, "1.5");
    celda(1, ITC, "0.5");
    celda(1, AuxTasaIVARNI, "10.5");
    celda(1, AuxIdInsert, "12");
    celda(1, AuxIdCompulsa, "3");
    celda(1, AuxOferta, "2.5");
    celda(1, AuxIdCpteOrigen, "44");
    linea(2, "A2", "5");
    // The two lists are read in pairs. L1 goes with 2 and L2 with 3, which add up to the line's 5;
    // in this line the serial column carries the quantity of each lot, and the stored NroSerie
    // stays NULL.
    celda(2, AuxNroLote, "|L1|L2|");
    celda(2, AuxNroSerie, "|2|3|");
    celda(2, AuxCosto, "0");   // the article's own cost
    linea(3, "   ", "4");      // no article
    linea(4, "A3", "0");       // nothing to move
    // Each lot is opened with exactly what the line takes from it, 2 and 3, since a lot cannot
    // give out more than it holds.
    existencia("A2", "1", "L1", 2);
    existencia("A2", "1", "L2", 3);
    ParametrosActualizaStock p = parametros("RM");
    p.IdTecnico = "T1";
    p.IdVendedor = "V1";
    posta(p);
    ASSERT_FALSE(p.HayError);
    // The grid's cost of 0 is replaced by 2 in both A2 rows, while A1 keeps the 6 of its line.
    // IdTecnico is stored padded to four characters, IdVendedor as given.
    const Fila a2 = con(kLineaSimple, {{"IdTecnico", "T1  "}, {"IdVendedor", "V1"}, {"Costo", "2"}});
    compara(movimientos("RM"),
            {con(a2, {{"IdArticulo", kA1}, {"Descripcion", "Articulo A1"}, {"Cantidad", "-3"}, {"CantidadUD", "-3"},
                      {"CuentaProveedor", "2001"}, {"Costo", "6"}, {"DtoItem", "5"}, {"IdOrigen", "OR  "},
                      {"ControladoPor", "CTRL 1"}, {"Impuestos", "2"}, {"IVARNI", "10.5"}, {"IDINSERT", "12"},
                      {"IDCOMPULSA", "3"}, {"Oferta", "2.5"}, {"Id_Origen", "44"}}),
             con(a2, {{"Secuencia", "2"}, {"NroLote", "L1                       "}, {"Cantidad", "-2"},
                      {"CantidadUD", "-2"}}),
             con(a2, {{"Secuencia", "3"}, {"NroLote", "L2                       "}, {"Cantidad", "-3"},
                      {"CantidadUD", "-3"}})});
}

// One line of quantity 3 with three serials becomes three rows of quantity 1. The sign is positive
// because an IR brings stock in.
TEST_F(ActualizaStockFilasTest, InternalReceptionWithSerialsFromTheGridsWarehouseAndSource)
{
    grilla(1);
    linea(1, "A3", "3");
    celda(1, AuxPideSerie, "-1");
    celda(1, AuxNroSerie, "|S1|S2|S3|");
    celda(1, IdDepositoArt, "2");
    // One cell carries both parts of the source: the first four characters give Tc_Origen, stored
    // as RM, and the rest gives IdComprobante_Origen.
    celda(1, AuxCpteOrigen, "RM  000100001234R");
    ParametrosActualizaStock p = parametros("IR");
    // With the marker in these three parameters the values come from the line: warehouse 2 and the
    // source RM 000100001234R.
    p.IdDeposito = "ELDELGRID";
    p.TcOrigen = "ELDELGRID";
    p.ComprobanteOrigen = "ELDELGRID";
    p.IdMotivoStock = "5";
    // The fixed lot reaches all three rows, next to each row's own serial.
    p.LoteFijo = "L7";
    p.Cuenta = " 2001 ";
    posta(p);
    ASSERT_FALSE(p.HayError);
    const Fila entrada = con(kLineaSimple, {{"TC", "IR  "}, {"IdArticulo", kA3}, {"Descripcion", "Articulo A3"},
                                            {"IdDeposito", "2   "}, {"NroLote", "L7                       "},
                                            {"Cantidad", "1"}, {"CantidadUD", "1"}, {"CuentaProveedor", "2001"},
                                            {"IdMotivoStock", "5   "}, {"Tc_Origen", "RM"},
                                            {"IdComprobante_Origen", "000100001234R"}});
    compara(movimientos("IR"), {con(entrada, {{"NroSerie", "S1                       "}}),
                                con(entrada, {{"Secuencia", "2"}, {"NroSerie", "S2                       "}}),
                                con(entrada, {{"Secuencia", "3"}, {"NroSerie", "S3                       "}})});
}

// One line of 4 is posted twice. The first row takes 4 out of warehouse 1 with 2 as its
// destination; the second puts 4 into warehouse 2 and names 1 as the other side, so the two
// quantities cancel out.
TEST_F(ActualizaStockFilasTest, TransferFromOneToTwo)
{
    grilla(1);
    linea(1, "A2", "4");
    ParametrosActualizaStock p = transferencia();
    posta(p);
    ASSERT_FALSE(p.HayError);
    const Fila tr = con(kLineaSimple, {{"TC", "TR  "}});
    compara(movimientos("TR"),
            {con(tr, {{"IDDEPOSITO_DESTINO", "2   "}, {"Cantidad", "-4"}, {"CantidadUD", "-4"}}),
             con(tr, {{"Secuencia", "2"}, {"IdDeposito", "2   "}, {"IDDEPOSITO_DESTINO", "1   "}, {"Cantidad", "4"},
                      {"CantidadUD", "4"}})});
}

// The same grid is posted for two orders. The first runs both passes and gives +2 of A1 and -4 of
// A2; the second, which a spnl row names as its source, runs the first pass alone.
TEST_F(ActualizaStockFilasTest, ProductionOrderWithAndWithoutSpnlMovements)
{
    grilla(2);
    linea(1, "A1", "2");
    celda(1, AuxCantidadInsumo, "-1");   // the produced article comes in, the rest goes out
    linea(2, "A2", "4");
    ParametrosActualizaStock p = parametros("OP");
    p.IdDeposito = "3";
    posta(p);
    ASSERT_FALSE(p.HayError);
    const Fila op = con(kLineaSimple, {{"TC", "OP  "}, {"IdDeposito", "3   "}});
    const Fila producido = con(op, {{"IdArticulo", kA1}, {"Descripcion", "Articulo A1"}, {"Cantidad", "2"},
                                    {"CantidadUD", "2"}, {"CuentaProveedor", "2001"}});
    // The produced article takes sequence 1 because its pass runs first; the consumed one follows
    // with 2.
    compara(movimientos("OP"),
            {producido, con(op, {{"Secuencia", "2"}, {"Cantidad", "-4"}, {"CantidadUD", "-4"}})});

    // With "spnl" movements only the produced article enters.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, Tc_Origen, IdComprobante_Origen) VALUES "
         "('spnl', '000100000050X', 1, 'OP', '000100000004X')");
    // This id is the one in IdComprobante_Origen of the row just inserted. That link marks the
    // order as having spnl movements; the earlier order has none.
    ParametrosActualizaStock conSpnl = parametros("OP", "000100000004X");
    conSpnl.IdDeposito = "3";
    posta(conSpnl);
    ASSERT_FALSE(conSpnl.HayError);
    compara(movimientos("OP", "000100000004X"), {con(producido, {{"IDCOMPROBANTE", "000100000004X"}})});
}

TEST_F(ActualizaStockFilasTest, ComplementIsLeftOutOnPurchaseVouchers)
{
    grilla(1);
    linea(1, "A2", "1");
    // Both vouchers share an id and differ in type only, so the type alone decides whether the
    // complement 5 is stored or becomes 0.
    for (const char* tc : {"RM", "RMC"}) {
        ParametrosActualizaStock p = parametros(tc);
        p.IdComplemento = "5";
        posta(p);
        ASSERT_FALSE(p.HayError);
    }
    EXPECT_EQ(columna("SELECT IdComplemento FROM V_MV_STOCK WHERE TC = 'RM'"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(columna("SELECT IdComplemento FROM V_MV_STOCK WHERE TC = 'RMC'"), (std::vector<std::string>{"0"}));
}

// In batch mode the posting writes nothing and appends its statements to SQLTemp, each led by a
// carriage return, with one more at the end.
TEST_F(ActualizaStockFilasTest, BatchTextOfAOneLineGrid)
{
    grilla(1);
    linea(1, "A1", "2");
    ParametrosActualizaStock p = parametros("RM");
    p.GeneraSentenciaSQL = true;
    posta(p);
    ASSERT_FALSE(p.HayError);
    // The statement names 39 of the 42 columns: IDDEPOSITO_DESTINO, IdOrigen and IdTecnico have no
    // value here and are left out, while others such as NroLote are written as NULL. Importe_S_Iva
    // is the price without its 21 % VAT: 10 / 1.21 = 8.2645 at four decimals.
    EXPECT_EQ(p.SQLTemp,
              "\rINSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdArticulo,"
              "Descripcion,NroLote,ControladoPor,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,"
              "IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,"
              "Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,"
              "ARTMONEDA,ARTCOTIZACION,EnComodato) VALUES ('RM  ','000100000001X',0,1,'14/12/2026','1   ','1   ','" +
                  kA1 +
                  "','Articulo A1',NULL,'',NULL,'UN  ',-2,-2,'UN  ','2001','9   ',10,8.2645,6,0,0,NULL,NULL,0,21,0,1,0,"
                  "0,0,'',10,'UN  ','1   ','1   ',1,0)\r");
    EXPECT_TRUE(movimientos("RM").empty());

    // A grid with no used line still ends with the entry's carriage return.
    grilla(1);
    ParametrosActualizaStock vacio = parametros("RM");
    vacio.GeneraSentenciaSQL = true;
    vacio.SQLTemp = "previo";
    posta(vacio);
    // The text already in SQLTemp is kept, since a caller can gather several entries in one batch.
    EXPECT_EQ(vacio.SQLTemp, "previo\r");
}

} // namespace
} // namespace kvo::test
