#pragma once
#include <string>
#include <vector>

namespace kvo {

// What is wrong with the business units of an Insert as typed in their box ("1,2"): each a code of
// `codigos` (the units there are), separated by commas, none twice. Empty when nothing is; an
// empty box is the load button's to refuse.
std::string revisaUnidades(const std::string& texto, const std::vector<std::string>& codigos);

// The positions (from 1, in the order of `codigos`) of the units the box's text names: the stored
// quantity column of each. An empty text (an Insert stored without its units row) names them all.
std::vector<int> posicionesDeUnidades(const std::string& texto, const std::vector<std::string>& codigos);

} // namespace kvo
