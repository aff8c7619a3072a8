#pragma once
#include "platform/Variant.h"
#include <span>
#include <string>

namespace kvo {

class DB_Dll;
namespace ado {
class Connection;
class Recordset;
}

// Opens `rs` on the statement through `db`, its values bound to the markers: forward-only and
// read-only, or dynamic with optimistic locking when the caller edits rows. AbrirRecordset tells
// the user of a failed open and leaves the recordset closed; this raises the closed-object error
// then, so that the caller's step fails there instead of reading a closed recordset.
void abreConsulta(DB_Dll& db, const std::string& sql, std::span<const Variant> valores, ado::Recordset& rs,
                  bool soloLectura = true, ado::Connection* conexion = nullptr);

// The same on the main connection gDB, forward-only and read-only.
void abreConsulta(const std::string& sql, ado::Recordset& rs);
void abreConsulta(const std::string& sql, std::span<const Variant> valores, ado::Recordset& rs);

} // namespace kvo
