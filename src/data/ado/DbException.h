#pragma once
#include "data/ado/Error.h"
#include <stdexcept>
#include <vector>

namespace kvo::ado {

// Raised where ADO raises: Number() is what Visual Basic's Err.Number would be (the first
// provider error's HRESULT, or an ADO error such as 3704). Provider errors were also appended to
// the connection's Errors before the throw; ADO's own errors (fromProvider() false) never are.
class DbException : public std::runtime_error {
public:
    DbException(Error e, bool fromProvider);              // one error; provider or ADO
    explicit DbException(std::vector<Error> errors);   // provider errors, first one decides

    long Number() const { return errors_.front().Number; }
    const std::string& Description() const { return errors_.front().Description; }
    const Error& error() const { return errors_.front(); }
    const std::vector<Error>& errors() const { return errors_; }
    bool fromProvider() const { return fromProvider_; }

    // An ADO error (3704, 3219 ...) with ADO's own text for it.
    static DbException ado(long number, std::string description = {});
    // An engine's refusal of a statement given another number of values than it has "?" markers:
    // run with a marker left NULL or a value dropped, it would do what the caller never meant.
    static DbException valueCount(size_t markers, size_t values, std::string source);

private:
    std::vector<Error> errors_;
    bool fromProvider_ = false;
};

} // namespace kvo::ado
