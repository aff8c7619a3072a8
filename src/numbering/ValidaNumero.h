#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kvo::ast {

// A voucher number read once, as the services below read it: a whole number when the text (blanks
// around aside) is digits only, its value saturated at the int64 limit so that a number of any
// length is refused by the eight-digit rule; none for anything else ("1,5", "1e3", "99.999.999").
std::optional<int64_t> NumeroComprobante(const std::string& Numero);

// Checks a voucher number against the branch's books of the numbering type `TC`: letter, range,
// expiry on `Fecha` (empty: none) and eight digits at most; a text that is no whole number
// (NumeroComprobante) is refused with its own line, except by an external book. The number is judged by the last book
// whose range holds it; when none does, by the book `Talonario` names if the branch has it (the
// book it was proposed from), else by the branch's first book; a branch without books refuses it.
// `Talonario` (optional) then gets the book judged by. `Letra` blank becomes "X"; a letter that is
// not one of A B C E R X M is refused. `Mensaje` gets the explanation when the number is refused
// (range lines are appended to what it held), and is emptied when the number is accepted.
bool ValidaNumeroComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                             std::string& Letra, std::string& Mensaje, const std::string& Fecha,
                             int16_t* Talonario = nullptr);

// Records that a number was used: `Numero` is the next number to store (the number used plus 1),
// read once by NumeroComprobante and written into the statement as read. The number used must pass
// the validation, in the branch's books of V_TA_CPTE or else of
// TA_Comprobantes for `Sistema`; it is recorded in the book that takes it, and that book's next
// number only moves forward, also when the statement runs late.
//
// Statement mode (`GeneraSentenciaSQL`): `SQL` becomes the UPDATE of the book (unless
// `SinActualizarTalonario`, or the number does not move it), followed, for accounting books, "OC"
// or `GrabaControl`, by the control row of the number used. Direct mode: the same UPDATE, run.
//
// Returns whether the number was recorded: in statement mode the text was built (or an external
// type needs none), in direct mode the book row changed. On failure (a letter refused, a number
// the validation refuses, no book of the branch, a number that does not move the book, an error
// left through the dialog) `SQL` comes back as it was passed. `TC` is never changed.
bool ActualizaNumeracionComprobante(const std::string& TC, const std::string& Sistema, const std::string& Sucursal,
                                    const std::string& Numero, std::string& Letra, bool GeneraSentenciaSQL,
                                    std::string& SQL, bool GrabaControl, bool SinActualizarTalonario);

} // namespace kvo::ast
