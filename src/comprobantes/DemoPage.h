#pragma once
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;

namespace kvo {
class KvoDbGrid;
}
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kvo::comprobantes {

// What the host's pages share: boxes of captioned fields in two columns over a results box, and
// buttons whose answers are added at the top of the results. An action that throws shows its
// error there.
class DemoPage : public QWidget {
    Q_OBJECT
public:
    QPlainTextEdit* resultados() const { return resultados_; }
    // Adds an answer at the top of the results.
    void muestra(const std::string& texto);

protected:
    DemoPage(const QString& name, QWidget* parent);

    // The boxes above, scrolled on small screens (the scroll area gets `scrollName`); the results
    // keep their place below, with `parteResultados` fifths of the height.
    void monta(QWidget* contenido, const QString& scrollName, int parteResultados = 1);

    // The results box, made on first use, for a page that lays it out itself.
    QPlainTextEdit* cajaResultados();

    QLineEdit* campo(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                     const QString& text = {});
    QCheckBox* casilla(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                       bool checked);
    // An editable list: its items offered, any text typed accepted.
    QComboBox* lista(QGridLayout* grid, int row, int column, const QString& caption, const QString& name);
    void boton(QGridLayout* grid, int row, const QString& caption, const QString& name,
               std::function<std::string()> action);

private:
    QPlainTextEdit* resultados_ = nullptr;
};

std::string texto(const QLineEdit* campo);
// The text of a list: the code of the item chosen, or what was typed.
std::string codigoElegido(const QComboBox* lista);

// A captioned box added to a row of fields, about `letras` characters wide.
QLineEdit* campoEnFila(QHBoxLayout* fila, const QString& rotulo, const QString& nombre, const QString& texto,
                       int letras);
// The button that ends a row of fields; the rest of the row's width stays empty.
QPushButton* botonFinDeFila(QHBoxLayout* fila, const QString& rotulo, const QString& nombre);

// Shows the rows of `sql` in a paged grid over the main connection, `clave` being its key column.
void listaPaginada(KvoDbGrid& grilla, const std::string& sql, const std::string& clave);

// Makes `grupo` a box opened by ticking it, unticked at first, so that the page keeps its size
// until then; returns its content (named `nombre`), which shows only while the box is ticked.
QWidget* contenidoPlegable(QGroupBox* grupo, const QString& nombre);

// The same box holding a row of fields with a paged grid (named `nombreGrilla`) below it; returns
// the grid.
KvoDbGrid* listaPlegable(QGroupBox* grupo, const QString& nombre, QHBoxLayout* fila, const QString& nombreGrilla);
// The same box with several paged grids one below the other, each given as its caption (none when
// empty) and name; returns them in that order.
std::vector<KvoDbGrid*> listasPlegables(QGroupBox* grupo, const QString& nombre, QHBoxLayout* fila,
                                        const std::vector<std::pair<QString, QString>>& grillas);

} // namespace kvo::comprobantes
