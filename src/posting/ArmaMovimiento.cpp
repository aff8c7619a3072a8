#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "posting/LineaPosteada.h"
#include "posting/MovimientoStock.h"
#include <QString>
#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvo {
namespace {

namespace col = GrillaArticulos;

const char* const kMarcaGrilla = "ELDELGRID";

std::string clave(const std::string& texto, int ancho)
{
    return gFunciones->FormatoClaveTexto(texto, ancho);
}

std::string sinApostrofos(const std::string& texto)
{
    return gFunciones->QuitaCaracteres(texto, "'");
}

std::string importe(const std::string& celda)
{
    return literalImporte(celda);
}

// Characters `desde` (from 1) to `desde + largo - 1` of a text, counted as characters.
std::string medio(const std::string& texto, int desde, int largo)
{
    return QString::fromStdString(texto).mid(desde - 1, largo).toStdString();
}

int caracteres(const std::string& texto)
{
    return static_cast<int>(QString::fromStdString(texto).size());
}

// The line's cells; writes are held back until the row is accepted, and reads see them. A row
// writes five cells at most, each once (below): they are kept side by side, looked through in
// order, and written to the grid in column order.
class Celdas {
public:
    Celdas(GridModel& grilla, int fila) : grilla_(grilla), fila_(fila) { escritas_.reserve(5); }
    const std::string& operator[](int columna) const
    {
        for (const auto& [escrita, texto] : escritas_)
            if (escrita == columna)
                return texto;
        return grilla_.TextMatrix(fila_, columna);
    }
    void escribe(int columna, std::string texto) { escritas_.emplace_back(columna, std::move(texto)); }
    void aplica()
    {
        std::sort(escritas_.begin(), escritas_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [columna, texto] : escritas_)
            grilla_.setTextMatrix(fila_, columna, texto);
    }

private:
    GridModel& grilla_;
    int fila_;
    std::vector<std::pair<int, std::string>> escritas_;
};

// A prepared literal that names no warehouse: NULL, an empty key, or nothing at all.
bool literalEnBlanco(const std::string& literal)
{
    const std::string_view t = recorta(literal);
    if (t.empty() || igualSinMayusculas(t, "NULL"))
        return true;
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'')
        return recorta(t.substr(1, t.size() - 2)).empty();
    return false;
}

bool esMarcaGrilla(const std::string& texto)
{
    return igualSinMayusculas(recorta(texto), kMarcaGrilla);
}

std::string mensajeSinDeposito(int fila)
{
    return "La línea " + std::to_string(fila) +
           " no tiene depósito: indíquelo en la línea o en el comprobante. No se grabó el stock.";
}

// The warehouse a movement enters or leaves. The line's own cell is a key typed by the user and
// is quoted here; the prepared value is already a literal. The marker means each line names its
// own, so a blank cell under it has nowhere to go.
std::optional<std::string> depositoMovimiento(ContextoMovimiento& ctx, const Celdas& celdas, int fila)
{
    auto deLaLinea = [&](const std::string& preparado) -> std::optional<std::string> {
        const std::string celda(recorta(celdas[col::IdDepositoArt]));
        if (!celda.empty())
            return literalTexto(clave(celda, 4));
        if (esMarcaGrilla(preparado) || literalEnBlanco(preparado))
            return std::nullopt;
        return preparado;
    };
    auto preparado = [&](const std::string& valor) -> std::optional<std::string> {
        if (esMarcaGrilla(valor))
            return deLaLinea(valor);
        if (literalEnBlanco(valor))
            return std::nullopt;
        return valor;
    };
    if (ctx.Pasada == 1) {
        if (ctx.SignoRemota == 1)
            return preparado(ctx.IdDeposito);
        auto deposito = deLaLinea(ctx.IdDeposito);
        if (deposito)
            ctx.DepositoPasada1[fila] = *deposito;
        return deposito;
    }
    return preparado(ctx.IdDepositoDestino);
}

