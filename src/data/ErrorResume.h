#pragma once
#include "platform/ErrorInfo.h"
#include "platform/FunctionRef.h"
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>

namespace kvo {

// A statement the caller cannot do without failed (DB_Dll::RequiredStatements): every handler
// passes it on, up to the one that stops.
class RequiredStatementFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an error handler does after a failing step: run it again, go on with the next one, or
// leave the procedure.
enum class Resume { Retry, Next, Leave };

// The standard error answers: 4 retry, 5 go on, anything else leave.
Resume resumeFor(int answer);

// The error a step raised: a DbException's first error; any other exception as the runtime
// numbers it.
ErrorInfo errorOf(const std::exception_ptr& raised);

// The handler of a routine that reports its errors through the main connection's
// TratamientoErrores under `rutina`, acting on the answer as resumeFor does.
std::function<Resume(const ErrorInfo&)> tratamientoErrores(std::string rutina);

// Runs one step and goes on whatever error it raises: the value it was to set stays as it was.
void resumeNext(FunctionRef<void()> step);

// The answer of `onError` to the exception being handled; a RequiredStatementFailed is passed on.
// Called only from a handler.
Resume stepFailed(FunctionRef<Resume(const ErrorInfo&)> onError);

// Runs the steps from `step` to `end` in order, as runSteps does.
inline bool runStepsFrom(const FunctionRef<void()>* step, const FunctionRef<void()>* end,
                         FunctionRef<Resume(const ErrorInfo&)> onError)
{
    while (step != end) {
        try {
            (*step)();
            ++step;
        } catch (...) {
            switch (stepFailed(onError)) {
            case Resume::Retry: break;
            case Resume::Next: ++step; break;
            case Resume::Leave: return false;
            }
        }
    }
    return true;
}

// Runs the steps in order. A step that throws is handed to `onError`, whose answer runs it again,
// goes on with the next one or leaves. Returns false when it left early. The steps and the handler
// are only referred to: the lambdas written in the call live until it returns, and nothing is
// allocated for them. Inline, so that the steps are called where they were written: every
// statement the program reads or runs passes through three or four.
inline bool runSteps(std::initializer_list<FunctionRef<void()>> steps, FunctionRef<Resume(const ErrorInfo&)> onError)
{
    return runStepsFrom(steps.begin(), steps.end(), onError);
}

// Answers the exception being handled, which step `failed` of `steps` raised, and goes on as
// runSteps does. Called only from a handler.
bool resumeSteps(size_t failed, std::initializer_list<FunctionRef<void()>> steps,
                 FunctionRef<Resume(const ErrorInfo&)> onError);

// The same with the steps as arguments: they run one after the other in the caller's own code,
// and only a failure reaches them by reference, out of line. For the statements a bulk add runs
// for every article, where each step called through a reference is code fetched again.
template <class... Steps>
bool runSteps(FunctionRef<Resume(const ErrorInfo&)> onError, Steps&&... steps)
{
    size_t hechos = 0;
    try {
        ((steps(), ++hechos), ...);
        return true;
    } catch (...) {
        return resumeSteps(hechos, {FunctionRef<void()>(steps)...}, onError);
    }
}

} // namespace kvo
