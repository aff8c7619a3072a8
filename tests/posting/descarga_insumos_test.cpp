// The recipe components a stock posting discharges: the components voucher's rows and numbering
// in a batch, the entry after them, where lots are taken, the percentage recipe's signs, the
// postings that discharge nothing, and that a failure leaves nothing.
#include "ActualizaStockFixture.h"
#include "app/SessionValues.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/GrillasComprobante.h"
#include "support/LocaleScope.h"
#include "stock/ModStock.h"
#include "vouchers/Auditoria.h"
#include <sqlite3.h>
#include <algorithm>
#include <map>
#include <set>

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

std::string clave25(const std::string& codigo)
{
    return codigo + std::string(25 - codigo.size(), ' ');
}

// Every cell of every table of the database in file `archivo`, as "table column kind bytes", row by
// row in each table's order: what reads the same may still differ here (a number's eight bytes, a
// text's own).
std::vector<std::string> contenido(const std::string& archivo)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> tablas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    std::vector<std::string> celdas;
    for (const std::string& tabla : tablas) {
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + tabla + "\" ORDER BY rowid").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                celdas.push_back(tabla + " " + celdaGuardada(st, c));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return celdas;
}

// The database in file `desde` written over the one in file `hacia`, page by page, as another
// connection writes it.
void copia(const std::string& desde, const std::string& hacia)
{
    sqlite3 *origen = nullptr, *destino = nullptr;
    sqlite3_open_v2(desde.c_str(), &origen, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(hacia.c_str(), &destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(destino, "main", origen, "main");
    ASSERT_NE(b, nullptr) << sqlite3_errmsg(destino);
    EXPECT_EQ(sqlite3_backup_step(b, -1), SQLITE_DONE);
    EXPECT_EQ(sqlite3_backup_finish(b), SQLITE_OK);
    sqlite3_close(origen);
    sqlite3_close(destino);
}

class DescargaInsumosTest : public ActualizaStockFixture {
protected:
    void SetUp() override
    {
        ActualizaStockFixture::SetUp();
        exec("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('SPL', 1, 'STOCK', 'S')");
        exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTAPROVEEDOR, COSTO, CUENTACONTABLEC) VALUES "
             "('P1', 'Canasta', '2101', 10, '1.1.05.01'), ('P2', 'Mezcla', '2102', 4, '1.1.05.01'), "
             "('P3', 'Caja regalo', '2103', 5, '1.1.05.01'), ('C1', 'Taza d''Oro', '2201', 2.5, NULL), "
             "('C2', 'Te', NULL, 1.25, NULL), ('C3', 'Concentrado', '2203', 3, NULL), ('C4', 'Agua', '2204', 0.1, NULL)");
        exec("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES "
             "('P1', 'C1', 'UN', 2), ('P1', 'C2', 'UN', 0.5), ('P2', 'C3', 'LT', 30), ('P2', 'C4', 'LT', 70), "
             "('P3', '*Cinta d''Oro', NULL, 1), ('P3', '*', 'UN', 2)");
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO LIKE 'C%'");
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
             "('C1', '1', 'L02', NULL, NULL, 4), ('C1', '1', 'L01', NULL, NULL, 3), ('C1', '2', 'L05', NULL, NULL, 10)");
        config("DescargaInsumosProduccion", "NO");
        config("MotivoStockDefault", "1");   // deliveries, with their contra account
        exec("DELETE FROM MV_ASIENTOS");
        sesionDeAsiento();
    }

    // A line of a percentage recipe: 2 boxes of 5 units, 10 units in the base unit.
    void lineaPorcentaje(int fila, const std::string& codigo)
    {
        linea(fila, codigo, "2");
        celda(fila, IdUnidad, "CJ");
        celda(fila, AuxCoeficiente, "5");
        celda(fila, AuxCantidadUD, "10");
        celda(fila, Aux_InsumosPorPorcentaje, "-1");
    }
    // A delivery note of four lines, each recipe of its own kind.
    void grillaDeRecetas()
    {
        grilla(4);
        linea(1, "P1", "3");        // C1 6 out of lots L01 3 and L02 3; C2 1.5 without lots
        lineaPorcentaje(2, "P2");   // C3 30% and C4 70% of 10
        linea(3, "A2", "1");        // no recipe
        linea(4, "P3", "1");        // free components
    }
    std::string ultimoNroPE() { return columna("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'").at(0); }
    std::vector<std::string> idsPE() { return columna("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_STOCK WHERE TC = 'PE'"); }
    // The components voucher's rows as "article|lot|warehouse|quantity" in sequence order.
    std::vector<std::string> filasPE()
    {
        return columna("SELECT TRIM(IdArticulo) || '|' || IFNULL(TRIM(NroLote), '') || '|' || TRIM(IdDeposito) || '|' "
                       "|| printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = 'PE' ORDER BY Secuencia");
    }
    std::string asientos() { return columna("SELECT COUNT(*) FROM MV_ASIENTOS").at(0); }
};

