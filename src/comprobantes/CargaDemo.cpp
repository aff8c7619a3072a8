#include "comprobantes/CargaDemo.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/GrillasComprobante.h"
#include "platform/TextBox.h"
#include "vouchers/CargaComprobante.h"

namespace kvo::comprobantes {
namespace {

int usadas(const GridModel& g)
{
    int n = 0;
    for (int r = 1; r < g.Rows(); ++r)
        n += !recorta(g.TextMatrix(r, 0)).empty();
    return n;
}

std::string siNo(bool b) { return b ? "Sí" : "No"; }

} // namespace

std::vector<std::string> CargaDemo::disponer(ComprobantePrueba& c, const std::string& tc, const MedidorTexto& medidor)
{
    TextBox e1{"TxtEdit"}, e2{"txtEdit2"}, e3{"txtEdit3"};
    ClsCmnCptes().InicializaGrids(&c.tareas, &c.articulos, &c.otros, &e1, &e2, &e3, medidor, tc);
    int visibles = 0;
    for (int col = 0; col < c.articulos.Cols(); ++col)
        visibles += c.articulos.ColWidth(col) > 0;
    return {"Grillas para " + tc + ": " + std::to_string(visibles) + " columnas de artículos"};
}

std::vector<std::string> CargaDemo::cargar(ComprobantePrueba& c, OrigenCarga& o, const MedidorTexto& medidor)
{
    std::vector<std::string> lineas = disponer(c, o.destino, medidor);
    ClsCmnCptes cpte;
    // The source's header, for the sheet warning.
    ado::Recordset cabecera;
    gDB->AbrirRecordset(std::string("SELECT * FROM ") + (o.compras ? "C_" : "V_") + "MV_CPTE WHERE TC = " +
                            sqltext::quoted(o.tc) + " AND IDCOMPROBANTE = " + sqltext::quoted(o.id),
                        cabecera);
    ParametrosCarga p;
    p.LrcsCpte = &cabecera;
    p.Compras = o.compras;
    p.Proveedor = o.proveedor;
    p.ConvertirMoneda = o.convertirMoneda;
    p.CpteDestino = o.destino;
    p.LetraDestino = o.letra;
    cpte.AsignarDatosComprobante(o.tc, o.id, o.complemento, c.tareas, c.articulos, c.otros, p);
    o.letra = p.LetraDestino;
    lineas.push_back(o.tc + " " + o.id + " en " + o.destino + " " + o.letra + ":");
    lineas.push_back("  " + std::to_string(usadas(c.articulos)) + " artículos, " + std::to_string(usadas(c.tareas)) +
                     " servicios, " + std::to_string(usadas(c.otros)) + " otros");
    if (!cpte.NPP_IDCpte.empty())
        lineas.push_back("  Pedido por hojas de " + cpte.NPP_Cliente);
    if (!o.compras)
        lineas.push_back("  IdReparto del origen: " + std::to_string(p.IdRepartoRM));
    return lineas;
}

std::vector<std::string> CargaDemo::registrar(const OrigenCarga& o, bool alta, bool modificacion)
{
    const ClsCmnCptes cpte;
    std::string sql;
    cpte.ActualizaBuchon(o.tc, o.id, o.complemento, alta, modificacion, true, &sql);
    const bool escrita = cpte.ActualizaBuchon(o.tc, o.id, o.complemento, alta, modificacion, false);
    return {escrita ? "Acción registrada" : "No se registró la acción", sql};
}

std::vector<std::string> CargaDemo::relacionados(const OrigenCarga& o)
{
    const ClsCmnCptes cpte;
    const std::string cuenta(recorta(
        gDB->DatosTabla(o.compras ? "C_MV_CPTE" : "V_MV_CPTE", o.id, "CUENTA", "IDCOMPROBANTE").toText()));
    return {o.tc + " " + o.id + ":",
            "  Con comprobantes derivados: " + siNo(cpte.EstaRelacionadoAOtroComprobante(o.tc, o.id, o.complemento)),
            "  Importe asociado: " + FmtMoneda(cpte.ObtieneImporteCptesAsociados(o.tc, o.id), -1),
            "  Cargos reales " + (cuenta.empty() ? std::string("de la cuenta") : cuenta) + ": " +
                FmtMoneda(cpte.ImporteCargosReales(cuenta), -1)};
}

std::string CargaDemo::buscar(OrigenCarga& o)
{
    std::string numero, complemento, proveedor;
    ClsCmnCptes().ConsultaComprobante(o.tc, numero, std::nullopt, &complemento, &proveedor);
    if (numero.empty())
        return {};
    o.id = numero;
    if (!complemento.empty())
        o.complemento = complemento;
    if (!proveedor.empty())
        o.proveedor = proveedor;
    return numero;
}

} // namespace kvo::comprobantes
