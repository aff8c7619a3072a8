#pragma once
#include "platform/Variant.h"
#include <cstdint>
#include <string>

namespace kvo::ast {

// The register (subdiary) in which entries of voucher type `TC` are booked; four blanks when the
// type has none or its register is missing from MA_SUBDIARIOS.
std::string ObtieneTipoRegCont(const std::string& TC);

// The next entry number of a register within an operating month and period: the highest stored
// plus 1, or 1. A blank or omitted register counts the lines of register "ÿRS" with those that
// have none.
int32_t ObtieneProximoNroAsiento(const Variant& MesOperativo, const Variant& Periodo,
                                 const Variant& TipoReg = Variant());

// The statement texts of the entry-number query for the month and period given: the month as its
// number, the period in the plain number form (a blank before a number that is not negative).
std::string mesParaSentencia(const Variant& MesOperativo);
std::string periodoParaSentencia(const Variant& Periodo);

} // namespace kvo::ast
