/*
 * Adds statements to a batch and tells whether it holds any text.
 */
#include "data/LoteSentencias.h"
#include "data/SqlText.h"

namespace kvo {

void LoteSentencias::agrega(std::string sentencia)
{
    // A moved-from batch can have no elements, and back() needs one.
    if (elementos_.empty())
        elementos_.emplace_back();
    elementos_.back() = std::move(sentencia);
    elementos_.emplace_back();
}

bool LoteSentencias::vacio() const
{
    for (const std::string& s : elementos_)
        if (!sqltext::trim(s).empty())
            return false;
    return true;
}

} // namespace kvo
