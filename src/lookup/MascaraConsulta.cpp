/*
 * Converts a lookup mask between its UTF-8 fields and its fixed-width disk record. Writing passes
 * each field through putField, which encodes, checks and pads it; reading cuts the record at the
 * header's Inicio offsets and decodes each piece. The order of the putField calls is the record's
 * layout, so it must agree with those offsets.
 */
#include "lookup/MascaraConsulta.h"
#include "lookup/Windows1252.h"
#include <stdexcept>

namespace kvo {
namespace {

void putField(std::string& out, const std::string& text, std::size_t width, const char* name)
{
    auto bytes = Windows1252::encode(text);
    if (!bytes)
        throw std::invalid_argument(std::string("El campo ") + name + " de la consulta tiene caracteres que el archivo "
                                    "de consultas no puede guardar: " + text);
    // The width is checked on the encoded bytes: "ñ" takes two bytes in UTF-8 but one in the
    // record.
    if (bytes->size() > width)
        throw std::invalid_argument(std::string("El campo ") + name + " de la consulta supera sus "
                                    + std::to_string(width) + " caracteres: " + text);
    out += *bytes;
    out.append(width - bytes->size(), ' ');
}

} // namespace

std::string MascaraConsulta::aBytes() const
{
    std::string out;
    out.reserve(LargoRegistro);
    putField(out, Titulo, LargoTitulo, "Titulo");
    putField(out, Tabla, LargoTabla, "Tabla");
    putField(out, Campos, LargoCampos, "Campos");
    putField(out, Condicion, LargoCondicion, "Condicion");
    out += "\r\n";
    return out;
}

MascaraConsulta MascaraConsulta::desdeBytes(std::string_view registro)
{
    if (registro.size() != LargoRegistro)
        throw std::invalid_argument("Un registro de consulta tiene " + std::to_string(LargoRegistro) + " bytes, no "
                                    + std::to_string(registro.size()));
    // Padding is kept, so a mask with the title "X" comes back with 99 blanks after it and no
    // longer compares equal to the one written.
    MascaraConsulta m;
    m.Titulo = Windows1252::decode(registro.substr(InicioTitulo, LargoTitulo));
    m.Tabla = Windows1252::decode(registro.substr(InicioTabla, LargoTabla));
    m.Campos = Windows1252::decode(registro.substr(InicioCampos, LargoCampos));
    m.Condicion = Windows1252::decode(registro.substr(InicioCondicion, LargoCondicion));
    return m;
}

} // namespace kvo
