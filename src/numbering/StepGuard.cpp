/*
 * Runs a numbering step until it succeeds, is skipped or is abandoned, handing each exception to
 * TratamientoErrores as a database error and acting on the answer.
 */
#include "numbering/StepGuard.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"

namespace kvo {

void StepGuard::operator()(FunctionRef<void()> step) const
{
    for (;;) {
        try {
            step();
            return;
        } catch (const Left&) {
            // A decision to leave passes through without opening another dialog.
            throw;
        } catch (...) {
            const ErrorInfo e = errorOf(std::current_exception());
            ado::Error error;
            error.Number = e.Number;
            error.Description = e.Description;
            error.Source = e.Source;
            switch (resumeFor(gDB->TratamientoErrores(error, {}, rutina_))) {
            case Resume::Retry: continue;
            // Applies to the loop, so the step restarts from its beginning.
            case Resume::Next: return;
            case Resume::Leave: throw Left{};
            }
        }
    }
}

bool hayFila(const ado::Recordset& rs)
{
    return rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof();
}

} // namespace kvo
