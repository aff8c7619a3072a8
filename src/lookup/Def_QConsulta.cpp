/*
 * Works out from a table name which field a lookup displays and which it returns, builds the
 * SELECT from them and runs it through the shared gConsultas. CamposPorTabla tries the literal
 * rows, then the derived rows, then the prefix rules, and the first match wins. ConsultaPorTabla
 * checks the resulting names before they are joined into SQL text. It sets
 * gConsultas->CampoDevuelto just before ConsultaSearch and reads ValorDevuelto just after, because
 * the service is shared between lookups.
 */
#include "lookup/Def_QConsulta.h"
#include "data/SqlText.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/NombreSql.h"
#include "lookup/SentenciaConsulta.h"
#include "platform/ProgramFolder.h"
#include "platform/UiService.h"
#include <array>

namespace kvo {
namespace {

using sqltext::equalsNoCase;

// A row with its fields written out, for tables whose returned field does not follow from the
// name.
struct Fija {
    const char* tabla;
    const char* mostrado;
    const char* devuelto;
    const char* extra;
};

// Searched first, so a row here overrides the prefix rules: without its row MA_CHOFERES would fall
// to the general MA_ rule and show Descripcion instead of APELLIDO.
constexpr std::array fijas{
    Fija{"TA_COMPROBANTES", "Descripcion", "Codigo", ""},
    Fija{"V_TA_Cpte", "Descripcion", "Codigo", ""},
    Fija{"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
    Fija{"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", ""},
    Fija{"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO", ""},
    Fija{"V_ta_PoliticaPrecios", "Descripcion", "codigo", ""},
    Fija{"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", ""},
    Fija{"P_SINDICATOS", "Descripcion", "IdSindicato", ""},
    Fija{"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
    Fija{"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
    Fija{"V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
    Fija{"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
    Fija{"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
    Fija{"MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
    Fija{"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
    Fija{"MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
    Fija{"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
    Fija{"TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
};

// A name whose returned field is "ID" and the name after its prefix, less a final S where the
// group drops it; `devuelto`, when given, is a fixed exception to that.
struct Derivada {
    const char* tabla;
    // Count of leading characters to cut off: 5 for "V_TA_" or "P_MA_", 3 for "TA_" or "MA_".
    std::size_t prefijo;
    // Has no effect on a name that does not end in S, such as V_TA_Deposito.
    bool quitaS;
    const char* mostrado;
    const char* extra;
    // A null pointer means the field is derived from the name.
    const char* devuelto = nullptr;
};

// Rows with a sixth value are those where the derived name would differ from the wanted field:
// V_TA_Cajas would give IDCaja, so IDCajas is spelled out.
constexpr std::array derivadas{
    Derivada{"V_TA_Bancos", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_MotivoVta", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_MotivoCpra", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_Deposito", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_Tecnicos", 5, true, "NOMBRE", ""},
    Derivada{"V_TA_Tareas", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_Unidad", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_Rubros", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_MotivoStock", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_CATEGORIA", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_DESTINO", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_ORIGEN", 5, true, "DESCRIPCION", ""},
    Derivada{"V_TA_Cajas", 5, true, "DESCRIPCION", "", "IDCajas"},
    Derivada{"V_TA_CPRA_VTA", 5, true, "DESCRIPCION", "", "IDCOND_CPRA_VTA"},
    Derivada{"V_TA_TipoArticulo", 5, true, "DESCRIPCION", "", "IDTIPO"},
    Derivada{"P_TA_NIVELESTUDIO", 5, true, "Descripcion", ""},
    Derivada{"P_TA_CONOCIMIENTOS", 5, true, "Descripcion", ""},
    Derivada{"P_TA_Categorizacion", 5, true, "Descripcion", ""},
    Derivada{"P_TA_CentroMedico", 5, true, "Descripcion", ""},
    Derivada{"P_TA_FormasDePago", 5, true, "Descripcion", ""},
    Derivada{"P_MA_Empresas", 5, true, "NombreEmpresa", ""},
    Derivada{"P_TA_ZONARESIDENCIA", 5, true, "Descripcion", ""},
    Derivada{"P_TA_ObraSocial", 5, true, "Descripcion", ""},
    Derivada{"P_TA_MotivoEgreso", 5, true, "Descripcion", ""},
    Derivada{"P_TA_Grupos", 5, true, "Descripcion", ""},
    Derivada{"P_TA_EstadoBusqueda", 5, true, "Descripcion", ""},
    Derivada{"P_TA_Areas", 5, false, "Descripcion", ""},
    Derivada{"P_TA_IDIOMAS", 5, true, "Descripcion", ""},
    Derivada{"P_TA_TITULOs", 5, true, "Descripcion", ""},
    Derivada{"P_TA_ESTADOPOSTULANTE", 5, true, "Descripcion", ""},
    Derivada{"P_TA_Parentesco", 5, true, "Descripcion", ""},
    Derivada{"P_TA_EstadoCivil", 5, true, "Descripcion", ""},
    Derivada{"P_TA_Funciones", 5, false, "DESCRIPCION", ""},
    Derivada{"TA_Categoria", 3, true, "DESCRIPCION", ""},
    Derivada{"TA_Deposito", 3, true, "DESCRIPCION", ""},
    Derivada{"TA_MotivoStock", 3, true, "DESCRIPCION", ""},
    Derivada{"TA_Rubros", 3, true, "DESCRIPCION", ""},
    Derivada{"TA_TipoArticulo", 3, true, "DESCRIPCION", "", "IDTIPO"},
    Derivada{"V_MA_ARTICULOS", 5, true, "DESCRIPCION", "DESCRIPCION"},
    Derivada{"MA_ARTICULOS", 3, true, "DESCRIPCION", "DESCRIPCION"},
};

// Expects a name that has already matched d.tabla, which guarantees it is longer than the prefix;
// substr throws when the start lies past the end. "V_TA_Tecnicos" loses 5 characters, then its
// final s, and gives "IDTecnico".
std::string derivado(const std::string& tabla, const Derivada& d)
{
    if (d.devuelto)
        return d.devuelto;
    // The rest of the name as the caller spelled it.
    std::string resto = tabla.substr(d.prefijo);
    if (d.quitaS && (resto.ends_with('S') || resto.ends_with('s')))
        resto.pop_back();
    return "ID" + resto;
}

// Last resort for names without a row. substr shortens itself on names under six characters, so
// these simply fail to match. Views such as VT_CLIENTES start with none of the known prefixes and
// get nullopt.
std::optional<CamposConsulta> porPrefijo(const std::string& tabla)
{
    const std::string p3 = sqltext::upper(tabla.substr(0, 3));
    const std::string p6 = sqltext::upper(tabla.substr(0, 6));
    if (p3 == "TA_")
        return CamposConsulta{"DESCRIPCION", "CODIGO", "DESCRIPCION"};
    if (p3 == "MA_") {
        // The six-letter groups are tested before the general MA_ answer below, which would
        // otherwise catch them: MA_CONTACTOS gives Razon_Social, while MA_CUENTAS falls through to
        // Descripcion.
        if (p6 == "MA_PRO" || p6 == "MA_VEN" || p6 == "MA_TRA" || p6 == "MA_CON" || p6 == "MA_AGE")
            return CamposConsulta{"Razon_Social", "Codigo", "Razon_Social"};
        if (p6 == "MA_CLI")
            return CamposConsulta{"Razon_Social", "Codigo", "Codigo_sucursal"};
        return CamposConsulta{"Descripcion", "Codigo", "Descripcion"};
    }
    // The opening bracket counts as one of the six characters, so this matches a name written in
    // brackets, which the MA_ test above misses.
    if (p6 == "[MA_CA")
        return CamposConsulta{"nombre", "Codigo", "nombre"};
    if (p6 == "MV_PRO")
        return CamposConsulta{"ASUNTO", "ID", "ASUNTO"};
    return std::nullopt;
}

// The lookup statement of ConsultaPorTabla: a blank display field shows every column, a blank
// returned field is left out, and the condition gets its WHERE here.
std::string seleccion(const std::string& tabla, const std::string& mostrado, const std::string& devuelto,
                      const std::string& where)
{
    // The names are joined as plain text, which is why nombresValidos runs before this. For
    // TA_Deposito the result is "select DESCRIPCION,IDDeposito from TA_Deposito ", followed by
    // WHERE and the condition when there is one.
    std::string s = "select " + (sqltext::trim(mostrado).empty() ? std::string(" * ") : mostrado);
    if (!sqltext::trim(devuelto).empty())
        s += "," + devuelto;
    s += " from " + tabla + " ";
    if (!sqltext::trim(where).empty())
        s += "WHERE " + where;
    return s;
}

bool nombresValidos(const std::string& tabla, const std::string& mostrado, const std::string& devuelto)
{
    // A blank field passes because seleccion replaces it with * or leaves it out; the table gets
    // no such exemption. The check stops at the first bad name, so the operator sees a single
    // message.
    for (const std::string* n : {&mostrado, &devuelto})
        if (!sqltext::trim(*n).empty() && !NombreSql::valido(*n)) {
            ui().msgBox("No se puede consultar " + tabla + ": " + SentenciaConsulta::nombreInvalido(*n) + ".",
                        mb::OkOnly + mb::Exclamation, "Aviso al operador");
            return false;
        }
    if (!NombreSql::valido(tabla)) {
        ui().msgBox("No se puede consultar " + SentenciaConsulta::nombreInvalido(tabla) + ".",
                    mb::OkOnly + mb::Exclamation, "Aviso al operador");
        return false;
    }
    return true;
}

} // namespace

std::optional<CamposConsulta> CamposPorTabla(std::string& tabla)
{
    for (const Fija& f : fijas)
        if (equalsNoCase(tabla, f.tabla)) {
            // The caller's variable is changed here, so the SELECT built later reads from the new
            // name. The fields still come from the matched row.
            if (equalsNoCase(tabla, "TA_COMPROBANTES") || equalsNoCase(tabla, "V_TA_Cpte"))
                tabla = "VT_TA_Cpte";
            return CamposConsulta{f.mostrado, f.devuelto, f.extra};
        }
    for (const Derivada& d : derivadas)
        if (equalsNoCase(tabla, d.tabla))
            return CamposConsulta{d.mostrado, derivado(tabla, d), d.extra};
    return porPrefijo(tabla);
}

void ConsultaPorTabla(std::string& NombreTabla, std::string& CampoMostrado, std::string& CampoDevuelto,
                      std::string& CampoExtra, bool ConsultarSinMascaras, const std::string& Where)
{
    // Copied before CampoDevuelto is cleared below, since a name without a rule still needs the
    // caller's field.
    std::string devuelto = CampoDevuelto;
    if (auto campos = CamposPorTabla(NombreTabla)) {
        CampoMostrado = campos->mostrado;
        devuelto = campos->devuelto;
        CampoExtra = campos->extra;
    }
    // Until the user chooses, nothing is chosen.
    CampoDevuelto.clear();

    Lib_ClsCons3& consultas = *gConsultas;
    // This test picks the form of the call. Whether a masks record is then used is decided in
    // sentenciaDeTabla, from the service's own flag and path.
    if (ArchivoMascaras::existe(programFile(ArchivoMascaras::NombreArchivo))) {
        // No rule in CamposPorTabla covers these two views, so without this line the caller's
        // field would be used.
        if (equalsNoCase(NombreTabla, "VT_CLIENTES") || equalsNoCase(NombreTabla, "VT_PROVEEDORES"))
            devuelto = "CODIGO";
        if (!nombresValidos(NombreTabla, CampoMostrado, devuelto))
            return;
        std::string campoBusqueda;
        // ConsultaSearch rewrites the condition it is given, so it gets a copy and the caller's
        // constant stays as it was.
        std::string where = Where;
        consultas.CampoDevuelto = devuelto;
        // The statement goes in as SentenciaOpcional, used when the table has no masks record. The
        // service adds nothing to it, so it already contains the unwrapped Where.
        consultas.ConsultaSearch(NombreTabla, nullptr, {}, &campoBusqueda, &where,
                                 seleccion(NombreTabla, CampoMostrado, devuelto, Where));
    } else {
        if (!ConsultarSinMascaras)
            return;
        if (!nombresValidos(NombreTabla, CampoMostrado, devuelto))
            return;
        consultas.CampoDevuelto = devuelto;
        // Passed as a statement instead of a table name, so the service does not try to resolve it
        // through masks or columns.
        consultas.ConsultaSearch(seleccion(NombreTabla, CampoMostrado, devuelto, Where));
    }
    // ConsultaSearch blanks ValorDevuelto when it starts, so a cancelled lookup cannot hand back
    // the previous choice.
    CampoDevuelto = consultas.ValorDevuelto.toText();
}

} // namespace kvo
