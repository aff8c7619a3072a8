// The stock accounting entry: its statements, the movement types, the article side, the lines and
// their balance, the entry number and the row-by-row use of a posting.
#include "PostingFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "posting/AsientoStock.h"
#include "platform/GrillasComprobante.h"
#include "vouchers/Auditoria.h"
#include <map>
#include <set>

namespace kvo::test {
namespace {

namespace GA = GrillaArticulos;

// One grid line: article, quantity, unit cost (column 38) and price net of VAT (column 17).
struct Linea {
    std::string articulo;
    std::string cantidad;
    std::string costo;
    std::string precio = "0";
};

// A line of MV_ASIENTOS as read back.
struct Fila {
    std::string cuenta;
    int secuencia = 0;
    std::string lado;
    double importe = 0;
    double cabImporte = 0;
    long numero = 0;
    bool operator==(const Fila&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Fila& f)
{
    return os << f.cuenta << " #" << f.secuencia << ' ' << f.lado << ' ' << f.importe << " cab " << f.cabImporte
              << " nro " << f.numero;
}

class AsientoStockTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        exec("DELETE FROM MV_ASIENTOS");
        exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CUENTACONTABLEC) VALUES "
             "('A1', 'Tornillo', 10, '1.1.05.01'), ('A2', 'Tuerca', 4, '1.1.05.01'), "
             "('B1', 'Guante', 7, '1.1.05.02'), ('C1', 'Cinta', 5, '1.1.05.03'), ('N1', 'Muestra', 5, NULL)");
        sesionDeAsiento();
        gCaja = "1";
        gUNegocio = "   1";
    }

    static void llena(GridModel& g, const std::vector<Linea>& lineas, const std::string& nombre = "MSFlexGrid2")
    {
        g.setName(nombre);
        g.setCols(GA::AuxCosto + 1);
        g.setRows(static_cast<int>(lineas.size()) + 1);
        for (size_t i = 0; i < lineas.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.setTextMatrix(r, GA::IdArticulo, lineas[i].articulo);
            g.setTextMatrix(r, GA::Cantidad, lineas[i].cantidad);
            g.setTextMatrix(r, GA::AuxCosto, lineas[i].costo);
            g.setTextMatrix(r, GA::AuxPrecioSinIVA, lineas[i].precio);
        }
    }

    // One call as stock posting makes it, for the voucher tc 0001-00000077-X dated 14/12/2024.
    struct Llamada {
        std::string motivo = "5";
        std::string tc = "RM";
        std::string suc = "0001";
        std::string nro = "00000077";
        std::string letra = "X";
        bool esDebito = true;
        int16_t secuencia = 1;
        std::string texto;
    };

    Llamada genera(ClsCmnCptes& cmn, GridModel& g, const std::string& tc, int16_t tipoMov, int32_t fila = 0,
                   const std::string& motivo = "5")
    {
        Llamada l;
        l.tc = tc;
        l.motivo = motivo;
        l.esDebito = true;
        l.texto = cmn.GeneraAsientoStock(g, l.motivo, l.tc, l.suc, l.nro, l.letra, "14/12/2024", l.esDebito, tipoMov,
                                         fila, &l.secuencia);
        return l;
    }

    static std::vector<Fila> filas(const std::string& tc, const std::string& nro)
    {
        std::vector<Fila> out;
        ado::Recordset rs;
        gDB->AbrirRecordset("SELECT Cuenta, Secuencia, [DEBE-HABER] AS Lado, Importe, CABImporte, "
                            "[Numero Asiento] AS Nro FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND NUMERO = '" + nro +
                                "' ORDER BY Secuencia, Cuenta",
                            rs);
        while (!rs.Eof()) {
            out.push_back({rs.Fields("Cuenta").Value().toText(), static_cast<int>(rs.Fields("Secuencia").Value().toInt()),
                           rs.Fields("Lado").Value().toText(), rs.Fields("Importe").Value().toDouble(),
                           rs.Fields("CABImporte").Value().toDouble(), static_cast<long>(rs.Fields("Nro").Value().toInt())});
            rs.MoveNext();
        }
        gDB->CierraRecordset(rs);
        return out;
    }

    // Runs the statements and reads the entry back; the debits must equal the credits.
    static std::vector<Fila> graba(const Llamada& l)
    {
        gDB->EjecutaConsultaSQL(l.texto);
        std::vector<Fila> out = filas(l.tc, l.nro);
        double debe = 0;
        double haber = 0;
        for (const Fila& f : out)
            (f.lado == "D" ? debe : haber) += f.importe;
        EXPECT_DOUBLE_EQ(debe, haber) << l.texto;
        return out;
    }
};

