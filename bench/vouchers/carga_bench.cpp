// Loading an order of 1,000 article lines into the entry grids, against the same statements run
// raw on SQLite (prepared once, values bound) writing the same cells into a GridModel, in the same
// run. Prints "name: ratio".
#include "cmncptes/ClsCmnCptes.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchReport.h"
#include "support/BenchSchema.h"
#include "support/BenchUi.h"
#include "vouchers/CargaComprobante.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

// Relative to the working directory. The setup, the layer and the raw handle all open this one
// file.
const char* kFile = "bench_vouchers.db";
// Sets the number of articles, prices, order lines and stock movements alike, so line i finds
// article i in each of those tables.
const int kLineas = benchSize(1000, 10);
// Branch 0001, number 00000001 and letter X run together; the header row below stores the same
// three parts in their own columns.
const std::string kId = "000100000001X";

// Fills the tables through a setup connection of its own, which is gone before the layer or the
// raw handle opens the file.
void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    // A prefix that counts from 1 to kLineas inside SQLite, so one INSERT ... SELECT writes all
    // the rows of a table. The first row comes before the limit is tested, so there is at least
    // one.
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kLineas) + ") ";
    // Article 7 becomes 300007 with the barcode 7790000000007. The order lines, prices and
    // movements build their codes with the same format and must keep it to match.
    cn.Execute(n + "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDTIPO, IDUNIDAD, CODIGOBARRA, PRESENTACION) "
                   "SELECT printf('3%05d', i), printf('Artículo %d', i), '1', 'UN', printf('779%010d', i), '1 u.' FROM n");
    cn.Execute("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('1', 'Marca')");
    // Twenty lists, but prices go to 0001 alone, the list every order line names.
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
               "INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, CONIVA) "
               "SELECT printf('%04d', i), printf('Lista %d', i), 'V', 1 FROM n");
    cn.Execute(n + "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) "
                   "SELECT '0001', 'V', printf('3%05d', i), 100 + i FROM n");
    cn.Execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('NP', 1, 'VENTAS')");
    // All five settings are ones RawCarga also looks up, so both sides find a row for each of
    // them.
    cn.Execute("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PideDepositoEnCptes', 'NO'), ('CONDIVA', '1'), "
               "('DescargaStockRemitos', 'NO'), ('EntregaParcialRemito', 'SI'), ('FacturaNPPreparadas', 'NO')");
    // IdComplemento is not given here or in the lines, so it takes the table's default. The raw
    // statements look for 0.
    cn.Execute("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, ID, CUENTA, Cotizacion, "
               "CondicionIva, IdReparto) VALUES ('NP', '" + kId + "', '0001', '00000001', 'X', 1, 'CL0001', 1, 1, -1)");
    cn.Execute(n + "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, Secuencia, IdArticulo, Descripcion, IdUnidad, "
                   "Cantidad, IdUnidadBase, CantidadUd, Equiv_UDBase, Importe, Importe_S_IVA, Costo, Impuestos, iTC, "
                   "Total, TotalFinal, Exento, AlicIVA, PorcDto, IdLista, IdDeposito) "
                   "SELECT 'NP', '" + kId + "', i, printf('3%05d', i), printf('Artículo %d', i), 'UN', 10, 'UN', 10, 1, "
                   "100 + i, 100 + i, 50, 0, 0, 10 * (100 + i), 10 * (100 + i), 0, 21, 0, '0001', '1' FROM n");
    // One delivery of 4 units for each article, stored as a negative quantity and tied to the
    // order by its origin columns. It gives the open quantity something to subtract.
    cn.Execute(n + "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdArticulo, Cantidad, Tc_Origen, IdComprobante_Origen) "
                   "SELECT 'RM', '000100000002X', printf('3%05d', i), -4, 'NP', '" + kId + "' FROM n");
    // Comes after the inserts so that the planner's statistics describe the full tables; the plans
    // main checks are chosen with them.
    cn.Execute("ANALYZE");
}

// Opened at the first call and kept for the whole run. That call must come after createDatabase,
// and main closes the handle at the end.
sqlite3* raw()
{
    static sqlite3* db = openRawWithCollations(kFile);
    return db;
}

