/*
 * Discharges from stock the components of the articles in a posted grid, as movements of one "PE"
 * voucher. The entry function first asks whether the pass applies, then a Descarga object walks
 * the grid: it builds all the movements of a line, then checks and sends them one by one before it
 * turns to the next line. The lines share the voucher's identity, the lookup caches and the
 * sequence kept in the context. The record of the voucher's number goes out last, once the
 * movements are sent. A false from the channel ends the pass at once.
 */
#include "posting/DescargaInsumos.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "numbering/ProximoNumero.h"
#include "numbering/ValidaNumero.h"
#include "platform/GrillasComprobante.h"
#include "platform/IgualSinMayusculas.h"
#include "platform/NumberText.h"
#include "posting/ActualizaStockReglas.h"
#include "posting/DescargaInsumosFila.h"
#include "posting/ExistenciaLote.h"
#include "posting/LineaPosteada.h"
#include "posting/MovimientoStock.h"
#include "stock/ModStock.h"
#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace kvo {
namespace {

namespace col = GrillaArticulos;
using sqltext::equalsNoCase;
using sqltext::trim;

// The components voucher is asked for with this fixed type, branch and letter, whatever those of
// the posted voucher are.
const char* const kTipo = "PE";
const char* const kSucursal = "0001";
const char* const kLetra = "X";
const char* const kSistema = "STOCK";

std::string clave(const std::string& texto, int ancho)
{
    return gFunciones->FormatoClave(Variant(texto), ancho);
}

std::string articulo(const std::string& codigo, const char* campo, bool usaTrim)
{
    return gFunciones->ValorCampo(gDB->DatosTabla("V_MA_ARTICULOS", codigo, campo, "IDARTICULO", 8, "", usaTrim))
        .toText();
}

// A prepared literal that names no warehouse.
bool sinDeposito(const std::string& literal)
{
    const std::string t = trim(literal);
    if (t.empty() || equalsNoCase(t, "NULL") || esDelGrid(t))
        return true;
    // Quotes around nothing but blanks count as no warehouse too: '    ' does, '0001' does not.
    // The size test keeps a lone quote from passing as both the opening and the closing one.
    return t.size() >= 2 && t.front() == '\'' && t.back() == '\'' && trim(t.substr(1, t.size() - 2)).empty();
}

// The complement as the article rows write it: blank is 0, else a whole number.
std::optional<std::string> complemento(const std::string& texto)
{
    const std::string t = trim(texto);
    if (t.empty())
        return std::string("0");
    int32_t valor = 0;
    // The whole text has to be used up, so "12A" is refused where from_chars alone would accept
    // the 12. A value beyond 32 bits fails through ec, and "007" comes back as "7".
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (ec != std::errc() || ptr != t.data() + t.size())
        return std::nullopt;
    return std::to_string(valor);
}

LugarLote sitio(const std::string& articulo, const std::string& deposito, const std::string& lote)
{
    return LugarLote{articulo, deposito, lote, "NULL"};
}

LugarLote sitio(const MovimientoInsumo& m)
{
    // A movement without a lot is looked up under the bare word NULL, not under a quoted text.
    return sitio(m.IdArticulo, m.IdDeposito, m.NroLote.value_or("NULL"));
}

// What the article master says of a component, read once per code and run.
struct DatosInsumo {
    std::string descripcion;
    std::string costo;
};

// The state of one run. The context, the grid and the channel are held by reference and must
// outlive the object; building a line changes the context's sequence and motive.
class Descarga {
public:
    Descarga(ContextoMovimiento& ctx, GridModel& grilla, const CanalInsumos& canal)
        : ctx_(ctx), grilla_(grilla), canal_(canal)
    {
    }
    bool ejecuta();

private:
    // The movements of a line; only reads, so that a retried step starts the line again.
    std::vector<MovimientoInsumo> linea(int fila, std::string& rechazo);
    // A batch gathers the movement's text; a direct posting runs it with its values bound.
    bool envia(const MovimientoInsumo& m);
    MovimientoInsumo comun(const std::string& deposito, const std::string& IdArticuloFila);
    MovimientoInsumo propio(int fila, const std::string& deposito, const std::string& IdArticuloFila);
    std::optional<std::string> deposito(int fila) const;
    std::optional<std::string> cuenta(const std::string& codigo);
    std::string motivo();
    const DatosInsumo& datos(const std::string& codigo);
    std::string numeracion();