TEST_F(AsientoStockTest, AWholeGridEntryOfADeliveryNoteWritesTwentyFourColumnsPerLine)
{
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"A1", "2", "10"}, {"B1", "1", "7.5"}});
    Llamada l = genera(cmn, g, "RM", 1);
    const std::string cabecera =
        "INSERT INTO MV_ASIENTOS (Cuenta,Secuencia,Mes_Operativo,[Numero Asiento],Fecha,FechaSubDiario,Detalle,TC,"
        "SUCURSAL,NUMERO,LETRA,PERIODO,Tipo_Reg,[DEBE-HABER],FechaHora_Grabacion,USUARIO_LOGEADO,Importe,Moneda,"
        "Cotizacion,CABImporte,CABCuenta,CABNombre,Unegocio,IdCajas) VALUES (";
    const std::string comunes = "'12','1','14/12/2024','14/12/2024','Entregas a clientes','RM','0001','00000077','X',"
                                "'2024','STK',";
    const std::string cola = "'14/12/2026 10:30:05','operador',";
    const std::string pie = ",'   1',1,27.5,'5.1.01.02','1','   1','1   ')";
    EXPECT_EQ(l.texto, "\r\n" + cabecera + "'5.1.01.02','1'," + comunes + "'D'," + cola + "27.5" + pie +
                           "\r\n" + cabecera + "'1.1.05.01','2'," + comunes + "'H'," + cola + "20" + pie +
                           "\r\n" + cabecera + "'1.1.05.02','3'," + comunes + "'H'," + cola + "7.5" + pie);
    EXPECT_EQ(l.motivo, "1");   // the motive of delivery notes
    EXPECT_TRUE(l.esDebito);
    EXPECT_EQ(l.secuencia, 4);
    EXPECT_EQ(cmn.ultimoNroAsiento(), 1);
    EXPECT_EQ(graba(l).size(), 3u);
}

TEST_F(AsientoStockTest, TheCostOfGoodsSoldIsACmvVoucherOfItsOwnNamingTheInvoice)
{
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"A1", "3", "10"}});
    Llamada l;
    l.tc = "FC";
    l.motivo = "1";
    l.nro = "00000123";
    l.letra = "A";
    gCaja = " ";
    gUNegocio = "null";
    l.texto = cmn.GeneraAsientoStock(g, l.motivo, l.tc, l.suc, l.nro, l.letra, "14/12/2024", l.esDebito, 99, 0,
                                     &l.secuencia);
    EXPECT_EQ(l.tc, "CMV");
    EXPECT_EQ(l.suc + l.nro + l.letra, "000100000001X");   // the book's next number
    const std::string valores = "'12','1','14/12/2024','14/12/2024','Venta de mercaderías','CMV','0001','00000001',"
                                "'X','2024','STK',";
    const std::string cola = "'14/12/2026 10:30:05','operador',30,'   1',1,30,'5.1.01.01','1',null,NULL,'FC  ',"
                             "'000100000123A')";
    EXPECT_EQ(l.texto,
              "\r\nINSERT INTO MV_ASIENTOS (Cuenta,Secuencia,Mes_Operativo,[Numero Asiento],Fecha,FechaSubDiario,"
              "Detalle,TC,SUCURSAL,NUMERO,LETRA,PERIODO,Tipo_Reg,[DEBE-HABER],FechaHora_Grabacion,USUARIO_LOGEADO,"
              "Importe,Moneda,Cotizacion,CABImporte,CABCuenta,CABNombre,Unegocio,IdCajas,TC_ORIGEN,CPTE_ORIGEN) "
              "VALUES ('5.1.01.01','1'," + valores + "'D'," + cola +
              "\r\nINSERT INTO MV_ASIENTOS (Cuenta,Secuencia,Mes_Operativo,[Numero Asiento],Fecha,FechaSubDiario,"
              "Detalle,TC,SUCURSAL,NUMERO,LETRA,PERIODO,Tipo_Reg,[DEBE-HABER],FechaHora_Grabacion,USUARIO_LOGEADO,"
              "Importe,Moneda,Cotizacion,CABImporte,CABCuenta,CABNombre,Unegocio,IdCajas,TC_ORIGEN,CPTE_ORIGEN) "
              "VALUES ('1.1.05.01','2'," + valores + "'H'," + cola);
    EXPECT_EQ(graba(l).size(), 2u);

    // The same invoice again: its cost is booked already.
    user_->expectMessage("El comprobante ya ha Sido Cargado. Asiento 12 - 000001");
    Llamada otra;
    otra.tc = "FC";
    otra.nro = "00000123";
    otra.letra = "A";
    otra.motivo = "1";
    EXPECT_EQ(cmn.GeneraAsientoStock(g, otra.motivo, otra.tc, otra.suc, otra.nro, otra.letra, "14/12/2024",
                                     otra.esDebito, 99, 0, &otra.secuencia),
              "");
    EXPECT_TRUE(user_->allAnswered());
}

