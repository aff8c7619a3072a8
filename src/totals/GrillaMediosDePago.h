#pragma once

namespace kvo {

// Columns of the means-of-payment grid of the totals dialog. Row 0 holds the titles; a data row
// counts as entered when its Cpte cell is not empty.
namespace GrillaMediosDePago {
enum Col : int {
    Cpte = 0,            // means-of-payment account code (MA_CUENTAS.CodigoOpcional)
    Descripcion = 1,
    CodBco = 2,
    Banco = 3,
    Serie = 4,
    Numero = 5,
    Vencimiento = 6,
    Importe = 7,
    Clearing = 8,
    SocioNro = 9,        // hidden from here on
    CuponNro = 10,
    Cuotas = 11,
    Autorizacion = 12,
    Observaciones = 13,
    AuxCuentaOrigen = 14,
    AuxMedioDePago = 15, // the account's MedioDePago code
    Moneda = 16,
    Cotizacion = 17,
    Columnas = 18,
};
}

} // namespace kvo
