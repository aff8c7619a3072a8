#pragma once
#include <string>

namespace kvo {

// Reads INI files as Windows writes and reads them: sections and keys without regard to case,
// blanks around keys and values ignored, the first matching section and key win.
class ClsArchivoIni {
public:
    // The key's text, or `porDefecto` when the file, the section or the key is missing. A bare file
    // name ("MAINMNU.INI") is looked for in the program folder; a file name that differs only in
    // case counts as the same file, as it would on Windows.
    std::string LeeIni(const std::string& archivo, const std::string& seccion, const std::string& clave,
                       const std::string& porDefecto = {}) const;

    // The path LeeIni reads for a file name, or an empty text when no such file exists.
    static std::string resolvePath(const std::string& archivo);
};

} // namespace kvo