// What each movement type decides: whether there is an entry, its side, the motive and the cost.
TEST_F(AsientoStockTest, EachMovementTypeChoosesTheMotiveTheSideAndTheCostColumn)
{
    struct Caso {
        int16_t tipoMov;
        std::string tc;
        std::string grilla;
        bool hay;
        bool esDebito;
        std::string motivo;      // after the call
        double importe;          // of the contra line: 2 x 10 at cost, 2 x 3 at the price net of VAT
    };
    const std::vector<Caso> casos = {
        {1, "RM", "", true, true, "1", 20},
        {2, "RM", "", true, true, "2", 20},
        {3, "RM", "", true, true, "3", 20},
        {4, "IR", "", true, false, "3", 20},
        {5, "IR", "", true, false, "4", 6},
        {1, "RM", "msflexgriddif", true, false, "5", 20},
        {4, "IR", "MSFlexGridDif", true, true, "5", 20},
        {5, "IR", "MSFLEXGRIDDIF", true, true, "5", 6},
        {0, "RMC", "", true, false, "4", 6},
        {0, "AJP", "", true, false, "5", 20},
        {0, "AJP", "MSFlexGridDif", true, false, "5", 20},
        {0, "AJN", "", true, true, "5", 20},
        {0, "RM", "", true, true, "5", 20},      // an exit by the voucher's sign
        {0, "FC", "", false, true, "5", 0},
        {0, "TKFC", "", false, true, "5", 0},
        {1, "NCP", "", false, true, "5", 0},
        {99, "FCC", "", false, true, "1", 0},
        {99, "NCP", "", false, true, "1", 0},
        {99, "FC", "", true, true, "1", 20},
        {99, "NC", "", true, false, "1", 20},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipoMov) + " " + c.tc + " " + c.grilla);
        exec("DELETE FROM MV_ASIENTOS");
        ClsCmnCptes cmn;
        GridModel g;
    llena(g, {{"A1", "2", "10", "3"}}, c.grilla.empty() ? "MSFlexGrid2" : c.grilla);
        Llamada l;
        l.tc = c.tc;
        l.nro = "0000010" + std::to_string(n++ % 10);
        l.motivo = c.tipoMov == 99 ? "1" : "5";
        l.texto = cmn.GeneraAsientoStock(g, l.motivo, l.tc, l.suc, l.nro, l.letra, "14/12/2024", l.esDebito,
                                         c.tipoMov, 0, &l.secuencia);
        EXPECT_EQ(!l.texto.empty(), c.hay);
        EXPECT_EQ(l.motivo, c.motivo);
        if (!c.hay) {
            EXPECT_EQ(l.secuencia, 1);
            continue;
        }
        EXPECT_EQ(l.esDebito, c.esDebito);
        const std::vector<Fila> lineas = graba(l);
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_EQ(lineas[0].lado, c.esDebito ? "D" : "H");
        EXPECT_DOUBLE_EQ(lineas[0].importe, c.importe);
    }
}

