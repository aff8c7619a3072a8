#pragma once
#include "platform/DateTime.h"
#include <string>

namespace kvo {

// The error log "KVOERR.LOG": one line per error dialog shown. It tells what its user did, so it is
// his own: in his own folder, readable by him alone. Several programs of his may append to it at
// once, so every line goes out whole in a single append.
class ErrorLog {
public:
    // The word written for a dialog answer ("Reintentar", "Ignorar", ...); empty for others.
    static std::string answerWord(int answer);
    // The line, CR LF included: "mm-dd-yyyy hh:mm:ss Rutina: - name Mensaje text Respondió : word".
    // Line breaks inside the message become blanks and passwords are masked.
    static std::string line(const DateTime& when, const std::string& rutina, const std::string& mensaje,
                            int answer);
    // Appends the text to the file with one write (created when missing, mode 0600). A file of
    // the user's that others could read is made his alone first; one that is not his own (another
    // user's, a link, a file with other names) is left as it is and the text goes to his default
    // log instead. Either is told by a line before the text. False when it could not be written.
    static bool append(const std::string& path, const std::string& text);
    // A line of the program's own (not an error dialog's) in the default log: a file it found open
    // to others, or not used.
    static bool notice(const std::string& message);
    // The default file, in the user's own folder (empty when he has none).
    static std::string defaultPath();
    // The file an object chose (its ArchivoErrores), or the default one when it chose none.
    static std::string path(const std::string& chosen);
};

} // namespace kvo
