#pragma once
#include "data/LoteSentencias.h"
#include "data/ParCampoValor.h"
#include "platform/Variant.h"
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// The SQL literal of a value. `Tipo` "'" quotes text, doubling inner apostrophes;
// "@" writes an amount with a point and no quotes (a text value read as typed); anything else writes the value's text as it is.
// Null gives NULL ("0" for "@"). Dates are written day first, the form every statement uses.
std::string sqlLiteral(const Variant& valor, const std::string& tipo = "'");

// `texto` with each "?" marker (outside quoted values and comments) written as the literal of the
// value bound to it, in order: what a batch with bound values ran, as a record of it reads. A marker
// without a value stays as it is.
std::string conValoresEscritos(std::string_view texto, std::span<const Variant> valores);

// Adds one pair to `pares` (emptied first when `iniciar`). The caller's value is not touched;
// a Null value gives "Null", any other value the literal of sqlLiteral.
void AgregaCampoValor(ParesCampoValor& pares, const std::string& campo, const Variant& valor,
                      const std::string& tipo, bool iniciar);
// The value bound to a "?" marker that stores what the literal of AgregaCampoValor(valor, tipo)
// stores in a column of numeric or text affinity: Null as Null, for "@" an amount, for "'" the text
// the literal quotes (no other `tipo`). A date typed as text is no such value: the Oracle adaptation
// reads a date literal by its column, a bound text it leaves.
Variant valorMarcado(const Variant& valor, std::string_view tipo);
// The same, a text taken over instead of copied.
Variant valorMarcado(Variant&& valor, std::string_view tipo);

// Adds to `lote` the INSERT (or, with `actualiza`, the UPDATE) built from `pares`, followed by an
// empty element. An UPDATE condition without "WHERE" gets " WHERE " in front, also in the caller's
// variable. `pares` is emptied unless `mantienePares`. An empty pair list or a pair without a
// column is refused with std::invalid_argument.
void ArmaSentenciaSQL(ParesCampoValor& pares, LoteSentencias& lote, const std::string& tabla, bool actualiza,
                      std::string& condicion, bool mantienePares);
void ArmaSentenciaSQL(ParesCampoValor& pares, LoteSentencias& lote, const std::string& tabla, bool actualiza,
                      std::string&& condicion, bool mantienePares);

// Appends "(columns) VALUES (literals)" to `texto`; `limpia` empties `pares` afterwards.
void ArmaListaInsert(std::string& texto, ParesCampoValor& pares, bool limpia);

// The same comparison repeated over `valores` and joined by `conector`, as
// col op 'v0' OR col op 'v1' ... ; `incluyeNulos` adds "col is null"; `saltaBlancos` skips blank
// values after the first. The quote character inside a value is doubled. No values at all is a
// failure (std::invalid_argument), never a condition that every row meets.
std::string ArmaCondicionLista(const std::string& columna, const std::string& operador,
                               const std::vector<std::string>& valores, const std::string& conector,
                               const std::string& comilla, bool incluyeNulos, bool saltaBlancos);

} // namespace kvo
