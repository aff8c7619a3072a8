#pragma once
#include "data/Consulta.h"
#include "platform/Amount.h"
#include "platform/Variant.h"
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The value a finished SQL literal of the posting stands for, when binding it gives the row and
// the comparisons the literal gives: text between apostrophes (inner ones undoubled), NULL in any
// case, or a plain number (whole, or with up to four decimals after a point, as amounts are
// written). Anything else gives nothing and stays written in.
std::optional<Variant> valorDeLiteral(std::string_view literal);

// The movement's date column, whose value stays written in.
bool esColumnaFecha(std::string_view campo);

// What a prepared literal reads as, without blanks around: the text between apostrophes, NULL as
// empty, anything else as written.
std::string textoDeLiteral(std::string_view literal);

// A quantity as the posting's messages tell it.
std::string cantidadMensaje(Amount a);

// Appends the literal to the statement: a "?" bound to its value, or the literal as it stands.
void agregaLiteral(Consulta& consulta, const std::string& literal);

} // namespace kvo
