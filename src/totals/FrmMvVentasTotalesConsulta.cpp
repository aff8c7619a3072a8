/*
 * Runs the lookup that belongs to the payment grid cell being edited and enters the choice as if
 * it had been typed. The editor's Tag selects the list, and the chosen value goes through
 * txtEdit2_KeyDown, so it meets the same checks as typed text. A portfolio cheque takes another
 * path: AgregaCheque fills the whole row before the keys are sent.
 */
#include "app/ProgramaEnCurso.h"
#include "app/AppSettings.h"
#include "app/Formato.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "totals/FrmMvVentasTotales.h"

namespace kvo {
namespace {

constexpr int kEnter = 13, kDown = 40, kInsert = 45;

// Under SQL's null rules a 'CH' account whose TIPOVISTA is null fails the <> test and is not
// listed.
const char* const kMediosVenta =
    "Select Descripcion ,CodigoOpcional from ma_cuentas where (mediodepago = 'EF' OR mediodepago = 'TJ'  OR "
    "(mediodepago = 'CH' AND TIPOVISTA <>'BC')) AND SUBSTRING(CODIGO,1,1) = '1' order by Descripcion";
const char* const kMedios = "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not "
                            "null AND mediodepago <> '')  order by Descripcion, CodigoOpcional";
const char* const kBancos = "SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION";

std::string trimmed(const std::string& s) { return std::string(recorta(s)); }

} // namespace

const std::string& FrmMvVentasTotales::sentenciaCartera()
{
    // The alias Banco is the name cmdConsultar asks for. The left joins keep cheques whose
    // accounts have no match, and the origin account's description is preferred to that of the
    // cheque's own account.
    static const std::string s =
        std::string(" SELECT V_ChequesEnCartera.VENCIMIENTO,V_ChequesEnCartera.IMPORTE,V_ChequesEnCartera.IdBanco AS Banco, ")
        + " ISNULL(V_ChequesEnCartera.CuentaOrigen,V_ChequesEnCartera.CUENTA) AS Cuenta,ISNULL(MA_CUENTAS1.DESCRIPCION, "
          "MA_CUENTAS.DESCRIPCION) AS cDescripcion, "
        + " V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio FROM V_ChequesEnCartera LEFT OUTER "
          "JOIN MA_CUENTAS MA_CUENTAS1 ON V_ChequesEnCartera.CuentaOrigen = MA_CUENTAS1.CODIGO LEFT "
        + " Outer Join MA_CUENTAS ON V_ChequesEnCartera.Cuenta = MA_CUENTAS.Codigo ORDER BY V_ChequesEnCartera.VENCIMIENTO";
    return s;
}

const char* FrmMvVentasTotales::sentenciaMedios()
{
    return esProgramaEnCurso(AppSettings::programasVentaMediosDePago()) ? kMediosVenta : kMedios;
}

// F5 on the payment grid's editor: the list its column looks up, then the choice confirmed as if
// typed and left with Enter.
void FrmMvVentasTotales::cmdConsultar()
{
    if (!mTxtEdit)
        return;
    TextBox& edt = *mTxtEdit;
    const std::string tag = edt.Tag;
    const auto es = [&](const char* t) { return igualSinMayusculas(trimmed(tag), t); };
    Lib_ClsCons3& consultas = *gConsultas;
    std::string elegido;
    if (tag.empty()) {
        consultas.CampoDevuelto = "CodigoOpcional";
        consultas.ConsultaSearch(sentenciaMedios(), &consultas.CmpsDevueltos);
        elegido = consultas.ValorDevuelto.toText();
        if (elegido.empty())
            return;
    } else if (es("Serie")) {
        // Only purchases choose a cheque from the portfolio; in a sale the key does nothing here.
        if (!vars.pEsProveedores)
            return;
        consultas.CampoDevuelto = "NROCOMPROBANTEBANCARIO";
        consultas.CmpsDevueltos = {"Banco", "ChPropio"};
        consultas.ConsultaSearch(sentenciaCartera(), &consultas.CmpsDevueltos);
        elegido = consultas.ValorDevuelto.toText();
        if (elegido.empty())
            return;
        // Banco is first in CmpsDevueltos, so the front value is the bank; reordering that list
        // would pass AgregaCheque something else.
        const std::string banco = consultas.Valores.empty() ? std::string() : consultas.Valores.front().toText();
        AgregaCheque(banco, elegido);
        if (!trimmed(elegido).empty()) {
            // The editor goes back into its own cell: it keeps what the cheque wrote there.
            edt.Text = MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), MSFlexGrid2.Col());
            // A variable is needed because the handler takes the key by reference and may zero it.
            // AgregaCheque appends a row when it finds the cheque, which gives Down a row to move
            // to.
            int tecla = kDown;
            txtEdit2_KeyDown(tecla, 0);
            tecla = kInsert;
            txtEdit2_KeyDown(tecla, 0);
        }
        avisar();
        return;
    } else if (es("V_TA_BANCOS")) {
        // A cancelled bank lookup leaves the cell as it was.
        consultas.CampoDevuelto = "IDBANCO";
        consultas.ConsultaSearch(kBancos, &consultas.CmpsDevueltos);
        elegido = trimmed(consultas.ValorDevuelto.toText());
        if (elegido.empty())
            return;
    } else if (es("FECHA")) {
        // No table holds dates: the typed date is confirmed as it is.
        elegido = edt.Text;
    } else {
        // Any remaining tag is used as the name of the table to look up, and an empty result
        // leaves the editor untouched.
        std::string tabla = tag, mostrado, devuelto, extra;
        ConsultaPorTabla(tabla, mostrado, devuelto, extra, false, "");
        if (devuelto.empty())
            return;
        elegido = devuelto;
    }
    // This lookup is for viewing only: the choice is not written to the cell.
    if (es("COMPROBANTES"))
        return;
    if (!es("Fecha"))
        edt.Text = trimmed(elegido);
    // The editor is open and focused before Enter is sent, because a refused value stays in it to
    // be corrected.
    edt.Visible = true;
    foco = Foco::Editor;
    int tecla = kEnter;
    txtEdit2_KeyDown(tecla, 0);
    avisar();
}

} // namespace kvo
