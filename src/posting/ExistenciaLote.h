#pragma once
#include "data/Consulta.h"
#include "platform/Amount.h"
#include <map>
#include <optional>
#include <string>

namespace kvo {

struct MovimientoStock;

// Where a movement takes from or brings to: its article, warehouse, lot and serial as prepared
// literals (between apostrophes, or NULL).
struct LugarLote {
    std::string IdArticulo;
    std::string IdDeposito;
    std::string NroLote;
    std::string NroSerie;
};

// What a posting takes from the lots and serials it names, checked against their stock in its
// warehouse at the moment of the posting: a choice made earlier may name a lot that has gone out
// since. A lot or serial is stock of particular goods; no setting lets it fall below zero. A serial
// is one unit: it comes in only where no warehouse holds it (unless serials name stacks).
class ExistenciaLote {
public:
    // `lote`: the posting writes nothing yet (a batch), so its own earlier movements count here,
    // what they take against the stock and what they bring in for it; a direct posting has them
    // in the balances already.
    explicit ExistenciaLote(bool lote) : lote_(lote) {}

    // The message that refuses movement `m` of grid line `fila`, or nothing when the lot or serial
    // it takes from holds enough (or it takes from none) and a serial it brings is in no
    // warehouse; `talle`: its lot is a size, and is named so. Errors of the query reach the caller.
    std::optional<std::string> falta(const MovimientoStock& m, int fila, bool talle);
    // The same for a movement of `cantidad` (a prepared number, below zero when it takes) at `l`;
    // `deLinea`: the article of the line when the movement is of one of its components; `unidad`:
    // the movement's unit (a prepared literal), NULL for the article's.
    std::optional<std::string> falta(const LugarLote& l, const std::string& cantidad, int fila, bool talle,
                                     const std::string& deLinea = std::string(),
                                     const std::string& unidad = "NULL");
    // What this batch's earlier movements take from the lot of `l` (its serial ignored: lots
    // without serial), below zero when they bring in; 0 for a direct posting.
    Amount tomado(const LugarLote& l) const;

private:
    // `sale`: what the movement takes, in the article's unit (below zero when it brings);
    // `enOtra`: that quantity in the line's own unit, for the message, when it is another.
    std::optional<std::string> faltaEn(const LugarLote& l, Amount sale, const std::string& enOtra, int fila,
                                       bool talle, const std::string& deLinea);
    // The warehouse that holds the serial `l` brings when `entra` more of it would be in stock
    // twice; nothing when it may come in.
    std::optional<std::string> serieRepetida(const LugarLote& l, Amount entra);

    bool lote_;
    std::map<std::string, Amount> tomado_;   // by article, warehouse, lot and serial
    std::optional<bool> pilas_;              // serials name stacks (ART_FormatoSerieAsterisco)
};

// The balance of the movement's lot or serial in its warehouse, over all its positions, its values
// bound: one text for every lot a posting takes from.
Consulta consultaExistenciaLote(const LugarLote& l);

} // namespace kvo