std::string depositoDestino(const ContextoMovimiento& ctx, int fila)
{
    std::string destino;
    if (ctx.Pasada == 2) {
        // Each incoming row names the warehouse its own line left from.
        const auto it = ctx.DepositoPasada1.find(fila);
        if (it != ctx.DepositoPasada1.end())
            destino = it->second;
    } else {
        destino = ctx.IdDepositoDestino;
    }
    return recorta(destino).empty() ? std::string("null") : destino;
}

// The complement as a whole number: blank is 0; anything else that is no whole number refuses
// the line, as it would make the statement say something else.
std::optional<std::string> complemento(const std::string& texto)
{
    const std::string_view t = recorta(texto);
    if (t.empty())
        return std::string("0");
    int32_t valor = 0;
    const char* fin = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), fin, valor);
    if (ec != std::errc() || ptr != fin)
        return std::nullopt;
    return std::to_string(valor);
}

// A number as the grid shows it: the workstation's decimal mark, no trailing zeros.
std::string numeroEnCelda(double valor)
{
    std::string texto = Amount::fromDouble(valor).toPlainString();
    for (char& c : texto)
        if (c == '.')
            c = locale().decimalSeparator;
    return texto;
}

Amount porSigno(const std::string& celda, int signo)
{
    int64_t unidades = 0;
    if (__builtin_mul_overflow(gFunciones->TextoAMoneda(celda).units(), static_cast<int64_t>(signo), &unidades))
        throw std::overflow_error("cantidad fuera de rango");
    return Amount::fromUnits(unidades);
}

Amount suma(const std::string& a, const std::string& b)
{
    int64_t unidades = 0;
    if (__builtin_add_overflow(gFunciones->TextoAMoneda(a).units(), gFunciones->TextoAMoneda(b).units(), &unidades))
        throw std::overflow_error("importe fuera de rango");
    return Amount::fromUnits(unidades);
}

// A second-unit figure of the whole line, signed, and shared out over the line's movements as its
// quantity is: a line of several lots or serials never moves the whole figure once per item. Each
// share is what the line's figure is up to the end of this item less what it was before it, so
// that the rounded shares add up to the figure exactly (10 over three items: 3.3333, 3.3334,
// 3.3333).
Amount parteDeLaLinea(const std::string& celda, int signo, double antes, double cantidad,
                      const std::string& cantidadLinea)
{
    const Amount total = porSigno(celda, signo);
    const Amount linea = gFunciones->TextoAMoneda(cantidadLinea);
    if (linea == Amount())
        return total;
    auto hasta = [&](double movido) {
        return Amount::fromDouble(movido) == linea ? total
                                                   : Amount::fromDouble(total.toDouble() * movido / linea.toDouble());
    };
    return hasta(antes + cantidad * signo) - hasta(antes);
}

// Whether the line's article is weighable; an empty cell is written "0" and reads not.
bool esPesable(Celdas& celdas)
{
    if (celdas[col::AuxPesable].empty())
        celdas.escribe(col::AuxPesable, "0");
    return TextoABooleano(recorta(celdas[col::AuxPesable]), Variant(true));
}

