#include "offers/OfertaPorDescuento.h"
#include "app/Formato.h"
#include "data/AbreConsulta.h"
#include "data/ErrorResume.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"
#include "offers/EnumeraCodigos.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <stdexcept>
#include <vector>

namespace kvo {

bool GeneraOfertaPorDescuento(const AjustesPrecio& ventana, FirstUse<clsTotales>& mTotales,
                              const std::string& numeroInsert, bool ventaConIva, bool finalizado)
{
    // The offers of a finalised Insert are already in the price lists.
    if (finalizado)
        return false;
    ClsFunciones fn;
    const std::string respuesta = ui().inputBox(
        "ingrese el descuento a aplicar sobre el precio de venta para generar la oferta\nun valor mayor a 0 y menor a 100",
        "Atencion", "0");
    Amount descuento;
    try {
        descuento = fn.TextoAMoneda(respuesta);
    } catch (const std::overflow_error&) {
        descuento = Amount();   // a number too large for an amount is no discount either
    }
    if (descuento <= Amount() || descuento >= Amount::fromInt(100)) {
        ui().msgBox("Descuento Incorrecto", mb::Information, "Atencion");
        return false;
    }
    const std::string numero = std::to_string(NumberText::leading(numeroInsert).toIntSaturated());

    DB_Dll& db = *gDB;
    LoteSentencias lote;
    bool hayLineas = false;
    long conOferta = 0;
    struct {
        std::vector<std::string> esperanCotizacion;
        std::vector<std::string> sinPrecioLista;
    } sinPrecio;
    try {
        ado::Recordset lineas;
        abreConsulta(db, "SELECT ID, IDARTICULO, COSTO, PRECIO, MUPACTUAL FROM V_MV_Volanda WHERE IDInsert=" + numero, {},
                     lineas);
        for (; !lineas.Eof(); lineas.MoveNext()) {
            hayLineas = true;
            ado::Recordset articulo;
            abreConsulta(db,
                         "select exento,TasaIVA from v_ma_articulos where idarticulo="
                             + sqltext::quoted(fn.ValorCampo(lineas.Fields("IDARTICULO").Value()).toText()),
                         {}, articulo);
            if (articulo.Eof())
                continue;   // not in the master: the line stays as it is
            const bool exento = fn.ValorCampo(articulo.Fields("exento").Value()).toBool();
            const double tasa = fn.TextoAMoneda(fn.ValorCampo(articulo.Fields("TasaIVA").Value())).toDouble();
            db.CierraRecordset(articulo);

            // A line without a list price has nothing to take the discount off: it stays as it is.
            // Empty, the price waits for the day's quotation; it is never read as 0.
            const Variant precio = lineas.Fields("PRECIO").Value();
            const std::string codigo = sqltext::trim(fn.ValorCampo(lineas.Fields("IDARTICULO").Value()).toText());
            if (precio.isNull() || precio.isEmpty()) {
                sinPrecio.esperanCotizacion.push_back(codigo);
                continue;
            }
            if (fn.TextoAMoneda(precio) <= Amount()) {
                sinPrecio.sinPrecioLista.push_back(codigo);
                continue;
            }
            const Amount oferta = mTotales->ImporteMenosPorcDto(fn.TextoAMoneda(precio), descuento.toDouble());
            // Stored as shown: rounded to the configured decimals.
            const Amount guardada = fn.TextoAMoneda(FmtMoneda(oferta, -1));
            // Over a cost that waits for its quotation the markup is unknown, as the line's others.
            const Variant costo = lineas.Fields("COSTO").Value();
            const std::string markup = costo.isNull() || costo.isEmpty()
                ? std::string("NULL")
                : CalPorcUtilidad(ventana, fn.TextoAMoneda(costo), fn.TextoAMoneda(lineas.Fields("MUPACTUAL").Value()),
                                  guardada, true, ventaConIva, exento, tasa)
                      .toPlainString();
            ++conOferta;
            lote.agrega("UPDATE V_MV_VOLANDA SET PRECIOOFERTA = " + guardada.toPlainString()
                        + ", MUPACTUAL = " + markup + " WHERE ID = "
                        + std::to_string(fn.ValorCampo(lineas.Fields("ID").Value()).toInt()) + " AND IDINSERT = " + numero);
        }
        db.CierraRecordset(lineas);
    } catch (...) {
        // Nothing has been written yet: the run stops whole.
        fn.DialogoError(errorOf(std::current_exception()), mb::OkOnly + mb::Critical, "CmdDescuento_Click");
        return false;
    }
    if (!hayLineas)
        return false;
    bool falla = false;
    long nativo = 0;
    std::string texto, textoError;
    // A failure is rolled back and reported by the batch runner.
    GActualizarDatoScript(lote, falla, nativo, false, false, texto, textoError, true);
    if (!falla && (!sinPrecio.esperanCotizacion.empty() || !sinPrecio.sinPrecioLista.empty())) {
        std::string aviso = "Se generó la oferta por descuento de " + std::to_string(conOferta)
                          + (conOferta == 1 ? " articulo." : " articulos.");
        if (!sinPrecio.esperanCotizacion.empty())
            aviso += "\r\nQuedaron como estaban, sin precio hasta que se cargue la cotización del día: "
                   + EnumeraCodigos(sinPrecio.esperanCotizacion);
        if (!sinPrecio.sinPrecioLista.empty())
            aviso += "\r\nQuedaron como estaban, por no tener precio en la lista: " + EnumeraCodigos(sinPrecio.sinPrecioLista);
        ui().msgBox(aviso, mb::Information, "Atencion");
    }
    return !falla && conOferta > 0;
}

} // namespace kvo
