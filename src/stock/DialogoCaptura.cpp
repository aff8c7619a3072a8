#include "stock/DialogoCaptura.h"
#include "app/SharedObjects.h"
#include "dbgrid/CellText.h"
#include "stock/VentanaCaptura.h"
#include <cmath>

namespace kvo {
namespace {

// About the width of a capital X in the dialogs' font, for a dialog no window shows yet.
constexpr int kTwipsPorCaracter = 120;

int caracteres(const std::string& texto)
{
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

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
    MSFlexGrid1.setName("MSFlexGrid1");
    TxtEdit.Name = "TxtEdit";
    TxtEdit.Visible = false;
}

DialogoCaptura::~DialogoCaptura()
{
    alCambiar = nullptr;
    alOcultar = nullptr;
    ventana_.reset();
    edicion_.reset();
}

void DialogoCaptura::preparaEdicion(PoliticaEdicion politica)
{
    edicion_ = std::make_unique<EdicionCaptura>(
        MSFlexGrid1, TxtEdit, std::move(politica), [this](TextBox& t) { CampoValida(t); }, mCampoInvalido);
    edicion_->alCambiar = [this] { avisa(); };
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

} // namespace kvo
