#include "offers/frmInsert.h"
#include "app/EndBySystem.h"
#include "app/PreparaFormulario.h"
#include "app/SharedObjects.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridObserver.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/Vorbex.h"
#include "platform/Twips.h"
#include <QAnyStringView>
#include <functional>
#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kvo {
namespace {

const QString kRojoOscuro = QStringLiteral("#800000");

QColor colorDe(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void fuente(QWidget* w, double puntos, bool negrita = false)
{
    QFont f = w->font();
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    w->setFont(f);
}

// A caption on the dark red band of the window, as the detail title and the status line are.
void sobreRojo(QWidget* w)
{
    w->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(kRojoOscuro));
    w->setAutoFillBackground(true);
}

bool cambioDeVentana(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// A refresh touches a widget only where it differs from the state, compared with the widget itself.

bool mismoTexto(const QString& visto, const std::string& estado)
{
    // Most texts are empty or plain ASCII, one byte a character: those are compared without decoding.
    if (visto.size() == static_cast<qsizetype>(estado.size())) {
        size_t i = 0;
        for (const QChar* v = visto.constData(); i < estado.size() && v[i].unicode() < 0x80; ++i)
            if (v[i].unicode() != static_cast<unsigned char>(estado[i]))
                return false;
        if (i == estado.size())
            return true;
    }
    return QAnyStringView::equal(visto, QUtf8StringView(estado));
}

// The widget's own flag, whatever its parent's: a box in a disabled frame keeps its own.
void habilita(QWidget* w, bool habilitado)
{
    if (w->testAttribute(Qt::WA_ForceDisabled) == habilitado)
        w->setEnabled(habilitado);
}

void marca(QCheckBox* c, bool marcada)
{
    if (c->isChecked() != marcada) {
        QSignalBlocker bloqueo(c);
        c->setChecked(marcada);
    }
}

} // namespace

// The articles grid's leave and enter, heard from its model as the move makes them (after the grid's
// view), each run as a handler of the logic: as the grid's signals would bring them, without their
// dispatch, which cost more than the handlers themselves at the two moves of each line Completar copies.
class frmInsert::CeldasOidas : public GridObserver {
public:
    CeldasOidas(GridModel& grilla, std::function<void()> sale, std::function<void()> entra)
        : grilla_(&grilla), sale_(std::move(sale)), entra_(std::move(entra))
    {
        grilla_->addObserver(this);
    }
    ~CeldasOidas() override
    {
        if (grilla_)
            grilla_->removeObserver(this);
    }
    CeldasOidas(const CeldasOidas&) = delete;
    CeldasOidas& operator=(const CeldasOidas&) = delete;

private:
    void leaveCell() override { sale_(); }
    void enterCell() override { entra_(); }
    void modelDestroyed(GridModel&) override { grilla_ = nullptr; }

