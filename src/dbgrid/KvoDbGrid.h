#pragma once
#include "dbgrid/AliasTable.h"
#include "dbgrid/ColumnLists.h"
#include "dbgrid/GridLayout.h"
#include "dbgrid/GridModel.h"
#include "dbgrid/ModeMenu.h"
#include "dbgrid/PagingState.h"
#include "dbgrid/SignalsHeard.h"
#include "platform/UiService.h"
#include "platform/Variant.h"
#include <QFont>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace kvo {

class CellEditor;
class GridView;
class PageListModel;

// The paged database grid: shows a host's SELECT one page at a time over the program's main
// connection, with the page commands, the page-size box, search over the page or all pages,
// ordering by one or several columns, and the grid's and cell editor's events raised to the host.
// The host drives it through the properties and methods below and edits cells through
// MsFlexGrid() and TxtEdit(); the children are its own.
//
// The events are signals whose reference arguments are the child event's own variables: connect
// them directly (the default within one thread), and what a handler writes is what the grid sees.
class KvoDbGrid : public QWidget {
    Q_OBJECT
public:
    // Stored settings of an instance, by key (what a host window keeps of its design).
    using PropertyBag = std::map<std::string, Variant>;

    explicit KvoDbGrid(QWidget* parent = nullptr);
    ~KvoDbGrid() override;

    // --- Public members -------------------------------------------------------------------
    GridModel& MsFlexGrid() { return grid_; }
    CellEditor& TxtEdit() { return *txtEdit1; }
    // The view that shows MsFlexGrid (focus, enabling).
    GridView& MsFlexGridView() { return *MsFlexGrid1; }
    std::string pConnString;         // what ConString reads back; the grid never writes it
    bool pColorIntercalado = false;  // AsignarOrdinal paints every second row

    // --- Methods --------------------------------------------------------------------------
    void LoadKvoDBGrid();
    std::string EquiCampo(const std::string& Campo, bool Equivalencia) const;
    void Inicializa();
    void LeerCampos();
    void GrabaCampos();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void CargarGrid();
    void AsignarOrdinal();
    void AjustarColumnas();
    void CargarPagina(long Cual);
    // Counts the rows again, rebuilds the page list and loads the current page (the host's
    // reload after adding or deleting rows).
    void CargarPaginas();
    // Leaves the grid bound to no statement: no rows, no columns, no pages, and the page
    // indicator says so ("0 de 0") until the next LoadKvoDBGrid.
    void Vaciar();
    void CargarCampos();

    // --- Properties -----------------------------------------------------------------------
    std::string ConString() const { return pConnString; }
    void setConString(const std::string& texto);
    std::string SQL() const { return mSQL; }
    void setSQL(const std::string& sql);
    std::string PrimaryKey() const { return mPrimaryKey; }
    void setPrimaryKey(const std::string& clave);
    int Find() const { return mFind; }
    void setFind(int valor);                 // 1 or 2; std::invalid_argument otherwise
    int Order() const { return mOrder; }
    void setOrder(int valor);                // 1 or 2; std::invalid_argument otherwise
    long AlignCommandBar() const { return mAlignCommandBar; }
    void setAlignCommandBar(long valor);
    long AlignFilterBar() const { return mAlignFilterBar; }
    void setAlignFilterBar(long valor);
    long PageSize() const { return paging_.PageSize; }
    void setPageSize(long valor);
    bool AnchoColFijo() const { return mAnchoColFijo; }
    void setAnchoColFijo(bool valor);
    std::string CamposSel() const { return mCamposSel; }
    void setCamposSel(const std::string& valor);
    std::string Campos() const { return mCampos; }
    void setCampos(const std::string& valor);
    std::string OrdinalSel() const { return mOrdinalSel; }
    void setOrdinalSel(const std::string& valor);
    bool Columnas() const { return mColumnas; }
    void setColumnas(bool valor);
    bool OcultarOrdenar() const { return mOcultarOrdenar; }
    void setOcultarOrdenar(bool valor);
    std::string OrderBy() const { return mOrderBy; }
    void setOrderBy(const std::string& valor);
    int OrdenSent() const { return mOrdenSent; }
    void setOrdenSent(int valor);
    long PaginaActual() const { return paging_.Pagina; }
    long UltimaPagina() const { return paging_.UltimaPagina; }
    int FormatDate() const { return mFormatDate; }
    void setFormatDate(int valor);

