/*
 * Does the shared work of the capture dialogs: it checks cell text, handles grid quantities at
 * four decimals and settles a sum that differs from the requested quantity. Typed text goes from
 * TxtEdit through EdicionCaptura to validaCelda, and is written to the grid if mCampoInvalido is
 * false after the check. A derived constructor has to call preparaEdicion before an editor method
 * is used, since edicion_ is null until then. The window learns of changes and of hiding through
 * alCambiar and alOcultar.
 */
#include "stock/DialogoCaptura.h"
#include "app/SharedObjects.h"
#include "dbgrid/CellText.h"
#include "platform/Caracter255.h"
#include "platform/Trim.h"
#include "platform/UiService.h"
#include "stock/PipeList.h"
#include "stock/VentanaCaptura.h"
#include <QString>
#include <algorithm>
#include <cmath>

namespace kvo {
namespace {

// About the width of a capital X in the dialogs' font, for a dialog no window shows yet.
constexpr int kTwipsPorCaracter = 120;

// Counts UTF-16 units, not UTF-8 bytes, so "Ñ" counts as one and does not widen its column.
int caracteres(const std::string& texto)
{
    return static_cast<int>(QString::fromStdString(texto).size());
}

} // namespace

// Under the default rounding mode a half goes to the even neighbour: 0.03125 becomes 312.5, then
// 312, so 0.0312. Infinity and NaN become 0.
double cuatroDecimales(double valor)
{
    if (!std::isfinite(valor))
        return 0;
    const double r = std::nearbyint(valor * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;   // never "-0"
}

DialogoCaptura::DialogoCaptura(std::string caption, int filas, int columnas)
    : Caption(std::move(caption)), MSFlexGrid1(filas, columnas, 1, 1)
{
    // EdicionCaptura compares this name when Enter is pressed; under another name the policy's
    // columnaEnter is ignored and column 0 is used.
    MSFlexGrid1.setName("MSFlexGrid1");
    TxtEdit.Name = "TxtEdit";
    TxtEdit.Visible = false;
}

DialogoCaptura::~DialogoCaptura()
{
    // The callbacks go first, so nothing that happens while the window and the editor are
    // destroyed can call them. The editor goes while MSFlexGrid1 still lives, because its
    // destructor unregisters from that grid.
    alCambiar = nullptr;
    alOcultar = nullptr;
    ventana_.reset();
    edicion_.reset();
}

void DialogoCaptura::preparaEdicion(PoliticaEdicion politica)
{
    // The editor keeps a reference to mCampoInvalido, not a copy, so it sees what validaCelda has
    // just decided.
    edicion_ = std::make_unique<EdicionCaptura>(
        MSFlexGrid1, TxtEdit, std::move(politica), [this](TextBox& t) { validaCelda(t); }, mCampoInvalido);
    edicion_->alCambiar = [this] { avisa(); };
}

void DialogoCaptura::validaCelda(TextBox& Texto)
{
    // "|" parts the items of the line's lists: inside a lot, serial or position it would make two.
    if (Texto.Text.find('|') != std::string::npos) {
        mCampoInvalido = true;
        ui().msgBox("El carácter \"|\" no puede formar parte de un lote, una serie, un talle ni una posición",
                    mb::OkOnly + mb::Critical, "Aviso al Operador");
        return;
    }
    // The character 255 joins a lot and its serial in the line's item, and "-" is the line's
    // blank cell: posting would read either as something else than the dialog shows.
    const std::string fila = "Fila " + std::to_string(MSFlexGrid1.Row()) + ": ";
    if (Texto.Text.find(kCaracter255) != std::string::npos) {
        mCampoInvalido = true;
        ui().msgBox(fila + "\"" + Texto.Text + "\" no se toma: el carácter \"ÿ\" une un lote con su serie en la "
                    "línea y no puede formar parte de un lote, una serie, un talle ni una posición.",
                    mb::OkOnly + mb::Critical, "Aviso al Operador");
        return;
    }
    // An empty DataField marks a text cell. Text_Propiedades puts "Cantidad" there for a quantity
    // cell, so a "-" typed in one goes on to CampoValida.
    if (Texto.DataField.empty() && trimmedBlanks(Texto.Text) == "-") {
        mCampoInvalido = true;
        ui().msgBox(fila + "\"-\" no puede ser un lote, una serie, un talle ni una posición: la línea lo lee como "
                    "una celda en blanco.",
                    mb::OkOnly + mb::Critical, "Aviso al Operador");
        return;
    }
    CampoValida(Texto);
}

std::optional<std::string> DialogoCaptura::listaDe(const std::vector<std::string>& items) const
{
    pipelist::ListaArmada l = pipelist::ArmaLista(items);
    if (l.armada())
        return std::move(l.lista);
    ui().msgBox("\"" + l.conBarra + "\" no puede pasar a la línea: el carácter \"|\" separa los lotes, series, "
                "talles y posiciones de sus listas.",
                mb::OkOnly + mb::Critical, "Aviso al Operador");
    return std::nullopt;
}

void DialogoCaptura::oculta()
{
    Visible = false;
    if (alOcultar)
        alOcultar();
}

int DialogoCaptura::anchoDeX(int n) const
{
    const std::string equis(static_cast<size_t>(n), 'X');
    return anchoTexto ? anchoTexto(equis) : n * kTwipsPorCaracter;
}

void DialogoCaptura::ajustaAnchoColumnas()
{
    GridModel& g = MSFlexGrid1;
    for (int c = 0; c < g.Cols(); ++c) {
        int n = 0;
        for (int r = 0; r < g.Rows(); ++r)
            n = std::max(n, caracteres(g.TextMatrix(r, c)));
        if (n > 0)
            g.setColWidth(c, anchoDeX(n));
    }
}

double DialogoCaptura::numero(int fila, int col) const
{
    return gFunciones->TextoADoble(MSFlexGrid1.TextMatrix(fila, col));
}

void DialogoCaptura::ponNumero(int fila, int col, double valor)
{
    MSFlexGrid1.setTextMatrix(fila, col, cellText(Variant(cuatroDecimales(valor))));
}

double DialogoCaptura::sumaColumna(int col, long menosCual) const
{
    double suma = 0;
    if (col >= MSFlexGrid1.Cols())
        return 0;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r)
        if (r != menosCual)
            suma += numero(r, col);
    return suma;
}

// With 10 wanted, stocks 4 and 8 and both cells at 0, row 1 takes 4, the rest is 10 - 4 = 6, and
// row 2 takes 6. The rest is recomputed from the whole column, so quantities already in later rows
// count. If the stocks don't reach, the column's sum stays below cantidad.
void DialogoCaptura::proponeEnOrden(double cantidad, int colStock, int colCantidad)
{
    GridModel& g = MSFlexGrid1;
    if (g.Rows() == 2) {
        ponNumero(1, colCantidad, cantidad);
        return;
    }
    double resto = cantidad;
    for (int r = 1; r < g.Rows(); ++r) {
        const double actual = numero(r, colCantidad);
        const double stock = std::max(0.0, numero(r, colStock));
        if (cuatroDecimales(actual + resto) <= cuatroDecimales(stock)) {
            ponNumero(r, colCantidad, actual + resto);
            resto = 0;
        } else {
            ponNumero(r, colCantidad, stock);
            resto = cuatroDecimales(cantidad - sumaColumna(colCantidad, -1));
        }
        if (resto == 0)
            break;
    }
}

// The caller must already know that the sums differ: an equal sum would take the "Es Menor"
// branch. cantidad is changed only after a Yes, so on false it still holds the requested value.
bool DialogoCaptura::sumaAjustaCantidad(double& cantidad, double suma, bool mostrado,
                                        const std::string& avisoSinVentana) const
{
    const std::string pregunta = "\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?";
    const char* tituloPregunta = "Aviso al Operador!!!";
    std::string texto;
    if (cuatroDecimales(suma) > cuatroDecimales(cantidad)) {
        texto = "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos";
    } else {
        if (!mostrado) {
            ui().msgBox(avisoSinVentana, mb::OkOnly + mb::Information, tituloPregunta);
            return false;
        }
        texto = "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos";
    }
    if (ui().msgBox(texto + pregunta, mb::YesNo + mb::Question, tituloPregunta) != mb::Yes) {
        ui().msgBox("Debe Ajustar la suma de las cantidades a :" + cellText(Variant(cantidad)),
                    mb::OkOnly + mb::Critical, "Aviso al Operador");
        return false;
    }
    cantidad = cuatroDecimales(suma);
    return true;
}

} // namespace kvo
