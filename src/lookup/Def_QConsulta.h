#pragma once
#include <optional>
#include <string>

namespace kvo {

// The fields a lookup by table name shows and returns, for the tables of the suite.
struct CamposConsulta {
    std::string mostrado;   // the display field
    std::string devuelto;   // the returned field
    std::string extra;      // a further field the caller may show; not used by the query
    bool operator==(const CamposConsulta&) const = default;
};

// The fields of a table by its name (any case): the fixed rows, the names whose returned field
// is "ID" and the rest of the name, then the rules by prefix. nullopt for a name no rule knows.
// "TA_COMPROBANTES" and "V_TA_Cpte" are read through "VT_TA_Cpte", which `tabla` becomes.
std::optional<CamposConsulta> CamposPorTabla(std::string& tabla);

// A lookup over a table known by name only: fills the three fields from CamposPorTabla (a name
// no rule knows keeps the caller's), runs the lookup service on the table, and leaves in
// CampoDevuelto the value the user chose: empty when the user cancelled or no lookup ran.
// Without the masks file the lookup runs only when `ConsultarSinMascaras`. `Where` is a
// condition (without WHERE) the lookup applies.
void ConsultaPorTabla(std::string& NombreTabla, std::string& CampoMostrado, std::string& CampoDevuelto,
                      std::string& CampoExtra, bool ConsultarSinMascaras = false, const std::string& Where = {});

} // namespace kvo
