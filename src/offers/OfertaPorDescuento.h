#pragma once
#include "data/FirstUse.h"
#include "offers/PreciosInsert.h"
#include "offers/clsTotales.h"
#include <string>

namespace kvo {

// "Generar Oferta por Descuento": asks for a discount (more than 0, less than 100) and sets the offer
// price of every stored line of the Insert to its list price less the discount, with its markup
// recomputed (over the net price when `ventaConIva`, the window's "Precios con IVA Incluido").
// `numeroInsert` is the text of the header's number box. The lines are written in one transaction:
// a failure leaves them all as they were and is reported. A finalised Insert is left alone without
// a question. True when the lines were written (the window then loads the Insert again).
bool GeneraOfertaPorDescuento(const AjustesPrecio& ventana, FirstUse<clsTotales>& mTotales,
                              const std::string& numeroInsert, bool ventaConIva, bool finalizado);

} // namespace kvo
