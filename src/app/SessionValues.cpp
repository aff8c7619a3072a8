/*
 * Defines the start-up's session values as plain globals, with no locking of their own, and can
 * set them back for a new run.
 */
#include "app/SessionValues.h"

namespace kvo {

int32_t gColorFondo = 0xFFFFFF;
int32_t gColorLetra = 0;
std::string gSeccionIni;
double gFlatToolbars = 0;
std::string gParametroAdicional;
std::string gMenu;
std::string gUsuarioLogeado;
std::string gCaja;
std::string gConexionReportes;
std::string gRutaPrograma;
std::string gArchivoAyuda;
int32_t gIdControlAcceso = 0;
int16_t gTimeOut = 0;
bool gTotalizarAlActivar = false;
std::string gPorcPercepcionOnLine;

// Repeats the initial values of the definitions above; a new variable needs its line here too, or
// its value carries over into the next run.
void resetSessionValues()
{
    gColorFondo = 0xFFFFFF;
    gColorLetra = 0;
    gSeccionIni.clear();
    gFlatToolbars = 0;
    gParametroAdicional.clear();
    gMenu.clear();
    gUsuarioLogeado.clear();
    gCaja.clear();
    gConexionReportes.clear();
    gRutaPrograma.clear();
    gArchivoAyuda.clear();
    gIdControlAcceso = 0;
    gTimeOut = 0;
    gTotalizarAlActivar = false;
    gPorcPercepcionOnLine.clear();
}

} // namespace kvo
