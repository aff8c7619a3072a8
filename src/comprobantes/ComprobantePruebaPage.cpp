/*
 * Builds the test voucher's page and keeps its widgets in step with one voucher object, which does
 * all the arithmetic. Data travels both ways: leeEncabezado() and leeOpciones() copy the widgets
 * into the voucher, and refresca() copies the voucher back into the header, the grids and the
 * status bar. An edited cell, a changed letter or a ticked exemption follows the same path: read
 * the header, let the voucher recalculate, then refresh. Reading comes first because a refresh
 * overwrites the header fields with the voucher's values. The status bar's texts are held in
 * paneles_ and reach the labels only through refresca().
 */
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/AccionesComprobante.h"
#include "comprobantes/AsientoCostoGrupo.h"
#include "comprobantes/CargaComprobanteGrupo.h"
#include "comprobantes/ControlGrillasGrupo.h"
#include "comprobantes/EdicionEnCelda.h"
#include "comprobantes/GrabaStockGrupo.h"
#include "comprobantes/PanelCaptura.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include "platform/DateTime.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace kvo::comprobantes {
namespace {

// Both widths also size the results box in the constructor, so a line of 25 + 13 = 38 characters
// fits without scrolling sideways.
constexpr int kAnchoRotulo = 25;   // characters of a caption of the totals, and of its amount
constexpr int kAnchoImporte = 13;

// The status bar: a message, the three unit totals and the amount.
StatusPanels panelesIniciales()
{
    // The order matters as well as the keys: the page makes one label for each panel and later
    // matches them by position. The first panel takes the spare width and the last is aligned to
    // the right.
    return {{{"", "Listo"}, {"M3", "M3:"}, {"BL", "BL:"}, {"KG", "KG:"}, {"", ""}}};
}

// An amount typed in a box in the regional form: blank is 0; text that is no amount, or one below
// 0, is none.
std::optional<Amount> importeTecleado(const QLineEdit& e)
{
    const std::string texto = e.text().trimmed().toStdString();
    if (texto.empty())
        return Amount();
    // Tested before the conversion, so that typedAmount() only receives text that already counts
    // as a number.
    if (!gFunciones->EsNumero(Variant(texto)))
        return std::nullopt;
    try {
        const Amount a = typedAmount(texto);
        return a < Amount() ? std::nullopt : std::optional<Amount>(a);
    } catch (const std::overflow_error&) {
        // A number too large for the money type gets the same answer as text that is no number, so
        // the caller needs a single message for both.
        return std::nullopt;
    }
}

} // namespace

