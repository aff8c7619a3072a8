#include "posting/ItemsLinea.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"
#include "dbgrid/GridModel.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"
#include "stock/PipeList.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kvo {
namespace {

namespace col = GrillaArticulos;

// The capture dialogs keep a blank cell as "-" so that parallel lists stay aligned: it is no lot
// nor serial.
std::string_view sinMarcaEnBlanco(std::string_view texto)
{
    return pipelist::EnBlanco(texto) ? std::string_view() : recorta(texto);
}

std::string clave25(std::string_view texto)
{
    return gFunciones->FormatoClave(Variant(std::string(sinMarcaEnBlanco(texto))), 25);
}

bool flag(const GridModel& g, int fila, int columna)
{
    return TextoABooleano(recorta(g.TextMatrix(fila, columna)), Variant(true));
}

// How the line reads in this pass.
struct Lectura {
    const GridModel& g;
    int fila;
    bool salida;       // outgoing rules: an outgoing pass, or the incoming pass of a transfer
    bool porTalle;     // column 61
    bool porSerie;     // column 19
    bool perecedero;   // column 46 (a blank cell reads false)
    double cantidadFila;

    std::string item(int columna, int32_t n) const
    {
        const std::string texto = pipelist::ExtraeSerieLote(g.TextMatrix(fila, columna), n);
        return sinMarcaEnBlanco(texto).empty() ? std::string() : texto;
    }
    double cantidadDe(int32_t n) const { return gFunciones->TextoADoble(item(col::AuxNroSerie, n)); }

    // Incoming lines that ask neither size codes nor serials run one item per unit.
    bool porUnidad() const { return !salida && !porTalle && !porSerie; }

    bool otroItem(int32_t n, int32_t cantItems) const
    {
        if (cantItems <= 1)
            return false;
        // A negative line runs as many units as a positive one of its size.
        return porUnidad() ? n < std::abs(cantidadFila) : n < cantItems;
    }
    // One unit with the line's sign: a negative line's items take units away.
    double unidad() const { return cantidadFila < 0 ? -1.0 : 1.0; }
};

Lectura lectura(GridModel& g, int fila, const PasadaItems& pasada)
{
    const bool salida = pasada.signo != 1 || pasada.esTransferencia;
    if (pasada.signo != 1 && recorta(g.TextMatrix(fila, col::AuxPideTalle)).empty())
        g.setTextMatrix(fila, col::AuxPideTalle, "0");
    const std::string_view perecedero = recorta(g.TextMatrix(fila, col::Auxesperecedero));
    return Lectura{g,
                   fila,
                   salida,
                   flag(g, fila, col::AuxPideTalle),
                   flag(g, fila, col::AuxPideSerie),
                   !perecedero.empty() && TextoABooleano(perecedero, Variant(true)),
                   gFunciones->TextoAMoneda(g.TextMatrix(fila, col::Cantidad)).toDouble()};
}

int32_t cuenta(const Lectura& l)
{
    const std::string& lotes = l.g.TextMatrix(l.fila, col::AuxNroLote);
    const std::string& series = l.g.TextMatrix(l.fila, col::AuxNroSerie);
    // Outgoing items pair with their quantities by position: each counts, a lot named twice too.
    if (l.salida)
        return pipelist::Cuenta_Series_Lotes(lotes, "", true);
    if (l.porTalle)
        return pipelist::Cuenta_Series_Lotes(lotes, "", false);
    if (l.porSerie)
        return pipelist::Cuenta_Series_Lotes(series, lotes, true);
    return pipelist::Cuenta_Series_Lotes(series, lotes, false);
}

// Splits "lot ÿ serial"; false (nothing touched) when the item has no character 255.
bool separa(const std::string& item, std::string& lote, std::string& serie)
{
    const size_t p = item.find(kCaracter255);
    if (p == std::string::npos)
        return false;
    lote = item.substr(0, p);
    serie = item.substr(p + kCaracter255.size());
    return true;
}

struct Resultado {
    bool devuelve = false;        // quantity 0: no movement
    bool cantidadDeLista = false; // the quantity comes from the lists, not from the line
};

Resultado itemSalida(const Lectura& l, int32_t n, ItemLinea& it)
{
    const std::string item = l.item(col::AuxNroLote, n);
    if (l.porTalle) {
        it.lote = loteTalleSalida(item);
        it.serie = clave25("");
        it.cantidadItem = l.cantidadDe(n);
        return {it.cantidadItem == 0, true};
    }
    if (recorta(item).empty()) {
        it.lote = clave25("");
        it.serie = clave25("");
        return {};
    }
    std::string lote = item, serie;
    separa(item, lote, serie);
    it.lote = clave25(lote);
    it.serie = clave25(serie);
    it.cantidadItem = l.cantidadDe(n);
    return {it.cantidadItem == 0, true};
}

Resultado itemEntrada(const Lectura& l, int32_t n, const std::string& loteFijo, ItemLinea& it)
{
    it.lote = clave25(l.item(col::AuxNroLote, n));
    it.serie = clave25(l.item(col::AuxNroSerie, n));
    // A perishable line names its lot whole; the list of lots the lots dialog gives such a line is
    // read lot by lot, as any line by lots (whole, it would become one lot named "|A|A|B|").
    const std::string& lotes = l.g.TextMatrix(l.fila, col::AuxNroLote);
    if (l.perecedero && (l.porTalle || !pipelist::lee(lotes).conBarras)) {
        it.lote = clave25(lotes);
        return {};
    }
    if (l.porTalle) {
        const std::string item = l.item(col::AuxNroLote, n);
        if (recorta(item).empty())
            return {};
        std::string lote = item, serie;
        separa(item, lote, serie);
        it.lote = clave25(lote);
        it.serie = clave25("");
        it.cantidadItem = l.cantidadDe(n);
        return {it.cantidadItem == 0, true};
    }
    if (recorta(it.lote).empty() && !recorta(loteFijo).empty())
        it.lote = clave25(loteFijo);
    if (!l.porSerie)
        return {};
    const std::string item = l.item(col::AuxNroSerie, n);
    if (recorta(item).empty())
        return {};
    std::string lote = it.lote, serie = it.serie;
    separa(item, lote, serie);
    it.lote = clave25(lote);
    it.serie = clave25(serie);
    it.cantidadItem = l.unidad();
    return {false, true};
}

} // namespace