    GridModel* grilla_;
    std::function<void()> sale_;
    std::function<void()> entra_;
};

frmInsert::frmInsert(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInsert"));
    setWindowTitle(QStringLiteral("Trevanda (Folder)"));
    fuente(this, 8.25);
    desplazable_ = new QScrollArea(this);
    desplazable_->setObjectName(QStringLiteral("desplazable"));
    desplazable_->setFrameShape(QFrame::NoFrame);
    desplazable_->setWidgetResizable(true);
    desplazable_->setFocusPolicy(Qt::NoFocus);   // the focus stays on the controls: only the bars scroll
    lienzo_ = new QWidget;
    lienzo_->setObjectName(QStringLiteral("lienzo"));
    desplazable_->setWidget(lienzo_);
    KvoDbGrid1 = new KvoDbGrid(lienzo_);
    KvoDbGrid1->setObjectName(QStringLiteral("KvoDbGrid1"));
    grillaArticulos_ = std::make_unique<KvoDbGridArticulos>(*KvoDbGrid1);
    logica_ = std::make_unique<InsertWindow>(*grillaArticulos_);
    creaControles();
    conecta();
    resize(px(10170), px(7875));
    aplicaDisposicion();
    fijaTamanoMinimo();
    qApp->installEventFilter(this);
}

frmInsert::~frmInsert()
{
    qApp->removeEventFilter(this);
    // The logic goes before the controls: what they signal on their way out (the editor losing the
    // focus) must not reach it.
    for (QObject* hijo : findChildren<QObject*>())
        hijo->disconnect(this);
}

int frmInsert::px(int twips) const { return twipsToPixels(twips, logicalDpiX()); }

void frmInsert::place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

void frmInsert::place(QWidget* w, const DisposicionInsert::Rect& r) { place(w, r.Left, r.Top, r.Width, r.Height); }

// ---- Controls ----------------------------------------------------------------------------

void frmInsert::creaControles()
{
    Vorbex1 = new Vorbex(lienzo_);
    creaEncabezado();

    LblDetalle = new QLabel(QStringLiteral("Articulos que componen el Insert"), lienzo_);
    LblDetalle->setObjectName(QStringLiteral("LblDetalle"));
    LblDetalle->setAlignment(Qt::AlignCenter);
    fuente(LblDetalle, 8.25, true);
    sobreRojo(LblDetalle);
    chkRetorno = new QCheckBox(QStringLiteral("Proxima Fila"), lienzo_);
    chkRetorno->setObjectName(QStringLiteral("chkRetorno"));
    sobreRojo(chkRetorno);
    cmdCompletar = new QPushButton(QStringLiteral("Co&mpletar"), lienzo_);
    cmdCompletar->setObjectName(QStringLiteral("cmdCompletar"));
    anchoMinimo(disposicion_.chkRetorno, chkRetorno);
    anchoMinimo(disposicion_.cmdCompletar, cmdCompletar);

    KvoDbGrid1->setPrimaryKey("ID");
    KvoDbGrid1->setPageSize(4000);
    KvoDbGrid1->setAnchoColFijo(false);
    KvoDbGrid1->setColumnas(false);
    KvoDbGrid1->setOcultarOrdenar(false);
    KvoDbGrid1->setOrdenSent(0);
    KvoDbGrid1->setFormatDate(103);
    KvoDbGrid1->MsFlexGrid().setAllowUserResizing(true);

    creaPie();

    frmTotales = new QGroupBox(lienzo_);
    frmTotales->setObjectName(QStringLiteral("frmTotales"));
    GridTotales = new GridView(logica_->GridTotales, frmTotales);
    GridTotales->setObjectName(QStringLiteral("GridTotales"));
    logica_->anchoTextoTwips = [this](const std::string& t) {
        return GridTotales->textWidthTwips(QString::fromStdString(t));
    };
}

void frmInsert::creaEncabezado()
{
    frmEncabezado = new QGroupBox(lienzo_);
    frmEncabezado->setObjectName(QStringLiteral("frmEncabezado"));
    Frame1 = new QGroupBox(QStringLiteral("Filtros "), lienzo_);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setEnabled(false);
    Frame1->hide();

    auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, padre);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    for (int i = 0; i < campo::kCantidad; ++i) {
        const bool filtro = i >= 2 && i <= 12;
        auto* caja = new QLineEdit(filtro ? static_cast<QWidget*>(Frame1) : frmEncabezado);
        caja->setObjectName(QStringLiteral("txtFields%1").arg(i));
        caja->setContextMenuPolicy(Qt::NoContextMenu);
        caja->setMaxLength(logica_->txtFields[static_cast<size_t>(i)].MaxLength);
        cajas_[static_cast<size_t>(i)] = caja;
        if (filtro)
            place(caja, 1500 + (i % 2) * 2300, 240 + ((i - 2) / 2) * 300, 2200, 285);
    }
    // Three rows, each caption as wide as its text in the window's font and its box after it.
    QLabel* numero = etiqueta(frmEncabezado, "Label1_12", QStringLiteral("N° de Insert.....:"));
    QLabel* vigencia = etiqueta(frmEncabezado, "LblVigencia", QStringLiteral("Vigencia..........:"));
    QLabel* unegocio = etiqueta(frmEncabezado, "Label1_14", QStringLiteral("Unegocio:"));
    dpdLista = new QComboBox(frmEncabezado);
    dpdLista->setObjectName(QStringLiteral("dpdLista"));
    const int columna = std::max({numero->sizeHint().width(), vigencia->sizeHint().width(), unegocio->sizeHint().width()});
    const int hueco = 6, separacion = 14;
    int derecha = 0;
    auto fila = [&](int top, std::initializer_list<std::pair<QWidget*, int>> controles) {
        int x = px(120);
        bool primero = true;
        for (auto [w, twips] : controles) {
            const bool esEtiqueta = qobject_cast<QLabel*>(w) != nullptr;
            int ancho = twips > 0 ? px(twips) : w->sizeHint().width();
            if (primero && esEtiqueta)
                ancho = columna;
            const int alto = esEtiqueta ? w->sizeHint().height() : px(w == dpdLista ? 315 : 285);
            w->setGeometry(x, px(top) + (px(285) - alto) / 2, ancho, alto);
            x += ancho + (esEtiqueta ? hueco : separacion);
            primero = false;
        }
        derecha = std::max(derecha, x);
    };
    fila(150, {{numero, 0}, {cajas_[campo::Numero], 1095},
               {etiqueta(frmEncabezado, "Label1_13", QStringLiteral("Fecha de Carga:")), 0}, {cajas_[campo::FechaCarga], 1095}});
    fila(495, {{vigencia, 0}, {cajas_[campo::VigenciaDesde], 1095}, {etiqueta(frmEncabezado, "Label9", QStringLiteral("/")), 0},
               {cajas_[campo::VigenciaHasta], 1095},
               {etiqueta(frmEncabezado, "Label1_0", QStringLiteral("Observaciones:")), 0}, {cajas_[campo::Observaciones], 1605}});
    fila(840, {{unegocio, 0}, {cajas_[campo::UNegocio], 1605}, {etiqueta(frmEncabezado, "Label4_1", QStringLiteral("Lista:")), 0},
               {dpdLista, 2415}});
    const int dpi = logicalDpiX();
    disposicion_.cmdFiltrar.Left = std::max(disposicion_.cmdFiltrar.Left, static_cast<int>(pixelsToTwips(derecha + 10, dpi)));

