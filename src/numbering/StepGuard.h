#pragma once
#include "data/AbreConsulta.h"
#include "platform/FunctionRef.h"
#include "platform/Variant.h"
#include <span>
#include <string>

namespace kvo {

namespace ado {
class Recordset;
}

// The error handler of a numbering procedure: a step that fails is put to the user through the
// standard error dialog under the procedure's name; 4 runs the step again, 5 goes on with the next
// one, and any other answer leaves the procedure by throwing Left, which the procedure catches.
class StepGuard {
public:
    struct Left {};

    explicit StepGuard(std::string rutina) : rutina_(std::move(rutina)) {}

    void operator()(FunctionRef<void()> step) const;

private:
    std::string rutina_;
};

// Whether the recordset holds a current row.
bool hayFila(const ado::Recordset& rs);

} // namespace kvo
