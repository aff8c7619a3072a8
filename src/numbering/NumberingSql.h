#pragma once
#include <string>

// The statements of the voucher numbering, bank and cheque services, with their spacing as the
// suite writes them. Every value quoted into a statement has its apostrophes doubled; the letters
// passed here are the validated ones (they name columns).
namespace kvo::numsql {

// A voucher type trimmed, at key width 4, ready to be quoted ("FC" -> "FC  ").
std::string claveTipo(const std::string& tc);

// ---- Book choice ----
std::string filtroLetra(const std::string& letra);
std::string filtroSucursal(const std::string& sucursal);
std::string sondeoSucursal(const std::string& tc, const std::string& filtro);
std::string talonarios(const std::string& tc, const std::string& filtro);
std::string talonariosUnidad(const std::string& tc, const std::string& unegocio, const std::string& filtro);
std::string talonariosTodos(const std::string& tc);

// ---- Validation and recording ----
std::string talonariosSucursal(const std::string& tc, const std::string& letra, const std::string& sucursalValor);
// The fallback table's books of the module and branch.
std::string talonariosSistemaSucursal(const std::string& tc, const std::string& sistema, const std::string& letra,
                                      const std::string& sucursalValor);
std::string talonarioActual(const std::string& tc, int talonario);
std::string talonarioParaGrabar(const std::string& tc, int talonario);
std::string talonarioSistema(const std::string& tc, const std::string& sistema, int talonario);
std::string talonariosTipo(const std::string& tc);
// The recording of a book's next number, in statement and direct form alike: one UPDATE that never
// moves the number back, so that a late statement cannot undo another workstation's advance. With
// a `sistema` it is the fallback row of TA_Comprobantes; a `fechaHora` (direct recording) is
// written into fechahora_modificacion.
std::string avanzaTalonario(const std::string& letra, const std::string& numero, const std::string& tc, int talonario,
                            const std::string& sistema = "", const std::string& fechaHora = "");
// CR LF, the control row of the number used, CR LF.
std::string filaControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                        const std::string& letra);

// ---- Next number and duplicate control (the type unchanged, not at key width) ----
std::string existeId(const std::string& tabla, const std::string& tc, const std::string& id);
std::string maximoId(const std::string& tabla, const std::string& tc, const std::string& sucursal,
                     const std::string& letra);
std::string maximoAsientos(const std::string& tc, const std::string& sucursal, const std::string& letra);
std::string maximoCompras(const std::string& tc, const std::string& sucursal, const std::string& letra);
std::string borraControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                         const std::string& letra);
std::string asientoComprobante(const std::string& tc, const std::string& sucursal, const std::string& numero,
                               const std::string& letra, const std::string& cuenta, bool sinBloqueo);
std::string stockExisteId(const std::string& tc, const std::string& id);
std::string stockMaximoId(const std::string& tc, const std::string& sucursal, const std::string& letra);

// ---- Means-of-payment accounts ----
std::string cuentasMedioDePago();

// ---- Registers and entry numbers ----
std::string subdiarioComprobante(const std::string& tc);
std::string subdiario(const std::string& codigo);
// `mes` and `periodo` are the texts as the statement shows them.
std::string proximoAsiento(const std::string& mes, const std::string& periodo, const std::string& tipoReg);

// ---- Banks and cheques ----
std::string chequerasDeCuenta(const std::string& cuenta);
std::string chequerasDeCuentaBanco(const std::string& cuenta);
std::string chequerasDeBanco(const std::string& idBanco);
std::string chequerasBancoSerie(const std::string& idBanco, const std::string& serie);
std::string chequerasBanco(const std::string& idBanco);
std::string chequeFirmado(const std::string& cuenta, const std::string& nroComprobanteBancario);
// The cheques issued on the account whose identity begins with the series and "-".
std::string chequesFirmadosSerie(const std::string& cuenta, const std::string& serie);
// The bank's cheques in portfolio whose identity begins with the series and "-".
std::string chequesEnCarteraSerie(const std::string& idBanco, const std::string& serie);
// The totals dialog reads the cheque it adds to a payment row without taking locks.
std::string chequeEnCartera(const std::string& idBanco, const std::string& nroComprobanteBancario,
                            bool sinBloqueo = false);

} // namespace kvo::numsql
