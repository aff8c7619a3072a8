/*
 * Moves one mark between two menu texts, which are themselves the class's only record of the entry
 * in force.
 */
#include "dbgrid/ModeMenu.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include <stdexcept>

namespace kvo {
namespace {

const std::string kMarca = "» ";

// Takes off any mark already there, so marking the same entry twice does not pile marks up.
std::string unmarked(const std::string& text)
{
    return sqltext::trim(SqlScan::replaceAllNoCase(sqltext::trim(text), kMarca, ""));
}

} // namespace

void ModeMenu::marcar(int valor)
{
    if (valor != 1 && valor != 2)
        throw std::invalid_argument("Valor de propiedad no válido: " + std::to_string(valor));
    std::string& elegida = texts_[static_cast<size_t>(valor - 1)];
    // The other index: valor 1 gives 1, valor 2 gives 0.
    std::string& otra = texts_[static_cast<size_t>(2 - valor)];
    elegida = kMarca + unmarked(elegida);
    otra = unmarked(otra);
}

bool ModeMenu::click(int entrada)
{
    if (entrada != 1 && entrada != 2)
        return false;
    std::string& elegida = texts_[static_cast<size_t>(entrada - 1)];
    if (elegida.find("»") != std::string::npos)
        return false;
    // Trimming drops the two blanks that an earlier click left in place of the mark.
    elegida = kMarca + sqltext::trim(elegida);
    std::string& otra = texts_[static_cast<size_t>(2 - entrada)];
    otra = SqlScan::replaceAllNoCase(otra, kMarca, "  ");
    return true;
}

} // namespace kvo
