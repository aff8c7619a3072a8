/*
 * Opens recordsets through DB_Dll and raises an exception when one does not end up open. The
 * shorter overloads dereference gDB, which must already be set.
 */
#include "data/AbreConsulta.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/DbException.h"
#include "data/ado/Recordset.h"

namespace kvo {

void abreConsulta(DB_Dll& db, const std::string& sql, std::span<const Variant> valores, ado::Recordset& rs,
                  bool soloLectura, ado::Connection* conexion)
{
    db.AbrirRecordset(sql, valores, rs, conexion, soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                      soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic);
    // Any state other than open raises, so a caller that gets past this call can read `rs` at
    // once.
    if (rs.State() != ado::adStateOpen)
        throw ado::DbException::ado(ado::adErrObjectClosed);
}

void abreConsulta(const std::string& sql, ado::Recordset& rs)
{
    abreConsulta(*gDB, sql, {}, rs);
}

void abreConsulta(const std::string& sql, std::span<const Variant> valores, ado::Recordset& rs)
{
    abreConsulta(*gDB, sql, valores, rs);
}

} // namespace kvo
