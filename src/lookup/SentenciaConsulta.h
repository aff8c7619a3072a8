#pragma once
#include "lookup/MascaraConsulta.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// How the lookup service turns what a caller gave it into the statement the dialog runs. Pure
// text work; the service reads the configuration, the masks file and the table's columns.
class SentenciaConsulta {
public:
    // A caller's condition put between parentheses as " (" + condition + ") ", unless it is at
    // most one character without its blanks or already begins with "(".
    static std::string envuelveCondicion(const std::string& where);
    // The row limit from the text of TopConsArt: its leading number rounded half to even, or
    // 1000 when that is below 1.
    static int64_t limiteFilas(const std::string& topConsArt);
    // Whether the text is a statement (it holds "SELECT", any case) rather than a table name.
    static bool esSentencia(const std::string& sql);
    // The statement reading the article view for restricted users: every "V_MA_ARTICULOS"
    // (any case) becomes "VT_MA_ARTICULOS".
    static std::string conVistaArticulos(const std::string& sql);

    struct Resultado {
        std::string sentencia;
        std::string campoBusqueda;
        bool operator==(const Resultado&) const = default;
    };

    // The statement of a masks record. `where` is the caller's condition after
    // envuelveCondicion; the record's condition and the caller's both apply. nullopt when the
    // record names a single column and the caller gave no search column ("Debe configurar la
    // consulta para esta tabla"). std::runtime_error, with the operator's message, when the
    // record's table or a column is no plain name.
    static std::optional<Resultado> desdeMascara(const MascaraConsulta& mascara, int64_t filas,
                                                 const std::string& campoBusqueda, const std::string& where,
                                                 const std::string& archivo);

    // The columns a lookup over a table without masks record shows, from the table's columns
    // in their order: the identity and time-stamp columns left out (except for v_mv_mutuales),
    // the rest in reverse order; the search column is the last DESCRIPCION, NOMBRE or DETALLE,
    // else the first column taken, else the caller's.
    struct Columnas {
        std::vector<std::string> nombres;
        std::string campoBusqueda;
        bool operator==(const Columnas&) const = default;
    };
    static Columnas columnasDeTabla(const std::string& tabla, const std::vector<std::string>& columnasTabla,
                                    const std::string& campoBusqueda);
    // The warehouses view, whose columns are fixed.
    static bool esDeposito(const std::string& tabla);
    static Columnas columnasDeposito();

    // The statement over a table without masks record. No ORDER BY when there is no search column.
    static std::string desdeColumnas(const std::string& tabla, const Columnas& columnas, int64_t filas,
                                     const std::string& where);

    // The text a refused name gets in the operator's message.
    static std::string nombreInvalido(const std::string& nombre);
};

} // namespace kvo
