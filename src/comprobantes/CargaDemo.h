#pragma once
#include "comprobantes/ComprobantePrueba.h"
#include "vouchers/GrillasLayout.h"
#include <string>
#include <vector>

namespace kvo::comprobantes {

// The voucher being loaded from, and the voucher it becomes.
struct OrigenCarga {
    std::string tc = "NP";
    std::string id = "000900000045X";   // branch, number and letter; several separated by commas
    std::string complemento = "0";
    std::string proveedor;              // a purchase voucher: its supplier, in place of the complement
    bool compras = false;
    std::string destino = "FC";
    std::string letra;
    bool convertirMoneda = false;
};

// What the voucher grids do on the page "Comprobante de prueba": the grids laid out for a voucher
// type, stored vouchers loaded into them, an audit row, and the vouchers made from one. Each
// answers the lines it shows in the results.
class CargaDemo {
public:
    // Lays the grids out for a voucher type, emptied: a new voucher, without the last one's payments.
    static std::vector<std::string> disponer(ComprobantePrueba& c, const std::string& tc, const MedidorTexto& medidor);
    // Loads each voucher of `o` and adds it to the ones loaded before, as one voucher is made from
    // several; with none loaded yet, or for another destination, the grids are first laid out for
    // the destination. A voucher loaded already, one that does not exist and one of whose lines
    // none came are said.
    static std::vector<std::string> cargar(ComprobantePrueba& c, OrigenCarga& o, const MedidorTexto& medidor);
    static std::vector<std::string> registrar(const OrigenCarga& o, bool alta, bool modificacion);
    static std::vector<std::string> relacionados(const OrigenCarga& o);
    // The selection dialog for the source type (a purchase one narrowed to the supplier given); the
    // number chosen, or the ticked purchase orders separated by commas, or empty. Orders chosen
    // without a supplier give theirs when they share one; orders of several suppliers are refused.
    static std::string buscar(OrigenCarga& o);
    // The voucher numbers of a number box (several separated by commas), trimmed, blanks left out.
    static std::vector<std::string> numeros(const std::string& ids);
};

} // namespace kvo::comprobantes
