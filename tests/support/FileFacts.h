#pragma once
// What a test reads of a file: its whole text, its permission bits (of the name itself, a link's own).
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace kvo::test {

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// 07777 bits; 0 when nothing stands at the name.
inline unsigned fileMode(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

} // namespace kvo::test
