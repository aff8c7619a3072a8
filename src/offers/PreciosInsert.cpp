#include "offers/PreciosInsert.h"
#include "offers/CotizacionesLeidas.h"
#include "app/Formato.h"
#include "data/ConfigValues.h"
#include "data/SharedQueries.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include "platform/UiService.h"
#include "totals/PercentAmounts.h"
#include <climits>

namespace kvo {
namespace {

// The markup in percent of `precio` over `base` (base > 0).
Amount markup(double precio, double base)
{
    return amountOf((precio / base - 1) * 100);
}

int decimalesCodigo(Amount decimales)
{
    const int64_t n = decimales.toInt();
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

} // namespace

namespace {

// An article amount as shown, rounded to the article decimals.
Amount redondeaArticulo(const AjustesPrecio& ventana, Amount importe)
{
    return RedondeaMoneda(importe, decimalesCodigo(ventana.mDecimalesArticulos));
}

} // namespace

Amount CalPorcUtilidad(const AjustesPrecio& ventana, Amount pBase, Amount pUtilidad, Amount pFinal,
                       bool pCalUtilidad, bool VentaCIVA, bool Exento, double TasaIVA)
{
    const bool conIva = VentaCIVA && !Exento;
    // The article's rate is kept in single precision, as the window keeps the default one.
    float tasa = static_cast<float>(TasaIVA);
    if (tasa == 0)
        tasa = ventana.mTasaIVA;
    if (!pCalUtilidad) {
        // The inverse of the markup below: the net price at the markup, rounded as prices are
        // shown, and on a list that includes VAT, with its VAT.
        const Amount neto = redondeaArticulo(ventana, amountOf(pBase.toDouble() * (pUtilidad.toDouble() / 100 + 1)));
        return conIva ? redondeaArticulo(ventana, ImporteConIva(neto, tasa)) : neto;
    }
    if (pBase <= Amount())
        return pFinal > Amount() ? Amount::fromInt(100) : Amount();
    if (!conIva)
        return markup(pFinal.toDouble(), pBase.toDouble());
    return markup(redondeaArticulo(ventana, ImporteSinAlicIva(pFinal, tasa)).toDouble(), pBase.toDouble());
}

namespace {

// Whether amounts in `moneda` are pesos already (or other currencies are not in use).
bool monedaLocal(const std::string& moneda)
{
    return !gUsaMultiplesMonedas || NumberText::leading(moneda).toDouble() <= 1;
}

// The day's quotation of a foreign currency in use; 1 for the local one.
std::optional<Amount> cotizacionDelDia(const std::string& moneda)
{
    if (monedaLocal(moneda))
        return Amount::fromInt(1);
    std::string m = moneda;
    std::string fecha = ObtieneFechaServidor().toDayFirstWithTime();
    return cotizacionDe(m, fecha);
}

} // namespace

std::optional<Amount> aLocal(const AjustesPrecio& ventana, Amount importe, const std::string& moneda)
{
    const std::optional<Amount> cotizacion = cotizacionDelDia(moneda);
    if (!cotizacion)
        return std::nullopt;
    if (monedaLocal(moneda))
        return importe;
    return redondeaArticulo(ventana, importe * *cotizacion);
}

std::optional<Amount> deLocal(Amount pesos, const std::string& moneda)
{
    const std::optional<Amount> cotizacion = cotizacionDelDia(moneda);
    if (!cotizacion || cotizacion->isZero())
        return std::nullopt;
    return pesos / *cotizacion;
}

int claseVentaValida(const AjustesPrecio& ventana)
{
    // The setting is kept as one digit: read as such without the number reader, as a bulk add asks
    // for every article.
    const std::string& texto = ventana.mClasePrecioVenta;
    const int64_t clase = texto.size() == 1 && texto[0] >= '0' && texto[0] <= '9'
                            ? texto[0] - '0'
                            : NumberText::leading(texto).toIntSaturated();
    // Without a sale class a price would be read at cost or from no column: say so instead.
    if (clase < 1 || clase > 8) {
        ui().msgBox("La clase de precio de venta configurada (ClasePrecioVenta) no es válida: debe ser de 1 a 8.",
                    mb::Critical, "Aviso al operador");
        return 0;
    }
    return static_cast<int>(clase);
}

Amount BuscaPrecioEnGrupo(const AjustesPrecio& ventana, FirstUse<clsTotales>& mTotales, const std::string& IdArticulo,
                          std::string& Grupo, const std::string& textoLista)
{
    const int claseVenta = claseVentaValida(ventana);
    if (claseVenta == 0)
        return Amount();
    clsTotales& totales = *mTotales;

    // The server's day, read by the first list and the same for every list of the lookup.
    std::string fecha;
    auto precioEnLista = [&](const std::string& lista) {
        int16_t clase = static_cast<int16_t>(claseVenta);   // afresh for every list: an offer stays in its list
        bool tieneIva = false;
        Amount precioConIva;
        Amount precioLista;
        return totales.ImporteLista(lista, clase, IdArticulo, &tieneIva, &precioConIva, "V", 0, &fecha, 0, "1",
                                    nullptr, &precioLista, false, nullptr, true);
    };

    if (trimmed(Grupo, " ") != "||||")
        return redondeaArticulo(ventana, precioEnLista(Grupo));

    const std::string nombreGrupo = ClsFunciones().Recorta(sqltext::trim(textoLista), 10);
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    const Variant grupo[] = {Variant(nombreGrupo)};
    db.AbrirRecordset("select * from v_ma_precioscab where grupo = ?", grupo, rs);
    Amount precio;
    if (rs.State() != ado::adStateOpen)
        return precio;
    ClsFunciones fn;
    for (; !rs.Eof(); rs.MoveNext()) {
        Grupo = fn.ValorCampo(rs.Fields("IdLista").Value()).toText();
        precio = precioEnLista(Grupo);
        if (precio > Amount())
            break;
    }
    db.CierraRecordset(rs);
    return redondeaArticulo(ventana, precio);
}

} // namespace kvo
