/*
 * Fills the program's global settings from configuration values, one step at a time. Each step is
 * a function of its own given to resumeNext, so an early return skips that setting alone and
 * leaves its global as it was. ConfigRules turns the texts into flags, numbers, colours and
 * trimmed strings. Order matters where a later step refines an earlier one: the sale decimals
 * follow the general ones, and the user's row follows the proforma flag.
 */
#include "app/CargaConfiguracion.h"
#include "app/ConfigRules.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include <array>
#include <exception>
#include <functional>
#include <optional>

namespace kvo {
namespace {

// An empty optional keeps the value the global already had, so a setting that gives no value does
// not reset it to zero.
template <class T>
void assign(T& into, const std::optional<T>& value)
{
    if (value)
        into = *value;
}

// The suite's sale-side programs, which keep their own decimals; this program is none of them.
constexpr std::array<const char*, 9> kProgramasDeVenta = {
    "FACTURACION", "FACTURACION2", "FACTURACIONH", "PUNTOVENTA", "PUNTOVENTA2",
    "PUNTOVENTAH", "PEDIDOSVENTA", "PRESUPUESTOS", "REMITOSVENTA",
};

// Compares the whole name without regard to case and strips nothing: "facturacion" matches,
// "facturacion.exe" does not.
bool esProgramaDeVenta(const std::string& ejecutable)
{
    for (const char* nombre : kProgramasDeVenta)
        if (sqltext::equalsNoCase(ejecutable, nombre))
            return true;
    return false;
}

// Applies the logged-in user's own values over the general ones. gUsuarioLogeado must be set by
// then; with no row for that name, the proforma flag stays as configured.
void usuario()
{
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    db.AbrirRecordset(sentenciaUsuario(gUsuarioLogeado), rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        ClsFunciones fn;
        gUNegocio = fn.ValorCampo(rs.Fields("UNegocio").Value()).toText();
        // The user's value is read only when the configuration has the flag on, so a user can lose
        // the proforma invoice this way but not gain it.
        if (gUsaFacturaProforma) {
            const Variant& ver = rs.Fields("VerProforma").Value();
            // A value that does not read as yes or no (Null) leaves the configured flag.
            if (ver.isNumeric())
                gUsaFacturaProforma = ver.toBool();
            else if (ver.isText()) {
                // Words are tried before numbers: "falso" and "0" turn the flag off, "verdadero"
                // and "2" keep it on, and text that is neither leaves it as configured.
                std::string t = sqltext::trim(*ver.textPtr());
                if (sqltext::equalsNoCase(t, "true") || sqltext::equalsNoCase(t, "verdadero"))
                    gUsaFacturaProforma = true;
                else if (sqltext::equalsNoCase(t, "false") || sqltext::equalsNoCase(t, "falso"))
                    gUsaFacturaProforma = false;
                else if (auto n = NumberText::exact(t))
                    gUsaFacturaProforma = !n->isZero();
            }
        }
    }
    if (rs.State() == ado::adStateOpen)
        db.CierraRecordset(rs);
    // Covers both a missing user and an empty column. The default is four characters wide, with
    // the digit at the right; a column holding only blanks is not empty and is kept.
    if (gUNegocio.empty())
        gUNegocio = "   1";
}

} // namespace

std::string sentenciaUsuario(const std::string& usuario)
{
    return "Select * from ta_usuarios  with(nolock)  where Nombre = " + sqltext::quoted(usuario);
}

void CargaConfiguracion(const std::string& RutaPrograma)
{
    using R = ConfigRules;
    gTablaConfiguracion = "ta_configuracion";
    resumeNext([] { gMostrarStockEnConsultas = R::si(Cfg("MostrarStockenConsultas")); });
    resumeNext([] { gTituloClientes = R::trim(Cfg("TituloClientes")); });
    resumeNext([] { gTituloProveedores = R::trim(Cfg("TituloProveedores")); });
    // The name is appended directly, so RutaPrograma must end with a separator: "C:/kvo/" gives
    // "C:/kvo/KVODOCTareas.kvd".
    resumeNext([&] { gArchivoDocTareas = RutaPrograma + "KVODOCTareas.kvd"; });
    resumeNext([] { gExigeClaveConsultaLike = R::si(Cfg("EXIGECLAVECONSULTALIKEARTICULOS")); });
    resumeNext([] { gUsaConsultaLike = R::si(Cfg("UsaConsultaLike")); });
    resumeNext([] { gCantidadDecimales = Cfg("CantidadDecimales"); });
    resumeNext([] { gConfidencialidad = R::si(Cfg("SS_CONFIDENCIALIDAD")); });
    // Runs after the general decimals because it overwrites them, and only in a sale program. A
    // sale value of "3" replaces them; "0" or empty text keeps them. The number is only a test:
    // what is stored is the text.
    resumeNext([] {
        if (!esProgramaDeVenta(startupHooks().executableName()))
            return;
        std::string ventas = Cfg("CantidadDecimalesVentas");
        if (NumberText::leading(ventas).toDouble() > 0)
            gCantidadDecimales = Cfg("CantidadDecimalesVentas");
    });
    resumeNext([] { gUsaMultiplesMonedas = R::si(Cfg("UsaMultilesMonedas")); });
    resumeNext([] { gUsaFacturaProforma = R::si(Cfg("UsaFacturaProforma")); });
    resumeNext([] { gUsaCCosto = R::si(Cfg("USACCOSTO")); });
    resumeNext([] { gUsaStkStockUdKg = R::si(Cfg("USA_STK_STOCK_UDKG")); });
    // Must follow the step that loads gUsaFacturaProforma: run earlier, its answer for the user
    // would be overwritten by the general setting.
    resumeNext(usuario);
    resumeNext([] { gUnidadM3 = R::trim(Cfg("UNIDADDEMEDIDA_M3")); });
    resumeNext([] { gUnidadBL = R::trim(Cfg("UNIDADDEMEDIDA_BL")); });
    resumeNext([] { gUnidadKG = R::trim(Cfg("UNIDADDEMEDIDA_KG")); });
    resumeNext([] { assign(gPeriodo, R::number(Cfg("PERIODO"))); });
    resumeNext([] { gValidaCodigoBarra = R::siTrim(Cfg("VALIDACODIGOBARRA")); });
    // A background of 0 is replaced by 0xFFFF00, and a value that gives no colour leaves the
    // current one. The letter colour has no such replacement, so 0 is stored there.
    resumeNext([] {
        if (auto c = R::colour(Cfg("CFondo")))
            gColorFondo = *c == 0 ? 0xFFFF00 : *c;
    });
    resumeNext([] { assign(gColorLetra, R::colour(Cfg("CLetra"))); });
    resumeNext([] { gModuloOrdenDeTrabajo = R::notNo(Cfg("ModuloOrdenDeTrabajo")); });
    resumeNext([] { gVModificaCPrecio = R::blankOrNo(Cfg("V_ModificaCPrecio")); });
    resumeNext([] { gCModificaCPrecio = R::blankOrNo(Cfg("C_ModificaCPrecio")); });
    resumeNext([] { gMaderera = R::blankOrNo(Cfg("MADERERA")); });
    resumeNext([] { gMadTiras = R::trim(Cfg("MAD_TIRAS")); });
    resumeNext([] { gMadP2 = R::trim(Cfg("MAD_P2")); });
    resumeNext([] { gMadML = R::trim(Cfg("MAD_ML")); });
    resumeNext([] { gMadM2 = R::trim(Cfg("MAD_M2")); });
    resumeNext([] { gMadHojas = R::trim(Cfg("MAD_HOJAS")); });
    resumeNext([] { gMadMLP2 = R::trim(Cfg("MAD_ML_P2")); });
    resumeNext([] { gMadM2P2 = R::trim(Cfg("MAD_M2_P2")); });
    resumeNext([] { gMadMLM2 = R::trim(Cfg("MAD_ML_M2")); });
    resumeNext([] { gCuentaCtroDist = R::trim(Cfg("CuentaCtroDist")); });
    // The limits go through assign, so a text that gives no amount leaves the earlier limit in
    // force.
    resumeNext([] { assign(gMaxDto, R::amount(Cfg("MaxDto"))); });
    resumeNext([] { assign(gMaxDtoProforma, R::amount(Cfg("MaxDtoProforma"))); });
    resumeNext([] { gPideClaveStockNeg = R::blankOrNo(Cfg("PideClave_StockNeg")); });
    resumeNext([] { gPideClaveMarkUpBase = R::blankOrNo(Cfg("PideClave_MarkUpBase")); });
    resumeNext([] { gPideClaveLimiteCredito = R::blankOrNo(Cfg("PideClave_LimiteCredito")); });
    resumeNext([] { gBloqueoActivo = R::si(Cfg("SS_BloqueoActivo")); });
    resumeNext([] { gUtilizarFechaDia = R::si(Cfg("UTILIZARFECHADIA")); });
    // opcionesDeSesion copies this flag into the article search's options, so a search made before
    // this step uses the earlier value.
    resumeNext([] { gAsignaLoteAutomatico = R::si(Cfg("AsignacionAutomaticaDeLoteING")); });
    // The company's own value comes first, CONDIVA stands in when it is 0, and 1 when both are: 0
    // and 3 give 3, 0 and 0 give 1. If the value being read gives no number, the global is left
    // alone; for the first one, CONDIVA is then not consulted.
    resumeNext([] {
        auto n = R::number(Cfg("CONDIVAEMPRESA"));
        if (!n)
            return;
        if (*n == 0) {
            n = R::number(Cfg("CONDIVA"));
            if (!n)
                return;
        }
        gCondIvaEmpresa = *n == 0 ? int16_t{1} : *n;
    });
    resumeNext([] {
        std::string top = Cfg("Top_Default");
        // Trimming serves only the test for blank: " 500 " is stored with its blanks, while "   "
        // becomes "1000".
        gTopDefault = sqltext::trim(top).empty() ? std::string("1000") : top;
    });
}

} // namespace kvo
