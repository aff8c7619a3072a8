#pragma once
#include "platform/Amount.h"
#include <map>
#include <optional>
#include <string>

namespace kvo {

struct MovimientoStock;

// What a posting delivers against the voucher each line was loaded from (an order a delivery note
// delivers), checked against what is still open of it at the moment of the posting: the same page
// posted twice, or two programs delivering the same order, would deliver it beyond what it asked.
// Goods that come back against it are never refused: they give back what they return.
class PendienteOrigen {
public:
    // `lote`: the posting writes nothing yet (a batch), so its own earlier movements count here; a
    // direct posting has them written in its transaction already.
    explicit PendienteOrigen(bool lote) : lote_(lote) {}

    // The message that refuses movement `m` of grid line `fila`, or nothing when what is open of
    // its source covers it (or it names none, moves it nothing, or the source has no such article).
    // Errors of the query reach the caller.
    std::optional<std::string> excede(const MovimientoStock& m, int fila);

private:
    bool lote_;
    std::map<std::string, Amount> entregado_;   // by source and article, in a batch
};

} // namespace kvo
