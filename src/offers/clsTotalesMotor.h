#pragma once
#include "offers/clsTotales.h"
#include "totals/TotalsEngine.h"

namespace kvo {

// Runs the totals engine on the members of a totals class: the class's members and settings go to
// the engine, and what the engine wrote comes back, even when the operation fails half way. The
// class's own operations go through it; a window that wants to see the run (its accumulators)
// does too.
struct clsTotalesMotor {
    template <class Accion>
    static auto corre(clsTotales& c, Accion accion)
    {
        // The engine runs on a copy: the object keeps its values while the run lasts.
        TotalsMembers m = c;
        struct Devuelve {
            clsTotales& c;
            TotalsMembers& m;
            ~Devuelve() { static_cast<TotalsMembers&>(c) = m; }
        } devuelve{c, m};
        TotalsEngine motor(m);
        return accion(motor);
    }
};

} // namespace kvo
