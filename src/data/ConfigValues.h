#pragma once
#include "platform/Amount.h"
#include <cstdint>
#include <string>

namespace kvo {

// The configuration as CargaConfiguracion loads it at start-up from TA_CONFIGURACION and the
// user's ta_usuarios row. Read by the whole program for the rest of the run.
extern bool gMostrarStockEnConsultas;    // MostrarStockenConsultas
extern std::string gTituloClientes;      // TituloClientes
extern std::string gTituloProveedores;   // TituloProveedores
extern std::string gArchivoDocTareas;    // program folder + "KVODOCTareas.kvd"
extern bool gExigeClaveConsultaLike;     // EXIGECLAVECONSULTALIKEARTICULOS
extern bool gUsaConsultaLike;            // UsaConsultaLike
extern std::string gCantidadDecimales;   // CantidadDecimales (raw text, " " when missing)
extern bool gConfidencialidad;           // SS_CONFIDENCIALIDAD
extern bool gUsaMultiplesMonedas;        // UsaMultilesMonedas
extern bool gUsaFacturaProforma;         // UsaFacturaProforma, then the user's VerProforma
extern bool gUsaCCosto;                  // USACCOSTO
extern bool gUsaStkStockUdKg;            // USA_STK_STOCK_UDKG
extern std::string gUNegocio;            // the user's business unit ("   1" when none)
extern std::string gUnidadM3;            // UNIDADDEMEDIDA_M3
extern std::string gUnidadBL;            // UNIDADDEMEDIDA_BL
extern std::string gUnidadKG;            // UNIDADDEMEDIDA_KG
extern int16_t gPeriodo;                 // PERIODO
extern bool gValidaCodigoBarra;          // VALIDACODIGOBARRA
extern bool gModuloOrdenDeTrabajo;       // ModuloOrdenDeTrabajo
extern bool gVModificaCPrecio;           // V_ModificaCPrecio
extern bool gCModificaCPrecio;           // C_ModificaCPrecio
extern bool gMaderera;                   // MADERERA
extern std::string gMadTiras;            // MAD_TIRAS
extern std::string gMadP2;               // MAD_P2
extern std::string gMadML;               // MAD_ML
extern std::string gMadM2;               // MAD_M2
extern std::string gMadHojas;            // MAD_HOJAS
extern std::string gMadMLP2;             // MAD_ML_P2
extern std::string gMadM2P2;             // MAD_M2_P2
extern std::string gMadMLM2;             // MAD_ML_M2
extern std::string gCuentaCtroDist;      // CuentaCtroDist
extern Amount gMaxDto;                   // MaxDto
extern Amount gMaxDtoProforma;           // MaxDtoProforma
extern bool gPideClaveStockNeg;          // PideClave_StockNeg
extern bool gPideClaveMarkUpBase;        // PideClave_MarkUpBase
extern bool gPideClaveLimiteCredito;     // PideClave_LimiteCredito
extern bool gBloqueoActivo;              // SS_BloqueoActivo
extern bool gUtilizarFechaDia;           // UTILIZARFECHADIA
extern bool gAsignaLoteAutomatico;       // AsignacionAutomaticaDeLoteING
extern int16_t gCondIvaEmpresa;          // CONDIVAEMPRESA, else CONDIVA, else 1
extern std::string gTopDefault;          // Top_Default ("1000" when blank)

// Every configuration value back to its state before the first load (a new run; tests).
void resetConfigValues();

} // namespace kvo
