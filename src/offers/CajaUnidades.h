#pragma once
#include <string>
#include <vector>

namespace kvo {

// What is wrong with the business units of an Insert as typed in their box ("1,2"): each a code of
// `codigos` (the units there are), separated by commas, none twice. Empty when nothing is; an
// empty box is the load button's to refuse.
std::string revisaUnidades(const std::string& texto, const std::vector<std::string>& codigos);

} // namespace kvo
