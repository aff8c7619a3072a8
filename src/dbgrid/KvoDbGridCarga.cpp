// KvoDbGrid: loading, counting, paging and the page-size box.
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "dbgrid/DbGridSource.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/KvoDbGrid.h"
#include "dbgrid/OrderClause.h"
#include "dbgrid/PageListModel.h"
#include "dbgrid/PageSql.h"
#include "platform/UiService.h"
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <optional>

namespace kvo {
namespace {

// Counts the statement's rows, builds the page list from that count and loads the chosen page into
// the grid. Loading hangs on the page box: cargarPaginas refills it, ActualizarIndicadorPagina
// selects the entry of paging_.Pagina, and that selection reaches cboPagSelect_Click, which calls
// CargarGrid. The page buttons, the keys and CargarPagina only move paging_ and then take the same
// path. LoadKvoDBGrid has to come first, because cargarPaginas does nothing until cargado_ is set.
// A Registros of 0 stands for "not counted yet" and forces a new count.
constexpr OleColor kColorAscendente = ole::rgb(217, 246, 210);
constexpr OleColor kColorDescendente = ole::rgb(238, 214, 238);

// Redraw off for a scope, then back as it was.
class RedrawHeld {
public:
    // The old flag is read before redraw goes off, so holds can nest: an inner one finds it off
    // and puts it back off, and only the outermost turns it on again.
    explicit RedrawHeld(GridModel& grid) : grid_(grid), redraw_(grid.Redraw()) { grid_.setRedraw(false); }
    ~RedrawHeld() { grid_.setRedraw(redraw_); }
    RedrawHeld(const RedrawHeld&) = delete;
    RedrawHeld& operator=(const RedrawHeld&) = delete;

private:
    GridModel& grid_;
    bool redraw_;
};

} // namespace

void KvoDbGrid::LoadKvoDBGrid()
{
    // A refused statement stops here, before any state of the previous load is changed.
    if (std::optional<std::string> rechazo = PageSql::refusal(mSQL)) {
        ui().msgBox(*rechazo, mb::Information, "Aviso al Usuario");
        return;
    }
    mAlias.ArmarEquivalencias(mSQL);
    setEnabled(true);
    cmdColumnas->setVisible(mColumnas);
    for (QWidget* w : {static_cast<QWidget*>(ImgOrdenN), static_cast<QWidget*>(ImgOrdenDesc),
                       static_cast<QWidget*>(ImgOrdenAsc), static_cast<QWidget*>(Toolbar2)})
        w->setVisible(!mOcultarOrdenar);
    mSQL += " ";
    mTabla = PageSql::tableName(mSQL, " FROM ");
    paging_.Registros = 0;
    paging_.Pagina = 1;
    paging_.UltimaPagina = 0;
    mFiltro.clear();
    mColOrden = 0;
    mWhere.clear();
    mMarcasFecha.clear();
    // Needed before cargarPaginas, which returns at once while the flag is false.
    cargado_ = true;
    CargarCampos();
    // A cancel left over from an earlier load would stop cargarPaginas before its count.
    mCancelar = false;
    if (mColumnas)
        LeerCampos();
    cargarPaginas();
}

void KvoDbGrid::CargarCampos()
{
    CboFiltroCampo->clear();
    CboFiltroCampo->addItem("Todos");
    mTodosCampos.clear();
    mCampos.clear();
    std::optional<std::vector<FieldDesc>> campos = DbGridSource::campos(mSQL);
    if (!campos)
        return;
    campos_ = *campos;
    const ColumnLists listas = ColumnLists::CargarCampos(campos_, mCamposSel, mCamposElegidos, mPrimaryKey, mFormatDate);
    mTodosCampos = listas.TodosCampos;
    mCampos = listas.Campos;
    mMarcasFecha += listas.MarcasFecha;
    CboFiltroCampo->clear();
    for (const std::string& item : listas.campoBox)
        CboFiltroCampo->addItem(QString::fromStdString(item));
}

void KvoDbGrid::CargarPaginas()
{
    // Rows may have been added or deleted since the last count.
    paging_.Registros = 0;
    cargarPaginas();
}

void KvoDbGrid::recontarPaginas()
{
    mCancelar = false;
    CargarPaginas();
}

// Returns the rows the pages must cover, or nothing when the count fails. A statement that
// PageSql::isExec recognises is counted without the filter. Otherwise a filter that matches 0 rows
// of a 120-row statement is cleared and the second count returns 120.
std::optional<int64_t> KvoDbGrid::contarRegistros()
{
    if (PageSql::isExec(mSQL))
        return DbGridSource::contarFilas(mSQL);
    std::optional<int64_t> n = DbGridSource::contar(PageSql::countStatement(mSQL, mFiltro));
    if (n && *n == 0 && !mFiltro.empty()) {
        // A search that finds nothing is dropped; the pages are those of the whole statement.
        mFiltro.clear();
        n = DbGridSource::contar(PageSql::countStatement(mSQL, mFiltro));
    }
    return n;
}

void KvoDbGrid::cargarPaginas()
{
    // A grid bound to no statement (never loaded, or emptied) has no pages to count.
    if (!cargado_)
        return;
    Pbar->setRange(0, 100);
    ui().processEvents();
    progreso(30);
    CmdCancel->show();
    if (mCancelar)
        return;

    // A new page size arrives here with Registros still set, so only the page list is rebuilt; the
    // rows are not counted again.
    if (paging_.Registros == 0) {
        setCursor(Qt::WaitCursor);
        // The wait cursor and the Cancel button show before the count, which may be long.
        ui().processEventsNow();
        std::optional<int64_t> n = contarRegistros();
        ui().processEvents();
        unsetCursor();
        if (!n) {
            // The database layer has shown why; the page list stays as it was.
            CmdCancel->hide();
            progreso(0);
            return;
        }
        paging_.Registros = *n;
        if (*n == 0) {
            mFiltro.clear();
            std::vector<FieldDesc> visibles;
            // With no rows the grid still shows its titles, for the displayable fields alone.
            for (const FieldDesc& f : campos_)
                if (f.displayable())
                    visibles.push_back(f);
            DbGridSource::soloTitulos(grid_, visibles);
            ui().processEvents();
        }
    }

    progreso(70);
    progreso(90);
    const long paginas = paging_.listarPaginas();
    // Keeps at least one entry in the list, so that an empty result still has a page 1 to select.
    llenarPaginas(paginas < 1 ? 1 : paginas);
    ui().processEvents();
    progreso(100);
    // Comes after the list is filled, as selecting the entry is what loads the page.
    ActualizarIndicadorPagina();
    ui().processEvents();
    CmdCancel->hide();
}

void KvoDbGrid::Vaciar()
{
    grid_.Clear();
    grid_.setRows(grid_.FixedRows());
    grid_.setCols(grid_.FixedCols());
    paging_.Registros = 0;
    paging_.Pagina = 1;
    paging_.UltimaPagina = 0;
    // From here cargarPaginas returns at once, so a search or refresh can't load anything until
    // LoadKvoDBGrid runs again.
    cargado_ = false;
    llenarPaginas(0);
    mostrarSinPaginas();
}

void KvoDbGrid::mostrarSinPaginas()
{
    // A throwaway state supplies the zero text, while paging_ keeps page 1.
    PagingState ninguna;
    ninguna.Pagina = 0;
    lblPaginas->setText(QString::fromStdString(ninguna.indicatorText()));
}

void KvoDbGrid::llenarPaginas(long paginas)
{
    // Refilling selects nothing: the selection that follows loads the page.
    const bool bloqueado = cboPagSelect->blockSignals(true);
    paginas_->setPages(paginas);
    // With no entry current, the next selection counts as a change even when the page number is
    // the same as before, so the page is loaded again.
    cboPagSelect->setCurrentIndex(-1);
    cboPagSelect->blockSignals(bloqueado);
}

void KvoDbGrid::seleccionarPagina(long indice)
{
    // An index outside the list is ignored, which also covers the -1 that page 0 would give.
    if (indice >= 0 && indice < cboPagSelect->count())
        cboPagSelect->setCurrentIndex(static_cast<int>(indice));
}

void KvoDbGrid::ActualizarIndicadorPagina()
{
    paging_.normalizar();
    lblPaginas->setText(QString::fromStdString(paging_.indicatorText()));
    // Page n is entry n - 1, so page 3 selects index 2. Selecting the entry that is already
    // current changes nothing and loads nothing.
    seleccionarPagina(paging_.Pagina - 1);
}

void KvoDbGrid::cboPagSelect_Click(int indice)
{
    if (indice < 0)
        return;
    paging_.Pagina = cboPagSelect->itemText(indice).toLong();
    // No recursion follows: the entry it selects is normally the one just picked.
    ActualizarIndicadorPagina();
    // The flag is raised while ActualizarBarras sets the page size from inside CargarGrid, and
    // stops a second load from starting there.
    if (!mNoRecargar)
        CargarGrid();
}

void KvoDbGrid::cmdPrimero_Click()
{
    if (paging_.primera())
        ActualizarIndicadorPagina();
}

void KvoDbGrid::cmdAnterior_Click()
{
    if (paging_.anterior())
        ActualizarIndicadorPagina();
}

void KvoDbGrid::cmdSiguiente_Click()
{
    if (paging_.siguiente())
        ActualizarIndicadorPagina();
}

void KvoDbGrid::cmdUltimo_Click()
{
    if (paging_.ultima())
        ActualizarIndicadorPagina();
}

// Ignores a page outside 1 to UltimaPagina, so nothing passes while UltimaPagina is 0. Asking for
// the page already selected loads nothing; CargarPaginas is the way to reload it.
void KvoDbGrid::CargarPagina(long Cual)
{
    if (Cual > paging_.UltimaPagina || Cual < 1)
        return;
    paging_.Pagina = Cual;
    ActualizarIndicadorPagina();
}

void KvoDbGrid::muestraTamanoPagina()
{
    // Writing the same text again would only move the box's cursor.
    const QString tamano = QString::number(paging_.PageSize);
    if (CboRegistros->currentText() != tamano)
        CboRegistros->setEditText(tamano);
}

void KvoDbGrid::CboRegistros_Click(int indice)
{
    // The box also reports its own text as picked when it loses the focus: only another size
    // reloads the page, which would drop the rows the host has not stored yet.
    if (indice < 0 || CboRegistros->itemText(indice).toLong() == paging_.PageSize)
        return;
    paging_.PageSize = CboRegistros->itemText(indice).toLong();
    mCancelar = false;
    cargarPaginas();
}

void KvoDbGrid::CboRegistros_Enter()
{
    const PagingState::PageSizeInput entrada = PagingState::pageSizeFromText(CboRegistros->currentText().toStdString());
    if (entrada.mensaje)
        ui().msgBox(*entrada.mensaje, mb::Information, "Aviso al Usuario");
    // The message and the size are tested apart, so a text may bring a message and still give a
    // size. Without a size the box goes back to the one in use.
    if (!entrada.size) {
        muestraTamanoPagina();
        return;
    }
    paging_.PageSize = *entrada.size;
    mCancelar = false;
    cargarPaginas();
    MsFlexGrid1->setFocus();
}

void KvoDbGrid::ArmarOrderBy()
{
    // The column to order by is that of the current cell, taken at every load, and its title in
    // row 0 names the field. mOrderBy goes in as well as out, which lets the new clause build on
    // the previous one.
    mColOrden = grid_.Col();
    const std::string titulo = grid_.Rows() > 0 ? grid_.TextMatrix(0, mColOrden) : std::string();
    const std::string termino = mAlias.EquiCampo("[" + titulo + "]", false);
    mOrderBy = OrderClause::ArmarOrderBy(mOrdenSent, mOrder, mOrderBy, mSQL, termino);
    panelOrden_->setText(QString::fromStdString(OrderClause::statusText(mOrderBy)));
}

void KvoDbGrid::CargarGrid()
{
    Pbar->setRange(0, 100);
    progreso(10);
    // Must run before the load, because it reads the current column and its title from the grid
    // that is about to be refilled.
    ArmarOrderBy();
    progreso(20);
    mWhere = PageSql::ArmarWhere(mSQL, mFiltro);
    progreso(30);
    // The host's chosen columns win; without them, the list CargarCampos built is used.
    const std::string columnas = mAlias.ExpandirAlias(mCamposSel.empty() ? mCampos : mCamposSel);
    progreso(40);
    if (mPrimaryKey.empty())
        mPrimaryKey = "ID";
    const PageRequest pedido{mSQL, mPrimaryKey, paging_.PageSize, paging_.Pagina, mOrderBy, mFiltro, mFind};
    const PageEngine motor = DbGridSource::engine();
    const std::string sentencia = PageSql::pageStatement(columnas, pedido, motor, DbGridSource::dialect());
    progreso(50);
    // The cells show the page once it is whole: a paint of the bar during the load leaves them as
    // they were, rather than painting the new rows under the old widths and again when done.
    std::optional<RedrawHeld> enCarga(std::in_place, grid_);

    std::vector<FieldDesc> campos;
    std::vector<int> caracteres;
    const DbGridSource::Carga carga =
        DbGridSource::cargarPagina(sentencia, mSQL, grid_, campos, caracteres, paging_.filasAnteriores());
    camposPagina_ = campos;
    fechasPagina_ = ColumnLists::dateItems(columnas);
    progreso(60);
    if (carga == DbGridSource::Carga::Fallo) {
        // The database layer has shown the error; the page shown stays.
        mCancelar = false;
        progreso(0);
        // Leaving here also destroys enCarga, which restores the redraw flag.
        return;
    }
    if (carga == DbGridSource::Carga::Vacia) {
        mFiltro.clear();
        // Forces a new count the next time cargarPaginas runs.
        paging_.Registros = 0;
    }
    progreso(70);
    if (!mAnchoColFijo) {
        // A load that brought rows has already measured their texts; in the other case the cells
        // are read again.
        if (carga == DbGridSource::Carga::Filas)
            anchosPorCaracteres(caracteres);
        else
            AjustarColumnas();
    }
    progreso(80);
    ActualizarBarras();
    progreso(90);
    // The load writes the row numbers along with the rows, so they are written here only when it
    // brought none.
    asignarOrdinal(carga != DbGridSource::Carga::Filas);
    // Released before the signal, so a host handler finds the grid with its normal redraw setting.
    enCarga.reset();
    progreso(100);
    mCancelar = false;
    // The argument is paging_.Pagina itself: what a directly connected handler writes there
    // becomes the current page number, without loading that page.
    emit PaginaCargada(paging_.Pagina);
    progreso(0);
}

// Measures every cell, the titles in row 0 included, and hands over the longest text of each
// column. Column 0 is left out, as asignarOrdinal sizes it.
void KvoDbGrid::AjustarColumnas()
{
    std::vector<int> caracteres(static_cast<size_t>(std::max(grid_.Cols(), 0)), 0);
    for (int r = 0; r < grid_.Rows(); ++r)
        for (int c = 1; c < grid_.Cols(); ++c)
            measure(caracteres[static_cast<size_t>(c)], grid_.TextMatrix(r, c));
    anchosPorCaracteres(caracteres);
}

void KvoDbGrid::anchosPorCaracteres(const std::vector<int>& caracteres)
{
    // A range error ends the sizing quietly: the columns not reached keep their widths.
    try {
        for (int c = 1; c < grid_.Cols() && static_cast<size_t>(c) < caracteres.size(); ++c) {
            const int n = caracteres[static_cast<size_t>(c)];
            // Short texts get 500 twips of room and those of 20 characters or more lose 600, so if
            // 20 letters measure 2400 the column is 1800 wide. The floor of 0 stops a narrow font
            // from giving a negative width.
            grid_.setColWidth(c, std::max(0, anchoTexto(n) + (n < 20 ? 500 : -600)));
        }
    } catch (const GridRangeError&) {
    }
}

void KvoDbGrid::ActualizarBarras()
{
    if (CboRegistros->currentText().isEmpty() && paging_.PageSize == 0) {
        // CboRegistros_Click goes on to cargarPaginas and selects a page; the flag keeps that from
        // calling CargarGrid inside the load now running.
        mNoRecargar = true;
        CboRegistros->setCurrentIndex(0);
        CboRegistros_Click(0);
        mNoRecargar = false;
    } else {
        muestraTamanoPagina();
    }

    if (cboPagSelect->currentIndex() < 0)
        seleccionarPagina(paging_.Pagina > paging_.UltimaPagina ? paging_.UltimaPagina - 1 : paging_.Pagina - 1);

    if (CboFiltroCampo->currentIndex() < 0 && CboFiltroCampo->count() > 0)
        CboFiltroCampo->setCurrentIndex(0);

    try {
        if (mColOrden < grid_.Cols() && grid_.Rows() > 0) {
            // Moves the current cell to the title so the colour lands on it. The column stays
            // current, so the next ArmarOrderBy orders by it again; asignarOrdinal later moves the
            // row off the title.
            grid_.setCurrentCell(0, mColOrden);
            if (mOrdenSent == 1)
                grid_.setCellBackColor(kColorAscendente);
            else if (mOrdenSent == 2)
                grid_.setCellBackColor(kColorDescendente);
        }
        // A column left at width 0 would not be seen, so it gets room for twice its title's
        // characters: 4 letters for a title of 2.
        for (int c = 0; c < grid_.Cols(); ++c)
            if (grid_.ColWidth(c) == 0)
                grid_.setColWidth(c, anchoTexto(2 * characters(grid_.TextMatrix(0, c))));
    } catch (const GridRangeError&) {
    }
}

void KvoDbGrid::AsignarOrdinal()
{
    asignarOrdinal(true);
}

void KvoDbGrid::asignarOrdinal(bool numerar)
{
    // One repaint for the whole column rather than one per row.
    const bool redraw = grid_.Redraw();
    grid_.setRedraw(false);
    try {
        const int64_t anteriores = paging_.filasAnteriores();
        // Numbers run on across pages: with 100 rows before this page, row 1 shows 101.
        RowNumbers numeros(anteriores + 1);
        for (int r = 1; (numerar || pColorIntercalado) && r < grid_.Rows(); ++r) {
            if (numerar)
                grid_.setTextMatrix(r, 0, numeros.next());
            // Paints rows 2, 4, 6 and so on, leaving the number column as it is.
            if (pColorIntercalado && r % 2 == 0)
                for (int c = 1; c < grid_.Cols(); ++c)
                    grid_.setCellBackColor(r, c, ole::ButtonFace);
        }
        // Sized for the largest number: 51 grid rows with the title plus 100 earlier ones make
        // 151, three digits, and one more letter is added as margin.
        const int digitos = static_cast<int>(std::to_string(grid_.Rows() + anteriores).size());
        if (grid_.Cols() > 0)
            grid_.setColWidth(0, anchoTexto(digitos + 1));
    } catch (const GridRangeError&) {
    }
    // Puts back what was found, so redraw stays off when CargarGrid is still holding it.
    grid_.setRedraw(redraw);
    // ActualizarBarras may have left the title row current; the first data row takes over if there
    // is one.
    if (grid_.Row() == 0 && grid_.Rows() > 1)
        grid_.setRow(1);
    MsFlexGrid1->setFocus();
}

void KvoDbGrid::MsFlexGrid1_KeyDown(int& KeyCode, int& Shift)
{
    // The host hears the key first, and the switch below acts on whatever code its handler leaves
    // in KeyCode, so a handler can replace a paging key.
    emit MSFlexGridKeyDown(KeyCode, Shift);
    int& arriba = mPulsaciones[0];
    int& abajo = mPulsaciones[1];
    switch (KeyCode) {
    case keys::PageDown:
        cmdSiguiente_Click();
        break;
    case keys::PageUp:
        cmdAnterior_Click();
        break;
    case keys::Down:
        arriba = 0;
        if (grid_.Row() == grid_.Rows() - 1) {
            // The first Down on the last row only raises the count to 1; the second finds 1, goes
            // to the next page and sets it back to 0. Up clears this count, so the two presses
            // can't have an Up between them.
            if (abajo == 1) {
                cmdSiguiente_Click();
                abajo = 0;
            } else {
                ++abajo;
            }
        }
        break;
    case keys::Up:
        abajo = 0;
        // Row 1 is the first data row, below the titles; two Up presses there go back a page in
        // the same way.
        if (grid_.Row() == 1) {
            if (arriba == 1) {
                cmdAnterior_Click();
                arriba = 0;
            } else {
                ++arriba;
            }
        }
        break;
    default:
        break;
    }
}

void KvoDbGrid::progreso(int valor)
{
    // The bar repaints itself at once on most moves, which costs more than a small page's load:
    // at once only as often as the program lets the window system run, else at its next pass.
    if (ui().paintDue(barraPintada_)) {
        Pbar->setValue(valor);
        return;
    }
    // While updates are off, the repaint that setValue would do at once has no effect.
    Pbar->setUpdatesEnabled(false);
    Pbar->setValue(valor);
    Pbar->setUpdatesEnabled(true);   // asks for the paint, not done now
}

} // namespace kvo
