#pragma once
#include "data/ado/DbException.h"
#include <functional>

namespace kvo::test {

// The number of the DbException that `f` raised, or 0 when it raised none.
inline long adoError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ado::DbException& e) {
        return e.Number();
    }
    return 0;
}

} // namespace kvo::test