// A statement that does not compile prints its SQL with SQLite's message, and the caller gets
// null.
sqlite3_stmt* prepare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw(), sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n%s\n", sql, sqlite3_errmsg(raw()));
    return st;
}

void bind(sqlite3_stmt* st, int i, const std::string& v)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, as many callers pass temporaries that are
    // gone before the statement is stepped. Parameters count from 1, columns from 0.
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

std::string texto(sqlite3_stmt* st, int i)
{
    // SQLite's pointer holds only until the next step or reset, hence the copy. The text is asked
    // for before its byte count, so the count is that of the converted text. NULL becomes an empty
    // string.
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, i)))
             : std::string();
}

// Turns a stored cell into the text a grid takes. A whole double loses its decimals (107.0 gives
// 107), and a cell that is neither text nor number gives an empty string. The index must be a real
// column: the -1 of columna is not allowed here.
std::string celda(const std::vector<RawCell>& linea, int i)
{
    const RawCell& c = linea[static_cast<size_t>(i)];
    if (const auto* t = std::get_if<std::string>(&c))
        return *t;
    if (const auto* n = std::get_if<int64_t>(&c))
        return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&c)) {
        char b[32];
        std::snprintf(b, sizeof b, "%.15g", *d);
        return b;
    }
    return {};
}

int columna(sqlite3_stmt* st, const char* nombre)
{
    // Compares without regard to case, since the schema and this file may spell a column
    // differently. With repeated names the first one wins.
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        if (sqlite3_stricmp(sqlite3_column_name(st, i), nombre) == 0)
            return i;
    return -1;
}

// Leaves row 0 for the headings and one empty row for the first line, the state both sides must
// start each iteration from. The grids outlive the iterations, so the rows of the last load have
// to go.
void disponer(GridModel& g)
{
    g.Clear();
    g.setRows(2);
    g.setCols(GrillaArticulos::Columnas);
}

void LayerCarga(benchmark::State& state)
{
    GridModel tareas, articulos, otros;
    for (auto _ : state) {
        disponer(tareas);
        disponer(articulos);
        disponer(otros);
        // Made inside the loop, so building and destroying it is part of each load and nothing
        // kept in the object passes to the next one.
        ClsCmnCptes c;
        ParametrosCarga p;
        c.AsignarDatosComprobante("NP", kId, "0", tareas, articulos, otros, p);
        benchmark::DoNotOptimize(articulos.Rows());
    }
}

// The statements run for every line, as SQLite runs them, with the values bound.
const char* const kPedido = "SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_CPTEINSUMOS_UDART WHERE (TC = ? COLLATE "
                            "CI_AI) AND IDCOMPROBANTE = ? COLLATE CI_AI AND IDARTICULO = ? COLLATE CI_AI";
const char* const kMovido = "SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons WHERE (TC = ? COLLATE "
                            "CI_AI) AND IDCOMPROBANTE = ? COLLATE CI_AI AND IDARTICULO = ? COLLATE CI_AI";
const char* const kMaestro = "SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE IDARTICULO = ? COLLATE CI_AI";
const char* const kLista = "SELECT CONIVA FROM VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ? COLLATE CI_AI AND "
                           "IDLISTA = ? COLLATE CI_AI AND TIPOLISTA = 'V' COLLATE CI_AI";
const char* const kCfg = "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = ? COLLATE CI_AI";
// The statements main checks for indexes. Sentencias prepares these same constants, so the SQL
// checked is the SQL timed.
const char* const kPorLinea[] = {kPedido, kMovido, kMaestro, kLista, kCfg};

