#pragma once
// The amounts a bulk run writes into a new line's cells, kept beside the texts the cells show: the
// line's insert reads a cell that still holds such a text as its amount, instead of reading the
// text back. Any other text is read as typed, under the regional settings in force.
#include "platform/Amount.h"
#include <string>
#include <vector>

namespace kvo {

class ImportesEscritos {
public:
    // The text a cell shows the amount with (plainText), the amount kept with it.
    std::string texto(Amount importe);
    // The amount a cell's text stands for.
    Amount importe(const std::string& texto) const;
    // A new line: the last one's amounts are let go.
    void olvida() { escritos_.clear(); }

private:
    struct Escrito {
        std::string texto;
        Amount importe;
        char decimal = 0;   // the separators the text was written under
        char grupo = 0;
    };
    std::vector<Escrito> escritos_;
};

} // namespace kvo
