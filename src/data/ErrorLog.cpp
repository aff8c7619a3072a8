#include "data/ErrorLog.h"
#include "data/PasswordMask.h"
#include "data/SqlText.h"
#include "platform/ProgramFolder.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kvo {
namespace {

// A line of the log must stay one line.
std::string oneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string ErrorLog::answerWord(int answer)
{
    switch (answer) {
    case 4: return "Reintentar";
    case 5: return "Ignorar";
    case 3: return "Abortar";
    case 2: return "Cancelar";
    case 6: return "S\xc3\xad";
    case 7: return "No";
    default: return {};
    }
}

std::string ErrorLog::line(const DateTime& when, const std::string& rutina, const std::string& mensaje, int answer)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", when.month(), when.day(), when.year(),
                  when.hour(), when.minute(), when.second());
    const std::string rutinaParte = rutina.empty() ? std::string() : sqltext::trim(" - " + sqltext::trim(rutina));
    return maskPasswords(oneLine(std::string(stamp) + " Rutina: " + rutinaParte + " Mensaje "
                                 + sqltext::trim(oneLine(mensaje)) + " Respondi\xc3\xb3 : " + answerWord(answer)))
        + "\r\n";
}

bool ErrorLog::append(const std::string& path, const std::string& text)
{
    // O_APPEND puts each write at the end of the file as one step, so lines written at the same
    // time by other processes neither overwrite nor cut into this one. The log tells what the
    // users did: it is made readable by its owner alone, and a link at its name is not followed.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

std::string ErrorLog::defaultPath()
{
    return programFile("KVOERR.LOG");
}

std::string ErrorLog::path(const std::string& chosen)
{
    return chosen.empty() ? defaultPath() : chosen;
}

} // namespace kvo