TEST_F(DescargaInsumosTest, BatchTextOfADeliveryNoteWithRecipes)
{
    grillaDeRecetas();
    ParametrosActualizaStock p = parametros("RM");
    p.GeneraSentenciaSQL = true;
    const std::string libro = ultimoNroPE();
    posta(p);
    ASSERT_FALSE(p.HayError);

    const std::string cabecera =
        "\rINSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,Descripcion,";
    const std::string pe = "('PE  ','000100000001X',0,";
    const std::string origen = ",'RM','000100000001X',";
    const std::string componentes =
        cabecera + "NroLote,IdUnidad,Cantidad,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,"
                   "IdComprobante_Origen,ControladoPor) VALUES " + pe + "1,'14/12/2026','1   ','" + clave25("C1") +
        "','Taza dOro','" + clave25("L01") + "','UN  ',-3,'2201','1   ',0,0,2.5" + origen + "'P1')" +
        cabecera + "NroLote,IdUnidad,Cantidad,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,"
                   "IdComprobante_Origen,ControladoPor) VALUES " + pe + "2,'14/12/2026','1   ','" + clave25("C1") +
        "','Taza dOro','" + clave25("L02") + "','UN  ',-3,'2201','1   ',0,0,2.5" + origen + "'P1')" +
        cabecera + "IdUnidad,Cantidad,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,"
                   "ControladoPor) VALUES " + pe + "3,'14/12/2026','1   ','" + clave25("C2") +
        "','Te','UN  ',-1.5,'1   ',0,0,1.25" + origen + "'P1')" +
        // The made article comes in against the delivery, with its unit and cost from the line.
        cabecera + "IdUnidad,Cantidad,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,"
                   "IdComprobante_Origen,ControladoPor) VALUES " + pe + "4,'14/12/2026','1   ','" + clave25("P2") +
        "','Articulo P2','CJ  ',2,'2102','1   ',0,0,6" + origen + "'P2')" +
        cabecera + "IdUnidad,Cantidad,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,"
                   "IdComprobante_Origen,ControladoPor) VALUES " + pe + "5,'14/12/2026','1   ','" + clave25("C3") +
        "','Concentrado','LT  ',-3,'2102','1   ',0,0,3" + origen + "'P2')" +
        cabecera + "IdUnidad,Cantidad,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,"
                   "IdComprobante_Origen,ControladoPor) VALUES " + pe + "6,'14/12/2026','1   ','" + clave25("C4") +
        "','Agua','LT  ',-7,'2102','1   ',0,0,0.1" + origen + "'P2')" +
        cabecera + "IdUnidad,Cantidad,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,"
                   "ControladoPor) VALUES " + pe + "7,'14/12/2026','1   ','" + clave25("*") +
        "','','UN  ',-2,'1   ',0,0,0" + origen + "'P3')" +
        cabecera + "IdUnidad,Cantidad,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,"
                   "ControladoPor) VALUES " + pe + "8,'14/12/2026','1   ','" + clave25("*") +
        "','Cinta d''Oro',NULL,-1,'1   ',0,0,0" + origen + "'P3')" +
        // The number used is recorded in the book, written as the whole number it was read as.
        "\r UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = 'PE  ' AND TALONARIO=1 AND (X_ULTIMO_NRO IS NULL OR "
        "X_ULTIMO_NRO < 2)";

    const size_t inicio = p.SQLTemp.find(cabecera + "NroLote");
    ASSERT_NE(inicio, std::string::npos);
    // Before them, the four article movements only.
    const std::string articulos = p.SQLTemp.substr(0, inicio);
    EXPECT_EQ(std::count(articulos.begin(), articulos.end(), '\r'), 4);
    EXPECT_EQ(articulos.find("'PE  '"), std::string::npos);

    // The entry of the whole grid comes last, as a delivery note's.
    ClsCmnCptes comun;
    std::string motivo = p.IdMotivoStock, tc = "RM", suc = "0001", nro = "00000001", letra = "X";
    bool esDebito = true;
    const std::string entrada = comun.GeneraAsientoStock(*grilla_, motivo, tc, suc, nro, letra, p.Fecha, esDebito, 1);
    ASSERT_FALSE(entrada.empty());
    EXPECT_EQ(p.SQLTemp.substr(inicio), componentes + "\r" + entrada);

    // Gathered only; run as one batch it writes everything.
    EXPECT_TRUE(filasPE().empty());
    EXPECT_EQ(ultimoNroPE(), libro);
    std::string error;
    ASSERT_FALSE(fallaLote(p.SQLTemp, &error)) << error;
    EXPECT_EQ(filasPE(), (std::vector<std::string>{"C1|L01|1|-3", "C1|L02|1|-3", "C2||1|-1.5", "P2||1|2", "C3||1|-3",
                                                   "C4||1|-7", "*||1|-2", "*||1|-1"}));
    EXPECT_EQ(ultimoNroPE(), "2");
    EXPECT_EQ(columna("SELECT CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'C1' AND IdDeposito = '1' "
                      "ORDER BY NroLote"),
              (std::vector<std::string>{"0", "1"}));
    EXPECT_NE(asientos(), "0");
}

