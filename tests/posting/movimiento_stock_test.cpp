// The V_MV_STOCK row: its columns in order, the ones left out, the value forms and the quantity.
#include "PostingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "posting/MovimientoStock.h"
#include "support/DemoDatabase.h"
#include <algorithm>
#include <cmath>

namespace kvo::test {
namespace {

class MovimientoStockTest : public PostingFixture {};

// A row with every column, values numbered so that a column out of place shows.
MovimientoStock completo()
{
    MovimientoStock m;
    m.TC = "'RM  '";
    m.IdComprobante = "'0001-0000010A'";
    m.IdComplemento = "0";
    m.Secuencia = "3";
    m.Fecha = "'14/12/2026'";
    m.IdCaja = "'1   '";
    m.IdDeposito = "'1   '";
    m.IDDEPOSITO_DESTINO = "'2   '";
    m.IdArticulo = "'A1'";
    m.Descripcion = "'Tornillo'";
    m.NroLote = "'L1'";
    m.ControladoPor = "'C'";
    m.IdOrigen = "'O1  '";
    m.NroSerie = "NULL";
    m.IdUnidad = "'UN  '";
    m.Cantidad = "-2.5";
    m.CantidadUD = "-2.5";
    m.IdUnidadBase = "'UN  '";
    m.CuentaProveedor = "'P1'";
    m.IdMotivoStock = "NULL";
    m.PrecioVenta = "21";
    m.Importe_S_Iva = "22";
    m.Costo = "23";
    m.Impuestos = "24";
    m.DtoItem = "25";
    m.Tc_Origen = "NULL";
    m.IdComprobante_Origen = "NULL";
    m.Id_Origen = "28";
    m.IVARI = "29";
    m.IVARNI = "30";
    m.IdTecnico = "'T1  '";
    m.EQUIV_UDBASE = "32";
    m.IDINSERT = "33";
    m.IDCOMPULSA = "34";
    m.Oferta = "35";
    m.IdVendedor = "'V1'";
    m.Importe_Ud = "37";
    m.Ud_Pr = "'UN  '";
    m.UNEGOCIO = "'U1  '";
    m.ARTMONEDA = "'1   '";
    m.ARTCOTIZACION = "1";
    m.EnComodato = "0";
    return m;
}

TEST_F(MovimientoStockTest, TheStatementListsTheFortyTwoColumnsInOrder)
{
    EXPECT_EQ(sentenciaMovimientoStock(completo()),
              "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
              "IDDEPOSITO_DESTINO,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,"
              "CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,"
              "DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,IdTecnico,EQUIV_UDBASE,IDINSERT,"
              "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato) VALUES "
              "('RM  ','0001-0000010A',0,3,'14/12/2026','1   ','1   ','2   ','A1','Tornillo','L1','C','O1  ',NULL,"
              "'UN  ',-2.5,-2.5,'UN  ','P1',NULL,21,22,23,24,25,NULL,NULL,28,29,30,'T1  ',32,33,34,35,'V1',37,"
              "'UN  ','U1  ','1   ',1,0)");
    // The database takes it, from a lot that holds it.
    existencia("A1", "1", "L1", 2.5);
    exec(sentenciaMovimientoStock(completo()));
    EXPECT_EQ(columnOf("SELECT Cantidad FROM V_MV_STOCK WHERE IDCOMPROBANTE = '0001-0000010A'"),
              std::vector<std::string>{"-2.5"});
}

TEST_F(MovimientoStockTest, OptionalColumnsAreLeftOutAndTheOthersKeepTheirOrder)
{
    MovimientoStock m = completo();
    m.IdComplemento.reset();
    m.IdCaja.reset();
    m.IDDEPOSITO_DESTINO.reset();
    m.IdOrigen.reset();
    m.CantidadUD.reset();
    m.CuentaProveedor.reset();
    m.IdTecnico.reset();
    const ParesCampoValor pares = paresMovimientoStock(m);
    std::string columnas;
    for (const auto& p : pares)
        columnas += p.Campo + ",";
    // The base unit goes out with CantidadUD.
    EXPECT_EQ(columnas, "TC,IdComprobante,Secuencia,Fecha,IdDeposito,IdArticulo,Descripcion,NroLote,ControladoPor,"
                        "NroSerie,IdUnidad,Cantidad,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
                        "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,"
                        "Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,");
    EXPECT_EQ(pares.size(), 34u);
}

TEST_F(MovimientoStockTest, ValueRulesOfTheLeadingColumns)
{
    const std::string largo(120, 'x');
    EXPECT_EQ(descripcionMovimiento("  " + largo + "  ", 100), "'" + std::string(100, 'x') + "'");
    // Cut first, then the apostrophes go: shorter than the limit.
    EXPECT_EQ(descripcionMovimiento("O'Brien's box", 9), "'OBriens'");
    EXPECT_EQ(descripcionMovimiento("Cañería", 4), "'Cañe'");

    struct Control {
        const char* propio;
        const char* aduana;
        const char* argumento;
        const char* literal;
    };
    for (const Control& k : {Control{" D'Or ", "A'1", "X", "'D''Or'"}, Control{"", " A'1 ", "X", "'A1'"},
                             Control{"  ", "", " X'Y ", "'XY'"}, Control{"", "", "", "''"}}) {
        SCOPED_TRACE(k.literal);
        EXPECT_EQ(controladoPorMovimiento(k.propio, k.aduana, k.argumento), k.literal);
    }

    EXPECT_EQ(origenMovimiento(" O1 ", "O2"), "'O1  '");
    EXPECT_EQ(origenMovimiento("  ", " O2 "), "'O2  '");
    EXPECT_EQ(origenMovimiento(" ", ""), std::nullopt);

    EXPECT_EQ(loteOSerieMovimiento("   "), "NULL");
    EXPECT_EQ(loteOSerieMovimiento("L1  "), "'L1  '");
    EXPECT_EQ(loteOSerieMovimiento("'; DROP TABLE x; --"), "'''; DROP TABLE x; --'");
    EXPECT_EQ(unidadMovimiento("  "), "NULL");
    EXPECT_EQ(unidadMovimiento(" kg "), "'kg  '");
    EXPECT_EQ(unidadMovimiento("K'G"), "'K''G '");

    EXPECT_EQ(literalImporte("2.5"), "2.5");
    EXPECT_EQ(literalImporte(-2.5), "-2.5");
    EXPECT_EQ(literalImporte(10.0), "10");
}

TEST_F(MovimientoStockTest, QuantityOfEachMovement)
{
    struct Caso {
        const char* nombre;
        CantidadLinea linea;
        int signo;
        double cantidad;
        bool anota;
    };
    // Line of 5 (unit UN, base UN, coefficient 1) unless a case says otherwise.
    auto linea = [](const char* lote, const char* serie, double item, int items, const char* talle = "",
                    const char* unidad = "UN", const char* coef = "1") {
        return CantidadLinea{"5", unidad, "UN", coef, talle, lote, serie, item, items};
    };
    const Caso casos[] = {
        {"in, blank size cell: the item", linea("L1", "", 2, 3), 1, 2, false},
        {"in, size NO, lot without serial of several", linea("L1", "", 2, 2, "NO"), 1, 1, false},
        {"in, size NO, single lot: the line", linea("L1", "", 5, 1, "no"), 1, 5, false},
        {"in, size NO, a serial: the item", linea("L1", "S1", 1, 5, "N"), 1, 1, false},
        {"in, size NO, no lot: the item", linea("", "", 5, 1, "0"), 1, 5, false},
        {"out, same unit: minus the item, noted", linea("L2", "", 3, 2), -1, -3, true},
        {"out, other unit and coefficient 2.5: minus the line", linea("L1", "", 2, 1, "", "CJ", "2.5"), -1, -5, false},
        {"out, other unit and coefficient 1: the item", linea("L1", "", 2, 1, "", "CJ", "1"), -1, -2, true},
        {"out, unit differs only in case: the item", linea("L1", "", 2, 1, "", "un", "3"), -1, -2, true},
        {"out, nothing and no item: minus the line", linea("", "", 0, 1), -1, -5, false},
        {"out of 2.5 without lots", CantidadLinea{"2.5", "UN", "UN", "1", "", "", "", 2.5, 1}, -1, -2.5, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        bool anota = !k.anota;
        EXPECT_DOUBLE_EQ(cantidadMovimiento(k.linea, k.signo, &anota), k.cantidad);
        EXPECT_EQ(anota, k.anota);
    }
    EXPECT_EQ(literalImporte(cantidadMovimiento(casos[10].linea, -1)), "-2.5");
}

TEST_F(MovimientoStockTest, ALinesMovementsAddUpToItsQuantity)
{
    // Incoming without size codes or serials, two distinct lots: one movement per unit, the lots
    // by position, then blank lots; the last takes what is left.
    for (const char* cantidad : {"5", "4.5", "2", "0.5", "-3"}) {
        SCOPED_TRACE(cantidad);
        const double fila = std::stod(cantidad);
        double total = 0;
        int nro = 1;
        for (;; ++nro) {
            const char* lote = nro == 1 ? "A" : nro == 2 ? "B" : "";
            const double q = cantidadMovimiento(CantidadLinea{cantidad, "UN", "UN", "1", "NO", lote, "", fila, 2, nro}, 1);
            EXPECT_LE(std::abs(q), std::max(1.0, std::abs(fila)));
            total += q;
            if (!(nro < fila))   // the item loop's own end
                break;
        }
        EXPECT_DOUBLE_EQ(total, fila);
    }

    struct Caso {
        const char* nombre;
        CantidadLinea linea;
        int signo;
        double cantidad;
    };
    const Caso casos[] = {
        {"out, other unit, several items: each its own",
         CantidadLinea{"5", "CJ", "UN", "2.5", "0", "L1", "", 2, 2, 1}, -1, -2},
        {"in, asks serials, lot without serial: one unit as given",
         CantidadLinea{"5", "UN", "UN", "1", "NO", "L1", "", 5, 2, 2, true}, 1, 1},
        {"transfer in: the item as it went out",
         CantidadLinea{"5", "UN", "UN", "1", "0", "L1", "", 2, 2, 1, false, true}, 1, 2},
        {"transfer in, other unit, one item: the line",
         CantidadLinea{"5", "CJ", "UN", "2.5", "0", "L1", "", 2, 1, 1, false, true}, 1, 5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        bool anota = true;
        EXPECT_DOUBLE_EQ(cantidadMovimiento(k.linea, k.signo, &anota), k.cantidad);
        EXPECT_FALSE(anota);
    }
}

} // namespace
} // namespace kvo::test
