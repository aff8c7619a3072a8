#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The command text with which the suite's menu program starts us:
// items "@Key=value;" in any order, with free blanks between them.
struct CommandText {
    std::string parametroAdicional;   // @ParametroAdicional
    std::string menu;                 // @Menu
    std::string servidor;             // @Server
    std::string dbName;               // @DbName
    std::string usuario;              // @Usuario
    std::string password;             // @Password
    std::string usuarioLogeado;       // @UsuarioLogeado
    std::string caja = "1";           // @Caja, "1" when the key is absent

    static CommandText parse(std::string_view text);

    // The value of one key: from just after the key (found ignoring case, at its first occurrence
    // as a key of its own) to the next ";", or to the end of the text when no ";" follows; every
    // "=" removed and blanks trimmed. nullopt when the key does not occur.
    static std::optional<std::string> valueOf(std::string_view text, std::string_view key);
    // Where the value of valueOf lies in the text, as it stands there ("=" and blanks included),
    // for the key's first occurrence at or after `from`.
    struct Span {
        size_t begin;
        size_t end;
    };
    static std::optional<Span> valueSpan(std::string_view text, std::string_view key, size_t from = 0);

    // The text the menu program would have passed, from the connection values of MAINMNU.INI.
    static std::string fromIniValues(std::string_view servidor, std::string_view dbName,
                                     std::string_view usuario, std::string_view password);
};

} // namespace kvo
