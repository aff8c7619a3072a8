#pragma once
#include <string>

namespace kvo::ast {

// The letter of a sales voucher from the VAT condition of the company and of the customer (each
// the number at the start of its text): "C" when the company's is not 1, else "B" when the
// customer's is above 2, else "A".
std::string ObtieneLetraComprobante(const std::string& CondIvaEmpresa, const std::string& CondIvaCliente);

// The voucher type whose numbering books number `TC`: the setting "NUM_" + the trimmed type, trimmed,
// when it holds one; else `TC` as given.
std::string ObtieneTCNumeracion(const std::string& TC);

} // namespace kvo::ast
