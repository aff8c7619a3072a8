#include "posting/AsientoStockTipo.h"
#include "app/SharedObjects.h"

namespace kvo {
namespace {

bool enLista(const std::string& tc, const std::vector<std::string>& lista)
{
    return gFunciones->EstaEnLista(tc, lista);
}

} // namespace

bool sinAsientoStock(int16_t TipoMov, const std::string& tc)
{
    if (TipoMov != 99 && enLista(tc, {"FC", "TK", "TKFC", "FP", "NC", "NCP", "ND"}))
        return true;
    return enLista(tc, {"FCC", "FPC", "NCC", "NCCP", "NDC"});
}

TipoAsientoStock tipoAsientoStock(int16_t TipoMov, const std::string& tc, bool grillaDif,
                                  const std::function<int16_t()>& signoStock)
{
    TipoAsientoStock t;
    auto configurado = [&](int columna, const char* clave, bool esDebito) {
        t.columnaCosto = columna;
        t.claveMotivo = grillaDif ? std::string() : std::string(clave);
        t.esDebito = grillaDif ? !esDebito : esDebito;
        return t;
    };
    switch (TipoMov) {
    case 1: return configurado(38, "MotivoStockRemito", true);
    case 2: return configurado(38, "MotivoStockComodato", true);
    case 3: return configurado(38, "MotivoStockTransferencias", true);
    case 4: return configurado(38, "MotivoStockTransferencias", false);
    case 5: return configurado(17, "MotivoStockRecepcionOC", false);
    case 99:
        t.costoMercaderia = true;
        if (enLista(tc, {"FC", "TK", "TKFC", "FP", "ND"}))
            t.esDebito = true;
        else if (enLista(tc, {"NC", "NCFP"}))
            t.esDebito = false;
        else
            t.genera = false;
        return t;
    default: break;
    }
    if (enLista(tc, {"RMC"}))
        return configurado(17, "MotivoStockRecepcionOC", false);
    if (enLista(tc, {"IR", "AJP", "SI"}))
        t.esDebito = false;
    else if (enLista(tc, {"VS", "AJN"}))
        t.esDebito = true;
    else
        t.esDebito = signoStock() != 1;
    return t;
}

} // namespace kvo
