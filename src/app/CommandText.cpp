#include "app/CommandText.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

bool keyChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Position of the key's first occurrence at or after `from` that is not the start of a longer
// key ("@Usuario" inside "@UsuarioLogeado" does not count).
std::string_view::size_type findKey(std::string_view text, std::string_view key, std::string_view::size_type from = 0)
{
    if (key.empty() || text.size() < key.size())
        return std::string_view::npos;
    for (std::string_view::size_type p = from; p + key.size() <= text.size(); ++p) {
        if (!sqltext::equalsNoCase(text.substr(p, key.size()), key))
            continue;
        auto after = p + key.size();
        if (after < text.size() && keyChar(text[after]))
            continue;
        return p;
    }
    return std::string_view::npos;
}

} // namespace

std::optional<CommandText::Span> CommandText::valueSpan(std::string_view text, std::string_view key, size_t from)
{
    auto p = findKey(text, key, from);
    if (p == std::string_view::npos)
        return std::nullopt;
    auto start = p + key.size();
    auto end = text.find(';', start);
    // A last value left without its ";" still counts: losing a password or a user to a
    // missing separator would only send the user to the login dialog for no reason.
    return Span{start, end == std::string_view::npos ? text.size() : end};
}

std::optional<std::string> CommandText::valueOf(std::string_view text, std::string_view key)
{
    const auto span = valueSpan(text, key);
    if (!span)
        return std::nullopt;
    std::string_view raw = text.substr(span->begin, span->end - span->begin);
    std::string value;
    value.reserve(raw.size());
    for (char c : raw)
        if (c != '=')
            value += c;
    return sqltext::trim(value);
}

CommandText CommandText::parse(std::string_view text)
{
    CommandText c;
    auto take = [&](std::string_view key, std::string& into) {
        if (auto v = valueOf(text, key))
            into = *v;
    };
    take("@ParametroAdicional", c.parametroAdicional);
    take("@Menu", c.menu);
    take("@Server", c.servidor);
    take("@DbName", c.dbName);
    take("@Usuario", c.usuario);
    take("@Password", c.password);
    take("@UsuarioLogeado", c.usuarioLogeado);
    take("@Caja", c.caja);
    return c;
}

std::string CommandText::fromIniValues(std::string_view servidor, std::string_view dbName,
                                       std::string_view usuario, std::string_view password)
{
    std::string t = "@server=";
    t += servidor;
    t += "; @dbname= ";
    t += dbName;
    t += "; @usuario= ";
    t += usuario;
    t += "; @Password= ";
    t += password;
    t += "; @ParametroAdicional=; @Caja=1;quelva@";
    return t;
}

} // namespace kvo