    cmdFiltrar = new QPushButton(QStringLiteral("&Cargar  >>>"), frmEncabezado);
    cmdFiltrar->setObjectName(QStringLiteral("cmdFiltrar"));
    cmdFiltrar->setAutoDefault(true);   // Enter on the button loads, as the header is filled with Enter
    // Tab follows the order Enter follows: the list, then its business units, then the button.
    QWidget* anterior = nullptr;
    for (const std::string& nombre : logica_->ordenDeFoco())
        if (QWidget* w = control(nombre)) {
            if (anterior)
                QWidget::setTabOrder(anterior, w);
            anterior = w;
        }
    ChkFinalizar = new QCheckBox(QStringLiteral("Finalizar el Insert"), frmEncabezado);
    ChkFinalizar->setObjectName(QStringLiteral("ChkFinalizar"));
    const int izquierda = px(disposicion_.cmdFiltrar.Left + 30);
    ChkFinalizar->setGeometry(izquierda, px(1080) - 2, ChkFinalizar->sizeHint().width(), ChkFinalizar->sizeHint().height());
    lblFinalizada = new QLabel(QStringLiteral("*** Finalizado ***"), frmEncabezado);
    lblFinalizada->setObjectName(QStringLiteral("lblFinalizada"));
    lblFinalizada->setStyleSheet(QStringLiteral("color: #FF0000;"));
    fuente(lblFinalizada, 8.25, true);
    lblFinalizada->adjustSize();
    lblFinalizada->move(std::max(px(9255), ChkFinalizar->geometry().right() + 12), px(1080));
    lblFinalizada->hide();
    Toolbar1 = new QToolBar(frmEncabezado);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    QAction* rentabilidad = Toolbar1->addAction(QStringLiteral("Rentabilidad"));
    rentabilidad->setObjectName(QStringLiteral("Rentabilidad"));
    rentabilidad->setToolTip(QStringLiteral("Rentabilidad"));
    connect(rentabilidad, &QAction::triggered, this, [this] { maneja([&] { logica_->Toolbar1_ButtonClick("Rentabilidad"); }); });
    anchoMinimo(disposicion_.Toolbar1, Toolbar1);
}

