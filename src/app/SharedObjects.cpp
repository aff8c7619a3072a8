/*
 * Defines the shared object holders; constinit makes them ready before any dynamic initialization,
 * whatever the order of the source files.
 */
#include "app/SharedObjects.h"

namespace kvo {

constinit FirstUse<ClsArchivoIni> gArchivoIni;
constinit FirstUse<ClsAuxiliar> gAuxiliar;
constinit FirstUse<ClsFunciones> gFunciones;
constinit FirstUse<ClsProgreso> gProgreso;
constinit FirstUse<ClsCamposForm> gCamposForm;
constinit FirstUse<ClsEntorno> gEntorno;
constinit FirstUse<ClsAuxiliar2> gAuxiliar2;
constinit FirstUse<ClsReportes> gReportes;

} // namespace kvo