// The statements of the loading.
struct Sentencias {
    // The members are prepared in the order they are declared, when RawCarga creates the object
    // ahead of its timed loop. Compiling the SQL is therefore not part of the raw time.
    sqlite3_stmt* cfg = prepare(kCfg);
    sqlite3_stmt* lineas = prepare("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC = ? COLLATE CI_AI AND LETRA = ? "
                                   "COLLATE CI_AI ORDER BY ID");
    sqlite3_stmt* sistema = prepare("SELECT * FROM V_TA_CPTE WHERE LTRIM(RTRIM(Codigo)) = ? COLLATE CI_AI LIMIT 1");
    sqlite3_stmt* cabecera = prepare("SELECT * FROM V_MV_CPTE WHERE TC = ? COLLATE CI_AI AND IDCOMPROBANTE = ? "
                                     "COLLATE CI_AI AND IdComplemento = ? ORDER BY ID");
    sqlite3_stmt* tareas = prepare("SELECT * FROM V_MV_CPTETAREAS WHERE TC = ? COLLATE CI_AI AND IDCOMPROBANTE = ? "
                                   "COLLATE CI_AI AND IdComplemento = ? ORDER BY ID");
    sqlite3_stmt* insumos = prepare("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = ? COLLATE CI_AI AND IDCOMPROBANTE = ? "
                                    "COLLATE CI_AI AND IdComplemento = ? ORDER BY ID");
    // What one of each line's unit holds of its article's unit, read once for the load.
    sqlite3_stmt* unidades = prepare(
        "SELECT TRIM(I.IdArticulo) COLLATE CI_AI AS IdArticulo, TRIM(I.IdUnidad) COLLATE CI_AI AS IdUnidad, COALESCE((SELECT "
        "1.0 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = TRIM(I.IdArticulo) COLLATE CI_AI AND A.IDUNIDAD = TRIM(I.IdUnidad) "
        "COLLATE CI_AI AND TRIM(IFNULL(A.IDUNIDAD, '') COLLATE CI_AI) COLLATE CI_AI <> '' COLLATE CI_AI LIMIT 1), (SELECT "
        "E.Coeficiente / kvo_divisor(1.0, 0) FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo AND "
        "A.IDUNIDAD = E.IDUNIDAD_EQUIV WHERE E.IdArticulo = TRIM(I.IdArticulo) COLLATE CI_AI AND E.IDUNIDAD = "
        "TRIM(I.IdUnidad) COLLATE CI_AI AND E.Coeficiente <> 0 LIMIT 1), (SELECT 1.0 / kvo_divisor(E.Coeficiente, 0) FROM "
        "S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo AND A.IDUNIDAD = E.IDUNIDAD WHERE E.IdArticulo = "
        "TRIM(I.IdArticulo) COLLATE CI_AI AND E.IDUNIDAD_EQUIV = TRIM(I.IdUnidad) COLLATE CI_AI AND E.Coeficiente <> 0 LIMIT "
        "1)) COLLATE CI_AI AS Factor FROM V_MV_CPTEINSUMOS I WHERE TC = ? COLLATE CI_AI AND IDCOMPROBANTE = ? COLLATE CI_AI "
        "AND IdComplemento = ?");
    sqlite3_stmt* otros = prepare("SELECT * FROM V_MV_CPTE_Observ WHERE TC = ? COLLATE CI_AI AND IDCOMPROBANTE = ? "
                                  "COLLATE CI_AI AND IdComplemento = ? AND TIPO_OBS = 'OC' COLLATE CI_AI ORDER BY ID");
    sqlite3_stmt* pedido = prepare(kPedido);
    sqlite3_stmt* movido = prepare(kMovido);
    sqlite3_stmt* maestro = prepare(kMaestro);
    sqlite3_stmt* tipo = prepare("SELECT * FROM V_TA_TipoArticulo WHERE LTRIM(RTRIM(IdTipo)) = ? COLLATE CI_AI LIMIT 1");
    sqlite3_stmt* lista = prepare(kLista);
    // Every statement must be finalized before main closes the handle, as sqlite3_close refuses
    // while any is left. Finalizing a null one does nothing, so a failed prepare needs no special
    // case.
    ~Sentencias()
    {
        for (sqlite3_stmt* s : {cfg, lineas, sistema, cabecera, tareas, insumos, unidades, otros, pedido, movido, maestro,
                                tipo, lista})
            sqlite3_finalize(s);
    }
};

