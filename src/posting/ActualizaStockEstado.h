#pragma once
#include "posting/MovimientoStock.h"
#include <cstdint>
#include <set>
#include <string>

namespace kvo {

// The run state of one stock posting: what the movement rows read (`mov`) and what only the
// driver keeps. It lives for one call.
struct EstadoActualizaStock {
    ContextoMovimiento mov;
    int16_t CantPasadas = 1;
    bool EsOP = false;                 // a production order
    bool HaySPNL = false;              // the order already has "spnl" movements
    bool IrObligatorio = false;        // IR_Oblig set and not "NO"
    bool AsignaLoteIngreso = false;    // AsignacionAutomaticaDeLoteING reads SI
    bool Continua = false;             // the voucher has movements and this posting goes on after them
    int16_t TipoMov = 0;               // movement type of the entry; set for a batch only
    int32_t Fila = 0;                  // current grid row
    std::string IdArticuloFila;        // its code, trimmed
    std::set<int32_t> filasConAsiento; // lines whose first movement carried the entry lines
    std::set<int32_t> filasPostadas;   // lines this posting moved
    // A production order's lines that earlier stages posted: a stage posts only what none of
    // them did.
    std::set<int32_t> filasGrabadasOP;
    std::string etapaCambiada;         // the refusal of a stage that changes a posted line
};

} // namespace kvo