// The order of construction matters: the panels come before the labels made from them, and the
// sample is loaded last, because loading it ends in refresca(), which writes to the header fields,
// the grid views and the status labels.
ComprobantePruebaPage::ComprobantePruebaPage(QWidget* parent)
    : DemoPage(QStringLiteral("pagComprobantePrueba"), parent)
{
    paneles_ = panelesIniciales();

    // The last argument is the number of rows visible below the title row. With 6, grilla()
    // reserves 6 + 1 = 7 rows, which is the voucher's kFilasTareas; the 10 and the 4 below match
    // the other two grids in the same way.
    QWidget* servicios = grilla(QStringLiteral("Servicios"), comprobante_.tareas, QStringLiteral("grdServicios"), 6);
    QWidget* articulos = grilla(QStringLiteral("Artículos"), comprobante_.articulos, QStringLiteral("grdArticulos"), 10);
    QWidget* otros = grilla(QStringLiteral("Otros conceptos"), comprobante_.otros, QStringLiteral("grdOtros"), 4);

    QPlainTextEdit* resultados = cajaResultados();
    // A line of the totals whole, without wrapping.
    resultados->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for 25 + 13 + 2 = 40 characters, plus the vertical scroll bar and 12 pixels for the
    // margins. The width is fixed, so the grids beside the box take whatever is left.
    resultados->setFixedWidth(resultados->fontMetrics().horizontalAdvance(QString(kAnchoRotulo + kAnchoImporte + 2, 'x'))
                              + resultados->verticalScrollBar()->sizeHint().width() + 12);

    // The narrow grids beside the totals; the articles, the widest, take the whole width below.
    auto* angostas = new QVBoxLayout;
    // The stretches 6 and 4 repeat the visible rows of the two grids, so that they share the
    // height in that proportion.
    angostas->addWidget(servicios, 6);
    angostas->addWidget(otros, 4);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(angostas, 1);
    arriba->addWidget(resultados);
    auto* contenido = new QWidget;
    auto* cuerpo = new QVBoxLayout(contenido);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->addWidget(encabezado());
    cuerpo->addLayout(arriba, 1);
    // The series, lots and positions of the current article line beside its grid.
    auto* conStock = new QHBoxLayout;
    conStock->addWidget(articulos, 1);
    // The panel receives the page's own voucher, not a copy made here, and two callbacks into the
    // page: one writes in the results box, the other refreshes the widgets. celdaEditada() uses
    // captura_ to drop what was chosen for a row.
    captura_ = new PanelCaptura(comprobante_, [this](const std::string& t) { muestra(t); }, [this] { refresca(); });
    conStock->addWidget(captura_);
    cuerpo->addLayout(conStock, 1);
    cuerpo->addWidget(acciones());
    cuerpo->addWidget(grupoCargaComprobante(*this));
    // The boxes opened by ticking them share one row, so that the page keeps its height; the
    // posting's and the stock entry's boxes widen only while they are open.
    auto* plegables = new QHBoxLayout;
    // A closed box keeps its caption's height beside an open one.
    plegables->addWidget(grupoControlGrillas(*this), 1, Qt::AlignTop);
    for (QGroupBox* caja : {grupoGrabaStock(*this), grupoAsientoCosto(*this)}) {
        plegables->addWidget(caja, 0, Qt::AlignTop);
        // With a stretch of 1 an open box shares the spare width equally with the grid controls'
        // box; back at 0 it leaves that width to the others.
        connect(caja, &QGroupBox::toggled, this,
                [plegables, caja](bool abierto) { plegables->setStretchFactor(caja, abierto ? 1 : 0); });
    }
    cuerpo->addLayout(plegables);
    // On a small screen the voucher scrolls; the status bar keeps its place below.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrComprobantePrueba"));
    scroll->setWidget(contenido);
    // The content grows with the window, so the stretches above take effect; scroll bars appear
    // only when the window is smaller than the content's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    barra_ = new QStatusBar;
    barra_->setObjectName(QStringLiteral("barEstado"));
    barra_->setSizeGripEnabled(false);
    // The labels are named from 1, "panel1" to "panel5", while etiquetas_ and Panels both count
    // from 0. They must stay in the same order, since muestraBarra() pairs them by index.
    for (size_t i = 0; i < paneles_.Panels.size(); ++i) {
        auto* etiqueta = new QLabel;
        etiqueta->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        etiqueta->setMinimumWidth(110);
        if (i + 1 == paneles_.Panels.size())
            etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        barra_->addPermanentWidget(etiqueta, i == 0 ? 1 : 0);
        etiquetas_.push_back(etiqueta);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(barra_);

    ejemplo();
}

// Row 0 holds the values the voucher needs for its lines and totals, and is connected to the
// voucher at the end. Row 1 holds the options of the totals dialog, which leeOpciones() reads only
// when that dialog is asked for.
QWidget* ComprobantePruebaPage::encabezado()
{
    auto* grupo = new QGroupBox(QStringLiteral("Comprobante"));
    auto* g = new QGridLayout(grupo);
    // Each call fills two columns, the caption and its field, so the callers advance by two: 0, 2,
    // 4 and 6 use columns 0 to 7, and the exemptions start at 8. The buddy makes the caption's
    // shortcut key move the focus to the field.
    auto rotulo = [&](const QString& texto, QWidget* campo, int columna) {
        auto* l = new QLabel(texto);
        l->setBuddy(campo);
        g->addWidget(l, 0, columna);
        g->addWidget(campo, 0, columna + 1);
    };
    letra_ = new QComboBox;
    letra_->setObjectName(QStringLiteral("cboLetra"));
    letra_->addItems({"A", "B", "C", "E", "M", "R", "X"});
    condicion_ = new QLineEdit;
    condicion_->setObjectName(QStringLiteral("txtCondicionIVA"));
    condicion_->setMaximumWidth(60);
    condicion_->setToolTip(QStringLiteral("Condición de IVA del cliente (2 y 6 pagan el recargo)"));
    percIVA_ = new QLineEdit;
    percIVA_->setObjectName(QStringLiteral("txtPercepcionIVA"));
    percIVA_->setMaximumWidth(80);
    percIB_ = new QLineEdit;
    percIB_->setObjectName(QStringLiteral("txtPercepcionIB"));
    percIB_->setMaximumWidth(80);
    rotulo(QStringLiteral("&Letra"), letra_, 0);
    rotulo(QStringLiteral("&Condición IVA"), condicion_, 2);
    rotulo(QStringLiteral("Percepción I&VA"), percIVA_, 4);
    rotulo(QStringLiteral("Percepción II&BB"), percIB_, 6);
    exServicios_ = new QCheckBox(QStringLiteral("&Servicios exentos"));
    exServicios_->setObjectName(QStringLiteral("chkExServicios"));
    exArticulos_ = new QCheckBox(QStringLiteral("&Artículos exentos"));
    exArticulos_->setObjectName(QStringLiteral("chkExArticulos"));
    exOtros_ = new QCheckBox(QStringLiteral("&Otros conceptos exentos"));
    exOtros_->setObjectName(QStringLiteral("chkExOtros"));
    g->addWidget(exServicios_, 0, 8);
    g->addWidget(exArticulos_, 0, 9);
    g->addWidget(exOtros_, 0, 10);
    // Column 11 stays empty and absorbs the spare width, keeping the fields together on the left.
    // The options row spans 12 columns in order to include it.
    g->setColumnStretch(11, 1);

    // The options of "Totales…", in a second row.
    auto caja = [](const QString& texto, const char* nombre) {
        auto* c = new QCheckBox(texto);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    auto campo = [](const char* nombre, int ancho) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(nombre));
        e->setMaximumWidth(ancho);
        return e;
    };
    compra_ = caja(QStringLiteral("Co&mpra"), "chkCompra");
    contado_ = caja(QStringLiteral("&Factura contado"), "chkContado");
    sinPagos_ = caja(QStringLiteral("Sin medios de pa&go"), "chkSinMediosDePago");
    manual_ = caja(QStringLiteral("Total ma&nual"), "chkTotalManual");
    ocultar_ = caja(QStringLiteral("Oc&ultar totales"), "chkOcultarTotales");
    proveedor_ = campo("txtProveedor", 80);
    condCompra_ = campo("txtCondicionCompra", 40);
    aCobrar_ = campo("txtACobrar", 100);
    anticipo_ = campo("txtAnticipo", 100);
    fecha_ = campo("txtFechaCpte", 90);
    fecha_->setToolTip(QStringLiteral("Fecha del comprobante (dd/mm/aaaa): los vencimientos de los cheques no pueden ser "
                                      "anteriores"));
    auto* opciones = new QHBoxLayout;
    for (QCheckBox* c : {compra_, contado_, sinPagos_, manual_, ocultar_})
        opciones->addWidget(c);
    for (const auto& [texto, e] : {std::pair{QStringLiteral("&Proveedor"), proveedor_},
                                   std::pair{QStringLiteral("Con&dición compra"), condCompra_},
                                   std::pair{QStringLiteral("A cob&rar"), aCobrar_},
                                   std::pair{QStringLiteral("Antic&ipo"), anticipo_},
                                   std::pair{QStringLiteral("Fec&ha"), fecha_}}) {
        auto* l = new QLabel(texto);
        l->setBuddy(e);
        opciones->addWidget(l);
        opciones->addWidget(e);
    }
    opciones->addStretch(1);
    g->addLayout(opciones, 1, 0, 1, 12);

    // The letter and the exemptions change every line's prices: the lines are totalled again.
    auto cambio = [this] {
        // The voucher totals from its own fields, not from the widgets, so the header has to be
        // copied before the lines are totalled.
        leeEncabezado();
        comprobante_.totalizaLineas();
        refresca();
    };
    // Connected only after the list is filled: adding the first item to an empty combo box selects
    // it and emits this signal, which would run the handler while other fields did not exist yet.
    connect(letra_, &QComboBox::currentTextChanged, this, cambio);
    for (QCheckBox* c : {exServicios_, exArticulos_, exOtros_})
        connect(c, &QCheckBox::toggled, this, cambio);
    // These three are only stored when the editing ends; the lines are not totalled again for
    // them. The methods that calculate read the header again themselves.
    for (QLineEdit* e : {condicion_, percIVA_, percIB_})
        connect(e, &QLineEdit::editingFinished, this, [this] { leeEncabezado(); });
    return grupo;
}

