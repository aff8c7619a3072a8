/*
 * Finds the vouchers and charges tied to a voucher or an account, and lets the user pick a voucher
 * in a dialog. The texts under sentencias build the SQL, and the public functions open them
 * through gDB and reduce the rows to a yes or no or an Amount. The picking goes through a
 * replaceable factory, so this code needs no knowledge of the window: the factory has to be
 * installed before ConsultaComprobante can offer a choice.
 */
#include "vouchers/ConsultasComprobante.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

// The static is built on first use, so the factory can also be installed while other globals are
// still being initialised.
FabricaSeleccion& fabrica()
{
    static FabricaSeleccion f;
    return f;
}

// Apostrophes are doubled last, so that FormatoClave works on the real characters of the type and
// not on the escaped text.
std::string tipoOrigen(const std::string& tc)
{
    return sqltext::doubled(gFunciones->FormatoClave(Variant(std::string(recorta(tc))), 4));
}

// What answers when no selection dialog is installed: nothing chosen.
class SinSeleccion : public SeleccionComprobantes {
public:
    void execModal() override {}
};

std::string trimmed(const std::string& s) { return sqltext::doubled(recorta(s)); }

} // namespace

void setFabricaSeleccion(FabricaSeleccion f)
{
    fabrica() = std::move(f);
}

namespace sentencias {

std::string relacionados(const std::string& tc, const std::string& SucNroLetra, const std::string& Complemento,
                         bool TenerEnCuentaAnulados)
{
    std::string sql = "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = '" + tipoOrigen(tc) +
                      "' AND COMPROBANTEORIGEN = '" + trimmed(SucNroLetra) + "' AND COMPLEMENTOORIGEN = '" +
                      sqltext::doubled(Complemento) + "' ";
    if (!TenerEnCuentaAnulados)
        sql += " AND ANULADA = 0";
    return sql;
}

std::string asociados(const std::string& tc, const std::string& SucNroLetra)
{
    return "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = '" + tipoOrigen(tc) +
           "' AND COMPROBANTEORIGEN = '" + trimmed(SucNroLetra) + "' AND ANULADA = 0";
}

// A SUM without GROUP BY returns one row even when no charge matches, with a Null in it.
// ImporteCargosReales can therefore read the field without testing Eof.
std::string cargosReales(const std::string& Cuenta)
{
    return "SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = '" + trimmed(Cuenta) + "'";
}

} // namespace sentencias

void ConsultaComprobante(const std::string& tc, std::string& Respuesta, const std::optional<std::string>& Filtro,
                         std::string* IdComplemento, std::string* Proveedor)
{
    std::unique_ptr<SeleccionComprobantes> dialogo;
    runSteps({[&] {
                  if (fabrica())
                      dialogo = fabrica()();
                  if (!dialogo) {
                      ui().msgBox("La selección de comprobantes no está disponible.", mb::OkOnly | mb::Information,
                                  "Aviso al Operador");
                      dialogo = std::make_unique<SinSeleccion>();
                      return;
                  }
                  dialogo->tc = tc;
                  dialogo->Filtro = Filtro.value_or(std::string());
                  dialogo->NroComprobante.clear();
                  ui().showModal(*dialogo);
              },
              [&] {
                  Respuesta = dialogo->NroComprobante;
                  if (IdComplemento)
                      *IdComplemento = dialogo->IdComplemento;
                  if (Proveedor)
                      *Proveedor = dialogo->Proveedor;
              }},
             tratamientoErrores("ConsultaComprobante"));
}

bool EstaRelacionadoAOtroComprobante(const std::string& tc, const std::string& SucNroLetra,
                                     const std::string& Complemento, bool TenerEnCuentaAnulados)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::relacionados(tc, SucNroLetra, Complemento, TenerEnCuentaAnulados), rs);
    return !rs.Eof();
}

Amount ObtieneImporteCptesAsociados(const std::string& tc, const std::string& SucNroLetra)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::asociados(tc, SucNroLetra), rs);
    Amount total;
    for (; !rs.Eof(); rs.MoveNext())
        total = total + gFunciones->TextoAMoneda(gFunciones->ValorCampo(rs.Fields("Importe").Value()));
    return total;
}

Amount ImporteCargosReales(const std::string& Cuenta)
{
    // Declared outside the steps: if opening or reading fails, the default Amount is what the
    // function returns.
    Amount importe;
    ado::Recordset rs;
    runSteps({[&] { gDB->AbrirRecordset(sentencias::cargosReales(Cuenta), rs); },
              [&] { importe = gFunciones->TextoAMoneda(gFunciones->ValorCampo(rs.Fields("Importe").Value())); }},
             tratamientoErrores("ImporteCargosReales@"));
    return importe;
}

void ControlDeCargosReales(VentanaCargosReales& ventana, const std::string& Cliente, const std::string& Matricula)
{
    ventana.Cliente = Cliente;
    ventana.Matricula = Matricula;
    ui().showModal(ventana);
}

} // namespace kvo
