#pragma once
#include "platform/Amount.h"
#include "platform/UiService.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvo {

// The voucher selection dialog as its caller drives it: the caller sets tc (the type or mode word,
// "RM/PENDIENTES"), Filtro (an SQL condition, empty for none) and an empty NroComprobante, shows it
// modally, then reads NroComprobante (empty: nothing chosen), IdComplemento and Proveedor.
class SeleccionComprobantes : public ModalDialog {
public:
    std::string dialogName() const override { return "FrmConsComprobantes"; }

    std::string tc;
    std::string Filtro;
    std::string NroComprobante;
    std::string IdComplemento;
    std::string Proveedor;
};

// Makes a fresh selection dialog for each call; the dialog's library installs it. Without one
// (none installed, or it makes none), the selection says it is not available and answers empty.
using FabricaSeleccion = std::function<std::unique_ptr<SeleccionComprobantes>()>;
void setFabricaSeleccion(FabricaSeleccion fabrica);

// The charges-control window a program hands over: it is given the customer and the licence
// plate, then shown modally.
class VentanaCargosReales : public ModalDialog {
public:
    std::string Cliente;
    std::string Matricula;
};

// The texts of the related-voucher queries (values quoted, their apostrophes doubled).
namespace sentencias {
std::string relacionados(const std::string& tc, const std::string& SucNroLetra, const std::string& Complemento,
                         bool TenerEnCuentaAnulados);
std::string asociados(const std::string& tc, const std::string& SucNroLetra);
std::string cargosReales(const std::string& Cuenta);
} // namespace sentencias

// Lets the user pick a voucher; the outputs are overwritten (empty when nothing was chosen).
void ConsultaComprobante(const std::string& tc, std::string& Respuesta, const std::optional<std::string>& Filtro,
                         std::string* IdComplemento, std::string* Proveedor);
// Whether some voucher (not annulled, unless asked) was originated by this one and complement.
bool EstaRelacionadoAOtroComprobante(const std::string& tc, const std::string& SucNroLetra,
                                     const std::string& Complemento, bool TenerEnCuentaAnulados);
// The amounts of the vouchers originated by this one, whatever their complement, annulled ones
// left out; a Null amount counts 0.
Amount ObtieneImporteCptesAsociados(const std::string& tc, const std::string& SucNroLetra);
// The balance of the real charges applied to an account (0 when it has none).
Amount ImporteCargosReales(const std::string& Cuenta);
// Shows the caller's charges-control window for one customer.
void ControlDeCargosReales(VentanaCargosReales& ventana, const std::string& Cliente, const std::string& Matricula);

} // namespace kvo
