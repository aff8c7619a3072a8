#pragma once
#include <QObject>
#include <functional>
#include <string>

namespace kvo {
class CellEditor;
class GridModel;
class GridView;
}

namespace kvo::comprobantes {

// Typing in a cell of a grid: a character typed, F2, Enter or a double click opens an editor over
// the current cell; Enter, Tab, Shift+Tab, an arrow up or down or leaving the editor writes its
// checked text into the cell; Escape drops it. Hidden columns and fixed cells are not edited. Tab
// and Shift+Tab on the grid move along the row's shown columns as well.
class EdicionEnCelda : public QObject {
    Q_OBJECT
public:
    // Why a cell does not take a text: the message ("" when it does), and whether the cell then
    // puts back its stored text however it is left (a text that mends nothing by retyping it),
    // rather than keeping the editor open with the text.
    struct Negativa {
        Negativa(std::string m = {}, bool d = false) : mensaje(std::move(m)), devuelve(d) {}
        std::string mensaje;
        bool devuelve = false;
    };
    // `editada` runs after a cell took a new text (row, column, the text it had before). `rechazo`
    // (row, column, the text typed) refuses a text: the message is shown and the editor stays open
    // with the text (left by the mouse, the cell keeps its own), or the cell puts back its own.
    using Rechazo = std::function<Negativa(int, int, const std::string&)>;
    EdicionEnCelda(GridView& vista, std::function<void(int, int, const std::string&)> editada,
                   Rechazo rechazo = {});

    // Opens the editor over the current cell with that text (the cell's own when empty).
    void abre(const QString& texto = {}, bool reemplaza = false);
    bool abierta() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cierra(bool guarda);
    // Whether the typed text is taken; refused, it is said first.
    enum class Veredicto { Toma, Mantiene, Devuelve };
    Veredicto rechaza();
    // Writes the cell and moves `filas` down (up when negative), or `columnas` to the next column
    // shown on the right (on the left when negative).
    void sale(int filas, int columnas);
    // The next column shown on the right of the current one (on the left when `paso` is -1); -1
    // when there is none.
    int columnaVecina(int paso) const;

    GridView& vista_;   // its model, the grid edited, is read at each use: it may go first
    CellEditor* editor_;
    std::function<void(int, int, const std::string&)> editada_;
    Rechazo rechazo_;
    bool avisando_ = false;   // the refusal's message is up: the editor losing the focus to it stays open
    int fila_ = -1;
    int columna_ = -1;
};

} // namespace kvo::comprobantes
