#pragma once
#include "data/Consulta.h"
#include "posting/ComunPosting.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvo {

class GridModel;

// The stock entry of a voucher's article grid as the statements that write its MV_ASIENTOS lines,
// in order; none when there is nothing to post. It runs no statement of its own.
// `estado` is what the calling object keeps between calls; `asientosXStock` its setting;
// `signoStock` gives a voucher type's stock sign; `ligadas`: a row-by-row entry's updates bind
// their values (statements run one by one), else every value is written in. The other arguments
// are those of the voucher object's GeneraAsientoStock, with the same write-backs.
std::vector<Consulta> generaAsientoStock(EstadoAsientoStock& estado, bool asientosXStock, GridModel& Grid,
                                         std::string& eMotivoStock, std::string& tc, std::string& Suc,
                                         std::string& Nro, std::string& Letra, const std::string& Fecha,
                                         bool& EsDebito, int16_t TipoMov, int32_t SoloRegistro, int16_t& Secuencia,
                                         const std::function<int16_t(const std::string&)>& signoStock,
                                         bool ligadas = false);
// Statements whose values are written in as one text, each after CR LF.
std::string textoAsiento(const std::vector<Consulta>& sentencias);

} // namespace kvo
