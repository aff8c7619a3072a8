/*
 * Builds the stock page from four groups of boxes and buttons, and refills the boxes that depend
 * on the article whenever another one is chosen. The constructor creates the groups first, because
 * they set the member pointers that the starting selection and eligeArticulo() then use. Each
 * button holds a lambda that reads the boxes at the moment it runs and passes their codes to
 * demo_, whose text is the answer. The article box is shared by the four groups, and the warehouse
 * box by the balances and the proposed lots.
 */
#include "comprobantes/StockPage.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kvo::comprobantes {

namespace {

// StockDemo::saldos is documented to recognise this very word for lot and series, so the text must
// stay the same on both sides.
const QString kIgnorar = QStringLiteral("Ignorar");

// Appends without clearing, so an item put in beforehand stays first. The item shows code and
// description, while its data holds the code alone, which is what elige() searches for.
void ofrece(QComboBox* lista, const std::vector<Opcion>& opciones)
{
    for (const Opcion& o : opciones)
        lista->addItem(QString::fromStdString(o.codigo + "  " + o.descripcion), QString::fromStdString(o.codigo));
}

// Replaces the items, keeping "Ignorar" first when `conIgnorar`.
void ofrece(QComboBox* lista, const std::vector<std::string>& codigos, bool conIgnorar)
{
    // Clearing also drops the choice made for the previous article, so a lot or series of one
    // article is not carried over to the next.
    lista->clear();
    if (conIgnorar)
        lista->addItem(kIgnorar);
    for (const std::string& c : codigos)
        lista->addItem(QString::fromStdString(c));
}

// Selects by the code in the item data, not by the visible text. A code that is not in the list is
// written into the edit field instead, which only has an effect on an editable box.
void elige(QComboBox* lista, const QString& codigo)
{
    const int i = lista->findData(codigo);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else
        lista->setEditText(codigo);
}

} // namespace

StockPage::StockPage(QWidget* parent)
    : DemoPage(QStringLiteral("pagStock"), parent)
{
    auto* contenido = new QWidget;
    auto* grilla = new QGridLayout(contenido);
    grilla->addWidget(grupoArticulo(), 0, 0, 1, 3);
    grilla->addWidget(grupoPropuesta(), 1, 0);
    grilla->addWidget(grupoConversion(), 1, 1);
    grilla->addWidget(grupoComponentes(), 1, 2);
    for (int c = 0; c < 3; ++c)
        grilla->setColumnStretch(c, 1);
    // Row 2 holds no widget; it takes the spare height so that the groups keep to the top.
    grilla->setRowStretch(2, 1);

    // Few boxes, long answers: two fifths of the page for the results.
    monta(contenido, QStringLiteral("scrStock"), 2);

    // Dairy by lots in the cold store: the first-in-first-out case.
    elige(articulo_, QStringLiteral("100155"));
    elige(deposito_, QStringLiteral("2"));
    // Called directly because selecting from code does not emit activated; without it the
    // dependent boxes would start empty.
    eligeArticulo();
    // activated covers a pick from the list; editingFinished covers a code typed and ended with
    // Enter or by leaving the box.
    connect(articulo_, &QComboBox::activated, this, &StockPage::eligeArticulo);
    connect(articulo_->lineEdit(), &QLineEdit::editingFinished, this, &StockPage::eligeArticulo);
}

std::string StockPage::articulo() const
{
    return codigoElegido(articulo_);
}

std::string StockPage::deposito() const
{
    return codigoElegido(deposito_);
}

void StockPage::eligeArticulo()
{
    const std::string a = articulo();
    ofrece(lote_, StockDemo::lotes(a), true);
    ofrece(serie_, StockDemo::series(a), true);
    ofrece(posicion_, StockDemo::posiciones(a), true);
    const std::vector<std::string> unidades = StockDemo::unidades(a);
    // The balances may leave the unit out, but a conversion needs two real units, so de_ and a_
    // get no "Ignorar".
    ofrece(unidad_, unidades, true);
    ofrece(de_, unidades, false);
    ofrece(a_, unidades, false);
    // Filling leaves both boxes on the first unit. With two or more units, a_ moves to the second,
    // so the conversion starts between different units; with one, both stay on it.
    if (unidades.size() > 1)
        a_->setCurrentIndex(1);
    descripcion_->setText(QString::fromStdString(demo_.articulo(a)).trimmed());
}

