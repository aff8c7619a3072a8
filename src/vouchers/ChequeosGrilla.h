#pragma once
#include "platform/Variant.h"
#include <cstdint>
#include <string>

namespace kvo {

class GridModel;

// Checks a voucher window makes while its entry grids are filled. A grid given as none counts as
// empty; a row is used when its column 0, trimmed, is not empty.

// The used data rows of a grid (0 for none).
int32_t filasUsadas(const GridModel* grilla);

// Whether the used rows of the three grids plus Agragarle fit on one sheet. CantLineas receives the
// limit read from the table (sentencias::lineasPorHoja) (0: none), unless LineasAnteriores is -1, when the limit passed in is
// used as it is. CantLineasUsadas receives the count when there is a limit. Errors go to the
// standard error dialog; leaving it answers false.
bool ValidaCantidadLineasCpte(const std::string& tc, const std::string& Letra, const GridModel* MSFlexGrid1,
                              const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3, int16_t& CantLineas,
                              int16_t& CantLineasUsadas, int32_t Agragarle, int16_t LineasAnteriores);

// The used rows of the three grids together, each grid's count, and the article units: the exact
// sum of the used rows' quantities rounded once, half to even.
int32_t CuentaItems(const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3,
                    int32_t& CantTareas, int32_t& CantArticulos, int32_t& CantOtrosConceptos, int32_t& TotUnidades);

// The first data row other than FilaIgnorar whose code equals `codigo`, both trimmed, without regard
// to case. FilaEncontrada is written only when one is found.
bool codigoRepetido(const GridModel* grilla, const std::string& codigo, int32_t FilaIgnorar, int32_t& FilaEncontrada);

// Whether the number (or text read as one) has a fractional part, whatever its size.
bool NumeroEsFraccion(const Variant& Numero);

} // namespace kvo