    // --- Stored settings ------------------------------------------------------------------
    void InitProperties();
    // Every key with its read default; an unreadable key is passed over.
    void ReadProperties(const PropertyBag& bag);
    // The 16 stored keys; the four with a stored default are left out when they hold it.
    void WriteProperties(PropertyBag& bag) const;

signals:
    void PaginaCargada(long& PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int& KeyCode, int& Shift);
    void MSFlexGridKeyPress(int& KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int& Button, int& Shift, float& X, float& Y);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int& KeyCode, int& Shift);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int& KeyCode, int& Shift);
    void txtEditKeyPress(int& KeyAscii);
    void txtEditMouseDown(int& Button, int& Shift, float& X, float& Y);
    // A property was set (a design environment saves the host then).
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    // Children and their wiring (KvoDbGrid.cpp).
    void crearFiltros();
    void crearComandos();
    void conectarEventos();
    void aplicarLayout();
    void mostrarMenus();
    int anchoTexto(int letras) const;
    // Each column's width from the most characters of a text in it (index 0, the row numbers, is
    // not set here).
    void anchosPorCaracteres(const std::vector<int>& caracteres);
    // AsignarOrdinal, with the rows' numbers written only when asked (a page load writes them).
    void asignarOrdinal(bool numerar);

    // Paging (KvoDbGridCarga.cpp).
    void cargarPaginas();
    // CargarPaginas after the user asked for it (search, refresh): a cancel clicked before is over.
    void recontarPaginas();
    std::optional<int64_t> contarRegistros();
    void llenarPaginas(long paginas);
    void seleccionarPagina(long indice);
    void ActualizarIndicadorPagina();
    void mostrarSinPaginas();
    void ActualizarBarras();
    // The page-size box shows the page size.
    void muestraTamanoPagina();
    void ArmarOrderBy();
    void cboPagSelect_Click(int indice);
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void CboRegistros_Click(int indice);
    void CboRegistros_Enter();
    void MsFlexGrid1_KeyDown(int& KeyCode, int& Shift);
    void progreso(int valor);

    // Search and tool bars (KvoDbGridBusqueda.cpp).
    void EjecutarBusqueda();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(int indice);
    void Toolbar2_ButtonMenuClick(int indice);
    void ImgOrdenN_Click();
    void salirDeBusquedaGeneral();
    std::vector<std::string> titulos() const;

    // Hooks of the column chooser and the workbook export.
    void cmdColumnas_Click();
    void ExportarExcel();

    GridModel grid_;
    GridView* MsFlexGrid1 = nullptr;
    // Raises the model's cell events as the grid's own (KvoDbGrid.cpp).
    class CellEvents;
    std::unique_ptr<CellEvents> celdas_;
    // Whether anything was ever connected to MSFlexGridLeaveCell, MsFlexGridEnterCell and
    // MSFlexGridRowColChange: one never heard is not emitted.
    SignalsHeard<3> oidas_{{QMetaMethod::fromSignal(&KvoDbGrid::MSFlexGridLeaveCell),
                            QMetaMethod::fromSignal(&KvoDbGrid::MsFlexGridEnterCell),
                            QMetaMethod::fromSignal(&KvoDbGrid::MSFlexGridRowColChange)}};
    CellEditor* txtEdit1 = nullptr;

    QFrame* FrmFiltros = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CboRegistros = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CboFiltroCampo = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QToolButton* btnBuscar = nullptr;
    std::array<QAction*, 2> menuBuscar_{};
    QLineEdit* txtBuscar = nullptr;

    QFrame* FrmComandos = nullptr;
    QToolButton* cmdPrimero = nullptr;
    QToolButton* cmdAnterior = nullptr;
    QLabel* lblPaginas = nullptr;
    QToolButton* cmdSiguiente = nullptr;
    QToolButton* cmdUltimo = nullptr;
    QLabel* lblPagSelect = nullptr;
    QComboBox* cboPagSelect = nullptr;
    PageListModel* paginas_ = nullptr;
    QToolBar* Toolbar2 = nullptr;
    std::array<QAction*, 2> menuOrden_{};
    QToolButton* ImgOrdenAsc = nullptr;
    QToolButton* ImgOrdenDesc = nullptr;
    QToolButton* ImgOrdenN = nullptr;
    QPushButton* cmdColumnas = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    QLabel* panelOrden_ = nullptr;
    QProgressBar* Pbar = nullptr;
    UiService::Instante barraPintada_;   // when the bar last painted at once
    QPushButton* CmdCancel = nullptr;

    // Stored properties.
    std::string mSQL;
    std::string mPrimaryKey = "ID";
    int mFind = 2;
    int mOrder = 1;
    long mAlignCommandBar = 2;
    long mAlignFilterBar = 1;
    bool mAnchoColFijo = false;
    std::string mCamposSel;
    std::string mCampos;
    std::string mOrdinalSel;
    bool mColumnas = false;
    bool mOcultarOrdenar = false;
    std::string mOrderBy;
    int mOrdenSent = 0;
    int mFormatDate = 103;

    // Private state.
    PagingState paging_;             // mRegistros, mPagina, mUltimaPagina and PageSize
    std::string mFiltro;
    std::string mWhere;
    int mColOrden = 0;
    std::string mTabla;
    AliasTable mAlias;
    std::string mTodosCampos;
    std::string mCamposElegidos;
    std::string mMarcasFecha;
    bool mNoRecargar = false;
    bool mCancelar = false;
    bool cargado_ = false;           // LoadKvoDBGrid has run, and Vaciar not since
    std::vector<FieldDesc> campos_;  // the fields of the SELECT
    std::vector<FieldDesc> camposPagina_;   // the fields of the page shown, column by column
    std::vector<bool> fechasPagina_;        // which of them are dates shown as text
    std::array<int, 2> mPulsaciones{};   // Up presses on the first row, Down presses on the last
    // Twips of n letters in the grid's font, measured once per font: every page sizes its columns.
    mutable std::map<int, int> anchos_;
    mutable QFont fuenteAnchos_;

    ModeMenu textosBuscar_{"  Buscar en Página Actual", "  Buscar en todas las Páginas"};
    ModeMenu textosOrden_{"  Ordemaniento Individual", "  Ordenamiento Múltiple"};
    GridLayout layout_;
};

} // namespace kvo
