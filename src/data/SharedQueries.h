#pragma once
#include "data/ado/Recordset.h"
#include "platform/DateTime.h"
#include "platform/Variant.h"
#include <string>

namespace kvo {

// Existence and value queries of the shared module, over the main connection gDB.

// Whether the query yields a row (the column trimmed, the text value as given). A failure is put to
// the user (Abort, Retry, Ignore); `Fallo`, when given, tells a failed query from a missing row.
bool ExisteRegistro(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                    ado::Recordset* lrcs, const Variant& Tipodato, const std::string& Condicion, bool SoloLectura,
                    bool* Fallo = nullptr);

// Finds an account by its code or its alternative code; `Cuenta` becomes the account's code when
// found by the alternative one, and `EsCodigoOpcional` becomes true when only that one matched.
// `lrcs` is left open on the last query. A query that fails raises DbException to the caller.
bool ExisteCuentaContable(std::string& Cuenta, ado::Recordset& lrcs, bool SoloLectura, bool& EsCodigoOpcional);

// The server's date and time to the second. When the server gives none (or cannot be asked): the
// configured FECHAOPERHASTA when UTILIZARFECHADIA is set and it holds a date, else the
// workstation's. Never fails.
DateTime ObtieneFechaServidor();

} // namespace kvo
