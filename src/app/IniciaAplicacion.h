#pragma once
#include <string>

namespace kvo {

// The start-up, run once from the main window's load before anything else: command text (or
// MAINMNU.INI), main connection (with the login dialog when values are missing), statistics
// connection, report connection text, configuration, and the access check with its session row.
// `Comando` empty: the program's own command line. `ConnString` empty: the connection text is built
// from the values. Returns false when the program must end (no connection, access refused, or a
// failure before the access check, which is never skipped); the window then closes without its
// unload and nothing else runs.
bool IniciaAplicacion(bool DesdeIni = false, const std::string& Comando = {}, const std::string& ConnString = {},
                      long lCursor = 3);

// The shutdown, run by the main window's unload: the exit time into the session row, then the
// shared objects released in their order.
void FinalizaAplicacion();

// The bare server name: after the first "/", before the first ":" (tcp/SRV01:1433 gives SRV01).
std::string ObtieneNombreServidor(const std::string& TextoServidor);

// This workstation's section of MAINMNU.INI: machine and login name upper-cased, joined by "|",
// cut to 50 characters when longer.
std::string seccionIni(const std::string& nombrePC, const std::string& usuarioRed);

// The command text built from the connection values of MAINMNU.INI.
std::string comandoDesdeIni(const std::string& nombrePC, const std::string& usuarioRed);

} // namespace kvo
