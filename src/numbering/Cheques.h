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

// Whether the cheque was already issued on the bank account.
bool ExisteChequeFirmado(const std::string& Cuenta, const Variant& NroComprobanteBancario);

// Whether the received cheque is in the portfolio; `Cheques` is left open on the rows found.
bool ExisteChequeEnCartera(const std::string& IdBanco, const Variant& NroComprobanteBancario,
                           ado::Recordset& Cheques);

} // namespace kvo::ast