// `modelo` has to be one of the voucher's own three grids: the callbacks keep a reference to it
// and recognise the articles grid by comparing addresses. The view is also added to vistas_,
// through which refresca() redraws it.
QWidget* ComprobantePruebaPage::grilla(const QString& titulo, GridModel& modelo, const QString& nombre,
                                       int filasVisibles)
{
    auto* grupo = new QGroupBox(titulo);
    auto* vista = new GridView(modelo);
    vista->setObjectName(nombre);
    vista->setMinimumHeight(vista->pixelsY(GridModel::kDefaultRowHeight) * (filasVisibles + 1) + 4);
    new EdicionEnCelda(
        *vista,
        [this, &modelo](int fila, int columna, const std::string& anterior) {
            celdaEditada(modelo, fila, columna, anterior);
        },
        [this, &modelo](int fila, int columna, const std::string& texto) -> EdicionEnCelda::Negativa {
            // The check of numbers applies to the three grids and goes first; its message ends the
            // test. Only the articles go on to the check of serials against units, and an empty
            // message there means that the text is taken.
            if (std::string mensaje = comprobante_.rechazoCelda(modelo, fila, columna, texto); !mensaje.empty())
                return mensaje;
            // Retyping mends nothing there: the line keeps the unit and lists it had.
            if (&modelo == &comprobante_.articulos)
                return {comprobante_.rechazoSerieEnUnidad(fila, columna, texto), true};
            return {};
        });
    // This changes only what is painted. The model keeps the full text, so calculations do not
    // work on the rounded display.
    vista->setCellShown([this, &modelo](int, int columna, const std::string& texto) {
        return comprobante_.textoMostrado(modelo, columna, texto);
    });
    auto* l = new QVBoxLayout(grupo);
    l->addWidget(vista);
    vistas_.push_back(vista);
    return grupo;
}

