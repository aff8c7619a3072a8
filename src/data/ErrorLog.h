#pragma once
#include "platform/DateTime.h"
#include <string>

namespace kvo {

// The error log "KVOERR.LOG": one line per error dialog shown. Several workstations may append to
// the same file at once, so every line goes out whole in a single append.
class ErrorLog {
public:
    // The word written for a dialog answer ("Reintentar", "Ignorar", ...); empty for others.
    static std::string answerWord(int answer);
    // The line, CR LF included: "mm-dd-yyyy hh:mm:ss Rutina: - name Mensaje text Respondió : word".
    // Line breaks inside the message become blanks and passwords are masked.
    static std::string line(const DateTime& when, const std::string& rutina, const std::string& mensaje,
                            int answer);
    // Appends the text to the file with one write (created when missing, mode 0600). A link at
    // the file's name is not followed. False when it could not.
    static bool append(const std::string& path, const std::string& text);
    // The default file in the program folder.
    static std::string defaultPath();
    // The file an object chose (its ArchivoErrores), or the default one when it chose none.
    static std::string path(const std::string& chosen);
};

} // namespace kvo
