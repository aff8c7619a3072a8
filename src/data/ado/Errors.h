#pragma once
#include "data/ado/Error.h"
#include <vector>

namespace kvo::ado {

// A connection's error collection. The connection clears it when an operation starts and appends
// the provider's errors when one fails; callers read it after a statement (Count above zero:
// the statement failed; Item(0).NativeError tells why).
class Errors {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    // 0-based; an index out of range throws DbException adErrItemNotFound (3265).
    const Error& Item(long index) const;
    const Error& operator[](long index) const { return Item(index); }
    void Clear() { items_.clear(); }
    void Append(Error e) { items_.push_back(std::move(e)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Error> items_;
};

} // namespace kvo::ado