QWidget* ComprobantePruebaPage::acciones()
{
    auto* fila = new QWidget;
    fila->setObjectName(QStringLiteral("filaAcciones"));
    auto* l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    for (const AccionComprobante& a : accionesComprobante()) {
        auto* b = new QPushButton(a.caption);
        b->setObjectName(a.name);
        // `run` is copied into the handler because `a` is only a reference of the loop, while the
        // click comes much later.
        connect(b, &QPushButton::clicked, this, [this, run = a.run] { run(*this); });
        l->addWidget(b);
    }
    l->addStretch(1);
    return fila;
}

// The opposite of refresca(). Call it before any calculation that ends in a refresh: a field still
// being edited has not been stored yet, and the refresh would put the old value back over the
// typed text.
void ComprobantePruebaPage::leeEncabezado()
{
    comprobante_.Letra = letra_->currentText().toStdString();
    comprobante_.CondicionIVA = condicion_->text().toStdString();
    comprobante_.IDPercIVA = percIVA_->text().toStdString();
    comprobante_.IDPercIB = percIB_->text().toStdString();
    comprobante_.ExIvaServicios = exServicios_->isChecked();
    comprobante_.ExIvaArticulos = exArticulos_->isChecked();
    comprobante_.ExIvaOtros = exOtros_->isChecked();
}

