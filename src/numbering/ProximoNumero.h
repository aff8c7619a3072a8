#pragma once
#include <cstdint>
#include <string>

namespace kvo::ast {

// The branch, next number and letter of a voucher type from the books of its numbering type, with
// the duplicate control on request: a proposal already used in the table where vouchers of that
// type are stored moves past the highest number in use. `Reservado` is not read. Returns whether a
// number was proposed; on failure `Numero` is empty (an empty `TC` leaves every output untouched).
// `Talonario`, when given, gets the book the number was proposed from.
bool Obtener_Nro_Comprobante(const std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool ControlaDuplicados, const std::string& Reservado,
                             const std::string& UNegocio, int16_t* Talonario = nullptr);

// Whether an accounting entry carries the voucher's identity (optionally on one account); `Asiento`
// then becomes its month and number ("07 - 000123"). Errors reach the caller.
bool ExisteAsientoComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                              const std::string& Letra, std::string& Asiento, const std::string& Cuenta,
                              bool SinBloqueo);

} // namespace kvo::ast

namespace kvo::Stock {

// The 13-character id (branch, number, letter) of a new stock voucher of type `TC`, past the ids
// of that type already in the stock movements; empty when no number could be had.
std::string AsignarNumeroComprobante(const std::string& TC, std::string& Sucursal, std::string& Letra);

} // namespace kvo::Stock