void frmInsert::creaPie()
{
    FrmPie = new QFrame(lienzo_);
    FrmPie->setObjectName(QStringLiteral("FrmPie"));
    lblerror = new QLabel(QStringLiteral("..."), FrmPie);
    lblerror->setObjectName(QStringLiteral("lblerror"));
    lblerror->setToolTip(lblerror->text());   // a refresh sets the two together, when the text changed
    fuente(lblerror, 9.75);
    sobreRojo(lblerror);
    Label3_9 = new QLabel(QStringLiteral("Insertar"), FrmPie);
    Label3_9->setObjectName(QStringLiteral("Label3_9"));
    fuente(Label3_9, 8.25, true);
    Label3_9->setGeometry(px(75), px(240) + (px(255) - Label3_9->sizeHint().height()) / 2, Label3_9->sizeHint().width(),
                          Label3_9->sizeHint().height());
    struct Opcion {
        int indice;
        const char* texto;
        const char* tag;
        bool visible;
    };
    const Opcion opciones[] = {
        {0, "[F6] Con Filtros", "Filtros", true},        {3, "Otro Insert", "OtroINsert", true},
        {1, "x Marca", "IdTipo", false},                 {6, "x Proveedor", "Proveedor", false},
        {7, "x Familia", "idFamilia", false},            {2, "Todos los Articulos", "TodosLosArticulos", false},
    };
    int x = Label3_9->geometry().right() + 8;
    for (const Opcion& o : opciones) {
        auto* b = new QPushButton(QString::fromUtf8(o.texto), FrmPie);
        b->setObjectName(QStringLiteral("CmdOpcion%1").arg(o.indice));
        b->setProperty("Tag", QString::fromLatin1(o.tag));
        b->setVisible(o.visible);
        const int ancho = b->sizeHint().width();
        b->setGeometry(x, px(240), ancho, px(255));
        if (o.visible)
            x += ancho + 4;
        CmdOpcion[o.indice] = b;
    }
    CmdDescuento = new QPushButton(QStringLiteral("Generar Oferta por Descuento"), FrmPie);
    CmdDescuento->setObjectName(QStringLiteral("CmdDescuento"));
    CmdDescuento->setGeometry(std::max(px(5400), x + 20), px(240), std::max(px(2415), CmdDescuento->sizeHint().width()), px(255));
    ChkConIVa = new QCheckBox(QStringLiteral("&Precios con IVA Incluido"), FrmPie);
    ChkConIVa->setObjectName(QStringLiteral("ChkConIVa"));
    ChkConIVa->setEnabled(false);
    anchoMinimo(disposicion_.ChkConIVa, ChkConIVa);
}

void frmInsert::anchoMinimo(DisposicionInsert::Rect& r, QWidget* w)
{
    r.Width = std::max(r.Width, static_cast<int>(pixelsToTwips(w->sizeHint().width() + 4, logicalDpiX())));
}

void frmInsert::aplicaDisposicion()
{
    const DisposicionInsert& d = disposicion_;
    place(Vorbex1, d.Vorbex1);
    place(frmEncabezado, d.frmEncabezado);
    place(cmdFiltrar, d.cmdFiltrar);
    place(Toolbar1, d.Toolbar1);
    place(LblDetalle, d.LblDetalle);
    place(chkRetorno, d.chkRetorno);
    place(cmdCompletar, d.cmdCompletar);
    place(KvoDbGrid1, d.KvoDbGrid1);
    place(FrmPie, d.FrmPie);
    place(lblerror, d.lblerror);
    place(ChkConIVa, d.ChkConIVa);
    place(frmTotales, d.frmTotales);
    place(GridTotales, d.GridTotales);
    place(Frame1, 9150, 0, 6345, 1890);
}

void frmInsert::fijaTamanoMinimo()
{
    // Each band of commands runs across a frame 200 twips narrower than the window.
    const DisposicionInsert& d = disposicion_;
    const int hueco = 8;
    const int barra = Vorbex1->sizeHint().width();
    const int encabezado = std::max({px(d.cmdFiltrar.Left + d.cmdFiltrar.Width + 200 + d.Toolbar1.Width),
                                     lblFinalizada->geometry().right(),
                                     ChkFinalizar->geometry().right()})
                         + hueco;
    const int pie = CmdDescuento->geometry().right() + hueco + px(d.ChkConIVa.Width);
    const int detalle = LblDetalle->sizeHint().width() + px(d.chkRetorno.Width + d.cmdCompletar.Width);
    const int ancho = px(200) + std::max({barra, encabezado, pie, detalle});
    // Under the header the grid keeps room for its bars (about 1400 twips) and its titles and
    // three lines, above the foot and the totals.
    const int grillaMinima = 1400 + 4 * 285;
    // Below that the window scrolls, so that it fits a small screen (640x480).
    lienzo_->setMinimumSize(ancho, px(d.KvoDbGrid1.Top + grillaMinima + d.FrmPie.Height + d.frmTotales.Height + 400));
}