// A direct posting runs each component's movement with its values bound, one text for each set of
// columns (with a lot or without, with a supplier account or without), prepared once; from the same
// database every table then holds what the movements' written texts, run as a batch, left, kind for
// kind and byte for byte: codes padded, a description with an apostrophe, a NULL unit, amounts with
// decimals and below zero.
TEST_F(DescargaInsumosTest, InDirectModeTheComponentsAreBoundAndStoredAsTheirWrittenTextsStoreThem)
{
    grillaDeRecetas();
    config("AsientosXStock", "NO");   // a batch's entry is made by other statements than a direct one's
    const std::string antes = file_ + ".antes";
    copia(file_, antes);

    ParametrosActualizaStock lote = parametros("RM");
    lote.GeneraSentenciaSQL = true;
    posta(lote);
    ASSERT_FALSE(lote.HayError);
    ASSERT_FALSE(fallaLote(lote.SQLTemp));
    const std::vector<std::string> escritas = contenido(file_);
    ASSERT_EQ(filasPE().size(), 8u);

    copia(antes, file_);
    ASSERT_TRUE(filasPE().empty());
    std::set<std::string> textos;
    int veces = 0;
    ParametrosActualizaStock directo = parametros("RM");
    {
        const SentenciasVistas vistas([&](const std::string& sql) {
            if (sql.find("ControladoPor) VALUES (") != std::string::npos) {
                textos.insert(sql);
                ++veces;
            }
        });
        posta(directo);
    }
    ASSERT_FALSE(directo.HayError);
    EXPECT_EQ(veces, 8);
    EXPECT_EQ(textos.size(), 3u);
    for (const std::string& t : textos)
        EXPECT_NE(t.find("VALUES (?,?,?,?,'"), std::string::npos) << t;
    EXPECT_EQ(contenido(file_), escritas);
}

// With the stock entry on, both modes store the same rows, cell for cell, but for the motive the
// entry's lines name: the direct posting's entry takes the motive its movements carry, in key form;
// a batch's entry of a delivery note takes the motive set for deliveries, as the setting holds it.
TEST_F(DescargaInsumosTest, WithTheStockEntryOnBothModesStoreTheSameRowsButTheEntrysMotiveForm)
{
    grillaDeRecetas();
    celda(4, AuxCosto, "2.3333");
    const std::string antes = file_ + ".antes";
    copia(file_, antes);
    const std::string motivos = "SELECT DISTINCT quote(CABNombre) FROM MV_ASIENTOS";
    // Every cell of the entry's lines and of the movements, with its kind.
    auto filas = [this] {
        std::vector<std::string> todas;
        for (const std::string tabla : {"MV_ASIENTOS", "V_MV_STOCK"}) {
            std::string celdas = "''";
            for (const std::string& c : columna("SELECT name FROM pragma_table_info('" + tabla + "')"))
                celdas += " || '|' || typeof([" + c + "]) || quote([" + c + "])";
            for (std::string& f : columna("SELECT " + celdas + " FROM " + tabla + " ORDER BY rowid"))
                todas.push_back(tabla + f);
        }
        return todas;
    };
    const std::string entrada = "SELECT Cuenta || '|' || [DEBE-HABER] || '|' || quote(Importe) || '|' || "
                                "quote(CABImporte) FROM MV_ASIENTOS ORDER BY Secuencia";

    ParametrosActualizaStock lote = parametros("RM");
    lote.GeneraSentenciaSQL = true;
    posta(lote);
    ASSERT_FALSE(lote.HayError);
    ASSERT_FALSE(fallaLote(lote.SQLTemp));
    EXPECT_EQ(columna(entrada),
              (std::vector<std::string>{"5.1.01.02|D|32.3333|32.3333", "1.1.05.01|H|32.3333|32.3333"}));
    EXPECT_EQ(columna(motivos), std::vector<std::string>{"'1'"});
    exec("UPDATE MV_ASIENTOS SET CABNombre = NULL");
    const std::vector<std::string> escritas = filas();

    copia(antes, file_);
    ParametrosActualizaStock directo = parametros("RM");
    posta(directo);
    ASSERT_FALSE(directo.HayError);
    EXPECT_EQ(columna(motivos), std::vector<std::string>{"'1   '"});
    exec("UPDATE MV_ASIENTOS SET CABNombre = NULL");
    EXPECT_EQ(filas(), escritas);
}

