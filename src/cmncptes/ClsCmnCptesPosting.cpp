// The stock posting operations of the common voucher object.
#include "cmncptes/ClsCmnCptes.h"
#include "posting/ActualizaStock.h"
#include "posting/ItemsLinea.h"
#include "posting/SignoComprobante.h"

namespace kvo {

// Passes posting work to the kvo functions of the same names, adding what the object holds:
// DebitoProveedor for the voucher sign, and five members for the stock posting.
int16_t ClsCmnCptes::ObtieneSignoComprobante(const std::string& tc, bool LibroIVA) const
{
    return kvo::ObtieneSignoComprobante(tc, LibroIVA, DebitoProveedor);
}

bool ClsCmnCptes::TieneSPNL(const std::string& Tcp, const std::string& IdCptep) const
{
    return kvo::TieneSPNL(Tcp, IdCptep);
}

std::string ClsCmnCptes::ObtieneLoteAutomatico() const
{
    return kvo::ObtieneLoteAutomatico();
}

void ClsCmnCptes::ActualizaStock(GridModel& MSFlexGrid2, ParametrosActualizaStock& p)
{
    // Filled by position, so the order must follow the fields of ComunPosting.
    const ComunPosting comun{mAsientoStock, mAsientosXStock, mAlicuotaIVA, gLenDesc, DebitoProveedor};
    kvo::ActualizaStock(comun, MSFlexGrid2, p);
}

} // namespace kvo
