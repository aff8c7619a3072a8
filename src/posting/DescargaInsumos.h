#pragma once
#include "data/Consulta.h"
#include <functional>
#include <string>
#include <string_view>

namespace kvo {

class ExistenciaLote;
class GridModel;
struct ContextoMovimiento;

// What the components pass needs of the posting that runs it. Each answers false when the posting
// has ended (undone and reported): `paso` runs a step that only reads, under the posting's error
// handling; `envia` runs or gathers a statement; `enviaLigada` runs one with its values bound, in
// direct mode only; `falla` ends the posting with a message. `lote`: the statements are gathered
// for the caller. `existencia`: the posting's check of what its lots hold, shared with its article
// lines, so that a batch's components are offered and checked against what its earlier movements
// take.
struct CanalInsumos {
    bool lote = false;
    std::function<bool(const std::function<void()>&)> paso;
    std::function<bool(const std::string&)> envia;
    std::function<bool(const Consulta&)> enviaLigada;
    std::function<bool(const std::string&)> falla;
    ExistenciaLote* existencia = nullptr;
};

// Whether a posting discharges no components: production orders, their partial and adjustment
// types (case ignored), a transfer (its goods stay whole, only their place changes), or the
// setting DescargaInsumosProduccion reading SI.
bool omiteDescargaInsumos(std::string_view tc, bool EsTransferencia, std::string_view DescargaInsumosProduccion);

// The components pass, after the article lines of a posting: for every posted line whose article
// has a recipe, the movements of its components (one per lot taken, first in first out, in the
// warehouse the movement is written to) in one components voucher "PE" of the run, numbered from
// 1, pointing back to the posted voucher; a percentage recipe also enters the article itself,
// reversed. The voucher gets its identity at the first line with a recipe and is recorded in its
// numbering book after the last line. Reads the run state and prepared parameters of `ctx`,
// advances its Secuencia and rewrites its IdMotivoStock (no apostrophes). False when the posting
// ended: no identity for the voucher, a line without warehouse, a failed statement.
bool descargaInsumos(ContextoMovimiento& ctx, GridModel& grilla, const CanalInsumos& canal);

} // namespace kvo
