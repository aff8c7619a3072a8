/*
 * Decides how a stock movement is booked in its stock entry, going by the movement type first and
 * the voucher type second. One function answers whether a voucher is barred from having an entry;
 * the other fills a single result and returns at the first match, trying the numbered movement
 * types, then the voucher lists, then the caller's sign callback. Neither calls the other, and
 * they share only the constant lists.
 */
#include "posting/AsientoStockTipo.h"
#include "app/SharedObjects.h"
#include <vector>

namespace kvo {
namespace {

bool enLista(const std::string& tc, const std::vector<std::string>& lista)
{
    return gFunciones->EstaEnLista(tc, lista);
}

// The voucher types of each kind, made once: an entry asks for every line.
const std::vector<std::string> kVentas{"FC", "TK", "TKFC", "FP", "NC", "NCP", "ND"};
const std::vector<std::string> kCompras{"FCC", "FPC", "NCC", "NCCP", "NDC"};
const std::vector<std::string> kCostoDebito{"FC", "TK", "TKFC", "FP", "ND"};
const std::vector<std::string> kCostoCredito{"NC", "NCFP"};
const std::vector<std::string> kRecepcion{"RMC"};
const std::vector<std::string> kEntradas{"IR", "AJP", "SI"};
const std::vector<std::string> kSalidas{"VS", "AJN"};

} // namespace

bool sinAsientoStock(int16_t TipoMov, const std::string& tc)
{
    if (TipoMov != 99 && enLista(tc, kVentas))
        return true;
    return enLista(tc, kCompras);
}

TipoAsientoStock tipoAsientoStock(int16_t TipoMov, const std::string& tc, bool grillaDif,
                                  const std::function<int16_t()>& signoStock)
{
    TipoAsientoStock t;
    // Fills t and returns a copy of it. On a Dif grid type 1 comes back with an empty motive key
    // and esDebito false instead of true.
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
    // Type 99 returns from here in each case, so its voucher types never reach the lists below or
    // signoStock; an "FCC", for one, comes back with genera false.
    case 99:
        t.costoMercaderia = true;
        if (enLista(tc, kCostoDebito))
            t.esDebito = true;
        else if (enLista(tc, kCostoCredito))
            t.esDebito = false;
        else
            t.genera = false;
        return t;
    default: break;
    }
    if (enLista(tc, kRecepcion))
        return configurado(17, "MotivoStockRecepcionOC", false);
    // From here on cost column 38 and the empty motive key stand as defaulted, and grillaDif has
    // no effect on the side.
    if (enLista(tc, kEntradas))
        t.esDebito = false;
    else if (enLista(tc, kSalidas))
        t.esDebito = true;
    else
        t.esDebito = signoStock() != 1;
    return t;
}

} // namespace kvo
