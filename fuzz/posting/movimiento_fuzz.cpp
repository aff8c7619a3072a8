// Arbitrary cell texts of a one-line articles grid, and the texts of the call, through the stock
// movement row: the line is refused, or its statement is one INSERT that SQLite prepares whole.
// Input: a flags byte, then parts separated by NUL, each a slot byte and a text.
#include "data/ConnectionText.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "posting/MovimientoStock.h"
#include <sqlite3.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <variant>

namespace {

namespace col = kvo::GrillaArticulos;

// Columns without a collation: preparing needs only the names.
const char* const kTabla =
    "CREATE TABLE V_MV_STOCK (TC, IDCOMPROBANTE, IdComplemento, Secuencia, Fecha, IdCaja, IdDeposito, "
    "IDDEPOSITO_DESTINO, IdArticulo, Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdUnidad, Cantidad, "
    "CantidadUD, IdUnidadBase, CuentaProveedor, IdMotivoStock, PrecioVenta, Importe_S_Iva, Costo, Impuestos, DtoItem, "
    "Tc_Origen, IdComprobante_Origen, Id_Origen, IVARI, IVARNI, IdTecnico, EQUIV_UDBASE, IDINSERT, IDCOMPULSA, "
    "Oferta, IdVendedor, Importe_Ud, Ud_Pr, UNEGOCIO, ARTMONEDA, ARTCOTIZACION, EnComodato)";

sqlite3* base()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        if (sqlite3_open(":memory:", &d) != SQLITE_OK || sqlite3_exec(d, kTabla, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        return d;
    }();
    return db;
}

// The article master the line reads, in a database of its own with no article: no unit or cost of
// an article's own comes from it, as no database came before.
void conectaMaestro()
{
    static const bool hecho = [] {
        const std::string archivo =
            (std::filesystem::temp_directory_path() / ("fuzz_posting_movimiento_" + std::to_string(::getpid()) + ".db"))
                .string();
        std::filesystem::remove(archivo);
        kvo::gDB->gCnn.OpenForSetup(kvo::ConnectionText::sqlServer("sqlite", archivo, "", "", ""));
        kvo::gDB->gCnn.Execute("CREATE TABLE V_MA_ARTICULOS (IDARTICULO TEXT, IDUNIDAD TEXT, COSTO NUMERIC)");
        return true;
    }();
    (void)hecho;
}

enum Texto { kComplemento, kAduana, kLoteOrigen, kVendedor, kTecnico, kLote, kSerie, kDeposito, kTextos };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    conectaMaestro();
    const uint8_t flags = data[0];
    kvo::GridModel grilla(2, col::Columnas);
    std::string textos[kTextos];
    for (size_t i = 1; i < size;) {
        const uint8_t slot = data[i++];
        std::string texto;
        while (i < size && data[i] != 0)
            texto += static_cast<char>(data[i++]);
        ++i;
        const int n = slot % (static_cast<int>(col::Columnas) + static_cast<int>(kTextos));
        if (n < col::Columnas)
            grilla.setTextMatrix(1, n, texto);
        else
            textos[n - col::Columnas] = texto;
    }
    // A cost of its own and an account given: the master's cost and the accounts stay out.
    grilla.setTextMatrix(1, col::AuxCosto, "1");

    kvo::ContextoMovimiento ctx;
    ctx.tc = "RM";
    ctx.SucNroLetra = "000100000001R";
    ctx.Fecha = "14/12/2026";
    ctx.Cuenta = "C1";
    ctx.IdComplemento = textos[kComplemento];
    ctx.Aduana = textos[kAduana];
    ctx.LoteOrigen = textos[kLoteOrigen];
    ctx.IdVendedor = textos[kVendedor];
    ctx.IdTecnico = (flags & 1) ? std::string("Null") : textos[kTecnico];
    ctx.Signo = (flags & 2) ? 1 : -1;
    ctx.EsTransferencia = flags & 4;
    ctx.Pasada = (flags & 8) ? 2 : 1;
    ctx.IdDeposito = (flags & 16) ? std::string("ELDELGRID") : "'1   '";
    ctx.IdDepositoDestino = "'2   '";
    ctx.SignoRemota = (flags & 32) ? 1 : 0;
    ctx.MotivoDelGrid = ctx.TcOrigenDelGrid = ctx.ComprobanteOrigenDelGrid = flags & 64;
    ctx.UsaUDEquiv = flags & 128;
    ctx.IdMotivoStock = "'5   '";
    if (!textos[kDeposito].empty())
        ctx.DepositoPasada1[1] = ctx.IdDepositoDestino;
    kvo::ItemMovimiento item;
    item.lote = textos[kLote];
    item.serie = textos[kSerie];
    item.cantidadItem = 2;
    item.cantItems = 1 + (flags & 3);

    auto r = kvo::armaMovimiento(ctx, grilla, 1, item);
    if (std::holds_alternative<std::string>(r))
        return 0;
    const std::string sql = kvo::sentenciaMovimientoStock(std::get<kvo::MovimientoStock>(r));
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    if (sqlite3_prepare_v2(base(), sql.c_str(), static_cast<int>(sql.size()), &st, &resto) != SQLITE_OK || !st)
        std::abort();
    // One statement, nothing after it.
    if (resto != sql.c_str() + sql.size())
        std::abort();
    sqlite3_finalize(st);
    return 0;
}
