/*
 * Builds the default lookup records in memory and hands them in one call to ArchivoMascaras, which
 * writes them to the path held by the shared lookup service. That path has to be set in gConsultas
 * before CreaMascarasConsultas runs.
 */
#include "lookup/CreaMascarasConsultas.h"
#include "data/SqlText.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/Lib_ClsCons3.h"

namespace kvo {
namespace {

MascaraConsulta registro(const char* titulo, const char* tabla, const char* campos)
{
    // Title and columns go in trimmed, the table name as it is.
    return {sqltext::trim(titulo), tabla, sqltext::trim(campos), {}};
}

} // namespace

std::vector<MascaraConsulta> mascarasPorDefecto()
{
    // The column lists carry a bar at both ends as well as between names, and a new record keeps
    // that shape: "|DESCRIPCION|IDARTICULO|" names two columns.
    return {
        registro("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"),
        registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"),
        registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"),
        registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"),
        registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"),
        registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"),
        registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"),
        registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"),
        registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"),
        registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"),
        registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"),
    };
}

void CreaMascarasConsultas()
{
    ArchivoMascaras::escribe(gConsultas->gRutaMascaraConsultas, mascarasPorDefecto());
}

} // namespace kvo
