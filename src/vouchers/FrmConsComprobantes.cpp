/*
 * Shows the modal window in which the user searches for and picks a voucher. motor_ runs the query
 * and holds the list, Vista owns the Qt widgets and displays that list, and the form passes events
 * from one to the other. execModal builds the view once, loads the list and waits; a search copies
 * the boxes into motor_ and queries again. Accepting turns the selected row into the output fields
 * according to tc. Accepting and cancelling both end in Form_Unload, which clears the list and
 * hides the window, and the caller reads the outputs after that.
 */
#include "vouchers/FrmConsComprobantes.h"
#include "app/Formato.h"
#include "data/SqlText.h"
#include "platform/Twips.h"
#include "vouchers/ModeloListaComprobantes.h"
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace kvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The image of a tag: a coloured badge with its first letters.
QIcon imagen(const std::string& tag)
{
    struct Dibujo {
        const char* tag;
        QColor color;
        const char* letras;
    };
    static const Dibujo dibujos[] = {
        {"PR", QColor(70, 130, 180), "P"},   {"Anulado", QColor(200, 40, 40), "X"},
        {"Aprobado", QColor(40, 150, 60), "✓"}, {"FC", QColor(30, 90, 200), "F"},
        {"NC", QColor(120, 60, 170), "C"},   {"ND", QColor(200, 110, 20), "D"},
        {"OT", QColor(0, 140, 140), "T"},    {"Generico", QColor(120, 120, 120), "•"},
        {"T3", QColor(150, 100, 50), "3"},   {"OC", QColor(60, 60, 160), "O"},
        {"OCG", QColor(200, 160, 0), "G"},
    };
    QPixmap p(16, 16);
    // A tag that is not in the table keeps this transparent picture, so its row shows an empty
    // image.
    p.fill(Qt::transparent);
    for (const Dibujo& d : dibujos)
        if (tag == d.tag) {
            QPainter pintor(&p);
            pintor.setRenderHint(QPainter::Antialiasing);
            pintor.setBrush(d.color);
            pintor.setPen(d.color.darker());
            pintor.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
            pintor.setPen(Qt::white);
            QFont f = pintor.font();
            f.setPixelSize(11);
            f.setBold(true);
            pintor.setFont(f);
            pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(d.letras));
        }
    return QIcon(p);
}

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: the width 9015 becomes 601.
int px(int twips) { return twipsToPixels(twips, 96); }

// The window: Esc presses nothing, the close box cancels.
class Dialogo : public QDialog {
public:
    std::function<void()> alCerrar;
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // QDialog would turn Esc into reject(), which here means cancelling, so the key is dropped
        // before it gets there.
        if (e->key() == Qt::Key_Escape)
            return;
        QDialog::keyPressEvent(e);
    }
    // The close box arrives here through QDialog's close event. The base reject() is not called:
    // hiding is left to alCerrar, which runs CmdCancelar_Click and so Form_Unload. Without
    // alCerrar the window would stay open.
    void reject() override
    {
        if (alCerrar)
            alCerrar();
    }
};

std::vector<QIcon> imagenes()
{
    std::vector<QIcon> r;   // ImageList1, index 1 to 11 at 0 to 10
    for (const std::string& tag : SeleccionCptes::etiquetas())
        r.push_back(imagen(tag));
    return r;
}

} // namespace

// A QObject so that it can be the event filter of the boxes and the list and the context of the
// connections. The widgets behind the raw pointers are children of dialogo, which deletes them.
struct FrmConsComprobantes::Vista : QObject {
    FrmConsComprobantes& f;
    // Declared before the window: the view that reads it is destroyed first.
    ModeloListaComprobantes modelo;
    Dialogo dialogo;
    QLineEdit* nombre;
    QLineEdit* numero;
    QPushButton* buscar;
    QTreeView* lista;
    QPushButton* aceptar;
    QPushButton* cancelar;

