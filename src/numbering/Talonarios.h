#pragma once
#include "platform/DateTime.h"
#include "platform/Variant.h"
#include <cstdint>
#include <string>

namespace kvo::ast {

// Chooses the first book of the numbering type `TC` (in TALONARIO order) that has numbers left and
// has not expired on `Fecha` (empty: no expiry test), and proposes its branch, next number (never
// below the book's first number), letter and range end; `Talonario`, when given, gets the book's
// TALONARIO. A branch or letter given as "*" + value forces books that match it; a blank
// letter is "X"; a blank `UNegocio` takes the books of every unit.
//
// Returns whether a number was proposed. On failure `Numero` is empty: a letter that is not one of
// A B C E R X M (refused with the letter message), every book used up (the message naming the type
// twice), only expired books, or an error left through the error dialog. A type with no book at all
// proposes "0001", "00000001", "X".
bool Obtener_Nro_Comprobante_Contable(const std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, const std::string& Fecha,
                                      const std::string& UNegocio, std::string& NroHasta,
                                      int16_t* Talonario = nullptr);

// ---- Helpers shared by the numbering services ----

// A date typed or stored as text (day-first or ISO) or held as a date; throws std::runtime_error
// for a text that is no date.
DateTime fechaDe(const Variant& valor);

// A book's flag as the numbering reads it: Null is off; any other value through TextoABooleano
// with default yes (so an empty text is on).
bool banderaLibro(const Variant& valor);

// The whole number a column holds (its amount value, rounded); text is read as stored, never as typed.
int64_t valorEntero(const Variant& valor);

} // namespace kvo::ast
