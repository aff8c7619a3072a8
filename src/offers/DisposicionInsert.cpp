/*
 * Recomputes the window's control places as a chain of steps, each using what earlier ones left,
 * so their order matters. The totals frame is anchored to the bottom first, then the foot above
 * it, then the grid fills the gap.
 */
#include "offers/DisposicionInsert.h"
#include <functional>
#include <initializer_list>
#include <stdexcept>

namespace kvo {
namespace {

int tamano(int valor)
{
    if (valor < 0)
        throw std::invalid_argument("Valor de propiedad no válido");
    return valor;
}

void pasos(std::initializer_list<std::function<void()>> lista)
{
    // Only the rest of the failing step is lost; assignments already made in it stay, and later
    // steps use the previous value of whatever was not set.
    for (const auto& paso : lista) {
        try {
            paso();
        } catch (const std::invalid_argument&) {
        }
    }
}

} // namespace

void DisposicionInsert::Form_Resize(int ancho, int alto)
{
    pasos({
        [&] {
            // With a height of 8000, the frame's top is 8000 - 1365 - 400 = 6235, the foot's 5665
            // and the grid's height 5665 - 2280 = 3385.
            frmTotales.Top = alto - frmTotales.Height - 400;
            frmTotales.Width = tamano(ancho - 200);
        },
        [&] { GridTotales.Width = tamano(frmTotales.Width - 150); },
        [&] {
            FrmPie.Top = frmTotales.Top - FrmPie.Height;
            FrmPie.Width = frmTotales.Width;
        },
        // The status line takes the window's width: its messages name articles and run long.
        [&] { lblerror.Width = tamano(FrmPie.Width - lblerror.Left - 45); },
        [&] {
            KvoDbGrid1.Height = tamano(FrmPie.Top - KvoDbGrid1.Top);
            KvoDbGrid1.Width = frmTotales.Width;
        },
        [&] { frmEncabezado.Width = frmTotales.Width; },
        [&] {
            cmdCompletar.Left = frmTotales.Width - cmdCompletar.Width;
            chkRetorno.Left = cmdCompletar.Left - chkRetorno.Width;
            LblDetalle.Width = tamano(cmdCompletar.Left);
        },
        [&] { Vorbex1.Width = frmTotales.Width; },
        [&] { ChkConIVa.Left = frmTotales.Width - ChkConIVa.Width; },
        [&] { Toolbar1.Left = cmdFiltrar.Left + cmdFiltrar.Width + 200; },
    });
}

} // namespace kvo