TEST_F(DescargaInsumosTest, APercentageRecipeEntersTheArticleAgainstThePostingsDirection)
{
    struct Caso {
        const char* tc;
        std::vector<std::string> filas;
        const char* cantidadUD;
    };
    for (const Caso& c : {Caso{"RM", {"P2||1|2", "C3||1|-3", "C4||1|-7"}, "10|UN  "},
                          Caso{"IR", {"P2||1|-2", "C3||1|3", "C4||1|7"}, "-10|UN  "}}) {
        SCOPED_TRACE(c.tc);
        exec("DELETE FROM V_MV_STOCK");
        grilla(1);
        lineaPorcentaje(1, "P2");
        celda(1, AuxPesable, "-1");   // the made article also counts its units in the base unit
        ParametrosActualizaStock p = parametros(c.tc);
        posta(p);
        ASSERT_FALSE(p.HayError);
        EXPECT_EQ(filasPE(), c.filas);
        EXPECT_EQ(columna("SELECT printf('%g', CantidadUD) || '|' || IdUnidadBase FROM V_MV_STOCK WHERE TC = 'PE' "
                          "AND Secuencia = 1"),
                  (std::vector<std::string>{c.cantidadUD}));
        EXPECT_TRUE(p.SQLTemp.empty());   // direct mode leaves the caller nothing to run
    }
}

// Each component's cost comes from the master as a number, whatever the workstation's decimal
// separator (2.5 and 1.25 here, 0.125 once changed).
TEST_F(DescargaInsumosTest, ComponentCostsKeepTheirDecimalsUnderADecimalComma)
{
    LocaleScope argentina(argentineLocale());
    exec("UPDATE V_MA_ARTICULOS SET COSTO = 0.125 WHERE IDARTICULO = 'C2'");
    grilla(1);
    linea(1, "P1", "1");
    ParametrosActualizaStock p = parametros("RM");
    posta(p);
    ASSERT_FALSE(p.HayError);
    EXPECT_EQ(columna("SELECT DISTINCT TRIM(IdArticulo) || '|' || printf('%g', Costo) FROM V_MV_STOCK WHERE TC = 'PE' "
                      "ORDER BY 1"),
              (std::vector<std::string>{"C1|2.5", "C2|0.125"}));
}

TEST_F(DescargaInsumosTest, LotsAreTakenInTheWarehouseEachMovementIsWrittenTo)
{
    grilla(4);
    linea(1, "P1", "1");
    celda(1, IdDepositoArt, "2");
    linea(2, "P1", "1");
    celda(2, IdDepositoArt, "1");
    linea(3, "P1", "1");
    celda(3, IdDepositoArt, "1");
    linea(4, "P1", "2");
    celda(4, IdDepositoArt, "1");
    ParametrosActualizaStock p = parametros("RM");
    p.IdDeposito = "ELDELGRID";
    p.Cuenta = " 3001 ";
    const std::string libro = ultimoNroPE();
    posta(p);
    ASSERT_FALSE(p.HayError);
    // In direct mode each line takes what the lines before it left; what no lot covers goes without lot.
    EXPECT_EQ(filasPE(), (std::vector<std::string>{"C1|L05|2|-2", "C2||2|-0.5", "C1|L01|1|-2", "C2||1|-0.5",
                                                   "C1|L01|1|-1", "C1|L02|1|-1", "C2||1|-0.5", "C1|L02|1|-3",
                                                   "C1||1|-1", "C2||1|-1"}));
    // An account given for the posting goes on every movement, trimmed.
    EXPECT_EQ(columna("SELECT DISTINCT CuentaProveedor FROM V_MV_STOCK WHERE TC = 'PE'"),
              (std::vector<std::string>{"3001"}));
    // One components voucher, recorded in its book inside the posting.
    EXPECT_EQ(idsPE().size(), 1u);
    EXPECT_NE(ultimoNroPE(), libro);
    EXPECT_NE(asientos(), "0");
}

// With no recipe in the table the lines skip their own reads; the last recipe read is still
// none, as those reads would leave it.
TEST_F(DescargaInsumosTest, WithNoRecipeAtAllNothingIsDischargedAndNoRecipeIsLeft)
{
    exec("DELETE FROM V_MA_INSUMOS");
    gInsumos = {CodigoUnidadCantidad::de("C1", "UN", 2)};
    grilla(2);
    linea(1, "P1", "2");
    linea(2, "P2", "1");
    ParametrosActualizaStock p = parametros("RM");
    p.GeneraSentenciaSQL = true;
    posta(p);
    ASSERT_FALSE(p.HayError);
    EXPECT_NE(p.SQLTemp.find("INSERT INTO V_MV_STOCK"), std::string::npos);
    EXPECT_EQ(p.SQLTemp.find("'PE  '"), std::string::npos);
    EXPECT_TRUE(gInsumos.empty());
}

