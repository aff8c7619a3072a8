#include "offers/CuentaLeida.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"

namespace kvo {

std::optional<int64_t> cuentaLeida(const std::string& sql, const char* campo, std::span<const Variant> valores)
{
    std::optional<int64_t> cuenta;
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, valores, rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        cuenta = gFunciones->ValorCampo(rs.Fields(campo).Value()).toInt();
    gDB->CierraRecordset(rs);
    return cuenta;
}

} // namespace kvo
