/*
 * Prepares the shared lookup service at start-up: it fills in the service's settings, opens the
 * installation's files to its other users and creates the masks file when it is missing. It works
 * on the globals gConsultas and gDB, which must both be set before the call.
 */
#include "lookup/PreparaConsultas.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/ColumnWidthsFile.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/PrivateFile.h"
#include "platform/UiService.h"
#include <filesystem>
#include <stdexcept>

namespace kvo {

void PreparaConsultas(const std::string& rutaPrograma)
{
    Lib_ClsCons3& consultas = *gConsultas;
    consultas.gConnString = gDB->gConnString;
    consultas.gUsarMascarasConsultas = true;
    // The path has to be set before the steps below, which read it back from the service.
    consultas.gRutaMascaraConsultas = (std::filesystem::path(rutaPrograma) / ArchivoMascaras::NombreArchivo).string();
    // Files of the installation, which an earlier version made its user's alone: the other users
    // of the installation could not use the lookups.
    for (const std::string& archivo : {consultas.gRutaMascaraConsultas, ColumnWidthsFile::path()})
        if (openToInstallation(archivo))
            ErrorLog::notice("El archivo " + archivo
                             + " es de la instalación y no lo podían leer los otros usuarios; ahora sí (modo 0644).");
    if (ArchivoMascaras::existe(consultas.gRutaMascaraConsultas))
        return;
    try {
        CreaMascarasConsultas();
    } catch (const std::runtime_error& e) {
        // Only std::runtime_error and its subclasses, std::filesystem::filesystem_error among
        // them, end in this message; any other exception goes on to the caller.
        ui().msgBox(std::string(e.what()) + ". Las consultas mostrarán las columnas de cada tabla.",
                    mb::OkOnly + mb::Exclamation, "Aviso al operador");
    }
}

} // namespace kvo
