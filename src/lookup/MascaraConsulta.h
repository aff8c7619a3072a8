#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kvo {

// One record of the lookup masks file: which columns a lookup over a table shows. On disk it is
// 1202 bytes of fixed-width Windows-1252 text, each field padded with blanks on the right:
// title 100, table 100, columns 500, condition 500, then carriage return and line feed.
// Here the fields are UTF-8 text as they stand in the record (padding included when read).
struct MascaraConsulta {
    static constexpr std::size_t LargoTitulo = 100;
    static constexpr std::size_t LargoTabla = 100;
    static constexpr std::size_t LargoCampos = 500;
    static constexpr std::size_t LargoCondicion = 500;
    static constexpr std::size_t InicioTitulo = 0;
    static constexpr std::size_t InicioTabla = InicioTitulo + LargoTitulo;
    static constexpr std::size_t InicioCampos = InicioTabla + LargoTabla;
    static constexpr std::size_t InicioCondicion = InicioCampos + LargoCampos;
    static constexpr std::size_t InicioFinLinea = InicioCondicion + LargoCondicion;
    static constexpr std::size_t LargoRegistro = InicioFinLinea + 2;

    std::string Titulo;      // written, never read by the lookups
    std::string Tabla;       // the table or view that keys the record
    std::string Campos;      // "|COLUMNA|COLUMNA|"
    std::string Condicion;   // a fixed condition (the text after WHERE)

    // The record's 1202 bytes. Throws std::invalid_argument when a field does not fit its width
    // or holds a character Windows-1252 cannot write: nothing is cut silently.
    std::string aBytes() const;
    // The fields of a record's bytes, padding kept. `registro` must be LargoRegistro bytes long
    // (std::invalid_argument otherwise); the line end is the reader's business.
    static MascaraConsulta desdeBytes(std::string_view registro);

    bool operator==(const MascaraConsulta&) const = default;
};

} // namespace kvo
