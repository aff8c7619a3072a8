// KvoDbGrid: search, the filter bar's tool bar and the two mode menus, the ordering images.
#include "data/SqlText.h"
#include "dbgrid/DbGridSource.h"
#include "dbgrid/KvoDbGrid.h"
#include "dbgrid/SearchCondition.h"
#include "platform/ErrorInfo.h"
#include "platform/UiService.h"
#include <QComboBox>
#include <QLineEdit>

namespace kvo {

// Turns the filter bar's buttons, the two mode menus and the ordering images into changes of the
// grid's state, then a reload. A search either marks matches in the rows already loaded (mFind 1)
// or adds a condition to mFiltro, which recontarPaginas applies by counting and paging again. The
// ordering images store a direction in mOrdenSent and call CargarGrid, since an order changes the
// rows of a page but not their number.
std::vector<std::string> KvoDbGrid::titulos() const
{
    std::vector<std::string> out;
    for (int c = 1; c < grid_.Cols(); ++c)
        out.push_back(grid_.Rows() > 0 ? grid_.TextMatrix(0, c) : std::string());
    return out;
}

void KvoDbGrid::EjecutarBusqueda()
{
    const std::string campo = CboFiltroCampo->currentText().toStdString();
    std::string texto = sqltext::trim(txtBuscar->text().toStdString());
    if (texto.empty()) {
        texto = ui().inputBox("Campo seleccionado: " + campo + "\r\n"
                                  + "Ingrese el texto que desea buscar para el campo seleccionado: ",
                              programName());
    }

    if (mFind == 1) {
        SearchCondition::marcarPagina(grid_, campo, texto);
    } else {
        // A blank answer adds no condition, yet the pages are still counted and loaded again
        // below.
        if (!sqltext::trim(texto).empty()) {
            const PageEngine motor = DbGridSource::engine();
            std::string condicion;
            if (sqltext::equalsNoCase(campo, "Todos")) {
                condicion = SearchCondition::forAll(titulos(), texto, mMarcasFecha, mAlias, motor);
            } else {
                std::optional<std::string> c = SearchCondition::forField(
                    campo, CboFiltroCampo->currentIndex(), texto, mMarcasFecha, mAlias, motor);
                if (!c) {
                    ui().msgBox("Debe Ingresar un Formato de Fecha Válido.", mb::Information, "Aviso al Usuario");
                    // Leaves before the filter and the text box are touched, so the user can
                    // correct the text and search again.
                    return;
                }
                condicion = *c;
            }
            // The new condition joins the one already held, so a second search works on top of the
            // first until mFiltro is cleared.
            mFiltro = SearchCondition::join(mFiltro, condicion);
        }
        recontarPaginas();
    }
    txtBuscar->clear();
}

void KvoDbGrid::Toolbar1_ButtonClick(const QString& key)
{
    if (key.compare("BUSCAR", Qt::CaseInsensitive) == 0) {
        EjecutarBusqueda();
    } else if (key.compare("ACTUALIZAR", Qt::CaseInsensitive) == 0) {
        mFiltro.clear();
        recontarPaginas();
    } else if (key.compare("AJUSTACOL", Qt::CaseInsensitive) == 0) {
        AjustarColumnas();
        emit ColumnasAjustadas();
    } else if (key.compare("Excel", Qt::CaseInsensitive) == 0) {
        ExportarExcel();
    }
}

void KvoDbGrid::Toolbar1_ButtonMenuClick(int indice)
{
    if (!textosBuscar_.click(indice))
        return;
    mostrarMenus();
    // Set before salirDeBusquedaGeneral, which tests the new mode.
    mFind = indice;
    salirDeBusquedaGeneral();
}

void KvoDbGrid::Toolbar2_ButtonMenuClick(int indice)
{
    if (!textosOrden_.click(indice))
        return;
    mostrarMenus();
    // Nothing is reloaded here: ArmarOrderBy reads the mode at the next CargarGrid.
    mOrder = indice;
}

void KvoDbGrid::salirDeBusquedaGeneral()
{
    // A page search over rows narrowed by an all-pages search would page through short pages:
    // leaving the all-pages mode drops its condition and shows every row again.
    if (mFind != 1 || mFiltro.empty() || !cargado_)
        return;
    mFiltro.clear();
    recontarPaginas();
}

void KvoDbGrid::ImgOrdenAsc_Click()
{
    mOrdenSent = 1;
    CargarGrid();
}

void KvoDbGrid::ImgOrdenDesc_Click()
{
    mOrdenSent = 2;
    CargarGrid();
}

void KvoDbGrid::ImgOrdenN_Click()
{
    mOrdenSent = 0;
    CargarGrid();
}

} // namespace kvo
