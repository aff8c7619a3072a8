#pragma once
#include <vector>

namespace kvo::test {
// The test program's arguments as main() received them, before any option was taken out: the
// strings are the process's own argument memory.
const std::vector<char*>& processArguments();
} // namespace kvo::test
