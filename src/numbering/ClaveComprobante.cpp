/*
 * Takes the 13-character voucher id apart and prepares the pieces of a voucher number: zero-filled
 * digits and an accepted letter.
 */
#include "numbering/ClaveComprobante.h"
#include "data/SqlText.h"
#include <cstdlib>

namespace kvo {

ClaveComprobante ClaveComprobante::desdeId(std::string_view id)
{
    ClaveComprobante c;
    c.SUCURSAL = std::string(id.substr(0, 4));
    // substr throws when it starts past the end, so each later part is read only when the id
    // reaches it: "0001000000" gives branch "0001", number "000000" and no letter.
    if (id.size() > 4)
        c.NUMERO = std::string(id.substr(4, 8));
    if (id.size() > 12)
        c.LETRA = std::string(id.substr(12, 1));
    return c;
}

std::string numeroDeId(std::string_view id)
{
    return id.size() > 4 ? std::string(id.substr(4, 8)) : std::string();
}

std::string rellenaCeros(int64_t valor, int ancho)
{
    const bool negativo = valor < 0;
    // The magnitude as unsigned, so that the lowest value does not overflow on negation.
    const uint64_t magnitud = negativo ? 0 - static_cast<uint64_t>(valor) : static_cast<uint64_t>(valor);
    std::string digitos = std::to_string(magnitud);
    if (digitos.size() < static_cast<size_t>(ancho))
        digitos.insert(0, static_cast<size_t>(ancho) - digitos.size(), '0');
    // The sign is added outside the width: -5 at width 4 gives "-0005".
    return negativo ? "-" + digitos : digitos;
}

std::optional<std::string> letraNumeracion(std::string_view letra)
{
    const std::string l = sqltext::trim(letra);
    if (l.empty())
        return std::string("X");
    if (l.size() == 1) {
        // Clearing bit 0x20 turns "b" into "B" for the comparison alone; the letter goes back in
        // the case it came in.
        const char c = static_cast<char>(l[0] & ~0x20);
        for (char valida : std::string_view("ABCERXM"))
            if (c == valida)
                return l;
    }
    return std::nullopt;
}

std::string mensajeLetraInvalida()
{
    return std::string(" La letra Informada no es Valida, la misma debe ser ") + kLetrasValidas;
}

} // namespace kvo
