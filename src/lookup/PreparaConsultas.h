#pragma once
#include <string>

namespace kvo {

// The lookup service's set-up at start-up: the main connection's text, the masks on, the
// masks file in the program folder, written with its default records when no ordinary file of
// that name is there. A masks file that cannot be written is reported and the start-up goes
// on: lookups then show each table's own columns.
void PreparaConsultas(const std::string& rutaPrograma);

} // namespace kvo
