#pragma once
#include "data/Consulta.h"
#include "data/ParCampoValor.h"
#include "platform/Amount.h"
#include "platform/DateTime.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// An inventory account of the entry with the sum of its articles.
struct CuentaAsiento {
    std::string cuenta;
    Amount importe;
};

// One line of a stock entry.
struct LineaAsiento {
    std::string cuenta;
    int16_t secuencia = 0;
    Amount importe;     // above zero
    bool debe = true;   // "D", else "H"
};

// The lines of an entry: the contra account with the total, then each account in order, numbered
// from `Secuencia`. An amount below zero goes positive on the other side, so that the entry
// balances; a line of zero is left out but uses up its number. `Secuencia` comes back as the
// number after the last.
std::vector<LineaAsiento> lineasAsientoStock(const std::string& cuentaContra, bool esDebito,
                                             const std::vector<CuentaAsiento>& cuentas, int16_t& Secuencia);

// What every line of one entry repeats.
struct CabeceraAsiento {
    int mesOperativo = 0;
    int64_t numeroAsiento = 0;
    std::string fecha;          // as the caller gave it
    std::string detalle;        // the motive's description
    std::string tc, sucursal, numero, letra;
    std::string periodo;
    std::string tipoReg;
    DateTime fechaHora;         // when the lines are written
    std::string usuario;
    Amount total;               // the contra line's amount
    std::string cuentaContra;
    std::string motivo;
    std::string unegocio;
    std::string caja;
    // Cost of goods sold only: the voucher the entry costs.
    std::optional<std::string> tcOrigen;
    std::optional<std::string> cpteOrigen;
};

// The line's column/value pairs: 24, or 26 with the voucher of origin.
ParesCampoValor paresLineaAsiento(const LineaAsiento& linea, const CabeceraAsiento& cab);
// "INSERT INTO MV_ASIENTOS (columns) VALUES (literals)".
std::string insertLineaAsiento(const LineaAsiento& linea, const CabeceraAsiento& cab);

// Row-by-row use adds each line to the voucher's line of the same account and side.
Consulta selectLineaAsiento(const CabeceraAsiento& cab, const LineaAsiento& linea);
// `ligada`: the amount and the condition's values bound (a statement run at once), else written
// in (a text a batch gathers).
Consulta updateLineaAsiento(const CabeceraAsiento& cab, const LineaAsiento& linea, bool ligada);
// Puts the entry's total (what its debit lines add up to) into CABImporte of each of its lines.
Consulta updateTotalAsiento(const CabeceraAsiento& cab, bool ligado);

} // namespace kvo
