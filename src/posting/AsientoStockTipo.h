#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace kvo {

// Whether a voucher type gets no stock entry at all: a sale voucher outside the cost-of-goods-sold
// call (type 99), or a purchase voucher whatever the call.
bool sinAsientoStock(int16_t TipoMov, const std::string& tc);

// What the movement type decides for the stock entry.
struct TipoAsientoStock {
    bool genera = true;            // false: a cost-of-goods-sold call for a type it does not cover
    int columnaCosto = 38;         // grid column of the unit cost (17: the price net of VAT)
    std::string claveMotivo;       // setting that gives the motive; empty: the motive as passed
    bool esDebito = true;          // the contra account goes on the debit side
    bool costoMercaderia = false;  // type 99: booked as a "CMV" voucher of its own
};

// The first row of the movement-type table that matches. `grillaDif` tells a grid named
// "MSFlexGridDif": for types 1 to 5 and "RMC" its motive stays as passed and the sides turn over.
// `signoStock` is asked only for a type that no row names (-1 or 0 is an exit).
TipoAsientoStock tipoAsientoStock(int16_t TipoMov, const std::string& tc, bool grillaDif,
                                  const std::function<int16_t()>& signoStock);

} // namespace kvo
