/*
 * Compares the running executable's name with a list of names and stops at the first match.
 */
#include "app/ProgramaEnCurso.h"
#include "app/Formato.h"
#include "data/GrabaErrorAuxErr.h"
#include <string_view>

namespace kvo {

bool esProgramaEnCurso(const std::vector<std::string>& nombres)
{
    const std::string& actual = executableName();
    for (std::string_view nombre : nombres) {
        // The length test keeps a bare ".exe" from becoming an empty name.
        if (nombre.size() > 4 && igualSinMayusculas(nombre.substr(nombre.size() - 4), ".exe"))
            nombre.remove_suffix(4);
        if (!actual.empty() && igualSinMayusculas(actual, nombre))
            return true;
    }
    return false;
}

} // namespace kvo
