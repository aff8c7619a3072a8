/*
 * Finds the sign, +1 or -1, of a voucher type for stock or for the VAT book, and tells whether a
 * source voucher already has spnl stock movements. ObtieneSignoComprobante reads the type's row
 * and hands its ES or Signo column to signoStock or signoLibroIVA, which decide without touching
 * the database. The two sentencia functions build SQL text that is then run on the shared gDB.
 */
#include "posting/SignoComprobante.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/UiService.h"
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace kvo {
namespace {

bool enLista(const std::string& tipo, std::initializer_list<const char*> lista)
{
    for (const char* t : lista)
        if (tipo == t)
            return true;
    return false;
}

// A Null or blank column gives no value, which differs from a stored 0: without a value
// signoLibroIVA falls back on its type list, while a 0 is returned as it is. A number outside
// -32768 to 32767 throws instead of being cut by the cast.
std::optional<int16_t> signoDeCampo(const Variant& valor)
{
    if (valor.isNull() || recorta(valor.toText()).empty())
        return std::nullopt;
    const int64_t n = valor.toInt();
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        throw std::overflow_error("Desbordamiento");
    return static_cast<int16_t>(n);
}

} // namespace

std::string sentenciaSignoComprobante(const std::string& tc)
{
    const std::string clave = gFunciones->FormatoClave(Variant(std::string(recorta(tc))), 4);
    return "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO=" + sqltext::quoted(clave);
}

int16_t signoStock(const std::string& tc, const std::string& ES)
{
    const std::string es = mayusculas(ES);
    if (es == "E")
        return 1;
    if (es == "S")
        return -1;
    const std::string tipo = mayusculas(tc);
    if (enLista(tipo, {"VS", "AJN", "FC", "ND", "FP", "NCC", "RM", "TR"}))
        return -1;
    return 1;
}

// The order of the tests is the rule: ND looks at DebitoProveedor alone, the next list is +1
// whatever the column says, and the column beats the last list. So NC with Signo 1 gives 1, and NC
// without one gives -1.
int16_t signoLibroIVA(const std::string& tc, std::optional<int16_t> Signo, bool DebitoProveedor)
{
    const std::string tipo = mayusculas(tc);
    if (tipo == "ND")
        return DebitoProveedor ? -1 : 1;
    if (enLista(tipo, {"FCC", "NDC", "FC", "TK", "TKFC", "FP", "FPC"}))
        return 1;
    if (Signo)
        return *Signo;
    return enLista(tipo, {"NC", "NCC", "NCP", "NCCP"}) ? -1 : 1;
}

int16_t ObtieneSignoComprobante(const std::string& tc, bool LibroIVA, bool DebitoProveedor)
{
    int16_t signo = 0;
    bool encontrado = false;
    ado::Recordset rs;
    const bool completo = runSteps(
        {[&] { gDB->AbrirRecordset(sentenciaSignoComprobante(tc), rs); },
         [&] {
             encontrado = !rs.Eof();
             if (!encontrado)
                 ui().msgBox("El Tipo de Comprobante informado no existe en la tabla de comprobantes",
                             mb::Critical | mb::OkOnly, "Aviso al operador!!!");
         },
         [&] {
             if (!encontrado)
                 return;
             signo = LibroIVA ? signoLibroIVA(tc, signoDeCampo(rs.Fields("Signo").Value()), DebitoProveedor)
                              : signoStock(tc, gFunciones->ValorCampo(rs.Fields("ES").Value()).toText());
         },
         [&] {
             if (encontrado)
                 gDB->CierraRecordset(rs);
         }},
        tratamientoErrores("ObtieneSignoComprobante%"));
    // Without a row signo is still 0, which a caller can tell from a real sign; a row read with
    // sign 0 becomes 1 below.
    if (!completo || !encontrado)
        return signo;
    return signo == 0 ? int16_t(1) : signo;
}

std::string sentenciaTieneSPNL(const std::string& Tcp, const std::string& IdCptep)
{
    return "Select * from v_mv_stock where tc = 'spnl' and tc_origen = " + sqltext::quoted(Tcp) +
           " and idcomprobante_origen = " + sqltext::quoted(IdCptep);
}

bool TieneSPNL(const std::string& Tcp, const std::string& IdCptep)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentenciaTieneSPNL(Tcp, IdCptep), rs);
    const bool tiene = !rs.Eof();
    gDB->CierraRecordset(rs);
    return tiene;
}

} // namespace kvo