TEST_F(AsientoStockTest, ArticlesAreGroupedByAccountAndThoseWithoutOneAreLeftOut)
{
    ClsCmnCptes cmn;
    // A2 carries no cost: its stock moves at the master's 4.
    GridModel g;
    llena(g, {{"A1", "2", "10"}, {"N1", "1", "5"}, {"A1", "1", "10"}, {"A2", "3", "0"}, {"", "", ""}});
    Llamada l = genera(cmn, g, "RM", 1);
    EXPECT_EQ(graba(l), (std::vector<Fila>{{"5.1.01.02", 1, "D", 42, 42, 1}, {"1.1.05.01", 2, "H", 42, 42, 1}}));
    EXPECT_EQ(l.secuencia, 3);
}

TEST_F(AsientoStockTest, AGridOfMoreArticlesThanOneQueryHoldsIsPostedWhole)
{
    std::string valores;
    std::vector<Linea> lineas;
    for (int i = 0; i < 1200; ++i) {
        const std::string codigo = "M" + std::to_string(i);
        valores += (i ? ", ('" : "('") + codigo + "', 1, '" + (i % 2 ? "1.1.05.01" : "1.1.05.02") + "')";
        lineas.push_back({codigo, "1", "0"});
    }
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, COSTO, CUENTACONTABLEC) VALUES " + valores);
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, lineas);
    Llamada l = genera(cmn, g, "RM", 1);
    EXPECT_EQ(graba(l), (std::vector<Fila>{{"5.1.01.02", 1, "D", 1200, 1200, 1},
                                           {"1.1.05.01", 2, "H", 600, 1200, 1},
                                           {"1.1.05.02", 3, "H", 600, 1200, 1}}));
}

// Sums below zero change side, so every entry balances (graba checks it): an account, the total.
TEST_F(AsientoStockTest, SumsBelowZeroGoPositiveOnTheOtherSide)
{
    ClsCmnCptes cmn;
    GridModel negativa;
    llena(negativa, {{"A1", "2", "10"}, {"B1", "-3", "7"}});
    Llamada l = genera(cmn, negativa, "RM", 1);
    EXPECT_EQ(graba(l), (std::vector<Fila>{{"5.1.01.02", 1, "H", 1, 1, 1},
                                           {"1.1.05.01", 2, "H", 20, 1, 1},
                                           {"1.1.05.02", 3, "D", 21, 1, 1}}));

}

TEST_F(AsientoStockTest, ALineOfZeroUsesUpItsSequenceNumber)
{
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"A1", "2", "10"}, {"B1", "1", "7"}, {"C1", "1", "5"}, {"B1", "-1", "7"}});
    Llamada l = genera(cmn, g, "RM", 1);
    const std::vector<Fila> lineas = graba(l);
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lineas[0].secuencia, 1);
    EXPECT_EQ(lineas[1].secuencia, 2);
    EXPECT_EQ(lineas[2].secuencia, 4);
    EXPECT_EQ(l.secuencia, 5);
}

TEST_F(AsientoStockTest, EveryWholeGridEntryAsksForItsNumber)
{
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"A1", "1", "10"}});
    Llamada primero = genera(cmn, g, "RM", 1);
    graba(primero);
    // Another workstation books entry 5 of the register meanwhile.
    exec("INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], TC, SUCURSAL, NUMERO, LETRA, "
         "PERIODO, Tipo_Reg, [DEBE-HABER], Importe) VALUES ('1.1.05.01', 1, 12, 5, 'AJN', '0001', '00000001', 'X', "
         "2024, 'STK', 'D', 1)");
    Llamada segundo;
    segundo.nro = "00000078";
    segundo.texto = cmn.GeneraAsientoStock(g, segundo.motivo, segundo.tc, segundo.suc, segundo.nro, segundo.letra,
                                           "14/12/2024", segundo.esDebito, 1, 0, &segundo.secuencia);
    const std::vector<Fila> lineas = graba(segundo);
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas[0].numero, 6);
}

