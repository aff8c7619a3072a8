/*
 * Decides whether a stock movement may touch the lot or serial it names, answering with a refusal
 * message or with nothing. Both falta overloads turn the quantity into what leaves, in the
 * article's unit, and hand it to faltaEn. That one compares an outgoing quantity with the stored
 * balance less what the batch has taken, and has serieRepetida look at an incoming serial. In a
 * batch the accepted movements gather in tomado_, so movements must be checked in the order they
 * will be posted.
 */
#include "posting/ExistenciaLote.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "dbgrid/CellText.h"
#include "platform/NumberText.h"
#include "posting/LineaPosteada.h"
#include "posting/LiteralLigado.h"
#include "posting/MovimientoStock.h"
#include "stock/SentenciasStock.h"

namespace kvo {
namespace {

// The store compares codes without regard to case.
std::string clave(const std::string& literal)
{
    // Upper case makes two spellings of a code share one entry in tomado_.
    return sqltext::upper(textoDeLiteral(literal));
}

std::string claveDe(const LugarLote& l)
{
    // The order of the parts matters: serieRepetida cuts the key at its first three line feeds to
    // get them back.
    return clave(l.IdArticulo) + '\n' + clave(l.IdDeposito) + '\n' + clave(l.NroLote) + '\n' + clave(l.NroSerie);
}

double leeNumero(const Variant& v)
{
    return gFunciones->TextoADoble(gFunciones->ValorCampo(v));
}

} // namespace

Consulta consultaExistenciaLote(const LugarLote& l)
{
    Consulta c;
    c.texto.reserve(200);
    c.valores.reserve(4);
    c.texto += "SELECT SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = ";
    agregaLiteral(c, l.IdArticulo);
    c.texto += " AND IdDeposito = ";
    agregaLiteral(c, l.IdDeposito);
    // A plain = against NULL matches no row, so both sides turn NULL into blank: a movement
    // without lot or serial finds the rows that hold either NULL or blank there.
    c.texto += " AND ISNULL(NroLote, '') = ISNULL(";
    agregaLiteral(c, l.NroLote);
    c.texto += ", '') AND ISNULL(NroSerie, '') = ISNULL(";
    agregaLiteral(c, l.NroSerie);
    c.texto += ", '')";
    return c;
}

// What a movement of `cantidadMov` in `unidad` takes, in the article's unit as the lots keep it
// (below zero when it brings); `enOtra`: that quantity in the movement's unit, for the message.
static Amount saleEnArticulo(const std::string& articulo, const std::string& unidadMov, const std::string& cantidadMov,
                      std::string& enOtra)
{
    // The sign turns here: a movement of -5 becomes 5 going out, one of 5 becomes -5.
    Amount sale = -NumberText::leading(cantidadMov).toAmountSaturated();
    const std::string unidad = textoDeLiteral(unidadMov);
    // A blank unit, one worth exactly 1 to 1, or one without an equivalence leaves the quantity as
    // it came and enOtra empty.
    if (!unidad.empty())
        if (const auto e = equivalenciaUnidad(textoDeLiteral(articulo), unidad); e && *e != std::pair{1.0, 1.0}) {
            // Built before the conversion, while the quantity is still in the movement's unit.
            // With a ratio of 12 to 1, 2 boxes are then checked as 24 units.
            enOtra = " (" + cantidadMensaje(sale) + " " + unidad + ")";
            sale = Amount::fromDouble(sale.toDouble() * e->first / e->second);
        }
    return sale;
}

std::optional<std::string> ExistenciaLote::falta(const MovimientoStock& m, int fila, bool talle)
{
    // A lot is kept in the article's unit: a movement in another takes what that unit holds of it.
    std::string enOtra;
    const Amount sale = saleEnArticulo(m.IdArticulo, m.IdUnidad, m.Cantidad, enOtra);
    return faltaEn(LugarLote{m.IdArticulo, m.IdDeposito, m.NroLote, m.NroSerie}, sale, enOtra, fila, talle, {});
}

Amount ExistenciaLote::tomado(const LugarLote& l) const
{
    // The NULL serial gives the key under which movements of the lot without a serial were
    // counted. A lookup by find adds no entry, so asking leaves the record as it was.
    const auto it = tomado_.find(claveDe(LugarLote{l.IdArticulo, l.IdDeposito, l.NroLote, "NULL"}));
    return it == tomado_.end() ? Amount() : it->second;
}

std::optional<std::string> ExistenciaLote::falta(const LugarLote& l, const std::string& cantidadMov, int fila,
                                                 bool talle, const std::string& deLinea, const std::string& unidad)
{
    std::string enOtra;
    const Amount sale = saleEnArticulo(l.IdArticulo, unidad, cantidadMov, enOtra);
    return faltaEn(l, sale, enOtra, fila, talle, deLinea);
}

std::optional<std::string> ExistenciaLote::faltaEn(const LugarLote& l, Amount sale, const std::string& enOtra,
                                                   int fila, bool talle, const std::string& deLinea)
{
    const std::string lote = textoDeLiteral(l.NroLote), serie = textoDeLiteral(l.NroSerie);
    // A movement that names neither lot nor serial passes unchecked and is not counted.
    if (lote.empty() && serie.empty())
        return std::nullopt;
    // Made only for a refusal: most movements pass.
    const auto que = [&] {
        return "La línea " + std::to_string(fila) + " (artículo " +
               (deLinea.empty() ? textoDeLiteral(l.IdArticulo) : textoDeLiteral(deLinea) + ", insumo " + textoDeLiteral(l.IdArticulo)) + "): " +
               (talle          ? "el talle " + lote
                : serie.empty() ? "el lote " + lote
                                : "la serie " + serie + (lote.empty() ? std::string() : " del lote " + lote));
    };
    const std::string cual = claveDe(l);
    // Nothing goes out, so the balance is not read. A serial is checked only when something really
    // comes in: a movement of 0 skips that test.
    if (sale <= Amount()) {
        if (!serie.empty() && sale < Amount())
            if (std::optional<std::string> donde = serieRepetida(l, -sale))
                return que() + " ya está en stock en el depósito " + *donde +
                       ": una serie es una unidad y no entra otra vez.\r\nElija de nuevo sus lotes y series. No se "
                       "grabó el stock.";
        // What a batch's earlier line brings in is there for its later lines to take.
        if (lote_)
            tomado_[cual] = tomado_[cual] + sale;
        return std::nullopt;
    }
    const Consulta consulta = consultaExistenciaLote(l);
    ado::Recordset rs;
    gDB->AbrirRecordset(consulta.texto, consulta.valores, rs);
    Amount hay;
    if (!rs.Eof())
        hay = Amount::fromDouble(leeNumero(rs.Fields(0L).Value()));
    gDB->CierraRecordset(rs);
    // A new key starts at zero. In a direct posting it stays there, so only the stored balance
    // decides.
    Amount& tomado = tomado_[cual];
    // With 10 in stock and 4 taken earlier in the batch, 6 are left; had the batch brought in 5
    // instead, tomado would be -5 and 15 would be left.
    const Amount queda = hay - tomado;
    // Taking exactly what is left is allowed. A refused movement is not added to what the batch
    // has taken.
    if (sale <= queda) {
        if (lote_)
            tomado = tomado + sale;
        return std::nullopt;
    }
    return que() + " tiene " + cantidadMensaje(queda) + " en el depósito " + textoDeLiteral(l.IdDeposito) + " y la línea saca " +
           cantidadMensaje(sale) + enOtra + ".\r\nElija de nuevo sus " + (talle ? "talles" : "lotes y series") +
           ". No se grabó el stock.";
}

// A serial brought in where it would be in stock twice over all warehouses: what this posting has
// moved of it already counts, so a transfer's incoming side finds it gone from where it left.
std::optional<std::string> ExistenciaLote::serieRepetida(const LugarLote& l, Amount entra)
{
    // The setting is read at the first incoming serial and kept for the life of the object.
    if (!pilas_)
        pilas_ = sqltext::equalsNoCase(sqltext::trim(Cfg("ART_FormatoSerieAsterisco")), "SI");
    if (*pilas_)
        return std::nullopt;
    std::map<std::string, Amount> hay;   // by warehouse
    ado::Recordset rs;
    gDB->AbrirRecordset(SentenciasStock::saldoSerie(textoDeLiteral(l.IdArticulo), textoDeLiteral(l.NroSerie)), rs);
    while (!rs.Eof()) {
        // Rows whose warehouse codes differ only in case or outer blanks add up under one code,
        // the one the batch's own movements are set against below.
        hay[sqltext::upper(sqltext::trim(gFunciones->ValorCampo(rs.Fields(0L).Value()).toText()))] +=
            Amount::fromDouble(leeNumero(rs.Fields(1L).Value()));
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    const std::string articulo = clave(l.IdArticulo), serie = clave(l.NroSerie);
    for (const auto& [cual, tomado] : tomado_) {
        // These are the ends of the article, the warehouse and the lot. The lot is not compared,
        // so the serial is found under whatever lot the batch moved it.
        const size_t a = cual.find('\n'), d = cual.find('\n', a + 1), s = cual.find('\n', d + 1);
        if (cual.compare(0, a, articulo) == 0 && cual.compare(s + 1, std::string::npos, serie) == 0)
            hay[cual.substr(a + 1, d - a - 1)] -= tomado;
    }
    // Added before the total, so the sum is the stock as it would be after this movement. If
    // warehouse 01 holds 1 and the batch took it, bringing 1 into 02 totals 1 and passes; without
    // that take the total is 2 and 01 is named.
    hay[clave(l.IdDeposito)] += entra;
    Amount total;
    std::string donde;
    for (const auto& [deposito, saldo] : hay) {
        total += saldo;
        // Another warehouse is preferred for the message; the one receiving the serial is named
        // only when no other has a balance above zero.
        if (saldo > Amount() && (donde.empty() || deposito != clave(l.IdDeposito)))
            donde = deposito;
    }
    if (total <= Amount::fromInt(1))
        return std::nullopt;
    return donde;
}

} // namespace kvo
