#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kvo {

// The query of a voucher type's row: the type trimmed and at key width 4.
std::string sentenciaSignoComprobante(const std::string& tc);

// The stock direction of a type: `ES` "E" or "S" (case ignored) decides; otherwise the type lists,
// compared with the type as given (case ignored, blanks kept); +1 for any other type.
int16_t signoStock(const std::string& tc, const std::string& ES);

// The sign of a type in the VAT book; `Signo` is the type's column, none when empty. May give 0
// (a Signo of 0): the caller turns it into +1.
int16_t signoLibroIVA(const std::string& tc, std::optional<int16_t> Signo, bool DebitoProveedor);

// +1 or -1 for a type of V_TA_CPTE, the stock sign or, with `LibroIVA`, the VAT-book sign. A type
// not in the table is told to the user and gives 0; so does an error the user leaves on.
int16_t ObtieneSignoComprobante(const std::string& tc, bool LibroIVA, bool DebitoProveedor);

// The query of the "spnl" movements that point back to a production order, the arguments as given.
std::string sentenciaTieneSPNL(const std::string& Tcp, const std::string& IdCptep);

// Whether the order already has "spnl" movements. Database errors go to the caller.
bool TieneSPNL(const std::string& Tcp, const std::string& IdCptep);

} // namespace kvo
