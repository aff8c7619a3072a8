/*
 * Computes the places of a paged grid's parts from the control's size and the two bars' alignment
 * codes; a code matching no branch leaves its bar's place unchanged.
 */
#include "dbgrid/GridLayout.h"
#include <initializer_list>

namespace kvo {
namespace {

bool oneOf(long v, std::initializer_list<long> values)
{
    for (long x : values)
        if (v == x)
            return true;
    return false;
}

} // namespace

void GridLayout::resize(int width, int height, long alignCommandBar, long alignFilterBar)
{
    // With the design height of 5370 this gives 5370 - 1000 - 255 = 4115, so a command bar below
    // the grid gets top 4515.
    const int alto = height - 1000 - statusHeight;
    const int ancho = width - 100;
    if (oneOf(alignCommandBar, {0, 2, 3, 4})) {
        grid.height = alto;
        grid.width = ancho;
        comandos.top = alto + 400;
        comandos.width = ancho;
    } else if (alignCommandBar == 1) {
        grid.height = alto;
        grid.width = ancho;
        comandos.width = ancho;
        comandos.top = 0;
        grid.top = comandos.height;
    }
    if (alignFilterBar == 2) {
        grid.height = alto;
        grid.width = ancho;
        filtros.top = alto + 600;
        filtros.width = ancho;
    } else if (oneOf(alignFilterBar, {0, 1, 3, 4})) {
        grid.height = alto;
        grid.width = ancho;
        filtros.width = ancho;
    }
    // At the design size of 8265 x 5370 this gives top 5115 + 60 = 5175 and left 8265 - 1320 - 100
    // = 6845.
    progreso.top = statusTop(height) + 60;
    progreso.left = width - progreso.width - 100;
    cancelar.top = progreso.top;
    cancelar.left = progreso.left - (progreso.width + 100);
}

} // namespace kvo
