/*
 * Sorts errors into those of one item and those that will recur, and lets a bulk act stop on the
 * second kind. The outermost live BulkAct is reached through one static pointer; stops() records
 * the failure there, and acts begun inside it read their state from it.
 */
#include "data/ado/ErrorKind.h"
#include "data/ado/Constants.h"

namespace kvo::ado {
namespace {

BulkAct*& current()
{
    static BulkAct* act = nullptr;
    return act;
}

// A failure of the link to the server: the connection's SQL state class, or ADO's refusal of a
// connection that is closed or no longer usable.
bool connectionLost(const Error& e)
{
    return e.SQLState.rfind("08", 0) == 0 || e.Number == 3709;
}

} // namespace

ErrorKind kindOf(const Error& e)
{
    // The native number decides first; SQLState and the ADO number matter only when it is none of
    // these.
    switch (e.NativeError) {
    case nativeDatabaseFileGone:
    case nativeDiskFull:
    case nativeReadOnly:
    case nativeFileFault:
    case nativeCannotOpenDatabase:
        return ErrorKind::Repeats;
    default:
        break;
    }
    return connectionLost(e) ? ErrorKind::Repeats : ErrorKind::Item;
}

std::string noticeOf(const Error& e)
{
    return e.Notice.empty() ? e.Description : e.Notice;
}

std::string noticeOf(const std::vector<Error>& errors)
{
    return errors.empty() ? std::string() : noticeOf(errors.front());
}

BulkAct::BulkAct() : outer_(current())
{
    // Only the outermost act registers; a nested one points to it without owning it, so it must
    // end first.
    if (!outer_)
        current() = this;
}

BulkAct::~BulkAct()
{
    // False for a nested act, whose end leaves the outer one running.
    if (current() == this)
        current() = nullptr;
}

bool BulkAct::stopped() const
{
    return outer_ ? outer_->stopped() : stopped_;
}

std::string BulkAct::notice(std::string_view done) const
{
    const BulkAct& act = outer_ ? *outer_ : *this;
    std::string text = noticeOf(act.failure_);
    if (!done.empty())
        text.append("\r\n").append(done);
    return text;
}

bool BulkAct::running()
{
    return current() != nullptr;
}

bool BulkAct::stops(const Error& e)
{
    BulkAct* act = current();
    if (!act || !repeats(e))
        return false;
    // Later failures still answer true but do not replace the first.
    if (!act->stopped_) {
        act->stopped_ = true;
        act->failure_ = e;
    }
    return true;
}

} // namespace kvo::ado
