/*
 * Scans arrays from the front for a text, ignoring case, and returns the first match's index or
 * -1; the overload without an array searches the shared group totals.
 */
#include "app/Arreglos.h"
#include "app/Formato.h"

namespace kvo {

ParesCampoValor gTotalesPorGrupo;

int BuscaEnArreglo(const std::vector<std::string>& arreglo, std::string_view texto, int desde)
{
    // Negative starts are handled before the cast, since -1 as size_t would be a huge index and
    // skip every element.
    for (size_t i = desde < 0 ? 0 : static_cast<size_t>(desde); i < arreglo.size(); ++i)
        if (igualSinMayusculas(arreglo[i], texto))
            return static_cast<int>(i);
    return -1;
}

int IndiceEnArregloGlobal(const ParesCampoValor& arreglo, std::string_view texto)
{
    const std::string_view buscado = recorta(texto);
    for (size_t i = 0; i < arreglo.size(); ++i) {
        if (igualSinMayusculas(recorta(sinNulosNi255(arreglo[i].Campo, false)), buscado))
            return static_cast<int>(i);
    }
    return -1;
}

int IndiceEnArregloGlobal(std::string_view texto)
{
    return IndiceEnArregloGlobal(gTotalesPorGrupo, texto);
}

} // namespace kvo