    explicit Vista(FrmConsComprobantes& frm) : f(frm), modelo(frm.motor_.ListView1, imagenes())
    {
        dialogo.setWindowTitle("Consulta de Comprobantes");
        dialogo.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        dialogo.setFixedSize(px(9015), px(4680 + 255 + 120));
        nombre = new QLineEdit(&dialogo);
        nombre->setObjectName("TxtNombre");
        nombre->setGeometry(px(120), px(120), px(3615), px(285));
        nombre->setToolTip("Ingrese parte del nombre buscado");
        numero = new QLineEdit(&dialogo);
        numero->setObjectName("TxtNumero");
        numero->setGeometry(px(3840), px(120), px(3495), px(285));
        numero->setToolTip("Ingrese parte del numero buscado");
        buscar = boton("CmdBuscar", "&Buscar", 7440, 120, 1575, 285);
        lista = new QTreeView(&dialogo);
        lista->setObjectName("ListView1");
        lista->setGeometry(0, px(480), px(9015), px(4095));
        lista->setRootIsDecorated(false);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lista->setUniformRowHeights(true);
        lista->setModel(&modelo);
        lista->header()->setSectionsClickable(true);
        lista->header()->setStretchLastSection(false);
        aceptar = boton("CmdAceptar", "&Aceptar", 2198, 4680, 2055, 255);
        cancelar = boton("CmdCancelar", "&Cancelar", 4838, 4680, 2055, 255);

        nombre->setText(qs(f.motor_.TxtNombre));
        numero->setText(qs(f.motor_.TxtNumero));
        nombre->installEventFilter(this);
        numero->installEventFilter(this);
        lista->installEventFilter(this);
        QObject::connect(nombre, &QLineEdit::returnPressed, numero, [this] { numero->setFocus(); });
        QObject::connect(numero, &QLineEdit::returnPressed, buscar, [this] { buscar->setFocus(); });
        QObject::connect(buscar, &QPushButton::clicked, this, [this] { f.CmdBuscar_Click(); });
        QObject::connect(aceptar, &QPushButton::clicked, this, [this] { f.CmdAceptar_Click(); });
        QObject::connect(cancelar, &QPushButton::clicked, this, [this] { f.CmdCancelar_Click(); });
        QObject::connect(lista, &QTreeView::doubleClicked, this, [this] { f.CmdAceptar_Click(); });
        QObject::connect(lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { f.ColumnClick(c); });
        // A reload's reset tells nothing; the current row it puts back tells the same row.
        QObject::connect(lista->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this](const QModelIndex& actual) { f.motor_.ListView1.Selected = actual.row(); });
        dialogo.alCerrar = [this] { f.CmdCancelar_Click(); };
        // Set last, when the widgets that recargar touches exist; the form's destructor takes it
        // away again.
        f.motor_.ListView1.cambio = [this] { recargar(); };
    }

    QPushButton* boton(const char* nombreControl, const char* texto, int x, int y, int w, int h)
    {
        auto* b = new QPushButton(QString::fromUtf8(texto), &dialogo);
        b->setObjectName(nombreControl);
        b->setGeometry(px(x), px(y), px(w), px(h + 60));
        // Neither default nor cancel: Enter outside the list and Esc press nothing.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    }

    // Shows the logic's list again: headers, widths, sort indicator, the selection.
    void recargar()
    {
        const ListaComprobantes& m = f.motor_.ListView1;
        // A header click sorts by a column the user may have scrolled to: it stays in view.
        const int desplazado = lista->horizontalScrollBar()->value();
        modelo.recargar();
        for (int i = 0; i < static_cast<int>(m.ColumnHeaders.size()); ++i)
            lista->setColumnWidth(i, px(m.ColumnHeaders[static_cast<size_t>(i)].Width));
        // The first column also holds the image and, in the orders mode, the tick.
        if (!m.ColumnHeaders.empty())
            lista->setColumnWidth(0, lista->columnWidth(0) + 22 + (m.Checkboxes ? 22 : 0));
        if (m.Sorted)
            lista->header()->setSortIndicator(m.SortKey, m.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        lista->header()->setSortIndicatorShown(m.Sorted);
        // Selected can be -1 or past the end of a shorter list; the view then gets no current row.
        if (m.Selected >= 0 && m.Selected < modelo.rowCount())
            lista->setCurrentIndex(modelo.index(m.Selected, 0));
        // Restored last, because setting the current row can scroll the view.
        lista->horizontalScrollBar()->setValue(desplazado);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Entering a search box selects its text up to the trimmed length, so typing replaces it:
        // "abc  " selects 3 characters, a blank box none.
        if (e->type() == QEvent::FocusIn && (o == nombre || o == numero)) {
            auto* caja = static_cast<QLineEdit*>(o);
            // After the click that gave the focus has placed the cursor.
            auto seleccionar = [caja] {
                caja->setSelection(0, static_cast<int>(recorta(caja->text().toStdString()).size() > 0
                                                           ? caja->text().trimmed().size()
                                                           : 0));
            };
            seleccionar();
            QTimer::singleShot(0, caja, seleccionar);
        }
        if (e->type() == QEvent::KeyPress && o == lista) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Enter on the list accepts, and returning true keeps the tree from handling the key
            // as well.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                f.CmdAceptar_Click();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

FrmConsComprobantes::FrmConsComprobantes()
    : motor_([this](const std::string& texto) {
          // Lets motor_ measure texts in twips with the list's own font. The callback can run
          // before the view exists, hence the default font.
          const QFontMetrics m(vista_ ? vista_->lista->font() : QFont());
          return static_cast<int>(pixelsToTwips(m.horizontalAdvance(qs(texto)), 96));
      })
{
    // The first header click sorts ascending.
    motor_.ListView1.Descending = true;
}

FrmConsComprobantes::~FrmConsComprobantes()
{
    // The callback points into vista_, so it is cleared before the members are destroyed; a late
    // change of the list then reaches nothing.
    motor_.ListView1.cambio = nullptr;
}

// The view is built before Form_Load, so that the first query already reports its changes to it
// and measures with its font. A later call reuses the same view.
void FrmConsComprobantes::mostrar()
{
    if (!vista_)
        vista_ = std::make_unique<Vista>(*this);
    Form_Load();
    vista_->dialogo.show();
}

void FrmConsComprobantes::execModal()
{
    mostrar();
    // exec() would show a hidden dialog again, so it is entered only while the window is still up.
    if (vista_->dialogo.isVisible())
        vista_->dialogo.exec();
}

// tc and Filtro are copied back because the query may change them, and CmdAceptar_Click decides by
// the tc left here.
void FrmConsComprobantes::Form_Load()
{
    motor_.tc = tc;
    motor_.Filtro = Filtro;
    motor_.ConsultaCptes();
    tc = motor_.tc;
    Filtro = motor_.Filtro;
}

void FrmConsComprobantes::leerCajas()
{
    if (!vista_)
        return;
    motor_.TxtNombre = vista_->nombre->text().toStdString();
    motor_.TxtNumero = vista_->numero->text().toStdString();
}

// The boxes are read first, since the query takes its search texts from motor_ and not from the
// widgets.
void FrmConsComprobantes::CmdBuscar_Click()
{
    leerCajas();
    motor_.ConsultaCptes();
    Filtro = motor_.Filtro;
}

void FrmConsComprobantes::ColumnClick(int columna)
{
    motor_.ListView1.ordenarPor(columna);
}

// Which column holds the answer depends on tc, compared as a whole word without regard to case.
// The second column gives the number for most types; the third is the complement for the first
// group and the supplier for the second. A type not listed sets only NroComprobante. The row must
// be read before Form_Unload, which empties the list it belongs to.
void FrmConsComprobantes::CmdAceptar_Click()
{
    using sqltext::equalsNoCase;
    const ListaComprobantes& m = motor_.ListView1;
    auto es = [this](std::initializer_list<const char*> tipos) {
        for (const char* t : tipos)
            if (equalsNoCase(tc, t))
                return true;
        return false;
    };
    if (m.Selected < 0 || static_cast<size_t>(m.Selected) >= m.ListItems.size()) {
        // An empty number tells the caller that nothing was chosen; the other outputs are not
        // touched.
        NroComprobante.clear();
    } else {
        const auto& item = m.ListItems[static_cast<size_t>(m.Selected)];
        if (es({"OT", "NP", "FC", "RM", "ND", "NC", "NCFP", "OP", "FP", "GF"})) {
            NroComprobante = item.columna(1);
            IdComplemento = item.columna(2);
        } else if (es({"FCC", "NCC", "NCPE", "NDPR", "NCCP", "NDC", "RMC"})) {
            NroComprobante = item.columna(1);
            Proveedor = item.columna(2);
        } else if (es({"PR"})) {
            NroComprobante = item.columna(1);
            IdComplemento = "0";
        } else if (es({"T3"})) {
            NroComprobante = item.Text;
            IdComplemento = "0";
        } else if (es({"OC"})) {
            // Ticked rows are joined with commas, so ticks on 12 and 15 give "12,15". Without
            // ticks the selected row's own value is used.
            std::string ids;
            for (const auto& it : m.ListItems)
                if (it.Checked)
                    ids += (ids.empty() ? "" : ",") + it.columna(2);
            NroComprobante = ids.empty() ? item.columna(2) : ids;
            IdComplemento = "0";
        } else {
            NroComprobante = item.columna(1);
        }
    }
    Form_Unload();
}

// Writes no output: NroComprobante stays as the caller set it, which is empty when
// ConsultaComprobante opened the dialog.
void FrmConsComprobantes::CmdCancelar_Click()
{
    Form_Unload();
}

// Hiding the dialog ends the loop of exec() and so returns control to the caller. The view itself
// is kept, with the texts of its boxes, for the next mostrar.
void FrmConsComprobantes::Form_Unload()
{
    motor_.ListView1.limpiar();
    if (vista_) {
        vista_->recargar();
        vista_->dialogo.hide();
    }
}

// These accessors return null until mostrar has built the view. The widgets stay owned by it, so
// callers must not delete them.
QDialog* FrmConsComprobantes::ventana() const { return vista_ ? &vista_->dialogo : nullptr; }
QLineEdit* FrmConsComprobantes::TxtNombre() const { return vista_ ? vista_->nombre : nullptr; }
QLineEdit* FrmConsComprobantes::TxtNumero() const { return vista_ ? vista_->numero : nullptr; }
QPushButton* FrmConsComprobantes::CmdBuscar() const { return vista_ ? vista_->buscar : nullptr; }
QPushButton* FrmConsComprobantes::CmdAceptar() const { return vista_ ? vista_->aceptar : nullptr; }
QPushButton* FrmConsComprobantes::CmdCancelar() const { return vista_ ? vista_->cancelar : nullptr; }
QTreeView* FrmConsComprobantes::ListView1() const { return vista_ ? vista_->lista : nullptr; }

// Has to run before the first ConsultaComprobante, which otherwise reports that the selection is
// not available. Each call gets a new form, so no outputs carry over from an earlier choice.
void instalaFrmConsComprobantes()
{
    setFabricaSeleccion([] { return std::make_unique<FrmConsComprobantes>(); });
}

} // namespace kvo
