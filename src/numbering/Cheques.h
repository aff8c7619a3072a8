#pragma once
#include "data/ado/Recordset.h"
#include "platform/Variant.h"
#include <string>

namespace kvo::ast {

// Whether an own cheque's number lies in an enabled chequebook of its bank and series (both ends
// included). When it does not, the user is shown the enabled ranges: of the series (the last one
// read; only with `MuestraMensaje`), or, for a series without chequebooks, every chequebook of the
// bank, or that the bank has none (these two whatever `MuestraMensaje` says).
bool ValidaChequera(const std::string& IdBanco, const std::string& Serie, double Numero, bool MuestraMensaje);

// Whether the cheque ("series-number") was already issued on the bank account, however its number
// is written ("15", "015" and "15.0" are one cheque).
bool ExisteChequeFirmado(const std::string& Cuenta, const Variant& NroComprobanteBancario);

// Whether two cheque numbers name one cheque: compared as numbers when both are numbers, else as
// texts without regard to case.
bool MismoNumeroCheque(const std::string& a, const std::string& b);

// Whether the received cheque ("series-number", its number however written) is in the portfolio;
// `Cheques` is left open on the rows found.
bool ExisteChequeEnCartera(const std::string& IdBanco, const Variant& NroComprobanteBancario,
                           ado::Recordset& Cheques);

} // namespace kvo::ast
