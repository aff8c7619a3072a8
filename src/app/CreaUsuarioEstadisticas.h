#pragma once
#include <string>

namespace kvo {

class DB_Dll;

// Makes sure the statistics login exists (SQL Server) or the statistics user (Oracle), through
// `Conexion` (the main connection when null), with no more rights than reading and writing its own
// database. Nothing to do on the embedded engine, which has no logins, nor without a password set.
// When the statistics database does not exist, CreaBaseEstadisticas writes its creation script.
void CreaUsuarioEstadisticas(const std::string& NombreBase, const std::string& NombreLogin,
                             const std::string& ClaveLogin, DB_Dll* Conexion = nullptr);

// Writes CDB7.SQL (the statistics database, for an administrator to run; no password in it,
// readable by its owner only) into the temporary folder, hands it and the installation's
// completokvoe.sql to ProcesaArchivoScript, and opens the statistics connection again. False when
// completokvoe.sql is missing or the connection did not open.
bool CreaBaseEstadisticas(const std::string& TextoServidor, const std::string& NombreLogin,
                          const std::string& ClaveLogin, const std::string& NombreBase);

// Receives a script to run; the program runs none of them itself.
void ProcesaArchivoScript(const std::string& RutaScript);

} // namespace kvo
