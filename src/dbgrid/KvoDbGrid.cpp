// KvoDbGrid: its children, their places and the wiring of their events.
#include "dbgrid/KvoDbGrid.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/PageListModel.h"
#include "dbgrid/StyleIcons.h"
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaMethod>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kvo {
namespace {

// The starting size in twips, turned into pixels at the view's resolution: 551 by 358 at 96 dots
// per inch.
constexpr int kDesignWidth = 8265;
constexpr int kDesignHeight = 5370;

QFont boldFont(const QWidget& w)
{
    QFont f = w.font();
    f.setBold(true);
    return f;
}

} // namespace

// Raises the model's cell events as the grid's own, after the view has heard them (it registered
// first): straight from the model, not as a second emission of each of the view's signals. An event
// nothing was ever connected to is not emitted (a bulk add moves the current row for every line).
class KvoDbGrid::CellEvents : public GridObserver {
public:
    explicit CellEvents(KvoDbGrid& g) : g_(g) { g_.grid_.addObserver(this); }
    // Uses grid_, so this object must be destroyed while the model is still alive.
    ~CellEvents() override { g_.grid_.removeObserver(this); }
    void leaveCell() override
    {
        // The index is the signal's place in oidas_: 0 leave, 1 enter, 2 row or column change. It
        // must keep matching the order oidas_ was set up with.
        if (g_.oidas_[0]) emit g_.MSFlexGridLeaveCell();
    }
    void enterCell() override
    {
        if (g_.oidas_[1]) emit g_.MsFlexGridEnterCell();
    }
    void rowColChange() override
    {
        if (g_.oidas_[2]) emit g_.MSFlexGridRowColChange();
    }

private:
    KvoDbGrid& g_;
};

// Builds the children in an order that matters: the view comes first because crearComandos and the
// final resize convert twips through it, and conectarEventos comes after the view and the editor
// because it connects to both. The children sit on this widget without a layout; aplicarLayout
// places them.
KvoDbGrid::KvoDbGrid(QWidget* parent) : QWidget(parent)
{
    MsFlexGrid1 = new GridView(grid_, this);
    MsFlexGrid1->setObjectName("MsFlexGrid1");
    grid_.setName("MsFlexGrid1");
    txtEdit1 = new CellEditor(this);
    txtEdit1->setObjectName("txtEdit1");
    txtEdit1->hide();
    txtEdit1->installEventFilter(this);

    crearFiltros();
    crearComandos();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    panelOrden_ = new QLabel(StatusBar1);
    panelOrden_->setObjectName("StatusBar1Panel1");
    StatusBar1->addWidget(panelOrden_, 1);

    Pbar = new QProgressBar(this);
    Pbar->setObjectName("Pbar");
    Pbar->setRange(0, 100);
    Pbar->setValue(0);
    Pbar->setTextVisible(false);
    CmdCancel = new QPushButton("Cancelar carga...", this);
    CmdCancel->setObjectName("CmdCancel");
    CmdCancel->hide();
    // The click does nothing but set mCancelar; it interrupts no running code by itself.
    connect(CmdCancel, &QPushButton::clicked, this, [this] { mCancelar = true; });

    conectarEventos();
    InitProperties();
    // Nothing to take input for until the host loads a statement.
    setEnabled(false);
    // Qt holds back the resize event of a hidden widget until it is shown, so aplicarLayout
    // normally first runs then.
    resize(MsFlexGrid1->pixelsX(kDesignWidth), MsFlexGrid1->pixelsY(kDesignHeight));
}

// C++ destroys the members, grid_ among them, after this body, and QWidget deletes the remaining
// children only after that. A view left to QWidget would therefore outlive its model, so it is
// deleted here by hand.
KvoDbGrid::~KvoDbGrid()
{
    // The grid's children hear the model until they go; they go before it.
    delete MsFlexGrid1;
    MsFlexGrid1 = nullptr;
}

// Gives the width in twips of so many letters X in the view's font, measuring each count once and
// keeping the result in anchos_.
int KvoDbGrid::anchoTexto(int letras) const
{
    // The kept widths hold for one font only, so a changed font empties them before the lookup.
    if (MsFlexGrid1->font() != fuenteAnchos_) {
        anchos_.clear();
        fuenteAnchos_ = MsFlexGrid1->font();
    }
    auto [it, nuevo] = anchos_.try_emplace(letras, 0);
    if (nuevo)
        it->second = MsFlexGrid1->textWidthTwips(QString(letras, QChar('X')));
    return it->second;
}

// Builds the filter bar: page size, search field, toolbar and search text. The page-size box
// relies on eventFilter as well, which decides which keys reach it and what leaving it does.
void KvoDbGrid::crearFiltros()
{
    FrmFiltros = new QFrame(this);
    FrmFiltros->setObjectName("FrmFiltros");
    auto* fila = new QHBoxLayout(FrmFiltros);
    fila->setContentsMargins(6, 2, 6, 2);
    fila->setSpacing(4);

    const QColor gris(64, 64, 64);
    auto etiqueta = [&](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, FrmFiltros);
        l->setObjectName(nombre);
        l->setFont(boldFont(*l));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, gris);
        l->setPalette(p);
        return l;
    };

    Label1 = etiqueta("Label1", "Registros:");
    CboRegistros = new QComboBox(FrmFiltros);
    CboRegistros->setObjectName("CboRegistros");
    CboRegistros->setEditable(true);
    CboRegistros->setInsertPolicy(QComboBox::NoInsert);
    CboRegistros->addItems({"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"});
    // Filling an empty combo selects its first entry, so the selection is cleared and the box
    // starts blank instead of showing 5.
    CboRegistros->setCurrentIndex(-1);
    CboRegistros->setEditText(QString());
    // The size typed is the size: no entry of the list completes it (2 would become 20).
    CboRegistros->setCompleter(nullptr);
    // What is pasted is held to digits as what is typed: letters never reach the size.
    CboRegistros->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CboRegistros->lineEdit()));
    // Keys reach the combo first when it has the focus, its line edit when typed into directly.
    CboRegistros->installEventFilter(this);
    CboRegistros->lineEdit()->installEventFilter(this);
    CboRegistros->setMinimumContentsLength(4);

    Label2 = etiqueta("Label2", "Buscar por:");
    CboFiltroCampo = new QComboBox(FrmFiltros);
    CboFiltroCampo->setObjectName("CboFiltroCampo");
    CboFiltroCampo->setMinimumContentsLength(7);
    CboFiltroCampo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CboFiltroCampo->setStyleSheet("QComboBox { background-color: rgb(255, 224, 192); }");

    Toolbar1 = new QToolBar(FrmFiltros);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setIconSize(QSize(16, 16));
    // Adds a toolbar action whose key serves both as object name and as the argument of
    // Toolbar1_ButtonClick. The lambda keeps only the pointer, so key must be a string literal or
    // otherwise outlive the action.
    auto boton = [&](const char* key, const QString& tip, QStyle::StandardPixmap icono) {
        QAction* a = Toolbar1->addAction(styleIcon(*this, icono), tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        return a;
    };
    QAction* buscar = boton("BUSCAR", "Buscar", QStyle::SP_FileDialogContentsView);
    btnBuscar = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(buscar));
    auto* menu = new QMenu(this);
    menu->setObjectName("MenuBuscar");
    menuBuscar_[0] = menu->addAction(QString::fromStdString(textosBuscar_.text(1)));
    menuBuscar_[0]->setObjectName("ActualPage");
    menuBuscar_[1] = menu->addAction(QString::fromStdString(textosBuscar_.text(2)));
    menuBuscar_[1]->setObjectName("AllPage");
    // The array counts from 0 and the handler from 1: the second entry, i = 1, calls
    // Toolbar1_ButtonMenuClick(2), in step with textosBuscar_.text(2).
    for (int i = 0; i < 2; ++i)
        connect(menuBuscar_[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { Toolbar1_ButtonMenuClick(i + 1); });
    if (btnBuscar) {
        btnBuscar->setMenu(menu);
        // Pressing the button proper still triggers BUSCAR; only its arrow opens the menu.
        btnBuscar->setPopupMode(QToolButton::MenuButtonPopup);
    }
    boton("ACTUALIZAR", "Actualizar", QStyle::SP_BrowserReload);
    boton("AJUSTACOL", "Ajustar Columnas", QStyle::SP_ToolBarHorizontalExtensionButton);
    boton("Excel", "Exportar a Excel", QStyle::SP_DialogSaveButton);

    txtBuscar = new QLineEdit(FrmFiltros);
    txtBuscar->setObjectName("txtBuscar");
    connect(txtBuscar, &QLineEdit::returnPressed, this, [this] { EjecutarBusqueda(); });

    fila->addWidget(Label1);
    fila->addWidget(CboRegistros);
    fila->addSpacing(4);
    fila->addWidget(Label2);
    fila->addWidget(CboFiltroCampo);
    fila->addWidget(Toolbar1);
    fila->addWidget(txtBuscar, 1);

    // activated comes from the user's choice, not from setCurrentIndex or setEditText, so code can
    // show a size here without running CboRegistros_Click.
    connect(CboRegistros, &QComboBox::activated, this, &KvoDbGrid::CboRegistros_Click);
}

