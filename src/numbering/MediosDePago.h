#pragma once
#include <string>

namespace kvo::ast {

// The accounts that are means of payment, in optional-code order, skipping those without one:
// the result and `Codigos` list their optional codes and codes, each after " , "; `Detalle` holds
// one line "code: description" per account. Empty when there is none.
std::string ListaCuentasMedioDePago(std::string& Detalle, std::string& Codigos);

// The account typed (optional code, else code) or the account `Codigo` when given, and whether it is
// cash or a withholding ("EF", "RI", "RG", "RB"). `Descripcion` becomes its description ("" when
// no account is found).
bool EsCuentaEfectivoORetencion(const std::string& Cuenta, std::string& Descripcion, const std::string& Codigo);

// Whether the account (by optional code, else code) is an own bank's cheque account: view type
// "BC" and means "CH". `Codigo` and `Descripcion` become the account's when it is found.
bool EsCuentaBancoCheque(const std::string& CodigoOpcional, std::string& Codigo, const std::string& Reservado,
                         std::string& Descripcion);

// Whether the account (`Codigo` when given, else by optional code) is a cheque ("CH") or a card
// ("TJ") account; `Descripcion` becomes its description when it is found.
bool EsCuentaCheque(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo);
bool EsCuentaTarjeta(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo);

} // namespace kvo::ast