void frmInsert::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    desplazable_->setGeometry(rect());
}

void frmInsert::dispone(int ancho, int alto)
{
    const int dpi = logicalDpiX();
    disposicion_.Form_Resize(static_cast<int>(pixelsToTwips(ancho, dpi)), static_cast<int>(pixelsToTwips(alto, dpi)));
    aplicaDisposicion();
    logica_->ajustaColumnas();
}

// ---- Wiring ------------------------------------------------------------------------------

template <class F> void frmInsert::maneja(F&& f)
{
    // The grid's leave and enter, raised as a handler moves the current row, are heard here inside
    // that handler's run: the window is shown once, at its end or before it shows anything. The
    // grid's scroll bars likewise follow its rows once.
    const GridView::BarsHeld barras(KvoDbGrid1->MsFlexGridView());
    actos_.run(f);
}

void frmInsert::conecta()
{
    connect(Vorbex1, &Vorbex::click, this, [this](const QString& palabra) {
        maneja([&] {
            std::string comando = palabra.toStdString();
            logica_->Vorbex1_click(comando);
        });
    });
    connect(cmdFiltrar, &QPushButton::clicked, this, [this] { maneja([&] { logica_->cmdFiltrar_Click(); }); });
    connect(dpdLista, &QComboBox::activated, this, [this](int i) {
        maneja([&] {
            logica_->dpdLista.ListIndex = i;
            logica_->dpdLista_Click();
        });
    });
    connect(CmdDescuento, &QPushButton::clicked, this, [this] { maneja([&] { logica_->CmdDescuento_Click(); }); });
    connect(ChkFinalizar, &QCheckBox::clicked, this, [this](bool v) {
        maneja([&] {
            logica_->ChkFinalizar = v;
            logica_->ChkFinalizar_Click();
        });
    });
    connect(chkRetorno, &QCheckBox::clicked, this, [this](bool v) { logica_->chkRetorno = v; });
    for (auto& [indice, boton] : CmdOpcion)
        connect(boton, &QPushButton::clicked, this, [this, i = indice] { maneja([&] { logica_->CmdOpcion_Click(i); }); });
    conectaGrilla();
    for (int i = 0; i < campo::kCantidad; ++i) {
        connect(cajas_[static_cast<size_t>(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { logica_->txtFields[static_cast<size_t>(i)].Text = t.toStdString(); });
        // Typed, pasted, put by a handler or by a refresh: the box no longer shows what was noted.
        connect(cajas_[static_cast<size_t>(i)], &QLineEdit::textChanged, this,
                [this, i] { mostradas_[static_cast<size_t>(i)].textoVigente = false; });
    }

    InsertWindow& w = *logica_;
    w.preparaFormulario = [this] { PreparaFormulario(this); };
    w.ajustaFormulario = [this] { gFunciones->AjustaFormulario(this, false); };
    w.liberaFormulario = [this] { gFunciones->LiberaFormulario(this, ""); };
    w.alCerrar = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
}

void frmInsert::conectaGrilla()
{
    KvoDbGrid* k = KvoDbGrid1;
    InsertWindow* w = logica_.get();
    auto evento = [this](auto&& f) { maneja(f); };
    connect(cmdCompletar, &QPushButton::clicked, this, [=] { evento([=] { w->cmdCompletar_Click(); }); });
    connect(k, &KvoDbGrid::MsFlexGridClick, this, [=] { evento([=] { w->MsFlexGridClick(); }); });
    connect(k, &KvoDbGrid::MsFlexGridDblClick, this, [=] { evento([=] { w->MsFlexGridDblClick(); }); });
    connect(k, &KvoDbGrid::MsFlexGridGotFocus, this, [=] { evento([=] { w->MsFlexGridGotFocus(); }); });
    celdasOidas_ = std::make_unique<CeldasOidas>(
        k->MsFlexGrid(), [=] { evento([=] { w->MSFlexGridLeaveCell(); }); },
        [=] { evento([=] { w->MsFlexGridEnterCell(); }); });
    connect(k, &KvoDbGrid::MSFlexGridKeyDown, this,
            [=](int& KeyCode, int& Shift) { evento([&] { w->MSFlexGridKeyDown(KeyCode, Shift); }); });
    connect(k, &KvoDbGrid::MSFlexGridKeyPress, this, [=](int& KeyAscii) { evento([&] { w->MSFlexGridKeyPress(KeyAscii); }); });
    connect(k, &KvoDbGrid::MSFlexGridMouseDown, this,
            [=](int& Button, int& Shift, float&, float&) { evento([&] { w->MSFlexGridMouseDown(Button, Shift); }); });
    connect(k, &KvoDbGrid::txtEditGotFocus, this, [=] { evento([=] { w->txtEditGotFocus(); }); });
    connect(k, &KvoDbGrid::txtEditKeyDown, this, [=](int& KeyCode, int& Shift) {
        evento([&] { w->txtEditKeyDown(KeyCode, Shift); });
        // The editor is not left by the key itself: the handler has moved or kept it.
        if (KeyCode == keys::Up || KeyCode == keys::Down || KeyCode == keys::Return || KeyCode == keys::Tab)
            KeyCode = 0;
    });
    connect(k, &KvoDbGrid::txtEditKeyPress, this, [=](int& KeyAscii) { evento([&] { w->txtEditKeyPress(KeyAscii); }); });
    connect(&k->MsFlexGridView(), &GridView::colResized, this, [=](int col) { evento([=] { w->MsFlexGridColResized(col); }); });
    connect(k, &KvoDbGrid::PaginaCargada, this, [=](long& pagina) { evento([&] { w->PaginaCargada(pagina); }); });
    connect(&k->TxtEdit(), &QLineEdit::textEdited, this, [=](const QString& t) { w->TxtEdit.Text = t.toStdString(); });
    // Left by a click, a command or the closing window: stored as Enter stores it. Ended by the
    // system, nobody is there to answer a refusal: the edit is dropped.
    connect(&k->TxtEdit(), &CellEditor::left, this, [=] {
        if (!endingBySystem())
            evento([=] { w->txtEditSalida(); });
    });
    // The lookup is of the value being typed: its button leaves the edit open, as F3 does.
    if (QWidget* consultar = Vorbex1->boton("CONSULTAR"))
        CellEditor::keepEditWhenPressed(*consultar);
}

void frmInsert::muestraEditor()
{
    const InsertWindow& w = *logica_;
    CellEditor& e = KvoDbGrid1->TxtEdit();
    e.setDataField(w.TxtEdit.DataField);
    e.setTag(w.TxtEdit.Tag);
    e.setMaxLength(w.TxtEdit.MaxLength);
    if (!w.TxtEdit.Visible) {
        if (e.isVisible())
            e.hide();
        return;
    }
    const bool abre = !e.isVisible();
    if (abre || e.Text() != w.TxtEdit.Text) {
        e.setText(w.TxtEdit.Text);
        e.setSelStart(w.TxtEdit.SelStart);
    }
    if (abre) {
        e.placeOverCurrentCell(KvoDbGrid1->MsFlexGridView());
        e.show();
        e.raise();
    }
}

bool frmInsert::Form_Load()
{
    const bool sigue = logica_->Form_Load();
    muestra();
    return sigue;
}

int frmInsert::indiceCaja(const QObject* o) const
{
    for (size_t i = 0; i < cajas_.size(); ++i)
        if (cajas_[i] == o)
            return static_cast<int>(i);
    return -1;
}

QWidget* frmInsert::control(const std::string& nombre) const
{
    if (nombre == "dpdLista")
        return dpdLista;
    if (nombre == "cmdFiltrar")
        return cmdFiltrar;
    if (nombre == "KvoDbGrid1")
        return &KvoDbGrid1->MsFlexGridView();
    if (nombre == "TxtEdit1")
        return &KvoDbGrid1->TxtEdit();
    for (int i = 0; i < campo::kCantidad; ++i)
        if (nombre == InsertWindow::nombreCaja(i))
            return cajas_[static_cast<size_t>(i)];
    return nullptr;
}

bool frmInsert::eventFilter(QObject* watched, QEvent* e)
{
    // A box's palette changed by anyone (a refresh too, or the desktop's): what was noted of its colour goes.
    if (e->type() == QEvent::PaletteChange)
        if (const int i = indiceCaja(watched); i >= 0)
            mostradas_[static_cast<size_t>(i)].fondoVigente = false;
    if (watched == lienzo_ && e->type() == QEvent::Resize) {
        dispone(lienzo_->width(), lienzo_->height());
        return QWidget::eventFilter(watched, e);
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || cerrada_)
        return QWidget::eventFilter(watched, e);
    const int indice = indiceCaja(watched);
    switch (e->type()) {
    case QEvent::KeyPress: {
        if (w != QApplication::focusWidget())
            break;
        auto* ke = static_cast<QKeyEvent*>(e);
        // A paste on the grid (Ctrl+V, Shift+Insert) types the clipboard's text into the current
        // cell; it adds no line, and its control character opens no editor.
        if (w == &KvoDbGrid1->MsFlexGridView() && ke->matches(QKeySequence::Paste)) {
            maneja([&] { logica_->pegaEnCelda(QApplication::clipboard()->text().toStdString()); });
            return true;
        }
        int codigo = keys::keyCode(*ke);
        // A character with no key code of its own ("%", "&", "_"...) is typed, not taken as spent.
        const bool conCodigo = codigo != 0;
        const int shift = keys::shiftState(ke->modifiers());
        bool gastada = false;
        maneja([&] {
            logica_->Form_KeyDown(codigo, shift);
            if (conCodigo && codigo == 0) {
                gastada = true;
                return;
            }
            if (indice >= 0) {
                logica_->TxtFields_KeyDown(indice, codigo, shift);
                if (conCodigo && codigo == 0) {
                    gastada = true;
                    return;
                }
                const int tecla = keys::keyAscii(*ke);
                if (tecla != 0) {
                    int ascii = tecla;
                    logica_->TxtFields_KeyPress(indice, ascii);
                    if (ascii != tecla) {
                        if (ascii != 0)
                            cajas_[static_cast<size_t>(indice)]->insert(QString(QChar(ascii)));
                        gastada = true;
                    }
                }
            } else if (w == dpdLista && keys::keyAscii(*ke) == keys::Return) {
                int ascii = keys::Return;
                logica_->dpdLista_KeyPress(ascii);
                gastada = true;
            }
        });
        if (gastada)
            return true;
        break;
    }
    case QEvent::FocusIn:
        // In a window smaller than its controls, the control the focus reaches is scrolled into sight.
        if (lienzo_->isAncestorOf(w))
            desplazable_->ensureWidgetVisible(w, 0, 0);
        if (aplicandoEstado_)
            break;
        // Coming back to the window is no new focus, unless the box never had it (the first showing).
        if (indice >= 0
            && (!cambioDeVentana(static_cast<QFocusEvent*>(e)->reason())
                || logica_->mTextoActivo != &logica_->txtFields[static_cast<size_t>(indice)])) {
            maneja([&] { logica_->TxtFields_GotFocus(indice); });
            QLineEdit* c = cajas_[static_cast<size_t>(indice)];
            QTimer::singleShot(0, c, [c] {
                if (c->hasFocus())
                    c->selectAll();
            });
        }
        break;
    case QEvent::FocusOut:
        if (aplicandoEstado_)
            break;
        // Validation runs as the focus leaves, before the next control takes it or the click that
        // moved it is handled; a message it shows does not count as leaving again.
        if (indice >= 0 && !cambioDeVentana(static_cast<QFocusEvent*>(e)->reason()))
            maneja([&] {
                logica_->TxtFields_Validate(indice);
                logica_->TxtFields_LostFocus(indice);
            });
        break;
    case QEvent::MouseButtonPress:
        if (indice >= 0) {
            auto* me = static_cast<QMouseEvent*>(e);
            const int boton = keys::button(me->button());
            maneja([&] { logica_->TxtFields_MouseDown(indice, boton, keys::shiftState(me->modifiers())); });
            if (boton == keys::RightButton)
                return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

// ---- State to widgets --------------------------------------------------------------------

void frmInsert::muestra()
{
    if (mostrando_) {
        pendiente_ = true;
        return;
    }
    mostrando_ = true;
    do {
        pendiente_ = false;
        ++refrescos_;
        InsertWindow& w = *logica_;
        // Focus that moves because a box is disabled here is no move of the user's.
        aplicandoEstado_ = true;
        for (size_t i = 0; i < cajas_.size(); ++i) {
            QLineEdit* c = cajas_[i];
            const TextBox& t = w.txtFields[i];
            // A box is compared with the widget until it is seen to show the state's text (one
            // longer than the box takes never is); from then on with what was noted.
            CajaMostrada& m = mostradas_[i];
            if (!m.textoVigente || m.texto != t.Text) {
                // Compared as they stand (no text made for a box that shows it already); one that
                // differs is made and compared as before.
                if (const QString mostrado = c->text(); mismoTexto(mostrado, t.Text)) {
                    m.texto = t.Text;
                    m.textoVigente = true;
                } else if (const QString texto = QString::fromStdString(t.Text); mostrado != texto) {
                    c->setText(texto);
                }
            }
            habilita(c, t.Enabled);
            // Setting the length sets the text again, which would drop the user's selection.
            if (const int largo = t.MaxLength > 0 ? t.MaxLength : 32767; c->maxLength() != largo)
                c->setMaxLength(largo);
            if (!m.fondoVigente || m.fondo != t.BackColor) {
                const QColor fondo = t.BackColor ? colorDe(t.BackColor) : QColor(Qt::white);
                if (c->palette().color(QPalette::Active, QPalette::Base) == fondo) {
                    m.fondo = t.BackColor;
                    m.fondoVigente = true;
                } else {
                    QPalette p = c->palette();
                    p.setColor(QPalette::Active, QPalette::Base, fondo);
                    p.setColor(QPalette::Inactive, QPalette::Base, fondo);
                    c->setPalette(p);
                }
            }
            if (!t.Enabled && c->hasSelectedText())
                c->deselect();
        }
        // The list's items change only here (it cannot be edited): those last put in stand for its own.
        if (itemsMostrados_ != w.dpdLista.items) {
            QSignalBlocker bloqueo(dpdLista);
            dpdLista->clear();
            for (const std::string& item : w.dpdLista.items)
                dpdLista->addItem(QString::fromStdString(item));
            itemsMostrados_ = w.dpdLista.items;
        }
        if (dpdLista->currentIndex() != w.dpdLista.ListIndex) {
            QSignalBlocker bloqueo(dpdLista);
            dpdLista->setCurrentIndex(w.dpdLista.ListIndex);
        }
        habilita(dpdLista, w.dpdLista.Enabled);
        habilita(cmdFiltrar, w.cmdFiltrarEnabled);
        habilita(cmdCompletar, w.cmdCompletarEnabled);
        muestraEditor();
        marca(ChkFinalizar, w.ChkFinalizar);
        marca(ChkConIVa, w.ChkConIVa);
        marca(chkRetorno, w.chkRetorno);
        if (lblFinalizada->isHidden() == w.lblFinalizadaVisible)
            lblFinalizada->setVisible(w.lblFinalizadaVisible);
        // Longer than the window is wide, the whole message shows under the mouse. Both are set only
        // when the message changed: a bulk add shows the window again every line.
        if (!mismoTexto(lblerror->text(), w.lblerror)) {
            lblerror->setText(QString::fromStdString(w.lblerror));
            lblerror->setToolTip(lblerror->text());
        }
        Vorbex1->muestra(w.Vorbex1);
        aplicandoEstado_ = false;
        if (w.pedidosDeFoco() != focosAplicados_) {
            focosAplicados_ = w.pedidosDeFoco();
            if (QWidget* destino = control(w.foco()); destino && destino->isEnabled() && destino->isVisibleTo(this))
                destino->setFocus(Qt::OtherFocusReason);
        }
    } while (pendiente_);
    mostrando_ = false;
}

void frmInsert::closeEvent(QCloseEvent* e)
{
    if (cerrada_) {
        e->accept();
        return;
    }
    bool cierra = false;
    // When the system ends the program nobody is there to answer: the window closes all the same.
    maneja([&] { cierra = endingBySystem() || logica_->Form_QueryUnload(); });
    if (!cierra) {
        e->ignore();
        return;
    }
    cerrada_ = true;
    logica_->Form_Unload();
    e->accept();
}

} // namespace kvo
