/*
 * Books the cost entry of an invoice and builds the query that lists it afterwards. The statements
 * come as one text from ClsCmnCptes, run as a batch, and the outcome returns as a flag and a
 * message. Both functions meet in cpteOrigen, the key under which the lines are looked up.
 */
#include "comprobantes/AsientoCosto.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/GActualizarDatoScript.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"

namespace kvo::comprobantes {
namespace {

// Counts an INSERT only where it follows a line break: "\r\nINSERT a\r\nINSERT b" gives 2.
int lineas(const std::string& texto)
{
    int n = 0;
    for (size_t p = texto.find("\r\nINSERT"); p != std::string::npos; p = texto.find("\r\nINSERT", p + 1))
        ++n;
    return n;
}

} // namespace

AsientoCosto grabaAsientoDeCosto(ClsCmnCptes& cmn, GridModel& articulos, const std::string& sucursal,
                                 const std::string& numero, const std::string& letra, const std::string& motivo,
                                 const std::string& fecha)
{
    AsientoCosto a;
    // Branch "0001", number "00009001" and letter "B" give "000100009001B". It is built before the
    // call because the message reads suc, nro and let afterwards as the entry's own number.
    a.cpteOrigen = sucursal + numero + letra;
    std::string tc = "FC";
    std::string suc = sucursal;
    std::string nro = numero;
    std::string let = letra;
    std::string mot = motivo;
    bool esDebito = true;
    int16_t secuencia = 1;
    const std::string texto =
        cmn.GeneraAsientoStock(articulos, mot, tc, suc, nro, let, fecha, esDebito, 99, 0, &secuencia);
    // An empty text means there is nothing to post, so no batch runs and grabado stays false.
    if (texto.empty()) {
        a.mensaje = "Sin asiento de costo para la factura " + a.cpteOrigen + ".";
        return a;
    }
    LoteSentencias lote;
    lote.agrega(texto);
    bool falla = false;
    long nativo = 0;
    std::string textoLote;
    std::string textoError;
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
    a.grabado = !falla;
    a.mensaje = falla ? "El asiento de costo no se grabó: " + textoError
                      : "Asiento de costo " + tc + " " + suc + "-" + nro + "-" + let + " de la factura "
            + a.cpteOrigen + ": " + std::to_string(lineas(texto)) + " líneas.";
    return a;
}

std::string sentenciaAsientoDeCosto(const std::string& cpteOrigen)
{
    return "SELECT Secuencia, Cuenta, [DEBE-HABER] AS Lado, Importe, CABImporte, Detalle, TC, SUCURSAL, NUMERO, "
           "LETRA, [Numero Asiento] AS Asiento, TC_ORIGEN, CPTE_ORIGEN FROM MV_ASIENTOS WHERE TC = 'CMV' AND "
           "TC_ORIGEN = 'FC' AND CPTE_ORIGEN = "
        + sqltext::quoted(cpteOrigen);
}

} // namespace kvo::comprobantes