// Row-by-row as direct posting calls it: rows 2, 3 and 4 (row 1 not used), each run before the next.
TEST_F(AsientoStockTest, RowByRowAddsToOneEntryWhoseLinesCarryItsTotal)
{
    exec("INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], TC, SUCURSAL, NUMERO, LETRA, "
         "PERIODO, Tipo_Reg, [DEBE-HABER], Importe) VALUES ('1.1.05.01', 1, 12, 8, 'AJN', '0001', '00000001', 'X', "
         "2024, 'STK', 'D', 1)");
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"", "", ""}, {"A1", "2", "10"}, {"A2", "1", "4"}, {"B1", "1", "7"}});
    cmn.beginStockEntry();
    std::vector<std::string> textos;
    for (int fila : {2, 3, 4}) {
        Llamada l = genera(cmn, g, "RM", 0, fila, "1");
        EXPECT_EQ(l.secuencia, 3);
        graba(l);
        textos.push_back(l.texto);
    }
    EXPECT_NE(textos[1].find("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 4 WHERE TC = 'RM  ' AND SUCURSAL = '0001' "
                             "AND NUMERO = '00000077' AND LETRA = 'X' AND CUENTA = '5.1.01.02' AND [DEBE-HABER] = 'D'"),
              std::string::npos);
    EXPECT_EQ(textos[1].find("INSERT"), std::string::npos);
    EXPECT_NE(textos[2].find("INSERT"), std::string::npos);   // the new account
    const std::vector<Fila> entrada = filas("RM", "00000077");
    EXPECT_EQ(entrada, (std::vector<Fila>{{"5.1.01.02", 1, "D", 31, 31, 9},
                                          {"1.1.05.01", 2, "H", 24, 31, 9},
                                          {"1.1.05.02", 2, "H", 7, 31, 9}}));

    // Posting the voucher again adds nothing, and says so once.
    user_->expectMessage("El comprobante ya ha Sido Cargado. Asiento 12 - 000009");
    cmn.beginStockEntry();
    for (int fila : {2, 3, 4})
        EXPECT_EQ(genera(cmn, g, "RM", 0, fila, "1").texto, "");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("RM", "00000077"), entrada);
}

// Row by row, a line is added to the voucher's line of its account and side whatever the case of
// the account, an apostrophe in it, and the voucher type padded to its width; the check is one
// text for every line.
TEST_F(AsientoStockTest, RowByRowFindsTheLineOfItsAccountInAnyCaseWithOneCheckText)
{
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CUENTACONTABLEC) VALUES "
         "('D1', 'Mecha', 3, '1.1.O''A'), ('D2', 'Lija', 2, '1.1.o''a')");
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"D1", "2", "3"}, {"D2", "1", "2"}, {"A1", "1", "10"}});
    std::set<std::string> textos;
    std::vector<std::string> llamadas;
    {
        const SentenciasVistas vistas([&](const std::string& sql) {
            if (sqltext::containsNoCase(sql, "SELECT * FROM MV_ASIENTOS") && sqltext::containsNoCase(sql, "CUENTA ="))
                textos.insert(sql);
        });
        cmn.beginStockEntry();
        for (int fila : {1, 2, 3}) {
            Llamada l = genera(cmn, g, "RM", 0, fila, "1");
            graba(l);
            llamadas.push_back(l.texto);
        }
    }
    EXPECT_EQ(textos.size(), 1u);
    EXPECT_EQ(llamadas[1].find("INSERT"), std::string::npos) << llamadas[1];
    EXPECT_EQ(filas("RM", "00000077"), (std::vector<Fila>{{"5.1.01.02", 1, "D", 18, 18, 1},
                                                           {"1.1.05.01", 2, "H", 10, 18, 1},
                                                           {"1.1.O'A", 2, "H", 8, 18, 1}}));
}

