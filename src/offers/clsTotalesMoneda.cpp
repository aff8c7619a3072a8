#include "data/Globales.h"
#include "data/SharedQueries.h"
#include "data/SqlText.h"
#include "offers/clsTotales.h"
#include "platform/ClsFunciones.h"
#include "platform/DateTime.h"
#include "platform/UiService.h"
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kvo {
namespace {

Amount checkedProduct(Amount a, Amount b)
{
    const Amount r = a * b;
    if (r.units() == std::numeric_limits<int64_t>::max() || r.units() == std::numeric_limits<int64_t>::min())
        throw std::overflow_error("Desbordamiento: el importe excede el rango permitido");
    return r;
}

// The quotation row: the one stamped at that very time when the date carries one, else the day's
// latest (rates are entered several times a day).
std::string consultaCotizacion(const std::string& fecha)
{
    const std::string fechaSql = sqltext::doubled(fecha);
    if (fecha.find(':') == std::string::npos) {
        if (const std::optional<DateTime> dia = DateTime::parseStored(fecha))
            return "SELECT TOP 1 * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA >= '" + dia->toDayFirst()
                + "' AND FECHA_HORA < '" + dia->addDays(1).toDayFirst() + "' ORDER BY FECHA_HORA DESC";
    }
    return "SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = '" + fechaSql + "' ";
}

} // namespace

void clsTotales::AvisaSinCotizacion(const std::string& moneda, const std::string& fecha)
{
    const std::string nombre = gDB->DatosTabla("TA_MONEDAS", moneda, "DESCRIPCION", "CODIGO").toText();
    const std::optional<DateTime> dia = DateTime::parseStored(fecha);
    ui().msgBox("No se ha informado la cotización de " + nombre + ", para el dia " + (dia ? dia->toDayFirst() : fecha)
                    + " por favor carguelo y vuelvalo a intentar!!!",
                mb::Critical, "Aviso al operador!!!");
}

Amount clsTotales::ImporteMoneda(Amount Importe, bool& lHayError, const std::string& Moneda, Amount* Cotizacion,
                                 int32_t* IdCotizacion, std::string* Fecha)
{
    Amount cotizacionPropia = Amount::fromInt(-1);
    int32_t idPropio = 0;
    std::string fechaPropia;
    Amount& cotizacion = Cotizacion ? *Cotizacion : cotizacionPropia;
    int32_t& idCotizacion = IdCotizacion ? *IdCotizacion : idPropio;
    std::string& fecha = Fecha ? *Fecha : fechaPropia;

    // Quotations are by day: a blank date is the server's day.
    if (sqltext::trim(fecha).empty())
        fecha = ObtieneFechaServidor().toDayFirst();
    const std::string moneda = sqltext::trim(Moneda);
    if (moneda == "1")
        cotizacion = Amount::fromInt(1);
    if (cotizacion != Amount::fromInt(-1) || moneda == "1")
        return checkedProduct(Importe, cotizacion);

    DB_Dll& db = *gDB;
    ClsFunciones fn;
    ado::Recordset rs;
    Amount leida;
    int32_t id = 0;
    // A failed read has been told by AbrirRecordset; it leaves the day without quotation.
    db.AbrirRecordset(consultaCotizacion(fecha), rs);
    if (rs.State() == ado::adStateOpen) {
        if (!rs.Eof()) {
            leida = fn.TextoAMoneda(fn.ValorCampo(rs.Fields("MONEDA" + moneda).Value()));
            id = static_cast<int32_t>(fn.TextoAMoneda(fn.ValorCampo(rs.Fields("ID").Value())).toInt());
        }
        db.CierraRecordset(rs);
    }
    // A rate of 0 is no rate: converting at 1 would price in the wrong currency.
    if (leida.isZero()) {
        idCotizacion = 0;
        AvisaSinCotizacion(moneda, fecha);
        lHayError = true;
        return Amount();
    }
    cotizacion = leida;
    idCotizacion = id;
    return checkedProduct(Importe, cotizacion);
}

} // namespace kvo
