#pragma once
#include "data/Consulta.h"
#include "platform/Amount.h"
#include <map>
#include <optional>
#include <string>

namespace kvo {

struct MovimientoStock;

// What a posting takes from the lots and serials it names, checked against their stock in its
// warehouse at the moment of the posting: a choice made earlier may name a lot that has gone out
// since. A lot or serial is stock of particular goods; no setting lets it fall below zero.
class ExistenciaLote {
public:
    // `lote`: the posting writes nothing yet (a batch), so its own earlier movements count here,
    // what they take against the stock and what they bring in for it; a direct posting has them
    // in the balances already.
    explicit ExistenciaLote(bool lote) : lote_(lote) {}

    // The message that refuses movement `m` of grid line `fila`, or nothing when the lot or serial
    // it takes from holds enough (or it takes from none); `talle`: its lot is a size, and is named
    // so. Errors of the query reach the caller.
    std::optional<std::string> falta(const MovimientoStock& m, int fila, bool talle);

private:
    bool lote_;
    std::map<std::string, Amount> tomado_;   // by the lot or serial's literals
};

// The balance of the movement's lot or serial in its warehouse, over all its positions, its values
// bound: one text for every lot a posting takes from.
Consulta consultaExistenciaLote(const MovimientoStock& m);

} // namespace kvo
