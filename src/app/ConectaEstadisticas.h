#pragma once
#include "platform/Variant.h"
#include <string>

namespace kvo {

// The statistics database, fixed for the whole suite; its login has the same name.
inline constexpr const char* kBaseEstadisticas = "KVO_ESTADISTICAS";

// Opens the statistics connection (gDBEstadisticas) as the statistics login, after making sure the
// login exists, and sets gTimeOut from its TimeOut setting (360 when it holds no positive number).
// Never stops the start-up and shows nothing: a step that fails is skipped.
void ConectaEstadisticas();

// The value of one key of the statistics database's configuration table, as Cfg.
std::string CfgKVO(const std::string& Clave, std::string* ValorAux = nullptr);

// Writes one row of the statistics configuration table: the key's row updated, or added when
// missing. The key is stored trimmed and upper-cased; an empty `ValorAux` leaves that column alone.
// Shows nothing; a failure writes nothing.
void GrabaCfgKVO(const std::string& Clave, const Variant& Valor, const std::string& ValorAux, bool PoliticaNegocio,
                 const std::string& Grupo, bool RecortaValor);

// The statistics database's name as the connection takes it: the name itself on a server; on the
// embedded engine the file "KVO_ESTADISTICAS.db" beside the main database file `baseDatos`.
std::string baseEstadisticasPara(const std::string& servidorPrincipal, const std::string& connStringPrincipal,
                                 const std::string& baseDatos);

// Whether a connection text (as DB_Dll keeps it) opens the embedded engine, which has no logins.
bool motorEmbebido(const std::string& connString);

} // namespace kvo
