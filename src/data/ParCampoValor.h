#pragma once
#include <string>
#include <vector>

namespace kvo {

// One column/value pair of an INSERT or UPDATE being built.
struct ParCampoValor {
    std::string Campo;   // the column name as it goes into the statement
    std::string Valor;   // the finished SQL literal: quoted text, an amount with a point, or "Null"

    bool operator==(const ParCampoValor&) const = default;
};

// The pairs of one statement. Each statement owns its own list; nothing is shared between builders.
using ParesCampoValor = std::vector<ParCampoValor>;

} // namespace kvo
