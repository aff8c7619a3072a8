#pragma once
#include <sql.h>
#include <sqlext.h>
#include <utility>

namespace kvo::ado::odbc {

// An ODBC handle owned for its lifetime: freed (a connection first disconnected by its owner) on
// destruction.
class OdbcHandle {
public:
    OdbcHandle() = default;
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);   // allocates; check valid()
    ~OdbcHandle();
    OdbcHandle(OdbcHandle&& o) noexcept : type_(o.type_), handle_(std::exchange(o.handle_, nullptr)) {}
    OdbcHandle& operator=(OdbcHandle&& o) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    bool valid() const { return handle_ != nullptr; }
    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = nullptr;
};

} // namespace kvo::ado::odbc
