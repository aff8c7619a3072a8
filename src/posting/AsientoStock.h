#pragma once
#include "posting/ComunPosting.h"
#include <cstdint>
#include <functional>
#include <string>

namespace kvo {

class GridModel;

// The stock entry of a voucher's article grid as the statements that write its MV_ASIENTOS lines,
// each after CR LF; empty when there is nothing to post. It runs no statement of its own.
// `estado` is what the calling object keeps between calls; `asientosXStock` its setting;
// `signoStock` gives a voucher type's stock sign. The other arguments are those of
// the voucher object's GeneraAsientoStock, with the same write-backs.
std::string generaAsientoStock(EstadoAsientoStock& estado, bool asientosXStock, GridModel& Grid,
                               std::string& eMotivoStock, std::string& tc, std::string& Suc, std::string& Nro,
                               std::string& Letra, const std::string& Fecha, bool& EsDebito, int16_t TipoMov,
                               int32_t SoloRegistro, int16_t& Secuencia,
                               const std::function<int16_t(const std::string&)>& signoStock);

} // namespace kvo