TEST_F(DescargaInsumosTest, PostingsThatDischargeNoComponents)
{
    struct Caso {
        const char* tc;
        bool transferencia;
        const char* ajuste;   // DescargaInsumosProduccion
        const char* articulo;
    };
    for (const Caso& c : {Caso{"OP", false, "NO", "P1"}, Caso{"spl", false, "NO", "P1"}, Caso{"Ajp", false, "NO", "P1"},
                          Caso{"ajN", false, "NO", "P1"}, Caso{"RM", false, "Si", "P1"}, Caso{"TR", true, "NO", "P1"},
                          Caso{"RM", false, "NO", "A2"}}) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.ajuste + " " + c.articulo);
        config("DescargaInsumosProduccion", c.ajuste);
        grilla(1);
        linea(1, c.articulo, "2");
        celda(1, AuxCantidadInsumo, "0");
        ParametrosActualizaStock p = parametros(c.tc);
        p.GeneraSentenciaSQL = true;
        p.EsTransferencia = c.transferencia;
        p.IdDepositoDestino = c.transferencia ? "2" : "";
        posta(p);
        ASSERT_FALSE(p.HayError);
        EXPECT_NE(p.SQLTemp.find("INSERT INTO V_MV_STOCK"), std::string::npos);
        EXPECT_EQ(p.SQLTemp.find("'PE  '"), std::string::npos);
        EXPECT_EQ(p.SQLTemp.find("V_TA_CPTE"), std::string::npos);
    }
}

// A voucher posts once: posted again it is refused by its number and nothing is added; one that has its
// entry but no movements is refused too, as stock is never posted without its entry.
TEST_F(DescargaInsumosTest, PostingAVoucherAgainInDirectModeIsRefusedAndAddsNothing)
{
    grilla(2);
    linea(1, "P1", "1");
    linea(2, "P3", "2");
    const std::string entrada = "SELECT Cuenta || '|' || Secuencia || '|' || [DEBE-HABER] || '|' || printf('%g', Importe) "
                                "|| '|' || printf('%g', CABImporte) || '|' || [Numero Asiento] FROM MV_ASIENTOS "
                                "ORDER BY Secuencia, Cuenta";
    ParametrosActualizaStock p = parametros("RM");
    posta(p);
    ASSERT_FALSE(p.HayError);
    const std::vector<std::string> antes = columna(entrada);
    EXPECT_EQ(antes, (std::vector<std::string>{"5.1.01.02|1|D|18|18|1", "1.1.05.01|2|H|18|18|1"}));

    const std::string movimientos = "SELECT TRIM(TC) || '|' || Secuencia || '|' || TRIM(IdArticulo) || '|' || "
                                    "printf('%g', Cantidad) FROM V_MV_STOCK ORDER BY TC, IDCOMPROBANTE, Secuencia";
    const std::vector<std::string> movidos = columna(movimientos);
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "directo");
        user_->expectMessage("El comprobante RM 000100000001X ya tiene grabado su stock: no se graba dos veces.");
        ParametrosActualizaStock otra = parametros("RM");
        otra.GeneraSentenciaSQL = lote;
        posta(otra);
        EXPECT_TRUE(otra.HayError);
        EXPECT_EQ(otra.SQLTemp, "");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(columna(entrada), antes);
        EXPECT_EQ(columna(movimientos), movidos);
    }

    exec("DELETE FROM V_MV_STOCK WHERE TC = 'RM'");
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "directo");
        user_->expectMessage("El comprobante ya ha Sido Cargado. Asiento 12 - 000001");
        user_->expectMessage("El comprobante RM 000100000001X ya tiene su asiento de stock. No se grabó el stock.");
        ParametrosActualizaStock otra = parametros("RM");
        otra.GeneraSentenciaSQL = lote;
        posta(otra);
        EXPECT_TRUE(otra.HayError);
        EXPECT_EQ(otra.SQLTemp, "");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(columna(entrada), antes);
        EXPECT_EQ(columna("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM'").at(0), "0");
    }
    // The object that met the entry goes on posting other vouchers.
    ClsCmnCptes comun;
    user_->expectMessage("El comprobante ya ha Sido Cargado.").expectMessage("ya tiene su asiento de stock");
    ParametrosActualizaStock refusada = parametros("RM");
    comun.ActualizaStock(*grilla_, refusada);
    ParametrosActualizaStock otra = parametros("RM", "000100000002X");
    comun.ActualizaStock(*grilla_, otra);
    EXPECT_TRUE(refusada.HayError);
    EXPECT_FALSE(otra.HayError);
    EXPECT_TRUE(user_->allAnswered());
}

