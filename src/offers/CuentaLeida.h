#pragma once
#include "platform/Variant.h"
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kvo {

// The count a statement gives in its first row's field `campo`, `valores` bound to its markers in
// order; nullopt when it gives no row. A failure of the statement is thrown as any other read's.
std::optional<int64_t> cuentaLeida(const std::string& sql, const char* campo, std::span<const Variant> valores = {});

} // namespace kvo
