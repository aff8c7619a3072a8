#pragma once
#include <string>

namespace kvo {

// Loads the configuration session values (data/ConfigValues.h and the focus colours) from
// TA_CONFIGURACION and the logged user's ta_usuarios row. Run once by the start-up. A step that
// fails is skipped and its value keeps what it had; Cfg shows its own error dialog.
// `RutaPrograma`: the program folder with its trailing separator.
void CargaConfiguracion(const std::string& RutaPrograma);

// The query of the logged user's row.
std::string sentenciaUsuario(const std::string& usuario);

} // namespace kvo