QGroupBox* StockPage::grupoArticulo()
{
    auto* g = new QGroupBox(QStringLiteral("Artículo y saldos"));
    auto* grid = new QGridLayout(g);
    articulo_ = lista(grid, 0, 0, QStringLiteral("Artículo"), QStringLiteral("cboArticulo"));
    ofrece(articulo_, StockDemo::articulos());
    deposito_ = lista(grid, 0, 1, QStringLiteral("Depósito"), QStringLiteral("cboDeposito"));
    // Added before the warehouses, since ofrece() appends after it.
    deposito_->addItem(kIgnorar);
    ofrece(deposito_, StockDemo::depositos());
    descripcion_ = new QLabel;
    descripcion_->setObjectName(QStringLiteral("lblArticulo"));
    descripcion_->setWordWrap(true);
    grid->addWidget(descripcion_, 1, 0, 1, 4);
    lote_ = lista(grid, 2, 0, QStringLiteral("Lote"), QStringLiteral("cboLote"));
    serie_ = lista(grid, 2, 1, QStringLiteral("Serie"), QStringLiteral("cboSerie"));
    posicion_ = lista(grid, 3, 0, QStringLiteral("Posición"), QStringLiteral("cboPosicion"));
    unidad_ = lista(grid, 3, 1, QStringLiteral("Unidad"), QStringLiteral("cboUnidad"));
    boton(grid, 4, QStringLiteral("&Saldos"), QStringLiteral("cmdSaldos"), [this] {
        return demo_.saldos(articulo(), deposito(), codigoElegido(lote_), codigoElegido(serie_),
                            codigoElegido(posicion_), codigoElegido(unidad_));
    });
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return g;
}

QGroupBox* StockPage::grupoPropuesta()
{
    auto* g = new QGroupBox(QStringLiteral("Lotes propuestos (primero entrado, primero salido)"));
    auto* grid = new QGridLayout(g);
    QLineEdit* cantidad = campo(grid, 0, 0, QStringLiteral("Cantidad"), QStringLiteral("txtCantidadLotes"),
                                QStringLiteral("7"));
    // The lambda copies the pointer `cantidad`, a local that is gone when the button is pressed;
    // the field itself lives on in the group.
    boton(grid, 1, QStringLiteral("Proponer &lotes"), QStringLiteral("cmdLotes"),
          [=, this] { return demo_.propuesta(articulo(), deposito(), texto(cantidad)); });
    return g;
}

QGroupBox* StockPage::grupoComponentes()
{
    auto* g = new QGroupBox(QStringLiteral("Componentes"));
    auto* grid = new QGridLayout(g);
    auto* nota = new QLabel(QStringLiteral("Los artículos que forman el elegido, por unidad."));
    nota->setWordWrap(true);
    grid->addWidget(nota, 0, 0, 1, 4);
    boton(grid, 1, QStringLiteral("&Componentes"), QStringLiteral("cmdComponentes"),
          [this] { return demo_.componentes(articulo()); });
    return g;
}

QGroupBox* StockPage::grupoConversion()
{
    auto* g = new QGroupBox(QStringLiteral("Conversión de unidades"));
    auto* grid = new QGridLayout(g);
    QLineEdit* cantidad = campo(grid, 0, 0, QStringLiteral("Cantidad"), QStringLiteral("txtCantidadConv"),
                                QStringLiteral("24"));
    de_ = lista(grid, 1, 0, QStringLiteral("De"), QStringLiteral("cboDeUnidad"));
    a_ = lista(grid, 1, 1, QStringLiteral("A"), QStringLiteral("cboAUnidad"));
    boton(grid, 2, QStringLiteral("Con&vertir"), QStringLiteral("cmdConvertir"), [=, this] {
        return demo_.conversion(articulo(), codigoElegido(de_), texto(cantidad), codigoElegido(a_));
    });
    return g;
}

// The parent, when given, owns and deletes the page; with a null parent that falls to the caller.
QWidget* makeStockPage(QWidget* parent)
{
    return new StockPage(parent);
}

} // namespace kvo::comprobantes
