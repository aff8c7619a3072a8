#pragma once
#include <cstdint>
#include <string>

namespace kvo {

// Session values of the start-up, read by the rest of the program for the whole run.
extern int32_t gColorFondo;              // focus colours (BGR as the suite stores them);
extern int32_t gColorLetra;              //   the configuration may change them
extern std::string gSeccionIni;          // this workstation's section of MAINMNU.INI
extern double gFlatToolbars;             // style of the command bars (MAINMNU.INI FlatToolbars)
extern std::string gParametroAdicional;  // @ParametroAdicional
extern std::string gMenu;                // @Menu
extern std::string gUsuarioLogeado;      // @UsuarioLogeado; the database user once connected
extern std::string gCaja;                // @Caja ("1" when absent)
extern std::string gConexionReportes;    // connection text for the report engine (in memory only)
extern std::string gRutaPrograma;        // the program folder, with its trailing separator
extern std::string gArchivoAyuda;        // the help file
extern int32_t gIdControlAcceso;         // ID of this run's Control_Acceso row; 0 when none
extern int16_t gTimeOut;                 // command time-out of the main connection, seconds
extern bool gTotalizarAlActivar;         // the totals dialog accepts itself when it activates
extern std::string gPorcPercepcionOnLine; // when not empty, the gross-income perception percent in use

// Puts every session value of the start-up back to its initial state (a new run; tests).
void resetSessionValues();

} // namespace kvo