// Builds the command bar: paging, page list, ordering and columns. Sizes given in twips are
// converted through the view, which must already exist.
void KvoDbGrid::crearComandos()
{
    FrmComandos = new QFrame(this);
    FrmComandos->setObjectName("FrmComandos");
    auto* fila = new QHBoxLayout(FrmComandos);
    fila->setContentsMargins(0, 2, 6, 2);
    fila->setSpacing(0);

    auto pagina = [&](const char* nombre, const QString& tip, QStyle::StandardPixmap icono) {
        auto* b = new QToolButton(FrmComandos);
        b->setObjectName(nombre);
        b->setToolTip(tip);
        b->setIcon(styleIcon(*this, icono));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(MsFlexGrid1->pixelsX(525), MsFlexGrid1->pixelsY(510));
        return b;
    };
    cmdPrimero = pagina("cmdPrimero", "Primer Página", QStyle::SP_MediaSkipBackward);
    cmdAnterior = pagina("cmdAnterior", "Página Anterior", QStyle::SP_MediaSeekBackward);
    lblPaginas = new QLabel(FrmComandos);
    lblPaginas->setObjectName("lblPaginas");
    lblPaginas->setAlignment(Qt::AlignCenter);
    lblPaginas->setFont(boldFont(*lblPaginas));
    lblPaginas->setStyleSheet("QLabel { background: white; color: black; border: 2px solid black; padding: 0 4px; }");
    lblPaginas->setMinimumWidth(MsFlexGrid1->pixelsX(1725));
    // Runs before the next and last page buttons and the page list are created, so
    // mostrarSinPaginas must not rely on them.
    mostrarSinPaginas();
    cmdSiguiente = pagina("cmdSiguiente", "Página Siguiente", QStyle::SP_MediaSeekForward);
    cmdUltimo = pagina("cmdUltimo", "Última Página", QStyle::SP_MediaSkipForward);
    connect(cmdPrimero, &QToolButton::clicked, this, &KvoDbGrid::cmdPrimero_Click);
    connect(cmdAnterior, &QToolButton::clicked, this, &KvoDbGrid::cmdAnterior_Click);
    connect(cmdSiguiente, &QToolButton::clicked, this, &KvoDbGrid::cmdSiguiente_Click);
    connect(cmdUltimo, &QToolButton::clicked, this, &KvoDbGrid::cmdUltimo_Click);

    lblPagSelect = new QLabel("Página:", FrmComandos);
    lblPagSelect->setObjectName("lblPagSelect");
    cboPagSelect = new QComboBox(FrmComandos);
    cboPagSelect->setObjectName("cboPagSelect");
    paginas_ = new PageListModel(cboPagSelect);
    auto* lista = new QListView(cboPagSelect);
    // With equal row heights the view need not measure every page, which keeps a long list quick
    // to open.
    lista->setUniformItemSizes(true);
    cboPagSelect->setView(lista);
    cboPagSelect->setModel(paginas_);
    cboPagSelect->setMinimumWidth(MsFlexGrid1->pixelsX(1080));
    // Unlike activated, currentIndexChanged also fires when code changes the index. Connecting
    // after setModel keeps the setup above from running cboPagSelect_Click.
    connect(cboPagSelect, &QComboBox::currentIndexChanged, this, &KvoDbGrid::cboPagSelect_Click);

    Toolbar2 = new QToolBar(FrmComandos);
    Toolbar2->setObjectName("Toolbar2");
    Toolbar2->setIconSize(QSize(16, 16));
    auto* orden = new QToolButton(Toolbar2);
    orden->setObjectName("Orden");
    orden->setToolTip("Opciones de Ordenamiento");
    orden->setIcon(styleIcon(*this, QStyle::SP_FileDialogListView));
    // A press opens the menu at once; the choice is handled by the menu's entries, not by the
    // button.
    orden->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    menu->setObjectName("MenuOrden");
    menuOrden_[0] = menu->addAction(QString::fromStdString(textosOrden_.text(1)));
    menuOrden_[0]->setObjectName("ActualPage");
    menuOrden_[1] = menu->addAction(QString::fromStdString(textosOrden_.text(2)));
    menuOrden_[1]->setObjectName("AllPage");
    for (int i = 0; i < 2; ++i)
        connect(menuOrden_[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { Toolbar2_ButtonMenuClick(i + 1); });
    orden->setMenu(menu);
    Toolbar2->addWidget(orden);

    auto imagen = [&](const char* nombre, const QString& tip, QStyle::StandardPixmap icono) {
        auto* b = new QToolButton(FrmComandos);
        b->setObjectName(nombre);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setIcon(styleIcon(*this, icono));
        b->setIconSize(QSize(12, 12));
        b->setFixedSize(16, 16);
        return b;
    };
    ImgOrdenAsc = imagen("ImgOrdenAsc", "Orden Ascendente", QStyle::SP_ArrowUp);
    ImgOrdenDesc = imagen("ImgOrdenDesc", "Orden Descendente", QStyle::SP_ArrowDown);
    ImgOrdenN = imagen("ImgOrdenN", "Orden Natural", QStyle::SP_DialogResetButton);
    connect(ImgOrdenAsc, &QToolButton::clicked, this, &KvoDbGrid::ImgOrdenAsc_Click);
    connect(ImgOrdenDesc, &QToolButton::clicked, this, &KvoDbGrid::ImgOrdenDesc_Click);
    connect(ImgOrdenN, &QToolButton::clicked, this, &KvoDbGrid::ImgOrdenN_Click);
    auto* imagenes = new QGridLayout;
    imagenes->setSpacing(0);
    imagenes->addWidget(ImgOrdenAsc, 0, 0);
    imagenes->addWidget(ImgOrdenDesc, 1, 0);
    imagenes->addWidget(ImgOrdenN, 0, 1, 2, 1, Qt::AlignVCenter);

    cmdColumnas = new QPushButton("Columnas", FrmComandos);
    cmdColumnas->setObjectName("cmdColumnas");
    cmdColumnas->hide();
    connect(cmdColumnas, &QPushButton::clicked, this, &KvoDbGrid::cmdColumnas_Click);

    fila->addWidget(cmdPrimero);
    fila->addWidget(cmdAnterior);
    fila->addSpacing(2);
    fila->addWidget(lblPaginas);
    fila->addSpacing(2);
    fila->addWidget(cmdSiguiente);
    fila->addWidget(cmdUltimo);
    fila->addSpacing(8);
    fila->addWidget(lblPagSelect);
    fila->addSpacing(4);
    fila->addWidget(cboPagSelect);
    fila->addSpacing(4);
    fila->addWidget(Toolbar2);
    fila->addSpacing(4);
    fila->addLayout(imagenes);
    fila->addSpacing(8);
    fila->addWidget(cmdColumnas);
    fila->addStretch(1);
}

// Qt calls this on each connection to one of this object's signals. It is recorded in oidas_,
// which CellEvents consults before each emit; without this record a connected host could miss the
// cell events.
void KvoDbGrid::connectNotify(const QMetaMethod& signal)
{
    QWidget::connectNotify(signal);
    oidas_.connected(signal);
}

// Passes the events of the view and the editor on under the grid's own names. The cell events take
// another way, through celdas_, which hears the model directly.
void KvoDbGrid::conectarEventos()
{
    celdas_ = std::make_unique<CellEvents>(*this);
    GridView* g = MsFlexGrid1;
    connect(g, &GridView::click, this, &KvoDbGrid::MsFlexGridClick);
    connect(g, &GridView::dblClick, this, &KvoDbGrid::MsFlexGridDblClick);
    connect(g, &GridView::gotFocus, this, &KvoDbGrid::MsFlexGridGotFocus);
    connect(g, &GridView::lostFocus, this, &KvoDbGrid::MsFlexGridLostFocus);
    connect(g, &GridView::keyDown, this, &KvoDbGrid::MsFlexGrid1_KeyDown);
    connect(g, &GridView::keyPress, this, &KvoDbGrid::MSFlexGridKeyPress);
    connect(g, &GridView::mouseDown, this, [this](int button, int shift, float x, float y) {
        emit MSFlexGridMouseDown(button, shift, x, y);
    });
    connect(g, &GridView::keyUp, this, &KvoDbGrid::MSFlexGridKeyUp);

    CellEditor* e = txtEdit1;
    connect(e, &CellEditor::change, this, &KvoDbGrid::txtEditChange);
    connect(e, &CellEditor::click, this, &KvoDbGrid::txtEditClick);
    connect(e, &CellEditor::dblClick, this, &KvoDbGrid::txtEditDblClick);
    connect(e, &CellEditor::gotFocus, this, &KvoDbGrid::txtEditGotFocus);
    connect(e, &CellEditor::lostFocus, this, &KvoDbGrid::txtEditLostFocus);
    connect(e, &CellEditor::keyDown, this, &KvoDbGrid::txtEditKeyDown);
    connect(e, &CellEditor::keyPress, this, &KvoDbGrid::txtEditKeyPress);
    // The host hears every pointer movement over the editor under this name.
    connect(e, &CellEditor::mouseMove, this, [this](int button, int shift, float x, float y) {
        emit txtEditMouseDown(button, shift, x, y);
    });
}

// Sees the events of the page-size box, its line edit and the cell editor before they do.
// Returning true swallows the event, which is done here only to key presses on the page-size box;
// focus and hide events are acted on and still delivered.
bool KvoDbGrid::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == CboRegistros || watched == CboRegistros->lineEdit()) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // keyCode gives Return for the keypad's Enter too. The key is swallowed so that the combo
        // does not also act on it and pick a matching entry.
        if (keys::keyCode(*k) == keys::Return) {
            CboRegistros_Enter();
            return true;
        }
        // The box takes digits only: other characters are dropped, the editing keys (BackSpace,
        // Ctrl+A, Ctrl+V...) work as in any box.
        const int typed = keys::printableChar(*k);
        // printableChar gives 0 for editing keys, so these pass. A 7 (code 55) passes as well,
        // while the letter a (97) is dropped.
        if (typed != 0 && (typed < '0' || typed > '9'))
            return true;
    }
    // A size typed and left without Enter changes nothing: the box shows the page size again, so
    // that leaving it never picks that size from its list. Its own list opening is no leaving.
    if ((watched == CboRegistros || watched == CboRegistros->lineEdit()) && e->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && !CboRegistros->view()->isVisible())
        muestraTamanoPagina();
    // Opening the list keeps the size typed, unused: the box would take the focus going to its list
    // as the typing finished and pick that size, reloading the page under the open list.
    if (watched == CboRegistros && e->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) {
        QLineEdit* caja = CboRegistros->lineEdit();
        // Signals already blocked are left as they are, so the timer lifts only a block set here.
        if (!caja->signalsBlocked()) {
            caja->blockSignals(true);
            // The filter runs before the box handles the focus change, so the block must outlast
            // this call. A zero timer lifts it once control is back in the event loop, and with
            // caja as context it is dropped if the line edit is destroyed first.
            QTimer::singleShot(0, caja, [caja] { caja->blockSignals(false); });
        }
    }
    // The editor hidden while it has the focus gives it back to the grid it edits, not to the next
    // control in the tab order (the page-size box), which would take it only to lose it again.
    if (watched == txtEdit1 && e->type() == QEvent::Hide && txtEdit1->hasFocus() && MsFlexGrid1->isEnabled())
        MsFlexGrid1->setFocus(Qt::OtherFocusReason);
    return QWidget::eventFilter(watched, e);
}

void KvoDbGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    aplicarLayout();
}

// Places the children by hand: layout_ computes the rectangles in twips from the present size and
// the two bar alignments, and the view converts them to pixels.
void KvoDbGrid::aplicarLayout()
{
    GridView& v = *MsFlexGrid1;
    const int w = v.twipsX(width());
    const int h = v.twipsY(height());
    // The status bar's height depends on style and font, so it is handed to layout_ before the
    // rectangles are computed.
    layout_.statusHeight = v.twipsY(StatusBar1->sizeHint().height());
    layout_.resize(w, h, mAlignCommandBar, mAlignFilterBar);

    auto px = [&](const TwipsRect& r) {
        return QRect(v.pixelsX(r.left), v.pixelsY(r.top), v.pixelsX(r.width), v.pixelsY(r.height));
    };
    const int statusTop = layout_.statusTop(h);
    FrmFiltros->setGeometry(px(layout_.filtros));
    FrmComandos->setGeometry(px(layout_.comandos));

    // The grid fills what the bars leave between them.
    TwipsRect g = layout_.grid;
    int top = g.top, bottom = g.bottom();
    for (const TwipsRect* bar : {&layout_.filtros, &layout_.comandos}) {
        // A bar starting at or above the grid's present top pushes the top down; any other pulls
        // the bottom up. With a grid from 0 to 5000, a filter bar from 0 to 500 gives top 500,
        // then a command bar starting at 4500 gives bottom 4500. Had the command bar started at
        // 500, it would have counted as stacked under the first and moved the top again.
        if (bar->top <= top)
            top = std::max(top, bar->bottom());
        else
            bottom = std::min(bottom, bar->top);
    }
    bottom = std::min(bottom, statusTop);
    g.top = top;
    // In a window too low for the bars the edges cross: top 1000 and bottom 800 give height 0, not
    // -200.
    g.height = std::max(0, bottom - top);
    MsFlexGrid1->setGeometry(px(g));

    // The height is what remains in pixels, not a converted twips value, so rounding leaves no gap
    // at the bottom.
    StatusBar1->setGeometry(0, v.pixelsY(statusTop), width(), height() - v.pixelsY(statusTop));
    Pbar->setGeometry(px(layout_.progreso));
    CmdCancel->setGeometry(px(layout_.cancelar));
    // Raising these two keeps them visible where their rectangles overlap other children, with the
    // cancel button topmost.
    Pbar->raise();
    CmdCancel->raise();
}

// Writes the present texts into the existing menu entries, whose connections and object names stay
// as they are. It must run after textosBuscar_ or textosOrden_ changes for the menus to show it.
void KvoDbGrid::mostrarMenus()
{
    for (int i = 0; i < 2; ++i) {
        menuBuscar_[static_cast<size_t>(i)]->setText(QString::fromStdString(textosBuscar_.text(i + 1)));
        menuOrden_[static_cast<size_t>(i)]->setText(QString::fromStdString(textosOrden_.text(i + 1)));
    }
}

} // namespace kvo
