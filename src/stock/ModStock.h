#pragma once
#include "platform/Amount.h"
#include "stock/CodigoUnidadCantidad.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

class GridModel;

// The stock module: lot proposals, recipes, units, equivalences and balances, read through gDB.
// Routines with an error handler report through gDB->TratamientoErrores under their own name and
// act on the answer (retry, go on, or leave with what they have).

// The recipe last read for stock posting by IdArticuloTieneInsumos.
extern std::vector<CodigoUnidadCantidad> gInsumos;

// First in, first out by lot code: the lots of the article in the warehouse that cover
// `Cantidad`, each with the quantity taken from it, then one entry without lot for what they do
// not cover. Quantities are taken at four decimals and no entry holds 0. True when the article
// has lots with stock there; False at once, the list untouched, for the warehouse "ELDELGRID"
// (each grid row has its own). The warehouse may come with or without surrounding apostrophes.
// `yaTomado`, when given, tells what the caller has already taken from a lot without writing it
// yet (a batch): the lot offers only the rest.
bool ArticuloTieneLotes(std::string IdArticulo, const std::string& IdDeposito,
                        std::vector<CodigoUnidadCantidad>& LotesPropuestos, double Cantidad,
                        const std::function<Amount(const std::string& lote)>& yaTomado = {});

// True when the article has components. Unless SoloVerificar, Insumos gets them (component,
// unit, quantity per unit of the article); otherwise it is left empty.
bool IdArticuloTieneInsumos(std::string IdArticulo, std::vector<CodigoUnidadCantidad>& Insumos, bool SoloVerificar);

// Whether any article has components; nullopt when that cannot be read (nothing is shown then:
// the caller asks article by article instead).
std::optional<bool> HayInsumos();

// The article's unit, trimmed. An unknown article is an error for the caller.
std::string ObtieneUnidadArticulo(const std::string& IdArticulo);

// The equivalence between IdUnidad (the article's unit when empty, written back) and
// IdUnidadEquiv: Operador "/" and its coefficient for a row stored that way, "*" for a row stored
// the other way round. SinUnidad when the article has no unit. A zero or Null coefficient is an
// error, never a usable equivalence.
bool IdArticuloTieneEquivalencias(const std::string& IdArticulo, const std::string& IdUnidadEquiv,
                                  std::string& Operador, std::string& IdUnidad, double& Coeficiente, bool& SinUnidad);

// The quantity of UnidadOrigen (the article's unit when empty, written back) in UnidadDestino,
// by the stored coefficient: a direct row multiplies, a reverse row divides. 0 without an
// equivalence.
double ConvierteCantidadAUnidad(const std::string& IdArticulo, std::string& UnidadOrigen, double Cantidad,
                                const std::string& UnidadDestino);
// The same row used the other way: a direct row divides, a reverse row multiplies. The quantity
// unchanged without an equivalence.
double ConvierteCantidadDeUnidad(const std::string& IdArticulo, std::string& UnidadOrigen, double Cantidad,
                                 const std::string& UnidadDestino);

// The balance of the article in the unit and warehouse (all warehouses when it is blank); in the
// UDKG mode (gUsaStkStockUdKg) the balance in units of STK_STOCK_UDKG. 0 for a blank article.
double ControlStock(const std::string& IdDeposito, const std::string& IdArticulo, const std::string& IdUnidad);

// The current row's quantities in the configured BL, M3 and KG units (gUnidadBL, gUnidadM3,
// gUnidadKG), written to its AuxCantidadBL, AuxCantidadM3 and AuxCantidadKG columns with the
// regional decimal separator.
void CalculaCantidadesEquivalentesFila(GridModel& Grilla);

} // namespace kvo
