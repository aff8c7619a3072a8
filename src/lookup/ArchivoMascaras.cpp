/*
 * Reads, searches and writes a file of fixed-length records, each closed by CR LF. lee() takes the
 * whole file into memory and desdeBytes() cuts it up, checking the total size first and then each
 * record's end before MascaraConsulta decodes it. buscaPorTabla() reads the file anew on each
 * call, so it keeps no copy that could grow old. escribe() goes the other way, joining the
 * records' bytes for a single replacing write.
 */
#include "lookup/ArchivoMascaras.h"
#include "app/Formato.h"
#include "platform/PrivateFile.h"
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace kvo {
namespace {

QString qtext(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

[[noreturn]] void danado(const std::string& origen, const std::string& motivo)
{
    throw std::runtime_error("El archivo de consultas " + origen + " está dañado: " + motivo
                             + ". Corríjalo, o bórrelo para que el programa lo cree de nuevo al iniciar.");
}

} // namespace

bool ArchivoMascaras::existe(const std::string& ruta)
{
    // With the error code, a missing or unreachable path answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(ruta), ec);
}

std::string ArchivoMascaras::limpio(const std::string& campo)
{
    // The characters 0 and 255 go first, so blanks that stood before them at the end of the field
    // are then trimmed as well.
    return std::string(recorta(sinNulosNi255(campo, false)));
}

std::vector<MascaraConsulta> ArchivoMascaras::desdeBytes(std::string_view contenido, const std::string& origen)
{
    constexpr std::size_t largo = MascaraConsulta::LargoRegistro;
    // An empty file passes this check and gives an empty list.
    if (contenido.size() % largo != 0)
        danado(origen, "mide " + std::to_string(contenido.size()) + " bytes, que no son registros completos de "
                           + std::to_string(largo) + " bytes");
    std::vector<MascaraConsulta> out;
    out.reserve(contenido.size() / largo);
    for (std::size_t at = 0; at < contenido.size(); at += largo) {
        std::string_view registro = contenido.substr(at, largo);
        // Catches a file of the right total size whose contents are shifted. The message counts
        // records from 1: the third starts at twice the record length and is reported as 3.
        if (registro.substr(MascaraConsulta::InicioFinLinea) != "\r\n")
            danado(origen, "el registro " + std::to_string(at / largo + 1) + " no termina en fin de línea");
        out.push_back(MascaraConsulta::desdeBytes(registro));
    }
    return out;
}

std::vector<MascaraConsulta> ArchivoMascaras::lee(const std::string& ruta)
{
    QFile file(qtext(ruta));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("No se pudo leer el archivo de consultas " + ruta + ": "
                                 + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails midway. Without this check, bytes that
    // happened to stop at a record's end would pass for a shorter file.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("No se pudo leer el archivo de consultas " + ruta + ": "
                                 + file.errorString().toStdString());
    return desdeBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), ruta);
}

std::optional<MascaraConsulta> ArchivoMascaras::buscaPorTabla(const std::string& ruta, const std::string& tabla)
{
    const std::string_view buscada = recorta(tabla);
    // The list lives until the loop ends and is then thrown away, so the record found can be moved
    // out of it instead of copied.
    for (MascaraConsulta& m : lee(ruta))
        if (igualSinMayusculas(limpio(m.Tabla), buscada))
            return std::move(m);
    return std::nullopt;
}

void ArchivoMascaras::escribe(const std::string& ruta, const std::vector<MascaraConsulta>& registros)
{
    std::string contenido;
    contenido.reserve(registros.size() * MascaraConsulta::LargoRegistro);
    for (const MascaraConsulta& m : registros)
        contenido += m.aBytes();
    if (!writeInstallationFile(ruta, contenido))
        throw std::runtime_error("No se pudo crear el archivo de consultas " + ruta + ": " + std::strerror(errno) + ".");
}

} // namespace kvo
