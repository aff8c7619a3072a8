#include "offers/ReportesInsert.h"
#include "app/Formato.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/EnumeraCodigos.h"
#include "offers/SentenciasInsert.h"
#include "offers/TotalesPorUnidad.h"
#include "platform/Amount.h"
#include "platform/ClsFunciones.h"
#include "platform/ClsReportes.h"
#include "platform/ReportePdf.h"
#include <map>
#include <optional>
#include <stdexcept>

namespace kvo {
namespace {

ado::StatementResult consulta(const std::string& sql, const std::vector<Variant>& valores)
{
    return gDB->EjecutaSentencia(sql, valores);
}

// Read in place: a report reads thousands of cells, none of them needs a copy before trimming.
std::string texto(const Variant& v)
{
    if (v.kind() == Variant::Kind::Date)
        return v.toDate().toDayFirst();
    if (const std::string* t = v.textPtr())
        return sqltext::trim(*t);
    return sqltext::trim(v.toText());
}

// A Null or Empty cell reads as 0, as the empty text would.
Amount importe(const Variant& v) { return ClsFunciones().TextoAMoneda(v); }

std::string moneda(const Amount& a) { return FmtMoneda(a, -1); }

// What a line's amount that waits for the day's quotation (stored empty) shows: never a 0.
constexpr const char* kSinCotizacion = "sin cotiz.";

std::string donde(const CondicionSql& c) { return c.texto.empty() ? std::string() : " WHERE " + c.texto; }

// The terms of the selection over the Insert's own table only.
std::vector<TerminoSeleccion> sobreInsert(const std::vector<TerminoSeleccion>& seleccion)
{
    std::vector<TerminoSeleccion> r;
    for (const TerminoSeleccion& t : seleccion)
        if (t.tabla == "V_MV_VOLANDA")
            r.push_back(t);
    return r;
}

// The first ten business units by code: unit i is quantity column i.
std::vector<sentencias::UnidadNegocio> unidades()
{
    std::vector<sentencias::UnidadNegocio> u;
    const ado::StatementResult r = consulta(sentencias::kUnidadesNegocio, {});
    for (size_t i = 0; i < r.rowCount() && u.size() < 10; ++i)
        u.push_back({texto(r.cells[i * 2]), texto(r.cells[i * 2 + 1])});
    return u;
}

constexpr int kColumnasLinea = 9;   // code ... current markup, then the quantities
// Margins are of the offer without VAT over the net cost.
constexpr const char* kRentabilidad = "RENTABILIDAD sin IVA";

std::string reporteInsert(const PedidoReporte& pedido)
{
    const CondicionSql c = condicionSql(pedido.seleccion, {{"V_MV_VOLANDA", "V"}});
    const std::vector<sentencias::UnidadNegocio> u = unidades();
    std::string sql = "SELECT V.IDInsert, V.Fechacarga, V.VigenciaDesde, V.VigenciaHasta, V.IdLista, V.Grupo, "
                      "V.Observaciones, V.Finalizado, U.UNegocio, V.IdArticulo, V.DescripcionArticulo, V.Presentacion, "
                      "V.Marca, V.Costo, V.Precio, V.MupAnterior, V.PrecioOferta, V.MupActual, ";
    sql += kColumnasIvaLinea;
    for (size_t i = 1; i <= u.size(); ++i)
        sql += ", V.Cantidad" + std::to_string(i);
    sql += std::string(" FROM V_MV_VOLANDA V LEFT JOIN V_MV_VOLANDA_UNEG U ON U.IdInsert = V.IDInsert") + kUneIvaLinea
           + donde(c)
           + " ORDER BY V.IDInsert, V.ID";
    const ado::StatementResult r = consulta(sql, c.valores);
    const size_t ancho = r.columnCount();

    ReportePdf pdf(pedido.archivo, "Insert", pedido.empresa, true);
    std::vector<ReportePdf::Columna> columnas = {
        {"Código", 6}, {"Descripción", 28.5}, {"Present.", 6}, {"Marca", 10}, {"Costo", 6.5, true},
        {"P. lista", 6.5, true}, {"Mup ant.", 6, true}, {"Oferta", 6.5, true}, {"Mup act.", 6, true}};
    for (const auto& unidad : u)
        columnas.push_back({"Cant. " + unidad.codigo, 7, true});

    int64_t actual = -1;
    std::vector<TotalUnidad> totales;
    std::vector<std::string> sinCosto;   // lines left out of the margin, their cost waiting for a quotation
    const OfertaSinIva sinIva;
    auto cierra = [&] {
        if (actual < 0)
            return;
        std::vector<std::string> total(kColumnasLinea + u.size()), rentabilidad(total.size());
        total[1] = "TOTALES";
        rentabilidad[1] = kRentabilidad;
        for (size_t i = 0; i < u.size(); ++i) {
            total[kColumnasLinea + i] = TextoTotal(totales[i].total, totales[i].excede);
            rentabilidad[kColumnasLinea + i] = TextoTotal(totales[i].rentabilidad, totales[i].excede);
        }
        pdf.juntas(2);
        pdf.fila(total, true);
        pdf.fila(rentabilidad, true);
        if (!sinCosto.empty())
            pdf.datos({{"Fuera de la RENTABILIDAD, sin costo hasta que se cargue la cotización del día",
                        EnumeraCodigos(sinCosto)}});
        pdf.separa();
    };
    std::vector<std::string> celdas;   // a line's texts, its room kept from line to line
    celdas.reserve(kColumnasLinea + u.size());
    for (size_t f = 0; f < r.rowCount(); ++f) {
        const Variant* fila = &r.cells[f * ancho];
        const int64_t numero = fila[0].toInt();
        if (numero != actual) {
            cierra();
            actual = numero;
            totales.assign(u.size(), {});
            sinCosto.clear();
            const std::string lista = texto(fila[4]);
            pdf.datos({{"Insert", sentencias::ochoDigitos(numero)},
                       {"Fecha de carga", texto(fila[1])},
                       {"Vigencia", texto(fila[2]) + " al " + texto(fila[3])},
                       {lista.empty() ? "Grupo" : "Lista", lista.empty() ? texto(fila[5]) : lista}});
            pdf.datos({{"Unidades de negocio", texto(fila[8])},
                       {"Estado", fila[7].toBool() ? "Finalizado" : "No finalizado"}});
            pdf.datos({{"Observaciones", texto(fila[6])}});
            pdf.separa();
            pdf.columnas(columnas);
        }
        celdas.clear();
        for (int i = 9; i <= 12; ++i)
            celdas.push_back(texto(fila[i]));
        // Each amount is read once, for its cell and for the totals.
        Amount montos[5];
        for (int i = 0; i < 5; ++i) {
            montos[i] = importe(fila[13 + i]);
            celdas.push_back(fila[13 + i].isNull() ? kSinCotizacion : moneda(montos[i]));
        }
        // The window's totals leave out rows without an article, and its margin the rows whose cost
        // is not known yet.
        const bool cuenta = !celdas[0].empty();
        const Amount oferta = montos[3];
        const std::optional<Amount> costo = fila[13].isNull() ? std::nullopt : std::optional<Amount>(montos[0]);
        if (cuenta && !costo)
            sinCosto.push_back(celdas[0]);
        const Amount neto = sinIva(oferta, fila[18], fila[19], fila[20]);
        for (size_t i = 0; i < u.size(); ++i) {
            const Amount cantidad = importe(fila[21 + i]);
            celdas.push_back(moneda(cantidad));
            if (cuenta)
                SumaLinea(totales[i], oferta, neto, costo, cantidad);
        }
        pdf.fila(celdas);
    }
    cierra();
    if (actual < 0)
        pdf.datos({{"Insert", "no hay líneas para la selección"}});
    if (!pdf.termina())
        throw std::runtime_error("No se pudo escribir el reporte en " + pedido.archivo + ".");
    return pdf.textoPlano();
}

struct Venta {
    Amount cantidad;
    Amount importe;
    Amount costo;
    Amount margen;          // of the offer without VAT
    bool sinCosto = false;  // the line's cost waits for a quotation: cost and margin unknown
};

std::string reporteRentabilidad(const PedidoReporte& pedido)
{
    const std::map<std::string, std::string> tablas = {{"V_MV_VOLANDA", "V"}, {"VT_RANKINGCONSUMO", "R"}};
    const CondicionSql lineas = condicionSql(sobreInsert(pedido.seleccion), tablas);
    const CondicionSql ventas = condicionSql(pedido.seleccion, tablas);
    const ado::StatementResult a = consulta(
        std::string("SELECT V.ID, V.IDInsert, V.IdArticulo, V.DescripcionArticulo, V.VigenciaDesde, V.VigenciaHasta, "
                    "V.PrecioOferta, ") + kColumnasIvaLinea + " FROM V_MV_VOLANDA V" + kUneIvaLinea + donde(lineas)
            + " ORDER BY V.IDInsert, V.ID",
        lineas.valores);
    // The net offer of each line, for its margin.
    const OfertaSinIva sinIva;
    std::map<int64_t, Amount> netas;
    for (size_t f = 0; f < a.rowCount(); ++f) {
        const Variant* fila = &a.cells[f * a.columnCount()];
        netas[fila[0].toInt()] = sinIva(importe(fila[6]), fila[7], fila[8], fila[9]);
    }
    // The sales are summed per line and unit at the line's offer and cost.
    const ado::StatementResult s = consulta(
        "SELECT V.ID, R.UNEGOCIO, SUM(R.CANTIDAD), SUM(R.CANTIDAD * V.PrecioOferta), SUM(R.CANTIDAD * V.Costo)"
        " FROM V_MV_VOLANDA V INNER JOIN VT_RANKINGCONSUMO R ON R.IDARTICULO = V.IdArticulo" + donde(ventas)
            + " GROUP BY V.ID, R.UNEGOCIO ORDER BY V.ID, R.UNEGOCIO",
        ventas.valores);
    std::map<int64_t, std::map<std::string, Venta>> porLinea;
    for (size_t f = 0; f < s.rowCount(); ++f) {
        const Variant* fila = &s.cells[f * s.columnCount()];
        const Amount cantidad = importe(fila[2]);
        const Amount costo = importe(fila[4]);
        porLinea[fila[0].toInt()][texto(fila[1])] = {cantidad, importe(fila[3]), costo,
                                                     netas[fila[0].toInt()] * cantidad - costo, fila[4].isNull()};
    }
    std::vector<std::string> sinCosto;   // lines whose cost and margin are left out of the totals
    std::vector<std::string> sinOferta;  // lines that published no offer: left out of every total

    ReportePdf pdf(pedido.archivo, "Rentabilidad del Insert", pedido.empresa, false);
    std::string unidadesElegidas;
    for (const TerminoSeleccion& t : pedido.seleccion)
        if (t.tabla == "VT_RANKINGCONSUMO" && t.operador == "IN")
            for (const Variant& v : t.valores)
                unidadesElegidas += (unidadesElegidas.empty() ? "" : ",") + v.toText();
    if (a.rowCount() > 0) {
        const Variant* primera = &a.cells[0];
        pdf.datos({{"Insert", sentencias::ochoDigitos(primera[1].toInt())},
                   {"Vigencia", texto(primera[4]) + " al " + texto(primera[5])},
                   {"Unidades de negocio", unidadesElegidas}});
        pdf.separa();
    }
    const std::vector<ReportePdf::Columna> columnas = {
        {"Código", 6}, {"Descripción", 35}, {"Unidad", 6}, {"Cantidad", 8, true}, {"Importe oferta", 11.5, true},
        {"Costo", 9.25, true}, {"Margen sin IVA", 9.25, true}};
    pdf.columnas(columnas);
    std::map<std::string, Venta> porUnidad;
    Venta general;
    // A sale whose cost is unknown adds its quantity and amount only: its margin is not taken as
    // its whole amount.
    auto suma = [](Venta& a, const Venta& b) {
        a.cantidad += b.cantidad;
        a.importe += b.importe;
        if (b.sinCosto)
            return;
        a.costo += b.costo;
        a.margen += b.margen;
    };
    auto celdas = [](std::string c0, std::string c1, std::string c2, const Venta& v) {
        return std::vector<std::string>{std::move(c0), std::move(c1), std::move(c2), moneda(v.cantidad),
                                        moneda(v.importe), v.sinCosto ? kSinCotizacion : moneda(v.costo),
                                        v.sinCosto ? kSinCotizacion : moneda(v.margen)};
    };
    for (size_t f = 0; f < a.rowCount(); ++f) {
        const Variant* fila = &a.cells[f * a.columnCount()];
        const std::string codigo = texto(fila[2]);
        const std::string descripcion = texto(fila[3]);
        // A line without an offer above 0 published none: its sales were at the list's price, not
        // the offer's, and are no part of what the offer brought.
        if (importe(fila[6]) <= Amount()) {   // none reads as 0
            pdf.fila({codigo, descripcion, "", "Sin oferta"});
            sinOferta.push_back(codigo);
            continue;
        }
        const auto vendidas = porLinea.find(fila[0].toInt());
        if (vendidas == porLinea.end()) {
            pdf.fila({codigo, descripcion, "", "Sin ventas"});
            continue;
        }
        // An article's units and its total are not split across pages.
        pdf.juntas(static_cast<int>(vendidas->second.size()) + 1);
        Venta articulo;
        bool primera = true;
        for (const auto& [unidad, venta] : vendidas->second) {
            pdf.fila(celdas(primera ? codigo : "", primera ? descripcion : "", unidad, venta));
            primera = false;
            suma(articulo, venta);
            suma(porUnidad[unidad], venta);
            suma(general, venta);
            articulo.sinCosto = articulo.sinCosto || venta.sinCosto;
        }
        if (articulo.sinCosto)
            sinCosto.push_back(codigo);
        pdf.fila(celdas("", "Total del artículo", "", articulo), true);
    }
    pdf.separa();
    pdf.juntas(static_cast<int>(porUnidad.size()) + 4);
    pdf.subtitulo("Totales por unidad de negocio");
    std::vector<ReportePdf::Columna> columnasTotales = columnas;
    columnasTotales[0].titulo.clear();
    columnasTotales[1].titulo.clear();
    pdf.columnas(columnasTotales);
    for (const auto& [unidad, venta] : porUnidad)
        pdf.fila(celdas("", "", unidad, venta));
    pdf.fila(celdas("", "TOTAL", "", general), true);
    if (!sinCosto.empty())
        pdf.datos({{"Su costo y su margen no suman, sin costo hasta que se cargue la cotización del día",
                    EnumeraCodigos(sinCosto)}});
    if (!sinOferta.empty())
        pdf.datos({{"Sin oferta publicada, fuera de los totales", EnumeraCodigos(sinOferta)}});
    if (!pdf.termina())
        throw std::runtime_error("No se pudo escribir el reporte en " + pedido.archivo + ".");
    return pdf.textoPlano();
}

} // namespace

void registraReportesInsert()
{
    ClsReportes::registra("RP_Insert", reporteInsert);
    ClsReportes::registra("RP_InsertRentabilidad", reporteRentabilidad);
}

} // namespace kvo
