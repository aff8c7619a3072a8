/*
 * Turns an exception thrown by a step into a decision to run it again, skip it or leave.
 * stepFailed rethrows the exception in flight, errorOf reduces it to an ErrorInfo and the caller's
 * handler answers; resumeSteps uses that answer to choose where runStepsFrom continues. stepFailed
 * and resumeNext let RequiredStatementFailed through unanswered.
 */
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/ado/DbException.h"
#include "data/ado/ErrorKind.h"

namespace kvo {

Resume resumeFor(int answer)
{
    switch (answer) {
    case 4: return Resume::Retry;
    case 5: return Resume::Next;
    default: return Resume::Leave;
    }
}

ErrorInfo errorOf(const std::exception_ptr& raised)
{
    try {
        std::rethrow_exception(raised);
    } catch (const ado::DbException& e) {
        // The user's text; a failure that will repeat, met in an act over many items, is the act's to tell.
        const bool told = ado::BulkAct::stops(e.error()) || e.error().told;
        return ErrorInfo{e.error().Number, ado::noticeOf(e.error()), e.error().Source, told};
    } catch (const std::exception& e) {
        return ErrorInfo::fromException(e);
    } catch (...) {
        return ErrorInfo{440, "Error desconocido", programName()};
    }
}

std::function<Resume(const ErrorInfo&)> tratamientoErrores(std::string rutina)
{
    return [rutina = std::move(rutina)](const ErrorInfo& e) {
        return resumeFor(gDB->TratamientoErrores(ado::Error{e.Number, e.Description, e.Source, {}, 0, e.told}, {}, rutina));
    };
}

void resumeNext(FunctionRef<void()> step)
{
    try {
        step();
    } catch (const RequiredStatementFailed&) {
        // Caught first because it derives from std::runtime_error; the handler below would swallow
        // it.
        throw;
    } catch (const std::exception&) {
    }
}

Resume stepFailed(FunctionRef<Resume(const ErrorInfo&)> onError)
{
    try {
        // Needs an exception being handled; without one a bare throw ends in std::terminate.
        throw;
    } catch (const RequiredStatementFailed&) {
        throw;
    } catch (...) {
        return onError(errorOf(std::current_exception()));
    }
}

bool resumeSteps(size_t failed, std::initializer_list<FunctionRef<void()>> steps,
                 FunctionRef<Resume(const ErrorInfo&)> onError)
{
    // `failed` counts the steps completed, so it indexes the one that threw: with 1 of three,
    // Retry restarts at the second and Next at the third.
    const FunctionRef<void()>* step = steps.begin() + failed;
    switch (stepFailed(onError)) {
    case Resume::Retry: break;
    case Resume::Next: ++step; break;
    case Resume::Leave: return false;
    }
    return runStepsFrom(step, steps.end(), onError);
}

} // namespace kvo