// A direct posting runs a row-by-row entry's statements one by one, its updates' amount and keys
// bound: the lines it stores are those its written-in texts stored, byte for byte (type and
// value), with amounts of four decimals, of one, and whole.
TEST_F(AsientoStockTest, RowByRowBoundUpdatesStoreWhatTheWrittenTextsStored)
{
    ClsCmnCptes cmn;
    struct Caso {
        std::vector<Linea> lineas;
        size_t conValores;   // each row's total, and the updates of the rows after the first of a line
        std::string lineas_guardadas;
    };
    const Caso casos[] = {
        {{{"A1", "3", "0.1"}, {"A2", "1", "4.0001"}, {"a1", "7", "12.3456"}, {"B1", "2", "7.5"}, {"A2", "1", "4"},
          {"b1", "1", "0.0003"}},
         6 + 5 + 4,
         "5.1.01.02|1|D|real|109.7196|real|109.7196\n1.1.05.01|2|H|real|94.7193|real|109.7196\n"
         "1.1.05.02|2|H|real|15.0003|real|109.7196\n"},
        {{{"C1", "2", "5"}, {"c1", "1", "5"}, {"A1", "1", "10"}},
         3 + 2 + 1,
         "5.1.01.02|1|D|integer|25|integer|25\n1.1.05.01|2|H|integer|10|integer|25\n"
         "1.1.05.03|2|H|integer|15|integer|25\n"},
    };
    for (const Caso& caso : casos) {
        GridModel g;
        llena(g, caso.lineas);
        std::map<bool, std::string> guardado;
        for (const bool ligadas : {false, true}) {
            SCOPED_TRACE(ligadas ? "bound" : "written in");
            exec("DELETE FROM MV_ASIENTOS");
            EstadoAsientoStock estado;
            size_t conValores = 0;
            for (int fila = 1; fila < g.Rows(); ++fila) {
                std::string motivo = "1", tc = "RM", suc = "0001", nro = "00000077", letra = "X";
                bool esDebito = true;
                int16_t secuencia = 1;
                const std::vector<Consulta> sentencias = generaAsientoStock(
                    estado, true, g, motivo, tc, suc, nro, letra, "14/12/2024", esDebito, 0, fila, secuencia,
                    [&](const std::string& t) { return cmn.ObtieneSignoComprobante(t, false); }, ligadas);
                ASSERT_FALSE(sentencias.empty());
                for (const Consulta& c : sentencias)
                    conValores += c.valores.empty() ? 0 : 1;
                if (!ligadas) {
                    gDB->EjecutaConsultaSQL(textoAsiento(sentencias));
                    continue;
                }
                for (const Consulta& c : sentencias) {
                    gDB->EjecutaConsultaSQL(c.texto, c.valores);
                    ASSERT_EQ(gDB->gCnn.Errors().Count(), 0) << c.texto;
                }
            }
            EXPECT_EQ(conValores, ligadas ? caso.conValores : 0u);
            ado::Recordset rs;
            gDB->AbrirRecordset("SELECT Cuenta || '|' || Secuencia || '|' || [DEBE-HABER] || '|' || typeof(Importe) "
                                "|| '|' || quote(Importe) || '|' || typeof(CABImporte) || '|' || quote(CABImporte) "
                                "AS f FROM MV_ASIENTOS ORDER BY Secuencia, Cuenta, [DEBE-HABER]",
                                rs);
            for (; !rs.Eof(); rs.MoveNext())
                guardado[ligadas] += rs.Fields("f").Value().toText() + "\n";
            gDB->CierraRecordset(rs);
        }
        EXPECT_EQ(guardado[true], guardado[false]);
        EXPECT_EQ(guardado[false], caso.lineas_guardadas);
    }
}

