#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// A voucher's identity, the same columns in every voucher table: type (up to 4 characters),
// branch (4 digits), number (8 digits), letter (A, B, C, E, R, X or M; blank means X) and the
// complement that tells apart vouchers of one type and id.
struct ClaveComprobante {
    std::string TC;
    std::string SUCURSAL;
    std::string NUMERO;
    std::string LETRA;
    int64_t IdComplemento = 0;

    // Branch, number and letter joined: characters 1-4, 5-12 and 13.
    std::string IdComprobante() const { return SUCURSAL + NUMERO + LETRA; }
    // The parts of an id (shorter ids give what they hold); the type stays empty.
    static ClaveComprobante desdeId(std::string_view id);
};

// The number of an id: the 8 characters from position 5.
std::string numeroDeId(std::string_view id);

// The whole number zero-filled to `ancho` digits ("0000", "00000000"); a wider one is written whole.
std::string rellenaCeros(int64_t valor, int ancho);

// The letters a voucher can carry, as the letter messages list them.
inline constexpr const char* kLetrasValidas = "A,B,C,E,R,X,M";

// The letter of a voucher as the numbering takes it: trimmed, blank becomes "X", and only one of the
// valid letters (any case) is accepted; nullopt for anything else, which must never reach a
// statement (it names columns there).
std::optional<std::string> letraNumeracion(std::string_view letra);

// The message that refuses a letter.
std::string mensajeLetraInvalida();

} // namespace kvo