    ContextoMovimiento& ctx_;
    GridModel& grilla_;
    const CanalInsumos& canal_;
    // Empty until the first line with a recipe gets a number; the lines after it reuse that one.
    std::string IdComprobante_;
    // Stays empty for purchases, whose movements leave the complement unset.
    std::string complemento_;
    MovimientoLigado ligado_;   // the movements' bound statement, its text kept while it serves
    std::map<std::string, DatosInsumo> datos_;
    // Supplier accounts by article code, filled only under "PorDefault"; a blank account is kept
    // too, so it is not read again.
    std::map<std::string, std::string> cuentas_;
    // Read once per pass: with no recipe at all, no line needs its own query.
    std::optional<bool> hayInsumos_;
};

bool Descarga::ejecuta()
{
    IdComprobante_.clear();
    hayInsumos_ = HayInsumos();
    // Pass 3 carries on from the sequence it finds in the context; the other passes start over, so
    // their first movement is number 1.
    if (ctx_.Pasada != 3)
        ctx_.Secuencia = 0;
    const int filas = grilla_.Rows();
    for (int fila = 1; fila < filas; ++fila) {
        std::vector<MovimientoInsumo> movimientos;
        std::string rechazo;
        // linea raises the sequence as it builds, so the step puts back the value from before the
        // line. If an attempt breaks off after taking 4 and 5, the retry starts from 3 again and
        // leaves no gap.
        const int32_t secuencia = ctx_.Secuencia;
        if (!canal_.paso([&] {
                ctx_.Secuencia = secuencia;
                rechazo.clear();
                movimientos = linea(fila, rechazo);
            }))
            return false;
        // linea hands its refusal back as text, so the posting is ended out here and not inside a
        // step that may be retried. None of the refused line's movements has been sent yet.
        if (!rechazo.empty())
            return canal_.falla(rechazo);
        // Each movement is checked right before it is sent, so a shortage in the third stops the
        // run with two of the line's movements already handed to the channel; falla has to end the
        // whole posting, not just the line.
        for (const MovimientoInsumo& m : movimientos) {
            std::optional<std::string> falta;
            if (canal_.existencia &&
                !canal_.paso([&] {
                    falta = canal_.existencia->falta(sitio(m), m.Cantidad, fila, false, m.ControladoPor, m.IdUnidad);
                }))
                return false;
            if (falta)
                return canal_.falla(*falta);
            if (!envia(m))
                return false;
        }
    }
    // Without a movement there is no number to record. The sequence alone does not tell: in pass 3
    // it can be above zero before any line is read, so the voucher's identity is tested as well.
    if (ctx_.Secuencia <= 0 || trim(IdComprobante_).empty())
        return true;
    std::string texto;
    if (!canal_.paso([&] { texto = numeracion(); }))
        return false;
    // A batch carries the number's record after a carriage return even when there is none.
    return (texto.empty() && !canal_.lote) || canal_.envia(texto);
}

bool Descarga::envia(const MovimientoInsumo& m)
{
    if (canal_.lote)
        return canal_.envia(sentenciaMovimientoInsumo(m));
    return canal_.enviaLigada(movimientoInsumoLigado(m, ligado_));
}

std::vector<MovimientoInsumo> Descarga::linea(int fila, std::string& rechazo)
{
    if (gFunciones->TextoAMoneda(grilla_.TextMatrix(fila, col::Cantidad)) == Amount() ||
        grilla_.TextMatrix(fila, col::IdArticulo).empty())
        return {};
    const std::string IdArticuloFila = trim(grilla_.TextMatrix(fila, col::IdArticulo));
    const BaseInsumos base = baseInsumos(grilla_, fila);
    // True only when the optional holds false; an unset one would go on to the line's own query.
    if (hayInsumos_ == false) {
        gInsumos.clear();   // as the line's own query would leave it
        return {};
    }
    if (!IdArticuloTieneInsumos(IdArticuloFila, gInsumos, false))
        return {};
    // gInsumos is a global that the next recipe query fills again, so the loop below works on a
    // copy that the calls made inside it cannot change.
    const std::vector<CodigoUnidadCantidad> receta = gInsumos;

    // Only a line that has a recipe gets this far, so a grid without recipes never asks for a
    // voucher number.
    if (IdComprobante_.empty()) {
        std::string sucursal = kSucursal;
        std::string letra = kLetra;
        IdComprobante_ = Stock::AsignarNumeroComprobante(kTipo, sucursal, letra);
        if (trim(IdComprobante_).empty()) {
            IdComprobante_.clear();
            rechazo = "No se pudo obtener el número del comprobante de insumos (" + std::string(kTipo) +
                      "). No se grabó el stock.";
            return {};
        }
    }
    if (!ctx_.EsSistemaCompras) {
        const auto c = complemento(ctx_.IdComplemento);
        if (!c) {
            rechazo = "El complemento del comprobante (\"" + ctx_.IdComplemento +
                      "\") no es un número entero. No se grabó el stock.";
            return {};
        }
        complemento_ = *c;
    }
    const auto lugar = deposito(fila);
    if (!lugar) {
        rechazo = "La línea " + std::to_string(fila) +
                  " no tiene depósito para sus insumos: indíquelo en la línea o en el comprobante. No se grabó el "
                  "stock.";
        return {};
    }

    std::vector<MovimientoInsumo> movimientos;
    // The made article goes in ahead of its components and takes the lower number: from sequence 0
    // it is 1, and two components of one lot each are 2 and 3.
    if (base.porPorcentaje)
        movimientos.push_back(propio(fila, *lugar, IdArticuloFila));
    for (const CodigoUnidadCantidad& elemento : receta) {
        const std::string limpio = LimpiaCadena(Variant(elemento.Codigo));
        if (limpio.empty())
            continue;
        const CodigoInsumo insumo = codigoInsumo(limpio);
        std::string unidad = LimpiaCadena(Variant(elemento.Unidad));
        double cantidad = cantidadInsumo(base, elemento.Cantidad);
        // The component's lots are kept in its own unit: a recipe in another unit moves what that
        // unit holds of it, and one the component cannot be counted in moves nothing.
        if (!insumo.libre && !unidad.empty()) {
            const std::string suya = maestroArticulo(insumo.codigo).unidad;
            if (!suya.empty() && !igualSinMayusculas(unidad, suya)) {
                const auto e = equivalenciaUnidad(insumo.codigo, unidad);
                if (!e) {
                    rechazo = "La línea " + std::to_string(fila) + " (artículo " + IdArticuloFila + ", insumo " +
                              insumo.codigo + "): la receta lo pide en " + unidad +
                              ", que no tiene equivalencia con " + suya +
                              ", la unidad del insumo. No se grabó el stock.";
                    return {};
                }
                // Multiplies by the first figure of the equivalence and divides by the second: 500
                // with the pair 1 and 1000 becomes 0.5. The unit is replaced along with the
                // quantity, since the movement is written with both.
                cantidad = cantidad * e->first / e->second;
                unidad = suya;
            }
        }
        std::vector<CodigoUnidadCantidad> lotes;
        // A batch writes nothing yet: its earlier lines' components still stand in the balances.
        std::function<Amount(const std::string&)> yaTomado;
        if (canal_.lote && canal_.existencia)
            yaTomado = [&](const std::string& lote) {
                // The article and lot are formed just as the movements below form theirs, so that
                // what was taken earlier is found under the same place.
                return canal_.existencia->tomado(
                    sitio(literalTexto(clave(insumo.codigo, 25)), *lugar, literalTexto(clave(trim(lote), 25))));
            };
        // With no lot to take from, one entry with a blank lot code carries the full quantity. The
        // component is still discharged, and its movement leaves NroLote unset.
        if (!ArticuloTieneLotes(insumo.codigo, *lugar, lotes, cantidad, yaTomado) || lotes.empty())
            lotes = {CodigoUnidadCantidad::de("", "", cantidad)};

        MovimientoInsumo m = comun(*lugar, IdArticuloFila);
        m.IdArticulo = literalTexto(clave(insumo.codigo, 25));
        const DatosInsumo& d = datos(limpio);
        // A free component brings its description along in its recipe code; the others take the
        // article master's.
        m.Descripcion = literalTexto(insumo.libre ? insumo.descripcion : d.descripcion);
        m.IdUnidad = unidad.empty() ? std::string("NULL") : literalTexto(clave(unidad, 4));
        // A percentage recipe books its components on the made article's supplier.
        m.CuentaProveedor = cuenta(base.porPorcentaje ? IdArticuloFila : trim(limpio));
        m.Costo = d.costo;
        // m holds what the lots have in common, and each lot gets a copy with its own number, lot
        // and quantity. A need of 10 met by lots of 6 and 4 gives two movements, of -6 and -4 when
        // Signo is -1.
        for (const CodigoUnidadCantidad& lote : lotes) {
            MovimientoInsumo movimiento = m;
            movimiento.Secuencia = std::to_string(++ctx_.Secuencia);
            const std::string nroLote = trim(lote.Codigo);
            if (!nroLote.empty())
                movimiento.NroLote = literalTexto(clave(nroLote, 25));
            movimiento.Cantidad = literalImporte(lote.Cantidad * ctx_.Signo);
            movimientos.push_back(std::move(movimiento));
        }
    }
    return movimientos;
}

// The columns every movement of the line shares.
MovimientoInsumo Descarga::comun(const std::string& deposito, const std::string& IdArticuloFila)
{
    MovimientoInsumo m;
    m.TC = literalTexto(clave(kTipo, 4));
    m.IdComprobante = literalTexto(IdComprobante_);
    if (!ctx_.EsSistemaCompras)
        m.IdComplemento = complemento_;
    m.Fecha = literalTexto(ctx_.Fecha);
    // Already a literal when it comes from deposito(), so it is not quoted a second time.
    m.IdDeposito = deposito;
    m.IdMotivoStock = motivo();
    m.Tc_Origen = literalTexto(ctx_.tc);
    m.IdComprobante_Origen = literalTexto(ctx_.SucNroLetra);
    m.ControladoPor = literalTexto(IdArticuloFila);
    return m;
}

// The made article of a percentage recipe, entered against the posting's direction.
MovimientoInsumo Descarga::propio(int fila, const std::string& deposito, const std::string& IdArticuloFila)
{
    auto celda = [&](int columna) -> const std::string& { return grilla_.TextMatrix(fila, columna); };
    // With Signo -1 a grid quantity of 5 stays 5, so the made article comes in while its
    // components go out; with any other sign it becomes -5.
    auto contrario = [&](int columna) {
        const Amount a = gFunciones->TextoAMoneda(celda(columna));
        return (ctx_.Signo == -1 ? a : Amount() - a).toPlainString();
    };
    MovimientoInsumo m = comun(deposito, IdArticuloFila);
    m.Secuencia = std::to_string(++ctx_.Secuencia);
    m.IdArticulo = literalTexto(clave(IdArticuloFila, 25));
    m.Descripcion = literalTexto(trim(celda(col::Descripcion)));
    m.IdUnidad = literalTexto(clave(trim(celda(col::IdUnidad)), 4));
    // The second quantity and its unit come from one pair of columns or the other, never mixed. A
    // line not marked in AuxPesable, in a run without UsaUDEquiv, leaves both fields as they were.
    if (TextoABooleano(trim(celda(col::AuxPesable)), Variant(true))) {
        m.CantidadUD = contrario(col::AuxCantidadUD);
        m.IdUnidadBase = literalTexto(clave(trim(celda(col::AuxIdUnidadBase)), 4));
    } else if (ctx_.UsaUDEquiv) {
        m.CantidadUD = contrario(col::CantidadEquiv);
        m.IdUnidadBase = literalTexto(clave(trim(celda(col::IdUnidadEquiv)), 4));
    }
    m.Cantidad = contrario(col::Cantidad);
    m.CuentaProveedor = cuenta(IdArticuloFila);
    m.Costo = gFunciones->TextoAMoneda(celda(col::AuxCosto)).toPlainString();
    return m;
}

// The warehouse the line's movements are written to, which is also where its lots are taken
// from: the line's own, else the posting's.
std::optional<std::string> Descarga::deposito(int fila) const
{
    // Pass 3 looks only at the destination warehouse and ignores the line's cell. The context's
    // warehouses are prepared literals and go back as they are, while the cell holds a plain code
    // that still has to be formatted and quoted.
    if (ctx_.Pasada == 3)
        return sinDeposito(ctx_.IdDepositoDestino) ? std::nullopt : std::optional(ctx_.IdDepositoDestino);
    const std::string celda = trim(grilla_.TextMatrix(fila, col::IdDepositoArt));
    if (!celda.empty())
        return literalTexto(clave(celda, 4));
    if (sinDeposito(ctx_.IdDeposito))
        return std::nullopt;
    return ctx_.IdDeposito;
}

// The supplier account: the posting's, or with "PorDefault" the article's own (none when blank).
std::optional<std::string> Descarga::cuenta(const std::string& codigo)
{
    std::string valor = trim(ctx_.Cuenta);
    if (equalsNoCase(valor, "PorDefault")) {
        auto it = cuentas_.find(codigo);
        if (it == cuentas_.end())
            it = cuentas_.emplace(codigo, trim(articulo(clave(codigo, 25), "CUENTAPROVEEDOR", true))).first;
        // A blank account becomes the word NULL, so it leaves through the same test as a posting
        // whose own account is NULL.
        valor = it->second.empty() ? std::string("NULL") : it->second;
    }
    if (equalsNoCase(valor, "NULL"))
        return std::nullopt;
    return literalTexto(valor);
}

std::string Descarga::motivo()
{
    // The stripped text is stored back in the context, so whoever reads the motive after this pass
    // sees it without quotes. The word NULL then goes out bare, anything else as a key of width 4.
    ctx_.IdMotivoStock = gFunciones->QuitaCaracteres(ctx_.IdMotivoStock, "'");
    const std::string valor = trim(ctx_.IdMotivoStock);
    if (equalsNoCase(valor, "NULL"))
        return "NULL";
    return literalTexto(clave(valor, 4));
}

const DatosInsumo& Descarga::datos(const std::string& codigo)
{
    // The returned reference stays good while later components are added, because a std::map does
    // not move its elements.
    auto it = datos_.find(codigo);
    if (it != datos_.end())
        return it->second;
    DatosInsumo d;
    d.descripcion = gFunciones->QuitaCaracteres(trim(articulo(codigo, "DESCRIPCION", true)), "'");
    d.costo = storedAmount(articulo(trim(codigo), "Costo", true)).toPlainString();   // the program's text
    return datos_.emplace(codigo, std::move(d)).first->second;
}

// The statements that record the voucher's number in its book; empty when there is nothing to
// record.
std::string Descarga::numeracion()
{
    // The identity is read by position: the first four characters are the branch and the
    // thirteenth is the letter. From 000100000012X come 0001 and X; a text shorter than 13
    // characters gives a blank letter.
    std::string sucursal = IdComprobante_.substr(0, 4);
    std::string letra = IdComprobante_.size() >= 13 ? IdComprobante_.substr(12, 1) : std::string();
    std::string texto;
    ast::ActualizaNumeracionComprobante(kTipo, kSistema, sucursal, numeroSiguienteInsumos(IdComprobante_), letra,
                                        true, texto, false, false);
    return texto;
}

} // namespace

bool omiteDescargaInsumos(std::string_view tc, bool EsTransferencia, std::string_view DescargaInsumosProduccion)
{
    if (EsTransferencia)
        return true;
    // Blanks around the type are dropped before comparing, so "op " counts as OP.
    const std::string tipo = trim(tc);
    for (const char* t : {"OP", "SPL", "AJP", "AJN"})
        if (equalsNoCase(tipo, t))
            return true;
    return equalsNoCase(trim(DescargaInsumosProduccion), "SI");
}

bool descargaInsumos(ContextoMovimiento& ctx, GridModel& grilla, const CanalInsumos& canal)
{
    // The setting is read inside the step, so a failed read falls under the posting's error
    // handling. omite starts out true, so components are discharged only after the question has
    // really been answered with no. A skipped pass returns true like a finished one, because false
    // tells the caller that the posting has ended.
    bool omite = true;
    if (!canal.paso([&] { omite = omiteDescargaInsumos(ctx.tc, ctx.EsTransferencia, Cfg("DescargaInsumosProduccion")); }))
        return false;
    return omite || Descarga(ctx, grilla, canal).ejecuta();
}

} // namespace kvo
