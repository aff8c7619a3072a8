#include "comprobantes/EdicionEnCelda.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "platform/UiService.h"
#include <QKeyEvent>

namespace kvo::comprobantes {
namespace {
constexpr int kF2 = keys::F1 + 1;
}

EdicionEnCelda::EdicionEnCelda(GridView& vista, std::function<void(int, int, const std::string&)> editada,
                               Rechazo rechazo)
    : QObject(&vista), vista_(vista), editor_(new CellEditor(vista.viewport())),
      editada_(std::move(editada)), rechazo_(std::move(rechazo))
{
    editor_->hide();
    connect(&vista_, &GridView::keyPress, this, [this](int& ascii) {
        if (ascii >= keys::Space) {
            abre(QString(QChar(ascii)), true);
            ascii = 0;
        }
    }, Qt::DirectConnection);
    connect(&vista_, &GridView::keyDown, this, [this](int& codigo, int&) {
        if (codigo == kF2 || codigo == keys::Return) {
            abre();
            codigo = 0;
        }
    }, Qt::DirectConnection);
    connect(&vista_, &GridView::dblClick, this, [this] { abre(); });
    connect(editor_, &CellEditor::keyDown, this, [this](int& codigo, int&) {
        if (codigo == keys::Escape) {
            cierra(false);
            codigo = 0;
        } else if (codigo == keys::Return || codigo == keys::Up || codigo == keys::Down) {
            sale(codigo == keys::Up ? -1 : codigo == keys::Down ? 1 : 0, 0);
            codigo = 0;
        }
    }, Qt::DirectConnection);
    // Tab would move the focus out of the box, or the grid, before its key handler sees it.
    editor_->installEventFilter(this);
    vista_.installEventFilter(this);
    // Leaving a refused text by the mouse drops it, once the user was told.
    connect(editor_, &CellEditor::lostFocus, this, [this] {
        if (abierta() && !avisando_)
            cierra(rechaza() == Veredicto::Toma);
    });
    // The grid may go first (its window is being destroyed): the edit goes with it, unstored.
    connect(&vista_, &GridView::modelGone, this, [this] {
        fila_ = columna_ = -1;
        editor_->hide();
    });
}

bool EdicionEnCelda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab)
        return QObject::eventFilter(objeto, evento);
    const int paso = tecla == Qt::Key_Tab ? 1 : -1;
    if (objeto == editor_ && abierta()) {
        sale(0, paso);
        return true;
    }
    // On the grid, as from the editor: past the row's last (or first) column the focus moves on.
    GridModel* grilla = vista_.model();
    if (objeto == &vista_ && !abierta() && grilla && grilla->Row() >= grilla->FixedRows()) {
        const int columna = columnaVecina(paso);
        if (columna >= 0) {
            grilla->setCurrentCell(grilla->Row(), columna);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

int EdicionEnCelda::columnaVecina(int paso) const
{
    const GridModel& g = *vista_.model();
    for (int c = g.Col() + paso; c >= g.FixedCols() && c < g.Cols(); c += paso)
        if (g.ColWidth(c) > 0)
            return c;
    return -1;
}

EdicionEnCelda::Veredicto EdicionEnCelda::rechaza()
{
    const GridModel& g = *vista_.model();
    if (!rechazo_ || editor_->Text() == g.TextMatrix(fila_, columna_))
        return Veredicto::Toma;
    const Negativa negativa = rechazo_(fila_, columna_, editor_->Text());
    if (negativa.mensaje.empty())
        return Veredicto::Toma;
    avisando_ = true;
    ui().msgBox(negativa.mensaje, mb::Exclamation, "Aviso al Operador");
    avisando_ = false;
    return negativa.devuelve ? Veredicto::Devuelve : Veredicto::Mantiene;
}

void EdicionEnCelda::sale(int filas, int columnas)
{
    const Veredicto v = rechaza();
    if (v == Veredicto::Mantiene) {
        editor_->setFocus();
        return;
    }
    // A text put back leaves the cell as it was; the move goes on.
    cierra(v == Veredicto::Toma);
    const GridModel& g = *vista_.model();
    const int fila = g.Row() + filas;
    int columna = g.Col();
    // Tab goes on to the next column shown, Shift+Tab back to the one before; hidden ones are skipped.
    if (columnas != 0 && columnaVecina(columnas) >= 0)
        columna = columnaVecina(columnas);
    if (fila >= g.FixedRows() && fila < g.Rows())
        vista_.model()->setCurrentCell(fila, columna);
}

bool EdicionEnCelda::abierta() const
{
    return fila_ >= 0;
}

void EdicionEnCelda::abre(const QString& texto, bool reemplaza)
{
    if (!vista_.model())
        return;
    const GridModel& g = *vista_.model();
    const int fila = g.Row(), columna = g.Col();
    if (fila < g.FixedRows() || columna < g.FixedCols() || g.ColWidth(columna) == 0)
        return;
    fila_ = fila;
    columna_ = columna;
    editor_->setText(reemplaza ? texto.toStdString() : g.TextMatrix(fila, columna));
    editor_->placeOverCurrentCell(vista_);
    editor_->show();
    editor_->setFocus();
    editor_->setSelStart(static_cast<int>(editor_->text().size()));
}

void EdicionEnCelda::cierra(bool guarda)
{
    const int fila = fila_, columna = columna_;
    fila_ = columna_ = -1;
    editor_->hide();
    vista_.setFocus();
    GridModel& g = *vista_.model();
    if (!guarda || fila < 0 || editor_->Text() == g.TextMatrix(fila, columna))
        return;
    const std::string anterior = g.TextMatrix(fila, columna);
    g.setTextMatrix(fila, columna, editor_->Text());
    if (editada_)
        editada_(fila, columna, anterior);
}

} // namespace kvo::comprobantes
