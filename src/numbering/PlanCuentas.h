#pragma once
#include "platform/Variant.h"
#include <array>
#include <cstdint>
#include <string>

namespace kvo::ast {

// The chart-of-accounts levels (1 to 6; index 0 unused): the digits of each level and the position
// at which each level ends within an account code. Read from the settings on every bank call.
extern std::array<int16_t, 7> DigitosNivel;
extern std::array<int16_t, 7> PosicionNivel;

void CargaDigitosPlanCuentas();
void CargaPosicionesPlanCuentas();

// The digits of a bank's part under a heading account: the digits of the level after the one at
// whose end the heading stops; 0, after the configuration message, when it stops at none.
int16_t DigitosBanco(const std::string& titulo);

// The bank code of a bank account: the bank of a chequebook that names the account, else the
// account's last digits under the banks' heading without leading zeros.
std::string ObtieneBancoDeCuenta(const Variant& Cuenta, const std::string& Reservado = {}, bool Reservado2 = false);

// The account of a bank (deferred-cheque account when `Diferido`): a chequebook's, else the
// heading followed by the zero-padded bank code ("" when the levels do not fit the heading). A
// text longer than the heading, or `EsCuenta`, is taken for an account and answered back when a
// chequebook names it ("" when none does).
std::string ObtieneCuentaBanco(const std::string& IdBanco, bool Diferido, bool EsCuenta);

} // namespace kvo::ast
