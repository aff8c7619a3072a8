#pragma once
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "platform/UiService.h"
#include <exception>
#include <string>
#include <utility>

namespace kvo {

// Thrown to the top of a procedure whose error handler was answered with neither retry nor go on.
struct LeaveProcedure {};

// The error handler of a procedure that runs step by step: a step that fails shows the standard
// error dialog named after the routine; 4 runs the step again, 5 goes on with the next step and
// any other answer leaves the procedure (LeaveProcedure). A step does its reads before its writes,
// so running it again counts nothing twice.
class StepErrors {
public:
    explicit StepErrors(std::string rutina) : rutina_(std::move(rutina)) {}

    template <class F>
    void operator()(F&& step)
    {
        for (;;) {
            try {
                step();
                return;
            } catch (const LeaveProcedure&) {
                throw;
            } catch (...) {
                const ErrorInfo error = errorOf(std::current_exception());
                switch (resumeFor(gFunciones->DialogoError(error, mb::AbortRetryIgnore + mb::Critical, rutina_))) {
                case Resume::Retry: continue;
                case Resume::Next: return;
                case Resume::Leave: throw LeaveProcedure{};
                }
            }
        }
    }

private:
    std::string rutina_;
};

} // namespace kvo
