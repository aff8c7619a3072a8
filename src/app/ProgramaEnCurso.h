#pragma once
#include <string>
#include <vector>

namespace kvo {

// Whether the running program is one of the executables named (without regard to case; a name may
// carry its ".exe").
bool esProgramaEnCurso(const std::vector<std::string>& nombres);

} // namespace kvo
