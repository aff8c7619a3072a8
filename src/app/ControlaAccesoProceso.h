#pragma once
#include <string>
#include <string_view>

namespace kvo {

// The last step of the start-up: the logged user must hold a task whose menu entry runs this
// program. A refused user is told so and the program ends there (startupHooks().endProgram;
// false comes back only under a test's hook); otherwise the session row goes into
// Control_Acceso and gIdControlAcceso keeps the identity of that very insert. `NombreProceso`
// empty: the program's own executable name.
bool ControlaAccesoProceso(const std::string& NombreProceso = {});

// At shutdown: the exit time into this run's session row; a failure is shown to the user.
void RegistraEgresoAcceso();

// Whether a menu entry's process text names the program: its items (runs of letters, digits, "_",
// "-", "." and "$") compared whole with the name, without regard to case, a trailing ".EXE" of an
// item ignored. "FACTURA2" or "XINSERTOS" never names "INSERTOS".
bool procesoNombraPrograma(std::string_view proceso, std::string_view nombre);

// The query of the user's tasks with their menu entries.
std::string sentenciaTareasUsuario(const std::string& usuario);

} // namespace kvo
