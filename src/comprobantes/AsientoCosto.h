#pragma once
#include <string>

namespace kvo {
class ClsCmnCptes;
class GridModel;
}

namespace kvo::comprobantes {

// The cost-of-goods-sold entry of the page's voucher taken as the invoice "FC" `sucursal`,
// `numero`, `letra` of sale motive `motivo` on day `fecha` (day first): its statements built by the
// stock entry and run as one transaction.
struct AsientoCosto {
    bool grabado = false;
    std::string cpteOrigen;   // the invoice's branch, number and letter
    std::string mensaje;      // what the results box shows
};
AsientoCosto grabaAsientoDeCosto(ClsCmnCptes& cmn, GridModel& articulos, const std::string& sucursal,
                                 const std::string& numero, const std::string& letra, const std::string& motivo,
                                 const std::string& fecha);

// The paged grid's SELECT of the cost entry lines of an invoice.
std::string sentenciaAsientoDeCosto(const std::string& cpteOrigen);

} // namespace kvo::comprobantes
