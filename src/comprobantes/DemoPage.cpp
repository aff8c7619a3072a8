/*
 * Lays out the pages' shared form pieces and carries each button's answer to the results box. A
 * page fills a QGridLayout through campo, casilla, lista and boton, then passes the finished
 * widget to monta, which puts it in a scroll area above the results. A button runs its action and
 * gives the returned text, or the error, to muestra. The free functions below build single rows of
 * fields and collapsible boxes with paged grids for code outside the class.
 */
#include "comprobantes/DemoPage.h"
#include "data/Globales.h"
#include "dbgrid/KvoDbGrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace kvo::comprobantes {

namespace {

// Each logical column takes two grid cells, caption then box: column 1 uses cells 2 and 3. The
// buddy lets an & shortcut in the caption focus the box.
void captioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box)
{
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(box, row, column * 2 + 1);
}

} // namespace

DemoPage::DemoPage(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}

// Installs the page's layout, so call it once per page. The default of 1 gives stretches 4 and 1;
// keep the value from 1 to 4 so that both parts get a share.
void DemoPage::monta(QWidget* contenido, const QString& scrollName, int parteResultados)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setWidget(contenido);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 5 - parteResultados);
    layout->addWidget(cajaResultados(), parteResultados);
}

QPlainTextEdit* DemoPage::cajaResultados()
{
    // Later calls return the same box. It has no parent until a layout takes it.
    if (!resultados_) {
        resultados_ = new QPlainTextEdit;
        resultados_->setObjectName(QStringLiteral("txtResultados"));
        resultados_->setReadOnly(true);
        resultados_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        resultados_->setPlaceholderText(QStringLiteral("Resultados"));
    }
    return resultados_;
}

QLineEdit* DemoPage::campo(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                           const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    captioned(grid, row, column, caption, edit);
    return edit;
}

QCheckBox* DemoPage::casilla(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                             bool checked)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    // The caption belongs to the check box itself, so it spans both cells of its column.
    grid->addWidget(box, row, column * 2, 1, 2);
    return box;
}

QComboBox* DemoPage::lista(QGridLayout* grid, int row, int column, const QString& caption, const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    // Pressing Enter on typed text must not add it to the items offered.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    captioned(grid, row, column, caption, box);
    return box;
}

void DemoPage::boton(QGridLayout* grid, int row, const QString& caption, const QString& name,
                     std::function<std::string()> action)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    grid->addWidget(button, row, 0, 1, 4, Qt::AlignRight);
    // A standard exception ends as text in the results instead of escaping through Qt's event
    // handling; other exception types are not caught.
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        try {
            muestra(action());
        } catch (const std::exception& e) {
            muestra(std::string("Error: ") + e.what() + "\n");
        }
    });
}

void DemoPage::muestra(const std::string& texto)
{
    // Needs the box to exist already, through monta or cajaResultados. An answer ending in a
    // newline is set apart by a blank line: "A\n" over "B" shows A, an empty line, then B.
    const QString anterior = resultados_->toPlainText();
    resultados_->setPlainText(QString::fromStdString(texto) + (anterior.isEmpty() ? QString() : "\n" + anterior));
}

std::string texto(const QLineEdit* campo)
{
    return campo->text().toStdString();
}

std::string codigoElegido(const QComboBox* lista)
{
    // An editable list can keep its current index while other text is typed, so the item's code
    // counts only if the text still matches. With an item "Contado" holding "1", choosing it gives
    // "1", and editing it to "Cont" gives "Cont". An item without data gives its own text.
    const int i = lista->currentIndex();
    if (i >= 0 && lista->itemText(i) == lista->currentText() && lista->itemData(i).isValid())
        return lista->itemData(i).toString().toStdString();
    return lista->currentText().trimmed().toStdString();
}

// The width is fixed at `letras` times the letter X in the field's font, plus 12 pixels.
QLineEdit* campoEnFila(QHBoxLayout* fila, const QString& rotulo, const QString& nombre, const QString& texto,
                       int letras)
{
    auto* e = new QLineEdit(texto);
    e->setObjectName(nombre);
    // As wide as its text needs, also in a narrow box.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(letras, 'X')) + 12);
    auto* r = new QLabel(rotulo);
    r->setBuddy(e);
    fila->addWidget(r);
    fila->addWidget(e);
    return e;
}

QPushButton* botonFinDeFila(QHBoxLayout* fila, const QString& rotulo, const QString& nombre)
{
    auto* b = new QPushButton(rotulo);
    b->setObjectName(nombre);
    fila->addWidget(b);
    // Widgets appended after this land beyond the stretch, so add the row's fields first.
    fila->addStretch(1);
    return b;
}

void listaPaginada(KvoDbGrid& grilla, const std::string& sql, const std::string& clave)
{
    // gDB must be set by now. Connection, key, query and page size all go in before the load, and
    // the pages are filled after it.
    grilla.setConString(gDB->gCnn.ConnectionString());
    grilla.setPrimaryKey(clave);
    grilla.setSQL(sql);
    grilla.setPageSize(20);
    grilla.LoadKvoDBGrid();
    grilla.CargarPaginas();
}

QWidget* contenidoPlegable(QGroupBox* grupo, const QString& nombre)
{
    // `grupo` must come without a layout, since one is installed here. The box is unticked before
    // toggled is connected, so the content has to be hidden by hand to match.
    grupo->setCheckable(true);
    grupo->setChecked(false);
    auto* contenido = new QWidget;
    contenido->setObjectName(nombre);
    contenido->setVisible(false);
    auto* exterior = new QVBoxLayout(grupo);
    exterior->setContentsMargins(4, 0, 4, 0);
    exterior->addWidget(contenido);
    QObject::connect(grupo, &QGroupBox::toggled, contenido, &QWidget::setVisible);
    return contenido;
}

KvoDbGrid* listaPlegable(QGroupBox* grupo, const QString& nombre, QHBoxLayout* fila, const QString& nombreGrilla)
{
    // The empty caption means no label, and one entry in gives exactly one grid, so front() is
    // valid.
    return listasPlegables(grupo, nombre, fila, {{QString(), nombreGrilla}}).front();
}

std::vector<KvoDbGrid*> listasPlegables(QGroupBox* grupo, const QString& nombre, QHBoxLayout* fila,
                                        const std::vector<std::pair<QString, QString>>& grillas)
{
    auto* l = new QVBoxLayout(contenidoPlegable(grupo, nombre));
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(fila);
    std::vector<KvoDbGrid*> resultado;
    for (const auto& [rotulo, nombreGrilla] : grillas) {
        auto* grilla = new KvoDbGrid;
        grilla->setObjectName(nombreGrilla);
        grilla->setMinimumHeight(200);
        if (!rotulo.isEmpty()) {
            auto* r = new QLabel(rotulo);
            r->setBuddy(grilla);
            l->addWidget(r);
        }
        // Equal stretches share spare height evenly among the grids; with the 200 minimum, two of
        // them need at least 400.
        l->addWidget(grilla, 1);
        resultado.push_back(grilla);
    }
    return resultado;
}

} // namespace kvo::comprobantes
