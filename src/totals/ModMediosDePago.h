#pragma once
#include <string>

namespace kvo {

// The card coupon dialog on a fresh dialog: the account's code and name in, the five coupon values
// in and out. True when the user accepted; after a cancel the values are left as they came, so
// that the caller keeps what it had. The card number comes back masked.
bool PideDatosTarjetaCredito(const std::string& pCodigoCta, const std::string& pDescripcionCta, std::string& SocioNro,
                             std::string& CuponNro, std::string& Cuotas, std::string& Autorizacion,
                             std::string& Observaciones);
// Whether a card account (by its code of the payment grid) has its coupon asked: unless its
// NoPideDatosTarjeta is set, when every coupon value is "1".
bool CuentaPideDatosTarjeta(const std::string& codigoOpcional);

// The currency and quotation dialog on a fresh dialog, the currency given fixed and the quotation
// of `FechaAsiento` (blank: today) proposed; with none stored for that day the quotation is left
// for the user to type. True when accepted: `Moneda`, `Cotizacion`, `Cantidad` and `Importe` then
// hold what the dialog shows; after a cancel they are left as they came.
bool PideCotizacionMedioDePago(std::string& Moneda, std::string& Cotizacion, std::string& Cantidad,
                               std::string& Importe, std::string& FechaAsiento);

} // namespace kvo
