#include "app/CargaConfiguracion.h"
#include "app/ConfigRules.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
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

// Runs one step; a failure leaves its value as it was and the load goes on.
void step(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception&) {
    }
}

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

bool esProgramaDeVenta(const std::string& ejecutable)
{
    for (const char* nombre : kProgramasDeVenta)
        if (sqltext::equalsNoCase(ejecutable, nombre))
            return true;
    return false;
}

void usuario()
{
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    db.AbrirRecordset(sentenciaUsuario(gUsuarioLogeado), rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        ClsFunciones fn;
        gUNegocio = fn.ValorCampo(rs.Fields("UNegocio").Value()).toText();
        if (gUsaFacturaProforma) {
            const Variant& ver = rs.Fields("VerProforma").Value();
            // A value that does not read as yes or no (Null) leaves the configured flag.
            if (ver.isNumeric())
                gUsaFacturaProforma = ver.toBool();
            else if (ver.isText()) {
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
    step([] { gMostrarStockEnConsultas = R::si(Cfg("MostrarStockenConsultas")); });
    step([] { gTituloClientes = R::trim(Cfg("TituloClientes")); });
    step([] { gTituloProveedores = R::trim(Cfg("TituloProveedores")); });
    step([&] { gArchivoDocTareas = RutaPrograma + "KVODOCTareas.kvd"; });
    step([] { gExigeClaveConsultaLike = R::si(Cfg("EXIGECLAVECONSULTALIKEARTICULOS")); });
    step([] { gUsaConsultaLike = R::si(Cfg("UsaConsultaLike")); });
    step([] { gCantidadDecimales = Cfg("CantidadDecimales"); });
    step([] { gConfidencialidad = R::si(Cfg("SS_CONFIDENCIALIDAD")); });
    step([] {
        if (!esProgramaDeVenta(startupHooks().executableName()))
            return;
        std::string ventas = Cfg("CantidadDecimalesVentas");
        if (NumberText::leading(ventas).toDouble() > 0)
            gCantidadDecimales = Cfg("CantidadDecimalesVentas");
    });
    step([] { gUsaMultiplesMonedas = R::si(Cfg("UsaMultilesMonedas")); });
    step([] { gUsaFacturaProforma = R::si(Cfg("UsaFacturaProforma")); });
    step([] { gUsaCCosto = R::si(Cfg("USACCOSTO")); });
    step([] { gUsaStkStockUdKg = R::si(Cfg("USA_STK_STOCK_UDKG")); });
    step(usuario);
    step([] { gUnidadM3 = R::trim(Cfg("UNIDADDEMEDIDA_M3")); });
    step([] { gUnidadBL = R::trim(Cfg("UNIDADDEMEDIDA_BL")); });
    step([] { gUnidadKG = R::trim(Cfg("UNIDADDEMEDIDA_KG")); });
    step([] { assign(gPeriodo, R::number(Cfg("PERIODO"))); });
    step([] { gValidaCodigoBarra = R::siTrim(Cfg("VALIDACODIGOBARRA")); });
    step([] {
        if (auto c = R::colour(Cfg("CFondo")))
            gColorFondo = *c == 0 ? 0xFFFF00 : *c;
    });
    step([] { assign(gColorLetra, R::colour(Cfg("CLetra"))); });
    step([] { gModuloOrdenDeTrabajo = R::notNo(Cfg("ModuloOrdenDeTrabajo")); });
    step([] { gVModificaCPrecio = R::blankOrNo(Cfg("V_ModificaCPrecio")); });
    step([] { gCModificaCPrecio = R::blankOrNo(Cfg("C_ModificaCPrecio")); });
    step([] { gMaderera = R::blankOrNo(Cfg("MADERERA")); });
    step([] { gMadTiras = R::trim(Cfg("MAD_TIRAS")); });
    step([] { gMadP2 = R::trim(Cfg("MAD_P2")); });
    step([] { gMadML = R::trim(Cfg("MAD_ML")); });
    step([] { gMadM2 = R::trim(Cfg("MAD_M2")); });
    step([] { gMadHojas = R::trim(Cfg("MAD_HOJAS")); });
    step([] { gMadMLP2 = R::trim(Cfg("MAD_ML_P2")); });
    step([] { gMadM2P2 = R::trim(Cfg("MAD_M2_P2")); });
    step([] { gMadMLM2 = R::trim(Cfg("MAD_ML_M2")); });
    step([] { gCuentaCtroDist = R::trim(Cfg("CuentaCtroDist")); });
    step([] { assign(gMaxDto, R::amount(Cfg("MaxDto"))); });
    step([] { assign(gMaxDtoProforma, R::amount(Cfg("MaxDtoProforma"))); });
    step([] { gPideClaveStockNeg = R::blankOrNo(Cfg("PideClave_StockNeg")); });
    step([] { gPideClaveMarkUpBase = R::blankOrNo(Cfg("PideClave_MarkUpBase")); });
    step([] { gPideClaveLimiteCredito = R::blankOrNo(Cfg("PideClave_LimiteCredito")); });
    step([] { gBloqueoActivo = R::si(Cfg("SS_BloqueoActivo")); });
    step([] { gUtilizarFechaDia = R::si(Cfg("UTILIZARFECHADIA")); });
    step([] { gAsignaLoteAutomatico = R::si(Cfg("AsignacionAutomaticaDeLoteING")); });
    step([] {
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
    step([] {
        std::string top = Cfg("Top_Default");
        gTopDefault = sqltext::trim(top).empty() ? std::string("1000") : top;
    });
}

} // namespace kvo
