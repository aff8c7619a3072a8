/*
 * Runs the grid's read statements on the connection of gDB, which must be set before any of them
 * is called. Each reader opens through abrir, takes a recordset that is not open as the failure,
 * and closes it once its values are copied out. cargarPagina does the main work: it fills the
 * grid, its titles and the column widths in one pass, or falls back to soloTitulos when there are
 * no rows.
 */
#include "dbgrid/DbGridSource.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Dialect.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"

namespace kvo {
namespace {

constexpr long kColumnaInvalida = 207;

std::vector<FieldDesc> fieldsOf(const ado::Recordset& rs)
{
    std::vector<FieldDesc> out;
    for (const ado::ColumnInfo& c : rs.columns())
        out.push_back({c.name, c.type});
    return out;
}

bool isOpen(const ado::Recordset& rs)
{
    return rs.State() == ado::adStateOpen;
}

// Opens read-only and forward-only, as every read of the grid does.
void abrir(const std::string& sentencia, ado::Recordset& rs)
{
    gDB->AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}

} // namespace

PageEngine DbGridSource::engine()
{
    // The provider's name is tested first, so Oracle is recognised even while the connection is
    // closed. With no dialect to ask, the answer is SQL Server.
    if (sqltext::containsNoCase(gDB->gProveedor, "ORACLE"))
        return PageEngine::Oracle;
    const ado::Dialect* d = dialect();
    if (d && d->name() == "sqlite")
        return PageEngine::Dialect;
    return PageEngine::SqlServer;
}

const ado::Dialect* DbGridSource::dialect()
{
    ado::Connection& cn = gDB->gCnn;
    if (cn.State() != ado::adStateOpen)
        return nullptr;
    // A dialect that cannot be obtained counts as none, so engine() can be called without handling
    // exceptions.
    try {
        return &cn.dialect();
    } catch (...) {
        return nullptr;
    }
}

std::optional<std::vector<FieldDesc>> DbGridSource::campos(const std::string& sql)
{
    ado::Recordset rs;
    abrir(PageSql::fieldQuery(sql), rs);
    if (!isOpen(rs))
        return std::nullopt;
    std::vector<FieldDesc> out = fieldsOf(rs);
    gDB->CierraRecordset(rs);
    return out;
}

std::optional<int64_t> DbGridSource::contar(const std::string& sentencia)
{
    ado::Recordset rs;
    abrir(sentencia, rs);
    if (!isOpen(rs))
        return std::nullopt;
    std::optional<int64_t> n;
    // An empty result, or a value that does not convert, leaves n without a value, and the
    // recordset is still closed below.
    try {
        if (!rs.Eof() && rs.FieldCount() > 0)
            n = rs.Fields(0L).Value().toInt();
    } catch (...) {
    }
    gDB->CierraRecordset(rs);
    return n;
}

std::optional<int64_t> DbGridSource::contarFilas(const std::string& sentencia)
{
    ado::Recordset rs;
    abrir(sentencia, rs);
    if (!isOpen(rs))
        return std::nullopt;
    const int64_t n = rs.RecordCount();
    gDB->CierraRecordset(rs);
    return n;
}

void DbGridSource::soloTitulos(GridModel& grid, const std::vector<FieldDesc>& campos)
{
    // The caller's redraw setting is put back at the end, not simply turned on, so a call made
    // while redrawing is off does not turn it on early.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    grid.Clear();
    grid.setRows(2);
    grid.setCols(static_cast<int>(campos.size()) + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (size_t i = 0; i < campos.size(); ++i)
        grid.setTextMatrix(0, static_cast<int>(i) + 1, campos[i].name);
    grid.setRedraw(redraw);
}

DbGridSource::Carga DbGridSource::cargarPagina(const std::string& sentencia, const std::string& sqlEntera,
                                               GridModel& grid, std::vector<FieldDesc>& campos,
                                               std::vector<int>& caracteres, int64_t filasAnteriores)
{
    ado::Recordset rs;
    abrir(sentencia, rs);
    ado::Errors& errores = gDB->gCnn.Errors();
    // Count is tested before Item(0) is read, and only the first error decides. The list is
    // cleared before the second attempt so that the column error does not outlive it.
    if (errores.Count() > 0 && errores.Item(0).NativeError == kColumnaInvalida) {
        errores.Clear();
        abrir(sqlEntera, rs);
    }
    if (!isOpen(rs))
        return Carga::Fallo;

    // Taken after a possible second attempt, so the titles belong to the statement that really
    // ran.
    campos = fieldsOf(rs);
    const int columnas = static_cast<int>(campos.size()) + 1;
    const long filas = rs.RecordCount();
    // Here campos is already filled, while caracteres keeps what the caller passed in.
    if (filas <= 0) {
        gDB->CierraRecordset(rs);
        soloTitulos(grid, campos);
        return Carga::Vacia;
    }

    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    grid.setRows(static_cast<int>(filas) + 1);
    grid.setCols(columnas);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.ClearRow(0);
    // Indexed by grid column, so entry 0, the row numbers' column, stays 0. Titles are measured
    // too, which makes each width at least that of its title.
    caracteres.assign(static_cast<size_t>(columnas), 0);
    for (int c = 1; c < columnas; ++c) {
        grid.setTextMatrix(0, c, campos[static_cast<size_t>(c - 1)].name);
        measure(caracteres[static_cast<size_t>(c)], campos[static_cast<size_t>(c - 1)].name);
    }
    std::vector<bool> money(static_cast<size_t>(columnas), false);
    for (int c = 1; c < columnas; ++c)
        money[static_cast<size_t>(c)] = campos[static_cast<size_t>(c - 1)].type == ado::adCurrency;
    // Each row is written whole where it stands, its number too: no pass to empty the grid
    // first, nor one to number it after.
    RowNumbers numeros(filasAnteriores + 1);
    int escritas = 1;
    std::span<std::string> celdas;
    int c = 1;
    const LocaleSettings& regionales = locale();
    try {
        for (int r = 1; !rs.Eof(); ++r, rs.MoveNext()) {
            celdas = grid.refillRow(r);
            // Counted as soon as refillRow has returned, so the loop after the copy starts below a
            // row that failed halfway and the numbering goes on without a gap.
            escritas = r + 1;
            // A page shown again (sorted, searched, refreshed) has the numbers it had.
            if (const std::string_view numero = numeros.next(); celdas[0] != numero)
                celdas[0].assign(numero);
            // The row's values read where the recordset keeps them, each written into its cell.
            const std::span<const Variant> valores = rs.takeRow();
            for (c = 1; c < columnas; ++c) {
                std::string& celda = celdas[static_cast<size_t>(c)];
                writeCellText(celda, valores[static_cast<size_t>(c - 1)], money[static_cast<size_t>(c)], regionales);
                measure(caracteres[static_cast<size_t>(c)], celda);
            }
        }
    } catch (...) {
        // A row that cannot be read ends the copy; the rows read stay, the one it stopped in
        // as far as it was read.
        for (size_t k = static_cast<size_t>(c); k < celdas.size(); ++k)
            celdas[k].clear();
    }
    // Rows the grid was sized for but the copy did not reach are emptied and still numbered. With
    // filasAnteriores 100 and a copy that stops in row 10, numbered 110, row 11 gets 111.
    for (int r = escritas; r < grid.Rows(); ++r) {
        grid.ClearRow(r);
        grid.setTextMatrix(r, 0, numeros.next());
    }
    gDB->CierraRecordset(rs);
    grid.setRedraw(redraw);
    // A copy cut short also ends here: Fallo is kept for a statement that did not open.
    return Carga::Filas;
}

} // namespace kvo
