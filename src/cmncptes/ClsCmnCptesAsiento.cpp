// The stock accounting entry of the common voucher object.
#include "cmncptes/ClsCmnCptes.h"
#include "posting/AsientoStock.h"

namespace kvo {

// Passes on the object's own mAsientoStock, which is how a call for a single row can add to the
// entry of the earlier ones. The callback looks up a voucher type's sign with LibroIVA false, so
// it is the stock sign and not the VAT-book one.
std::string ClsCmnCptes::GeneraAsientoStock(GridModel& Grid, std::string& eMotivoStock, std::string& tc,
                                            std::string& Suc, std::string& Nro, std::string& Letra,
                                            const std::string& Fecha, bool& EsDebito, int16_t TipoMov,
                                            int32_t SoloRegistro, int16_t* Secuencia)
{
    // Without a Secuencia the lines are numbered from 1, and the number after the last is dropped
    // with this local.
    int16_t primera = 1;
    return textoAsiento(generaAsientoStock(mAsientoStock, mAsientosXStock, Grid, eMotivoStock, tc, Suc, Nro, Letra, Fecha,
                              EsDebito, TipoMov, SoloRegistro, Secuencia ? *Secuencia : primera,
                              [this](const std::string& t) { return ObtieneSignoComprobante(t, false); }));
}

} // namespace kvo
