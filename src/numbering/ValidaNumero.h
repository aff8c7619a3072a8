#pragma once
#include <string>

namespace kvo::ast {

// Checks a voucher number against the books of the numbering type `TC`: letter, branch, range and
// expiry on `Fecha` (empty: none). Makes the book whose range holds the number the current book
// (mTalonario). `Letra` blank becomes "X"; a letter that is not one of A B C E R X M is refused.
// `Mensaje` gets the explanation when the number is refused (range lines are appended to what it
// held), and is emptied when the number is accepted.
bool ValidaNumeroComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                             std::string& Letra, std::string& Mensaje, const std::string& Fecha);

// Records that a number was used: `Numero` is the next number to store (the number used plus 1).
// The book's next number only moves forward.
//
// Statement mode (`GeneraSentenciaSQL`): `SQL` becomes the UPDATE of the book (unless
// `SinActualizarTalonario`, or the number does not move it), followed, for accounting books, "OC"
// or `GrabaControl`, by the control row of the number used. Direct mode: one UPDATE of the book.
//
// Returns whether the number was recorded: in statement mode the text was built (or an external
// type needs none), in direct mode the book row changed. On failure (a letter refused, a branch not
// the book's, no book row, a number that does not move the book, an error left through the dialog)
// `SQL` comes back as it was passed. `TC` is never changed.
bool ActualizaNumeracionComprobante(const std::string& TC, const std::string& Sistema, const std::string& Sucursal,
                                    const std::string& Numero, std::string& Letra, bool GeneraSentenciaSQL,
                                    std::string& SQL, bool GrabaControl, bool SinActualizarTalonario);

// The number as a statement may carry it unquoted: as given when it is digits with blanks around,
// else the whole number its text begins with.
std::string numeroParaSentencia(const std::string& Numero);

} // namespace kvo::ast
