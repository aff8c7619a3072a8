/*
 * Numbers a receipt from the customer's account and serves the totals dialog small lookups in the
 * configuration and the chart of accounts. Numbering goes from account to VAT condition, from
 * there to letter, and from letter to branch and number, so each stage needs the result of the one
 * before. Database and numbering work runs as steps under runSteps with an error handler named for
 * the routine. The discount methods only forward to the shared percentage functions.
 */
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ErrorResume.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/Letra.h"
#include "numbering/ProximoNumero.h"
#include "platform/ClsCamposForm.h"
#include "platform/UiService.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/PercentAmounts.h"
#include <algorithm>

namespace kvo {

// Columns before Desde keep their text, and a Desde at or past the last column clears nothing.
void FrmMvVentasTotales::BlanqueaFila(GridModel& MsFlexGrid, int Fila, int Desde)
{
    for (int c = Desde; c < MsFlexGrid.Cols(); ++c)
        MsFlexGrid.setTextMatrix(Fila, c, "");
}

bool FrmMvVentasTotales::AsignarNumeroComprobante(std::vector<TextBox>& recibo)
{
    // Gives a pointer into recibo, or null when the form has no such field, so recibo must not be
    // resized while one is in use.
    const auto campo = [&](const char* dataField) -> TextBox* {
        const int i = gCamposForm->IndiceCampo(dataField, recibo);
        return i < 0 ? nullptr : &recibo[i];
    };
    const TextBox* cuentaCampo = campo("CABCUENTA");
    const std::string cuenta(recorta(cuentaCampo ? cuentaCampo->Text : std::string()));
    // The letter follows the customer's VAT condition: without one there is no letter to number.
    if (cuenta.empty()) {
        ui().msgBox("Debe informar la Cuenta del Cliente para numerar el Recibo", mb::OkOnly + mb::Exclamation,
                    "Aviso al Operador");
        return false;
    }
    std::string condEmpresa, condCliente, letra, sucursal, numero;
    const auto errores = tratamientoErrores("AsignarNumeroComprobante");
    if (!runSteps({[&] { condEmpresa = Cfg("CONDIVA"); },
                   [&] { condCliente = gDB->DatosTabla("MA_CUENTASADIC", cuenta, "IVA").toText(); }},
                  errores))
        return false;
    // An account whose condition is missing or blank stops here, before the numbering is asked for
    // anything.
    if (recorta(condCliente).empty()) {
        ui().msgBox("La Cuenta " + cuenta + " no tiene Condición de IVA: no se puede numerar el Recibo",
                    mb::OkOnly + mb::Exclamation, "Aviso al Operador");
        return false;
    }
    bool modificaNumeracion = false, numerado = false;
    const bool completo = runSteps(
        {[&] { letra = ast::ObtieneLetraComprobante(condEmpresa, condCliente); },
         [&] {
             numerado = ast::Obtener_Nro_Comprobante(FNTC(), sucursal, numero, letra, modificaNumeracion, true, "", "");
         },
         [&] {
             // No number proposed (the numbering said why): the receipt keeps what it showed.
             if (!numerado)
                 return;
             const ClsFunciones& fn = *gFunciones;
             if (TextBox* t = campo("SUCURSAL"))
                 t->Text = rellenaCeros(fn.TextoAEntero(sucursal), 4);
             // Going through an integer first drops any zeros or blanks the numbering returned, so
             // the padding to 4 digits here and 8 below starts from the bare value.
             if (TextBox* t = campo("NUMERO"))
                 t->Text = rellenaCeros(fn.TextoAEntero(numero), 8);
             if (TextBox* t = campo("LETRA"))
                 t->Text = std::string(recorta(letra));
         }},
        errores);
    // Both are needed: the steps can all finish without a number, and a number can be obtained
    // while writing it to the fields fails.
    return completo && numerado;
}

std::string FrmMvVentasTotales::ObtieneEQCpteCont(const std::string& tc)
{
    // The type is matched trimmed and in any case, but the key is built from the list's spelling:
    // " fc " reads EQU_FC. Any type outside the four gives an empty text.
    const std::string_view t = recorta(tc);
    for (const char* tipo : {"FC", "NC", "ND", "CB"})
        if (igualSinMayusculas(t, tipo))
            return std::string(recorta(Cfg(std::string("EQU_") + tipo)));
    return {};
}

std::string FrmMvVentasTotales::ObtieneTipoRegCont() { return Cfg("TIPOREGFACTURACION"); }

std::string FrmMvVentasTotales::NumerarEnBaseA(const std::string& tc) { return ast::ObtieneTCNumeracion(tc); }

bool FrmMvVentasTotales::EsBiendeUso(const std::string& QueCuenta, std::string* CDAcum, std::string* CdEjer)
{
    std::string codigo = QueCuenta;
    // NUL characters go before the trim, so that blanks standing in front of them become trailing
    // and are trimmed too.
    codigo.erase(std::remove(codigo.begin(), codigo.end(), '\0'), codigo.end());
    codigo = std::string(recorta(codigo));
    bool bien = false;
    std::string acum, ejer;
    ado::Recordset rs;
    runSteps({[&] {
                  gDB->AbrirRecordset("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM MA_CUENTAS "
                                      "WHERE CODIGO = "
                                          + sqltext::quoted(codigo),
                                      rs);
              },
              [&] {
                  // The open state is tested before Eof because the previous step may have failed.
                  // With no open recordset or no row, the result stays false and both codes empty.
                  if (rs.State() != ado::adStateOpen || rs.Eof())
                      return;
                  bien = rs.Fields("BIENES").Value().toBool();
                  acum = rs.Fields("Codigo_Deprec_Acumulada").Value().toText();
                  ejer = rs.Fields("Codigo_Deprec_Ejercicio").Value().toText();
              }},
             tratamientoErrores("UsaBienesDeUso"));
    gDB->CierraRecordset(rs);
    // Either pointer may be null. One that is given is overwritten even when the account is not
    // found, with an empty text.
    if (CDAcum)
        *CDAcum = acum;
    if (CdEjer)
        *CdEjer = ejer;
    return bien;
}

Amount FrmMvVentasTotales::ImportePorcentajeDto(Amount Importe, double PorcDto)
{
    // The kvo:: prefix is required: without it the name would find this same method and call
    // itself without end.
    return kvo::ImportePorcentajeDto(Importe, PorcDto);
}

Amount FrmMvVentasTotales::ImporteMenosPorcDto(Amount Importe, double PorcDto)
{
    return kvo::ImporteMenosPorcDto(Importe, PorcDto);
}

} // namespace kvo