// Within one posting the rows of its voucher read the voucher type's sign, their motive's contra
// account and the register once, and the next posting reads them afresh: a motive's account
// changed between two postings is the one the second writes. A row of another motive, one after a
// call for another voucher, or one after a read that failed, reads again.
TEST_F(AsientoStockTest, RowByRowReadsTheTypeTheMotiveAndTheRegisterOncePerPosting)
{
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"", "", ""}, {"A1", "2", "10"}, {"A2", "1", "4"}, {"B1", "1", "7"}, {"C1", "1", "5"}});
    const std::vector<std::string> lecturas = {"FROM V_TA_CPTE", "FROM V_TA_MOTIVOSTOCK",
                                               "FROM MA_SUBDIARIOSCOMPROBANTES", "FROM MA_SUBDIARIOS "};
    std::map<std::string, int> veces;
    std::set<std::string> textosArticulo;   // the texts that read the articles' accounts and costs
    // One posting of voucher 81 (or of the one named): its rows with their motives.
    struct Llamado {
        int fila;
        std::string motivo;
        std::string nro = "00000081";
    };
    auto postea = [&](const std::vector<Llamado>& llamados) {
        veces.clear();
        textosArticulo.clear();
        const SentenciasVistas vistas([&](const std::string& sql) {
            for (const std::string& t : lecturas)
                if (sqltext::containsNoCase(sql, t))
                    ++veces[t];
            if (sqltext::containsNoCase(sql, "from v_ma_articulos"))
                textosArticulo.insert(sql);
        });
        cmn.beginStockEntry();
        for (const Llamado& ll : llamados) {
            Llamada l;
            l.motivo = ll.motivo;
            l.nro = ll.nro;
            l.texto = cmn.GeneraAsientoStock(g, l.motivo, l.tc, l.suc, l.nro, l.letra, "14/12/2024", l.esDebito, 0,
                                             ll.fila, &l.secuencia);
            graba(l);
        }
    };

    postea({{2, "1"}, {3, "1"}, {4, "1"}});
    for (const std::string& t : lecturas)
        EXPECT_EQ(veces[t], 1) << t;
    EXPECT_EQ(textosArticulo.size(), 2u);   // each article's codes bound: one text each for every row
    EXPECT_EQ(filas("RM", "00000081"), (std::vector<Fila>{{"5.1.01.02", 1, "D", 31, 31, 1},
                                                           {"1.1.05.01", 2, "H", 24, 31, 1},
                                                           {"1.1.05.02", 2, "H", 7, 31, 1}}));

    // The voucher posted again after its entry was taken away, its motive's account changed.
    exec("DELETE FROM MV_ASIENTOS");
    exec("UPDATE V_TA_MOTIVOSTOCK SET CUENTACONTABLE = '5.1.01.08' WHERE IDMOTIVOSTOCK = '1'");
    postea({{5, "5"}, {2, "1"}, {3, "1"}});
    EXPECT_EQ(veces["FROM V_TA_CPTE"], 1);
    EXPECT_EQ(veces["FROM V_TA_MOTIVOSTOCK"], 2);
    EXPECT_EQ(filas("RM", "00000081"), (std::vector<Fila>{{"5.1.01.08", 1, "D", 24, 29, 1},
                                                           {"5.1.09.01", 1, "D", 5, 29, 1},
                                                           {"1.1.05.01", 2, "H", 24, 29, 1},
                                                           {"1.1.05.03", 2, "H", 5, 29, 1}}));

    // A call for another voucher (whose motive has no row) between two rows of this one.
    exec("DELETE FROM MV_ASIENTOS");
    postea({{2, "1"}, {3, "7", "00000082"}, {4, "1"}});
    EXPECT_EQ(veces["FROM V_TA_CPTE"], 3);
    EXPECT_EQ(filas("RM", "00000082"), std::vector<Fila>{});
    EXPECT_EQ(filas("RM", "00000081"), (std::vector<Fila>{{"5.1.01.08", 1, "D", 27, 27, 1},
                                                           {"1.1.05.01", 2, "H", 20, 27, 1},
                                                           {"1.1.05.02", 2, "H", 7, 27, 1}}));

    // A motive whose read failed, the user going on past it, is read again by the next row.
    cmn.beginStockEntry();
    graba(genera(cmn, g, "RM", 0, 2, "1"));
    exec("ALTER TABLE V_TA_MOTIVOSTOCK RENAME TO V_TA_MOTIVOSTOCK_FUERA");
    user_->expectMessage("Invalid object name");
    user_->expectMessage("(3704)", 5);
    EXPECT_EQ(genera(cmn, g, "RM", 0, 3, "5").texto, "");
    EXPECT_TRUE(user_->allAnswered());
    exec("ALTER TABLE V_TA_MOTIVOSTOCK_FUERA RENAME TO V_TA_MOTIVOSTOCK");
    graba(genera(cmn, g, "RM", 0, 4, "5"));
    EXPECT_EQ(filas("RM", "00000077"), (std::vector<Fila>{{"5.1.01.08", 1, "D", 20, 27, 2},
                                                           {"5.1.09.01", 1, "D", 7, 27, 2},
                                                           {"1.1.05.01", 2, "H", 20, 27, 2},
                                                           {"1.1.05.02", 2, "H", 7, 27, 2}}));

    // A whole-grid entry of the same voucher by the same object reads them again.
    exec("DELETE FROM MV_ASIENTOS");
    exec("UPDATE V_TA_MOTIVOSTOCK SET CUENTACONTABLE = '5.1.01.07' WHERE IDMOTIVOSTOCK = '1'");
    Llamada l;
    l.motivo = "1";
    l.nro = "00000081";
    l.texto = cmn.GeneraAsientoStock(g, l.motivo, l.tc, l.suc, l.nro, l.letra, "14/12/2024", l.esDebito, 0, 0,
                                     &l.secuencia);
    EXPECT_EQ(graba(l).front().cuenta, "5.1.01.07");
}