// Returns false at the first entry it refuses, after a message and with the focus on that field,
// and the caller then does not open the dialog. Amounts accepted before the refusal are already
// stored in `opciones`; the date and the remaining options are stored only when every check has
// passed.
bool ComprobantePruebaPage::leeOpciones()
{
    ComprobantePrueba::OpcionesTotales& o = comprobante_.opciones;
    for (const auto& [caja, destino, nombre] : {std::tuple{aCobrar_, &o.aCobrar, "El importe a cobrar"},
                                                std::tuple{anticipo_, &o.anticipo, "El anticipo"}}) {
        // A blank box gives 0 and is accepted, while "abc" or "-5" gives no value and leads to the
        // message.
        const std::optional<Amount> a = importeTecleado(*caja);
        if (!a) {
            ui().msgBox(std::string(nombre) + " debe ser un importe no negativo: " + caja->text().toStdString(),
                        mb::Exclamation, "Aviso al Operador");
            caja->setFocus();
            return false;
        }
        *destino = *a;
    }
    const std::string fecha = fecha_->text().trimmed().toStdString();
    const std::optional<DateTime> dia = DateTime::parseTyped(fecha);
    // A blank date is allowed and is stored as an empty string; only text that cannot be read as a
    // date is refused.
    if (!fecha.empty() && !dia) {
        ui().msgBox("La fecha del comprobante debe ser una fecha (dd/mm/aaaa): " + fecha, mb::Exclamation,
                    "Aviso al Operador");
        fecha_->setFocus();
        return false;
    }
    o.fecha = dia ? dia->toDayFirst() : std::string();   // as typed, with the whole year
    o.compra = compra_->isChecked();
    o.facturaContado = contado_->isChecked();
    o.sinMediosDePago = sinPagos_->isChecked();
    o.totalManual = manual_->isChecked();
    o.ocultarTotales = ocultar_->isChecked();
    o.proveedor = proveedor_->text().toStdString();
    o.condicionCompra = condCompra_->text().toStdString();
    return true;
}

void ComprobantePruebaPage::refresca()
{
    // Without the blockers, setting the letter would run the change handler halfway through: it
    // would read the exemption boxes, still showing their old state, back into the voucher, and
    // call this method again. The line edits need no blocker, since setText() does not emit
    // editingFinished.
    const QSignalBlocker a(letra_), b(exServicios_), c(exArticulos_), d(exOtros_);
    letra_->setCurrentText(QString::fromStdString(comprobante_.Letra));
    condicion_->setText(QString::fromStdString(comprobante_.CondicionIVA));
    percIVA_->setText(QString::fromStdString(comprobante_.IDPercIVA));
    percIB_->setText(QString::fromStdString(comprobante_.IDPercIB));
    exServicios_->setChecked(comprobante_.ExIvaServicios);
    exArticulos_->setChecked(comprobante_.ExIvaArticulos);
    exOtros_->setChecked(comprobante_.ExIvaOtros);
    for (GridView* v : vistas_)
        v->model()->Refresh();
    muestraBarra();
}

