// DB_Dll: existence and value queries.
#include "data/DB_Dll.h"

namespace kvo {

Variant DB_Dll::BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                            const Variant& Condicion)
{
    return {};
}

Variant DB_Dll::BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                            const Variant& Condicion)
{
    return {};
}

bool DB_Dll::ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                             ado::Recordset* lrcs, const Variant& Tipodato, const std::string& Condicion,
                             bool SoloLectura)
{
    return false;
}

bool DB_Dll::ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                           ado::Recordset* lrcs, const Variant& Tipodato, const std::string& Condicion,
                           bool SoloLectura)
{
    return false;
}

Variant DB_Dll::DatosTabla(const std::string& Tabla, const std::string& ValorBuscado,
                           const std::string& CampoDevuelto, const std::string& Campo, const Variant& Tipodato,
                           const std::string& Condicion, bool UsaTrim, bool IgnoraError)
{
    // Text values only, for the administrator rule; the full set of forms comes with the queries.
    std::string valor = ValorBuscado;
    std::string sql = "SELECT TOP 1 * FROM " + Tabla + " with(nolock)  WHERE LTRIM(RTRIM(" + Campo + ")) ='";
    for (char c : valor) {
        sql += c;
        if (c == '\'')
            sql += '\'';
    }
    sql += "' ";
    ado::Recordset rs;
    AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (!gOpenFlag)
        return {};
    Variant resultado = std::string();
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        resultado = rs.Fields(CampoDevuelto).Value().toText();
    CierraRecordset(rs);
    return resultado;
}

Variant DB_Dll::BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                                  const std::string& Condicion)
{
    return {};
}

} // namespace kvo
