/*
 * Defines the program-wide configuration variables and puts them back to their starting state.
 * They are plain globals without a lock, so a load or a reset must not run while another thread
 * reads them. A new value needs its extern line in the header, its definition here and its line in
 * resetConfigValues().
 */
#include "data/ConfigValues.h"

namespace kvo {

bool gMostrarStockEnConsultas = false;
std::string gTituloClientes;
std::string gTituloProveedores;
std::string gArchivoDocTareas;
bool gExigeClaveConsultaLike = false;
bool gUsaConsultaLike = false;
std::string gCantidadDecimales;
bool gConfidencialidad = false;
bool gUsaMultiplesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaCCosto = false;
bool gUsaStkStockUdKg = false;
std::string gUNegocio;
std::string gUnidadM3;
std::string gUnidadBL;
std::string gUnidadKG;
int16_t gPeriodo = 0;
bool gValidaCodigoBarra = false;
bool gModuloOrdenDeTrabajo = false;
bool gVModificaCPrecio = false;
bool gCModificaCPrecio = false;
bool gMaderera = false;
std::string gMadTiras;
std::string gMadP2;
std::string gMadML;
std::string gMadM2;
std::string gMadHojas;
std::string gMadMLP2;
std::string gMadM2P2;
std::string gMadMLM2;
std::string gCuentaCtroDist;
// Amount has its own default constructor, so no initial value is written; the reset assigns
// Amount() to match.
Amount gMaxDto;
Amount gMaxDtoProforma;
bool gPideClaveStockNeg = false;
bool gPideClaveMarkUpBase = false;
bool gPideClaveLimiteCredito = false;
bool gBloqueoActivo = false;
bool gUtilizarFechaDia = false;
bool gAsignaLoteAutomatico = false;
int16_t gCondIvaEmpresa = 0;
std::string gTopDefault;

// Restores the values of the definitions above, not the fallbacks a load applies. After a reset
// gTopDefault is empty rather than "1000", gUNegocio is empty rather than "   1", and
// gCondIvaEmpresa is 0 rather than 1, until the configuration is loaded again.
void resetConfigValues()
{
    gMostrarStockEnConsultas = false;
    gTituloClientes.clear();
    gTituloProveedores.clear();
    gArchivoDocTareas.clear();
    gExigeClaveConsultaLike = false;
    gUsaConsultaLike = false;
    gCantidadDecimales.clear();
    gConfidencialidad = false;
    gUsaMultiplesMonedas = false;
    gUsaFacturaProforma = false;
    gUsaCCosto = false;
    gUsaStkStockUdKg = false;
    gUNegocio.clear();
    gUnidadM3.clear();
    gUnidadBL.clear();
    gUnidadKG.clear();
    gPeriodo = 0;
    gValidaCodigoBarra = false;
    gModuloOrdenDeTrabajo = false;
    gVModificaCPrecio = false;
    gCModificaCPrecio = false;
    gMaderera = false;
    gMadTiras.clear();
    gMadP2.clear();
    gMadML.clear();
    gMadM2.clear();
    gMadHojas.clear();
    gMadMLP2.clear();
    gMadM2P2.clear();
    gMadMLM2.clear();
    gCuentaCtroDist.clear();
    gMaxDto = Amount();
    gMaxDtoProforma = Amount();
    gPideClaveStockNeg = false;
    gPideClaveMarkUpBase = false;
    gPideClaveLimiteCredito = false;
    gBloqueoActivo = false;
    gUtilizarFechaDia = false;
    gAsignaLoteAutomatico = false;
    gCondIvaEmpresa = 0;
    gTopDefault.clear();
}

} // namespace kvo
