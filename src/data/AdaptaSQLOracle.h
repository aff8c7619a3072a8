#pragma once
#include <string>

namespace kvo {

// A lone LEN, and a top-n select of all columns, in Oracle's form when the main connection (gDB)
// is an Oracle one; any other text, or any other connection, unchanged.
std::string AdaptaSQLOracle(const std::string& sql);

} // namespace kvo
