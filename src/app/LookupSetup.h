#pragma once
#include <functional>
#include <string>

namespace kvo {

// The lookup service's part of the start-up (its connection text, the masks file in the program
// folder, created when missing). The lookup library registers it; until then the start-up has
// nothing to set up there.
using LookupSetup = std::function<void(const std::string& rutaPrograma)>;
void setLookupSetup(LookupSetup setup);

// Runs the registered set-up, if any.
void preparaServicioConsultas(const std::string& rutaPrograma);

} // namespace kvo
