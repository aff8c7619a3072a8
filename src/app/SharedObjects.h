#pragma once
#include "data/FirstUse.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ClsAuxiliar.h"
#include "platform/ClsAuxiliar2.h"
#include "platform/ClsCamposForm.h"
#include "platform/ClsEntorno.h"
#include "platform/ClsFunciones.h"
#include "platform/ClsProgreso.h"
#include "platform/ClsReportes.h"

namespace kvo {

// The utility library's shared objects, each created on first use and dropped by the shutdown.
// The database objects (gDB, gDBEstadisticas, gDB2) live with the database layer.
extern FirstUse<ClsArchivoIni> gArchivoIni;
extern FirstUse<ClsAuxiliar> gAuxiliar;
extern FirstUse<ClsFunciones> gFunciones;
extern FirstUse<ClsProgreso> gProgreso;
extern FirstUse<ClsCamposForm> gCamposForm;
extern FirstUse<ClsEntorno> gEntorno;
extern FirstUse<ClsAuxiliar2> gAuxiliar2;
extern FirstUse<ClsReportes> gReportes;

} // namespace kvo
