#pragma once
#include <string>
#include <vector>

namespace kvo {

// Article codes for a message: the first ten named, the rest counted ("..., 100010 y 3 más").
std::string EnumeraCodigos(const std::vector<std::string>& codigos);

} // namespace kvo
