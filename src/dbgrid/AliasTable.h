#pragma once
#include "dbgrid/ParAlias.h"
#include <string>
#include <vector>

namespace kvo {

// The names a grid's SELECT gives with " as ", so that a column title can be turned back into
// the expression the database knows (for ORDER BY, search conditions and the page's select list).
class AliasTable {
public:
    AliasTable() : items_(1) {}

    // Rebuilds the table from the SELECT; it always ends with one empty pair.
    void ArmarEquivalencias(const std::string& sql);
    // With `equivalencia` the name given to the expression `campo`, else the expression of the
    // name `campo` (letter case ignored); `campo` itself when the table has no match.
    std::string EquiCampo(const std::string& campo, bool equivalencia) const;
    // The column list with each name preceded by its expression and " as ".
    std::string ExpandirAlias(std::string lista) const;

    const std::vector<ParAlias>& items() const { return items_; }

private:
    std::vector<ParAlias> items_;
};

} // namespace kvo
