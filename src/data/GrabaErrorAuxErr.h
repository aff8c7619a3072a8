#pragma once
#include <string>

namespace kvo {

// Writes the AUX_ERR row of a failed statement batch on the main connection (after its rollback,
// so the row stays). An empty process name becomes the program's name, in the caller's variable
// too. A row that cannot be written is recorded in the error log instead; nothing is shown.
void GrabaErrorAuxErr(const std::string& sql, std::string& proceso, long nativo, const std::string& descripcion);

// The running program's name, without folder or extension.
const std::string& executableName();

} // namespace kvo
