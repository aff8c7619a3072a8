/*
 * Builds the SELECT statements of the lookups as plain text. A table with a masks record goes
 * through desdeMascara, which checks the record's names and joins its condition with the caller's.
 * A table without one gets its columns from columnasDeTabla or columnasDeposito, and desdeColumnas
 * then writes the statement. Both routes apply a row limit and order by the search column, which
 * is chosen along the way when the caller's is not used.
 */
#include "lookup/SentenciaConsulta.h"
#include "app/Formato.h"
#include "data/SqlText.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/NombreSql.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include <QString>
#include <stdexcept>

namespace kvo {
namespace {

QString qtext(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool esTabla(const std::string& a, const char* b)
{
    return igualSinMayusculas(recorta(a), b);
}

std::vector<std::string> separadas(const std::string& lista)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    // There is always at least one piece, and empty ones are kept: "A,,B" gives "A", "" and "B".
    // desdeMascara depends on this to refuse a list with a gap in it.
    for (std::size_t at = lista.find(','); ; at = lista.find(',', from)) {
        out.push_back(lista.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return out;
}

} // namespace

std::string SentenciaConsulta::envuelveCondicion(const std::string& where)
{
    // The size test also guarantees that front() has a character to read. Only the very first
    // character is compared, so a condition with a blank before its "(" is wrapped again, which
    // does not change its meaning.
    if (qtext(sqltext::trim(where)).size() > 1 && where.front() != '(')
        return " (" + where + ") ";
    return where;
}

int64_t SentenciaConsulta::limiteFilas(const std::string& topConsArt)
{
    // A limit below one row would leave every lookup empty.
    const int64_t n = NumberText::leading(topConsArt).toIntSaturated();
    return n < 1 ? 1000 : n;
}

bool SentenciaConsulta::esSentencia(const std::string& sql)
{
    return sqltext::containsNoCase(sql, "SELECT");
}

std::string SentenciaConsulta::conVistaArticulos(const std::string& sql)
{
    QString s = qtext(sql);
    // "VT_MA_ARTICULOS" does not contain "V_MA_ARTICULOS", so a statement already converted passes
    // through unchanged.
    s.replace(QLatin1String("V_MA_ARTICULOS"), QLatin1String("VT_MA_ARTICULOS"), Qt::CaseInsensitive);
    return s.toStdString();
}

std::string SentenciaConsulta::nombreInvalido(const std::string& nombre)
{
    // Control characters (a zero byte would cut the message) show as a replacement mark.
    std::string visible;
    for (char ch : nombre) {
        // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
        // negative there and be taken for control characters.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            visible += "\xEF\xBF\xBD";
        else
            visible += ch;
    }
    return "\"" + visible + "\" no es un nombre de tabla o columna";
}

std::optional<SentenciaConsulta::Resultado> SentenciaConsulta::desdeMascara(const MascaraConsulta& mascara,
                                                                            int64_t filas,
                                                                            const std::string& campoBusqueda,
                                                                            const std::string& where,
                                                                            const std::string& archivo)
{
    std::string t = ArchivoMascaras::limpio(mascara.Tabla);
    // t is captured by reference, so the message shows its value when the error is raised; both
    // throws come before t is switched to another view.
    auto rechaza = [&](const std::string& nombre) {
        return std::runtime_error("La consulta de la tabla " + t + " del archivo " + archivo
                                  + " no se puede usar: " + nombreInvalido(nombre)
                                  + ". Corrija ese registro del archivo de consultas.");
    };
    if (!NombreSql::valido(t))
        throw rechaza(t);

    // "|CODIGO|NOMBRE|" becomes ",CODIGO,NOMBRE," and then "CODIGO,NOMBRE". The trim comes first
    // because the record's padding would otherwise hide the last comma. Just one comma is removed
    // at each end, so "||CODIGO|" keeps an empty piece and is refused below.
    std::string c = sqltext::trim(ClsFunciones().Reemplaza(mascara.Campos, "|", ","));
    if (c.starts_with(','))
        c.erase(0, 1);
    if (c.ends_with(','))
        c.pop_back();
    if (c.empty())
        c = "*";
    else
        for (const std::string& columna : separadas(c))
            if (!NombreSql::valido(columna))
                throw rechaza(sqltext::trim(columna));

    Resultado r;
    r.campoBusqueda = campoBusqueda;
    // Without a caller's search column the first listed one is used. A single column or "*" has no
    // comma and gives nullopt.
    if (r.campoBusqueda.empty()) {
        const auto coma = c.find(',');
        if (coma == std::string::npos)
            return std::nullopt;
        r.campoBusqueda = c.substr(0, coma);
    }

    std::string w = ArchivoMascaras::limpio(mascara.Condicion);
    const std::string delLlamador = sqltext::trim(where);
    if (w.empty())
        w = delLlamador.empty() ? std::string() : where;
    else if (!delLlamador.empty())
        w = "(" + w + ") AND (" + delLlamador + ")";

    // The filters on Dada_De_Baja and SUSPENDIDO are defaults: they apply only when neither the
    // record nor the caller gave a condition. The change to VT_MA_ARTICULOS happens in either
    // case.
    if (esTabla(t, "VT_PROVEEDORES") || esTabla(t, "VT_CLIENTES")) {
        if (w.empty())
            w = "Dada_De_Baja = 0";
    } else if (esTabla(t, "V_MA_ARTICULOS")) {
        t = "VT_MA_ARTICULOS";
        if (w.empty())
            w = "SUSPENDIDO = 0";
    }
    const std::string W = sqltext::trim(w).empty() ? "" : " WHERE ";
    r.sentencia = "SELECT TOP " + std::to_string(filas) + " " + c + " FROM " + t + "  with(nolock) " + W + w
        + " ORDER BY " + r.campoBusqueda;
    return r;
}

SentenciaConsulta::Columnas SentenciaConsulta::columnasDeTabla(const std::string& tabla,
                                                               const std::vector<std::string>& columnasTabla,
                                                               const std::string& campoBusqueda)
{
    const bool mutuales = esTabla(tabla, "v_mv_mutuales");
    Columnas r;
    r.campoBusqueda = campoBusqueda;
    std::vector<std::string> tomadas;   // in table order; listed reversed
    for (const std::string& columna : columnasTabla) {
        const std::string u = sqltext::upper(columna);
        const bool sello = u == "ID" || u == "FECHAHORA_MODIFICACION" || u == "FECHAHORA_GRABACION";
        const bool nombre = u == "DESCRIPCION" || u == "NOMBRE" || u == "DETALLE";
        if (sello && !mutuales)
            continue;
        // Later matches overwrite earlier ones. With ID, CODIGO, DESCRIPCION and ACTIVO, ID is
        // skipped, CODIGO is the search column as the first taken, DESCRIPCION replaces it and
        // ACTIVO does not; the names come out as ACTIVO, DESCRIPCION, CODIGO. For v_mv_mutuales
        // the identity and time-stamp columns get this far and can become the search column too.
        if (sello || nombre || tomadas.empty())
            r.campoBusqueda = columna;
        tomadas.push_back(columna);
    }
    r.nombres.assign(tomadas.rbegin(), tomadas.rend());
    return r;
}

bool SentenciaConsulta::esDeposito(const std::string& tabla)
{
    return esTabla(tabla, "V_TA_DEPOSITO");
}

SentenciaConsulta::Columnas SentenciaConsulta::columnasDeposito()
{
    return {{"Descripcion", "IdDeposito", "UnidadNegocio"}, "IDDEPOSITO"};
}

std::string SentenciaConsulta::desdeColumnas(const std::string& tabla, const Columnas& columnas, int64_t filas,
                                             const std::string& where)
{
    std::string c;
    for (const std::string& n : columnas.nombres)
        c += (c.empty() ? "" : ",") + n;
    if (c.empty())
        c = " * ";
    // A condition of blanks alone adds no WHERE, which would otherwise stand with nothing after
    // it.
    const std::string W = sqltext::trim(where).empty() ? "" : " WHERE ";
    std::string s = "SELECT TOP " + std::to_string(filas) + " " + c + " FROM " + tabla + W + " " + where;
    // Without a search column an ORDER BY would end the statement with nothing to order by.
    if (!columnas.campoBusqueda.empty())
        s += " ORDER BY " + columnas.campoBusqueda;
    return s;
}

} // namespace kvo
