#pragma once
#include <string>

namespace kvo {

class DB_Dll;

// The name of the configuration table for Cfg, CfgKVO and GrabaCfgKVO; the readers set it to
// "TA_CONFIGURACION" when it is blank, CargaConfiguracion to "ta_configuracion".
extern std::string gTablaConfiguracion;

// The value of one key of the configuration table, read from the main connection at every call:
// the row's VALOR (Null gives ""), one blank " " when no row has the key, "" when a failure ended
// the call. `ValorAux`, when given, receives the row's ValorAux ("" when no row has the key).
// Blanks around the key are ignored.
std::string Cfg(const std::string& Clave, std::string* ValorAux = nullptr);

// The same reading over another connection; failures show the standard error dialog named after
// `rutina` (4 reads again, 5 goes on with the next step, anything else gives "").
std::string readConfig(DB_Dll& db, const std::string& clave, std::string* valorAux, const std::string& rutina);

} // namespace kvo
