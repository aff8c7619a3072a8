/*
 * Builds the exceptions that carry ADO-style error entries. Both constructors leave at least one
 * entry in errors_, which the accessors reading its front rely on. The factory for ADO's own
 * errors marks them as not from the provider; the one for a wrong count of values goes through the
 * list constructor and so makes a provider error.
 */
#include "data/ado/DbException.h"
#include "data/ado/Constants.h"

namespace kvo::ado {
namespace {

std::string adoText(long number)
{
    switch (number) {
    case adErrInvalidArgument:
        return "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";
    case adErrNoCurrentRecord:
        return "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.";
    case adErrIllegalOperation:
        return "Operation is not allowed in this context.";
    case adErrFeatureNotAvailable:
        return "Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.";
    case adErrItemNotFound:
        return "Item cannot be found in the collection corresponding to the requested name or ordinal.";
    case adErrObjectClosed:
        return "Operation is not allowed when the object is closed.";
    case adErrObjectOpen:
        return "Operation is not allowed when the object is open.";
    case adErrProviderNotFound:
        return "Provider cannot be found. It may not be properly installed.";
    case adErrInvalidConnection:
        return "The connection cannot be used to perform this operation. It is either closed or invalid in this context.";
    // A number without a text above still gets one: 3000 gives "Error 3000".
    default:
        return "Error " + std::to_string(number);
    }
}

} // namespace

// The base is initialised before errors_, so Description is copied before e is moved away.
DbException::DbException(Error e, bool fromProvider)
    : std::runtime_error(e.Description), errors_{std::move(e)}, fromProvider_(fromProvider)
{
}

DbException::DbException(std::vector<Error> errors)
    : std::runtime_error(errors.empty() ? std::string() : errors.front().Description),
      errors_(std::move(errors)), fromProvider_(true)
{
    // An empty list would leave front() with nothing to read.
    if (errors_.empty())
        errors_.push_back(Error{E_FAIL, "Unspecified error", "kvo.ado", "HY000", 0});
}

DbException DbException::ado(long number, std::string description)
{
    Error e;
    e.Number = number;
    // A description from the caller wins over the stock text.
    e.Description = description.empty() ? adoText(number) : std::move(description);
    e.Source = "kvo.ado";
    return DbException(std::move(e), false);
}

DbException DbException::valueCount(size_t markers, size_t values, std::string source)
{
    Error e;
    e.Number = DB_E_ERRORSINCOMMAND;
    e.NativeError = nativeValueCount;
    e.SQLState = "07002";
    e.Source = std::move(source);
    // Two markers and three values give "has 2 parameter marker(s) but 3 value(s) were given".
    e.Description = "The statement has " + std::to_string(markers) + " parameter marker(s) but "
        + std::to_string(values) + " value(s) were given. Nothing of the statement was run.";
    return DbException(std::vector<Error>{std::move(e)});
}

} // namespace kvo::ado
