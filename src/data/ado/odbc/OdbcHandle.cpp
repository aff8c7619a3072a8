/*
 * Allocates, frees and moves an ODBC handle; null marks a failed allocation or a moved-from
 * object, so no handle is freed twice.
 */
#include "data/ado/odbc/OdbcHandle.h"

namespace kvo::ado::odbc {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_)))
        handle_ = nullptr;
}

OdbcHandle::~OdbcHandle()
{
    if (handle_ != nullptr)
        SQLFreeHandle(type_, handle_);
}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& o) noexcept
{
    // Without this test a self-move would free the handle it is about to keep.
    if (this != &o) {
        if (handle_ != nullptr)
            SQLFreeHandle(type_, handle_);
        type_ = o.type_;
        handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
}

} // namespace kvo::ado::odbc
