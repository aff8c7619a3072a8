#pragma once
#include <string>

namespace kvo {
class ClsCmnCptes;
class GridModel;
}

namespace kvo::comprobantes {

// What "Grabar stock" posts: the page's articles as voucher `tc`, branch 0001, `numero` and the
// page's letter, from `deposito` (and into `destino`: a transfer), on day `fecha`. Batch mode
// gathers the statements first and runs them as one transaction.
struct PedidoStock {
    std::string tc = "RM";
    std::string numero;
    std::string letra;
    std::string deposito;
    std::string destino;
    std::string fecha;
    bool lote = false;
};

struct GrabacionStock {
    bool grabado = false;
    std::string comprobante;   // the voucher's branch, number and letter
    std::string mensaje;       // what the results box shows
};

GrabacionStock grabaStock(ClsCmnCptes& cmn, GridModel& articulos, const PedidoStock& pedido);

// The paged grid's SELECT of a voucher's stock movements.
std::string sentenciaMovimientosStock(const std::string& tc, const std::string& comprobante);
// The balances the voucher's movements left, as lines of text: each article's in each warehouse it
// moved, in its units and second unit, and those of the lots and serials it moved.
std::string saldosDelComprobante(const std::string& tc, const std::string& comprobante);
// The movements of the components vouchers ("PE") a posting of the voucher discharged.
std::string sentenciaInsumosStock(const std::string& tc, const std::string& comprobante);
// The lines of the voucher's stock entry.
std::string sentenciaAsientoStock(const std::string& tc, const std::string& comprobante);

} // namespace kvo::comprobantes
