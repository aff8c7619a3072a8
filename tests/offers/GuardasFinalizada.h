#pragma once
// A fixture's own rewrite of a finalised Insert's rows (a line as an older program stored it, a
// table emptied for a case): made with the database's guards of finalised Inserts off, and put back.
#include "platform/Variant.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvo::test {

inline void sinGuardasDeFinalizada(const std::function<void(const std::string&)>& exec,
                                   const std::function<std::vector<std::vector<Variant>>(const std::string&)>& filas,
                                   const std::function<void()>& rehace)
{
    std::vector<std::pair<std::string, std::string>> guardas;
    for (const auto& f : filas("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                               "'TR_V_MV_VOLANDA%FINALIZADO%'"))
        guardas.emplace_back(f[0].toText(), f[1].toText());
    for (const auto& [nombre, sql] : guardas)
        exec("DROP TRIGGER " + nombre);
    rehace();
    for (const auto& [nombre, sql] : guardas)
        exec(sql);
}

} // namespace kvo::test