// An article is found by its code in any case and with an apostrophe in it, its cost taken from
// the master when the line has none, in a whole-grid entry as row by row.
TEST_F(AsientoStockTest, ArticlesAreFoundByTheirCodeInAnyCaseAndWithAnApostrophe)
{
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CUENTACONTABLEC) VALUES "
         "('O''B1', 'Broca', 3, '1.1.05.04')");
    GridModel g;
    llena(g, {{"a1", "1", "0"}, {"o'b1", "2", "0"}});
    for (const bool porFila : {false, true}) {
        SCOPED_TRACE(porFila ? "row by row" : "whole grid");
        // A whole-grid entry numbers each article line; row by row a row's lines share one.
        const std::vector<Fila> esperada = {{"5.1.09.01", 1, "D", 16, 16, 1},
                                            {"1.1.05.01", 2, "H", 10, 16, 1},
                                            {"1.1.05.04", porFila ? 2 : 3, "H", 6, 16, 1}};
        exec("DELETE FROM MV_ASIENTOS");
        ClsCmnCptes cmn;
        cmn.beginStockEntry();
        for (const int fila : porFila ? std::vector<int>{1, 2} : std::vector<int>{0})
            graba(genera(cmn, g, "AJN", 0, fila));
        EXPECT_EQ(filas("AJN", "00000077"), esperada);
    }

    // An article table that cannot be read is an error put to the user, who leaves: no entry.
    exec("DELETE FROM MV_ASIENTOS");
    exec("ALTER TABLE V_MA_ARTICULOS RENAME TO V_MA_ARTICULOS_FUERA");
    user_->expectMessage("Invalid object name");
    user_->expectMessage("(3704)", 3);
    ClsCmnCptes cmn;
    EXPECT_EQ(genera(cmn, g, "AJN", 0).texto, "");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(filas("AJN", "00000077").empty());
}

TEST_F(AsientoStockTest, WithoutTheSettingOrAnAccountThereIsNoEntry)
{
    GridModel g;
    llena(g, {{"A1", "1", "10"}});
    {
        // The sale motive 2 has no cost-of-goods-sold account.
        ClsCmnCptes cmn;
        user_->expectMessage("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta");
        Llamada l;
        l.tc = "FC";
        l.motivo = "2";
        EXPECT_EQ(cmn.GeneraAsientoStock(g, l.motivo, l.tc, l.suc, l.nro, l.letra, "14/12/2024", l.esDebito, 99, 0,
                                         &l.secuencia),
                  "");
        EXPECT_TRUE(user_->allAnswered());
        // Motive 9 has no account: no entry, no message.
        EXPECT_EQ(genera(cmn, g, "AJN", 0, 0, "9").texto, "");
        // A register type that reads empty: no entry, and the operator is told.
        exec("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('', 'Sin registro')");
        exec("UPDATE MA_SUBDIARIOSCOMPROBANTES SET Subdiario = '' WHERE TC = 'VS'");
        user_->expectMessage("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                             "configuración y vuelva a intentarlo");
        EXPECT_EQ(genera(cmn, g, "VS", 0).texto, "");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
    }
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'AsientosXStock'");
    ClsCmnCptes cmn;
    Llamada l = genera(cmn, g, "RM", 1, 0, "O'5");
    EXPECT_EQ(l.texto, "");
    EXPECT_EQ(l.secuencia, 1);
    EXPECT_EQ(l.motivo, "O'5");
}

TEST_F(AsientoStockTest, ApostrophesInTheValuesAreDoubled)
{
    exec("UPDATE V_TA_MOTIVOSTOCK SET DESCRIPCION = 'Entregas a O''Brien', CUENTACONTABLE = '5.1''01' "
         "WHERE IDMotivoStock = '5'");
    gUsuarioLogeado = "d'angelo";
    ClsCmnCptes cmn;
    GridModel g;
    llena(g, {{"A1", "1", "10"}});
    Llamada l = genera(cmn, g, "AJN", 0, 0, "'5'");
    EXPECT_EQ(l.motivo, "5");
    EXPECT_NE(l.texto.find("'Entregas a O''Brien'"), std::string::npos);
    EXPECT_NE(l.texto.find("'d''angelo'"), std::string::npos);
    const std::vector<Fila> lineas = graba(l);
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].cuenta, "5.1'01");
}

} // namespace
} // namespace kvo::test
