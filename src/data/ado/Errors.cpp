/*
 * Checks the index before reading: with two entries, 0 and 1 answer, while 2 or -1 throws 3265.
 */
#include "data/ado/Errors.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"

namespace kvo::ado {

const Error& Errors::Item(long index) const
{
    if (index < 0 || index >= Count())
        throw DbException::ado(adErrItemNotFound);
    return items_[static_cast<size_t>(index)];
}

} // namespace kvo::ado