TEST_F(DescargaInsumosTest, InDirectModeALineOfSeveralLotsEntersItsEntryOnce)
{
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTAPROVEEDOR, COSTO, CUENTACONTABLEC) VALUES "
         "('P4', 'Bandeja', '2104', 6, '1.1.05.01')");
    grilla(1);
    linea(1, "P4", "3");
    celda(1, AuxNroLote, "|L1|L2|");
    celda(1, AuxNroSerie, "|2|1|");
    existencia("P4", "1", "L1", 2);
    existencia("P4", "1", "L2", 1);
    ParametrosActualizaStock p = parametros("RM");
    posta(p);
    ASSERT_FALSE(p.HayError);
    EXPECT_EQ(columna("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM'").at(0), "2");
    EXPECT_EQ(columna("SELECT Cuenta || '|' || [DEBE-HABER] || '|' || printf('%g', Importe) FROM MV_ASIENTOS "
                      "ORDER BY Secuencia"),
              (std::vector<std::string>{"5.1.01.02|D|18", "1.1.05.01|H|18"}));
}

// A direct posting runs its entry's statements one by one: the updates of a line's amount and of
// the entry's total bind their values, each one text for every line.
TEST_F(DescargaInsumosTest, InDirectModeTheEntrysUpdatesBindTheirValues)
{
    grilla(3);
    linea(1, "P1", "1");
    linea(2, "P3", "2");
    linea(3, "P1", "1");
    std::map<std::string, int> textos;
    ParametrosActualizaStock p = parametros("RM");
    {
        const SentenciasVistas vistas([&](const std::string& sql) {
            if (sql.find("UPDATE MV_ASIENTOS") != std::string::npos)
                ++textos[sql.substr(0, sql.find(" WHERE"))];
        });
        posta(p);
    }
    ASSERT_FALSE(p.HayError);
    // The two later lines add to the contra line and to the article line; every line sets the total.
    EXPECT_EQ(textos,
              (std::map<std::string, int>{{"UPDATE MV_ASIENTOS SET IMPORTE = kvo_exact(kvo_plus(IMPORTE , ?), 4)", 4},
                                          {"UPDATE MV_ASIENTOS SET CABImporte = kvo_exact((SELECT SUM(IMPORTE) FROM "
                                           "MV_ASIENTOS", 3}}));
    EXPECT_EQ(columna("SELECT Cuenta || '|' || [DEBE-HABER] || '|' || printf('%g', Importe) || '|' || "
                      "printf('%g', CABImporte) FROM MV_ASIENTOS ORDER BY Secuencia"),
              (std::vector<std::string>{"5.1.01.02|D|24|24", "1.1.05.01|H|24|24"}));
}

// The components voucher names the posted voucher as its origin, yet moves none of its lines.
TEST_F(DescargaInsumosTest, TheComponentsVoucherIsNotStockMovedAgainstThePostedVoucher)
{
    exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IdComplemento, IdArticulo, Cantidad) VALUES "
         "('RM', '000100000001X', 0, 'P2', 2)");
    grilla(1);
    lineaPorcentaje(1, "P2");
    ParametrosActualizaStock p = parametros("RM");
    posta(p);
    ASSERT_FALSE(p.HayError);
    ASSERT_FALSE(idsPE().empty());
    EXPECT_EQ(ClsCmnCptes().CantRepartoPend("RM", "000100000001X", "P2"), 2.0);
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdArticulo, Cantidad, Tc_Origen, "
         "IdComprobante_Origen) VALUES ('FC', '000100000009X', 1, 'P2', -0.5, 'RM', '000100000001X')");
    EXPECT_EQ(ClsCmnCptes().CantRepartoPend("RM", "000100000001X", "P2"), 1.5);
}

// A delivery note of two recipe lines whose second component movement fails in the database.
class DescargaInsumosAtomicidadTest : public DescargaInsumosTest {
protected:
    void SetUp() override
    {
        DescargaInsumosTest::SetUp();
        grilla(2);
        linea(1, "P1", "1");
        lineaPorcentaje(2, "P2");
        exec("CREATE TRIGGER falla_insumo BEFORE INSERT ON V_MV_STOCK WHEN NEW.TC = 'PE' AND NEW.Secuencia = 4 "
             "BEGIN SELECT RAISE(ABORT, 'insumo rechazado'); END");
        saldos_ = saldos();
        libro_ = ultimoNroPE();
    }
    void nadaQueda()
    {
        EXPECT_TRUE(movimientos("RM").empty());
        EXPECT_TRUE(filasPE().empty());
        EXPECT_EQ(ultimoNroPE(), libro_);
        EXPECT_EQ(asientos(), "0");
        EXPECT_EQ(saldos(), saldos_);
    }
    std::vector<std::string> saldos_;
    std::string libro_;
};

