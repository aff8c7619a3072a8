#include "posting/MovimientoStock.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "posting/ColumnasMovimiento.h"
#include "platform/Amount.h"
#include <QString>

namespace kvo {
namespace {

std::string sinApostrofos(const std::string& texto)
{
    return gFunciones->QuitaCaracteres(texto, "'");
}

// Digits only, without a sign, a separator or a leading zero, and few enough for an amount.
bool enteroLlano(std::string_view t)
{
    if (t.size() > 14 || (t.size() > 1 && t.front() == '0'))
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool distintoDeUno(const std::string& coeficiente)
{
    return gFunciones->TextoAMoneda(coeficiente) != Amount::fromDouble(1);
}

} // namespace

bool enOtraUnidad(const std::string& unidad, const std::string& unidadBase, const std::string& coeficiente)
{
    return !igualSinMayusculas(recorta(unidad), recorta(unidadBase)) && distintoDeUno(coeficiente);
}

ParesCampoValor paresMovimientoStock(const MovimientoStock& m)
{
    ColumnasMovimiento c(42);
    recorreMovimientoStock(m, [&c](const char* campo, const std::string& valor, int) { c.par(campo, valor); });
    return std::move(c).pares();
}

std::string sentenciaMovimientoStock(const MovimientoStock& m)
{
    return sentenciaInsertMovimiento(paresMovimientoStock(m));
}

Consulta movimientoStockLigado(const MovimientoStock& m)
{
    MovimientoLigado ligado;
    return movimientoStockLigado(m, ligado);
}

const Consulta& movimientoStockLigado(const MovimientoStock& m, MovimientoLigado& ligado)
{
    return ligado.de([&m](auto&& f) {
        recorreMovimientoStock(m, [&f](const char* campo, const std::string& valor, int) { f(campo, valor); });
    });
}

std::string literalTexto(const std::string& valor)
{
    return sqltext::quoted(valor);
}

std::string literalImporte(const std::string& valor)
{
    // Most amount cells of a line are empty or a plain whole number, which every regional setting
    // reads as written: their literal is at hand without reading the amount.
    if (valor.empty())
        return "0";
    if (enteroLlano(valor))
        return valor;
    return gFunciones->TextoAMoneda(valor).toPlainString();
}

std::string literalImporte(double valor)
{
    return Amount::fromDouble(valor).toPlainString();
}

std::string descripcionMovimiento(const std::string& celda, int largo)
{
    // Cut by characters, not bytes: a description may hold accented letters.
    const QString texto = QString::fromStdString(std::string(recorta(celda)));
    return literalTexto(sinApostrofos(texto.left(largo < 0 ? 0 : largo).toStdString()));
}

std::string controladoPorMovimiento(const std::string& celdaControladoPor, const std::string& celdaLoteAduana,
                                    const std::string& Aduana)
{
    const std::string propio(recorta(celdaControladoPor));
    if (!propio.empty())
        return literalTexto(propio);
    const std::string aduana(recorta(celdaLoteAduana));
    return literalTexto(sinApostrofos(aduana.empty() ? std::string(recorta(Aduana)) : aduana));
}

std::optional<std::string> origenMovimiento(const std::string& celdaLoteOrigen, const std::string& LoteOrigen)
{
    std::string origen(recorta(celdaLoteOrigen));
    if (origen.empty())
        origen = recorta(LoteOrigen);
    if (origen.empty())
        return std::nullopt;
    return literalTexto(gFunciones->FormatoClave(Variant(origen), 4));
}

std::string loteOSerieMovimiento(const std::string& valor)
{
    return recorta(valor).empty() ? std::string("NULL") : literalTexto(valor);
}

std::string unidadMovimiento(const std::string& celdaUnidad)
{
    const std::string unidad(recorta(celdaUnidad));
    return unidad.empty() ? std::string("NULL") : literalTexto(gFunciones->FormatoClave(Variant(unidad), 4));
}

double cantidadMovimiento(const CantidadLinea& linea, int signo, bool* anotaCantidadUD)
{
    if (anotaCantidadUD)
        *anotaCantidadUD = false;
    const double cantidadFila = gFunciones->TextoAMoneda(linea.cantidad).toDouble();
    const bool hayLote = !recorta(linea.lote).empty();
    const bool haySerie = !recorta(linea.serie).empty();
    // The incoming pass of a transfer brings in what the outgoing pass took out, item by item.
    const int sentido = linea.entradaTransferencia ? -1 : signo;
    double cantidad = cantidadFila;
    if (sentido == 1) {
        const bool pideTalle = TextoABooleano(recorta(linea.pideTalle), Variant(true));
        if (pideTalle || haySerie || !hayLote)
            cantidad = linea.cantidadItem;
        else if (linea.cantItems > 1)
            cantidad = 1;
        if (!pideTalle && !linea.pideSerie && linea.cantItems > 1) {
            // One unit per item, and the line's last item what is left, so that the movements add
            // up to the line: its items past the last lot never take the whole line each.
            const bool ultimo = !(linea.nroItem < cantidadFila);
            cantidad = ultimo ? cantidadFila - (linea.nroItem - 1) : 1;
        }
        // Where the item loop shared the line out, each item moves its share, so that a line that
        // asks for serials but lists only lots still adds up to its quantity.
        if (linea.parteDeLinea)
            cantidad = linea.cantidadItem;
    } else if (sentido == -1 && (linea.cantidadItem > 0 || hayLote || haySerie)) {
        // A line of several items in another unit moves each item's own quantity, never the whole
        // line once per item.
        if (enOtraUnidad(linea.unidad, linea.unidadBase, linea.coeficiente)) {
            if (linea.cantItems > 1)
                cantidad = linea.cantidadItem;
        } else {
            cantidad = linea.cantidadItem;
            if (anotaCantidadUD && !linea.entradaTransferencia)
                *anotaCantidadUD = true;
        }
    }
    return cantidad * signo;
}

} // namespace kvo
