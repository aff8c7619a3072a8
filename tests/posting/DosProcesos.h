#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kvo::test {

// Runs `trabajo(proceso)` for processes 0 and 1 in two child processes that start together, each
// on its own session of the database file `archivo` for business unit 1, and gives back what each
// child ended with: `trabajo`'s answer, 2 when the session did not open, 4 on an exception, -1 when
// it did not end normally. The caller's session is closed meanwhile and open again afterwards.
std::vector<int> enDosProcesos(const std::string& archivo, const std::function<int(int)>& trabajo);

} // namespace kvo::test