// `udDelItem`: the movement wrote its own quantity into the line's second-unit cell, which then
// holds this item's figure, not the line's. `segunda`: the line's second-unit quantity as a cell
// would show it, for a line whose cell is blank.
void unidades(MovimientoStock& m, const ContextoMovimiento& ctx, Celdas& celdas, const ItemMovimiento& item,
              double cantidad, bool pesable, bool udDelItem, const std::string& segunda)
{
    auto parte = [&](int columna) {
        const std::string& celda =
            columna == col::AuxCantidadUD && !pesable && recorta(celdas[columna]).empty() ? segunda : celdas[columna];
        if (item.cantItems <= 1 || (udDelItem && columna == col::AuxCantidadUD))
            return porSigno(celda, ctx.Signo);
        return parteDeLaLinea(celda, ctx.Signo, item.antes, cantidad, celdas[col::Cantidad]);
    };
    const std::string base(recorta(celdas[col::AuxIdUnidadBase]));
    const bool conItem = !recorta(item.lote).empty() || !recorta(item.serie).empty();
    std::string unidad;
    if (pesable) {
        if (base.empty())
            return;
        m.CantidadUD = parte(col::AuxCantidadUD).toPlainString();
        unidad = base;
    } else if (ctx.UsaUDEquiv) {
        m.CantidadUD = parte(col::CantidadEquiv).toPlainString();
        unidad = recorta(celdas[col::IdUnidadEquiv]);
    } else {
        const int columnaCantidad = base.empty() ? col::Cantidad : col::AuxCantidadUD;
        m.CantidadUD = conItem ? literalImporte(cantidad) : parte(columnaCantidad).toPlainString();
        unidad = base.empty() ? std::string(recorta(celdas[col::IdUnidad])) : base;
    }
    m.IdUnidadBase = literalTexto(clave(unidad, 4));
}

std::optional<std::string> cuentaProveedor(ContextoMovimiento& ctx, const std::string& articulo)
{
    std::string cuenta(recorta(ctx.Cuenta));
    if (igualSinMayusculas(cuenta, "PorDefault")) {
        cuenta = recorta(gFunciones->ValorCampo(gDB->DatosTabla("V_MA_ARTICULOS", clave(articulo, 25),
                                                                "CUENTAPROVEEDOR", "IDARTICULO", 8, "", true))
                             .toText());
        if (cuenta.empty())
            cuenta = "NULL";
    }
    ctx.CuentaMov = cuenta;
    if (igualSinMayusculas(recorta(cuenta), "NULL"))
        return std::nullopt;
    return literalTexto(cuenta);
}

std::string motivo(ContextoMovimiento& ctx, const Celdas& celdas)
{
    if (ctx.MotivoDelGrid)
        ctx.IdMotivoStock = clave(celdas[col::MotivoStock], 4);
    ctx.IdMotivoStock = sinApostrofos(ctx.IdMotivoStock);
    if (igualSinMayusculas(recorta(ctx.IdMotivoStock), "NULL"))
        return "NULL";
    return literalTexto(clave(std::string(recorta(ctx.IdMotivoStock)), 4));
}

void origen(MovimientoStock& m, ContextoMovimiento& ctx, const Celdas& celdas)
{
    const std::string& cpteOrigen = celdas[col::AuxCpteOrigen];
    if (ctx.TcOrigenDelGrid)
        ctx.TcOrigen = recorta(medio(cpteOrigen, 1, 4));
    if (!ctx.TcOrigenDelGrid && igualSinMayusculas(recorta(ctx.TcOrigen), "NULL")) {
        m.Tc_Origen = "NULL";
    } else {
        ctx.TcOrigen = sinApostrofos(ctx.TcOrigen);
        m.Tc_Origen = literalTexto(ctx.TcOrigen);
    }
    if (ctx.ComprobanteOrigenDelGrid)
        ctx.ComprobanteOrigen = literalTexto(std::string(recorta(medio(cpteOrigen, 5, 13))));
    m.IdComprobante_Origen = ctx.ComprobanteOrigen;
}

std::string tasaIVA(const ContextoMovimiento& ctx, const Celdas& celdas)
{
    const Amount tasa = gFunciones->TextoAMoneda(celdas[col::AuxTasaIVA]);
    const bool exento = gFunciones->TextoAMoneda(celdas[col::AuxEsExento]).toInt() == -1;
    if (tasa == Amount() && !exento)
        return literalImporte(ctx.PIVA);
    return tasa.toPlainString();
}

