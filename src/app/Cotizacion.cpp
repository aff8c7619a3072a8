#include "app/Cotizacion.h"
#include "platform/NumberText.h"
#include "app/Formato.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "platform/ClsFunciones.h"
#include "platform/DateTime.h"

namespace kvo {

std::optional<Amount> ObtieneCotizacionMoneda(DB_Dll& db, std::string& moneda, std::string& fecha)
{
    moneda = std::string(recorta(moneda));
    if (moneda.empty())
        return Amount::fromInt(1);
    if (recorta(fecha).empty())
        fecha = DateTime::now().toDayFirst();
    if (moneda != "2" && moneda != "3" && moneda != "4" && moneda != "5")
        return Amount::fromInt(1);
    const std::optional<DateTime> dia = DateTime::parseStored(fecha);
    if (!dia)
        return std::nullopt;
    // Rates may be stamped several times a day: the day's latest one holds.
    const std::string desde = dia->datePart().toDayFirst();
    const std::string hasta = dia->datePart().addDays(1).toDayFirst();
    std::string sql = "select * from ta_cotizacion  with(nolock)  where fecha_hora = (select max(fecha_hora) "
                      "from ta_cotizacion  with(nolock)  where fecha_hora >= '"
        + desde + "' and fecha_hora < '" + hasta + "')";
    ado::Recordset rs;
    std::optional<Amount> cotizacion;
    try {
        db.AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            const Variant valor = rs.Fields("Moneda" + moneda).Value();
            // An empty or zero rate is no quotation: nothing may convert at 0.
            if (!valor.isNull() && !valor.isEmpty())
                if (const Amount tasa = valor.textPtr() ? storedAmount(*valor.textPtr()) : valor.toAmount();
                    !tasa.isZero())
                    cotizacion = tasa;
        }
    } catch (const std::exception&) {
        // A failed read is a missing quotation; the caller tells the user.
        cotizacion.reset();
    }
    try {
        db.CierraRecordset(rs);
    } catch (const std::exception&) {
    }
    return cotizacion;
}

std::optional<Amount> ObtieneCotizacionMoneda(std::string& moneda, std::string& fecha)
{
    return ObtieneCotizacionMoneda(*gDB, moneda, fecha);
}

} // namespace kvo
