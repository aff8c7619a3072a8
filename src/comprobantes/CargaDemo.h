#pragma once
#include "comprobantes/ComprobantePrueba.h"
#include "vouchers/GrillasLayout.h"
#include <string>
#include <vector>

namespace kvo::comprobantes {

// The voucher being loaded from, and the voucher it becomes.
struct OrigenCarga {
    std::string tc = "NP";
    std::string id = "000900000045X";   // branch, number and letter
    std::string complemento = "0";
    std::string proveedor;              // a purchase voucher: its supplier, in place of the complement
    bool compras = false;
    std::string destino = "FC";
    std::string letra;
    bool convertirMoneda = false;
};

// What the voucher grids do on the page "Comprobante de prueba": the grids laid out for a voucher
// type, a stored voucher loaded into them, an audit row, and the vouchers made from one. Each
// answers the lines it shows in the results.
class CargaDemo {
public:
    static std::vector<std::string> disponer(ComprobantePrueba& c, const std::string& tc, const MedidorTexto& medidor);
    static std::vector<std::string> cargar(ComprobantePrueba& c, OrigenCarga& o, const MedidorTexto& medidor);
    static std::vector<std::string> registrar(const OrigenCarga& o, bool alta, bool modificacion);
    static std::vector<std::string> relacionados(const OrigenCarga& o);
    // The selection dialog for the source type; the number chosen, or empty.
    static std::string buscar(OrigenCarga& o);
};

} // namespace kvo::comprobantes
