#pragma once
// The amounts a bulk run writes into a new line's cells, kept beside the texts the cells show: the
// line's insert reads a cell that still holds such a text as its amount, instead of reading the
// text back. Any other text is read as typed, under the regional settings in force.
#include "platform/Amount.h"
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

class ImportesEscritos {
public:
    // The text a cell shows the amount with (plainText), the amount kept with it; the text read
    // where it is kept, until the next call or olvida().
    std::string_view texto(Amount importe);
    // The amount a cell's text stands for.
    Amount importe(const std::string& texto) const;
    // A new line: the last one's amounts are let go, their room kept for the next line's.
    void olvida() { usados_ = 0; }

private:
    struct Escrito {
        std::string texto;
        Amount importe;
        char decimal = 0;   // the separators the text was written under
        char grupo = 0;
    };
    std::vector<Escrito> escritos_;   // the first usados_ are the line's
    size_t usados_ = 0;
};

} // namespace kvo