// Runs after a cell has changed, with its former text in `anterior`. The steps depend on their
// order: the former article's data is cleared before the new article's is filled in, quantities
// and units follow, and the line is totalled last, with everything in place.
void ComprobantePruebaPage::celdaEditada(GridModel& modelo, int fila, int columna, const std::string& anterior)
{
    leeEncabezado();
    // Lots, serials and positions belong to the article they were chosen for.
    if (&modelo == &comprobante_.articulos && columna == GrillaArticulos::IdArticulo
        && !igualSinMayusculas(recorta(anterior), recorta(modelo.TextMatrix(fila, columna)))) {
        // Two places hold data of the former article: the cells of the row, and the choices kept
        // by the capture panel. Both must go together. Spaces at the ends and upper or lower case
        // do not count as a change, so " ab1" over "AB1" clears nothing.
        comprobante_.cambiaArticulo(fila);
        captura_->captura().olvida(fila);
    }
    // An emptied code is not looked up. A code retyped unchanged is, so its values are taken from
    // the article master again. For an unknown article the operator is told, and the line is still
    // totalled below.
    if (&modelo == &comprobante_.articulos && columna == GrillaArticulos::IdArticulo
        && !modelo.TextMatrix(fila, columna).empty() && !comprobante_.tomaArticulo(fila))
        ui().msgBox("No existe el artículo " + modelo.TextMatrix(fila, columna), mb::Exclamation,
                    "Aviso al Operador");
    // The former quantity is needed to tell a second-unit quantity that was proposed from one
    // typed by the user.
    if (&modelo == &comprobante_.articulos && columna == GrillaArticulos::Cantidad)
        comprobante_.sigueCantidad(fila, anterior);
    if (&modelo == &comprobante_.articulos
        && (columna == GrillaArticulos::IdUnidad || columna == GrillaArticulos::AuxIdUnidadBase))
        comprobante_.cambiaUnidad(fila, columna);
    comprobante_.totalizaLinea(modelo, fila);
    // With final prices the line total turns the letter into "B": the header shows it.
    refresca();
}

// Totals without the dialog. muestraImporte() writes into paneles_ only, so the closing refresca()
// is what brings the amount and the unit totals to the status bar.
void ComprobantePruebaPage::totaliza()
{
    leeEncabezado();
    const ComprobantePrueba::Totales t = comprobante_.totaliza();
    comprobante_.muestraImporte(t, paneles_);
    muestraTotales(comprobante_.resumen(t));
    refresca();
}

void ComprobantePruebaPage::totalesConDialogo()
{
    leeEncabezado();
    // A refused option ends here: the dialog does not open and the results box keeps its former
    // text.
    if (!leeOpciones())
        return;
    muestraTotales(comprobante_.totalizaConDialogo());
}

void ComprobantePruebaPage::ejemplo()
{
    comprobante_.cargaEjemplo();
    refresca();
}

void ComprobantePruebaPage::vacia()
{
    comprobante_.vacia();
    // The panels are not part of the voucher, so emptying it would leave the last amount and unit
    // totals in the status bar. They are reset before the refresh that shows them.
    paneles_ = panelesIniciales();
    refresca();
}

void ComprobantePruebaPage::muestraTotales(const std::vector<ComprobantePrueba::LineaResumen>& lineas)
{
    // Captions and amounts in two columns of the fixed font.
    QString texto;
    // A caption of 5 characters is followed by 20 spaces, and an amount of 6 is preceded by 7, so
    // the amounts line up at column 38. A longer caption is not cut and pushes its amount to the
    // right.
    for (const auto& l : lineas)
        texto += QString::fromStdString(l.rotulo).leftJustified(kAnchoRotulo)
            + QString::fromStdString(l.importe).rightJustified(kAnchoImporte) + '\n';
    muestra(texto.toStdString());
}

void ComprobantePruebaPage::muestraBarra()
{
    // Relies on paneles_ having at least as many panels as there are labels, which holds because
    // the labels were made from the same initial panels that vacia() restores.
    for (size_t i = 0; i < etiquetas_.size(); ++i)
        etiquetas_[i]->setText(QString::fromStdString(paneles_.Panels[i].Text));
}

QWidget* makeComprobantePruebaPage(QWidget* parent)
{
    return new ComprobantePruebaPage(parent);
}

} // namespace kvo::comprobantes
