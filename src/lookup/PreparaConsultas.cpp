#include "lookup/PreparaConsultas.h"
#include "data/Globales.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/UiService.h"
#include <filesystem>
#include <stdexcept>

namespace kvo {

void PreparaConsultas(const std::string& rutaPrograma)
{
    Lib_ClsCons3& consultas = *gConsultas;
    consultas.gConnString = gDB->gConnString;
    consultas.gUsarMascarasConsultas = true;
    consultas.gRutaMascaraConsultas = (std::filesystem::path(rutaPrograma) / ArchivoMascaras::NombreArchivo).string();
    if (ArchivoMascaras::existe(consultas.gRutaMascaraConsultas))
        return;
    try {
        CreaMascarasConsultas();
    } catch (const std::runtime_error& e) {
        ui().msgBox(std::string(e.what()) + ". Las consultas mostrarán las columnas de cada tabla.",
                    mb::OkOnly + mb::Exclamation, "Aviso al operador");
    }
}

} // namespace kvo
