/*
 * Writes the SQL condition for a text searched in one column or in all of them, and highlights
 * matches in a page already in the grid. For SQL, a column name is turned into its expression
 * through the alias table; date columns then get an equality and the others a LIKE. forField and
 * forAll build a condition, and join chains it to an earlier one. marcarPagina writes no SQL and
 * works on the grid's cells alone.
 */
#include "dbgrid/SearchCondition.h"
#include "data/SqlText.h"
#include "dbgrid/AliasTable.h"
#include "dbgrid/GridModel.h"
#include "platform/DateTime.h"
#include <QString>

namespace kvo {
namespace {

bool marked(const std::string& marcas, int posicion)
{
    // The bars on both sides keep position 1 from matching inside "|11|".
    return marcas.find("|" + std::to_string(posicion) + "|") != std::string::npos;
}

std::string expressionOf(const std::string& columna, const AliasTable& alias)
{
    return alias.EquiCampo("[" + columna + "]", false);
}

bool containsNoCase(const std::string& text, const QString& part)
{
    return QString::fromStdString(text).contains(part, Qt::CaseInsensitive);
}

} // namespace

bool SearchCondition::isDate(const std::string& texto)
{
    return DateTime::parseTyped(texto).has_value();
}

std::string SearchCondition::likeTerm(const std::string& expresion, const std::string& texto, PageEngine engine)
{
    // Brackets are a wildcard on SQL Server only; elsewhere escaping one is an error.
    const sqltext::LikeText t = sqltext::likeText(texto, engine == PageEngine::SqlServer);
    return " CONVERT(NVARCHAR," + expresion + ") LIKE '%" + t.pattern + "%'" + (t.escaped ? " ESCAPE '\\'" : "");
}

std::string SearchCondition::dateTerm(const std::string& expresion, const std::string& texto)
{
    // The date as the user meant it, with the whole year ("15/1/24" is 15/01/2024).
    const std::optional<DateTime> d = DateTime::parseTyped(texto);
    // A text that is no date goes in as typed with its quotes doubled; forField and forAll test
    // isDate before they come here.
    return " " + expresion + " = '" + (d ? d->toDayFirst() : sqltext::doubled(texto)) + "'";
}

std::optional<std::string> SearchCondition::forField(const std::string& campo, int indice, const std::string& texto,
                                                     const std::string& marcasFecha, const AliasTable& alias,
                                                     PageEngine engine)
{
    const std::string expresion = expressionOf(campo, alias);
    // The marks count columns from 0, while indice counts from 1.
    if (marked(marcasFecha, indice - 1)) {
        if (!isDate(texto))
            return std::nullopt;
        return dateTerm(expresion, texto);
    }
    return likeTerm(expresion, texto, engine);
}

std::string SearchCondition::forAll(const std::vector<std::string>& titulos, const std::string& texto,
                                    const std::string& marcasFecha, const AliasTable& alias, PageEngine engine)
{
    const bool fecha = isDate(texto);
    std::string terminos;
    for (size_t i = 0; i < titulos.size(); ++i) {
        std::string termino;
        const std::string expresion = expressionOf(titulos[i], alias);
        if (!marked(marcasFecha, static_cast<int>(i)))
            termino = likeTerm(expresion, texto, engine);
        else if (fecha)
            termino = dateTerm(expresion, texto);
        // A date column adds no term when the text is no date; the other columns are still
        // searched.
        if (termino.empty())
            continue;
        terminos += (terminos.empty() ? "" : " or ") + termino;
    }
    // The parentheses hold the or terms together when join puts an " and " beside them.
    return terminos.empty() ? std::string() : " (" + terminos + ") ";
}

std::string SearchCondition::join(const std::string& anterior, const std::string& nueva)
{
    if (nueva.empty())
        return anterior;
    return sqltext::trim(anterior).empty() ? nueva : anterior + " and " + nueva;
}

bool SearchCondition::marcarPagina(GridModel& grid, const std::string& campo, const std::string& texto)
{
    const QString buscado = QString::fromStdString(texto);
    // Row 0 holds the titles and column 0 is left out, so both loops start at 1.
    int desde = 1, hasta = grid.Cols() - 1;
    if (!sqltext::equalsNoCase(campo, "Todos")) {
        const QString titulo = QString::fromStdString(campo);
        int columna = 0;
        // The first column with the title wins; 0 can stand for not found because column 0 is
        // never searched.
        for (int c = 1; c < grid.Cols() && columna == 0; ++c)
            if (QString::fromStdString(grid.TextMatrix(0, c)).compare(titulo, Qt::CaseInsensitive) == 0)
                columna = c;
        if (columna == 0)
            return false;
        desde = hasta = columna;
    }
    // An empty text is contained in every string, so it marks every cell in the range.
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = desde; c <= hasta; ++c)
            if (containsNoCase(grid.TextMatrix(r, c), buscado)) {
                // The cell is made current first because the colour call names no cell of its own.
                grid.setCurrentCell(r, c);
                grid.setCellBackColor(kColorCoincidencia);
            }
    // True even when no cell matched; false is kept for a title the grid does not have.
    return true;
}

} // namespace kvo