// A text longer than its column's width (recorreMovimientoStock) would be cut or refused depending
// on the engine, so the line is refused before anything is written: the first such column, in
// column order.
std::optional<std::string> textoLargo(const MovimientoStock& m, int fila)
{
    std::optional<std::string> mensaje;
    recorreMovimientoStock(m, [&](const char* campo, const std::string& valor, int largo) {
        // A literal of no more bytes than the width cannot hold more characters.
        if (mensaje || largo == 0 || valor.size() <= static_cast<size_t>(largo) + 2)
            return;
        if (const auto texto = sqltext::unquoted(valor); texto && caracteres(*texto) > largo)
            mensaje = "La línea " + std::to_string(fila) + ": " + campo + " admite hasta " + std::to_string(largo) +
                      " caracteres y recibe \"" + *texto + "\". No se grabó el stock.";
    });
    return mensaje;
}

MovimientoOMensaje arma(ContextoMovimiento& ctx, GridModel& grilla, int fila, const ItemMovimiento& item)
{
    Celdas celdas(grilla, fila);
    const LineaPosteada posteada = lineaPosteada(grilla, fila, col::AuxCosto);
    if (auto mensaje = posteada.rechazo(fila))
        return *mensaje;
    // A serial is one unit of the article: a line in a unit that holds another number of them
    // would bring or take that many of one serial.
    if (!recorta(item.serie).empty())
        if (auto mensaje = posteada.rechazoSerie(fila, item.serie))
            return *mensaje + " No se grabó el stock.";
    ctx.CantidadFila = gFunciones->TextoAMoneda(celdas[col::Cantidad]).toDouble();

    MovimientoStock m;
    m.TC = literalTexto(clave(ctx.tc, 4));
    m.IdComprobante = literalTexto(ctx.SucNroLetra);
    if (!ctx.EsSistemaCompras) {
        m.IdComplemento = complemento(ctx.IdComplemento);
        if (!m.IdComplemento)
            return "El complemento del comprobante (\"" + ctx.IdComplemento +
                   "\") no es un número entero. No se grabó el stock.";
    }
    m.Secuencia = std::to_string(ctx.Secuencia);
    m.Fecha = literalTexto(ctx.Fecha);

    const auto deposito = depositoMovimiento(ctx, celdas, fila);
    if (!deposito)
        return mensajeSinDeposito(fila);
    m.IdDeposito = *deposito;
    if (ctx.EsTransferencia)
        m.IDDEPOSITO_DESTINO = depositoDestino(ctx, fila);

    const std::string articulo(recorta(celdas[col::IdArticulo]));
    m.IdArticulo = literalTexto(clave(articulo, 25));
    m.Descripcion = descripcionMovimiento(celdas[col::Descripcion], ctx.gLenDesc);
    m.NroLote = loteOSerieMovimiento(item.lote);
    m.ControladoPor = controladoPorMovimiento(celdas[col::ControladoPor], celdas[col::Lote_Aduana], ctx.Aduana);
    m.IdOrigen = origenMovimiento(celdas[col::Lote_Origen], ctx.LoteOrigen);
    m.NroSerie = loteOSerieMovimiento(item.serie);
    m.IdUnidad = unidadMovimiento(celdas[col::IdUnidad]);

    if (ctx.Signo == -1 && recorta(celdas[col::AuxPideTalle]).empty())
        celdas.escribe(col::AuxPideTalle, "0");
    CantidadLinea linea{celdas[col::Cantidad],   celdas[col::IdUnidad],   celdas[col::AuxIdUnidadBase],
                        celdas[col::AuxCoeficiente], celdas[col::AuxPideTalle], item.lote,
                        item.serie,              item.cantidadItem,       item.cantItems,
                        item.nroItem,            TextoABooleano(recorta(celdas[col::AuxPideSerie]), Variant(true)),
                        ctx.EsTransferencia && ctx.Pasada == 2, item.parteDeLinea};
    bool anotaCantidadUD = false;
    const double cantidad = cantidadMovimiento(linea, ctx.Signo, &anotaCantidadUD);
    // What a weighable line weighs is no count of its units: going out as coming in, its second
    // unit is the weight the line gives, shared over its lots.
    const bool pesable = esPesable(celdas);
    anotaCantidadUD = anotaCantidadUD && !pesable;
    if (anotaCantidadUD)
        celdas.escribe(col::AuxCantidadUD, numeroEnCelda(item.cantidadItem));
    m.Cantidad = literalImporte(cantidad);
    celdas.escribe(col::IdUnidadEquiv, clave(std::string(recorta(celdas[col::IdUnidadEquiv])), 4));

    unidades(m, ctx, celdas, item, cantidad, pesable, anotaCantidadUD,
             numeroEnCelda(segundaCantidadLinea(grilla, fila).toDouble()));
    m.CuentaProveedor = cuentaProveedor(ctx, articulo);
    m.IdMotivoStock = motivo(ctx, celdas);
    m.PrecioVenta = importe(celdas[col::ArtImporte]);
    m.Importe_S_Iva = importe(celdas[col::AuxPrecioSinIVA]);
    m.Costo = posteada.costo.toPlainString();

    m.Impuestos = suma(celdas[col::Impuestos], celdas[col::ITC]).toPlainString();
    m.DtoItem = importe(celdas[col::PorcDtoArticulo]);
    origen(m, ctx, celdas);
    m.Id_Origen = importe(celdas[col::AuxIdCpteOrigen]);
    m.IVARI = tasaIVA(ctx, celdas);
    m.IVARNI = importe(celdas[col::AuxTasaIVARNI]);
    if (!igualSinMayusculas(recorta(ctx.IdTecnico), "NULL"))
        m.IdTecnico = literalTexto(clave(ctx.IdTecnico, 4));
    if (celdas[col::AuxCoeficiente].empty())
        celdas.escribe(col::AuxCoeficiente, "1");
    m.EQUIV_UDBASE = importe(celdas[col::AuxCoeficiente]);
    m.IDINSERT = importe(celdas[col::AuxIdInsert]);
    m.IDCOMPULSA = importe(celdas[col::AuxIdCompulsa]);
    m.Oferta = importe(celdas[col::AuxOferta]);
    m.IdVendedor = literalTexto(ctx.IdVendedor);
    m.Importe_Ud = importe(celdas[col::Importe_Ud]);
    m.Ud_Pr = literalTexto(clave(celdas[col::Ud_Pr], 4));
    m.UNEGOCIO = literalTexto(clave(std::string(recorta(gUNegocio)), 4));
    m.ARTMONEDA = literalTexto(clave("1", 4));
    m.ARTCOTIZACION = literalImporte(std::string("1"));
    m.EnComodato = importe(celdas[col::EnComodato]);

    // gCaja keeps the form it is written in, as the session value.
    if (!recorta(gCaja).empty()) {
        const std::string caja = sinApostrofos(gCaja);
        m.IdCaja = literalTexto(clave(caja, 4));
        if (auto mensaje = textoLargo(m, fila))
            return *mensaje;
        gCaja = caja;
    } else if (auto mensaje = textoLargo(m, fila)) {
        return *mensaje;
    }

    if (!ctx.HayComodato)
        ctx.HayComodato = NumberText::leading(celdas[col::EnComodato]).toDouble() == 1;
    celdas.aplica();
    return m;
}

} // namespace

MovimientoOMensaje armaMovimiento(ContextoMovimiento& ctx, GridModel& grilla, int fila, const ItemMovimiento& item)
{
    try {
        return arma(ctx, grilla, fila, item);
    } catch (const std::overflow_error&) {
        // A number beyond what an amount holds: the line is refused before anything is written.
        return "La línea " + std::to_string(fila) +
               " tiene una cantidad o un importe fuera de rango. No se grabó el stock.";
    }
}

} // namespace kvo
