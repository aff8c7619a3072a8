/*
 * Maps command words and function keys to one table of buttons, and raises click for those
 * enabled. A key goes from ProcesaTecla through palabraDeTecla to pulsa, the same path a press of
 * the button by its word takes.
 */
#include "offers/BarraComandos.h"

namespace kvo {
namespace {

constexpr int kF1 = 112;

} // namespace

const std::vector<BarraComandos::Boton>& BarraComandos::botones()
{
    static const std::vector<Boton> lista = {
        {"NUEVO", "Nuevo [F2]", kF1 + 1, 2},
        {"GRABAR", "Grabar [F8]", kF1 + 7, 6},
        {"BORRAR", "Borrar [F9]", kF1 + 8, 7},
        {"CANCELAR", "Cancelar [F11]", kF1 + 10, 1},
        {"CONSULTAR", "Consultar [F3]", kF1 + 2, 0},
        {"REPORTE", "Imprimir [F4]", kF1 + 3, 0},
        {"PLANILLA", "Planilla [F7]", kF1 + 6, 3},
        {"CERRAR", "Cerrar [F12]", kF1 + 11, 8},
    };
    return lista;
}

// A word that no button carries counts as disabled, so pulsa ignores it.
bool BarraComandos::habilitado(const std::string& palabra) const
{
    for (const Boton& b : botones())
        if (b.palabra == palabra)
            return habilitado(b);
    return false;
}

void BarraComandos::pulsa(const std::string& palabra)
{
    if (!habilitado(palabra) || !click)
        return;
    // The handler may rewrite the word it gets, so it receives a copy and the caller's stays
    // intact.
    std::string comando = palabra;
    click(comando);
}

std::string BarraComandos::palabraDeTecla(int KeyCode, int Shift) const
{
    if (Shift != 0)
        return {};
    for (const Boton& b : botones())
        if (b.tecla == KeyCode && habilitado(b.palabra))
            return b.palabra;
    return {};
}

void BarraComandos::ProcesaTecla(int& KeyCode, int Shift)
{
    const std::string palabra = palabraDeTecla(KeyCode, Shift);
    if (palabra.empty())
        return;
    // Spent before the handler runs, and even when no click handler is set.
    KeyCode = 0;
    pulsa(palabra);
}

} // namespace kvo