// Runs a statement for one value: binds the texts in order from parameter 1 and returns column
// `col` of the first row. No row and a NULL both come back empty. All parameters must be passed,
// because a reset keeps the earlier bindings.
std::string uno(sqlite3_stmt* st, std::initializer_list<std::string> valores, int col = 0)
{
    int i = 1;
    for (const std::string& v : valores)
        bind(st, i++, v);
    std::string r = sqlite3_step(st) == SQLITE_ROW ? texto(st, col) : std::string();
    // Frees the statement for its next use: SQLite rejects a bind on one that has been stepped and
    // not reset. The result is already copied by then.
    sqlite3_reset(st);
    return r;
}

void RawCarga(benchmark::State& state)
{
    namespace G = GrillaArticulos;
    Sentencias s;
    GridModel tareas, articulos, otros;
    for (auto _ : state) {
        disponer(tareas);
        disponer(articulos);
        disponer(otros);
        for (const char* clave : {"DescargaStockRemitos", "EntregaParcialRemito", "FacturaNPPreparadas"})
            benchmark::DoNotOptimize(uno(s.cfg, {clave}));
        benchmark::DoNotOptimize(uno(s.lineas, {"", ""}));
        // Picks the column by its position in SELECT *, so it depends on the column order of
        // V_TA_CPTE.
        benchmark::DoNotOptimize(uno(s.sistema, {"NP"}, 7));
        // Padded to four characters while the rows hold NP, so finding them rests on CI_AI
        // ignoring trailing blanks. The sums by article below cut it back to two.
        const std::string tc = "NP  ";
        // The three statements take the same parameters: type, number and complement. Their rows
        // are walked to the end, but none is written to a grid.
        for (sqlite3_stmt* st : {s.cabecera, s.tareas, s.otros}) {
            bind(st, 1, tc);
            bind(st, 2, kId);
            sqlite3_bind_int(st, 3, 0);
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(texto(st, 0));
            sqlite3_reset(st);
        }
        // The article lines read whole first, as the sheet limit needs their count before the first
        // line (the layer's recordsets are read whole too).
        sqlite3_stmt* r = s.insumos;
        bind(r, 1, tc);
        bind(r, 2, kId);
        sqlite3_bind_int(r, 3, 0);
        // Positions are looked up once per load, before the first step, instead of by name for
        // every cell. The names are known as soon as the statement is prepared.
        const int cArt = columna(r, "IdArticulo"), cDesc = columna(r, "Descripcion"), cUd = columna(r, "IdUnidad"),
                  cSec = columna(r, "Secuencia"), cCant = columna(r, "Cantidad"), cBase = columna(r, "IdUnidadBase"),
                  cCantUd = columna(r, "CantidadUd"), cImp = columna(r, "Importe"), cDto = columna(r, "PorcDto"),
                  cLista = columna(r, "IdLista"), cCosto = columna(r, "Costo"), cSin = columna(r, "Importe_S_IVA"),
                  cImpuestos = columna(r, "Impuestos"), cItc = columna(r, "iTC"), cTotal = columna(r, "Total"),
                  cAlic = columna(r, "AlicIVA"), cExento = columna(r, "Exento");
        std::vector<std::vector<RawCell>> lineas;
        const int columnas = sqlite3_column_count(r);
        while (sqlite3_step(r) == SQLITE_ROW) {
            lineas.emplace_back();
            // Copies each cell with its own type, because the row is gone at the next step and the
            // quantity is needed later as a number.
            for (int i = 0; i < columnas; ++i)
                lineas.back().push_back(rawCell(r, i));
        }
        sqlite3_reset(r);
        // The settings that hold for the whole load, read at its first line as the layer reads them.
        if (!lineas.empty())
            for (const char* clave : {"PideDepositoEnCptes", "CONDIVA"})
                benchmark::DoNotOptimize(uno(s.cfg, {clave}));
        // What is open is counted in the article's unit: what each line's unit holds of it is read
        // once for the load (the layer reads it at its first line).
        std::map<std::pair<std::string, std::string>, double> unidades;
        if (!lineas.empty()) {
            sqlite3_stmt* u = s.unidades;
            bind(u, 1, tc);
            bind(u, 2, kId);
            sqlite3_bind_int(u, 3, 0);
            while (sqlite3_step(u) == SQLITE_ROW) {
                // A pair with no known equivalence counts as 1, and so does a factor of zero or
                // less. The open quantity is divided by this value further down, so it must stay
                // above zero.
                const double f = sqlite3_column_type(u, 2) == SQLITE_NULL ? 1 : sqlite3_column_double(u, 2);
                // Lines that repeat an article and unit give the same key, and emplace keeps the
                // first. The keys are trimmed by the SQL while the lookup uses the line's text as
                // stored.
                unidades.emplace(std::pair{texto(u, 0), texto(u, 1)}, f > 0 ? f : 1);
            }
            sqlite3_reset(u);
        }
        for (size_t k = 0; k < lineas.size(); ++k) {
            const std::vector<RawCell>& linea = lineas[k];
            const bool primera = k == 0;
            if (!primera)
                articulos.setRows(articulos.Rows() + 1);
            const int f = articulos.Rows() - 1;
            const std::string art = celda(linea, cArt);
            // Pads the code with blanks to 25 characters, so 300007 gets 19 of them. A code must
            // not be longer than that: the subtraction is unsigned and would wrap.
            const std::string clave = art + std::string(25 - art.size(), ' ');
            const double pedido = std::atof(uno(s.pedido, {tc.substr(0, 2), kId, clave}).c_str());
            // A negative sum counts as nothing moved. With no row the text is empty, which atof
            // reads as 0.
            const double movido = std::max(0.0, std::atof(uno(s.movido, {tc.substr(0, 2), kId, clave}).c_str()));
            // The cell must hold a double: std::get throws on any other type, so the column has to
            // give its quantities as reals.
            const double cantidad = std::get<double>(linea[static_cast<size_t>(cCant)]);
            const auto unidad = unidades.find({art, celda(linea, cUd)});
            const double factor = unidad == unidades.end() ? 1 : unidad->second;
            // The open quantity, worked out in the article's unit and turned back into the line's.
            // With 10 ordered, 4 moved and factor 1 it is min(10, 6) / 1 = 6. A line of 2 boxes of
            // 12 with 12 units still open gives min(24, 12) / 12 = 1. More moved than ordered
            // gives 0.
            const double pendiente = std::min(cantidad * factor, pedido >= movido ? pedido - movido : 0) / factor;
            articulos.setTextMatrix(f, G::IdArticulo, art);
            articulos.setTextMatrix(f, G::Descripcion, celda(linea, cDesc));
            articulos.setTextMatrix(f, G::IdUnidad, celda(linea, cUd));
            articulos.setTextMatrix(f, G::AuxIdUnidadOriginal, celda(linea, cUd));
            articulos.setTextMatrix(f, G::AuxSecuenciaOrigen, celda(linea, cSec));
            // std::to_string writes six decimals, so 6 goes into the cell as 6.000000.
            articulos.setTextMatrix(f, G::Cantidad, std::to_string(pendiente));
            articulos.setTextMatrix(f, G::IdUnidadEquiv, celda(linea, cBase));
            articulos.setTextMatrix(f, G::CantidadEquiv, celda(linea, cCantUd));
            articulos.setTextMatrix(f, G::AuxCantidadUD, celda(linea, cCantUd));   // the second unit's, as loaded
            articulos.setTextMatrix(f, G::ArtImporte, celda(linea, cImp));
            articulos.setTextMatrix(f, G::PorcDtoArticulo, celda(linea, cDto));
            articulos.setTextMatrix(f, G::IdListaPrecioArticulo, celda(linea, cLista));
            articulos.setTextMatrix(f, G::EnComodato, "0");
            sqlite3_stmt* m = s.maestro;
            bind(m, 1, clave);
            std::string idTipo;
            // Without a master row these cells stay unwritten and the type is looked up with an
            // empty code.
            if (sqlite3_step(m) == SQLITE_ROW) {
                articulos.setTextMatrix(f, G::AuxPresentacion, texto(m, columna(m, "PRESENTACION")));
                // All six flag cells are filled from the one column USASERIE, with -1 for any
                // nonzero value and 0 otherwise.
                for (int c : {int(G::AuxPideSerie), int(G::AuxPidelote), int(G::Auxesperecedero), int(G::AuxPideTalle),
                              int(G::AuxPideEquivalencia), int(G::AuxPesable)})
                    articulos.setTextMatrix(f, c, sqlite3_column_int(m, columna(m, "USASERIE")) ? "-1" : "0");
                articulos.setTextMatrix(f, G::AuxCoeficiente, "1");
                articulos.setTextMatrix(f, G::AuxTipoCoeficiente, "*");
                articulos.setTextMatrix(f, G::AuxCodigoBarra, texto(m, columna(m, "CODIGOBARRA")));
                idTipo = texto(m, columna(m, "IDTIPO"));
            }
            // The type code was copied into idTipo above, so the row can be let go before the next
            // statement needs it.
            sqlite3_reset(m);
            articulos.setTextMatrix(f, G::AuxIdTipo, uno(s.tipo, {idTipo}, 1));
            articulos.setTextMatrix(f, G::AuxIdUnidadBase, celda(linea, cBase));
            articulos.setTextMatrix(f, G::AuxCosto, celda(linea, cCosto));
            articulos.setTextMatrix(f, G::AuxPrecioSinIVA, celda(linea, cSin));
            articulos.setTextMatrix(f, G::Impuestos, celda(linea, cImpuestos));
            articulos.setTextMatrix(f, G::ITC, celda(linea, cItc));
            articulos.setTextMatrix(f, G::Total, celda(linea, cTotal));
            // The list code is padded to six characters, as the article code is to 25. The answer
            // must be exactly 1 to mark the list as including VAT; no row gives 0.
            articulos.setTextMatrix(f, G::AuxListaConIVA, uno(s.lista, {art, celda(linea, cLista) + "  "}) == "1" ? "-1" : "0");
            // Anything but 0 counts as exempt, a NULL read as empty text included.
            articulos.setTextMatrix(f, G::AuxEsExento, (celda(linea, cExento) != "0") ? "-1" : "0");
            articulos.setTextMatrix(f, G::AuxTasaIVA, celda(linea, cAlic));
            articulos.setTextMatrix(f, G::TotalConImpuestos, celda(linea, cTotal));
            articulos.setTextMatrix(f, G::AuxRestoPorAplicar, std::to_string(pendiente));
            articulos.setTextMatrix(f, G::AuxSucNroLetraOrigen, kId);
            articulos.setRow(f);
            // The three summary columns copy the line's second quantity with no conversion, which
            // holds because main sets their units to UN, the unit of every line.
            for (int c : {int(G::AuxCantidadBL), int(G::AuxCantidadM3), int(G::AuxCantidadKG)})
                articulos.setTextMatrix(f, c, celda(linea, cCantUd));
        }
        // Leaves an empty row after the last line: 1,000 lines end with 1,002 rows, the heading
        // row and this one included.
        articulos.setRows(articulos.Rows() + 1);
        benchmark::DoNotOptimize(articulos.Rows());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    QCoreApplication app(argc, argv);
    BenchUi noUi;
    UiScope scope(noUi);
    // Has to come before openLayer and before the first call of raw(), which both open the file it
    // fills.
    createDatabase();
    openLayer(kFile);
    // Every per-line statement must find its rows through an index.
    bool indexed = true;
    // The check stands to the left of &&, so the remaining statements are still examined after one
    // has failed.
    for (const char* sql : kPorLinea)
        indexed = planUsesIndexes(raw(), sql) && indexed;
    // Ends with an error and no ratio, since a statement that scans its table on every line would
    // swamp what is being compared.
    if (!indexed)
        return 1;
    // The units of the summary columns are the lines' own, so that each line copies its quantity.
    gUnidadBL = gUnidadM3 = gUnidadKG = "UN";
    // A load is timed in milliseconds. The two names must match those given to printRatio, which
    // looks the times up by them.
    BenchReport::alternate("LayerCarga", LayerCarga, "RawCarga", RawCarga,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(benchMinTime(0.2)); });
    BenchReport report(BenchReport::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("vouchers_carga_1000", "LayerCarga", "RawCarga");
    // Comes after the runs, when each Sentencias has already finalized its statements on this
    // handle.
    sqlite3_close(raw());
    return 0;
}