TEST_F(DescargaInsumosAtomicidadTest, AFailingComponentInDirectModeLeavesNothing)
{
    ParametrosActualizaStock p = parametros("RM");
    user_->expectMessage("insumo rechazado");
    posta(p);
    EXPECT_TRUE(p.HayError);
    EXPECT_EQ(user_->shown().back().title, "Aviso al operador");
    nadaQueda();
}

TEST_F(DescargaInsumosAtomicidadTest, AFailingComponentInTheBatchRunnerLeavesNothing)
{
    ParametrosActualizaStock p = parametros("RM");
    p.GeneraSentenciaSQL = true;
    posta(p);
    ASSERT_FALSE(p.HayError);
    EXPECT_TRUE(fallaLote(p.SQLTemp));
    nadaQueda();

    exec("DROP TRIGGER falla_insumo");
    EXPECT_FALSE(fallaLote(p.SQLTemp));
    EXPECT_EQ(filasPE().size(), 5u);
    EXPECT_NE(ultimoNroPE(), libro_);
    EXPECT_NE(asientos(), "0");
}

TEST_F(DescargaInsumosAtomicidadTest, AComponentsVoucherWithoutNumberEndsThePostingUndone)
{
    exec("DROP TRIGGER falla_insumo");
    exec("UPDATE V_TA_CPTE SET X_NRO_HASTA = X_ULTIMO_NRO WHERE CODIGO = 'PE'");   // used up
    ParametrosActualizaStock p = parametros("RM");
    user_->expectMessage("se encuentran utilizados");
    user_->expectMessage("comprobante de insumos");
    posta(p);
    EXPECT_TRUE(p.HayError);
    EXPECT_TRUE(movimientos("RM").empty());
    EXPECT_TRUE(filasPE().empty());
    EXPECT_EQ(asientos(), "0");
}

TEST_F(DescargaInsumosAtomicidadTest, AStockEntryThatFailsEndsThePostingUndone)
{
    exec("DROP TRIGGER falla_insumo");
    exec("ALTER TABLE V_TA_MOTIVOSTOCK RENAME TO V_TA_MOTIVOSTOCK_FUERA");   // the contra account cannot be read
    struct Caso {
        bool lote;
        int respuesta;   // to the entry's error dialog: leave, or go on past the failed step
    };
    for (const Caso& c : {Caso{false, 3}, Caso{false, 5}, Caso{true, 3}, Caso{true, 5}}) {
        SCOPED_TRACE(std::string(c.lote ? "batch " : "direct ") + std::to_string(c.respuesta));
        ParametrosActualizaStock p = parametros("RM");
        p.GeneraSentenciaSQL = c.lote;
        p.SQLTemp = "previo";
        user_->expectMessage("Invalid object name");   // the query's own report
        user_->expectMessage("(3704)", c.respuesta);
        user_->expectMessage("asiento");
        posta(p);
        EXPECT_TRUE(p.HayError);
        EXPECT_EQ(user_->shown().back().title, "Aviso al operador");
        EXPECT_EQ(p.SQLTemp, "previo");
        nadaQueda();
    }
}

// A batch posts the same voucher a direct posting does: the components' lots are proposed from the
// balances less what the batch's earlier lines take (article lines and components alike), and a
// lot that cannot give what is proposed is refused in Spanish, naming the line, the component and
// the lot, with nothing gathered.
TEST_F(DescargaInsumosTest, ABatchTakesTheComponentsLotsAsAPostingAtOnceDoes)
{
    const struct {
        const char* caso;
        std::function<void()> carga;
        std::vector<std::string> filas;   // of the components voucher; empty: refused
        const char* mensaje = "";
    } casos[] = {
        {"two lines of one recipe",
         [this] {
             grilla(2);
             linea(1, "P1", "2");   // C1 4 of L01
             linea(2, "P1", "3");   // C1 6: the 2 left in L01, then 4 of L02
         },
         {"C1|L01|1|-4", "C2||1|-1", "C1|L01|1|-2", "C1|L02|1|-4", "C2||1|-1.5"}},
        {"an article line takes the lot first",
         [this] {
             grilla(2);
             linea(1, "C1", "5");
             celda(1, AuxNroLote, "|L01|");
             celda(1, AuxNroSerie, "|5|");
             linea(2, "P1", "1");   // C1 2: the 1 left in L01, then 1 of L02
         },
         {"C1|L01|1|-1", "C1|L02|1|-1", "C2||1|-0.5"}},
        {"a lot whose stock is all serials",
         [this] {
             exec("UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 0 WHERE IDARTICULO = 'C1'");
             exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
                  "('C1', '1', 'L07', 'K1', 1)");
             grilla(1);
             linea(1, "P1", "1");
         },
         {},
         "La línea 1 (artículo P1, insumo C1): el lote L07 tiene 0 en el depósito 1 y la línea saca 1."},
    };
    for (const auto& c : casos)
        for (bool lote : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (lote ? ", en lote" : ", at once"));
            exec("DELETE FROM V_MV_STOCK");
            exec("DELETE FROM MV_ASIENTOS");
            exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'C1'");
            exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) "
                 "VALUES ('C1', '1', 'L01', NULL, NULL, 6), ('C1', '1', 'L02', NULL, NULL, 10)");
            c.carga();
            const std::vector<std::string> antes = saldos();
            if (*c.mensaje)
                user_->expectMessage(c.mensaje);
            ParametrosActualizaStock p = parametros("RM");
            p.GeneraSentenciaSQL = lote;
            posta(p);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(p.HayError, c.filas.empty());
            std::string error;
            if (lote && !p.HayError) {
                EXPECT_FALSE(fallaLote(p.SQLTemp, &error)) << error;
            }
            EXPECT_EQ(filasPE(), c.filas);
            if (c.filas.empty()) {
                EXPECT_EQ(p.SQLTemp, "");
                EXPECT_EQ(saldos(), antes);
            }
        }
}

