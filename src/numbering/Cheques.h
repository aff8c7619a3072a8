#pragma once
#include "data/ado/Recordset.h"
#include "platform/Variant.h"
#include <string>

namespace kvo::ast {

// A cheque number is a string of digits (blanks around aside), of any length: whether `Numero` is one.
bool EsNumeroCheque(const std::string& Numero);

// Whether an own cheque's number (digits, compared as such whatever their length) lies in an
// enabled chequebook of its bank and series (both ends included). When it does not, the user is
// shown the enabled ranges: every one of the series (only with `MuestraMensaje`), or, for
// a series without chequebooks, every chequebook of the bank, or that the bank has none (these two
// whatever `MuestraMensaje` says). A number that is no digit string lies in none.
bool ValidaChequera(const std::string& IdBanco, const std::string& Serie, const std::string& Numero,
                    bool MuestraMensaje);

// Whether the cheque ("series-number") was already issued on the bank account, its number
// compared as MismoNumeroCheque does ("15" and "015" are one cheque).
bool ExisteChequeFirmado(const std::string& Cuenta, const Variant& NroComprobanteBancario);

// Whether two cheque numbers name one cheque: digit strings compared as such, leading zeros aside
// and whatever their length; anything else as texts without regard to case. The workstation's
// settings play no part: "1.500" is the text "1.500", never 1500 or 1,5.
bool MismoNumeroCheque(const std::string& a, const std::string& b);

// Whether the received cheque ("series-number", its number compared as MismoNumeroCheque does) is
// in the portfolio; `Cheques` is left open on the rows found.
bool ExisteChequeEnCartera(const std::string& IdBanco, const Variant& NroComprobanteBancario,
                           ado::Recordset& Cheques);

} // namespace kvo::ast