std::string loteTalleSalida(std::string_view item)
{
    std::string_view lote = recorta(item);
    if (lote.size() >= kCaracter255.size() && lote.substr(lote.size() - kCaracter255.size()) == kCaracter255)
        lote.remove_suffix(kCaracter255.size());
    return clave25(lote);
}

std::vector<ItemLinea> itemsDeLinea(GridModel& grilla, int fila, const PasadaItems& pasada)
{
    const Lectura l = lectura(grilla, fila, pasada);
    const int32_t cantItems = cuenta(l);
    const double cantidadLinea = gFunciones->TextoADoble(grilla.TextMatrix(fila, col::Cantidad));
    std::vector<ItemLinea> items;
    double movido = 0;   // what the items so far move
    int32_t n = 0;
    for (;;) {
        ++n;
        ItemLinea it;
        it.nroItem = n;
        it.cantItems = cantItems;
        it.cantidadItem = cantidadLinea;
        it.talle = l.porTalle;
        const Resultado r = l.salida ? itemSalida(l, n, it) : itemEntrada(l, n, pasada.loteFijo, it);
        const bool ultimo = !l.otroItem(n, cantItems);
        bool devuelve = r.devuelve;
        if (!l.salida && !r.cantidadDeLista && cantItems > 1) {
            // An incoming item whose quantity the lists do not give is one unit of the line, with
            // the line's sign, the last item the rest, so that the line's items add up to its
            // quantity.
            const double resto = l.cantidadFila - movido;
            it.cantidadItem = ultimo ? resto : l.unidad() * std::clamp(resto * l.unidad(), 0.0, 1.0);
            it.parteDeLinea = true;
            devuelve = it.cantidadItem == 0;
        }
        if (!devuelve) {
            it.antes = movido;
            movido += it.cantidadItem;
            items.push_back(std::move(it));
        }
        if (ultimo)
            break;
    }
    return items;
}

bool itemsSumanLaLinea(const GridModel& grilla, int fila, const std::vector<ItemLinea>& items,
                       const PasadaItems& pasada)
{
    const bool salida = pasada.signo != 1 || pasada.esTransferencia;
    if (salida && items.size() == 1 && items[0].cantItems <= 1
        && enOtraUnidad(grilla.TextMatrix(fila, col::IdUnidad), grilla.TextMatrix(fila, col::AuxIdUnidadBase),
                        grilla.TextMatrix(fila, col::AuxCoeficiente)))
        return true;
    Amount suma;
    for (const ItemLinea& it : items)
        suma += Amount::fromDouble(it.cantidadItem);
    return suma == gFunciones->TextoAMoneda(grilla.TextMatrix(fila, col::Cantidad));
}

std::string sentenciaLoteAutomatico()
{
    return "SELECT MAX(CAST(LTRIM(RTRIM(NroLote)) AS BIGINT)) AS Maximo FROM V_MV_STOCK"
           " WHERE LTRIM(RTRIM(NroLote)) <> '' AND LTRIM(RTRIM(NroLote)) NOT LIKE '%[^0-9]%'"
           " AND LEN(LTRIM(RTRIM(NroLote))) <= 18";
}

std::string ObtieneLoteAutomatico()
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentenciaLoteAutomatico(), rs);
    std::string maximo;
    if (!rs.Eof())
        maximo = std::string(recorta(gFunciones->ValorCampo(rs.Fields("Maximo").Value()).toText()));
    gDB->CierraRecordset(rs);
    if (maximo.empty())
        return "1";
    int64_t n = 0;
    const auto [fin, ec] = std::from_chars(maximo.data(), maximo.data() + maximo.size(), n);
    if (ec != std::errc() || fin != maximo.data() + maximo.size())
        throw std::runtime_error("El lote " + maximo + " no es un número");
    return std::to_string(n + 1);
}

} // namespace kvo