// A recipe is of one of the made article's unit and its components are kept in theirs: a line in
// boxes of 12 discharges 12 recipes a box, a component asked for in boxes takes its lots in units,
// and a component unit without equivalence is refused in Spanish, naming the line and the
// component, with nothing written; at once and in a batch alike.
TEST_F(DescargaInsumosTest, RecipesAndComponentsAreCountedInTheArticlesUnit)
{
    exec("UPDATE V_MA_ARTICULOS SET IDUNIDAD = 'UN' WHERE IDARTICULO IN ('P1', 'C1')");
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES "
         "('P1', 'CJ', 'UN', 12), ('C1', 'CJ', 'UN', 12)");
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTAPROVEEDOR, COSTO) VALUES "
         "('P4', 'Pack', '2104', 1), ('P5', 'Bolsa', '2105', 1)");
    exec("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES "
         "('P4', 'C1', 'CJ', 1), ('P5', 'C2', 'UN', 1), ('P5', 'C1', 'KG', 1)");
    const struct {
        const char* caso;
        const char* articulo;
        const char* unidad;
        std::vector<std::string> filas;   // "article|lot|unit|quantity"; empty: refused
        std::vector<std::string> lotes;   // C1's lots in warehouse 1 afterwards
        const char* mensaje = "";
    } casos[] = {
        {"a line in boxes", "P1", "CJ", {"C1|L01|UN|-6", "C1|L02|UN|-10", "C1||UN|-8", "C2||UN|-6"}, {"L01=0", "L02=0"}},
        {"a component in boxes", "P4", "UN", {"C1|L01|UN|-6", "C1|L02|UN|-6"}, {"L01=0", "L02=4"}},
        {"a component unit without equivalence", "P5", "UN", {}, {"L01=6", "L02=10"},
         "La línea 1 (artículo P5, insumo C1): la receta lo pide en KG, que no tiene equivalencia con UN, la unidad "
         "del insumo. No se grabó el stock."},
    };
    for (const auto& c : casos)
        for (bool lote : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (lote ? ", en lote" : ", at once"));
            exec("DELETE FROM V_MV_STOCK");
            exec("DELETE FROM MV_ASIENTOS");
            exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'C1'");
            exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) "
                 "VALUES ('C1', '1', 'L01', NULL, NULL, 6), ('C1', '1', 'L02', NULL, NULL, 10)");
            grilla(1);
            linea(1, c.articulo, "1");
            celda(1, IdUnidad, c.unidad);
            if (*c.mensaje)
                user_->expectMessage(c.mensaje);
            ParametrosActualizaStock p = parametros("RM");
            p.GeneraSentenciaSQL = lote;
            posta(p);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(p.HayError, c.filas.empty());
            std::string error;
            if (lote && !p.HayError) {
                EXPECT_FALSE(fallaLote(p.SQLTemp, &error)) << error;
            }
            EXPECT_EQ(columna("SELECT TRIM(IdArticulo) || '|' || IFNULL(TRIM(NroLote), '') || '|' || "
                              "IFNULL(TRIM(IdUnidad), '') || '|' || printf('%g', Cantidad) FROM V_MV_STOCK "
                              "WHERE TC = 'PE' ORDER BY Secuencia"),
                      c.filas);
            EXPECT_EQ(columna("SELECT TRIM(NroLote) || '=' || printf('%g', CANTIDAD) FROM STK_SERIES_Y_LOTES "
                              "WHERE IDARTICULO = 'C1' AND IdDeposito = '1' ORDER BY NroLote"),
                      c.lotes);
        }
}

} // namespace
} // namespace kvo::test
