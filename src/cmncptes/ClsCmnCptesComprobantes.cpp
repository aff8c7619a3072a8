// The entry-grid, audit and related-voucher operations of the common voucher object.
#include "cmncptes/ClsCmnCptes.h"
#include "vouchers/Auditoria.h"
#include "vouchers/CargaComprobante.h"
#include "vouchers/ConsultasComprobante.h"
#include "vouchers/GrillasLayout.h"

namespace kvo {

// Gives callers of ClsCmnCptes the grid set-up, audit, voucher query and real-charge operations as
// members, each body a single call to the kvo function of the same name. The kvo:: prefix is
// essential: inside a member the bare name finds the member itself first, so a plain call with the
// same arguments would recurse without end. Arguments go through unchecked, null pointers
// included, and results come back untouched. Object state enters in one place,
// AsignarDatosComprobante, which is also the one method here that is not const.
void ClsCmnCptes::InicializaGrids(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                                  TextBox* TxtEdit, TextBox* txtEdit2, TextBox* txtEdit3,
                                  const std::function<int(const std::string&)>& Obj, const std::string& tc,
                                  GridModel* MSFlexGrid4) const
{
    // MSFlexGrid4 travels last, after tc, apart from the other three grids. All four share one
    // pointer type, so a swapped pair would still compile.
    kvo::InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, TxtEdit, txtEdit2, txtEdit3, Obj, tc, MSFlexGrid4);
}

void ClsCmnCptes::TextPropiedades(TextBox& Texto, int Columna) const
{
    kvo::TextPropiedades(Texto, Columna);
}

bool ClsCmnCptes::ActualizaBuchon(const std::string& tc, const std::string& SucNroLetra,
                                  const std::string& IdComplemento, bool lEsAlta, bool lEsModificacion,
                                  bool GeneraSentencia, std::string* SentenciaSQL, const std::string& NroAsiento) const
{
    // Three bools stand side by side here, so their order is the only thing that tells an addition
    // from a modification or a request for the statement.
    return kvo::ActualizaBuchon(tc, SucNroLetra, IdComplemento, lEsAlta, lEsModificacion, GeneraSentencia,
                                SentenciaSQL, NroAsiento);
}

void ClsCmnCptes::ConsultaComprobante(const std::string& tc, std::string& Respuesta,
                                      const std::optional<std::string>& Filtro, std::string* IdComplemento,
                                      std::string* Proveedor) const
{
    // Filtro stays an optional all the way, which keeps "no filter given" distinct from an empty
    // filter text.
    kvo::ConsultaComprobante(tc, Respuesta, Filtro, IdComplemento, Proveedor);
}

bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const std::string& tc, const std::string& SucNroLetra,
                                                  const std::string& Complemento, bool TenerEnCuentaAnulados) const
{
    return kvo::EstaRelacionadoAOtroComprobante(tc, SucNroLetra, Complemento, TenerEnCuentaAnulados);
}

Amount ClsCmnCptes::ObtieneImporteCptesAsociados(const std::string& tc, const std::string& SucNroLetra) const
{
    return kvo::ObtieneImporteCptesAsociados(tc, SucNroLetra);
}

Amount ClsCmnCptes::ImporteCargosReales(const std::string& Cuenta) const
{
    return kvo::ImporteCargosReales(Cuenta);
}

void ClsCmnCptes::ControlDeCargosReales(VentanaCargosReales& FrmCtrlCargosReales, const std::string& Cliente,
                                        const std::string& Matricula) const
{
    kvo::ControlDeCargosReales(FrmCtrlCargosReales, Cliente, Matricula);
}

double ClsCmnCptes::CantRepartoPend(const std::string& tc, const std::string& SucNroLetra,
                                    const std::string& IdArticulo) const
{
    return kvo::CantRepartoPend(tc, SucNroLetra, IdArticulo);
}

void ClsCmnCptes::AsignarDatosComprobante(const std::string& tc, const std::string& SucNroLetra,
                                          const std::string& IdComplemento, GridModel& MSFlexGrid1,
                                          GridModel& MSFlexGrid2, GridModel& MSFlexGrid3, ParametrosCarga& opciones)
{
    // The object's NPP_Cliente and NPP_IDCpte go ahead of the caller's arguments, so the outcome
    // can depend on what the object holds at the time of the call.
    kvo::AsignarDatosComprobante(NPP_Cliente, NPP_IDCpte, tc, SucNroLetra, IdComplemento, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3,
                                 opciones);
}

} // namespace kvo
